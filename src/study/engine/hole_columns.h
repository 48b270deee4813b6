// The hole a study's points drill (--depth, --holes), as columns of the
// rows, each computed in double precision from the point's held values and
// held, as every figure is, as a float:
//   time          min per hole: the depth over the feed rate, L / vf
//   coolant       l per hole: the coolant flow over that time,
//                 Qsoz (in l/min) · time
//   timeTotal     min for all the holes: time · N (with --holes)
//   coolantTotal  l for all the holes: coolant · N (with --holes)
// Empty where the point faulted, as its other shop-floor figures are, and
// where a figure lies beyond a float.  A limit and the best point may be
// on any of them, compared as they are held.  The time is the feed's alone: the
// approach, the retraction and the changes are the planner's to add.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "column_source.h"
#include "point_limits.h"

namespace drill::study {

struct Hole {
    double depth = 0;                    // mm
    std::optional<std::uint64_t> count;  // the holes, with --holes
};

// The figures of one point: none where it has none.
struct HoleFigures {
    std::optional<Real> time;
    std::optional<Real> coolant;
    std::optional<Real> timeTotal;
    std::optional<Real> coolantTotal;
};
HoleFigures holeFiguresOf(const Hole& hole, const PointOutcome& point);

// The hole's figures as quantities a limit and the best point may be on
// (--limit time<=2, --best min:coolant): time and coolant, and with a
// count their totals.
std::vector<std::shared_ptr<const PointQuantity>> holeQuantities(const Hole& hole);

class HoleColumns : public ColumnSource {
public:
    explicit HoleColumns(Hole hole);

    void fill(const PointOutcome& point, std::span<std::string> texts) const override;

private:
    Hole hole_;
};

inline constexpr std::string_view kTimeName = "time";
inline constexpr std::string_view kCoolantName = "coolant";
inline constexpr std::string_view kTimeTotalName = "timeTotal";
inline constexpr std::string_view kCoolantTotalName = "coolantTotal";

}  // namespace drill::study
