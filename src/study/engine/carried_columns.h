// The columns an input file carries (carried_texts.h) as columns of the
// study's rows: each row writes the text of the file's row its point came
// from, as a text (quoted in JSON, and in CSV where it must be; aligned
// left in a table).  A best, refined or rounded point keeps the number of
// the point it came from, and so its file row's texts.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "carried_texts.h"
#include "column_source.h"

namespace drill::study {

class CarriedColumns : public ColumnSource {
public:
    // `pointsPerRow`: how many points each file row makes (the grid of the
    // inputs the file does not give, which varies fastest).
    CarriedColumns(std::shared_ptr<const CarriedTexts> texts, std::uint64_t pointsPerRow);

    void fill(const PointOutcome& point, std::span<std::string> texts) const override;

    const CarriedTexts& carried() const { return *texts_; }

private:
    std::shared_ptr<const CarriedTexts> texts_;
    std::uint64_t pointsPerRow_;
};

}  // namespace drill::study
