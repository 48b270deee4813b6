#include "map.h"

namespace drill::study {

bool MapChart::withinAll(std::size_t node) const {
    if (!nodes[node].present || nodes[node].state != PointState::Within || nodes[node].warned) return false;
    for (const MapLimit& limit : limits) {
        if (!limit.keeps[node]) return false;
    }
    return true;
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
    // Edges between neighbours across run up the lattice line x = i.
    for (std::size_t i = 0; i <= nx; ++i) {
        for (std::size_t iy = 0; iy < ny;) {
            if (!across(i, iy)) {
                ++iy;
                continue;
            }
            const std::size_t start = iy;
            while (iy < ny && across(i, iy)) ++iy;
            segments.push_back({i, start, i, iy});
        }
    }
    for (std::size_t j = 0; j <= ny; ++j) {
        for (std::size_t ix = 0; ix < nx;) {
            if (!up(ix, j)) {
                ++ix;
                continue;
            }
            const std::size_t start = ix;
            while (ix < nx && up(ix, j)) ++ix;
            segments.push_back({start, j, ix, j});
        }
    }
    return segments;
}

}  // namespace drill::study
