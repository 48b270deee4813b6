// The pieces an SVG chart or map is written with: the page's measures,
// numbers as whole tenths of a pixel, escaped texts, shapes and a flow of
// legend entries.  Written directly, so that the same chart is the same
// bytes everywhere.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "label_placement.h"
#include "scale.h"

namespace drill::study::svg {

// The page: 720 px wide, plotting areas from a left margin with room for
// tick labels of about eight characters.
inline constexpr double kWidth = 720;
inline constexpr double kLeft = 76;
inline constexpr double kPanelHeader = 24;  // a panel's title above its plot
inline constexpr double kPanelGap = 14;
inline constexpr double kFontSize = 12;
inline constexpr double kSmallFont = 11;
inline constexpr double kLineHeight = 18;
// A wide sans-serif letter is about 0.6 em: the estimate that decides where
// texts wrap and whether labels would overlap.
inline constexpr double kEmPerChar = 0.6;

inline constexpr const char* kLimitColour = "#b00020";
// What has a warning is marked in this colour: a band under a line, a
// hatch over a map's cells.
inline constexpr const char* kWarnedColour = "#f5b041";
// A label over lines and cells: a white edge keeps it readable.
inline constexpr const char* kHalo = "stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\"";

double textWidth(std::string_view text, double fontSize);
std::string escaped(std::string_view text);

// Coordinates are written to a tenth of a pixel, as whole tenths: no
// locale, no "-0.0", and two points in one place are seen to be.
long tenthsOf(double v);
void appendTenths(std::string& out, long tenths);
std::string num(double v);
std::string point(double x, double y);

std::string textElement(double x, double y, std::string_view text, std::string_view attributes = "");

// The outline of a rectangle (a plotting area, a colour bar).
std::string frame(double x, double y, double width, double height);

// The start of a "<polygon": the corners of a regular polygon of `n`
// corners round (x, y), the first at `turn` of a full turn from straight
// up; a star alternates two radii.  The caller adds its paint and "/>".
std::string polygon(double x, double y, double r, int n, double turn, double inner = 0);

// An open arrowhead at (x, y) pointing up or down: a value beyond the frame.
std::string chevron(double x, double y, bool up, const char* colour);
std::string cross(double x, double y, const char* colour, double r = 4);

// The document around a body of `height` px: the XML declaration, the
// root element with the fonts, a title and a white background.
std::string document(double height, std::string_view title, const std::string& body);

// Texts that flow into rows left to right from the left margin to 24 px
// short of the page's right edge, each entry a sample `sampleWidth` wide
// before its text.
class Flow {
public:
    Flow(double top, double sampleWidth) : y_(top), sampleWidth_(sampleWidth) {}

    // Where the next entry's sample goes.
    std::pair<double, double> place(std::string_view text);
    // The next entry on a row of its own.
    void breakRow();
    double bottom() const { return used_ && x_ > kLeft ? y_ + kLineHeight : y_; }
    // The width of an entry's text that fits on one row.
    double textRoom() const { return kRight - kLeft - sampleWidth_ - 20; }

private:
    static constexpr double kRight = kWidth - 24;

    double x_ = kLeft;
    double y_;
    double sampleWidth_;
    bool used_ = false;
};

// A text broken at its commas into lines that fit `width`.
std::vector<std::string> commaWrapped(std::string_view text, double width, double fontSize);

// The page's title (the inputs that are fixed), centred over the page in
// as many lines as it needs from `y` down; `y` moves on past it.
std::string pageTitle(std::string_view title, double& y);

// A tick `at` px along its axis, and its label.
struct AxisTick {
    double at;
    std::string_view label;
};

// A scale's ticks at the pixels `at(value)` gives them.
template <class At>
std::vector<AxisTick> axisTicks(const std::vector<Tick>& ticks, At at) {
    std::vector<AxisTick> placed;
    placed.reserve(ticks.size());
    for (const Tick& t : ticks) placed.push_back({at(t.value), t.label});
    return placed;
}

// The ticks on the left and bottom edges of `plot`, with their labels: all
// of them up; across, for the lowest plot only, those that keep clear of
// the one before, and the axis's `title` under them.
std::string axes(const Box& plot, const std::vector<AxisTick>& up, const std::vector<AxisTick>& across, bool lowest,
                 std::string_view title);

// A label for the point (x, y): beside it, or away from it with a leader
// line, or in its short form (placeLabel, `gap` away); nothing when the area
// has no room at all.  `shortened` says the full text is not drawn, for a
// legend to give it.
struct LeaderLabel {
    std::string svg;
    bool shortened = false;
};
LeaderLabel leaderLabel(LabelPlacer& placer, double x, double y, std::string_view text, std::string_view shortText,
                        std::string_view attributes, double fontSize, double gap);

// A legend's entry: its sample (drawn by `sample(x, y)` at the sample's
// centre line), then its text; a text too long for one row is wrapped at
// its commas over rows of its own.
template <class Sample>
void legendEntry(std::string& out, Flow& flow, std::string_view text, Sample sample) {
    if (textWidth(text, kFontSize) <= flow.textRoom()) {
        const auto [x, y] = flow.place(text);
        out += sample(x + 5, y);
        out += textElement(x + 16, y + 4, text, "fill=\"#333\"");
        return;
    }
    bool first = true;
    for (const std::string& line : commaWrapped(text, flow.textRoom(), kFontSize)) {
        flow.breakRow();
        const auto [x, y] = flow.place(line);
        if (first) out += sample(x + 5, y);
        out += textElement(x + 16, y + 4, line, "fill=\"#333\"");
        first = false;
    }
    flow.breakRow();
}

}  // namespace drill::study::svg
