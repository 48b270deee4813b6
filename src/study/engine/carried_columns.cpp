/*
 * Declares one unitless Words column for each carried name and fills it by mapping a point's
 * number to its file row.
 */
#include "carried_columns.h"

#include <utility>
#include <vector>

namespace drill::study {

namespace {

std::vector<AddedColumn> addedColumns(const CarriedTexts& texts) {
    std::vector<AddedColumn> columns;
    for (const CarriedTexts::Carried& c : texts.columns()) columns.push_back({c.name, "", ColumnText::Words});
    return columns;
}

}  // namespace

// The base is initialised before the members, so *texts is read before the move empties it.
CarriedColumns::CarriedColumns(std::shared_ptr<const CarriedTexts> texts, std::uint64_t pointsPerRow)
    : ColumnSource(addedColumns(*texts)), texts_(std::move(texts)), pointsPerRow_(pointsPerRow) {}

void CarriedColumns::fill(const PointOutcome& point, std::span<std::string> texts) const {
    // The divisor must not be 0; with 4, points 4 to 7 read row 1.
    const std::uint64_t row = point.number / pointsPerRow_;
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = texts_->text(row, k);
}

}  // namespace drill::study
