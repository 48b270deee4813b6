// The points of a study, in row order: the grid of every combination of the
// inputs' values (Np varying slowest, Tstr fastest), or, with an input
// file, each of its rows combined with the grid of the inputs it lacks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "input_file.h"
#include "point_model.h"
#include "value_list.h"

namespace drill::study {

class StudyPoints {
public:
    // `values[i]` for input i (in column order); with a file, the inputs it
    // gives must have no values of their own.
    StudyPoints(std::array<ValueList, kInputCount> values, std::optional<InputFile> file);

    std::uint64_t count() const { return count_; }
    // How many values input i takes across the study (a file's column
    // counts its rows).
    std::uint64_t valuesOf(int input) const;
    // How many different stored values input i takes across the study (a
    // list may name a value twice, a file's column repeat one); reads every
    // value, so for studies of a bounded size.
    std::uint64_t distinctValuesOf(int input) const;
    // How many different combinations of stored values the `inputs` take
    // across the study (the groups of --per, a value and its negative zero
    // two), counted only as far as `atMost` + 1, so that the counting
    // itself takes bounded memory however many there are.
    std::uint64_t combinationsOf(const std::vector<Column>& inputs, std::uint64_t atMost) const;
    // The value of input i next to `value` among those its option gives:
    // the least above it, or the greatest below it; nothing when there is
    // none, or when the input file gives the input.
    std::optional<Real> nearestValue(int input, Real value, bool above) const;
    // Whether the input file gives input i.
    bool fromFile(int input) const { return fromFile_[static_cast<std::size_t>(input)]; }

    // Walks the points from `first` on, forming only the inputs that change
    // from one point to the next.
    class Cursor {
    public:
        Cursor(const StudyPoints& points, std::uint64_t first);
        const CalculationInputs& inputs() const { return inputs_; }
        void advance();

    private:
        void setAll();
        const StudyPoints& points_;
        std::uint64_t row_ = 0;                        // file row
        std::array<std::uint64_t, kInputCount> at_{};  // each input's value index
        CalculationInputs inputs_;
    };

private:
    std::array<ValueList, kInputCount> values_;
    std::optional<InputFile> file_;
    std::array<bool, kInputCount> fromFile_{};
    std::uint64_t gridCount_ = 1;
    std::uint64_t count_ = 0;
};

}  // namespace drill::study
