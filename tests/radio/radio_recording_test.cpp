// The radio heard as a player hears it: the game itself runs a script headless while OpenAL Soft's
// wave writer records its mix, and the recording is read back. The scripts check what they can
// themselves (silence, sound, quieter); this test reads what they printed and the file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "audio/wave_recording.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int code = -1;
    std::vector<nlohmann::json> lines;
    std::string errors;
};

class RecordedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("zorvant_radio_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The game, headless, running `script` with its mix recorded into `wav`.
    GameRun run(const std::string& script, const fs::path& wav) {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        const std::string command = "'" + std::string(ZORVANT_BINARY) + "' --headless --record '" +
                                    wav.string() + "' --script '" + script + "' > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        GameRun r;
        r.code = WEXITSTATUS(std::system(command.c_str()));
        std::ifstream o(out);
        for (std::string line; std::getline(o, line);)
            if (auto j = nlohmann::json::parse(line, nullptr, false); !j.is_discarded())
                r.lines.push_back(j);
        std::ifstream e(err);
        r.errors.assign(std::istreambuf_iterator<char>(e), {});
        return r;
    }
    static std::vector<nlohmann::json> values_of(const GameRun& r, const std::string& expr) {
        std::vector<nlohmann::json> v;
        for (const auto& l : r.lines)
            if (l.value("expr", "") == expr) v.push_back(l["value"]);
        return v;
    }
    static bool logged(const GameRun& r, const std::string& text) {
        for (const auto& l : r.lines)
            if (l.contains("log") && l["log"].get<std::string>().find(text) != std::string::npos)
                return true;
        return false;
    }
    static std::string script(const char* name) {
        return std::string(ZORVANT_RADIO_SCRIPTS) + "/" + name;
    }

    fs::path dir;
};

TEST_F(RecordedRun, TheRadiosCheck) {
    const fs::path wav = dir / "radio_check.wav";
    GameRun r = run(script("radio_check.zvs"), wav);
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_TRUE(logged(r, "recording the sound into"));

    // The next station is stored.
    EXPECT_EQ(values_of(r, "RadioStanciaALL"), std::vector<nlohmann::json>{1});
    // The bars' heights differ from frame to frame while the music plays.
    for (const char* bar :
         {"MusicVisulisation.cubes[0].scale", "MusicVisulisation.cubes[1].scale"}) {
        SCOPED_TRACE(bar);
        std::set<float> heights;
        for (const auto& v : values_of(r, bar)) heights.insert(v[1].get<float>());
        EXPECT_EQ(heights.size(), values_of(r, bar).size());
        EXPECT_GT(*heights.rbegin(), 0.0f);
    }
    // Radio off: much quieter.
    const auto drop = values_of(r, "record expect quieter");
    ASSERT_EQ(drop.size(), 1u);
    EXPECT_GE(drop[0].get<double>(), 8.0);

    // The file: as long as the run, never clipping.
    WaveRecording file;
    ASSERT_EQ(file.open(wav.string()), "");
    const double seconds = static_cast<double>(file.frames()) / file.sample_rate();
    EXPECT_GT(seconds, 30.0);
    const MixLevel all = file.level(0, file.frames());
    EXPECT_LT(all.peak_db, -0.5);
    EXPECT_GT(all.rms_db, -40.0);
}

TEST_F(RecordedRun, VolumesFollowTheSliders) {
    GameRun r = run(script("radio_volumes.zvs"), dir / "radio_volumes.wav");
    ASSERT_EQ(r.code, 0) << r.errors;
    const auto drops = values_of(r, "record expect quieter");
    ASSERT_EQ(drops.size(), 2u);
    // The menu music's slider from 0.75 to 0.15 (14 dB); the radio's from 1 to 0.25 (12 dB),
    // heard alone.
    EXPECT_NEAR(drops[0].get<double>(), 14.0, 1.5);
    EXPECT_NEAR(drops[1].get<double>(), 12.0, 1.0);
    EXPECT_EQ(values_of(r, "Volumerradio"), std::vector<nlohmann::json>{0.25});
}

// The parking level's own music under the radio, heard when the radio is off, gone with the result.
TEST_F(RecordedRun, AParkingLevelsMusic) {
    GameRun r = run(script("parking_music.zvs"), dir / "parking.wav");
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(values_of(r, "ManagerParking.FINISH_PARKING_MANAGER"),
              std::vector<nlohmann::json>{true});
}

TEST_F(RecordedRun, ARecordingThatCannotBeWrittenSaysTheGameRunsSilent) {
    const fs::path script_file = dir / "menu.zvs";
    std::ofstream(script_file) << "load Menu\nseconds 0.5\nget engine.scene\n";
    GameRun r = run(script_file.string(), dir / "no" / "such" / "folder" / "x.wav");
    EXPECT_EQ(r.code, 0) << r.errors;
    EXPECT_TRUE(logged(r, "cannot be written: the game runs silent"));
    EXPECT_EQ(values_of(r, "engine.scene"), std::vector<nlohmann::json>{"Menu"});
}

}  // namespace
}  // namespace zv
