#include "text_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart_text.h"
#include "text_map_axis.h"

namespace drill::study {

namespace {

// The shades from low to high: a dot for the lowest, so that a blank is
// always a node without a point.
constexpr std::array<const char*, 5> kShades{"·", "░", "▒", "▓", "█"};

constexpr int kLeastRows = 6;
constexpr int kMostRows = 40;
// Lines besides the rows: the title, a panel's title, the axis, its
// labels and title, and the legend.
constexpr int kOtherLines = 10;

// A node with a warning: a hatch in place of a shade, as its figure is no
// value to shade by.
constexpr const char* kWarnedHatch = "╱";
// A node within every limit whose tolerance box is not: its second character.
constexpr const char* kUnsoundBoxMark = "~";

// The node of each mark along one axis: the nearest value (a best point
// refined between two nodes lies off the grid).
std::vector<std::size_t> markNodes(const std::vector<MapMark>& marks, const std::vector<double>& values, bool across) {
    std::vector<std::size_t> nodes;
    nodes.reserve(marks.size());
    for (const MapMark& mark : marks) {
        const double v = across ? mark.x : mark.y;
        auto k = static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
        if (k == values.size() || (k > 0 && v - values[k - 1] <= values[k] - v)) --k;
        nodes.push_back(k);
    }
    return nodes;
}

// A label every few nodes shown: about eight along an axis.
constexpr std::size_t kLabelsAbout = 8;

class TextMap {
public:
    TextMap(const MapChart& map, TerminalSize size) : map_(map), width_(std::max(size.columns, kLeastColumns)) {
        for (const std::string& t : map.yTexts) labelWidth_ = std::max(labelWidth_, widthOf(t));
        const int room = width_ - labelWidth_ - 2;
        const std::size_t nx = map.xs.size();
        // Two columns a node or more (up to four, as the width allows), so
        // that a node outside a limit shows its shade in part; one when two
        // would leave too few nodes across.
        cellWidth_ = std::clamp(room / static_cast<int>(std::max<std::size_t>(nx, 1)), 2, 4);
        if (room / 2 < static_cast<int>(std::min<std::size_t>(nx, 24))) cellWidth_ = 1;
        const auto across = static_cast<std::size_t>(std::max(1, room / cellWidth_));
        int textWidth = 1;
        for (const std::string& t : map.xTexts) textWidth = std::max(textWidth, widthOf(t));
        // Labels across two columns apart at least.
        const auto labelColumns = static_cast<std::size_t>((textWidth + 2 + cellWidth_ - 1) / cellWidth_);
        const std::vector<std::size_t> markXs = markNodes(map.best, map.xs, true);
        const std::vector<std::size_t> markYs = markNodes(map.best, map.ys, false);
        const ShownAxis x =
            showAxis(map.xs, across, markXs, std::max(labelColumns, std::min(nx, across) / kLabelsAbout));
        columns_ = x.nodes;
        columnLabelled_ = x.labelled;
        const int each = (size.lines - kOtherLines) / static_cast<int>(std::max<std::size_t>(map.panels.size(), 1)) - 1;
        const auto up = static_cast<std::size_t>(std::clamp(each, kLeastRows, kMostRows));
        const ShownAxis y =
            showAxis(map.ys, up, markYs, (std::min(map.ys.size(), up) + kLabelsAbout - 1) / kLabelsAbout);
        // The highest value at the top.
        rows_.assign(y.nodes.rbegin(), y.nodes.rend());
        rowLabelled_.assign(y.labelled.rbegin(), y.labelled.rend());
        for (std::size_t m = 0; m < map.best.size(); ++m) {
            const bool shown = std::binary_search(x.nodes.begin(), x.nodes.end(), markXs[m]) &&
                               std::binary_search(y.nodes.begin(), y.nodes.end(), markYs[m]);
            if (shown) marked_.push_back(map.nodeIndex(markXs[m], markYs[m]));
            else anyMarkHidden_ = true;
        }
        std::sort(marked_.begin(), marked_.end());
    }

    std::string render() const {
        std::string out;
        for (const std::string& line : wrapped(commaParts(map_.title), " ", width_, widthOf)) out += line + "\n";
        for (const MapPanel& panel : map_.panels) out += this->panel(panel);
        out += xLabels();
        const int plot = static_cast<int>(columns_.size()) * cellWidth_;
        out += std::string(static_cast<std::size_t>(std::max(0, labelWidth_ + 2 + (plot - widthOf(map_.xTitle)) / 2)),
                           ' ') +
               map_.xTitle + "\n";
        out += legend();
        return out;
    }

private:
    // The shade of a value: which interval between the colour scale's ticks
    // it falls in, spread over the five shades.
    static const char* shadeOf(const MapPanel& panel, double value) {
        const std::size_t intervals = panel.colours.ticks.size() > 1 ? panel.colours.ticks.size() - 1 : 1;
        std::size_t k = 0;
        while (k + 1 < intervals && value >= panel.colours.ticks[k + 1].value) ++k;
        const std::size_t shade = intervals == 1 ? kShades.size() - 1 : k * (kShades.size() - 1) / (intervals - 1);
        return kShades[std::min(shade, kShades.size() - 1)];
    }

    // Whether the shown node at (row r, column c) breaks limit l and a
    // shown neighbour keeps it: the boundary's cell on the side that breaks it.
    bool onBoundary(std::size_t l, std::size_t r, std::size_t c) const {
        const auto& keeps = map_.limits[l].keeps;
        auto node = [&](std::size_t rr, std::size_t cc) { return map_.nodeIndex(columns_[cc], rows_[rr]); };
        const std::size_t here = node(r, c);
        if (!map_.nodes[here].present || map_.nodes[here].state == PointState::Faulted || keeps[here]) return false;
        auto keptAt = [&](std::size_t rr, std::size_t cc) {
            const std::size_t n = node(rr, cc);
            return map_.nodes[n].present && keeps[n];
        };
        return (r > 0 && keptAt(r - 1, c)) || (r + 1 < rows_.size() && keptAt(r + 1, c)) ||
               (c > 0 && keptAt(r, c - 1)) || (c + 1 < columns_.size() && keptAt(r, c + 1));
    }

    std::string cell(const MapPanel& panel, std::size_t r, std::size_t c) const {
        const std::size_t node = map_.nodeIndex(columns_[c], rows_[r]);
        const MapNode& n = map_.nodes[node];
        const std::string blanks(static_cast<std::size_t>(cellWidth_ - 1), ' ');
        // A best point's mark at its own node.
        if (std::binary_search(marked_.begin(), marked_.end(), node)) return kBestMark + blanks;
        if (!n.present) return " " + blanks;
        if (n.state == PointState::Faulted || !std::isfinite(panel.values[node])) return kFaultMark + blanks;
        std::string boundary;
        for (std::size_t l = 0; l < map_.limits.size() && boundary.empty(); ++l) {
            if (onBoundary(l, r, c)) boundary = std::to_string((l + 1) % 10);
        }
        const std::string shade = n.warned ? kWarnedHatch : shadeOf(panel, panel.values[node]);
        std::string second = shade;  // within every limit: solid
        if (!boundary.empty()) second = boundary;
        else if (n.state == PointState::Outside && !n.warned) second = " ";
        else if (!map_.robust.empty() && map_.withinAll(node) && !map_.robust[node]) second = kUnsoundBoxMark;
        if (cellWidth_ == 1) return second == " " ? shade : second;
        std::string text;
        for (int k = 1; k < cellWidth_; ++k) text += shade;
        return text + second;
    }

    std::string panel(const MapPanel& panel) const {
        std::string out = panel.title + "\n";
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const bool labelled = rowLabelled_[r];
            const std::string& label = labelled ? map_.yTexts[rows_[r]] : std::string();
            out += std::string(static_cast<std::size_t>(labelWidth_ - widthOf(label)), ' ') + label +
                   (labelled ? " ┤" : " │");
            for (std::size_t c = 0; c < columns_.size(); ++c) out += cell(panel, r, c);
            out += "\n";
        }
        out += std::string(static_cast<std::size_t>(labelWidth_ + 1), ' ') + "└";
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            for (int k = 1; k < cellWidth_; ++k) out += "─";
            out += cellWidth_ == 1 ? "─" : "┴";
        }
        return out + "\n";
    }

    // The values of some columns under the last map, none over another.
    std::string xLabels() const {
        std::string line;
        int used = 0;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const std::string& text = map_.xTexts[columns_[c]];
            const int centre = labelWidth_ + 2 + static_cast<int>(c) * cellWidth_ + cellWidth_ - 1;
            const int start = std::clamp(centre - (widthOf(text) - 1) / 2, 0, std::max(0, width_ - widthOf(text)));
            if (!columnLabelled_[c] || (used > 0 && start < used + 2)) continue;
            line += std::string(static_cast<std::size_t>(start - used), ' ') + text;
            used = start + widthOf(text);
        }
        return line + "\n";
    }

    std::string legend() const {
        std::string out;
        for (const MapPanel& panel : map_.panels) {
            std::vector<std::string> shades{formatted(tr("shades of {0}:"), {panel.title})};
            const auto& ticks = panel.colours.ticks;
            for (std::size_t k = 0; k + 1 < ticks.size(); ++k) {
                shades.push_back(std::string(shadeOf(panel, ticks[k].value)) + " " + ticks[k].label + "–" +
                                 ticks[k + 1].label);
            }
            if (panel.belowRange || panel.aboveRange) shades.emplace_back(tr("(beyond: the end shades)"));
            for (const std::string& line : wrapped(shades, "  ", width_, widthOf)) out += line + "\n";
        }
        std::vector<std::string> notes;
        const std::string solid = kShades[3];
        if (!map_.limits.empty() && cellWidth_ > 1) {
            notes.push_back(formatted(tr("{0} within every limit, {1}  outside one"), {solid + solid, solid}));
        }
        if (!map_.robust.empty()) {
            notes.push_back(
                (cellWidth_ > 1 ? solid : std::string()) + kUnsoundBoxMark + " " +
                formatted(tr("within every limit, not its whole tolerance box ({0})"), {map_.toleranceText}));
        }
        for (std::size_t l = 0; l < map_.limits.size(); ++l) {
            notes.push_back(std::to_string((l + 1) % 10) + " " + formatted(tr("{0} boundary"), {map_.limits[l].label}));
        }
        if (map_.anyWarned) notes.push_back(std::string(kWarnedHatch) + " " + std::string(tr(kWarnedNote)));
        if (map_.anyFault) notes.push_back(std::string(kFaultMark) + " " + std::string(tr("calculation faulted")));
        for (const MapMark& mark : map_.best) {
            if (!mark.label.empty()) notes.push_back(std::string(kBestMark) + " " + mark.label);
        }
        if (!map_.bestPerText.empty()) {
            notes.push_back(std::string(kBestMark) + " " + map_.bestPerText +
                            (anyMarkHidden_ ? std::string(tr(" (on the rows and columns shown)")) : ""));
        }
        for (const std::string& line : wrapped(notes, "   ", width_, widthOf)) out += line + "\n";
        return out;
    }

    const MapChart& map_;
    int width_;
    int labelWidth_ = 1;
    int cellWidth_ = 2;
    std::vector<std::size_t> columns_;  // the nodes shown across, by index
    std::vector<bool> columnLabelled_;  // by column shown: its value written under the map
    std::vector<std::size_t> rows_;     // the nodes shown up, from the top
    std::vector<bool> rowLabelled_;     // by row shown: its value written beside it
    std::vector<std::size_t> marked_;   // the nodes of the best points shown
    bool anyMarkHidden_ = false;        // some best point lies on a row or column not shown
};

}  // namespace

// A shade for each interval of the colour scale.
TickRoom textMapTickRoom() { return {6, static_cast<int>(kShades.size())}; }

std::string renderTextMap(const MapChart& map, TerminalSize size) { return TextMap(map, size).render(); }

}  // namespace drill::study
