// The geometry under the maps and labels: the boundary of a region of a
// grid along its cells' edges, and where a label finds room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "label_placement.h"
#include "map.h"

namespace drill {
namespace {

using study::Box;
using study::LabelPlacer;
using study::LatticeSegment;

std::string segmentsText(const std::vector<LatticeSegment>& segments) {
    std::string text;
    for (const LatticeSegment& s : segments) {
        text += (text.empty() ? "" : " ") + std::to_string(s.x0) + "," + std::to_string(s.y0) + "-" +
                std::to_string(s.x1) + "," + std::to_string(s.y1);
    }
    return text;
}

// A grid of 4 × 3 nodes, rows from the bottom:
//   row 2:  . . . .
//   row 1:  # # . .
//   row 0:  # # # .
// The boundary between # and . runs up x = 3 from 0 to 1, along y = 1 from
// x 2 to 3, up x = 2 from 1 to 2 and along y = 2 from 0 to 2; with the frame
// the region's outer edges too.
TEST(CellBoundary, OfAnLShapedRegionByHand) {
    // clang-format off
    const std::vector<bool> inside = {
        true,  true,  true,  false,
        true,  true,  false, false,
        false, false, false, false,
    };
    // clang-format on
    EXPECT_EQ(segmentsText(study::cellBoundary(4, 3, inside, false)), "2,1-2,2 3,0-3,1 2,1-3,1 0,2-2,2");
    EXPECT_EQ(segmentsText(study::cellBoundary(4, 3, inside, true)), "0,0-0,2 2,1-2,2 3,0-3,1 0,0-3,0 2,1-3,1 0,2-2,2");
    // Nothing inside, or everything: no boundary within the grid.
    EXPECT_EQ(segmentsText(study::cellBoundary(4, 3, std::vector<bool>(12, false), false)), "");
    EXPECT_EQ(segmentsText(study::cellBoundary(4, 3, std::vector<bool>(12, true), false)), "");
    EXPECT_EQ(segmentsText(study::cellBoundary(4, 3, std::vector<bool>(12, true), true)),
              "0,0-0,3 4,0-4,3 0,0-4,0 0,3-4,3");
    // A checkerboard: every inner edge, those in one line as one segment.
    EXPECT_EQ(segmentsText(study::cellBoundary(2, 2, {true, false, false, true}, false)), "1,0-1,2 0,1-2,1");
}

TEST(LabelPlacement, FindsRoomBesideItsPoint) {
    struct Case {
        const char* what;
        std::vector<Box> taken;                  // what is drawn there
        std::vector<std::vector<double>> lines;  // x0, y0, x1, y1
        double x, y;                             // the point
        bool beside;                             // a place beside it is found
        Box expected;                            // where, when found
    };
    const std::vector<Case> cases = {
        {"an empty area: right of the point", {}, {}, 50, 50, true, {60, 45, 100, 55}},
        {"a line through the right: left of it", {}, {{70, 0, 70, 100}}, 50, 50, true, {0, 45, 40, 55}},
        {"at the right frame: to the left", {}, {}, 195, 50, true, {145, 45, 185, 55}},
        {"in a corner: left, inside the frame", {}, {}, 195, 5, true, {145, 0, 185, 10}},
        {"a crowded panel: no room beside", {{0, 0, 200, 46}, {0, 54, 200, 100}}, {}, 100, 50, false, {}},
    };
    for (const Case& c : cases) {
        LabelPlacer placer(Box{0, 0, 200, 100}, 1);
        for (const Box& b : c.taken) placer.take(b);
        for (const auto& l : c.lines) placer.take(l[0], l[1], l[2], l[3], 1);
        const std::optional<Box> at = placer.beside(c.x, c.y, 40, 10, 10);
        ASSERT_EQ(at.has_value(), c.beside) << c.what;
        if (!at) continue;
        EXPECT_EQ(at->left, c.expected.left) << c.what;
        EXPECT_EQ(at->top, c.expected.top) << c.what;
        EXPECT_FALSE(placer.isFree(*at)) << c.what << ": the place is taken once given";
        EXPECT_GE(at->left, 0) << c.what;
        EXPECT_LE(at->right, 200) << c.what;
    }
}

// Where no place is free beside the point: the label away from it with a
// leader line; else its short form; and no two labels on one place.
TEST(LabelPlacement, FallsBackToALeaderOrTheShortForm) {
    LabelPlacer crowded(Box{0, 0, 200, 100}, 1);
    crowded.take(Box{0, 15, 200, 85});  // a band of lines across the middle
    const study::PlacedLabel far = study::placeLabel(crowded, 100, 50, 60, 20, 10, 8);
    ASSERT_TRUE(far.box.has_value());
    EXPECT_TRUE(far.leader);
    EXPECT_FALSE(far.shortened);
    EXPECT_TRUE(far.box->bottom <= 15 || far.box->top >= 85) << "outside the band";

    LabelPlacer narrow(Box{0, 0, 50, 100}, 1);
    const study::PlacedLabel shortened = study::placeLabel(narrow, 25, 50, 120, 20, 10, 8);
    ASSERT_TRUE(shortened.box.has_value());
    EXPECT_TRUE(shortened.shortened) << "the whole label is wider than the area";

    LabelPlacer full(Box{0, 0, 50, 50}, 1);
    full.take(Box{0, 0, 50, 50});
    EXPECT_FALSE(study::placeLabel(full, 25, 25, 10, 5, 5, 4).box.has_value());

    LabelPlacer two(Box{0, 0, 200, 100}, 1);
    const auto first = two.beside(100, 50, 40, 10, 10);
    const auto second = two.beside(100, 50, 40, 10, 10);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->right <= second->left || second->right <= first->left || first->bottom <= second->top ||
                second->bottom <= first->top);
}

}  // namespace
}  // namespace drill
