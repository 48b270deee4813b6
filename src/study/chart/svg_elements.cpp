/*
 * Builds the pieces of SVG text that a chart is put together from, and finds places for text on
 * the page. Coordinates pass through num, which rounds them to tenths and keeps the output short
 * and independent of the locale. Visible text is escaped here, while attributes and the document's
 * body are inserted as they are and must already be valid markup. Text is never measured with a
 * font: wrapping, legend rows and label boxes all rest on the estimate in textWidth.
 */
#include "svg_elements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "chart_text.h"
#include "encoding.h"

namespace drill::study::svg {

// Takes one average width for every character, so a text of wide letters may run past the result;
// callers add a few units of margin.
double textWidth(std::string_view text, double fontSize) {
    return static_cast<double>(utf8Characters(text)) * fontSize * kEmPerChar;
}

// The apostrophe is left alone, so the result suits element text and attributes in double quotes,
// not in single ones. Bytes of multi-byte UTF-8 characters never equal these four and pass through
// unchanged.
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

// The clamp comes first because lround has no defined result for infinity, which a logarithmic
// scale gives for values not above 0.
long tenthsOf(double v) { return std::lround(std::clamp(v, -1e9, 1e9) * 10); }

// The sign is written apart from the digits because whole units alone would lose it: -5 tenths has
// 0 units and must read "-0.5". A zero tenths digit is dropped: 123 gives "12.3" and 120 gives
// "12".
void appendTenths(std::string& out, long tenths) {
    if (tenths < 0) out += '-';
    // Negated as unsigned, since the lowest long has no positive counterpart.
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

// `text` is escaped but `attributes` is not, so outside text belongs only in the former.
std::string textElement(double x, double y, std::string_view text, std::string_view attributes) {
    std::string out = "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\"";
    if (!attributes.empty()) out += " " + std::string(attributes);
    return out + ">" + escaped(text) + "</text>\n";
}

std::string frame(double x, double y, double width, double height) {
    return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(width) + "\" height=\"" + num(height) +
           "\" fill=\"none\" stroke=\"#444\" stroke-width=\"1\"/>\n";
}

// The element is returned open, so the caller must add its fill and stroke and the closing "/>".
// `turn` is a part of a full circle, clockwise from straight up. An `inner` above 0 makes a star:
// n = 5 gives 10 corners, the odd ones at the inner radius.
std::string polygon(double x, double y, double r, int n, double turn, double inner) {
    std::string points;
    const int corners = inner > 0 ? 2 * n : n;
    for (int k = 0; k < corners; ++k) {
        // Sine goes with x and minus cosine with y, so angle 0 is the top: a turn of 0.25 puts the
        // first corner at (x + r, y), pointing right.
        const double a = 2 * std::numbers::pi * (turn + static_cast<double>(k) / corners);
        const double radius = inner > 0 && k % 2 == 1 ? inner : r;
        points += (k > 0 ? " " : "") + point(x + radius * std::sin(a), y - radius * std::cos(a));
    }
    return "<polygon points=\"" + points + "\"";
}

std::string chevron(double x, double y, bool up, const char* colour) {
    // The tip is at y + d and the two ends at y - d; y grows downwards, so -3 makes it point up.
    const double d = up ? -3 : 3;
    return "<path d=\"M" + point(x - 4, y - d) + "L" + point(x, y + d) + "L" + point(x + 4, y - d) +
           "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.8\"/>\n";
}

std::string cross(double x, double y, const char* colour, double r) {
    return "<path d=\"M" + point(x - r, y - r) + "L" + point(x + r, y + r) + "M" + point(x - r, y + r) + "L" +
           point(x + r, y - r) + "\" stroke=\"" + colour + "\" stroke-width=\"1.8\"/>\n";
}

std::string document(double height, std::string_view title, const std::string& body) {
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kWidth) + "\" height=\"" + num(height) +
           "\" viewBox=\"0 0 " + num(kWidth) + " " + num(height) +
           "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"" + num(kFontSize) + "\">\n";
    doc += "<title>" + escaped(title) + "</title>\n";
    // The background must precede the body, or it would paint over it.
    doc += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    return doc + body + "</svg>\n";
}

// Does nothing at the start of a row, so calling it twice leaves no empty row.
void Flow::breakRow() {
    if (x_ > kLeft) {
        x_ = kLeft;
        y_ += kLineHeight;
    }
}

std::pair<double, double> Flow::place(std::string_view text) {
    const double width = sampleWidth_ + textWidth(text, kFontSize) + 20;
    // An entry wider than the page stays on the row it starts: the wrap needs something already on
    // the row, so no blank row comes before it.
    if (x_ > kLeft && x_ + width > kRight) {
        x_ = kLeft;
        y_ += kLineHeight;
    }
    // The y handed back is the row's middle, where samples are centred; text needs its baseline a
    // little lower.
    const std::pair<double, double> at{x_, y_ + kLineHeight / 2};
    x_ += width;
    used_ = true;
    return at;
}

std::vector<std::string> commaWrapped(std::string_view text, double width, double fontSize) {
    return wrapped(commaParts(text), " ", width, [&](std::string_view t) { return textWidth(t, fontSize); });
}

std::string pageTitle(std::string_view title, double& y) {
    std::string out;
    for (const std::string& line : commaWrapped(title, kWidth - 40, 13)) {
        y += kLineHeight;
        out += textElement(kWidth / 2, y, line, "text-anchor=\"middle\" font-size=\"13\"");
    }
    y += 8;
    return out;
}

std::string axes(const Box& plot, const std::vector<AxisTick>& up, const std::vector<AxisTick>& across, bool lowest,
                 std::string_view title) {
    std::string out;
    std::string ticks;
    for (const AxisTick& t : up) {
        ticks += "M" + point(plot.left - 4, t.at) + "h4";
        out += textElement(plot.left - 7, t.at + 4, t.label, "text-anchor=\"end\" font-size=\"11\"");
    }
    // Far to the left of any label, so the first one passes the test.
    double labelEnd = -1e9;
    for (const AxisTick& t : across) {
        ticks += "M" + point(t.at, plot.bottom) + "v4";
        const double half = textWidth(t.label, kSmallFont) / 2;
        // Needs the ticks in order from left to right. After a label ending at 115 the next must
        // start at 121 or beyond; one starting at 118 is left out, though its tick mark stays, and
        // the end remains 115 for the one after.
        if (!lowest || t.at - half < labelEnd + 6) continue;  // no label over another
        out += textElement(t.at, plot.bottom + 16, t.label, "text-anchor=\"middle\" font-size=\"11\"");
        labelEnd = t.at + half;
    }
    out += "<path d=\"" + ticks + "\" stroke=\"#444\" stroke-width=\"1\"/>\n";
    if (lowest) out += textElement(plot.left + plot.width() / 2, plot.bottom + 34, title, "text-anchor=\"middle\"");
    return out;
}

LeaderLabel leaderLabel(LabelPlacer& placer, double x, double y, std::string_view text, std::string_view shortText,
                        std::string_view attributes, double fontSize, double gap) {
    const PlacedLabel placed =
        placeLabel(placer, x, y, textWidth(text, fontSize) + 4, textWidth(shortText, fontSize) + 4, fontSize + 3, gap);
    // No box at all counts as shortened too: the caller learns from this flag that the full text
    // must be given elsewhere, and the SVG is then empty.
    LeaderLabel label{"", placed.shortened || !placed.box};
    if (!placed.box) return label;
    const Box& at = *placed.box;
    if (placed.leader) {
        // Clamping the point to the box gives the box's nearest point: from (40, 60) to a box 50
        // to 90 across and 10 to 25 down, the line ends at (50, 25).
        label.svg += "<path d=\"M" + point(x, y) + "L" +
                     point(std::clamp(x, at.left, at.right), std::clamp(y, at.top, at.bottom)) +
                     "\" stroke=\"black\" stroke-width=\"1\"/>\n";
    }
    label.svg += textElement(
        at.left + 2, at.bottom - 3 - (fontSize > kSmallFont ? 1 : 0), placed.shortened ? shortText : text, attributes);
    return label;
}

}  // namespace drill::study::svg
