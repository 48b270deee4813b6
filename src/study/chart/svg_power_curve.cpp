/*
 * Draws a power curve chart as an SVG page of two stacked panels, power above torque, over one
 * shared speed scale. panelSvg does both, told apart by the scale and by two small functions that
 * pick the figure from a spindle sample and from a point. A y passed by reference runs through the
 * title, the panels and the notes, so their calls must stay in page order, and its final value is
 * the page's height.
 */
#include "svg_power_curve.h"

#include <cmath>

#include "messages.h"
#include "svg_elements.h"

namespace drill::study {

using namespace svg;

namespace {

// A margin, not a position: the plot runs from 76 to 720 - 24 = 696.
constexpr double kRight = 24;
constexpr double kPlotHeight = 220;
constexpr const char* kSpindleColour = "#1f77b4";
constexpr const char* kPointColour = "#7f7f7f";
constexpr const char* kBestColour = "#d62728";

// One panel: the spindle's figure `spindleOf` and the points' `pointOf`
// over the speed.
template <class SpindleOf, class PointOf>
std::string panelSvg(const PowerCurve& chart, const Scale& values, std::string_view title, bool lowest, double& y,
                     SpindleOf spindleOf, PointOf pointOf) {
    std::string out = textElement(kLeft, y + 16, title, "font-weight=\"bold\"");
    y += kPanelHeader;
    const Box plot{kLeft, y, kWidth - kRight, y + kPlotHeight};
    auto x = [&](double speed) { return plot.left + chart.speeds.fraction(speed) * plot.width(); };
    auto yOf = [&](double v) { return plot.bottom - values.fraction(v) * plot.height(); };
    out += frame(plot.left, plot.top, plot.width(), plot.height());
    std::string path;
    for (const SpindleSample& s : chart.spindle) {
        // The samples are joined in the order they are stored, so they have to be sorted by speed
        // for a proper curve.
        path += (path.empty() ? "M" : "L") + point(x(s.speed), yOf(spindleOf(s)));
    }
    if (!path.empty())
        out += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + kSpindleColour + "\" stroke-width=\"2\"/>\n";
    // Two passes, the best point last, so that its cross lies over the grey dots. A point without
    // a finite figure is skipped in this panel only.
    for (const bool best : {false, true}) {
        for (const CurvePoint& p : chart.points) {
            const double v = pointOf(p);
            if (p.best != best || !std::isfinite(v)) continue;
            out += best ? cross(x(p.speed), yOf(v), kBestColour, 6)
                        : "<circle cx=\"" + num(x(p.speed)) + "\" cy=\"" + num(yOf(v)) + "\" r=\"2.5\" fill=\"" +
                              kPointColour + "\"/>\n";
        }
    }
    out += axes(plot,
                axisTicks(values.ticks, yOf),
                axisTicks(chart.speeds.ticks, x),
                lowest,
                lowest ? chart.speedTitle : std::string());
    // The lowest panel leaves 40 px for tick labels and the axis title, the other 12. With header
    // and gap they take 298 and 270 px.
    y = plot.bottom + (lowest ? 40 : 12) + kPanelGap;
    return out;
}

}  // namespace

std::string renderSvgPowerCurve(const PowerCurve& chart) {
    double y = 8;
    std::string body = pageTitle(chart.title, y);
    body += panelSvg(
        chart,
        chart.powers,
        chart.powerTitle,
        false,
        y,
        [](const SpindleSample& s) { return s.power; },
        [](const CurvePoint& p) { return p.power; });
    body += panelSvg(
        chart,
        chart.torques,
        chart.torqueTitle,
        true,
        y,
        [](const SpindleSample& s) { return s.torque; },
        [](const CurvePoint& p) { return p.torque; });
    for (const std::string_view note :
         {tr("Blue: what the spindle has at the tool at each speed (times its efficiency)."),
          tr("Grey: the study's points; red cross: the best point.")}) {
        body += textElement(kLeft, y + 4, note, "fill=\"#333\" font-size=\"11\"");
        y += kLineHeight;
    }
    return document(y, formatted(tr("Spindle: {0}"), {chart.title}), body);
}

}  // namespace drill::study
