/*
 * Combines the inputs' value lists, and an input file's rows if there are any, into one numbered
 * sequence of points. The constructor works out which inputs the file gives and which are formed,
 * then the counts, and lastly tests the extreme formed values, so that a finished object has none
 * that cannot be stored. The counting methods then work from the lists and rows, or walk the
 * points with a Cursor where values depend on each other. A Cursor finds its place by division
 * once and afterwards steps like an odometer, re-forming Np before S because S is formed from Np.
 */
#include "points.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "drillcalc/bit_pattern.h"
#include "messages.h"
#include "usage_error.h"

namespace drill::study {

namespace {

constexpr auto kNp = static_cast<std::size_t>(Column::Np);
constexpr auto kS = static_cast<std::size_t>(Column::S);

// a × b, or kMaxPoints + 1 when that is more than kMaxPoints.
std::uint64_t countTimes(std::uint64_t a, std::uint64_t b) {
    // Dividing first keeps the product from overflowing. With kMaxPoints at 10^9, a = 40000 and b
    // = 30000 compare 30000 with 25000 and give the cap, while a = 0 skips the division and gives
    // 0.
    if (a != 0 && b > (kMaxPoints + 1) / a) return kMaxPoints + 1;
    return std::min(a * b, kMaxPoints + 1);
}

// Whether `x` can be stored.
bool storable(Ext x) {
    // Only an ArithmeticFault means "no"; another exception passes through to the caller.
    try {
        (void)storeAsReal(x);
        return true;
    } catch (const ArithmeticFault&) {
        return false;
    }
}

}  // namespace

StudyPoints::StudyPoints(std::array<ValueList, kInputCount> values, std::optional<InputFile> file)
    : values_(std::move(values)), file_(std::move(file)) {
    // Set before the loop below, which reads fromFile_ to choose between the file's column and the
    // input's own list.
    if (file_) {
        for (const Column c : file_->columns()) fromFile_[static_cast<std::size_t>(c)] = true;
    }
    for (int i = 0; i < kInputCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        formed_[k] = fromFile_[k] ? file_->quantity(fileColumn(i)) != Quantity::Stored : values_[k].formsInput();
        anyFormed_ = anyFormed_ || formed_[k];
        if (fromFile_[k]) continue;
        const std::uint64_t n = values_[k].count();
        // Tested by division before multiplying, so gridCount_ never exceeds kMaxPoints: at 40000
        // combinations a list of 30000 values is refused, as 10^9 / 30000 is 33333.
        if (gridCount_ > kMaxPoints / n) throw UsageError(std::string(tr("the study has more than 10^9 points")));
        gridCount_ *= n;
    }
    const std::uint64_t rows = file_ ? file_->rows() : 1;
    if (gridCount_ > kMaxPoints / rows) throw UsageError(std::string(tr("the study has more than 10^9 points")));
    count_ = rows * gridCount_;
    // Comes last because it reads fromFile_ and formed_ for every input, and its exception keeps a
    // study with unusable speeds or feeds from being constructed.
    checkFormedInputs();
}

// The input must be one the file gives: for another, the search ends at columns.end() and the
// result is the number of columns, which is no valid place.
std::size_t StudyPoints::fileColumn(int input) const {
    const auto& columns = file_->columns();
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), inputColumn(input)) - columns.begin());
}

std::optional<ValueList::Magnitudes> StudyPoints::storedMagnitudes(int input) const {
    const auto i = static_cast<std::size_t>(input);
    if (!fromFile_[i]) return values_[i].magnitudes(Quantity::Stored);
    // A file's column of cutting speeds or feed rates holds no stored value.
    if (formed_[i]) return std::nullopt;
    const std::size_t k = fileColumn(input);
    std::optional<ValueList::Magnitudes> found;
    for (std::uint64_t row = 0; row < file_->rows(); ++row) {
        ValueList::takeIn(found, Ext(file_->value(row, k)));
    }
    return found;
}

// For formed inputs only: both dereferences count on at least one amount of this quantity being
// there.
ValueList::Magnitudes StudyPoints::formedMagnitudes(int input, Quantity quantity) const {
    const auto i = static_cast<std::size_t>(input);
    if (!fromFile_[i]) return *values_[i].magnitudes(quantity);
    const std::size_t k = fileColumn(input);
    std::optional<ValueList::Magnitudes> found;
    for (std::uint64_t row = 0; row < file_->rows(); ++row) {
        ValueList::takeIn(found, file_->amount(row, k));
    }
    return *found;
}

void StudyPoints::checkFormedInputs() const {
    // The spindle speed grows with the cutting speed and falls with the
    // diameter, and the feed grows with the feed rate and falls with the
    // spindle speed, each rounding on the way keeping that order: the
    // extreme pairs tell whether every point's input can be stored.
    std::optional<ValueList::Magnitudes> speeds = storedMagnitudes(static_cast<int>(kNp));
    // Np is settled before S, since the feed check needs the slowest spindle speed of all, formed
    // ones included.
    if (formed_[kNp]) {
        const ValueList::Magnitudes cutting = formedMagnitudes(static_cast<int>(kNp), Quantity::CuttingSpeed);
        const ValueList::Magnitudes diameters = *storedMagnitudes(static_cast<int>(Column::Dc));
        if (diameters.least == Ext(0)) {
            throw UsageError(std::string(tr("Np: a cutting speed gives no spindle speed on a drill diameter Dc of 0")));
        }
        // The diameter is rounded to its stored form first, because the Cursor also divides by the
        // stored Dc.
        const Ext fastest = spindleSpeedOf(cutting.greatest, storeAsReal(diameters.least));
        if (!storable(fastest)) {
            throw UsageError(
                std::string(tr("Np: a cutting speed on the smallest drill diameter gives a spindle "
                               "speed too large for the calculation's numbers")));
        }
        // Both ends join the speeds given directly, in stored form, because each point's feed is
        // formed from the stored Np. Without them the check on S would miss a formed speed slower
        // than those listed.
        const Ext slowest = storeAsReal(spindleSpeedOf(cutting.least, storeAsReal(diameters.greatest)));
        const Ext fastestStored = storeAsReal(fastest);
        ValueList::takeIn(speeds, slowest);
        ValueList::takeIn(speeds, fastestStored);
    }
    if (formed_[kS]) {
        const ValueList::Magnitudes rates = formedMagnitudes(static_cast<int>(kS), Quantity::FeedRate);
        if (speeds->least == Ext(0)) {
            throw UsageError(std::string(tr("S: a feed rate gives no feed at a spindle speed Np of 0")));
        }
        // The greatest rate at the slowest speed gives the largest feed, so if this one can be
        // stored no other pair is too large.
        if (!storable(feedOf(rates.greatest, storeAsReal(speeds->least)))) {
            throw UsageError(std::string(tr(
                "S: a feed rate at the slowest spindle speed gives a feed too large for the calculation's numbers")));
        }
    }
}

std::uint64_t StudyPoints::valuesOf(int input) const {
    const auto i = static_cast<std::size_t>(input);
    if (fromFile_[i]) return file_->rows();
    if (!formed_[i]) return values_[i].count();
    // The recursion follows the chain from S to Np to Dc. With 3 feed rates, 4 cutting speeds and
    // 5 diameters in lists, S gives 3 × (4 × 5) = 60; an input from the file ends the chain with
    // its row count.
    const int from = i == kNp ? static_cast<int>(Column::Dc) : static_cast<int>(Column::Np);
    return countTimes(values_[i].count(), valuesOf(from));
}

std::uint64_t StudyPoints::distinctValuesOf(int input) const {
    std::vector<std::uint32_t> bits;
    const auto i = static_cast<std::size_t>(input);
    // Tested before fromFile_, since a file's column of cutting speeds or feed rates is formed too
    // and has no stored values to read.
    if (formed_[i]) {
        // Each point's own: the values depend on another input's.
        bits.reserve(static_cast<std::size_t>(count_));
        Cursor cursor(*this, 0);
        for (std::uint64_t n = 0; n < count_; ++n, cursor.advance()) {
            bits.push_back(bitPattern<std::uint32_t>(inputOf(inputColumn(input), cursor.inputs()).value()));
        }
    } else if (fromFile_[i]) {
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
            bits.push_back(bitPattern<std::uint32_t>(values_[i].at(n).stored.value()));
        }
    }
    // Sorting brings equal patterns together, which std::unique needs: 1, 2, 1 becomes 1, 1, 2 and
    // counts as 2. Comparing bits rather than values keeps zero and negative zero apart.
    std::sort(bits.begin(), bits.end());
    return static_cast<std::uint64_t>(std::unique(bits.begin(), bits.end()) - bits.begin());
}

std::uint64_t StudyPoints::combinationsOf(const std::vector<Column>& inputs, std::uint64_t atMost) const {
    auto keyOf = [&](std::string& key, const std::vector<std::size_t>& columns, auto valueAt) {
        key.clear();
        for (const std::size_t k : columns) {
            const auto bits = bitPattern<std::uint32_t>(valueAt(k).value());
            // Each value takes exactly four bytes, so keys of several values need no separator and
            // two different combinations cannot give the same key.
            for (int shift = 0; shift < 32; shift += 8) key.push_back(static_cast<char>((bits >> shift) & 0xFFU));
        }
    };
    // A formed input's values depend on another's: each point is seen.
    if (std::any_of(inputs.begin(), inputs.end(), [&](Column c) { return formed(static_cast<int>(c)); })) {
        // Here the key's numbers are input indexes, read from the cursor; in inFile below they are
        // places in a file row.
        std::vector<std::size_t> all;
        all.reserve(inputs.size());
        for (const Column c : inputs) all.push_back(static_cast<std::size_t>(c));
        std::unordered_set<std::string> seen;
        std::string key;
        Cursor cursor(*this, 0);
        // Stops at atMost + 1 different keys, which bounds the set's memory but not the points
        // visited when many repeat.
        for (std::uint64_t n = 0; n < count_ && seen.size() <= atMost; ++n, cursor.advance()) {
            keyOf(key, all, [&](std::size_t k) { return inputOf(inputColumn(static_cast<int>(k)), cursor.inputs()); });
            seen.insert(key);
        }
        return std::min<std::uint64_t>(seen.size(), atMost + 1);
    }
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
        // The product ends the loop as soon as the answer is known to exceed atMost: with atMost
        // 10 and count 4, the third different value makes 12 and the result is 11.
        for (std::uint64_t n = 0; n < values_[i].count() && count * seen.size() <= atMost; ++n) {
            seen.insert(bitPattern<std::uint32_t>(values_[i].at(n).stored.value()));
        }
        count *= seen.size();
        if (count > atMost) return atMost + 1;
    }
    if (inFile.empty()) return count;
    // The file's rows repeat combinations as they please: each is seen.
    std::unordered_set<std::string> seen;
    std::string key;
    // Columns of one row belong together, so whole rows are compared: (1, 5), (2, 6), (1, 5) give
    // 2 combinations, not 2 × 2.
    for (std::uint64_t row = 0; row < file_->rows() && count * seen.size() <= atMost; ++row) {
        keyOf(key, inFile, [&](std::size_t k) { return file_->value(row, k); });
        seen.insert(key);
    }
    count *= seen.size();
    return count > atMost ? atMost + 1 : count;
}

std::optional<Real> StudyPoints::nearestValue(int input, Real value, bool above) const {
    if (fromFile(input) || formed(input)) return std::nullopt;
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

void StudyPoints::Cursor::set(int input, const ValueList::Value& value) {
    if (value.quantity == Quantity::Stored) inputOf(inputColumn(input), inputs_) = value.stored;
    // Kept for stored values too: otherwise a cutting speed or feed rate from an earlier point
    // would stay here, and formInputs would overwrite the stored value with it.
    given_[static_cast<std::size_t>(input)] = value;
}

void StudyPoints::Cursor::formInputs() {
    // Checked with the study (checkFormedInputs): every one can be stored.
    if (given_[kNp].quantity == Quantity::CuttingSpeed) {
        inputs_.initial.Np = spindleSpeedOf(given_[kNp].amount, inputs_.initial.Dc);
    }
    if (given_[kS].quantity == Quantity::FeedRate) inputs_.initial.S = feedOf(given_[kS].amount, inputs_.initial.Np);
}

void StudyPoints::Cursor::setAll() {
    for (int i = 0; i < kInputCount; ++i) {
        if (points_.fromFile_[static_cast<std::size_t>(i)]) continue;
        set(i, points_.values_[static_cast<std::size_t>(i)].at(at_[static_cast<std::size_t>(i)]));
    }
    // Callers advance once more after the last point, which leaves row_ at the row count with no
    // row to read.
    if (points_.file_ && row_ < points_.file_->rows()) {
        const InputFile& file = *points_.file_;
        const auto& columns = file.columns();
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const Quantity q = file.quantity(k);
            if (q == Quantity::Stored) {
                inputOf(columns[k], inputs_) = file.value(row_, k);
            } else {
                given_[static_cast<std::size_t>(columns[k])] = ValueList::Value{q, {}, file.amount(row_, k)};
            }
        }
    }
    // Only now are the list values and the row both in place, and a formed input may need one from
    // each.
    if (points_.anyFormed_) formInputs();
}

void StudyPoints::Cursor::advance() {
    for (int i = kInputCount; i-- > 0;) {
        if (points_.fromFile_[static_cast<std::size_t>(i)]) continue;
        auto& index = at_[static_cast<std::size_t>(i)];
        const ValueList& list = points_.values_[static_cast<std::size_t>(i)];
        // Slower inputs are untouched, so the step usually sets one value. With lists of 2 and 3,
        // indexes (0, 2) wrap the last to 0 and move the first on, giving (1, 0).
        if (++index < list.count()) {
            set(i, list.at(index));
            if (points_.anyFormed_) formInputs();
            return;
        }
        index = 0;
        set(i, list.at(0));
    }
    // Every grid input wrapped round: the next row of the file.
    ++row_;
    setAll();
}

}  // namespace drill::study
