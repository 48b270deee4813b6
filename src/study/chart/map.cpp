#include "map.h"

#include <cmath>

namespace drill::study {

namespace {

// The runs [start, end) of consecutive k in [0, len) for which `holds(k)`,
// in order.
struct Run {
    std::size_t start;
    std::size_t end;
};
template <class Holds>
std::vector<Run> runsWhere(std::size_t len, Holds holds) {
    std::vector<Run> runs;
    for (std::size_t k = 0; k < len;) {
        if (!holds(k)) {
            ++k;
            continue;
        }
        const std::size_t start = k;
        while (k < len && holds(k)) ++k;
        runs.push_back({start, k});
    }
    return runs;
}

}  // namespace

bool MapChart::withinAll(std::size_t node) const {
    if (!nodes[node].present || nodes[node].state != PointState::Within || nodes[node].warned) return false;
    for (const MapLimit& limit : limits) {
        if (!limit.keeps[node]) return false;
    }
    return true;
}

bool MapChart::coloured(const MapPanel& panel, std::size_t node) const {
    const MapNode& n = nodes[node];
    return n.present && n.state != PointState::Faulted && !n.warned && std::isfinite(panel.values[node]);
}

std::vector<LatticeSegment> cellBoundary(std::size_t nx, std::size_t ny, const std::vector<bool>& inside, bool frame) {
    std::vector<LatticeSegment> segments;
    auto in = [&](std::size_t ix, std::size_t iy) { return inside[iy * nx + ix]; };
    // An edge between a node and its neighbour (or the outside, which is
    // not inside) where the two differ.
    auto across = [&](std::size_t i, std::size_t iy) {
        if (i == 0 || i == nx) return frame && in(i == 0 ? 0 : nx - 1, iy);
        return in(i - 1, iy) != in(i, iy);
    };
    auto up = [&](std::size_t ix, std::size_t j) {
        if (j == 0 || j == ny) return frame && in(ix, j == 0 ? 0 : ny - 1);
        return in(ix, j - 1) != in(ix, j);
    };
    // Edges between neighbours across run up the lattice line x = i;
    // edges between neighbours up run across the line y = j.
    for (std::size_t i = 0; i <= nx; ++i) {
        for (const Run r : runsWhere(ny, [&](std::size_t iy) { return across(i, iy); }))
            segments.push_back({i, r.start, i, r.end});
    }
    for (std::size_t j = 0; j <= ny; ++j) {
        for (const Run r : runsWhere(nx, [&](std::size_t ix) { return up(ix, j); }))
            segments.push_back({r.start, j, r.end, j});
    }
    return segments;
}

}  // namespace drill::study
