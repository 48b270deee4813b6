// The chart of a study of arbitrary points: up to four lines whose feeds
// and results are any finite single-precision values, some points faulted,
// some outside a limit, some with a warning, none, one or a few of them best;
// drawn as a line chart or a map, as SVG and as text of any size, in either
// units, with or without a value range or a logarithmic scale.
//
// Checked: every scale begins and ends at a tick (or has its ticks within a
// range given), its ticks rise and each has a label; the SVG is one whole
// document; the text has an axis for every panel.  The sanitizers watch for
// everything else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chart_plan.h"
#include "fuzz_check.h"
#include "input_file.h"
#include "line_collector.h"
#include "map_collector.h"
#include "point_limits.h"
#include "points.h"
#include "shortest_number.h"
#include "support/piece_reader.h"
#include "svg_chart.h"
#include "svg_map.h"
#include "text_chart.h"
#include "text_map.h"
#include "usage_error.h"

namespace {

using namespace drill;
using namespace drill::study;
using fuzzing::require;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    float finite() {
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) bits = bits << 8 | byte();
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return std::isfinite(f) ? f : 0.0f;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A scale of round numbers begins and ends at a tick; one of a range given
// has its ticks within it.
void checkScale(const Scale& s, bool given = false) {
    require(s.min < s.max);
    if (!given) require(!s.ticks.empty() && s.ticks.front().value == s.min && s.ticks.back().value == s.max);
    for (std::size_t i = 0; i < s.ticks.size(); ++i) {
        if (given)
            require(s.ticks[i].value >= s.min - (s.max - s.min) * 1e-6 &&
                    s.ticks[i].value <= s.max + (s.max - s.min) * 1e-6);
        require(!s.ticks[i].label.empty());
        if (i > 0) require(s.ticks[i - 1].value < s.ticks[i].value);
    }
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    setUpArithmeticEnvironment();
    const Units units = (in.byte() & 1) != 0 ? Units::SI : Units::Own;
    const TerminalSize textSize{in.byte(), in.byte()};
    const TickRoom room{in.byte() % 12, in.byte() % 12};
    const std::size_t rows = in.byte() % 48 + 1;

    // The points as an input file of speeds (one line each) and feeds.
    std::string csv = "Np,S\n";
    for (std::size_t r = 0; r < rows; ++r) {
        csv += std::to_string(1 + in.byte() % 4) + ",";
        appendShortest(csv, in.finite());
        csv += "\n";
    }
    try {
        std::array<ValueList, kInputCount> values;
        for (auto& v : values) v = ValueList::single(Real::fromFloat(1));
        testing::PieceReader reader(csv);
        const StudyPoints points(values, InputFile::parse("fuzz", reader, units));
        std::string bound;
        appendShortest(bound, in.finite());
        // A line chart or a map, with or without a value range or a
        // logarithmic scale.
        const std::uint8_t form = in.byte();
        ChartRequest request{"S", "Temp,M", (form & 1) != 0};
        if ((form & 2) != 0) {
            std::string lo;
            std::string hi;
            appendShortest(lo, in.finite());
            appendShortest(hi, in.finite());
            request.ranges.push_back(lo + ":" + hi);
        }
        request.logY = (form & 4) != 0;
        ChartPlan plan = planChart(request, points, units, {parseLimit("Temp<=" + bound, units)});
        StudyPoints::Cursor cursor(points, 0);
        std::vector<PointOutcome> taken;
        for (std::uint64_t i = 0; i < points.count(); ++i, cursor.advance()) {
            PointOutcome point;
            point.inputs = cursor.inputs();
            point.faulted = in.byte() % 8 == 0;
            point.results.Temp = Real::fromFloat(in.finite());
            point.results.M = Real::fromFloat(in.finite());
            point.results.YT = Real::fromFloat(in.finite());  // not positive: a point with a warning
            taken.push_back(point);
        }
        // No best point, one, or (as with --per) a few.
        std::vector<PointOutcome> best;
        const std::uint8_t marks = in.byte() % 4;
        for (std::uint8_t k = 0; k < marks; ++k) {
            if (const std::uint8_t pick = in.byte(); pick < taken.size()) best.push_back(taken[pick]);
        }
        const std::vector<Column> per = marks > 1 ? std::vector<Column>{Column::Np} : std::vector<Column>{};
        if (std::holds_alternative<MapGrid>(plan.form)) {
            MapCollector collector(std::move(plan));
            for (const PointOutcome& point : taken) collector.take(point);
            const MapChart map = collector.map(best, per, room);
            require(map.panels.size() == 2 && map.nodes.size() == map.xs.size() * map.ys.size());
            const std::string svg = renderSvgMap(map);
            require(svg.rfind("<?xml", 0) == 0 && count(svg, "<svg ") == 1 && svg.ends_with("</svg>\n"));
            const std::string text = renderTextMap(map, textSize);
            require(count(text, "└") == map.panels.size());
            return 0;
        }
        LineCollector collector(std::move(plan));
        for (const PointOutcome& point : taken) collector.take(point);
        const Chart chart = collector.chart(best, per, room);
        checkScale(chart.xScale);
        require(chart.panels.size() == 2);
        for (const Panel& panel : chart.panels) checkScale(panel.y, !request.ranges.empty());

        const std::string svg = renderSvg(chart);
        require(svg.rfind("<?xml", 0) == 0 && count(svg, "<svg ") == 1 && svg.ends_with("</svg>\n"));
        const std::string text = renderText(chart, textSize);
        require(count(text, "└") == chart.panels.size());
    } catch (const UsageError&) {
        // A feed too large for the program's numbers, say: refused as the
        // command would refuse it.
    }
    return 0;
}
