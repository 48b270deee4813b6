// The yardstick of the start-up benchmark: the smallest C++ program that
// writes a line.
#include <iostream>

int main() { std::cout << "Hello, world\n"; }
