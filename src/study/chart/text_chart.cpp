#include "text_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart_text.h"
#include "encoding.h"

namespace drill::study {

namespace {

// Braille rather than block characters: a braille cell is a grid of 2 × 4
// dots that can each be set alone, so a line is drawn at twice the width
// and four times the height of the character grid, where block characters
// give at most 2 × 2 and look like bars.  The dots of two lines in one cell
// cannot be told apart, so the lines are told apart by their markers: a
// shape of each line's own at its points, filled within the limits and
// hollow outside one.
constexpr int kDotsAcross = 2;
constexpr int kDotsUp = 4;
// The braille cell with no dot set; adding the bits of its dots gives the
// cell with those set.
constexpr char32_t kBrailleBlank = U'\u2800';
// The bit of each dot of a braille cell, by row, then column.
constexpr std::array<std::array<unsigned char, kDotsAcross>, kDotsUp> kDotBits{
    {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}}};

struct Markers {
    const char* within;
    const char* outside;
};
constexpr std::array<Markers, kChartMaxLines> kMarkers{{
    {"●", "○"},
    {"■", "□"},
    {"▲", "△"},
    {"◆", "◇"},
    {"▼", "▽"},
    {"★", "☆"},
    {"◀", "◁"},
    {"▶", "▷"},
    {"⬟", "⬠"},
    {"⬢", "⬡"},
}};
// A point beyond the value range, drawn at the frame.
constexpr const char* kAboveMark = "↑";
constexpr const char* kBelowMark = "↓";
constexpr const char* kLimitDash = "┄";

constexpr int kLeastPlotColumns = 10;
constexpr int kLeastRows = 8;
constexpr int kMostRows = 20;
// Lines besides the panels' rows: the title, the tick labels and axis
// title, the legend and the notes on the marks.
constexpr int kOtherLines = 8;
// Columns a tick interval needs across: room for a label of about eight.
constexpr int kColumnsPerTick = 10;

int panelRows(TerminalSize size, std::size_t panels) {
    const int each = (size.lines - kOtherLines) / static_cast<int>(std::max<std::size_t>(panels, 1)) - 2;
    return std::clamp(each, kLeastRows, kMostRows);
}

// One panel's plotting area as cells: the dots of the lines, and the marks
// that stand in a cell of their own.
class Canvas {
public:
    Canvas(int columns, int rows)
        : columns_(columns),
          rows_(rows),
          dots_(static_cast<std::size_t>(columns * rows), 0),
          marks_(static_cast<std::size_t>(columns * rows)) {}

    int dotsAcross() const { return columns_ * kDotsAcross; }
    int dotsUp() const { return rows_ * kDotsUp; }

    void dot(int x, int y) {
        if (x < 0 || y < 0 || x >= dotsAcross() || y >= dotsUp()) return;
        unsigned char& bits = dots_[cell(x / kDotsAcross, y / kDotsUp)];
        bits = static_cast<unsigned char>(
            bits | kDotBits[static_cast<std::size_t>(y % kDotsUp)][static_cast<std::size_t>(x % kDotsAcross)]);
    }

    // The dots from one point to the next (Bresenham's line).
    void segment(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            dot(x0, y0);
            if (x0 == x1 && y0 == y1) return;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }

    // A mark in the cell of dot (x, y); a stronger one replaces a weaker.
    void mark(int x, int y, const char* glyph, int strength) {
        if (x < 0 || y < 0 || x >= dotsAcross() || y >= dotsUp()) return;
        Mark& m = marks_[cell(x / kDotsAcross, y / kDotsUp)];
        if (strength >= m.strength) m = {glyph, strength};
    }

    void limitRow(int row) {
        if (row >= 0 && row < rows_) limitRows_.push_back(row);
    }

    std::string row(int r) const {
        const bool limit = std::find(limitRows_.begin(), limitRows_.end(), r) != limitRows_.end();
        std::string out;
        for (int c = 0; c < columns_; ++c) {
            const std::size_t k = cell(c, r);
            if (marks_[k].glyph != nullptr) {
                out += marks_[k].glyph;
            } else if (dots_[k] != 0) {
                appendEncoded(out, kBrailleBlank + dots_[k], Charset::Utf8);
            } else {
                out += limit ? kLimitDash : " ";
            }
        }
        return out;
    }

private:
    struct Mark {
        const char* glyph = nullptr;
        int strength = 0;
    };
    std::size_t cell(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    int columns_;
    int rows_;
    std::vector<unsigned char> dots_;
    std::vector<Mark> marks_;
    std::vector<int> limitRows_;
};

enum Strength { kMarker = 1, kBest = 2 };

class TextChart {
public:
    TextChart(const Chart& chart, TerminalSize size)
        : chart_(chart), width_(std::max(size.columns, kLeastColumns)), rows_(panelRows(size, chart.panels.size())) {
        for (const Panel& panel : chart.panels) {
            for (const Tick& t : panel.y.ticks) labelWidth_ = std::max(labelWidth_, widthOf(t.label));
            for (const LimitLine& limit : panel.limits) right_ = std::max(right_, widthOf(limitLabel(limit)) + 1);
        }
        if (!chart.xScale.ticks.empty()) right_ = std::max(right_, (widthOf(chart.xScale.ticks.back().label) + 1) / 2);
        plotColumns_ = std::max(kLeastPlotColumns, width_ - labelWidth_ - 2 - right_);
    }

    std::string render() const {
        std::string out;
        for (const std::string& line : wrapped(commaParts(chart_.title), " ", width_, widthOf)) out += line + "\n";
        for (std::size_t p = 0; p < chart_.panels.size(); ++p) out += panel(chart_.panels[p]);
        out += xLabels();
        const int title = widthOf(chart_.xTitle);
        out += std::string(static_cast<std::size_t>(std::max(0, plotStart() + (plotColumns_ - title) / 2)), ' ') +
               chart_.xTitle + "\n";
        out += legend();
        return out;
    }

private:
    static std::string limitLabel(const LimitLine& limit) {
        return std::string(limit.atMost ? "≤ " : "≥ ") + limit.valueText;
    }
    int plotStart() const { return labelWidth_ + 2; }

    int dotX(const Canvas& canvas, double x) const {
        const double f = chart_.xScale.fraction(x);
        return static_cast<int>(std::lround(std::clamp(f, 0.0, 1.0) * (canvas.dotsAcross() - 1)));
    }
    static int dotY(const Canvas& canvas, const Panel& panel, double y) {
        const double f = panel.y.fraction(y);
        return static_cast<int>(std::lround((1 - std::clamp(f, 0.0, 1.0)) * (canvas.dotsUp() - 1)));
    }

    std::string panel(const Panel& panel) const {
        Canvas canvas(plotColumns_, rows_);
        std::vector<std::string> right(static_cast<std::size_t>(rows_));
        std::vector<bool> faults(static_cast<std::size_t>(plotColumns_), false);
        for (const LimitLine& limit : panel.limits) {
            const int row = dotY(canvas, panel, limit.value) / kDotsUp;
            canvas.limitRow(row);
            right[static_cast<std::size_t>(row)] = " " + limitLabel(limit);
        }
        for (std::size_t l = 0; l < panel.lines.size(); ++l) {
            const auto& points = panel.lines[l];
            for (std::size_t i = 0; i < points.size(); ++i) {
                const int x = dotX(canvas, chart_.xOf(points[i]));
                if (!drawn(panel, l, i)) {
                    // No value to place: a mark on the axis at its x.
                    if (points[i].state == PointState::Faulted)
                        faults[static_cast<std::size_t>(x / kDotsAcross)] = true;
                    continue;
                }
                const int y = dotY(canvas, panel, panel.yOf(points[i]));
                if (i + 1 < points.size() && drawn(panel, l, i + 1)) {
                    canvas.segment(
                        x, y, dotX(canvas, chart_.xOf(points[i + 1])), dotY(canvas, panel, panel.yOf(points[i + 1])));
                } else {
                    canvas.dot(x, y);
                }
            }
        }
        // The markers over the lines, evenly spread along a long line.
        const auto most = static_cast<std::size_t>(std::max(2, plotColumns_ / 4));
        for (std::size_t l = 0; l < panel.lines.size(); ++l) {
            const auto& points = panel.lines[l];
            const Markers& m = kMarkers[l % kMarkers.size()];
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (!drawn(panel, l, i)) continue;
                const AgainstScale where = againstScale(panel, panel.yOf(points[i]));
                const int x = dotX(canvas, chart_.xOf(points[i]));
                const int y = dotY(canvas, panel, panel.yOf(points[i]));
                // Beyond the scale: an arrow at the frame points to it.
                if (where != AgainstScale::On) {
                    canvas.mark(x, y, where == AgainstScale::Above ? kAboveMark : kBelowMark, kMarker);
                } else if (marked(panel, l, i, most)) {
                    canvas.mark(x,
                                y,
                                points[i].warned                         ? kWarnedMark
                                : points[i].state == PointState::Outside ? m.outside
                                                                         : m.within,
                                kMarker);
                }
            }
        }
        for (const BestMark& best : panel.best) {
            canvas.mark(dotX(canvas, best.x), dotY(canvas, panel, best.y), kBestMark, kBest);
        }

        std::vector<std::string> labels(static_cast<std::size_t>(rows_));
        for (const Tick& t : panel.y.ticks) {
            auto& label = labels[static_cast<std::size_t>(dotY(canvas, panel, t.value) / kDotsUp)];
            if (label.empty()) label = t.label;
        }
        std::string out = panel.title + "\n";
        for (int r = 0; r < rows_; ++r) {
            const std::string& label = labels[static_cast<std::size_t>(r)];
            std::string line(static_cast<std::size_t>(labelWidth_ - widthOf(label)), ' ');
            line += label + " " + (label.empty() ? "│" : "┤") + canvas.row(r) + right[static_cast<std::size_t>(r)];
            out += line + "\n";
        }
        std::string axis(static_cast<std::size_t>(labelWidth_ + 1), ' ');
        axis += "└";
        std::vector<bool> tick(static_cast<std::size_t>(plotColumns_), false);
        for (const Tick& t : chart_.xScale.ticks)
            tick[static_cast<std::size_t>(dotX(canvas, t.value) / kDotsAcross)] = true;
        for (int c = 0; c < plotColumns_; ++c) {
            const auto k = static_cast<std::size_t>(c);
            axis += faults[k] ? kFaultMark : tick[k] ? "┬" : "─";
        }
        return out + axis + "\n";
    }

    std::string xLabels() const {
        const Canvas canvas(plotColumns_, 1);
        std::string line;
        int used = 0;  // columns of `line`
        for (const Tick& t : chart_.xScale.ticks) {
            const int length = widthOf(t.label);
            const int centre = plotStart() + dotX(canvas, t.value) / kDotsAcross;
            const int start = std::clamp(centre - (length - 1) / 2, 0, std::max(0, width_ - length));
            if (used > 0 && start < used + 1) continue;  // no label over another
            line += std::string(static_cast<std::size_t>(start - used), ' ') + t.label;
            used = start + length;
        }
        return line + "\n";
    }

    std::string legend() const {
        std::string out;
        if (linesNamed(chart_)) {
            std::vector<std::string> entries;
            for (std::size_t l = 0; l < chart_.legend.size(); ++l) {
                entries.push_back(std::string(kMarkers[l % kMarkers.size()].within) + " " + chart_.legend[l]);
            }
            for (const std::string& line : wrapped(entries, "   ", width_, widthOf)) out += line + "\n";
        }
        std::vector<std::string> notes;
        if (chart_.limits) {
            std::string within;
            std::string outside;
            for (std::size_t l = 0; l < chart_.legend.size(); ++l) {
                within += kMarkers[l % kMarkers.size()].within;
                outside += kMarkers[l % kMarkers.size()].outside;
            }
            notes.push_back(within + " " + std::string(tr("within the limits")));
            notes.push_back(outside + " " + std::string(tr("outside a limit")));
        }
        if (chart_.anyWarned) notes.push_back(std::string(kWarnedMark) + " " + std::string(tr(kWarnedNote)));
        if (chart_.anyClipped) {
            notes.push_back(std::string(kAboveMark) + kBelowMark + " " +
                            std::string(tr("beyond the value range: at the frame")));
        }
        if (chart_.anyFault)
            notes.push_back(std::string(kFaultMark) + " " + std::string(tr("calculation faulted (no value)")));
        if (!chart_.bestText.empty()) {
            notes.push_back(std::string(kBestMark) + " " + bestLabel(chart_, chart_.panels));
        } else if (!chart_.bestPerText.empty()) {
            notes.push_back(std::string(kBestMark) + " " + chart_.bestPerText);
        }
        for (const std::string& line : wrapped(notes, "   ", width_, widthOf)) out += line + "\n";
        return out;
    }

    const Chart& chart_;
    int width_;
    int rows_;
    int labelWidth_ = 1;
    int right_ = 1;
    int plotColumns_ = kLeastPlotColumns;
};

}  // namespace

TickRoom textTickRoom(TerminalSize size, std::size_t panels) {
    return {std::clamp((std::max(size.columns, kLeastColumns) - 16) / kColumnsPerTick, 2, 10),
            std::clamp((panelRows(size, panels) + 1) / 3, 2, 6)};
}

std::string renderText(const Chart& chart, TerminalSize size) { return TextChart(chart, size).render(); }

}  // namespace drill::study
