// The game killed at random moments while it saves, again and again on one save, as a player's
// phone would kill it: after every kill the save is whole, the backup sane, and nothing the game
// had acknowledged as saved is lost.
//
// Each run saves a store the size of a long career (about 300 keys) over and over; every key of a
// save carries the save's number, so a torn or mixed file shows at once. The game prints the
// number after each save returns: that number is acknowledged. It is killed a random number of
// saves in, a random fraction of a save later.
//
// ZORVANT_KILLS sets how many kills (300 by default; many thousands for a long run by hand).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "engine/json_file_preference_store.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kKeys = 300;
constexpr int kSavesPerRun = 40;

int kills_wanted() {
    const char* text = std::getenv("ZORVANT_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 300;
}

// A script that saves `kSavesPerRun` times, numbering the saves from `first`.
std::string saving_script(int first) {
    std::string script;
    for (int n = first; n < first + kSavesPerRun; ++n) {
        const std::string k = std::to_string(n);
        for (int i = 0; i < kKeys; ++i) {
            script += (i % 2 ? "prefs set F" : "prefs set I") + std::to_string(i) +
                      (i % 2 ? " float " + k + ".5\n" : " int " + k + "\n");
        }
        script += "prefs set Save int " + k + "\nprefs save\nprefs get Save\n";
    }
    return script;
}

// Every key of a save that holds save number `n`.
::testing::AssertionResult whole(const PreferenceStore& store, int n) {
    if (store.entries().size() != kKeys + 1)
        return ::testing::AssertionFailure() << store.entries().size() << " keys";
    for (int i = 0; i < kKeys; i += 2) {
        if (store.get_int("I" + std::to_string(i), -1) != n)
            return ::testing::AssertionFailure() << "I" << i << " is not from save " << n;
        if (store.get_float("F" + std::to_string(i + 1), -1.0f) != static_cast<float>(n) + 0.5f)
            return ::testing::AssertionFailure() << "F" << i + 1 << " is not from save " << n;
    }
    return ::testing::AssertionSuccess();
}

TEST(KillTest, AGameKilledWhileSavingLosesNothingItAcknowledged) {
    std::string name = (fs::temp_directory_path() / "zv_kill_XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    const fs::path dir = name;
    const fs::path prefs = dir / "prefs.json";
    const fs::path script = dir / "saves.zvs";
    std::mt19937 rng(20240611);
    const int kills = kills_wanted();

    int saved = 0;  // the save number the file holds after the last kill (0: none yet)
    int acknowledged_total = 0;
    int cut_mid_write = 0;  // kills that left a save's scratch file behind
    int ahead = 0;          // kills after a save was in place but before it was acknowledged
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " of " + std::to_string(kills));
        std::ofstream(script, std::ios::trunc) << saving_script(saved + 1);
        test::ChildProcess game(
            {ZORVANT_BINARY, "--headless", "--prefs", prefs.string(), "--script", script.string()});
        ASSERT_TRUE(game.started());

        // Let it acknowledge a few saves, then kill it somewhere inside one of the next.
        const int acks_before_kill = std::uniform_int_distribution<int>(0, 6)(rng);
        int acknowledged = saved;
        std::string line;
        for (int a = 0; a < acks_before_kill && game.read_line(line); ++a) {
            const json j = json::parse(line, nullptr, false);
            if (j.is_object() && j.value("expr", "") == "Save")
                acknowledged = j["value"].get<int>();
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        game.kill();
        game.wait();
        // Acknowledgements printed before the kill but not yet read count too.
        std::istringstream rest(game.out());
        while (std::getline(rest, line)) {
            const json j = json::parse(line, nullptr, false);
            if (j.is_object() && j.value("expr", "") == "Save")
                acknowledged = j["value"].get<int>();
        }
        acknowledged_total += acknowledged - saved;

        for (const auto& entry : fs::directory_iterator(dir))
            cut_mid_write += entry.path().filename().string().find(".tmp.") != std::string::npos;

        Log log;
        JsonFilePreferenceStore store(prefs, log);
        ASSERT_TRUE(log.recent().empty())
            << "the next start finds the save whole: " << log.recent().front();
        const int now = store.get_int("Save", 0);
        ASSERT_GE(now, acknowledged) << "an acknowledged save was lost";
        ASSERT_LE(now, acknowledged + 1) << "at most the save under way when it was killed";
        if (now > 0) {
            ASSERT_TRUE(whole(store, now));
        }

        if (fs::exists(store.backup_path())) {
            Log backup_log;
            JsonFilePreferenceStore backup(store.backup_path(), backup_log);
            ASSERT_TRUE(backup_log.recent().empty()) << backup_log.recent().front();
            const int previous = backup.get_int("Save", 0);
            ASSERT_LE(previous, now) << "the backup is never newer than the save";
            ASSERT_TRUE(whole(backup, previous));
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string file = entry.path().filename().string();
            ASSERT_EQ(file.find("damaged"), std::string::npos) << file;
        }
        ahead += now > acknowledged;
        saved = now;
    }
    // Not a test that cannot fail: the kills did land among acknowledged saves.
    EXPECT_GT(acknowledged_total, kills / 2);
    RecordProperty("kills", kills);
    RecordProperty("saves_acknowledged", acknowledged_total);
    RecordProperty("cut_mid_write", cut_mid_write);
    RecordProperty("ahead_of_acknowledged", ahead);
    std::printf(
        "%d kills: %d saves acknowledged, %d kills inside a save's write, %d after a save but "
        "before its "
        "acknowledgement\n",
        kills, acknowledged_total, cut_mid_write, ahead);

    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace zv
