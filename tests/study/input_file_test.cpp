// A CSV input file parsed as its bytes arrive: the same points and the same
// messages however the bytes are cut into reads (a pipe's pieces may end
// inside a CR LF, a doubled quote or a byte-order mark), and a row that
// never ends refused where it starts rather than held in memory.
#include <gtest/gtest.h>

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

// The file's values, row by row, or the message that refuses it.
std::string parsed(const std::string& text, std::size_t piece) {
    testing::PieceReader reader(text, piece);
    try {
        const InputFile file = InputFile::parse("f", reader, Units::Own);
        std::string values;
        for (std::uint64_t r = 0; r < file.rows(); ++r) {
            for (std::size_t k = 0; k < file.columns().size(); ++k) {
                values += std::to_string(file.value(r, k).value()) + (k + 1 < file.columns().size() ? "," : "\n");
            }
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
        {"\xEF\xBBNp\n1\n", "f:1:1: ''$'\\357\\273''Np' is not a column"},
        {"Np,S\n1000,\"0.0\"\"1\"\n", "f:2:6: S: '0.0\"1' is not a number"},
        {"Np,S\n1000,\"0.01\nx\"y\n", "f:3:3: a quoted field goes on after its closing quote"},
        {"Np,S\n1000,\"0.01\n\n", "f:2:6: a quoted field is not closed"},
        {"Np,S\n\n#\n1000,0.01,7", "f:4:11: more fields than the 2 the header names"},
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

}  // namespace
}  // namespace drill
