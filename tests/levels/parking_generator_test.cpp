// The level tool's parking kind: a faulty parking description stops it with the file, the line and
// the reason, and the list of parking levels the menu is made from agrees with the level scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level_tool_run.h"

namespace {

namespace fs = std::filesystem;

using zv::level_tool::generate;
using zv::level_tool::levelgen;
using zv::level_tool::Outcome;
using zv::level_tool::scratch;
using zv::level_tool::slurp;

// A small parking level; each fault below changes one line of it.
std::string good_level(const std::string& replace_from = "", const std::string& replace_to = "") {
    std::string text =
        "kind parking\n"                      // 1
        "season summer\n"                     // 2
        "size 200 200\n"                      // 3
        "number 1\n"                          // 4
        "next ParkingLevel_1\n"               // 5
        "times 30 45 60 90\n"                 // 6
        "rewards 300 200 100\n"               // 7
        "lot 0 0 40 50\n"                     // 8
        "start 0 -15 yaw=0\n"                 // 9
        "bay 0 10 yaw=0 width=6 length=14\n"  // 10
        "cones -4 3 -4 17\n";                 // 11
    // With the default empty strings the text comes back as it is. Only the first match is
    // replaced, and a string that is not found changes nothing: the level stays good and a fault
    // built on it then fails on its exit code.
    if (!replace_from.empty()) {
        auto at = text.find(replace_from);
        if (at != std::string::npos) text.replace(at, replace_from.size(), replace_to);
    }
    return text;
}

// One faulty description and the error it must cause. The text is the whole description, ready to
// be written to a file, not just the changed line.
struct Fault {
    const char* what;
    std::string text;
    int line;          // 0: the message names the file only
    const char* says;  // a piece of the message
};

std::vector<Fault> faults() {
    // The good bay is 6 wide and 14 long about (0, 10), so it spans x -3 to 3 and z 3 to 17. That
    // is why cones at x = -4 pass and cones at x = -1 stand in it, and why a start at z = 8 is
    // inside it. The steep deck climbs 3 over a ramp of 12, which is 25%. Times must grow
    // strictly: 60 followed by 60 is refused as well as 60 followed by 45.
    return {
        {"place times that do not increase", good_level("times 30 45 60 90", "times 30 60 45 90"),
         6, "times must increase"},
        {"a no-prize time before the third place",
         good_level("times 30 45 60 90", "times 30 45 60 60"), 6, "times must increase"},
        {"a first place at no time at all", good_level("times 30 45 60 90", "times 0 45 60 90"), 6,
         "above 0 s"},
        {"a reward below zero", good_level("rewards 300 200 100", "rewards 300 200 -5"), 7,
         "below zero"},
        {"a worse place paying more", good_level("rewards 300 200 100", "rewards 300 400 100"), 7,
         "more than place 1"},
        {"a missing bay", good_level("bay 0 10 yaw=0 width=6 length=14\n", ""), 0, "needs a bay"},
        {"a second bay", good_level("cones -4 3 -4 17\n", "bay 10 10 yaw=0\n"), 11, "one bay"},
        {"a bay the truck does not fit", good_level("width=6 length=14", "width=3 length=8"), 10,
         "cannot take the truck"},
        {"cones standing in the bay", good_level("cones -4 3 -4 17", "cones -1 3 -1 17"), 11,
         "stands in the bay"},
        {"a truck that starts in the bay", good_level("start 0 -15 yaw=0", "start 0 8 yaw=0"), 9,
         "start in the bay"},
        {"a start without a heading", good_level("start 0 -15 yaw=0", "start 0 -15"), 9,
         "needs yaw="},
        {"a delivery's load", good_level("cones -4 3 -4 17", "load crates"), 11, "has no 'load'"},
        {"no times", good_level("times 30 45 60 90\n", ""), 0, "'times T1 T2 T3 T4'"},
        {"no rewards", good_level("rewards 300 200 100\n", ""), 0, "'rewards R1 R2 R3'"},
        {"no number", good_level("number 1\n", ""), 0, "'number N'"},
        {"a misspelt parking keyword", good_level("cones -4 3 -4 17", "cone -4 3 -4 17"), 11,
         "did you mean 'cones'"},
        {"a ramp too steep", good_level("cones -4 3 -4 17", "deck 40 0 yaw=0 height=3 ramp=12"), 11,
         "steeper than 12%"},
        {"a way point without a heading", good_level("cones -4 3 -4 17", "way 5 0"), 11,
         "needs yaw="},
        {"a bay past the map's edge", good_level("bay 0 10", "bay 0 95"), 10,
         "too near the map's edge"},
        {"a barrier with one point", good_level("cones -4 3 -4 17", "barrier kind=fence 5 5"), 11,
         "two or more points"},
        {"an unknown kind of parked vehicle", good_level("cones -4 3 -4 17", "parked tractor 20 0"),
         11, "parked must be"},
    };
}

class FaultyParkingLevel : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultyParkingLevel, StopsWithTheFileLineAndReason) {
    const Fault& f = GetParam();
    fs::path description = scratch() / "ParkingLevel_1.lvl";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the tool reads it.
    std::ofstream(description) << f.text;
    fs::path scene = scratch() / "ParkingLevel_1.json";
    // Every fault uses the same scene path, so a scene left by an earlier test would make the last
    // check fail for the wrong reason.
    fs::remove(scene);
    Outcome run = generate(description, scene);
    // Exactly 1, not just non-zero: a shell that cannot find the tool gives 127, which must not
    // pass for a refused level.
    EXPECT_EQ(run.code, 1) << f.what;
    std::string where =
        description.string() + ":" + (f.line ? std::to_string(f.line) + ":" : std::string());
    EXPECT_NE(run.err.find(where), std::string::npos) << f.what << ": " << run.err;
    EXPECT_NE(run.err.find(f.says), std::string::npos) << f.what << ": " << run.err;
    EXPECT_FALSE(fs::exists(scene)) << "a failed generation must not leave a scene behind";
}

// The cases are numbered by their place in faults(), so the text in what is the readable clue to
// which one failed.
INSTANTIATE_TEST_SUITE_P(Faults, FaultyParkingLevel, ::testing::ValuesIn(faults()));

TEST(ParkingGenerator, AGoodLevelMakesASceneWithItsRecordBayAndStart) {
    fs::path description = scratch() / "ParkingLevel_1.lvl";
    std::ofstream(description) << good_level();
    fs::path scene = scratch() / "ParkingLevel_1.json";
    Outcome run = generate(description, scene);
    // Stops here on failure, with the tool's own message, because parsing an absent or empty scene
    // would throw instead.
    ASSERT_EQ(run.code, 0) << run.err;
    nlohmann::json data = nlohmann::json::parse(slurp(scene));
    std::vector<std::string> names;
    // Only the scene's top-level objects are gathered; the names below are looked for at that
    // level and not among children.
    for (const auto& o : data.at("objects")) names.push_back(o.at("name"));
    for (const char* wanted : {"GAMEMANAGERPARKING", "StartPosPlayerPark", "Parking_bay",
                               "Parking_plan", "Light_Sun", "Terrain"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    // No set-up and no interface: the parking scene the level is added to has those.
    for (const char* unwanted : {"LEVEL_MANAGER_ZMK1", "Truck_Player_Pos", "Route", "Finish"})
        EXPECT_EQ(std::find(names.begin(), names.end(), unwanted), names.end()) << unwanted;
}

// --- the list of parking levels ---------------------------------------------------------------

Outcome list(const fs::path& out, const std::vector<fs::path>& descriptions) {
    // The output path comes first and the descriptions follow in the order given. Each path is
    // quoted, since the command goes through the shell.
    std::string args = "--parking-list \"" + out.string() + "\"";
    for (const fs::path& d : descriptions) args += " \"" + d.string() + "\"";
    return levelgen(args);
}

// The name becomes the file's name; the number and the next level go into its text.
struct Listed {
    const char* name;
    int number;
    const char* next;
};

// The levels written into a folder of their own, for one run of the list.
std::vector<fs::path> write_levels(const std::string& folder, const std::vector<Listed>& levels) {
    std::vector<fs::path> paths;
    for (const Listed& l : levels) {
        fs::path p = scratch() / folder / (std::string(l.name) + ".lvl");
        fs::create_directories(p.parent_path());
        std::ofstream(p) << good_level("number 1\nnext ParkingLevel_1",
                                       "number " + std::to_string(l.number) + "\nnext " + l.next);
        paths.push_back(p);
    }
    return paths;
}

// The chain rules, one broken by each case: numbers run from 1 without a gap or a repeat, each
// level's next is the one after it, and the last level names itself.
TEST(ParkingList, RefusesAGapARepeatAndABrokenChain) {
    fs::path out = scratch() / "parking_levels.json";
    struct Case {
        const char* what;
        std::vector<Listed> levels;
        const char* says;
    };
    const Case cases[] = {
        {"a gap",
         {{"ParkingLevel_1", 1, "ParkingLevel_3"}, {"ParkingLevel_3", 3, "ParkingLevel_3"}},
         "level 2 is missing"},
        {"a repeat",
         {{"ParkingLevel_1", 1, "ParkingLevel_2"}, {"ParkingLevel_2", 1, "ParkingLevel_2"}},
         "is also"},
        {"a next level that is not the one after",
         {{"ParkingLevel_1", 1, "ParkingLevel_1"}, {"ParkingLevel_2", 2, "ParkingLevel_2"}},
         "the level after it is 'ParkingLevel_2'"},
        {"a last level that opens another",
         {{"ParkingLevel_1", 1, "ParkingLevel_2"}},
         "the last level opens itself"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // All cases write to the same list, so it is removed first for the check that a refused
        // run leaves none.
        fs::remove(out);
        // Each case gets its own folder, case1 to case4, as the same level names come back with
        // other numbers.
        Outcome run = list(out, write_levels("case" + std::to_string(++index), c.levels));
        EXPECT_EQ(run.code, 1) << c.what;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
        EXPECT_FALSE(fs::exists(out)) << c.what;
    }
}

TEST(ParkingList, ListsTheLevelsInOrderAndPassesOverOtherKinds) {
    fs::path out = scratch() / "parking_levels.json";
    fs::path delivery = fs::path(ZORVANT_ASSET_DIR) / "levels" / "Level_1.lvl";
    std::vector<fs::path> levels = write_levels(
        "ordered",
        {{"ParkingLevel_2", 2, "ParkingLevel_2"}, {"ParkingLevel_1", 1, "ParkingLevel_2"}});
    // Level 2 goes in first and level 1 last, with a delivery level between them, so the order
    // checked below can only come from the numbers.
    Outcome run = list(out, {levels[0], delivery, levels[1]});
    ASSERT_EQ(run.code, 0) << run.err;
    nlohmann::json data = nlohmann::json::parse(slurp(out));
    // Must hold before the entries are indexed below; it also shows that the delivery level was
    // left out.
    ASSERT_EQ(data.at("levels").size(), 2u);
    EXPECT_EQ(data["levels"][0]["id"], 1);
    EXPECT_EQ(data["levels"][0]["scene"], "ParkingLevel_1");
    EXPECT_EQ(data["levels"][1]["id"], 2);
    EXPECT_EQ(data["levels"][0]["times"], nlohmann::json::parse("[30, 45, 60, 90]"));
    EXPECT_EQ(data["levels"][0]["rewards"], nlohmann::json::parse("[300, 200, 100]"));
}

// The build's own list: the thirty levels, each as its scene's record says.
TEST(ParkingList, TheBuildsListAgreesWithItsLevelScenes) {
    nlohmann::json data =
        nlohmann::json::parse(slurp(fs::path(ZORVANT_GENERATED_DIR) / "parking_levels.json"));
    const auto& levels = data.at("levels");
    ASSERT_FALSE(levels.empty());
    int expected = 1;
    for (const auto& level : levels) {
        // Ids must count up from 1 in list order; the scene name and the next level below are
        // worked out from the same counter.
        ASSERT_EQ(level.at("id"), expected);
        std::string name = level.at("scene");
        EXPECT_EQ(name, "ParkingLevel_" + std::to_string(expected));
        nlohmann::json scene = nlohmann::json::parse(
            slurp(fs::path(ZORVANT_GENERATED_DIR) / "scenes" / (name + ".json")));
        // Points into the scene parsed in this pass of the loop, so it must not be kept beyond it.
        // The record has to be the object's first component.
        const nlohmann::json* record = nullptr;
        for (const auto& o : scene.at("objects"))
            if (o.at("name") == "GAMEMANAGERPARKING") record = &o.at("components").at(0);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->at("CurrentLevelParkingID"), expected);
        // The first and last entries are compared: times has four, the fourth being the no-prize
        // time, and rewards has three.
        EXPECT_EQ(record->at("Time1_Mesto1"), level["times"][0]) << name;
        EXPECT_EQ(record->at("Time1_Mesto4NoNagrada"), level["times"][3]) << name;
        EXPECT_EQ(record->at("Money_Nagrada1"), level["rewards"][0]) << name;
        EXPECT_EQ(record->at("Money_Nagrada3"), level["rewards"][2]) << name;
        // In a list of 30, level 29 must name ParkingLevel_30 and level 30 must name itself.
        bool last = expected == static_cast<int>(levels.size());
        EXPECT_EQ(record->at("namelevel"),
                  last ? name : "ParkingLevel_" + std::to_string(expected + 1));
        ++expected;
    }
}

}  // namespace
