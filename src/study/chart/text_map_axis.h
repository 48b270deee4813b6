// The nodes a terminal's map shows along one of its axes, and those whose
// values it writes beside them.
//
// A terminal has room for a few dozen rows and columns; a map may have
// thousands of nodes along an axis.  It shows every k-th node, k as small
// as the room allows, so that the shown nodes are as evenly spaced as the
// grid; it starts from the node that puts the best point on a shown row
// (or column), so that its mark stands at its own values, not at a
// neighbour's.  The labels are the shown nodes at the round numbers of a
// scale (1, 2 or 5 × 10^k apart) at even steps, as a chart's axis has them,
// when the grid's values fall on such numbers; otherwise every few shown
// nodes.  A label is always the text of its own node's value.
#pragma once

#include <cstddef>
#include <vector>

namespace drill::study {

struct ShownAxis {
    std::vector<std::size_t> nodes;  // the indices of the nodes shown, ascending
    std::vector<bool> labelled;      // by node shown: its value is written
};

// `values`: the axis's node values, ascending; `room`: the most nodes
// shown (at least 1); `marks`: the nodes of the best points, shown if the
// room allows (of several, as many as can be); `labelGap`: the least number
// of shown nodes from one label to the next (at least 1).
ShownAxis showAxis(const std::vector<double>& values, std::size_t room, const std::vector<std::size_t>& marks,
                   std::size_t labelGap);

}  // namespace drill::study
