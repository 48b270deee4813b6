/*
 * Keeps a grid of taken cells over the plotting area and searches it for free boxes. Whatever is
 * drawn has to be taken before labels are placed, because a search sees only the cells marked so
 * far. Each box that beside or nearest returns is already marked, so later labels keep clear of
 * it, and the order of placing decides who gets the best places. placeLabel combines the two
 * searches, first with the full width and then with the short one.
 */
#include "label_placement.h"

#include <algorithm>
#include <cmath>

namespace drill::study {

// Rounded up so that a partial cell at the right or bottom edge still counts: a width of 101 with
// cells of 2 gives 51 columns. At least one cell each way keeps the grid from being empty.
LabelPlacer::LabelPlacer(Box area, double cell)
    : area_(area),
      cell_(cell),
      columns_(std::max(1L, static_cast<long>(std::ceil(area.width() / cell)))),
      rows_(std::max(1L, static_cast<long>(std::ceil(area.height() / cell)))),
      taken_(static_cast<std::size_t>(columns_ * rows_), false) {}

// Floor, not a bare cast, which would round -0.5 up into cell 0 although it lies left of the area.
long LabelPlacer::column(double x) const { return static_cast<long>(std::floor((x - area_.left) / cell_)); }

long LabelPlacer::row(double y) const { return static_cast<long>(std::floor((y - area_.top) / cell_)); }

void LabelPlacer::takeCell(long c, long r) {
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return;
    taken_[static_cast<std::size_t>(r * columns_ + c)] = true;
}

// Both edges count as covered: with cells of 2 and the area starting at 0, a box from 4 to 8 takes
// columns 2, 3 and 4. A box wholly outside leaves an empty range and marks nothing.
void LabelPlacer::take(const Box& box) {
    const long c0 = std::max(0L, column(box.left));
    const long c1 = std::min(columns_ - 1, column(box.right));
    const long r0 = std::max(0L, row(box.top));
    const long r1 = std::min(rows_ - 1, row(box.bottom));
    for (long r = r0; r <= r1; ++r) {
        for (long c = c0; c <= c1; ++c) takeCell(c, r);
    }
}

void LabelPlacer::take(double x0, double y0, double x1, double y1, double halfWidth) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    // Walked in steps of half a cell; what lies outside the area takes
    // nothing.
    const double length = std::hypot(x1 - x0, y1 - y0);
    // The added 1 keeps the divisor above zero when both ends coincide, and the cap bounds the
    // work for a huge segment.
    const auto steps = static_cast<long>(std::min(1e6, std::ceil(length / (cell_ / 2)))) + 1;
    for (long k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / static_cast<double>(steps);
        const double x = x0 + (x1 - x0) * t;
        const double y = y0 + (y1 - y0) * t;
        if (x < area_.left - halfWidth || x > area_.right + halfWidth || y < area_.top - halfWidth ||
            y > area_.bottom + halfWidth) {
            // Goes on rather than stops, since a segment that starts outside may enter the area
            // further along.
            continue;
        }
        take(Box{x - halfWidth, y - halfWidth, x + halfWidth, y + halfWidth});
    }
}

// A box may touch the area's edge. With an area of 0 to 100 and cells of 2, a right edge at 100
// falls in column 50, which is clamped to the last one, 49.
bool LabelPlacer::isFree(const Box& box) const {
    if (box.left < area_.left || box.top < area_.top || box.right > area_.right || box.bottom > area_.bottom) {
        return false;
    }
    const long c0 = std::max(0L, column(box.left));
    const long c1 = std::min(columns_ - 1, column(box.right));
    const long r0 = std::max(0L, row(box.top));
    const long r1 = std::min(rows_ - 1, row(box.bottom));
    for (long r = r0; r <= r1; ++r) {
        for (long c = c0; c <= c1; ++c) {
            if (taken_[static_cast<std::size_t>(r * columns_ + c)]) return false;
        }
    }
    return true;
}

bool LabelPlacer::claim(const Box& box) {
    if (!isFree(box)) return false;
    take(box);
    return true;
}

// All eight places are tried at one distance before moving out, so a gap of 4 is tried at 4, 8, 12
// and 16. The factor 0.7, about 1/√2, puts a corner box's nearest corner roughly as far from the
// point as the side boxes are.
std::optional<Box> LabelPlacer::beside(double x, double y, double width, double height, double gap) {
    for (int step = 1; step <= 4; ++step) {
        const double d = gap * step;
        const Box candidates[] = {
            {x + d, y - height / 2, x + d + width, y + height / 2},                 // right
            {x - d - width, y - height / 2, x - d, y + height / 2},                 // left
            {x - width / 2, y - d - height, x + width / 2, y - d},                  // above
            {x - width / 2, y + d, x + width / 2, y + d + height},                  // below
            {x + d * 0.7, y - d * 0.7 - height, x + d * 0.7 + width, y - d * 0.7},  // above right
            {x - d * 0.7 - width, y - d * 0.7 - height, x - d * 0.7, y - d * 0.7},  // above left
            {x + d * 0.7, y + d * 0.7, x + d * 0.7 + width, y + d * 0.7 + height},  // below right
            {x - d * 0.7 - width, y + d * 0.7, x - d * 0.7, y + d * 0.7 + height},  // below left
        };
        for (const Box& box : candidates) {
            if (claim(box)) return box;
        }
    }
    return std::nullopt;
}

// Scans the area row by row in steps tied to the label's size: 80 by 12 with cells of 2 moves 10
// across and 6 down.
std::optional<Box> LabelPlacer::nearest(double x, double y, double width, double height) {
    std::optional<Box> best;
    double bestDistance = 0;
    const double stepX = std::max(cell_, width / 8);
    const double stepY = std::max(cell_, height / 2);
    for (double top = area_.top; top + height <= area_.bottom; top += stepY) {
        for (double left = area_.left; left + width <= area_.right; left += stepX) {
            const Box box{left, top, left + width, top + height};
            // Distance to the box's closest edge, zero along an axis where the point lies within
            // the box's span. It stays squared, as it is only compared.
            const double dx = std::max({box.left - x, 0.0, x - box.right});
            const double dy = std::max({box.top - y, 0.0, y - box.bottom});
            const double distance = dx * dx + dy * dy;
            // The cheap distance test spares the cell scan for boxes that cannot win; on a tie the
            // earlier box, higher or further left, stays.
            if (best && distance >= bestDistance) continue;
            if (!isFree(box)) continue;
            best = box;
            bestDistance = distance;
        }
    }
    // Taken only after the scan, as marking a provisional best would block closer boxes that
    // overlap it.
    if (best) take(*best);
    return best;
}

// A full label with a leader is preferred to a short one right beside the point. When nothing
// fits, box is empty, shortened is true and leader is false, so box has to be checked first.
PlacedLabel placeLabel(LabelPlacer& placer, double x, double y, double width, double shortWidth, double height,
                       double gap) {
    PlacedLabel placed;
    if ((placed.box = placer.beside(x, y, width, height, gap))) return placed;
    if ((placed.box = placer.nearest(x, y, width, height))) {
        placed.leader = true;
        return placed;
    }
    placed.shortened = true;
    if ((placed.box = placer.beside(x, y, shortWidth, height, gap))) return placed;
    placed.box = placer.nearest(x, y, shortWidth, height);
    placed.leader = placed.box.has_value();
    return placed;
}

}  // namespace drill::study
