// What fault a step raises: its error number and the location of the step.
#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "drillcalc/arithmetic.h"

namespace drill::testing {

struct Fault {
    ErrorNumber error;
    int location;
    bool operator==(const Fault&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Fault& f) {
    return out << "error " << static_cast<int>(f.error) << " at " << f.location;
}

// The fault that `step` raises, if any.
inline std::optional<Fault> faultOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ArithmeticFault& fault) {
        return Fault{fault.error(), fault.location()};
    }
    return std::nullopt;
}

// The error number of the arithmetic fault that `step` raises, or 0 if none.
inline int errorNumberOf(const std::function<void()>& step) {
    const std::optional<Fault> fault = faultOf(step);
    return fault ? static_cast<int>(fault->error) : 0;
}

}  // namespace drill::testing
