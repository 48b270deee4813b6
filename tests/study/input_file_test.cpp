// A CSV input file parsed as its bytes arrive: the same points and the same
// messages however the bytes are cut into reads (a pipe's pieces may end
// inside a CR LF, a doubled quote or a byte-order mark), and a row that
// never ends refused where it starts rather than held in memory.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input_file.h"
#include "support/piece_reader.h"
#include "usage_error.h"

namespace drill {
namespace {

using study::InputFile;
using study::Units;
using study::UsageError;

// The file's values, row by row, each followed by the texts of the columns
// it carries ("|NAME=TEXT"), or the message that refuses it.
std::string parsed(const std::string& text, std::size_t piece, std::optional<Units> given = Units::Own) {
    testing::PieceReader reader(text, piece);
    try {
        const InputFile file = InputFile::parse("f", reader, given);
        std::string values;
        for (std::uint64_t r = 0; r < file.rows(); ++r) {
            for (std::size_t k = 0; k < file.columns().size(); ++k) {
                values += std::to_string(file.value(r, k).value()) + (k + 1 < file.columns().size() ? "," : "");
            }
            const auto& carried = *file.carried();
            for (std::size_t k = 0; k < carried.columns().size(); ++k) {
                values += "|" + carried.columns()[k].name + "=" + std::string(carried.text(r, k));
            }
            values += "\n";
        }
        return values;
    } catch (const UsageError& e) {
        return e.what();
    }
}

TEST(InputFile, TheSameWhateverPiecesTheBytesComeIn) {
    struct Case {
        const char* text;
        const char* says;  // what the whole text read at once gives
    };
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBFNp,S\r\n800,0.01\r\n# a comment\r\n\r\n\"1000\",\"1e-2\"\r\n",
         "800.000000,0.010000\n1000.000000,0.010000\n"},
        {"Np,S\r\r\n800,0.01\r", "800.000000,0.010000\n"},
        // A mark cut short is no mark: the name is not Np.
        {"\xEF\xBBNp\n1\n", "f:1:1: the header names no input"},
        {"Np,S\n1000,\"0.0\"\"1\"\n", "f:2:6: S: '0.0\"1' is not a number"},
        {"Np,S\n1000,\"0.01\nx\"y\n", "f:3:3: a quoted field goes on after its closing quote"},
        {"Np,S\n1000,\"0.01\n\n", "f:2:6: a quoted field is not closed"},
        {"Np,S\n\n#\n1000,0.01,7", "f:4:11: more fields than the 2 the header names"},
        // Other programs' files: the separator is the header's, and where
        // it is not the comma a number may have a decimal comma.  A column
        // that is none of the command's is carried, quotes and all.
        {"Op;Np;S;Part\r\n\"drill; rough\";800;0,01;\"A\"\"1\"\r\nfinish;1000;1e-2;\r\n",
         "800.000000,0.010000|Op=drill; rough|Part=A\"1\n1000.000000,0.010000|Op=finish|Part=\n"},
        {"Np\tS\n800\t0,01\n", "800.000000,0.010000\n"},
        {"Np,S\n800,\"0,01\"\n", "f:2:5: S: '0,01' is not a number"},
        {"Np;S\n800;1.000,5\n", "f:2:5: S: '1.000,5' is not a number"},
        {"Np;S\n800,0.01\n", "f:2:1: 1 field where the header names 2"},
        {"\"Op,x\";Np\n\"a,b\";800\n", "800.000000|Op,x=a,b\n"},
        {"Np;S,Op\n", "f:1:1: the header line holds ',' and ';' between its names: which one separates"},
        {"Np\tS;x\n", "f:1:1: the header line holds ';' and a tab between its names"},
        {"Np;;S\n", "f:1:4: a column has no name; name it or remove it"},
        {"Np;units\n", "f:1:4: 'units' is the key JSON rows record their units by"},
        {"Np;Op;Op\n1;a;b\n", "f:1:7: 'Op' is named twice"},
        {"NP,S\n", "f:1:1: 'NP' is not a column; Np is (names keep their case)"},
    };
    for (const Case& c : cases) {
        const std::string whole = parsed(c.text, static_cast<std::size_t>(-1));
        EXPECT_EQ(whole.substr(0, std::string(c.says).size()), c.says) << c.text;
        for (const std::size_t piece : {1, 2, 3, 5}) EXPECT_EQ(parsed(c.text, piece), whole) << c.text << piece;
    }
}

// A row of 16 MiB is as long as one may be; a longer one is refused at the
// line it starts on, before the rest of it is read.
TEST(InputFile, ARowHasABoundedLength) {
    const std::string head = "Np,S\n# the feed\n1000,\"";
    const std::size_t bound = std::size_t{1} << 24;
    const std::string longest = head + std::string(bound - 8, '1') + "x\"\n";
    EXPECT_EQ(parsed(longest, static_cast<std::size_t>(-1)).substr(0, 10), "f:3:6: S: ");
    const std::string longer = head + std::string(bound - 7, '1') + "x\"\n";
    EXPECT_EQ(parsed(longer, static_cast<std::size_t>(-1)), "f:3:1: the row is longer than 16777216 bytes");
}

// The units a file records on a comment line before its header are those
// its values are read in; --units (`given`) must agree with them, and a
// file without a record is read in the given units.
TEST(InputFile, ReadInTheUnitsItRecords) {
    struct Case {
        const char* text;
        std::optional<Units> given;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"# units: si\r\nS\r\n0.1\r\n", std::nullopt, "0.010000\n"},
        {"# units: si\r\nS\r\n0.1\r\n", Units::SI, "0.010000\n"},
        {"# made by hand\n#Units:SI \nS\n0.1\n", std::nullopt, "0.010000\n"},
        {"# units: own\nS\n0.1\n", std::nullopt, "0.100000\n"},
        {"S\n0.1\n", Units::SI, "0.010000\n"},
        {"S\n0.1\n", std::nullopt, "0.100000\n"},
        // Only a comment before the header is a record.
        {"S\n# units: si\n0.1\n", std::nullopt, "0.100000\n"},
        {"# units: si\nS\n0.1\n",
         Units::Own,
         "f:1:1: the file records its values in si units, and --units gives own: give --units si or leave it out"},
        {"#\n# units: own\nS\n0.1\n",
         Units::SI,
         "f:2:1: the file records its values in own units, and --units gives si: give --units own or leave it out"},
        {"# units: mm/rev\nS\n1\n", std::nullopt, "f:1:1: the units 'mm/rev' the file records are not own or si"},
        {"# units: si\n# units: own\nS\n1\n",
         std::nullopt,
         "f:2:1: the file records its units twice, as si and as own"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.text, static_cast<std::size_t>(-1), c.given), c.says) << c.text;
        EXPECT_EQ(parsed(c.text, 1, c.given), c.says) << c.text;
    }
}

}  // namespace
}  // namespace drill
