#include "hole_columns.h"

#include <cmath>
#include <vector>

#include "messages.h"
#include "shortest_number.h"
#include "si_factors.h"

namespace drill::study {

namespace {

// The hole's units as the rows write them; the table's unit line shows
// them in the reader's language, as it does the other columns' units.
// TRANSLATORS: minutes, the unit of the time per hole.
constexpr std::string_view kMinutes = N_("min");
// TRANSLATORS: litres, the unit of the coolant per hole.
constexpr std::string_view kLitres = N_("l");

std::vector<AddedColumn> columnsFor(const Hole& hole) {
    std::vector<AddedColumn> columns{{std::string(kTimeName), std::string(kMinutes)},
                                     {std::string(kCoolantName), std::string(kLitres)}};
    if (hole.count) {
        columns.push_back({std::string(kTimeTotalName), std::string(kMinutes)});
        columns.push_back({std::string(kCoolantTotalName), std::string(kLitres)});
    }
    return columns;
}

// Held as a float, as every figure is; one beyond a float's range is none.
std::optional<Real> held(double value) {
    const auto f = static_cast<float>(value);
    if (!std::isfinite(f)) return std::nullopt;
    return Real::fromFloat(f);
}

}  // namespace

HoleFigures holeFiguresOf(const Hole& hole, const PointOutcome& point) {
    HoleFigures figures;
    const std::optional<Real> vf = heldValue(Column::vf, point);
    if (point.faulted || !vf) return figures;
    const double time = hole.depth / static_cast<double>(vf->value());
    const double flow = static_cast<double>(point.results.Qsoz.value()) * kLitrePerMinutePerCm3PerSecond;
    const double coolant = flow * time;
    figures.time = held(time);
    figures.coolant = held(coolant);
    if (hole.count) {
        const auto n = static_cast<double>(*hole.count);
        figures.timeTotal = held(time * n);
        figures.coolantTotal = held(coolant * n);
    }
    return figures;
}

namespace {

// One figure of the hole, by its place among HoleFigures' members.
class HoleQuantity : public PointQuantity {
public:
    HoleQuantity(Hole hole, std::string_view name, std::string_view unit, std::optional<Real> HoleFigures::*figure)
        : hole_(hole), name_(name), unit_(unit), figure_(figure) {}
    std::string_view name() const override { return name_; }
    std::string_view unit() const override { return unit_; }
    std::optional<Real> at(const PointOutcome& point) const override { return holeFiguresOf(hole_, point).*figure_; }

private:
    Hole hole_;
    std::string_view name_;
    std::string_view unit_;
    std::optional<Real> HoleFigures::*figure_;
};

}  // namespace

std::vector<std::shared_ptr<const PointQuantity>> holeQuantities(const Hole& hole) {
    std::vector<std::shared_ptr<const PointQuantity>> quantities{
        std::make_shared<HoleQuantity>(hole, kTimeName, kMinutes, &HoleFigures::time),
        std::make_shared<HoleQuantity>(hole, kCoolantName, kLitres, &HoleFigures::coolant)};
    if (hole.count) {
        quantities.push_back(std::make_shared<HoleQuantity>(hole, kTimeTotalName, kMinutes, &HoleFigures::timeTotal));
        quantities.push_back(
            std::make_shared<HoleQuantity>(hole, kCoolantTotalName, kLitres, &HoleFigures::coolantTotal));
    }
    return quantities;
}

HoleColumns::HoleColumns(Hole hole) : ColumnSource(columnsFor(hole)), hole_(hole) {}

void HoleColumns::fill(const PointOutcome& point, std::span<std::string> texts) const {
    const HoleFigures figures = holeFiguresOf(hole_, point);
    const std::optional<Real>* const each[] = {
        &figures.time, &figures.coolant, &figures.timeTotal, &figures.coolantTotal};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (*each[k]) appendShortest(texts[k], (*each[k])->value());
    }
}

}  // namespace drill::study
