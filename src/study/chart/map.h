// The map of a study that varies two inputs: one input across, the other
// up, a result as colour at each node of the grid; each limit's boundary
// drawn along the edges between the nodes that keep it and those that do
// not, the region within every limit and without warnings outlined (the
// operating window), and with tolerances the part of it whose whole
// tolerance box is sound (the robust window); the nodes with warnings and
// those whose calculation faulted drawn apart, without a value's colour,
// which would mean nothing there; and the best point marked.
//
// The nodes are the combinations of the distinct values of the two inputs,
// each drawn as the cell that reaches halfway to its neighbours; a node the
// study has no point for (an input file need not give every combination)
// is left blank.  As in a line chart every figure written is the text the
// rows give it.
#pragma once

#include <string>
#include <vector>

#include "chart.h"
#include "scale.h"

namespace drill::study {

// What the grid holds at one node.
struct MapNode {
    bool present = false;  // the study has a point there
    PointState state = PointState::Faulted;
    bool warned = false;
};

// A limit as the map draws it: its boundary and its label.
struct MapLimit {
    std::string label;        // "Temp ≤ 900"
    std::vector<bool> keeps;  // by node: the point keeps it (a point that faulted does not)
};

// A panel's colour scale spans what a planner reads the map for: the
// values of the operating window and the bounds of the limits on its result
// whose boundary the map shows; without a window, the values of the nodes
// without a warning; a range given (--y-range) instead of either.  Values
// beyond take its end colours.
struct MapPanel {
    Column result;
    std::string title;           // "Temp, °C"
    std::vector<double> values;  // by node, in the chart's units; NaN where there is none
    Scale colours;               // the colour scale's range and ticks
    bool belowRange = false;     // some value coloured lies below the scale (drawn in its lowest colour)
    bool aboveRange = false;     // some value coloured lies above it (drawn in its highest colour)
};

// A point marked on the map (the best, or each group's), at its values.
struct MapMark {
    double x;  // in the chart's units
    double y;
    std::string label;  // "best: Np = 1200 rev/min, S = 0.012 cm/rev, Temp = 809.6 °C" (the one best point)
};

struct MapChart {
    std::string title;  // the inputs that are fixed
    Column x = Column::S;
    Column y = Column::Np;
    std::string xTitle;               // "S, cm/rev"
    std::string yTitle;               // "Np, rev/min"
    std::vector<double> xs;           // the distinct values across, ascending, in the chart's units
    std::vector<double> ys;           // the distinct values up, ascending
    std::vector<std::string> xTexts;  // each as the rows write it: "0.005"
    std::vector<std::string> yTexts;
    std::vector<MapNode> nodes;  // by row up, then across: nodes[iy * xs.size() + ix]
    std::vector<MapLimit> limits;
    std::vector<MapPanel> panels;
    bool anyWarned = false;
    bool anyFault = false;
    bool anyAbsent = false;  // some node has no point
    std::vector<MapMark> best;
    std::string bestPerText;  // "best point for each Np", with groups; else empty
    // With tolerances: by node, whether it is in the robust window (within
    // the operating window, and every corner of its tolerance box keeps
    // every limit without a warning); empty without.
    std::vector<bool> robust;
    std::string toleranceText;  // "Tstr ± 20 °C, p ± 10%"

    std::size_t nodeIndex(std::size_t ix, std::size_t iy) const { return iy * xs.size() + ix; }
    // Whether the node is in the operating window: it keeps every limit
    // and has no warning (as a best point must).
    bool withinAll(std::size_t node) const;
    // Whether the node's cell takes the colour of its value in a panel: a
    // point that neither faulted nor has a warning, with a value there.
    bool coloured(const MapPanel& panel, std::size_t node) const;
};

// The edges of the cells where `inside` changes between two neighbouring
// nodes, on the lattice of cell edges: edge index i across lies between
// node columns i - 1 and i (0 and nx are the grid's outer edges), likewise
// up.  With `frame`, the outer edges of the nodes inside as well, so that
// the region is closed.  A run of edges in one line is one segment.
struct LatticeSegment {
    std::size_t x0, y0, x1, y1;  // from (x0, y0) to (x1, y1), one of them equal
};
std::vector<LatticeSegment> cellBoundary(std::size_t nx, std::size_t ny, const std::vector<bool>& inside, bool frame);

}  // namespace drill::study
