// The temporary file that the fatal-signal handler (fatal_signals.cpp)
// removes before the program ends: a ReplacingFile's, not yet in place.
#pragma once

namespace drill {

// The file by the name the system takes (nullptr: none), kept by the caller
// for as long as it is registered.
void removeOnFatalSignal(const char* path);

}  // namespace drill
