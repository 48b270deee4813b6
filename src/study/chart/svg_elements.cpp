#include "svg_elements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "encoding.h"

namespace drill::study::svg {

double textWidth(std::string_view text, double fontSize) {
    return static_cast<double>(utf8Characters(text)) * fontSize * kEmPerChar;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

long tenthsOf(double v) { return std::lround(std::clamp(v, -1e9, 1e9) * 10); }

void appendTenths(std::string& out, long tenths) {
    if (tenths < 0) out += '-';
    const unsigned long magnitude = tenths < 0 ? -static_cast<unsigned long>(tenths) : tenths;
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, magnitude / 10).ptr);
    if (magnitude % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + magnitude % 10);
    }
}

std::string num(double v) {
    std::string s;
    appendTenths(s, tenthsOf(v));
    return s;
}

std::string point(double x, double y) { return num(x) + "," + num(y); }

std::string textElement(double x, double y, std::string_view text, std::string_view attributes) {
    std::string out = "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\"";
    if (!attributes.empty()) out += " " + std::string(attributes);
    return out + ">" + escaped(text) + "</text>\n";
}

std::string polygon(double x, double y, double r, int n, double turn, double inner) {
    std::string points;
    const int corners = inner > 0 ? 2 * n : n;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * std::numbers::pi * (turn + static_cast<double>(k) / corners);
        const double radius = inner > 0 && k % 2 == 1 ? inner : r;
        points += (k > 0 ? " " : "") + point(x + radius * std::sin(a), y - radius * std::cos(a));
    }
    return "<polygon points=\"" + points + "\"";
}

std::string chevron(double x, double y, bool up, const char* colour) {
    const double d = up ? -3 : 3;
    return "<path d=\"M" + point(x - 4, y - d) + "L" + point(x, y + d) + "L" + point(x + 4, y - d) +
           "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.8\"/>\n";
}

std::string cross(double x, double y, const char* colour, double r) {
    return "<path d=\"M" + point(x - r, y - r) + "L" + point(x + r, y + r) + "M" + point(x - r, y + r) + "L" +
           point(x + r, y - r) + "\" stroke=\"" + colour + "\" stroke-width=\"1.8\"/>\n";
}

std::string document(double height, std::string_view title, const std::string& body) {
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kWidth) + "\" height=\"" + num(height) +
           "\" viewBox=\"0 0 " + num(kWidth) + " " + num(height) +
           "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"" + num(kFontSize) + "\">\n";
    doc += "<title>" + escaped(title) + "</title>\n";
    doc += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    return doc + body + "</svg>\n";
}

void Flow::breakRow() {
    if (x_ > kLeft) {
        x_ = kLeft;
        y_ += kLineHeight;
    }
}

std::pair<double, double> Flow::place(std::string_view text) {
    const double width = sampleWidth_ + textWidth(text, kFontSize) + 20;
    if (x_ > kLeft && x_ + width > right_) {
        x_ = kLeft;
        y_ += kLineHeight;
    }
    const std::pair<double, double> at{x_, y_ + kLineHeight / 2};
    x_ += width;
    used_ = true;
    return at;
}

std::vector<std::string> wrapped(const std::string& text, double width, double fontSize) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(", ", start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma + 1;
        const std::string part = text.substr(start, end - start);
        if (!line.empty() && textWidth(line, fontSize) + textWidth(" ", fontSize) + textWidth(part, fontSize) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += part;
        start = comma == std::string::npos ? text.size() : comma + 2;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace drill::study::svg
