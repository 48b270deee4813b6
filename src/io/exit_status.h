// The exit statuses of the program, in one place: the dialogue and the
// study command share them, so that a script reads one table.
#pragma once

namespace drill::exit_status {

inline constexpr int kSuccess = 0;
// The dialogue: a run-time error report ended it.  The study command: some
// point's calculation faulted (its row says so).
inline constexpr int kFault = 1;
// A command line or an input file that cannot be used.
inline constexpr int kUsage = 2;
// The study command: --best found no point within the limits.
inline constexpr int kNoBest = 3;
// What the program would have written or read is lost: a write error, or a
// read error of its input.
inline constexpr int kIoError = 4;
// The memory the program needed could not be had (a limit on the
// process's memory, or the machine's all taken): said in a message, rather
// than the program ending by an abort and a core dump.
inline constexpr int kOutOfMemory = 5;
// Ended by Ctrl-C, Ctrl-Break or the closing of its console window
// (Windows; elsewhere the signal itself ends the program).
inline constexpr int kInterrupted = 130;

}  // namespace drill::exit_status
