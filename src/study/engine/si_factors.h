// The factors from the program's own units into SI units, one place for
// the rows written in SI units and the values typed in them, so that
// 50bar and a bare 50 with --units si store the same value.  A
// kilogram-force is 9.80665 N, so a kG/cm² is 0.980665 bar or
// 0.0980665 MPa and a kG·cm 0.0980665 N·m; a heat flow in cal/s becomes
// watts with the calculation's own heat equivalent of work, 4.187 J/cal,
// so that the heat generated in watts is the mechanical power it came
// from; a cm³/s is 0.06 l/min; a feed in cm/rev is ten times as many
// mm/rev.
#pragma once

namespace drill::study {

constexpr double kBarPerKgfCm2 = 0.980665;
constexpr double kNewtonPerKgf = 9.80665;
constexpr double kNewtonMetrePerKgfCm = 0.0980665;
constexpr double kMegapascalPerKgfCm2 = 0.0980665;
constexpr double kWattPerCalPerSecond = 4.187;
constexpr double kLitrePerMinutePerCm3PerSecond = 0.06;
constexpr double kMmPerCm = 10;

}  // namespace drill::study
