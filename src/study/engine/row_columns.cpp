/*
 * Lets row formats treat fixed columns and those added by sources alike, by position. The
 * constructor gives each source in use a run of slots in one flat list of texts; fillAdded fills
 * that list once per point, and addedText then picks a column's text from it. The list belongs to
 * the caller, so filling it changes nothing here.
 */
#include "row_columns.h"

#include <algorithm>
#include <span>

namespace drill::study {

RowColumns::RowColumns(const std::vector<Column>& fixed) {
    columns_.reserve(fixed.size());
    for (const Column c : fixed) columns_.push_back(RowColumn{c});
}

// offsets_ is sized from the member sources_, as the parameter has been moved from by then.
RowColumns::RowColumns(std::vector<RowColumn> columns, ColumnSources sources)
    : columns_(std::move(columns)), sources_(std::move(sources)), offsets_(sources_.size(), 0) {
    for (const RowColumn& c : columns_) {
        if (!c.fixed && std::find(used_.begin(), used_.end(), c.source) == used_.end()) used_.push_back(c.source);
    }
    std::sort(used_.begin(), used_.end());
    for (const std::size_t s : used_) {
        // A source in use gets slots for all its columns, even those not shown. If sources have 2,
        // 3 and 4 columns and only 0 and 2 are used, their offsets are 0 and 2, and addedCount_ is
        // 6.
        offsets_[s] = addedCount_;
        addedCount_ += sources_[s]->columns().size();
    }
}

bool RowColumns::has(Column c) const {
    // An added column's empty `fixed` equals no Column, so it never matches.
    return std::any_of(columns_.begin(), columns_.end(), [&](const RowColumn& r) { return r.fixed == c; });
}

std::string_view RowColumns::symbolAt(std::size_t k) const {
    const RowColumn& c = columns_[k];
    return c.fixed ? symbol(*c.fixed) : std::string_view(sources_[c.source]->columns()[c.index].name);
}

std::string_view RowColumns::unitAt(std::size_t k, Units units) const {
    const RowColumn& c = columns_[k];
    return c.fixed ? unit(*c.fixed, units) : std::string_view(sources_[c.source]->columns()[c.index].unit);
}

ColumnText RowColumns::textAt(std::size_t k) const {
    const RowColumn& c = columns_[k];
    return c.fixed ? textOf(*c.fixed) : sources_[c.source]->columns()[c.index].text;
}

void RowColumns::fillAdded(const PointOutcome& point, std::vector<std::string>& texts) const {
    texts.resize(addedCount_);
    for (std::string& t : texts) t.clear();
    for (const std::size_t s : used_) {
        // Each source sees only its own run, so it numbers its texts from 0.
        const std::span<std::string> own(texts.data() + offsets_[s], sources_[s]->columns().size());
        sources_[s]->fill(point, own);
    }
}

// Column k must be an added one, and `texts` filled by this object's fillAdded, since the offsets
// hold for its layout alone.
std::string_view RowColumns::addedText(std::size_t k, const std::vector<std::string>& texts) const {
    const RowColumn& c = columns_[k];
    return texts[offsets_[c.source] + c.index];
}

std::vector<RowColumn> addedColumnsOf(const ColumnSources& sources) {
    std::vector<RowColumn> all;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        for (std::size_t k = 0; k < sources[s]->columns().size(); ++k) all.push_back(RowColumn{std::nullopt, s, k});
    }
    return all;
}

std::optional<RowColumn> addedColumnNamed(const ColumnSources& sources, std::string_view name) {
    // When two sources offer the same name, the earlier source's column is taken.
    for (const RowColumn& c : addedColumnsOf(sources)) {
        if (sources[c.source]->columns()[c.index].name == name) return c;
    }
    return std::nullopt;
}

}  // namespace drill::study
