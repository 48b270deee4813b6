// The program's own texts, exactly as the screen shows them (blanks
// included).  They are written here in UTF-8 and encoded for the screen's
// character set when the program is compiled.  Where a label mixes a Latin
// letter into a Russian word ("c" in "S(cм/об)", "T" in "Tстр", "P" in
// "Pсож" of the report header) the letter is Latin on purpose: the screens
// show it so.
#pragma once

#include "console_text.h"

namespace drill::texts {

// The initial-data dialogue.
inline constexpr ConsoleText kTitle{"Расчет парам. резания при сверлении глуб. отверстий"};
inline constexpr ConsoleText kFirstPrompt{"Введите Np (об,мин),Dc(мм),fi0,fi1,m(мм),Gam (град)"};
inline constexpr ConsoleText kSecondPrompt{"Введите давление СОЖ -p (кГ/кв.см), S(cм/об)"};

// The report.
inline constexpr ConsoleText kInitialDataHeading{" Начальные данные"};
inline constexpr ConsoleText kInitialDataColumns{"   Qсож(к.см/с)   S     Np(об/мин)     Tстр     Pсож      Tсож"};
inline constexpr ConsoleText kResultsHeading{"     Результаты расчета"};
inline constexpr ConsoleText kHeatColumns{"      QZ       QZстр       QZсож "};
inline constexpr ConsoleText kResultsColumns{"       YT(кГ)   Град       Кол-во тепла   M,кГ*см      @"};

// The continuation menu and the prompts of its options.
inline constexpr ConsoleText kMenuQuestion{" Продолжать ли счет? Нет - 0 "};
inline constexpr ConsoleText kMenuFeed{" Продолж.с измен. s -1"};
inline constexpr ConsoleText kMenuCoolant{" Продолж. с изменением Рсож, Tстр- 2"};
inline constexpr ConsoleText kMenuRake{" Продолж. с изменением Gam- 3"};
inline constexpr ConsoleText kMenuDiameter{" Продолж. с изменением Dc- 4"};
inline constexpr ConsoleText kMenuSpeed{" Продолж. с изменением Np- 5"};
inline constexpr ConsoleText kFeedPrompt{"Введите  S"};
inline constexpr ConsoleText kCoolantPrompt{"Введите новое значение  Рсож=р1, Tстр "};
inline constexpr ConsoleText kRakePrompt{"Введите новое значение Gam"};
inline constexpr ConsoleText kDiameterPrompt{"Введите новое значение Dc"};
inline constexpr ConsoleText kSpeedPrompt{"Введите значение Np"};

// The end of a run.
inline constexpr ConsoleText kEndMessage{" КОНЕЦ СЧЕТА"};

}  // namespace drill::texts
