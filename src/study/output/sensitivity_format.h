// The rows of a study's sensitivities (sensitivity.h) as an aligned table,
// CSV or JSON: for each point one row for each input and result, the point
// named by the inputs given as its columns (those that vary), then
//   input, result     the symbols
//   elasticity        the relative change of the result over that of the
//                     input; empty where the input or the result is 0
//   derivative        the change of the result per unit of the input
//   derivativeUnit    the derivative's unit: "degC/(rev/min)"
//   note              why a figure is missing or must be read with care:
//                     faulted, warned:NAMES, input-zero, result-zero,
//                     no-step
// Both figures are given to four significant digits: the difference of two
// single-precision results 2% apart carries about five.
#pragma once

#include <span>
#include <vector>

#include "row_format.h"
#include "sensitivity.h"

namespace drill::study {

class SensitivityFormat : public RowFormat {
public:
    enum class Style { Table, Csv, Json };

    // `inputs`: the columns that name a point; `results`: those whose
    // sensitivities are written.
    SensitivityFormat(Style style, std::vector<Column> inputs, std::vector<Column> results, Units units);

    std::string header() const override;
    std::string footer() const override;
    void format(std::string& out, const Row& row, std::uint64_t number) const override;

    // The rows of one point's sensitivities, computed already.
    void appendRows(std::string& out, const PointOutcome& point, std::span<const Sensitivity> answers,
                    std::uint64_t number) const;

private:
    void appendRow(std::string& out, const PointOutcome& point, const Sensitivity& s, bool first) const;

    Style style_;
    std::vector<Column> inputs_;
    std::vector<Column> results_;
};

// The figure as the rows write it: four significant digits, in the chosen
// units for a derivative.
std::string sensitivityText(double value);
// The derivative of `s` in the chosen units, and its unit's text.
double derivativeIn(const Sensitivity& s, Units units);
std::string derivativeUnit(Column result, Column input, Units units);
// The note's text.
std::string noteText(const Sensitivity& s);

}  // namespace drill::study
