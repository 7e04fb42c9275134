// The level tool itself: the same description always gives the same scene, and a faulty
// description stops it with one message that names the file and the line.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "level_tool_run.h"

namespace {

namespace fs = std::filesystem;

using zv::level_tool::generate;
using zv::level_tool::Outcome;
using zv::level_tool::scratch;
using zv::level_tool::slurp;

// Runs the level tool on description files and judges it by its exit code, its error text and the
// scene it writes. One test generates a level again and compares it with the build's copy, a table
// of broken descriptions checks the error messages, and a valid description shows that the tool
// accepts what it should. Output goes to the scratch directory, where the broken cases share one
// pair of file names, so each case has to clear away the scene of the one before.
TEST(LevelGenerator, TheSameDescriptionGivesTheSameScene) {
    fs::path description = fs::path(ZORVANT_ASSET_DIR) / "levels" / "Level_1.lvl";
    fs::path built = fs::path(ZORVANT_GENERATED_DIR) / "scenes" / "Level_1.json";
    fs::path again = scratch() / "Level_1.json";
    ASSERT_EQ(generate(description, again).code, 0);
    std::string a = slurp(built), b = slurp(again);
    // Two unreadable or empty files would compare equal and pass.
    ASSERT_FALSE(a.empty());
    // Compared as a bool so that a failure doesn't print two whole scenes.
    EXPECT_TRUE(a == b) << "the build's Level_1 differs from a second generation";
}

// One broken description and the message expected for it. A line of 0 means that the fault belongs
// to no single line, as with a missing load, and only the file is looked for.
struct Fault {
    const char* what;
    const char* text;  // the description
    int line;          // the line the message must name
    const char* says;  // a piece of the message
};

// A small valid level; each case below breaks one line of it.
const char* const kGood =
    "season summer\n"
    "reward 100 150\n"
    "next Level_2\n"
    "road width=7\n"
    "  -150 -150\n"
    "  0 0\n"
    "  150 150\n"
    "load crates\n";

const Fault kFaults[] = {
    {"a misspelt keyword", "season summer\nreward 100 150\nnext Level_2\nhil 0 0 radius=20\n", 4,
     "did you mean 'hill'"},
    {"a number that is not one", "season summer\nreward 100 abc\n", 2, "must be a number"},
    {"an unknown option",
     "season summer\nreward 100 150\nnext Level_2\nhill 0 0 radius=20 hieght=3\n", 4,
     "no option 'hieght'"},
    {"a bend too tight for a truck",
     "season summer\nreward 100 150\nnext Level_2\nroad\n  -100 0\n  0 0\n  0 8\n  -100 8\nload "
     "crates\n",
     4, "radius"},
    {"a road off the map",
     "season summer\nsize 300 300\nreward 100 150\nnext Level_2\nroad\n  -100 0\n  400 0\nload "
     "crates\n",
     5, "leaves the map"},
    {"a delivery without a load",
     "season summer\nreward 100 150\nnext Level_2\nroad\n  -150 -150\n  150 150\n", 0,
     "needs a 'load'"},
    {"a reward that cannot be drawn", "season summer\nreward 150 100\n", 2, "MIN < MAX"},
    {"an unknown load",
     "season summer\nreward 100 150\nnext Level_2\nroad\n  -150 -150\n  150 150\nload pianos\n", 7,
     "load must be"},
    {"a climb too steep between fixed heights",
     "season summer\nreward 100 150\nnext Level_2\nroad grade=5\n  -150 -150 y=0\n  -120 -120 "
     "y=30\n  150 150\nload crates\n",
     4, "needs a 214% climb"},
    {"an unknown camera", "season summer\ncamera sideways\n", 2,
     "camera must be chase, cab or truck"},
};

class FaultyDescription : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultyDescription, StopsWithTheFileAndLine) {
    const Fault& f = GetParam();
    fs::path description = scratch() / "Broken.lvl";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool reads it.
    std::ofstream(description) << f.text;
    fs::path scene = scratch() / "Broken.json";
    // A scene left by an earlier run would fail the last check below; removing a file that isn't
    // there is no error.
    fs::remove(scene);
    Outcome run = generate(description, scene);
    EXPECT_EQ(run.code, 1) << f.what;
    // The colon after the number ends the match, so ":4:" can't be found in ":42:".
    std::string where =
        description.string() + ":" + (f.line ? std::to_string(f.line) + ":" : std::string());
    EXPECT_NE(run.err.find(where), std::string::npos) << f.what << ": " << run.err;
    EXPECT_NE(run.err.find(f.says), std::string::npos) << f.what << ": " << run.err;
    EXPECT_FALSE(fs::exists(scene)) << "a failed generation must not leave a scene behind";
}

// Each row runs as a test of its own, so a new fault needs only a new row in the table.
INSTANTIATE_TEST_SUITE_P(Faults, FaultyDescription, ::testing::ValuesIn(kFaults));

TEST(LevelGenerator, AGoodDescriptionMakesAScene) {
    fs::path description = scratch() / "Good.lvl";
    std::ofstream(description) << kGood;
    fs::path scene = scratch() / "Good.json";
    Outcome run = generate(description, scene);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(scene));
}

}  // namespace
