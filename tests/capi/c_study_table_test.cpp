// The study call into a table, through the shared library, against the
// same study's CSV from the study call: the same columns in the same
// order, each field held as a reader of that CSV gets it (a number as the
// float its text reads as, an integer or an empty field, a text unquoted),
// and everything beside the rows as the CSV call has it.  Rows that are
// no CSV of points stay text; no rows at all is no columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "drillcalc/drillcalc.h"
#include "support/scratch_folder.h"
#include "support/study_options.h"

namespace drill {
namespace {

using testing::setting;
using testing::with;
using testing::workedExampleOptions;

std::vector<const char*> pointersOf(const std::vector<std::string>& args) {
    std::vector<const char*> pointers;
    pointers.reserve(args.size());
    for (const std::string& a : args) pointers.push_back(a.c_str());
    return pointers;
}

// The CSV's records, each of its fields unquoted (RFC 4180), after the
// comment lines before the header.
std::vector<std::vector<std::string>> records(const std::string& csv) {
    std::vector<std::vector<std::string>> out;
    std::size_t i = 0;
    while (i < csv.size() && csv[i] == '#') i = csv.find('\n', i) + 1;
    std::vector<std::string> record(1);
    bool quoted = false;
    for (; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') record.back() += csv[++i];
            else if (c == '"') quoted = false;
            else record.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.emplace_back();
        } else if (c == '\r') {
            out.push_back(record);
            record.assign(1, "");
            ++i;  // the line feed after it
        } else {
            record.back() += c;
        }
    }
    return out;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// What a reader of the CSV gets from a number's field: the nearest double,
// stored as a float; NaN for an empty field.
std::uint32_t readAsFloat(const std::string& field) {
    return bitsOf(field.empty() ? NAN : static_cast<float>(std::strtod(field.c_str(), nullptr)));
}

struct Outcome {
    int status = 0;
    std::string rows, messages;
};

Outcome csvStudy(const std::vector<std::string>& args) {
    const std::vector<const char*> pointers = pointersOf(args);
    drillcalc_study_result r{};
    r.size = sizeof r;
    drillcalc_study(static_cast<int>(args.size()), pointers.data(), nullptr, nullptr, nullptr, &r);
    Outcome o{r.status, std::string(r.rows, r.rows_length), std::string(r.messages, r.messages_length)};
    drillcalc_study_result_free(&r);
    return o;
}

// The table's column k, row `row`, as the text of its field in the CSV
// would have to be: compared field by field.
void expectField(const drillcalc_table_column& c, std::size_t row, const std::string& field) {
    switch (c.kind) {
    case DRILLCALC_COLUMN_NUMBER: EXPECT_EQ(bitsOf(c.numbers[row]), readAsFloat(field)) << field; break;
    case DRILLCALC_COLUMN_INTEGER:
        EXPECT_EQ(c.missing[row] != 0, field.empty()) << field;
        EXPECT_EQ(c.integers[row], field.empty() ? 0 : std::strtoll(field.c_str(), nullptr, 10)) << field;
        break;
    case DRILLCALC_COLUMN_TEXT: {
        const auto code = static_cast<std::size_t>(c.codes[row]);
        ASSERT_LT(code, c.text_count);
        const std::string text(c.text_bytes + c.text_offsets[code], c.text_offsets[code + 1] - c.text_offsets[code]);
        EXPECT_EQ(text, field);
        break;
    }
    default: ADD_FAILURE() << "kind " << c.kind;
    }
}

TEST(CStudyTable, TheCsvRowsAsColumns) {
    testing::ScratchFolder folder("c-study-table");
    ASSERT_TRUE(folder.made());
    // Texts carried from an input file, some of which the CSV quotes.
    const std::string points = folder.file("points.csv");
    std::ofstream(points, std::ios::binary) << "Np,Dc,phiOuter,phiInner,m,Gam,p,S,label,note\r\n"
                                               "800,20,30,20,5,0,50,0.01,\"a,b\",#x\r\n"
                                               "1000,20,30,20,5,0,50,0.02,\"say \"\"q\"\"\",\r\n"
                                               "1000,0,30,20,5,0,50,0.02,,plain\r\n";
    const std::vector<std::string> grid = setting(workedExampleOptions(), "--speed", "0,800,1200");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::size_t distinctWarnings;  // 0: not counted
    };
    const std::vector<Case> cases = {
        {"faults, warnings, limits broken",
         with(setting(grid, "--diameter", "0,20"), {"--limit", "Temp<=500", "--limit", "M<=100"}),
         0},
        {"in SI units", with(setting(grid, "--feed", "0.005:0.03:0.005"), {"--units", "si"}), 0},
        {"groups' best points, one group without",
         with(setting(grid, "--feed", "0.005:0.03:0.005"),
              {"--limit", "Temp<=600", "--best", "max:S", "--per", "Np", "--refine"}),
         0},
        {"a tolerance box and samples",
         with(grid, {"--tolerance", "Tstr=+-20", "--samples", "20", "--seed", "3", "--limit", "Temp<=900"}),
         0},
        {"carried texts", {"--input", points, "--limit", "Temp<=900"}, 0},
        {"many rows, few warning texts", with(setting(grid, "--feed", "0.001:0.1:0.0001"), {"--jobs", "4"}), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = with(c.args, {"--format", "csv"});
        const Outcome csv = csvStudy(args);
        const std::vector<std::vector<std::string>> fields = records(csv.rows);
        ASSERT_FALSE(fields.empty());

        const std::vector<const char*> pointers = pointersOf(args);
        drillcalc_study_result r{};
        r.size = sizeof r;
        drillcalc_study_table t{};
        t.size = sizeof t;
        const int status =
            drillcalc_study_as_table(static_cast<int>(args.size()), pointers.data(), nullptr, nullptr, nullptr, &r, &t);
        EXPECT_EQ(status, csv.status);
        EXPECT_EQ(std::string(r.messages, r.messages_length), csv.messages);
        EXPECT_EQ(r.rows_length, 0U);
        ASSERT_EQ(t.formed, 1);
        ASSERT_EQ(t.column_count, fields[0].size());
        ASSERT_EQ(t.row_count, fields.size() - 1);
        for (std::size_t k = 0; k < t.column_count; ++k) {
            const drillcalc_table_column& column = t.columns[k];
            SCOPED_TRACE(column.name);
            EXPECT_EQ(column.name, fields[0][k]);
            for (std::size_t row = 0; row < t.row_count; ++row) expectField(column, row, fields[row + 1][k]);
            if (c.distinctWarnings > 0 && std::string(column.name) == "warnings") {
                EXPECT_LE(column.text_count, c.distinctWarnings);
            }
        }
        drillcalc_study_table_free(&t);
        drillcalc_study_result_free(&r);
    }
}

// Rows that are not CSV of points stay the study call's text; a study
// that writes no rows, not even a header, has no columns.
TEST(CStudyTable, RowsThatStayText) {
    const std::vector<std::string> grid = setting(workedExampleOptions(), "--speed", "800:1200:100");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int formed;
    };
    const std::vector<Case> cases = {
        {"an aligned table", grid, 0},
        {"JSON", with(grid, {"--format", "json"}), 0},
        {"the sensitivity", with(workedExampleOptions(), {"--sensitivity", "--format", "csv"}), 0},
        {"a text chart in the rows' place", with(grid, {"--plot", "-", "--y", "Temp", "--format", "csv"}), 0},
        {"a usage error", with(grid, {"--feed", "abc", "--format", "csv"}), 0},
        {"help", {"--help"}, 0},
        {"no best point", with(grid, {"--limit", "Temp<=1", "--best", "max:S", "--format", "csv"}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome csv = csvStudy(c.args);
        const std::vector<const char*> pointers = pointersOf(c.args);
        drillcalc_study_result r{};
        r.size = sizeof r;
        drillcalc_study_table t{};
        t.size = sizeof t;
        EXPECT_EQ(drillcalc_study_as_table(
                      static_cast<int>(c.args.size()), pointers.data(), nullptr, nullptr, nullptr, &r, &t),
                  csv.status);
        EXPECT_EQ(t.formed, c.formed);
        EXPECT_EQ(t.column_count, 0U);
        EXPECT_EQ(t.row_count, 0U);
        EXPECT_EQ(std::string(r.rows, r.rows_length), csv.rows);
        EXPECT_EQ(std::string(r.messages, r.messages_length), csv.messages);
        drillcalc_study_table_free(&t);
        drillcalc_study_result_free(&r);
    }
}

int stopAtOnce(void* context, std::uint64_t done, std::uint64_t total) {
    (void)context;
    (void)total;
    return done > 0 ? 1 : 0;
}

TEST(CStudyTable, StoppedWithTheRowsComputedByThen) {
    const std::vector<std::string> args = with(
        setting(workedExampleOptions(), {"--speed", "500:1500:1", "--feed", "0.005:0.03:0.0001"}), {"--format", "csv"});
    const std::vector<const char*> pointers = pointersOf(args);
    drillcalc_study_result r{};
    r.size = sizeof r;
    drillcalc_study_table t{};
    t.size = sizeof t;
    EXPECT_EQ(
        drillcalc_study_as_table(static_cast<int>(args.size()), pointers.data(), nullptr, stopAtOnce, nullptr, &r, &t),
        DRILLCALC_STUDY_STOPPED);
    EXPECT_EQ(t.formed, 1);
    EXPECT_GT(t.column_count, 0U);
    EXPECT_LT(t.row_count, 1001U * 251U);
    drillcalc_study_table_free(&t);
    drillcalc_study_result_free(&r);
}

TEST(CStudyTable, BadArgumentsAndFreeingTwice) {
    const char* args[] = {"--speed", "1000"};
    drillcalc_study_result r{};
    r.size = sizeof r;
    r.status = 77;
    drillcalc_study_table t{};
    t.size = offsetof(drillcalc_study_table, columns);  // too small
    t.row_count = 77;
    EXPECT_EQ(drillcalc_study_as_table(2, args, nullptr, nullptr, nullptr, &r, nullptr), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_study_as_table(2, args, nullptr, nullptr, nullptr, &r, &t), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(r.status, 77);
    EXPECT_EQ(t.row_count, 77U);
    t.size = sizeof t;
    EXPECT_EQ(drillcalc_study_as_table(2, args, nullptr, nullptr, nullptr, nullptr, &t), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(t.row_count, 77U);
    t.row_count = 0;
    drillcalc_study_table_free(nullptr);
    EXPECT_EQ(drillcalc_study_as_table(2, args, nullptr, nullptr, nullptr, &r, &t), 2);  // no feed: usage
    drillcalc_study_table_free(&t);
    drillcalc_study_table_free(&t);
    EXPECT_EQ(t.columns, nullptr);
    EXPECT_EQ(t.size, sizeof t);
    drillcalc_study_result_free(&r);
}

}  // namespace
}  // namespace drill
