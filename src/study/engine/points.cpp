#include "points.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "drillcalc/bit_pattern.h"
#include "usage_error.h"

namespace drill::study {

StudyPoints::StudyPoints(std::array<ValueList, kInputCount> values, std::optional<InputFile> file)
    : values_(std::move(values)), file_(std::move(file)) {
    if (file_) {
        for (const Column c : file_->columns()) fromFile_[static_cast<std::size_t>(c)] = true;
    }
    for (int i = 0; i < kInputCount; ++i) {
        if (fromFile_[static_cast<std::size_t>(i)]) continue;
        const std::uint64_t n = values_[static_cast<std::size_t>(i)].count();
        if (gridCount_ > kMaxPoints / n) throw UsageError("the study has more than 10^9 points");
        gridCount_ *= n;
    }
    const std::uint64_t rows = file_ ? file_->rows() : 1;
    if (gridCount_ > kMaxPoints / rows) throw UsageError("the study has more than 10^9 points");
    count_ = rows * gridCount_;
}

std::uint64_t StudyPoints::valuesOf(int input) const {
    if (fromFile_[static_cast<std::size_t>(input)]) return file_->rows();
    return values_[static_cast<std::size_t>(input)].count();
}

std::uint64_t StudyPoints::distinctValuesOf(int input) const {
    std::vector<std::uint32_t> bits;
    const auto i = static_cast<std::size_t>(input);
    if (fromFile_[i]) {
        const auto& columns = file_->columns();
        const auto k =
            static_cast<std::size_t>(std::find(columns.begin(), columns.end(), inputColumn(input)) - columns.begin());
        bits.reserve(static_cast<std::size_t>(file_->rows()));
        for (std::uint64_t row = 0; row < file_->rows(); ++row) {
            bits.push_back(bitPattern<std::uint32_t>(file_->value(row, k).value()));
        }
    } else {
        bits.reserve(static_cast<std::size_t>(values_[i].count()));
        for (std::uint64_t n = 0; n < values_[i].count(); ++n) {
            bits.push_back(bitPattern<std::uint32_t>(values_[i].at(n).value()));
        }
    }
    std::sort(bits.begin(), bits.end());
    return static_cast<std::uint64_t>(std::unique(bits.begin(), bits.end()) - bits.begin());
}

std::uint64_t StudyPoints::combinationsOf(const std::vector<Column>& inputs, std::uint64_t atMost) const {
    // The grid's inputs take their values independently of each other and
    // of the file's rows: their counts multiply.
    std::uint64_t count = 1;
    std::vector<std::size_t> inFile;  // the inputs the file gives, by their place in its rows
    for (const Column c : inputs) {
        const auto i = static_cast<std::size_t>(c);
        if (fromFile_[i]) {
            const auto& columns = file_->columns();
            inFile.push_back(static_cast<std::size_t>(std::find(columns.begin(), columns.end(), c) - columns.begin()));
            continue;
        }
        std::unordered_set<std::uint32_t> seen;
        for (std::uint64_t n = 0; n < values_[i].count() && count * seen.size() <= atMost; ++n) {
            seen.insert(bitPattern<std::uint32_t>(values_[i].at(n).value()));
        }
        count *= seen.size();
        if (count > atMost) return atMost + 1;
    }
    if (inFile.empty()) return count;
    // The file's rows repeat combinations as they please: each is seen.
    std::unordered_set<std::string> seen;
    std::string key;
    for (std::uint64_t row = 0; row < file_->rows() && count * seen.size() <= atMost; ++row) {
        key.clear();
        for (const std::size_t k : inFile) {
            const auto bits = bitPattern<std::uint32_t>(file_->value(row, k).value());
            for (int shift = 0; shift < 32; shift += 8) key.push_back(static_cast<char>((bits >> shift) & 0xFFU));
        }
        seen.insert(key);
    }
    count *= seen.size();
    return count > atMost ? atMost + 1 : count;
}

std::optional<Real> StudyPoints::nearestValue(int input, Real value, bool above) const {
    if (fromFile(input)) return std::nullopt;
    return values_[static_cast<std::size_t>(input)].nearest(value, above);
}

StudyPoints::Cursor::Cursor(const StudyPoints& points, std::uint64_t first) : points_(points) {
    // The point's digits in the mixed radix of the grid, the fastest last.
    row_ = first / points.gridCount_;
    std::uint64_t rest = first % points.gridCount_;
    for (int i = kInputCount; i-- > 0;) {
        if (points.fromFile_[static_cast<std::size_t>(i)]) continue;
        const std::uint64_t n = points.values_[static_cast<std::size_t>(i)].count();
        at_[static_cast<std::size_t>(i)] = rest % n;
        rest /= n;
    }
    setAll();
}

void StudyPoints::Cursor::setAll() {
    for (int i = 0; i < kInputCount; ++i) {
        if (points_.fromFile_[static_cast<std::size_t>(i)]) continue;
        inputOf(inputColumn(i), inputs_) =
            points_.values_[static_cast<std::size_t>(i)].at(at_[static_cast<std::size_t>(i)]);
    }
    if (points_.file_ && row_ < points_.file_->rows()) {
        const auto& columns = points_.file_->columns();
        for (std::size_t k = 0; k < columns.size(); ++k) inputOf(columns[k], inputs_) = points_.file_->value(row_, k);
    }
}

void StudyPoints::Cursor::advance() {
    for (int i = kInputCount; i-- > 0;) {
        if (points_.fromFile_[static_cast<std::size_t>(i)]) continue;
        auto& index = at_[static_cast<std::size_t>(i)];
        const ValueList& list = points_.values_[static_cast<std::size_t>(i)];
        if (++index < list.count()) {
            inputOf(inputColumn(i), inputs_) = list.at(index);
            return;
        }
        index = 0;
        inputOf(inputColumn(i), inputs_) = list.at(0);
    }
    // Every grid input wrapped round: the next row of the file.
    ++row_;
    setAll();
}

}  // namespace drill::study
