// Location numbers of the driver's steps, as the run-time error report
// shows them.  The calculation's own steps are numbered from 201 on.
#pragma once

namespace drill {

inline constexpr int kLocFirstInputLine = 101;
inline constexpr int kLocSecondInputLine = 102;
inline constexpr int kLocChipTemperatureSetting = 103;
inline constexpr int kLocMenuChoice = 110;
inline constexpr int kLocMenuChoiceTest = 111;
inline constexpr int kLocNewFeed = 112;
inline constexpr int kLocNewCoolant = 113;
inline constexpr int kLocNewRake = 114;
inline constexpr int kLocNewDiameter = 115;
inline constexpr int kLocNewSpeed = 116;

}  // namespace drill
