// The points of a study, in row order: the grid of every combination of the
// inputs' values (Np varying slowest, Tstr fastest), or, with an input
// file, each of its rows combined with the grid of the inputs it lacks.
// A spindle speed given as a cutting speed is formed on each point from its
// drill diameter, and a feed given as a feed rate from its spindle speed.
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
    // gives must have no values of their own.  Throws UsageError for a study
    // too large, or one whose cutting speeds or feed rates give a spindle
    // speed or a feed that cannot be stored (a drill diameter of 0, say).
    StudyPoints(std::array<ValueList, kInputCount> values, std::optional<InputFile> file);

    std::uint64_t count() const { return count_; }
    // How many values input i takes across the study (a file's column
    // counts its rows; a formed input as many as its own values and those
    // of the input it is formed from make, at most).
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
    // none, or when the input file gives the input or it is formed.
    std::optional<Real> nearestValue(int input, Real value, bool above) const;
    // Whether the input file gives input i.
    bool fromFile(int input) const { return fromFile_[static_cast<std::size_t>(input)]; }
    // Whether input i is formed on each point (a cutting speed's Np, a feed
    // rate's S).
    bool formed(int input) const { return formed_[static_cast<std::size_t>(input)]; }

    // Walks the points from `first` on, forming only the inputs that change
    // from one point to the next.
    class Cursor {
    public:
        Cursor(const StudyPoints& points, std::uint64_t first);
        const CalculationInputs& inputs() const { return inputs_; }
        void advance();

    private:
        void setAll();
        void set(int input, const ValueList::Value& value);
        void formInputs();
        const StudyPoints& points_;
        std::array<ValueList::Value, kInputCount> given_{};  // the formed inputs' values
        std::uint64_t row_ = 0;                              // file row
        std::array<std::uint64_t, kInputCount> at_{};        // each input's value index
        CalculationInputs inputs_;
    };

private:
    void checkFormedInputs() const;
    std::optional<ValueList::Magnitudes> storedMagnitudes(int input) const;
    ValueList::Magnitudes formedMagnitudes(int input, Quantity quantity) const;
    // The place of input i among the file's columns.
    std::size_t fileColumn(int input) const;

    std::array<ValueList, kInputCount> values_;
    std::optional<InputFile> file_;
    std::array<bool, kInputCount> fromFile_{};
    std::array<bool, kInputCount> formed_{};
    bool anyFormed_ = false;
    std::uint64_t gridCount_ = 1;
    std::uint64_t count_ = 0;
};

}  // namespace drill::study
