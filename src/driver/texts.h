// The program's own texts, exactly as the screen shows them (blanks
// included).  They are held in UTF-8 and the console writes them in the
// screen's character set.  Where a label mixes a Latin letter into a Russian
// word ("c" in "S(cм/об)", "T" in "Tстр", "P" in "Pсож" of the report header)
// the letter is Latin, as on the original screens.
#pragma once

#include <string_view>

namespace drill::texts {

// The initial-data dialogue.
inline constexpr std::string_view kTitle = "Расчет парам. резания при сверлении глуб. отверстий";
inline constexpr std::string_view kFirstPrompt = "Введите Np (об,мин),fi0,fi1,Dc(мм),m(мм),Gam (град)";
inline constexpr std::string_view kSecondPrompt = "Введите давление СОЖ -p (кГ/кв.см), S(cм/об)";

// The report.
inline constexpr std::string_view kInitialDataHeading = " Начальные данные";
inline constexpr std::string_view kInitialDataColumns =
    "   Qсож(к.см/с)   S     Np(об/мин)     Tстр     Pсож      Tсож";
inline constexpr std::string_view kResultsHeading = "     Результаты расчета";
inline constexpr std::string_view kHeatColumns = "      QZ       QZстр       QZсож ";
inline constexpr std::string_view kResultsColumns = "       YT(кГ)   Град       Кол-во тепла   M,кГ*см      @";

// The continuation menu and the prompts of its options.
inline constexpr std::string_view kMenuQuestion = " Продолжать ли счет? Нет - 0 ";
inline constexpr std::string_view kMenuFeed = " Продолж.с измен. s -1";
inline constexpr std::string_view kMenuCoolant = " Продолж. с изменением Рсож, Tстр- 2";
inline constexpr std::string_view kMenuRake = " Продолж. с изменением Gam- 3";
inline constexpr std::string_view kMenuDiameter = " Продолж. с изменением Dc- 4";
inline constexpr std::string_view kMenuSpeed = " Продолж. с изменением Np- 5";
inline constexpr std::string_view kFeedPrompt = "Введите  S";
inline constexpr std::string_view kCoolantPrompt = "Введите новое значение  Рсож=р1, Tстр ";
inline constexpr std::string_view kRakePrompt = "Введите новое значение Gam";
inline constexpr std::string_view kDiameterPrompt = "Введите новое значение Dc";
inline constexpr std::string_view kSpeedPrompt = "Введите значение Np";

// The end of a run.
inline constexpr std::string_view kEndMessage = " КОНЕЦ СЧЕТА";

}  // namespace drill::texts
