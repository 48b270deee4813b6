/*
 * Turns a MapChart into the text of one SVG document, appending elements in paint order, since in
 * SVG a later element covers an earlier one. A running y goes down the page through the title, the
 * panels and the legend. In a panel, runs lays the cells down in three layers, pathOf makes paths
 * of the lattice boundaries, and the limit and best-point labels come last, once the placer has
 * been told what to keep off. Values become pixels through px and pyIn, which rest on the cell
 * edges worked out at construction. Labels that get shortened gather while the panels are drawn
 * and are written out by the legend, so the legend must follow the panels.
 */
#include "svg_map.h"

#include <algorithm>
#include <cmath>

#include "chart_text.h"
#include "colour_scale.h"
#include "label_placement.h"
#include "messages.h"
#include "svg_elements.h"

namespace drill::study {

using namespace svg;

namespace {

// The map beside its colour scale: the bar and its tick labels on the right.
constexpr double kPlotRight = kWidth - 112;
// With a page of 720 and a left margin of 76, the plot ends at 608 and is 532 px wide. The bar
// then runs from 626 to 640, which leaves 80 px for its tick marks and labels.
constexpr double kPlotWidth = kPlotRight - kLeft;
constexpr double kBarLeft = kPlotRight + 18;
constexpr double kBarWidth = 14;
constexpr int kAcrossIntervals = 8;
constexpr int kUpIntervals = 6;
constexpr int kColourIntervals = 6;

constexpr const char* kFaultColour = "#9e9e9e";
// Under the hatch of a node with a warning: a light grey of no value, as
// its figure is none.
constexpr const char* kWarnedGround = "#e4e4e4";
constexpr const char* kOutlineColour = "black";
constexpr const char* kRobustDash = "6 3";
// The black stroke of 3.6 under the white one of 1.6 leaves 1 px of black showing on either side.
// Both are strings because they are pasted into attributes as they stand.
constexpr const char* kRobustHalo = "3.6";
constexpr const char* kRobustLine = "1.6";
// The dashes of the limits' boundaries, one of its own for each of the
// first few limits.
constexpr const char* kLimitDashes[] = {"7 4", "2 3", "10 3 3 3", "4 2", "12 5"};

// The more panels, the lower the plots: three take 3 * (24 + 190 + 14) = 684 px with their headers
// and gaps.
double plotHeight(std::size_t panels) {
    if (panels == 1) return 340;
    return panels == 2 ? 240 : 190;
}

// The dashes repeat after the fifth limit: index 5 gets "7 4" again, as index 0 has. The maps and
// the legend both ask here, so a limit's line looks the same in both.
const char* dashOf(std::size_t limit) { return kLimitDashes[limit % std::size(kLimitDashes)]; }

// The edges of the cells: halfway between neighbouring values, and as far
// beyond the first and last as halfway to their neighbours.
std::vector<double> cellEdges(const std::vector<double>& values) {
    // Gives one edge more than there are values: 10, 20, 40 become 5, 15, 30, 50. At least two
    // values are needed, as the outer edges are found from the distance to a neighbour.
    std::vector<double> edges;
    const std::size_t n = values.size();
    edges.push_back(values[0] - (values[1] - values[0]) / 2);
    for (std::size_t i = 1; i < n; ++i) edges.push_back((values[i - 1] + values[i]) / 2);
    edges.push_back(values[n - 1] + (values[n - 1] - values[n - 2]) / 2);
    return edges;
}

// The round ticks within an axis from lo to hi.
std::vector<Tick> ticksWithin(double lo, double hi, int intervals) {
    std::vector<Tick> ticks;
    for (const Tick& t : roundScale(lo, hi, intervals).ticks) {
        // Both ends count as within. A tick kept from outside would be drawn beyond the frame,
        // because px and pyIn do not clamp.
        if (t.value >= lo && t.value <= hi) ticks.push_back(t);
    }
    return ticks;
}

// Draws one map, once. It keeps a reference to the chart, which must outlive it, and fills
// shortened_ from const methods during drawing, so one object is not for concurrent or repeated
// rendering.
class SvgMap {
public:
    // Both axes need two or more values, the precondition of cellEdges, and these should ascend,
    // as the edges also serve as the low and high ends for the ticks.
    explicit SvgMap(const MapChart& map)
        : map_(map),
          plotHeight_(plotHeight(map.panels.size())),
          xEdges_(cellEdges(map.xs)),
          yEdges_(cellEdges(map.ys)) {}

    std::string render() {
        double y = 10;
        std::string body = patterns();
        body += pageTitle(map_.title, y);
        // The last panel is told that it is the last, because the labels and title of the axis
        // across are drawn under the lowest plot alone.
        for (std::size_t p = 0; p < map_.panels.size(); ++p) {
            body += panel(map_.panels[p], y, p + 1 == map_.panels.size());
            y += kPanelHeader + plotHeight_ + kPanelGap;
        }
        y += 30;  // the tick labels and the axis title under the last map
        body += legend(y);
        std::string what;
        for (const MapPanel& panel : map_.panels)
            what += (what.empty() ? "" : ", ") + std::string(symbol(panel.result));
        // The legend has moved y to its lower end by now. The height is that plus a 10 px margin,
        // rounded up so that the page has a whole number of pixels and cuts nothing off.
        return document(std::ceil(y + 10),
                        what + " over " + std::string(symbol(map_.x)) + " and " + std::string(symbol(map_.y)),
                        body);
    }

private:
    // Scales by value and not by cell number, so an uneven grid gets cells of uneven width. With
    // edges 5, 15, 30, 50 the value 20 falls at 76 + 15 / 45 * 532 = 253.3.
    double px(double x) const {
        return kLeft + (x - xEdges_.front()) / (xEdges_.back() - xEdges_.front()) * kPlotWidth;
    }
    // SVG counts y downwards, hence the "1 -": the lowest edge lands at the bottom of the plot and
    // the highest at `top`.
    double pyIn(double top, double y) const {
        return top + (1 - (y - yEdges_.front()) / (yEdges_.back() - yEdges_.front())) * plotHeight_;
    }

    // The hatch of the cells with a warning.
    static std::string patterns() {
        return std::string(
                   "<defs><pattern id=\"warned\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
                   "patternTransform=\"rotate(45)\"><path d=\"M0,0V6\" stroke=\"") +
               kWarnedColour + "\" stroke-width=\"2.2\"/></pattern></defs>\n";
    }

    // Rectangles over the runs of cells along each row for which `what`
    // gives the same non-empty paint: one element a run.
    template <class Paint>
    std::string runs(double top, Paint what, std::string_view attributes) const {
        // Paints are compared as text, so cells join only when their strings are identical. For
        // paints a, a, b the first rectangle spans edges 0 to 2 and the second edges 2 to 3.
        std::string out;
        const std::size_t nx = map_.xs.size();
        for (std::size_t iy = 0; iy < map_.ys.size(); ++iy) {
            // The row's upper edge in value is its smaller y in pixels, so it is taken first and
            // the height y1 - y0 comes out positive.
            const double y0 = pyIn(top, yEdges_[iy + 1]);
            const double y1 = pyIn(top, yEdges_[iy]);
            for (std::size_t ix = 0; ix < nx;) {
                const std::string paint = what(map_.nodeIndex(ix, iy));
                std::size_t end = ix + 1;
                while (end < nx && what(map_.nodeIndex(end, iy)) == paint) ++end;
                // An empty paint writes nothing and lets what lies below show through. Its run is
                // still stepped over as a whole, and `end` is at least ix + 1, so the loop moves
                // on.
                if (!paint.empty()) {
                    const double x0 = px(xEdges_[ix]);
                    const double x1 = px(xEdges_[end]);
                    // A hair wider than the cells, so that no seam shows between them.
                    out += "<rect x=\"" + num(x0) + "\" y=\"" + num(y0) + "\" width=\"" + num(x1 - x0 + 0.3) +
                           "\" height=\"" + num(y1 - y0 + 0.3) + "\" fill=\"" + paint + "\"";
                    if (!attributes.empty()) out += " " + std::string(attributes);
                    out += "/>\n";
                }
                ix = end;
            }
        }
        return out;
    }

    // The lattice segments as one path's data; the labels keep off them.
    std::string pathOf(double top, const std::vector<LatticeSegment>& segments, LabelPlacer& placer) const {
        // Segment ends are numbers of edges, not of cells, so nx cells have valid x indices 0 to
        // nx. Every segment starts with its own "M", so they need not arrive in any order or join
        // up.
        std::string d;
        for (const LatticeSegment& s : segments) {
            const double x0 = px(xEdges_[s.x0]);
            const double y0 = pyIn(top, yEdges_[s.y0]);
            const double x1 = px(xEdges_[s.x1]);
            const double y1 = pyIn(top, yEdges_[s.y1]);
            d += "M" + point(x0, y0) + "L" + point(x1, y1);
            placer.take(x0, y0, x1, y1, 2);
        }
        return d;
    }

    std::string panel(const MapPanel& panel, double top, bool last) const {
        const double plotTop = top + kPanelHeader;
        const double bottom = plotTop + plotHeight_;
        const std::size_t nx = map_.xs.size();
        const std::size_t ny = map_.ys.size();
        std::string out = "<g>\n";
        out += textElement(kLeft, top + 16, panel.title, "font-weight=\"bold\"");

        // The cells in their colours, faults grey, warnings light grey under
        // their hatch; a node without a point blank.
        out += runs(
            plotTop,
            [&](std::size_t node) -> std::string {
                // The order of these tests decides which state wins. An absent node is left blank
                // before its value is looked at, and a fault goes before a warning. A value that
                // is not finite is drawn as a fault, so it never reaches the rounding below.
                const MapNode& n = map_.nodes[node];
                if (!n.present) return "";
                if (n.state == PointState::Faulted || !std::isfinite(panel.values[node])) return kFaultColour;
                if (n.warned) return kWarnedGround;
                // A value beyond the scale is held at 0 or 1 and so takes an end colour.
                const double f = std::clamp(panel.colours.fraction(panel.values[node]), 0.0, 1.0);
                // Rounds to one of kMapColours steps, the same fractions k / (kMapColours - 1)
                // that the bar is built from, so a cell's colour is found in the bar. It also lets
                // neighbours with nearly equal values share a paint and merge into one run.
                return colourAt(std::round(f * (kMapColours - 1)) / (kMapColours - 1));
            },
            "");
        // What breaks a limit faded, what has a warning hatched.
        out += runs(
            plotTop,
            [&](std::size_t node) -> std::string {
                // White at 0.55 over the first layer leaves 45 % of the cell's colour, so a faded
                // value can still be read against the bar.
                const MapNode& n = map_.nodes[node];
                return n.present && n.state == PointState::Outside ? "white" : "";
            },
            "fill-opacity=\"0.55\"");
        out += runs(
            plotTop,
            [&](std::size_t node) -> std::string {
                // Faulted nodes are left out, so their grey stays plain even when they also carry
                // a warning.
                const MapNode& n = map_.nodes[node];
                return n.present && n.warned && n.state != PointState::Faulted ? "url(#warned)" : "";
            },
            "");
        // Comes after the cells because these reach 0.3 px beyond their edges, and the frame's
        // line has to lie over that.
        out += frame(kLeft, plotTop, kPlotWidth, plotHeight_);

        // Axes.
        const std::vector<Tick> upTicks = ticksWithin(yEdges_.front(), yEdges_.back(), kUpIntervals);
        // The ranges are those of the outer edges, not of the first and last values, so a tick may
        // stand in the outer half of a border cell.
        const std::vector<Tick> acrossTicks = ticksWithin(xEdges_.front(), xEdges_.back(), kAcrossIntervals);
        out += axes(Box{kLeft, plotTop, kPlotRight, bottom},
                    axisTicks(upTicks, [&](double v) { return pyIn(plotTop, v); }),
                    axisTicks(acrossTicks, [&](double v) { return px(v); }),
                    last,
                    map_.xTitle);
        // The input up, turned along its axis.
        const double midY = (plotTop + bottom) / 2;
        // The rotation is about the text's own anchor (16, midY), so the title turns in place and
        // stays centred on the plot's height.
        out +=
            textElement(16, midY, map_.yTitle, "text-anchor=\"middle\" transform=\"rotate(-90 16 " + num(midY) + ")\"");

        out += colourBar(panel, plotTop);

        // The region within every limit, outlined; each limit's boundary.
        LabelPlacer placer(Box{kLeft + 2, plotTop + 2, kPlotRight - 2, bottom - 2});
        // From here to the best point's ring, whatever is drawn is also reported to the placer.
        // Labels must wait until all of it is known, or one could be put where a later line runs.
        if (!map_.limits.empty()) {
            std::vector<bool> within(map_.nodes.size());
            for (std::size_t node = 0; node < within.size(); ++node) within[node] = map_.withinAll(node);
            const std::string d = pathOf(plotTop, cellBoundary(nx, ny, within, true), placer);
            if (!d.empty()) {
                // The white stroke of 4 under the black one of 2 shows 1 px on either side, which
                // keeps the outline visible over dark cells.
                out += "<path d=\"" + d +
                       "\" fill=\"none\" stroke=\"white\" stroke-width=\"4\" stroke-linecap=\"square\"/>\n";
                out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + kOutlineColour +
                       "\" stroke-width=\"2\" stroke-linecap=\"square\"/>\n";
            }
        }
        // Drawn after the operating window's outline, as its dashes must lie on top for both to be
        // seen along a shared edge.
        out += robustOutline(plotTop, placer);
        std::vector<std::vector<LatticeSegment>> boundaries;
        for (std::size_t l = 0; l < map_.limits.size(); ++l) {
            // Stored even when it is empty, before the `continue`, so that boundaries[l] still
            // belongs to limits[l] in the label loop.
            boundaries.push_back(cellBoundary(nx, ny, map_.limits[l].keeps, false));
            const std::string d = pathOf(plotTop, boundaries.back(), placer);
            if (d.empty()) continue;
            // The white line has the same dashes as the coloured one on it, so the gaps stay open
            // and 0.8 px of white edges each dash.
            out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"white\" stroke-width=\"3.2\" stroke-dasharray=\"" +
                   dashOf(l) + "\"/>\n";
            out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + kLimitColour +
                   "\" stroke-width=\"1.6\" stroke-dasharray=\"" + dashOf(l) + "\"/>\n";
        }
        for (const MapMark& best : map_.best) {
            const double x = px(best.x);
            const double y = pyIn(plotTop, best.y);
            out += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) +
                   "\" r=\"8\" fill=\"none\" stroke=\"white\" stroke-width=\"3.5\"/>\n<circle cx=\"" + num(x) +
                   "\" cy=\"" + num(y) + "\" r=\"8\" fill=\"none\" stroke=\"black\" stroke-width=\"1.8\"/>\n";
            // The white ring reaches 8 + 3.5 / 2 = 9.75 px from the centre, so a box of 10 px
            // either way covers it.
            placer.take(Box{x - 10, y - 10, x + 10, y + 10});
        }

        // Labels: each boundary's by the middle of its longest run, then the
        // best point's; shortened with a leader line where there is no room.
        for (std::size_t l = 0; l < map_.limits.size(); ++l) {
            if (boundaries[l].empty()) continue;
            const LatticeSegment* longest = &boundaries[l].front();
            // Measured in pixels, because the two axes have different units and their value
            // differences cannot be compared.
            auto length = [&](const LatticeSegment& s) {
                return std::hypot(px(xEdges_[s.x1]) - px(xEdges_[s.x0]),
                                  pyIn(plotTop, yEdges_[s.y1]) - pyIn(plotTop, yEdges_[s.y0]));
            };
            for (const LatticeSegment& s : boundaries[l]) {
                // Only a strictly longer segment replaces the current one, so among equals the
                // first is kept and the label's place does not vary between runs.
                if (length(s) > length(*longest)) longest = &s;
            }
            const double ax = (px(xEdges_[longest->x0]) + px(xEdges_[longest->x1])) / 2;
            const double ay = (pyIn(plotTop, yEdges_[longest->y0]) + pyIn(plotTop, yEdges_[longest->y1])) / 2;
            // Counted from 1. The short label is this number alone, and the note begins with it
            // ("2: ..."), so a reader can match one to the other.
            const std::string number = std::to_string(l + 1);
            out += label(placer,
                         ax,
                         ay,
                         map_.limits[l].label,
                         number,
                         number + ": " + map_.limits[l].label,
                         std::string("font-size=\"11\" fill=\"") + kLimitColour + "\" " + kHalo,
                         kSmallFont);
        }
        // With several best points the rings stay unlabelled, and the legend's entry speaks for
        // all of them.
        if (map_.best.size() == 1 && !map_.best.front().label.empty()) {
            const MapMark& best = map_.best.front();
            out += label(placer,
                         px(best.x),
                         pyIn(plotTop, best.y),
                         best.label,
                         "best",
                         best.label,
                         std::string("font-weight=\"bold\" ") + kHalo,
                         kFontSize);
        }
        return out + "</g>\n";
    }

    // The robust window within the operating window: a white line on black,
    // the operating window's outline inverted, dashed so that where the two
    // run along one edge both show.
    std::string robustOutline(double plotTop, LabelPlacer& placer) const {
        if (map_.robust.empty()) return "";
        const std::string d = pathOf(plotTop, cellBoundary(map_.xs.size(), map_.ys.size(), map_.robust, true), placer);
        return d.empty() ? "" : robustStroke(d);
    }

    // The legend's sample calls this as well, so a change of stroke here shows in both.
    static std::string robustStroke(const std::string& d) {
        return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + kOutlineColour + "\" stroke-width=\"" + kRobustHalo +
               "\" stroke-dasharray=\"" + kRobustDash + "\"/>\n<path d=\"" + d +
               "\" fill=\"none\" stroke=\"white\" stroke-width=\"" + kRobustLine + "\" stroke-dasharray=\"" +
               kRobustDash + "\"/>\n";
    }

    // A label by its point, placed as leaderLabel places it; what is
    // shortened or left out is written in full, as `note`, under the legend.
    std::string label(LabelPlacer& placer, double x, double y, const std::string& text, const std::string& shortText,
                      const std::string& note, const std::string& attributes, double fontSize) const {
        const LeaderLabel placed = leaderLabel(placer, x, y, text, shortText, attributes, fontSize, 10);
        // Every panel draws the same limits, so the same note may come up once a panel. The search
        // keeps one copy, in the order of first use.
        if (placed.shortened && std::find(shortened_.begin(), shortened_.end(), note) == shortened_.end()) {
            shortened_.push_back(note);
        }
        return placed.svg;
    }

    // Block 0 is at the bottom and the last block's top falls on plotTop, the same direction as
    // the ticks, whose fraction is likewise turned over. Each block is 0.3 px taller than its step
    // to close the seam to the next one.
    std::string colourBar(const MapPanel& panel, double plotTop) const {
        std::string out;
        const double step = plotHeight_ / kMapColours;
        for (int k = 0; k < kMapColours; ++k) {
            const double y = plotTop + plotHeight_ - (k + 1) * step;
            out += "<rect x=\"" + num(kBarLeft) + "\" y=\"" + num(y) + "\" width=\"" + num(kBarWidth) + "\" height=\"" +
                   num(step + 0.3) + "\" fill=\"" + colourAt(static_cast<double>(k) / (kMapColours - 1)) + "\"/>\n";
        }
        out += frame(kBarLeft, plotTop, kBarWidth, plotHeight_);
        std::string ticks;
        for (const Tick& t : panel.colours.ticks) {
            const double y = plotTop + (1 - panel.colours.fraction(t.value)) * plotHeight_;
            ticks += "M" + point(kBarLeft + kBarWidth, y) + "h4";
            out += textElement(kBarLeft + kBarWidth + 7, y + 4, t.label, "font-size=\"11\"");
        }
        out += "<path d=\"" + ticks + "\" stroke=\"#444\" stroke-width=\"1\"/>\n";
        // Values beyond the scale take its end colours: an arrow says so.
        if (panel.aboveRange) out += chevron(kBarLeft + kBarWidth / 2, plotTop - 6, true, "#444");
        if (panel.belowRange) out += chevron(kBarLeft + kBarWidth / 2, plotTop + plotHeight_ + 6, false, "#444");
        return out;
    }

    // `y` comes in as the legend's top and goes out as the lower end of its last line, from which
    // render takes the page's height.
    std::string legend(double& y) const {
        std::string out;
        Flow flow(y, 16);
        auto note = [&](std::string_view text, auto sample) { legendEntry(out, flow, text, sample); };
        auto swatch = [](double x, double ny, const std::string& fill, std::string_view extra = "") {
            return "<rect x=\"" + num(x - 6) + "\" y=\"" + num(ny - 5) + "\" width=\"12\" height=\"10\" fill=\"" +
                   fill + "\" stroke=\"#666\" stroke-width=\"0.8\"" + (extra.empty() ? "" : " " + std::string(extra)) +
                   "/>\n";
        };
        for (std::size_t l = 0; l < map_.limits.size(); ++l) {
            // These entries bypass legendEntry because their sample is longer: the line runs from
            // x - 4 to x + 18 and the text starts at x + 22, not x + 16. The four spaces are only
            // measured, not drawn, and reserve the extra width.
            const auto [x, ny] = flow.place(map_.limits[l].label + "    ");
            out += "<path d=\"M" + point(x - 4, ny) + "h22\" stroke=\"" + kLimitColour +
                   "\" stroke-width=\"1.6\" stroke-dasharray=\"" + dashOf(l) + "\"/>\n";
            out += textElement(x + 22, ny + 4, map_.limits[l].label, "fill=\"#333\"");
        }
        if (!map_.limits.empty()) {
            note(tr("within every limit, no warning"), [&](double x, double ny) {
                return "<rect x=\"" + num(x - 6) + "\" y=\"" + num(ny - 5) +
                       "\" width=\"12\" height=\"10\" fill=\"none\" stroke=\"black\" stroke-width=\"2\"/>\n";
            });
        }
        if (!map_.robust.empty()) {
            note(formatted(tr("whole tolerance box within every limit, no warning ({0})"), {map_.toleranceText}),
                 [&](double x, double ny) { return robustStroke("M" + point(x - 6, ny - 5) + "h12v10h-12z"); });
        }
        if (!map_.limits.empty()) {
            // Built in two layers as on the map: a colour from the scale, then white at the same
            // opacity of 0.55. Keep the two opacities equal, or the sample no longer matches the
            // cells.
            note(tr("outside a limit (faded)"), [&](double x, double ny) {
                return swatch(x, ny, colourAt(0.6)) + swatch(x, ny, "white", "fill-opacity=\"0.55\"");
            });
        }
        if (map_.anyWarned) {
            note(tr(kWarnedNote),
                 [&](double x, double ny) { return swatch(x, ny, kWarnedGround) + swatch(x, ny, "url(#warned)"); });
        }
        if (map_.anyFault)
            note(tr("calculation faulted"), [&](double x, double ny) { return swatch(x, ny, kFaultColour); });
        if (map_.anyAbsent) note(tr("no point"), [&](double x, double ny) { return swatch(x, ny, "white"); });
        // One entry serves all panels, and it shows both arrows even if values lie beyond one end
        // only.
        bool clipped = false;
        for (const MapPanel& panel : map_.panels) clipped = clipped || panel.belowRange || panel.aboveRange;
        if (clipped) {
            note(tr("beyond the colour range: its end colours"), [&](double x, double ny) {
                return chevron(x - 3, ny, true, "#444") + chevron(x + 4, ny, false, "#444");
            });
        }
        if (!map_.best.empty()) {
            std::string text = !map_.bestPerText.empty() ? map_.bestPerText : std::string(tr("best point"));
            // Radius 6 instead of the map's 8: with its stroke the ring is 13.6 px high and fits a
            // row of 18.
            note(text, [&](double x, double ny) {
                return "<circle cx=\"" + num(x) + "\" cy=\"" + num(ny) +
                       "\" r=\"6\" fill=\"none\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
            });
        }
        y = flow.bottom();
        // The labels the maps had no room for, in full.
        for (const std::string& text : shortened_) {
            // Each note gets a line of its own, with its baseline 5 px above the line's lower end.
            // These lines are neither wrapped nor passed through the flow.
            y += kLineHeight;
            out += textElement(kLeft, y - 5, text, "fill=\"#333\"");
        }
        return out;
    }

    const MapChart& map_;
    double plotHeight_;
    std::vector<double> xEdges_;
    std::vector<double> yEdges_;
    mutable std::vector<std::string> shortened_;
};

}  // namespace

TickRoom svgMapTickRoom() { return {kAcrossIntervals, kColourIntervals}; }

std::string renderSvgMap(const MapChart& map) { return SvgMap(map).render(); }

}  // namespace drill::study
