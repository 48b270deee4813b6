#include "text_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart_text.h"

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

// `shown` indices evenly from 0 to n - 1, both ends among them.
std::vector<std::size_t> evenly(std::size_t n, std::size_t shown) {
    std::vector<std::size_t> picked;
    if (shown >= n) {
        for (std::size_t i = 0; i < n; ++i) picked.push_back(i);
        return picked;
    }
    for (std::size_t k = 0; k < shown; ++k) {
        const double at =
            shown == 1 ? 0 : static_cast<double>(k) * static_cast<double>(n - 1) / static_cast<double>(shown - 1);
        picked.push_back(static_cast<std::size_t>(std::llround(at)));
    }
    return picked;
}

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
        columns_ = evenly(nx, static_cast<std::size_t>(std::max(1, room / cellWidth_)));
        const int each = (size.lines - kOtherLines) / static_cast<int>(std::max<std::size_t>(map.panels.size(), 1)) - 1;
        rows_ = evenly(map.ys.size(), static_cast<std::size_t>(std::clamp(each, kLeastRows, kMostRows)));
        std::reverse(rows_.begin(), rows_.end());  // the highest value at the top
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

    // The best point's cell: the shown node nearest its values.
    std::pair<std::size_t, std::size_t> cellOf(const MapMark& mark) const {
        auto nearest = [](const std::vector<std::size_t>& shown, const std::vector<double>& values, double v) {
            std::size_t best = 0;
            for (std::size_t k = 1; k < shown.size(); ++k) {
                if (std::fabs(values[shown[k]] - v) < std::fabs(values[shown[best]] - v)) best = k;
            }
            return best;
        };
        return {nearest(rows_, map_.ys, mark.y), nearest(columns_, map_.xs, mark.x)};
    }

    std::string cell(const MapPanel& panel, std::size_t r, std::size_t c) const {
        const std::size_t node = map_.nodeIndex(columns_[c], rows_[r]);
        const MapNode& n = map_.nodes[node];
        const std::string blanks(static_cast<std::size_t>(cellWidth_ - 1), ' ');
        for (const MapMark& mark : map_.best) {
            if (cellOf(mark) == std::pair{r, c}) return kBestMark + blanks;
        }
        if (!n.present) return " " + blanks;
        if (n.state == PointState::Faulted || !std::isfinite(panel.values[node])) return kFaultMark + blanks;
        const std::string shade = shadeOf(panel, panel.values[node]);
        std::string second = shade;  // within every limit: solid
        if (n.state == PointState::Outside) second = " ";
        if (n.warned) second = kWarnedMark;
        for (std::size_t l = 0; l < map_.limits.size(); ++l) {
            if (onBoundary(l, r, c)) {
                second = std::to_string((l + 1) % 10);
                break;
            }
        }
        if (cellWidth_ == 1) return second == " " ? shade : second;
        std::string text;
        for (int k = 1; k < cellWidth_; ++k) text += shade;
        return text + second;
    }

    std::string panel(const MapPanel& panel) const {
        std::string out = panel.title + "\n";
        const std::size_t step = (rows_.size() + 7) / 8;  // a label on every row, or on some
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const bool labelled = r % step == 0 || r + 1 == rows_.size();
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
            const bool chosen = c % std::max<std::size_t>(1, columns_.size() / 8) == 0 || c + 1 == columns_.size();
            if (!chosen || (used > 0 && start < used + 2)) continue;
            line += std::string(static_cast<std::size_t>(start - used), ' ') + text;
            used = start + widthOf(text);
        }
        return line + "\n";
    }

    std::string legend() const {
        std::string out;
        for (const MapPanel& panel : map_.panels) {
            std::vector<std::string> shades{"shades of " + panel.title + ":"};
            const auto& ticks = panel.colours.ticks;
            for (std::size_t k = 0; k + 1 < ticks.size(); ++k) {
                shades.push_back(std::string(shadeOf(panel, ticks[k].value)) + " " + ticks[k].label + "–" +
                                 ticks[k + 1].label);
            }
            if (panel.belowRange || panel.aboveRange) shades.emplace_back("(beyond: the end shades)");
            for (const std::string& line : wrapped(shades, "  ", width_, widthOf)) out += line + "\n";
        }
        std::vector<std::string> notes;
        if (!map_.limits.empty()) {
            const std::string solid = kShades[3];
            if (cellWidth_ > 1) notes.push_back(solid + solid + " within every limit, " + solid + "  outside one");
            for (std::size_t l = 0; l < map_.limits.size(); ++l) {
                notes.push_back(std::to_string((l + 1) % 10) + " " + map_.limits[l].label + " boundary");
            }
        }
        if (map_.anyWarned) notes.push_back(std::string(kWarnedMark) + " " + kWarnedNote);
        if (map_.anyFault) notes.push_back(std::string(kFaultMark) + " calculation faulted");
        for (const MapMark& mark : map_.best) {
            if (!mark.label.empty()) notes.push_back(std::string(kBestMark) + " " + mark.label);
        }
        if (!map_.bestPerText.empty()) notes.push_back(std::string(kBestMark) + " " + map_.bestPerText);
        for (const std::string& line : wrapped(notes, "   ", width_, widthOf)) out += line + "\n";
        return out;
    }

    const MapChart& map_;
    int width_;
    int labelWidth_ = 1;
    int cellWidth_ = 2;
    std::vector<std::size_t> columns_;  // the nodes shown across, by index
    std::vector<std::size_t> rows_;     // the nodes shown up, from the top
};

}  // namespace

// A shade for each interval of the colour scale.
TickRoom textMapTickRoom() { return {6, static_cast<int>(kShades.size())}; }

std::string renderTextMap(const MapChart& map, TerminalSize size) { return TextMap(map, size).render(); }

}  // namespace drill::study
