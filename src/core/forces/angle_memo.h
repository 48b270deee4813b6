// The sines and cosines of one force computation, each formed once.
//
// A sine or cosine is a function of its argument alone: one already formed
// in this computation for the same argument is the same extended value, so
// looking it up stores bit for bit what forming it again would.  A fault is never remembered: it
// still arises where the function is first asked for that argument.
#pragma once

#include <array>

#include "drillcalc/arithmetic.h"

namespace drill {

class AngleMemo {
public:
    Ext sin(Ext angle) { return lookUp(angle, true); }
    Ext cos(Ext angle) { return lookUp(angle, false); }

private:
    // A computation asks for about ten distinct angles; any beyond this are
    // formed every time.
    static constexpr int kCapacity = 12;

    Ext lookUp(Ext angle, bool sine) {
        const ExtendedFormat x = angle.value();
        // Zero is the one value with two signs; its sine and cosine cost
        // nothing, so it is never remembered, and two equal arguments found
        // here have the same sign.
        if (x == ExtendedFormat(0)) return sine ? realSin(angle) : realCos(angle);
        for (int i = 0; i < size_; ++i) {
            if (argument_[i] == x && isSine_[i] == sine) return Ext(value_[i]);
        }
        const Ext result = sine ? realSin(angle) : realCos(angle);
        if (size_ < kCapacity) {
            argument_[size_] = x;
            value_[size_] = result.value();
            isSine_[size_] = sine;
            ++size_;
        }
        return result;
    }

    // Only the first size_ entries are ever read.
    std::array<ExtendedFormat, kCapacity> argument_;
    std::array<ExtendedFormat, kCapacity> value_;
    std::array<bool, kCapacity> isSine_;
    int size_ = 0;
};

}  // namespace drill
