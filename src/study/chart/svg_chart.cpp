#include "svg_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "encoding.h"

namespace drill::study {

namespace {

// The page: 720 px wide, the panels' plotting areas between fixed margins
// (room for tick labels of about eight characters on the left).
constexpr double kWidth = 720;
constexpr double kLeft = 76;
constexpr double kRight = 24;
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kPanelHeader = 24;  // the panel's title above its plot
constexpr double kPanelGap = 14;
constexpr double kFontSize = 12;
constexpr double kSmallFont = 11;
constexpr double kLineHeight = 18;
// A wide sans-serif letter is about 0.6 em: the estimate that decides where
// texts wrap and whether tick labels would overlap.
constexpr double kEmPerChar = 0.6;
constexpr std::size_t kMostMarkers = 40;  // markers a line, evenly spaced beyond
constexpr double kMarkerRadius = 4;

constexpr int kAcrossIntervals = 8;
constexpr int kUpIntervals = 5;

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
constexpr const char* kLimitColour = "#b00020";
// Points with a warning lie on a wide band of this colour under their line:
// a figure the model cannot stand behind, seen at a glance however the
// markers are thinned.
constexpr const char* kWarnedColour = "#f5b041";
constexpr double kWarnedWidth = 9;

double textWidth(std::string_view text, double fontSize) {
    return static_cast<double>(utf8Characters(text)) * fontSize * kEmPerChar;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Coordinates are written to a tenth of a pixel, as whole tenths: no
// locale, no "-0.0", and two points in one place are seen to be.
long tenthsOf(double v) { return std::lround(std::clamp(v, -1e9, 1e9) * 10); }

void appendTenths(std::string& out, long tenths) {
    if (tenths < 0) out += '-';
    const unsigned long magnitude = tenths < 0 ? -static_cast<unsigned long>(tenths) : tenths;
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, magnitude / 10).ptr);
    if (magnitude % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + magnitude % 10);
    }
}

std::string num(double v) {
    std::string s;
    appendTenths(s, tenthsOf(v));
    return s;
}

std::string point(double x, double y) { return num(x) + "," + num(y); }

std::string textElement(double x, double y, std::string_view text, std::string_view attributes = "") {
    std::string out = "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\"";
    if (!attributes.empty()) out += " " + std::string(attributes);
    return out + ">" + escaped(text) + "</text>\n";
}

// The corners of a regular polygon of `n` corners round (x, y), the first
// at `turn` of a full turn from straight up; a star alternates two radii.
std::string polygon(double x, double y, double r, int n, double turn, double inner = 0) {
    std::string points;
    const int corners = inner > 0 ? 2 * n : n;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * std::numbers::pi * (turn + static_cast<double>(k) / corners);
        const double radius = inner > 0 && k % 2 == 1 ? inner : r;
        points += (k > 0 ? " " : "") + point(x + radius * std::sin(a), y - radius * std::cos(a));
    }
    return "<polygon points=\"" + points + "\"";
}

// A marker: filled for a point within the limits, hollow (white inside)
// for one outside a limit.
std::string marker(Shape shape, double x, double y, const char* colour, bool hollow, double r = kMarkerRadius) {
    std::string element;
    switch (shape) {
    case Shape::Circle: element = "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(r) + "\""; break;
    case Shape::Square: element = polygon(x, y, r * 1.25, 4, 0.125); break;
    case Shape::Up: element = polygon(x, y + r * 0.25, r * 1.35, 3, 0); break;
    case Shape::Diamond: element = polygon(x, y, r * 1.35, 4, 0); break;
    case Shape::Down: element = polygon(x, y - r * 0.25, r * 1.35, 3, 0.5); break;
    case Shape::Star: element = polygon(x, y, r * 1.5, 5, 0, r * 0.65); break;
    case Shape::Left: element = polygon(x + r * 0.25, y, r * 1.35, 3, 0.75); break;
    case Shape::Right: element = polygon(x - r * 0.25, y, r * 1.35, 3, 0.25); break;
    case Shape::Pentagon: element = polygon(x, y, r * 1.2, 5, 0); break;
    case Shape::Hexagon: element = polygon(x, y, r * 1.2, 6, 0); break;
    }
    return element + " fill=\"" + (hollow ? "white" : colour) + "\" stroke=\"" + colour + "\" stroke-width=\"1.3\"/>\n";
}

std::string cross(double x, double y, const char* colour, double r = 4) {
    return "<path d=\"M" + point(x - r, y - r) + "L" + point(x + r, y + r) + "M" + point(x - r, y + r) + "L" +
           point(x + r, y - r) + "\" stroke=\"" + colour + "\" stroke-width=\"1.8\"/>\n";
}

std::string warnedBand(std::string_view d) {
    return "<path d=\"" + std::string(d) + "\" fill=\"none\" stroke=\"" + kWarnedColour + "\" stroke-width=\"" +
           num(kWarnedWidth) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-opacity=\"0.6\"/>\n";
}

std::string lineSample(const LineStyle& style, double x, double y) {
    std::string out = "<path d=\"M" + point(x, y) + "h28\" stroke=\"" + style.colour + "\" stroke-width=\"1.6\"";
    if (*style.dash != '\0') out += " stroke-dasharray=\"" + std::string(style.dash) + "\"";
    return out + "/>\n" + marker(style.shape, x + 14, y, style.colour, false);
}

// Texts that flow into rows left to right, each entry a sample `width`
// wide before its text.
class Flow {
public:
    Flow(double top, double sampleWidth) : y_(top), sampleWidth_(sampleWidth) {}

    // Where the next entry's sample goes.
    std::pair<double, double> place(std::string_view text) {
        const double width = sampleWidth_ + textWidth(text, kFontSize) + 20;
        if (x_ > kLeft && x_ + width > kWidth - kRight) {
            x_ = kLeft;
            y_ += kLineHeight;
        }
        const std::pair<double, double> at{x_, y_ + kLineHeight / 2};
        x_ += width;
        used_ = true;
        return at;
    }
    double bottom() const { return used_ ? y_ + kLineHeight : y_; }

private:
    double x_ = kLeft;
    double y_;
    double sampleWidth_;
    bool used_ = false;
};

// The title's words wrapped at commas into lines that fit the page.
std::vector<std::string> wrapped(const std::string& text, double width, double fontSize) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(", ", start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma + 1;
        const std::string part = text.substr(start, end - start);
        if (!line.empty() && textWidth(line, fontSize) + textWidth(" ", fontSize) + textWidth(part, fontSize) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += part;
        start = comma == std::string::npos ? text.size() : comma + 2;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

class SvgChart {
public:
    explicit SvgChart(const Chart& chart) : chart_(chart), plotHeight_(plotHeight(chart.panels.size())) {}

    std::string render() {
        double y = 10;
        std::string body;
        for (const std::string& line : wrapped(chart_.title, kWidth - 40, 13)) {
            y += kLineHeight;
            body += textElement(kWidth / 2, y, line, "text-anchor=\"middle\" font-size=\"13\"");
        }
        y += 8;
        for (std::size_t p = 0; p < chart_.panels.size(); ++p) {
            body += panel(chart_.panels[p], y, p + 1 == chart_.panels.size());
            y += kPanelHeader + plotHeight_ + kPanelGap;
        }
        y += 30;  // the tick labels and the axis title under the last panel
        body += legend(y);
        const double height = std::ceil(y + 10);
        std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kWidth) + "\" height=\"" + num(height) +
               "\" viewBox=\"0 0 " + num(kWidth) + " " + num(height) +
               "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"" + num(kFontSize) + "\">\n";
        std::string what;
        for (const Panel& panel : chart_.panels) what += (what.empty() ? "" : ", ") + std::string(symbol(panel.result));
        doc += "<title>" + escaped(what + " against " + std::string(symbol(chart_.x))) + "</title>\n";
        doc += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
        return doc + body + "</svg>\n";
    }

private:
    double px(double x) const { return kLeft + chart_.xScale.fraction(x) * kPlotWidth; }

    std::string panel(const Panel& panel, double top, bool last) const {
        const double plotTop = top + kPanelHeader;
        const double bottom = plotTop + plotHeight_;
        auto py = [&](double v) { return plotTop + (1 - panel.y.fraction(v)) * plotHeight_; };
        std::string out = "<g>\n";
        out += textElement(kLeft, top + 16, panel.title, "font-weight=\"bold\"");

        // Grid lines at the ticks, then the frame and the tick labels.
        std::string grid;
        for (const Tick& t : chart_.xScale.ticks) grid += "M" + point(px(t.value), plotTop) + "V" + num(bottom);
        for (const Tick& t : panel.y.ticks) grid += "M" + point(kLeft, py(t.value)) + "H" + num(kLeft + kPlotWidth);
        out += "<path d=\"" + grid + "\" stroke=\"#e3e3e3\" stroke-width=\"1\"/>\n";
        out += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(plotTop) + "\" width=\"" + num(kPlotWidth) + "\" height=\"" +
               num(plotHeight_) + "\" fill=\"none\" stroke=\"#444\" stroke-width=\"1\"/>\n";
        std::string ticks;
        for (const Tick& t : panel.y.ticks) {
            ticks += "M" + point(kLeft - 4, py(t.value)) + "h4";
            out += textElement(kLeft - 7, py(t.value) + 4, t.label, "text-anchor=\"end\" font-size=\"11\"");
        }
        double labelEnd = -1e9;
        for (const Tick& t : chart_.xScale.ticks) {
            ticks += "M" + point(px(t.value), bottom) + "v4";
            const double half = textWidth(t.label, kSmallFont) / 2;
            if (!last || px(t.value) - half < labelEnd + 6) continue;  // no label over another
            out += textElement(px(t.value), bottom + 16, t.label, "text-anchor=\"middle\" font-size=\"11\"");
            labelEnd = px(t.value) + half;
        }
        out += "<path d=\"" + ticks + "\" stroke=\"#444\" stroke-width=\"1\"/>\n";
        if (last) {
            out += textElement(kLeft + kPlotWidth / 2, bottom + 34, chart_.xTitle, "text-anchor=\"middle\"");
        }

        for (const LimitLine& limit : panel.limits) {
            const double y = py(limit.value);
            out += "<path d=\"M" + point(kLeft, y) + "H" + num(kLeft + kPlotWidth) + "\" stroke=\"" + kLimitColour +
                   "\" stroke-width=\"1.3\" stroke-dasharray=\"8 4\"/>\n";
            const std::string label =
                std::string(symbol(panel.result)) + (limit.atMost ? " ≤ " : " ≥ ") + limit.valueText;
            // Above the line, or below it when the line runs along the top.
            const double at = y - plotTop < 16 ? y + 14 : y - 5;
            out += textElement(kLeft + kPlotWidth - 5,
                               at,
                               label,
                               std::string("text-anchor=\"end\" font-size=\"11\" fill=\"") + kLimitColour +
                                   "\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\"");
        }

        for (std::size_t l = 0; l < panel.lines.size(); ++l) out += line(panel, l, py, bottom);

        for (const BestMark& best : panel.best) {
            out += "<circle cx=\"" + num(px(best.x)) + "\" cy=\"" + num(py(best.y)) +
                   "\" r=\"9\" fill=\"none\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
        }
        if (panel.best.size() == 1 && !chart_.bestText.empty()) {
            const BestMark& best = panel.best.front();
            const double x = px(best.x);
            const double y = py(best.y);
            const std::string label = "best: " + chart_.bestText + ", " + best.label;
            const bool toLeft = x > kLeft + kPlotWidth / 2;
            // Above the point, unless the top edge or a limit's line (the
            // best point is often just within one) is in the way.
            bool below = y - plotTop < 24;
            for (const LimitLine& limit : panel.limits)
                below = below || (y - py(limit.value) > 0 && y - py(limit.value) < 26);
            const double ly = below ? y + 24 : y - 14;
            out +=
                textElement(toLeft ? x - 12 : x + 12,
                            ly,
                            label,
                            std::string("text-anchor=\"") + (toLeft ? "end" : "start") +
                                "\" font-weight=\"bold\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\"");
        }
        return out + "</g>\n";
    }

    template <class Py>
    std::string line(const Panel& panel, std::size_t l, Py py, double bottom) const {
        const LineStyle& style = kStyles[l % kStyles.size()];
        const auto& points = panel.lines[l];
        // The line's runs of computed points; a fault leaves a gap.
        std::string d;
        std::pair<long, long> last;
        bool inRun = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!drawn(panel, l, i)) {
                inRun = false;
                continue;
            }
            const std::pair<long, long> at{tenthsOf(px(chart_.xOf(points[i]))), tenthsOf(py(panel.yOf(points[i])))};
            if (inRun && at == last) continue;
            d += inRun ? 'L' : 'M';
            appendTenths(d, at.first);
            d += ',';
            appendTenths(d, at.second);
            last = at;
            inRun = true;
        }
        std::string out = warned(panel, l, py);
        if (!d.empty()) {
            out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + style.colour +
                   "\" stroke-width=\"1.6\" stroke-linejoin=\"round\"";
            if (*style.dash != '\0') out += " stroke-dasharray=\"" + std::string(style.dash) + "\"";
            out += "/>\n";
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double x = px(chart_.xOf(points[i]));
            if (points[i].state == PointState::Faulted) {
                // No value to place: a cross on the axis at its x.
                out += cross(x, bottom, style.colour);
            } else if (marked(panel, l, i, kMostMarkers)) {
                out += marker(
                    style.shape, x, py(panel.yOf(points[i])), style.colour, points[i].state == PointState::Outside);
            }
        }
        return out;
    }

    // The band under the runs of a line's points that have a warning; a
    // lone one is a dot of the band's width.
    template <class Py>
    std::string warned(const Panel& panel, std::size_t l, Py py) const {
        const auto& points = panel.lines[l];
        auto isWarned = [&](std::size_t i) { return i < points.size() && drawn(panel, l, i) && points[i].warned; };
        std::string d;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!isWarned(i)) continue;
            const bool joined = i > 0 && isWarned(i - 1);
            d += joined ? "L" : "M";
            d += point(px(chart_.xOf(points[i])), py(panel.yOf(points[i])));
            if (!joined && !isWarned(i + 1)) d += "h0";  // a round cap makes it a dot
        }
        return d.empty() ? "" : warnedBand(d);
    }

    std::string legend(double& y) const {
        std::string out;
        const bool labelled = !(chart_.legend.size() == 1 && chart_.legend.front().empty());
        if (labelled) {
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
        auto note = [&](std::string_view text, auto sample) {
            const auto [x, ny] = flow.place(text);
            out += sample(x + 5, ny);
            out += textElement(x + 16, ny + 4, text, "fill=\"#333\"");
        };
        if (chart_.limits) {
            note("within the limits", [&](double x, double ny) { return marker(Shape::Circle, x, ny, grey, false); });
            note("outside a limit", [&](double x, double ny) { return marker(Shape::Circle, x, ny, grey, true); });
        }
        if (chart_.anyWarned) {
            note("has a warning: no physical answer",
                 [&](double x, double ny) { return warnedBand("M" + point(x - 3, ny) + "h6"); });
        }
        if (chart_.anyFault) {
            note("calculation faulted (no value)", [&](double x, double ny) { return cross(x, ny, grey); });
        }
        if (!chart_.bestText.empty() || !chart_.bestPerText.empty()) {
            note(chart_.bestText.empty() ? chart_.bestPerText : "best point", [&](double x, double ny) {
                return "<circle cx=\"" + num(x) + "\" cy=\"" + num(ny) +
                       "\" r=\"7\" fill=\"none\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
            });
        }
        y = flow.bottom();
        return out;
    }

    const Chart& chart_;
    double plotHeight_;
};

}  // namespace

TickRoom svgTickRoom() { return {kAcrossIntervals, kUpIntervals}; }

std::string renderSvg(const Chart& chart) { return SvgChart(chart).render(); }

const char* svgLineColour(std::size_t line) { return kStyles[line % kStyles.size()].colour; }

}  // namespace drill::study
