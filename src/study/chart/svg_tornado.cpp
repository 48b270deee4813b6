/*
 * Builds an SVG page by appending elements to one string from top to bottom. A single running
 * height, y, passes by reference through the page title, each panel and the closing notes, so the
 * order of the calls is the order on the page. Each panel maps its values to x through its own
 * scale, so bar lengths compare within a panel. The document wrapper comes last, as it takes the
 * final y.
 */
#include "svg_tornado.h"

#include "messages.h"
#include "svg_elements.h"

namespace drill::study {

using namespace svg;

namespace {

constexpr double kRight = 24;
constexpr double kRowHeight = 22;
constexpr double kBarHeight = 14;
// A negative elasticity (the result falls as the input rises) in blue, a
// positive one in red; one of points with warnings in the colour of
// warnings everywhere.
constexpr const char* kNegativeColour = "#1f77b4";
constexpr const char* kPositiveColour = "#d62728";

// On entry y is the panel's top; on return it is where the next element may start.
std::string panelSvg(const TornadoPanel& panel, double& y) {
    std::string out = textElement(kLeft, y + 16, panel.title, "font-weight=\"bold\"");
    y += kPanelHeader;
    const Box plot{kLeft, y, kWidth - kRight, y + kRowHeight * static_cast<double>(panel.bars.size())};
    auto at = [&](double v) { return plot.left + panel.scale.fraction(v) * plot.width(); };
    const double zero = at(0);
    out += frame(plot.left, plot.top, plot.width(), plot.height());
    for (std::size_t k = 0; k < panel.bars.size(); ++k) {
        const TornadoBar& bar = panel.bars[k];
        // The centre of row k: 11 below the plot's top for the first row, 33 for the second.
        const double middle = plot.top + kRowHeight * (static_cast<double>(k) + 0.5);
        out += textElement(plot.left - 7, middle + 4, symbol(bar.input), "text-anchor=\"end\"");
        bool labelLeft = false;
        // Without an elasticity no bar is drawn, but the row keeps its name and its label, right
        // of the zero line.
        if (bar.elasticity) {
            const double end = at(*bar.elasticity);
            // An SVG rectangle can't have a negative width, so a bar left of zero starts at its
            // value's end.
            const double left = std::min(zero, end);
            // A warning outranks the sign.
            const char* colour = bar.warned ? kWarnedColour : *bar.elasticity < 0 ? kNegativeColour : kPositiveColour;
            out += "<rect x=\"" + num(left) + "\" y=\"" + num(middle - kBarHeight / 2) + "\" width=\"" +
                   num(std::max(zero, end) - left) + "\" height=\"" + num(kBarHeight) + "\" fill=\"" + colour +
                   "\"/>\n";
            labelLeft = *bar.elasticity > 0;
        }
        // The figure on the side of the zero line the bar leaves empty.
        out += textElement(labelLeft ? zero - 5 : zero + 5,
                           middle + 4,
                           bar.label,
                           labelLeft ? "text-anchor=\"end\" fill=\"#333\"" : "fill=\"#333\"");
    }
    // Drawn after the bars, so that the zero line stays visible over their ends.
    out += "<path d=\"M" + point(zero, plot.top) + "V" + num(plot.bottom) + "\" stroke=\"#444\" stroke-width=\"1\"/>\n";
    out += axes(plot,
                {},
                axisTicks(panel.scale.ticks, at),
                true,
                std::string(tr("elasticity: relative change of the result over that of the input")));
    y = plot.bottom + 40 + kPanelGap;
    return out;
}

}  // namespace

std::string renderSvgTornado(const Tornado& tornado) {
    double y = 8;
    std::string body = pageTitle(tornado.title, y);
    for (const TornadoPanel& panel : tornado.panels) body += panelSvg(panel, y);
    // The plus-minus sign is passed in: the catalog's originals are ASCII.
    for (const std::string& note :
         // xgettext:no-c-format
         {formatted(tr("Each input moved {0}1% of its value ({0}0.01 of its unit at 0), the others kept."), {"±"}),
          std::string(tr("Blue: the result falls as the input rises; red: it rises with it; amber: a warning."))}) {
        body += textElement(kLeft, y + 4, note, "fill=\"#333\" font-size=\"11\"");
        y += kLineHeight;
    }
    return document(y, formatted(tr("Sensitivity: {0}"), {tornado.title}), body);
}

}  // namespace drill::study
