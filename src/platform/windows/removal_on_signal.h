// The temporary file that the console event handler (fatal_signals.cpp)
// removes before the program ends: a ReplacingFile's, not yet in place.
#pragma once

namespace drill {

// The file by the name the system takes, in UTF-16 (nullptr: none), kept by
// the caller for as long as it is registered.
void removeOnFatalSignal(const wchar_t* path);

}  // namespace drill
