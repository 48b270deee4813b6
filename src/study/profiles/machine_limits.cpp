/*
 * Turns the figures a machine gives into limits for a study's points. Fixed figures are put
 * together as limit texts and go through parseLimit; the spindle's power and torque depend on
 * speed, so their limits carry a PointBound that is asked for its value at each point. Both kinds
 * end in named, and a figure the machine lacks adds no limit.
 */
#include "machine_limits.h"

#include <cmath>
#include <memory>

#include "si_factors.h"

namespace drill::study {

namespace {

// A float as the shop-floor quantities and the results are held; a bound
// beyond a float's range is the largest one (no held value exceeds it).
Ext heldBound(double value) {
    // Rounding the bound as the values are rounded keeps equal figures equal: 0.1 as a float is
    // slightly above 0.1 as a double, so a held 0.1 would otherwise exceed a bound of 0.1. A bound
    // such as 1e39 turns infinite as a float and is replaced by the largest finite one.
    const auto held = static_cast<float>(value);
    return Ext(Real::fromFloat(std::isinf(held) ? std::numeric_limits<float>::max() : held));
}

double speedOf(const PointOutcome& point) { return static_cast<double>(point.inputs.initial.Np.value()); }

class PowerAtSpeed : public PointBound {
public:
    explicit PowerAtSpeed(SpindlePower spindle) : spindle_(std::move(spindle)) {}
    Ext at(const PointOutcome& point) const override { return heldBound(availablePower(spindle_, speedOf(point))); }

private:
    SpindlePower spindle_;
};

class TorqueAtSpeed : public PointBound {
public:
    explicit TorqueAtSpeed(SpindlePower spindle) : spindle_(std::move(spindle)) {}
    Ext at(const PointOutcome& point) const override {
        // The division turns newton metres into kgf·cm, one of which is about 0.098 N·m, so 10 N·m
        // becomes about 102. It is done in double, before heldBound rounds.
        return heldBound(availableTorque(spindle_, speedOf(point)) / kNewtonMetrePerKgfCm);
    }

private:
    SpindlePower spindle_;
};

// Replaces the text as well as the name, so a parsed limit no longer carries the expression it
// came from. Names need not be unique: the lowest and highest speed share one.
Limit named(Limit limit, std::string_view what) {
    limit.name = std::string(kMachineLimitPrefix) + std::string(what);
    limit.text = limit.name;
    return limit;
}

// The figure as --limit would give it: the same bound, held alike.
Limit constantLimit(Column c, bool atMost, const MachineFigure& figure, std::string_view what, Units units) {
    // A figure of "3000" that is a maximum becomes the column's symbol followed by "<=3000", read
    // in the given units.
    return named(parseLimit(std::string(symbol(c)) + (atMost ? "<=" : ">=") + figure.text, units), what);
}

Limit varyingLimit(Column c, std::shared_ptr<const PointBound> bound, std::string_view what) {
    // The NaN holds the place of a constant bound: it compares false with any number, so the
    // usable bound is the one in `varying`. Copies of the limit share that object, which is const.
    Limit limit{
        c, true, 0, std::nan(""), std::string(kMachineLimitPrefix) + std::string(what), "", "", nullptr, nullptr};
    limit.varying = std::move(bound);
    return named(std::move(limit), what);
}

}  // namespace

std::vector<Limit> machineLimits(const MachineProfile& machine, Units units) {
    std::vector<Limit> limits;
    if (machine.lowest) limits.push_back(constantLimit(Column::Np, false, *machine.lowest, "speed", units));
    if (machine.highest) limits.push_back(constantLimit(Column::Np, true, *machine.highest, "speed", units));
    if (machine.spindle) {
        // One spindle gives two limits, each bound keeping its own copy of it, so neither depends
        // on `machine` afterwards.
        limits.push_back(varyingLimit(Column::Pc, std::make_shared<PowerAtSpeed>(*machine.spindle), "power"));
        limits.push_back(varyingLimit(Column::M, std::make_shared<TorqueAtSpeed>(*machine.spindle), "torque"));
    }
    if (machine.thrust) limits.push_back(constantLimit(Column::YT, true, *machine.thrust, "thrust", units));
    if (machine.feedRate) limits.push_back(constantLimit(Column::vf, true, *machine.feedRate, "feed-rate", units));
    if (machine.pressure) limits.push_back(constantLimit(Column::p, true, *machine.pressure, "pressure", units));
    if (machine.flow) limits.push_back(constantLimit(Column::Qsoz, true, *machine.flow, "flow", units));
    return limits;
}

}  // namespace drill::study
