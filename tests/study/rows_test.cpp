// The rows as the column table describes them: every column written as its
// kind says (a value where a point has one, nothing where it has not, a
// truth, a list or words), and the words a row carries read back by the
// input file that may be made of such rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "best_row_writer.h"
#include "csv_format.h"
#include "input_file.h"
#include "json_format.h"
#include "point_model.h"
#include "row_words.h"
#include "runner.h"
#include "support/example_inputs.h"
#include "support/piece_reader.h"
#include "support/string_sink.h"
#include "table_format.h"

namespace drill {
namespace {

using namespace study;

PointOutcome workedPoint() {
    CalculationInputs in;
    in.initial = testing::workedExample();
    in.Tstr = testing::typed(100);
    Calculation calc;
    return calculatePoint(in, calc);
}

PointOutcome faultedPoint() {
    PointOutcome point;
    point.inputs = workedPoint().inputs;
    point.faulted = true;
    point.error = kDivisionByZero;
    point.location = 7;
    return point;
}

RowColumns everyColumn() { return RowColumns({allColumns().begin(), allColumns().end()}); }

nlohmann::json jsonRow(const Row& row) {
    const JsonFormat format(everyColumn(), Units::Own, {parseLimit("Temp<=900", Units::Own)}, false);
    std::string text;
    format.format(text, row, 0);
    return nlohmann::json::parse(text);
}

// What JSON a column of a point's row holds, by the column's kind: a number
// where the point has the value, null where it has none.
void expectWrittenAsItsKind(const nlohmann::json& row, const PointOutcome& point) {
    for (const Column c : allColumns()) {
        const nlohmann::json& value = row.at(std::string(symbol(c)));
        SCOPED_TRACE(std::string(symbol(c)) + (point.faulted ? " of a point that faulted" : " of a sound point"));
        switch (kindOf(c)) {
        case ColumnKind::Input: EXPECT_TRUE(value.is_number()); break;
        case ColumnKind::Result:
        case ColumnKind::Passes:
        case ColumnKind::ShopFloor:
            if (point.faulted) {
                EXPECT_TRUE(value.is_null());
            } else {
                ASSERT_TRUE(value.is_number());
                // The column's own value, as it is compared: the shortest
                // text of a float reads back as that float.
                EXPECT_EQ(static_cast<float>(value.get<double>()), heldValue(c, point)->value());
            }
            break;
        case ColumnKind::Fault: EXPECT_EQ(value.is_number(), point.faulted); break;
        case ColumnKind::Warnings: EXPECT_TRUE(value.is_string()); break;
        case ColumnKind::AboutLimits:
            EXPECT_TRUE(textOf(c) == ColumnText::Truth ? value.is_boolean() : value.is_string());
            break;
        case ColumnKind::AboutGroups: EXPECT_TRUE(value.is_string()); break;
        }
        EXPECT_EQ(value.is_string(), textOf(c) == ColumnText::List || textOf(c) == ColumnText::Words);
    }
}

TEST(RowColumns, EachWrittenAsItsKindSays) {
    const PointOutcome sound = workedPoint();
    ASSERT_FALSE(sound.faulted);
    expectWrittenAsItsKind(jsonRow(PointRow{sound, kBestFound}), sound);
    const PointOutcome faulted = faultedPoint();
    expectWrittenAsItsKind(jsonRow(PointRow{faulted, kBestFound}), faulted);

    // A group without a best point shows the values it shares and why,
    // nothing else.
    std::array<bool, kInputCount> shares{};
    shares[static_cast<std::size_t>(Column::Np)] = shares[static_cast<std::size_t>(Column::p)] = true;
    const nlohmann::json group = jsonRow(NoBestRow{sound.inputs, shares, kNoneWithinLimits});
    for (const Column c : allColumns()) {
        const nlohmann::json& value = group.at(std::string(symbol(c)));
        if (c == Column::Np || c == Column::p) {
            EXPECT_TRUE(value.is_number()) << symbol(c);
        } else if (isAboutGroups(c)) {
            EXPECT_EQ(value, std::string(kNoneWithinLimits));
        } else {
            EXPECT_TRUE(value.is_null()) << symbol(c);
        }
    }
}

// The best rows of groups, read back as an input file: the rows of groups
// without a best point hold no point and are skipped, whatever the reason;
// a best point at the end of its range is a point like a found one.
TEST(RowWords, TheBestRowsReadBackAsTheirPoints) {
    const PointOutcome point = workedPoint();
    std::array<bool, kInputCount> shares{};
    shares[static_cast<std::size_t>(Column::Np)] = true;
    const CsvFormat format(everyColumn(), Units::Own, {parseLimit("Temp<=900", Units::Own)});
    std::string text = format.header();
    format.format(text, PointRow{point, kBestFound}, 0);
    format.format(text, NoBestRow{point.inputs, shares, kNoneWithinLimits}, 1);
    format.format(text, NoBestRow{point.inputs, shares, kNoneWithoutWarnings}, 2);
    format.format(text, NoBestRow{point.inputs, shares, "none within the limits: Temp<=900"}, 3);
    format.format(text, PointRow{point, kBestAtRangeEnd}, 4);
    testing::PieceReader reader(text);
    const InputFile file = InputFile::parse("rows", reader, Units::Own);
    ASSERT_EQ(file.rows(), 2u);
    for (std::size_t row = 0; row < 2; ++row) {
        for (std::size_t k = 0; k < file.columns().size(); ++k) {
            EXPECT_EQ(file.value(row, k).value(), inputOf(file.columns()[k], point.inputs).value());
        }
    }
}

// A source of two added columns: a figure derived from the point (its feed
// in thousandths) and a text it carries, which holds a comma and a quote.
// It counts its fills, each of which stands for a spread's samples drawn
// and calculated.
class FeedAndNote : public ColumnSource {
public:
    explicit FeedAndNote(int* fills = nullptr)
        : ColumnSource({{"S.milli", "mcm/rev"}, {"note", "", ColumnText::Words}}), fills_(fills) {}
    void fill(const PointOutcome& point, std::span<std::string> texts) const override {
        if (fills_ != nullptr) ++*fills_;
        texts[0] = std::to_string(std::lround(point.inputs.initial.S.value() * 1000));
        texts[1] = "op 10, \"rough\"";
    }

private:
    int* fills_;
};

// The fixed columns S and Temp, the two added ones between them and best.
RowColumns withAdded(int* fills = nullptr) {
    const ColumnSources sources{std::make_shared<FeedAndNote>(fills)};
    return {{RowColumn{Column::S},
             RowColumn{std::nullopt, 0, 0},
             RowColumn{std::nullopt, 0, 1},
             RowColumn{Column::Temp},
             RowColumn{Column::best}},
            sources};
}

// Each format writes an added column in its place, as its kind says; a
// group without a best point leaves it empty.
TEST(AddedColumns, WrittenByEveryFormat) {
    const PointOutcome point = workedPoint();
    std::array<bool, kInputCount> shares{};
    shares[static_cast<std::size_t>(Column::S)] = true;
    const NoBestRow none{point.inputs, shares, kNoneWithinLimits};

    const CsvFormat csv(withAdded(), Units::Own, {});
    std::string text = csv.header();
    csv.format(text, PointRow{point, kBestFound}, 0);
    csv.format(text, none, 1);
    EXPECT_EQ(text,
              "S,S.milli,note,Temp,best\r\n"
              "0.01,10,\"op 10, \"\"rough\"\"\",920.8516,found\r\n"
              "0.01,,,,none within the limits\r\n");

    const JsonFormat json(withAdded(), Units::Own, {}, false);
    text = json.header();
    json.format(text, PointRow{point, kBestFound}, 0);
    json.format(text, none, 1);
    text += json.footer();
    const nlohmann::json rows = nlohmann::json::parse(text);
    EXPECT_EQ(rows[0]["S.milli"], 10);
    EXPECT_EQ(rows[0]["note"], "op 10, \"rough\"");
    EXPECT_TRUE(rows[1]["S.milli"].is_null());
    EXPECT_TRUE(rows[1]["note"].is_null());

    TableFormat table(withAdded(), Units::Own, {}, false);
    const std::vector<Row> best{PointRow{point, kBestFound}, none};
    table.fitTo(best);  // the note is wider than its column
    text = table.header();
    for (std::size_t r = 0; r < best.size(); ++r) table.format(text, best[r], r);
    EXPECT_EQ(text,
              "          S    S.milli  note                 Temp  best\n"
              "     cm/rev    mcm/rev                       degC\n"
              "       0.01         10  op 10, \"rough\"   920.8516  found\n"
              "       0.01          -                          -  none within the limits\n");
}

// A table of best rows works out each row's added columns once, for its
// widths and its text alike: a sampled point's spread is costly.
TEST(AddedColumns, ATableOfBestRowsFillsEachRowOnce) {
    PointOutcome point = workedPoint();
    StudyOutcome outcome;
    outcome.groups.resize(2);
    outcome.groups[0].best = point;
    point.inputs.initial.S = testing::typed(0.02);
    outcome.groups[1].best = point;
    int fills = 0;
    TableFormat table(withAdded(&fills), Units::Own, {}, false);
    auto* sink = new StringSink;
    Output out{std::unique_ptr<ByteSink>(sink)};
    BestRowWriter writer(table, out);
    ASSERT_TRUE(writer.finish(outcome));
    EXPECT_EQ(fills, 2);
    EXPECT_NE(sink->bytes().find("         20  op 10"), std::string::npos) << sink->bytes();
}

}  // namespace
}  // namespace drill
