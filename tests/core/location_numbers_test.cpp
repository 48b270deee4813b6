// The run-time error report names the step that failed by its location
// number, so no two steps of the program may share one.  Every step
// announces itself in the source with step(n) or, in the dialogue, through a
// named location constant; this reads them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Occurrence {
    std::string file;
    std::string text;
};

std::map<int, std::vector<Occurrence>> locationNumbers() {
    const std::regex step(R"(\bstep\((\d+)\)|\bkLoc\w+\s*=\s*(\d+))");
    std::map<int, std::vector<Occurrence>> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DRILLCALC_SOURCE_DIR)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), step), end; it != end; ++it) {
            const std::string number = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            found[std::stoi(number)].push_back({entry.path().filename().string(), it->str()});
        }
    }
    return found;
}

TEST(LocationNumbers, EveryStepHasItsOwn) {
    const auto found = locationNumbers();
    // The calculation's stages and the dialogue's input steps are all there.
    ASSERT_GT(found.size(), 100u);
    EXPECT_TRUE(found.count(101) == 1 && found.count(252) == 1 && found.count(510) == 1);
    for (const auto& [number, places] : found) {
        if (places.size() == 1) continue;
        std::string where;
        for (const auto& p : places) where += " " + p.file + ": " + p.text + ";";
        ADD_FAILURE() << "location " << number << " is used" << where;
    }
}

}  // namespace
