// Two games started on one save: the first owns it to the end, the second says so and never
// writes, so nothing the first one earned is undone.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "child_process.h"
#include "engine/json_file_preference_store.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

int saved_money(const fs::path& prefs) {
    Log quiet;
    return JsonFilePreferenceStore(prefs, quiet).get_int("Money_all", -1);
}

// Reads the first game's output up to the line that prints `expr`.
json value_of(test::ChildProcess& game, const std::string& expr) {
    for (std::string line; game.read_line(line);) {
        json j = json::parse(line, nullptr, false);
        if (j.is_object() && j.value("expr", "") == expr) return j["value"];
    }
    ADD_FAILURE() << "the game never printed " << expr;
    return nullptr;
}

TEST(TwoGames, TheSecondOneLeavesTheFirstOnesProgressIntact) {
    std::string name = (fs::temp_directory_path() / "zv_two_XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    const fs::path dir = name;
    const fs::path prefs = dir / "prefs.json";
    const std::vector<std::string> game = {ZORVANT_BINARY, "--headless", "--prefs",
                                           prefs.string(), "--script",   "-"};

    test::ChildProcess first(game);
    first.send(
        "prefs set Money_all int 700\nprefs set Level_2 int 0\nprefs save\nprefs get Money_all\n");
    ASSERT_EQ(value_of(first, "Money_all"), 700);

    // The second one: the menu tells the player, its writes stay in memory, its saves fail.
    test::ChildProcess second(game);
    second.send(
        "prefs get Money_all\n"
        "load Menu\n"
        "get @SaveNotice.visible\n"
        "get @SaveNotice.text\n"
        "prefs set Money_all int 5\n"
        "prefs set Level_2 int 1\n"
        "prefs save\n");
    EXPECT_EQ(second.wait(), 1) << "its save is refused: " << second.err();
    EXPECT_NE(second.out().find("another running game"), std::string::npos) << second.out();
    EXPECT_NE(second.out().find(R"("expr":"@SaveNotice.visible","value":true)"), std::string::npos)
        << second.out();
    EXPECT_NE(second.out().find("already running in another window"), std::string::npos)
        << second.out();
    EXPECT_NE(second.out().find(R"("expr":"Money_all","value":700)"), std::string::npos)
        << "it reads the save";
    EXPECT_EQ(saved_money(prefs), 700) << "not even its clean quit saves";

    // The first goes on as if nothing happened.
    first.send("prefs set Money_all int 800\nprefs save\nprefs get Money_all\n");
    EXPECT_EQ(value_of(first, "Money_all"), 800);
    EXPECT_EQ(first.wait(), 0) << first.err();
    EXPECT_EQ(saved_money(prefs), 800);
    Log quiet;
    EXPECT_EQ(JsonFilePreferenceStore(prefs, quiet).get_int("Level_2", -1), 0);

    // Once the first has quit, the next game owns the save.
    test::ChildProcess third(game);
    third.send("prefs set Money_all int 900\nprefs save\n");
    EXPECT_EQ(third.wait(), 0) << third.err();
    EXPECT_EQ(saved_money(prefs), 900);

    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace zv
