// Where a chart's labels go: in a free place of a plotting area, one that
// covers no line, marker, mark or other label and lies wholly inside the
// area (so never over a panel's title, its axis texts or off the image).
//
// The area is kept as a grid of small cells, each taken or free: what is
// drawn takes the cells it covers, and a label is a box whose cells must all
// be free.  Coarse on purpose: a label a cell away from a line reads as
// apart from it, and a study of a million points costs no more to place
// than one of ten.
#pragma once

#include <optional>
#include <vector>

namespace drill::study {

struct Box {
    double left;
    double top;
    double right;
    double bottom;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

class LabelPlacer {
public:
    // The area labels may take, in pixels; `cell` pixels a side per cell.
    explicit LabelPlacer(Box area, double cell = 2);

    // What is drawn there: a box (a marker, a mark), a line `halfWidth`
    // either side of the segment from (x0, y0) to (x1, y1).
    void take(const Box& box);
    void take(double x0, double y0, double x1, double y1, double halfWidth = 1.5);

    // Whether the whole box lies in the area on free cells.
    bool isFree(const Box& box) const;
    // Takes the box when it is free; whether it was.
    bool claim(const Box& box);

    // A box of `width` × `height` beside the point (x, y): right of it, left
    // of it, above, below and at the corners, `gap` away and then further,
    // the first free one; nothing when all are taken.  The box is taken.
    std::optional<Box> beside(double x, double y, double width, double height, double gap);

    // The free box of that size nearest the point anywhere in the area, for
    // a label joined to its point by a leader line; nothing when there is
    // none.  The box is taken.
    std::optional<Box> nearest(double x, double y, double width, double height);

private:
    long column(double x) const;
    long row(double y) const;
    void takeCell(long c, long r);

    Box area_;
    double cell_;
    long columns_;
    long rows_;
    std::vector<bool> taken_;
};

// A label as it was placed: where, and whether in its short form or away
// from its point (to be joined to it by a leader line).
struct PlacedLabel {
    std::optional<Box> box;  // nothing: no room anywhere
    bool shortened = false;
    bool leader = false;
};

// A label of `width` (its short form `shortWidth`) and `height` for the point
// (x, y): beside it; else the whole label in the nearest free place; else
// the short form beside it, or in the nearest free place.
PlacedLabel placeLabel(LabelPlacer& placer, double x, double y, double width, double shortWidth, double height,
                       double gap);

}  // namespace drill::study
