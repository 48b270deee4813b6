/*
 * Draws a chart as one SVG string: the title, the panels from top to bottom, then the legend. A
 * running y goes down the page with them, and the page's height is known only once the legend has
 * been laid out. Within a panel the order is paint order, later elements over earlier ones, and
 * also the order of claims on room: lines, limits and best marks take their places in a
 * LabelPlacer before the labels ask it for free ones. A best label that finds no room for its full
 * text sets shortened_, which the legend reads, so the panels must be drawn before the legend.
 */
#include "svg_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "chart_text.h"
#include "label_placement.h"
#include "messages.h"
#include "svg_elements.h"

namespace drill::study {

using namespace svg;

namespace {

// The panels' plotting areas between fixed margins of the page.
constexpr double kRight = 24;
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr std::size_t kMostMarkers = 40;  // markers a line, evenly spaced beyond
constexpr double kMarkerRadius = 4;

// These reach the outside through svgTickRoom; the drawing below takes the ticks as the chart's
// scales hold them and does not count them again.
constexpr int kAcrossIntervals = 8;
constexpr int kUpIntervals = 5;

// The height of one panel's plot, not of the page: it shrinks as panels are added, so the plots
// take 320 units for one panel, 440 for two and 540 for three.
double plotHeight(std::size_t panels) {
    if (panels == 1) return 320;
    return panels == 2 ? 220 : 180;
}

// The look of each line: a colour, a dash and a marker shape, all three
// different from every other line's.
enum class Shape { Circle, Square, Up, Diamond, Down, Star, Left, Right, Pentagon, Hexagon };
struct LineStyle {
    const char* colour;
    const char* dash;  // "" for a solid line
    Shape shape;
};
// Indexed by line number, modulo the size. Raising kChartMaxLines without adding rows would still
// compile, but the new entries would hold null colour and dash pointers, and the dash is read
// without a test for null.
constexpr std::array<LineStyle, kChartMaxLines> kStyles{{
    {"#1f77b4", "", Shape::Circle},
    {"#d62728", "7 3", Shape::Square},
    {"#2ca02c", "2 2.5", Shape::Up},
    {"#9467bd", "9 3 2 3", Shape::Diamond},
    {"#ff7f0e", "4 4", Shape::Down},
    {"#8c564b", "12 4", Shape::Star},
    {"#e377c2", "1 3", Shape::Left},
    {"#555555", "6 2 2 2 2 2", Shape::Right},
    {"#17becf", "3 6", Shape::Pentagon},
    {"#bcbd22", "10 2 4 2", Shape::Hexagon},
}};
// Points with a warning lie on a wide band under their line: a figure the
// model cannot stand behind, seen at a glance however the markers are
// thinned.
constexpr double kWarnedWidth = 9;

// A marker: filled for a point within the limits, hollow (white inside)
// for one outside a limit.
std::string marker(Shape shape, double x, double y, const char* colour, bool hollow, double r = kMarkerRadius) {
    // Each case leaves its element open, without fill or closing, so that the return statement can
    // finish them alike. The factors on r even out the apparent size of the shapes: a polygon's r
    // reaches to its corners, and a square of the same r looks smaller than the circle.
    std::string element;
    switch (shape) {
    case Shape::Circle: element = "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(r) + "\""; break;
    // An eighth of a turn puts the corners on the diagonals, so the sides are level; without a
    // turn the same four corners make the diamond.
    case Shape::Square: element = polygon(x, y, r * 1.25, 4, 0.125); break;
    // A triangle reaches further towards its tip than towards its base, so it is shifted to
    // straddle the point: with r = 4 the corner radius is 5.4 and the centre 1 lower, which puts
    // the tip 4.4 above y and the base 3.7 below. The other three triangles are shifted likewise,
    // each away from its tip.
    case Shape::Up: element = polygon(x, y + r * 0.25, r * 1.35, 3, 0); break;
    case Shape::Diamond: element = polygon(x, y, r * 1.35, 4, 0); break;
    case Shape::Down: element = polygon(x, y - r * 0.25, r * 1.35, 3, 0.5); break;
    case Shape::Star: element = polygon(x, y, r * 1.5, 5, 0, r * 0.65); break;
    case Shape::Left: element = polygon(x + r * 0.25, y, r * 1.35, 3, 0.75); break;
    case Shape::Right: element = polygon(x - r * 0.25, y, r * 1.35, 3, 0.25); break;
    case Shape::Pentagon: element = polygon(x, y, r * 1.2, 5, 0); break;
    case Shape::Hexagon: element = polygon(x, y, r * 1.2, 6, 0); break;
    }
    // Hollow means filled with white, not unfilled: the marker is painted after its line, which
    // would otherwise show through it.
    return element + " fill=\"" + (hollow ? "white" : colour) + "\" stroke=\"" + colour + "\" stroke-width=\"1.3\"/>\n";
}

// The attributes follow a closing quote directly, so they must begin with a space when there are
// any. The round cap matters as well as the look: it turns a very short path into a dot.
std::string warnedBand(std::string_view d, std::string_view attributes = "") {
    return "<path d=\"" + std::string(d) + "\" fill=\"none\" stroke=\"" + kWarnedColour + "\" stroke-width=\"" +
           num(kWarnedWidth) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-opacity=\"0.6\"" +
           std::string(attributes) + "/>\n";
}

// The stroke is 28 long with the marker at its middle, 14 in. The legend sets the text 36 from x,
// which leaves 8 between sample and name.
std::string lineSample(const LineStyle& style, double x, double y) {
    std::string out = "<path d=\"M" + point(x, y) + "h28\" stroke=\"" + style.colour + "\" stroke-width=\"1.6\"";
    if (*style.dash != '\0') out += " stroke-dasharray=\"" + std::string(style.dash) + "\"";
    return out + "/>\n" + marker(style.shape, x + 14, y, style.colour, false);
}

// One object serves one rendering, since shortened_ is never set back to false.
class SvgChart {
public:
    explicit SvgChart(const Chart& chart) : chart_(chart), plotHeight_(plotHeight(chart.panels.size())) {}

    std::string render() {
        // y is the top edge of whatever comes next. pageTitle and legend move it themselves
        // through a reference; for the panels it is moved here, by the same header and plot
        // heights that panel() uses.
        double y = 10;
        std::string body;
        body += pageTitle(chart_.title, y);
        for (std::size_t p = 0; p < chart_.panels.size(); ++p) {
            body += panel(chart_.panels[p], p, y, p + 1 == chart_.panels.size());
            y += kPanelHeader + plotHeight_ + kPanelGap;
        }
        y += 30;  // the tick labels and the axis title under the last panel
        body += legend(y);
        const double height = std::ceil(y + 10);
        std::string what;
        for (const Panel& panel : chart_.panels) what += (what.empty() ? "" : ", ") + std::string(symbol(panel.result));
        // The document's title names the quantities, such as "A, B against X" for two panels with
        // results A and B.
        return document(height, formatted(tr("{0} against {1}"), {what, symbol(chart_.x)}), body);
    }

private:
    // Every panel uses this one mapping, so a given x lines up down the page. On a logarithmic
    // scale a value not above 0 gives minus infinity, which num and tenthsOf later cut to a finite
    // number.
    double px(double x) const { return kLeft + chart_.xScale.fraction(x) * kPlotWidth; }

    std::string panel(const Panel& panel, std::size_t index, double top, bool last) const {
        const double plotTop = top + kPanelHeader;
        const double bottom = plotTop + plotHeight_;
        // SVG's y grows downwards, hence 1 - fraction: with plotTop 60 and a height of 320, a
        // value a quarter of the way up the scale lands at 60 + 0.75 × 320 = 300. The result may
        // lie outside the plot; line() and the best marks deal with that themselves.
        auto py = [&](double v) { return plotTop + (1 - panel.y.fraction(v)) * plotHeight_; };
        std::string out = "<g>\n";
        out += textElement(kLeft, top + 16, panel.title, "font-weight=\"bold\"");

        // Grid lines at the ticks, then the frame and the tick labels.
        std::string grid;
        // The grid is gathered into one path, each line an M to its start and a V or H across the
        // plot.
        for (const Tick& t : chart_.xScale.ticks) grid += "M" + point(px(t.value), plotTop) + "V" + num(bottom);
        for (const Tick& t : panel.y.ticks) grid += "M" + point(kLeft, py(t.value)) + "H" + num(kLeft + kPlotWidth);
        out += "<path d=\"" + grid + "\" stroke=\"#e3e3e3\" stroke-width=\"1\"/>\n";
        out += frame(kLeft, plotTop, kPlotWidth, plotHeight_);
        const Box plot{kLeft, plotTop, kLeft + kPlotWidth, bottom};
        // Each panel gets its own y labels, but the x labels and the x title go under the last one
        // only.
        out += axes(plot,
                    axisTicks(panel.y.ticks, py),
                    axisTicks(chart_.xScale.ticks, [&](double v) { return px(v); }),
                    last,
                    chart_.xTitle);

        // Limits are painted before the lines, so that a line running along a limit stays visible
        // on top of it.
        for (const LimitLine& limit : panel.limits) {
            out += "<path d=\"M" + point(kLeft, py(limit.value)) + "H" + num(kLeft + kPlotWidth) + "\" stroke=\"" +
                   kLimitColour + "\" stroke-width=\"1.3\" stroke-dasharray=\"8 4\"/>\n";
        }

        // The lines, and what they cover for the labels.
        const std::string clip = "plot" + std::to_string(index);
        // An id holds for the whole document, so the panel's index is part of it; with a shared
        // name the panels' lines could be cut to another panel's area. line() refers to it by
        // url(#...).
        out += "<clipPath id=\"" + clip + "\"><rect x=\"" + num(kLeft) + "\" y=\"" + num(plotTop) + "\" width=\"" +
               num(kPlotWidth) + "\" height=\"" + num(plotHeight_) + "\"/></clipPath>\n";
        // One placer serves the whole panel, inset by 2 so that no label touches the frame. What
        // is drawn must be taken before a label is claimed, or the label could land on it.
        LabelPlacer placer(Box{plot.left + 2, plot.top + 2, plot.right - 2, plot.bottom - 2});
        for (std::size_t l = 0; l < panel.lines.size(); ++l) out += line(panel, l, py, bottom, clip, placer);
        for (const LimitLine& limit : panel.limits) {
            placer.take(kLeft, py(limit.value), kLeft + kPlotWidth, py(limit.value), 1);
        }
        for (const BestMark& best : panel.best) {
            const double x = px(best.x);
            // A best value beyond the y scale has its ring set on the frame's edge. The label code
            // further down repeats this clamp, so that the label starts from the ring as drawn.
            const double y = std::clamp(py(best.y), plotTop, bottom);
            out += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) +
                   "\" r=\"9\" fill=\"none\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
            // The ring's radius 9 and half its stroke reach 9.8 from the centre, so 10 each way
            // covers it.
            placer.take(Box{x - 10, y - 10, x + 10, y + 10});
        }

        // The limits' labels by their lines, at the right end first; the
        // best point's beside it, or shortened with a leader line.
        for (const LimitLine& limit : panel.limits) {
            const std::string label =
                std::string(symbol(panel.result)) + (limit.atMost ? " ≤ " : " ≥ ") + limit.valueText;
            // The 4 is a margin of 2 at either end, which is why the text is later written at left
            // + 2.
            const double w = textWidth(label, kSmallFont) + 4;
            const double h = 13;
            const double y = py(limit.value);
            std::optional<Box> at;
            // Six places are tried in order: right end, left end, then middle, each above the
            // limit's line before below it.
            for (const double x : {plot.right - 4 - w, plot.left + 4, (plot.left + plot.right - w) / 2}) {
                for (const Box box : {Box{x, y - h - 2, x + w, y - 2}, Box{x, y + 2, x + w, y + 2 + h}}) {
                    // Testing `at` first stops further claims once one has succeeded; otherwise a
                    // single label could take several places.
                    if (!at && placer.claim(box)) at = box;
                }
            }
            // With all six refused, the placer looks for room near the right end of the line
            // instead.
            if (!at) at = placer.nearest(plot.right - w / 2, y, w, h);
            if (!at) continue;  // the legend's limit note still names it
            out += textElement(at->left + 2,
                               at->bottom - 3,
                               label,
                               std::string("font-size=\"11\" fill=\"") + kLimitColour + "\" " + kHalo);
        }
        // Only a lone best mark gets a label in the plot; where a panel has several, the legend's
        // note explains the rings.
        if (panel.best.size() == 1 && !chart_.bestText.empty()) {
            const BestMark& best = panel.best.front();
            const double x = px(best.x);
            const double y = std::clamp(py(best.y), plotTop, bottom);
            // The gap of 12 starts the label clear of the ring, whose radius is 9. "best" is the
            // short text for when the full one does not fit.
            const LeaderLabel label = leaderLabel(placer,
                                                  x,
                                                  y,
                                                  bestLabel(chart_, std::span(&panel, 1)),
                                                  "best",
                                                  std::string("font-weight=\"bold\" ") + kHalo,
                                                  kFontSize,
                                                  12);
            out += label.svg;
            // Once set it stays set: one panel without room is enough for the legend to give the
            // figures.
            shortened_ = shortened_ || label.shortened;
        }
        return out + "</g>\n";
    }

    // Returns one line's SVG, from the warning band up to the markers, and takes the room that its
    // segments, arrows and markers cover. `bottom` is the plot's lower edge, from which the upper
    // one is worked out.
    template <class Py>
    std::string line(const Panel& panel, std::size_t l, Py py, double bottom, const std::string& clip,
                     LabelPlacer& placer) const {
        // The legend and svgLineColour pick the style by the same modulo; the three must agree for
        // a line to match its name.
        const LineStyle& style = kStyles[l % kStyles.size()];
        const auto& points = panel.lines[l];
        // The line's runs of computed points; a fault leaves a gap.
        std::string d;
        // Holds the last position written and has a meaning only while inRun is true, so a run's
        // first point is written even where it coincides with the end of the run before.
        std::pair<long, long> last;
        bool inRun = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!drawn(panel, l, i)) {
                inRun = false;
                continue;
            }
            // Positions are compared after rounding to tenths, as they are written. Neighbours at
            // 100.02 and 100.04 both become 1000 tenths, and the second adds nothing to the path;
            // this keeps dense lines small without changing the picture.
            const std::pair<long, long> at{tenthsOf(px(chart_.xOf(points[i]))), tenthsOf(py(panel.yOf(points[i])))};
            if (inRun && at == last) continue;
            // A run of one point leaves a bare M, which paints nothing; only its marker can show
            // it.
            d += inRun ? 'L' : 'M';
            appendTenths(d, at.first);
            d += ',';
            appendTenths(d, at.second);
            last = at;
            inRun = true;
        }
        // Beyond the scale the lines run on to the frame, where they are cut.
        const std::string clipped = " clip-path=\"url(#" + clip + ")\"";
        // The band comes before the line's own path, so that it lies beneath it.
        std::string out = warned(panel, l, py, clipped);
        if (!d.empty()) {
            out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + style.colour +
                   "\" stroke-width=\"1.6\" stroke-linejoin=\"round\"";
            if (*style.dash != '\0') out += " stroke-dasharray=\"" + std::string(style.dash) + "\"";
            out += clipped + "/>\n";
        }
        const double top = bottom - plotHeight_;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double x = px(chart_.xOf(points[i]));
            // Room is taken for a segment only where both neighbours are drawn, just where the
            // path joins them; across a gap labels may still go.
            if (i > 0 && drawn(panel, l, i) && drawn(panel, l, i - 1)) {
                placer.take(px(chart_.xOf(points[i - 1])), py(panel.yOf(points[i - 1])), x, py(panel.yOf(points[i])));
            }
            // This test comes before the one for drawn points, which would otherwise skip a fault
            // and leave its x unmarked.
            if (points[i].state == PointState::Faulted) {
                // No value to place: a cross on the axis at its x.
                out += cross(x, bottom, style.colour);
                continue;
            }
            if (!drawn(panel, l, i)) continue;
            const double y = py(panel.yOf(points[i]));
            // The 0.05 is half of the tenth to which coordinates are rounded, so a point on the
            // frame that rounding pushed slightly outside still gets its marker, not an arrow.
            if (y < top - 0.05 || y > bottom + 0.05) {
                // Beyond the scale: an arrow at the frame points to it.
                const bool above = y < top;
                // The arrow's centre is 5 inside the frame and its tip 3 further out. Arrows are
                // not thinned as markers are: each drawn point beyond the scale gets one.
                out += chevron(x, above ? top + 5 : bottom - 5, above, style.colour);
                placer.take(Box{x - 6, (above ? top : bottom - 10), x + 6, (above ? top + 10 : bottom)});
            } else if (marked(panel, l, i, kMostMarkers)) {
                out += marker(style.shape, x, y, style.colour, points[i].state == PointState::Outside);
                // The box reaches 2 beyond the marker's radius, which also covers the polygons'
                // corners and the stroke.
                placer.take(
                    Box{x - kMarkerRadius - 2, y - kMarkerRadius - 2, x + kMarkerRadius + 2, y + kMarkerRadius + 2});
            }
        }
        return out;
    }

    // The band under the runs of a line's points that have a warning; a
    // lone one is a dot of the band's width.
    template <class Py>
    std::string warned(const Panel& panel, std::size_t l, Py py, const std::string& clipped) const {
        const auto& points = panel.lines[l];
        // An index past the end counts as not warned, so the look ahead at i + 1 below needs no
        // test for the last point.
        auto isWarned = [&](std::size_t i) { return i < points.size() && drawn(panel, l, i) && points[i].warned; };
        std::string d;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!isWarned(i)) continue;
            const bool joined = i > 0 && isWarned(i - 1);
            d += joined ? "L" : "M";
            d += point(px(chart_.xOf(points[i])), py(panel.yOf(points[i])));
            if (!joined && !isWarned(i + 1)) d += "h0.1";  // a round cap makes it a dot
        }
        return d.empty() ? "" : warnedBand(d, clipped);
    }

    // Lays out the line names first, if the chart names them, then the notes on the marks in a
    // second flow that starts below. On return y is the bottom of both.
    std::string legend(double& y) const {
        std::string out;
        if (linesNamed(chart_)) {
            Flow flow(y, 36);
            for (std::size_t l = 0; l < chart_.legend.size(); ++l) {
                const auto [x, ly] = flow.place(chart_.legend[l]);
                out += lineSample(kStyles[l % kStyles.size()], x, ly);
                out += textElement(x + 36, ly + 4, chart_.legend[l]);
            }
            y = flow.bottom();
        }
        // What the marks mean, those that the chart has.
        Flow flow(y, 16);
        const char* grey = "#444444";
        // The sample is a callable that gets the place the flow found and returns the SVG to draw
        // there, so each note supplies its own picture.
        auto note = [&](std::string_view text, auto sample) { legendEntry(out, flow, text, sample); };
        if (chart_.limits) {
            note(tr("within the limits"),
                 [&](double x, double ny) { return marker(Shape::Circle, x, ny, grey, false); });
            note(tr("outside a limit"), [&](double x, double ny) { return marker(Shape::Circle, x, ny, grey, true); });
        }
        if (chart_.anyWarned) {
            note(tr(kWarnedNote), [&](double x, double ny) { return warnedBand("M" + point(x - 3, ny) + "h6"); });
        }
        if (chart_.anyFault) {
            note(tr("calculation faulted (no value)"), [&](double x, double ny) { return cross(x, ny, grey); });
        }
        if (chart_.anyClipped) {
            note(tr("beyond the value range: at the frame"),
                 [&](double x, double ny) { return chevron(x - 3, ny, true, grey) + chevron(x + 4, ny, false, grey); });
        }
        // The ring's note has three forms: bestPerText when there is no bestText, plain "best
        // point" when the plot shows the figures, and the full label when it could not.
        std::string bestNote = chart_.bestText.empty() ? chart_.bestPerText : std::string(tr("best point"));
        // A best point chosen by another quantity may have a value in no
        // panel, and so no label beside a mark.
        const bool unlabelled =
            std::none_of(chart_.panels.begin(), chart_.panels.end(), [](const Panel& p) { return !p.best.empty(); });
        if (shortened_ || (!chart_.bestText.empty() && unlabelled)) {
            // The figures the plot had no room for.
            bestNote = bestLabel(chart_, chart_.panels);
        }
        if (!chart_.bestText.empty() || !chart_.bestPerText.empty()) {
            note(bestNote, [&](double x, double ny) {
                return "<circle cx=\"" + num(x) + "\" cy=\"" + num(ny) +
                       "\" r=\"7\" fill=\"none\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
            });
        }
        y = flow.bottom();
        return out;
    }

    // A reference, not a copy: the chart must outlive this object, as it does in renderSvg, where
    // the object is gone when the call returns.
    const Chart& chart_;
    double plotHeight_;
    // Some panel had no room for the best point's label: the legend gives it.
    mutable bool shortened_ = false;
};

}  // namespace

TickRoom svgTickRoom() { return {kAcrossIntervals, kUpIntervals}; }

std::string renderSvg(const Chart& chart) { return SvgChart(chart).render(); }

// The pointer is to a string literal in the style table, so it stays valid and must not be freed.
// Line numbers past the table start again from its first colour.
const char* svgLineColour(std::size_t line) { return kStyles[line % kStyles.size()].colour; }

}  // namespace drill::study
