// The radio's neighbours: the camera it hangs under, the level music player, the equaliser's bars
// and the development plot.

#include <cmath>
#include <set>

#include "engine/debug_lines.h"
#include "engine/input_model.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "radio/music_manager_s.h"
#include "radio/music_spectrum_one.h"
#include "radio/music_visulisation.h"
#include "radio/parent_radio_camera.h"
#include "radio_fixture.h"

namespace zv {
namespace {

using RadioNeighbours = testing::RadioLevel;

TEST_F(RadioNeighbours, TheRadioHangsUnderTheCameraWhereItWas) {
    enter();
    Object* radio_object = find("Radio");
    EXPECT_EQ(radio_object->parent(), find("Camera"));
    EXPECT_NEAR(glm::distance(radio_object->position(), Vec3(1, 0, 0)), 0.0f, 1e-5f);
    find("Rig")->set_position(Vec3(50, 0, 0));
    EXPECT_NEAR(radio_object->position().x, 41.0f, 1e-4f);  // it rides with the camera
}

TEST_F(RadioNeighbours, WithoutACameraTheRadioStaysAndSaysSo) {
    enter();
    // A second level without the camera.
    nlohmann::json data = scene_data();
    data["objects"].erase(data["objects"].begin());
    engine->scenes().add_scene("NoCamera", data);
    engine->scenes().set_build_list({kScene, "NoCamera"});
    ASSERT_TRUE(engine->scenes().load("NoCamera"));
    engine->run_frames(2);
    EXPECT_EQ(find("Radio")->parent(), nullptr);
    EXPECT_EQ(log_lines_with("no object named \"Camera\""), 1);
}

// --- the equaliser ----------------------------------------------------------------------------

TEST_F(RadioNeighbours, TheEqualiserMakesItsRowOfBarsBesideTheAnchor) {
    struct Case {
        int bars;
        float width_scale;
    };
    for (Case c : {Case{5, 0.95f}, Case{3, 0.95f}, Case{1, 1.95f}}) {
        SCOPED_TRACE(c.bars);
        TearDown();
        SetUp();
        engine->system<UiModel>().set_screen_size(1920, 1080);
        enter();
        // numberOfObjects is scene data; set it on the loaded scene and start it again.
        auto* eq = find("Radio")->get_component<MusicVisulisation>();
        for (auto& h : eq->cubes) engine->destroy(h.get());
        engine->frame();
        eq->numberOfObjects = c.bars;
        eq->start();
        ASSERT_EQ(eq->cubes.size(), static_cast<std::size_t>(c.bars));
        for (int i = 0; i < c.bars; ++i) {
            Object* bar = eq->cubes[static_cast<std::size_t>(i)].get();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->parent(), find("Anchor"));
            const UiRect* rect = bar->get_component<UiRect>();
            // The screen's width / 4.5 / bars apart, at the canvas's own scale (1 at 1920).
            EXPECT_NEAR(rect->anchored_position.x,
                        static_cast<float>(i) * 1920.0f / 4.5f / static_cast<float>(c.bars), 1e-3f);
            EXPECT_FLOAT_EQ(rect->scale.x, c.width_scale);
        }
    }
}

TEST_F(RadioNeighbours, BarsFollowTheLowestBandsAndRestOnSilence) {
    AudioModel& audio = engine->system<AudioModel>();
    float level = 0.0f;
    // A stand-in for the sound output: band k reads level * (k + 1), whatever the window.
    audio.set_spectrum_hook([&](const AudioSource&, std::span<float> out, SpectrumWindow) {
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = level * static_cast<float>(k + 1);
    });
    enter();
    auto* eq = find("Radio")->get_component<MusicVisulisation>();
    ASSERT_EQ(eq->cubes.size(), 5u);
    level = 0.01f;
    engine->frame();
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(eq->cubes[i]->get_component<UiRect>()->scale.y,
                        0.01f * static_cast<float>(i + 1) * 16.0f);
    // The bars are found while the panel is closed and move there too.
    EXPECT_FALSE(UiModel::visible(*eq->cubes[0].get()));
    level = 0.0f;
    engine->frame();
    for (auto& bar : eq->cubes) EXPECT_EQ(bar->get_component<UiRect>()->scale.y, 0.0f);

    // A bar that lost its tag is no bar: only the tagged ones are moved.
    eq->cubes[4]->set_tag("Untagged");
    eq->start();
    EXPECT_EQ(eq->cubes.size(), 9u);  // four old ones and five new
    level = 0.02f;
    engine->frame();
    EXPECT_GT(eq->cubes[3]->get_component<UiRect>()->scale.y, 0.0f);
}

// --- the development plot -------------------------------------------------------------------

TEST_F(RadioNeighbours, TheSpectrumPlotIsDrawnOnlyWhenShown) {
    enter();
    AudioModel& audio = engine->system<AudioModel>();
    SpectrumWindow seen = SpectrumWindow::Hamming;
    audio.set_spectrum_hook([&](const AudioSource&, std::span<float> out, SpectrumWindow window) {
        if (out.size() == MusicSpectrumOne::kSpectrumSize) seen = window;
        std::fill(out.begin(), out.end(), 0.25f);
    });
    Object* radio_object = find("Radio");
    auto* plot = radio_object->add_component<MusicSpectrumOne>();
    engine->run_frames(2);
    auto& lines = engine->system<DebugLines>();
    EXPECT_EQ(seen, SpectrumWindow::BlackmanHarris);
    EXPECT_FLOAT_EQ(plot->spectrum[100], 0.25f);
    EXPECT_TRUE(lines.lines().empty());
    lines.set_shown(true);
    engine->frame();
    ASSERT_EQ(lines.lines().size(), 254u * 4u);
    const DebugLine& first_red = lines.lines()[0];
    EXPECT_EQ(first_red.from, Vec3(0.0f, 10.25f, 0.0f));
    EXPECT_EQ(first_red.to, Vec3(1.0f, 10.25f, 0.0f));
    const DebugLine& yellow = lines.lines()[4 * 9 + 3];  // j = 10
    EXPECT_NEAR(yellow.from.x, std::log(9.0f), 1e-6f);
    EXPECT_NEAR(yellow.to.y, std::log(0.25f), 1e-6f);
    lines.set_shown(false);
    engine->frame();
    EXPECT_TRUE(lines.lines().empty());
}

// --- the level music --------------------------------------------------------------------------

class LevelMusic : public testing::RadioLevel {
  protected:
    void enter_music(const std::vector<std::string>& songs) {
        engine->scenes().set_build_list({"Music"});
        nlohmann::json data = {{"objects",
                                {{{"name", "Music"},
                                  {"components",
                                   {{{"type", "AudioSource"}, {"play_on_awake", false}},
                                    {{"type", "MusicManagerS"}, {"songs", songs}}}}}}}};
        engine->scenes().add_scene("Music", data);
        ASSERT_TRUE(engine->scenes().load("Music"));
        engine->run_frames(2);
    }
    AudioSource& music() const { return *find("Music")->get_component<AudioSource>(); }
};

TEST_F(LevelMusic, PlaysTracksBackToBackAndIsMutedWhilePaused) {
    engine->system<AudioModel>().clips().add("House1", 0.5);
    engine->system<AudioModel>().clips().add("House2", 0.5);
    flags::MusicManagerS.pause_music = 0;
    enter_music({"House1", "House2"});
    EXPECT_EQ(flags::MusicManagerS.pause_music, 1);  // set when the scene starts
    ASSERT_TRUE(music().is_playing());
    std::set<std::string> heard;
    int quiet_in_a_row = 0;
    for (int f = 0; f < 600; ++f) {
        engine->frame();
        // A track ends after a frame's updates; the next starts in the next frame's.
        quiet_in_a_row = music().is_playing() ? 0 : quiet_in_a_row + 1;
        ASSERT_LE(quiet_in_a_row, 1) << f;
        heard.insert(music().clip);
    }
    EXPECT_EQ(heard.size(), 2u);

    flags::MusicManagerS.pause_music = 0;  // the pause toggle
    engine->frame();
    EXPECT_TRUE(music().mute);
    EXPECT_TRUE(music().is_playing());  // muted, not paused: the track goes on
    flags::MusicManagerS.pause_music = 1;
    engine->frame();
    EXPECT_FALSE(music().mute);
}

TEST_F(LevelMusic, TheTKeySkipsToAnotherTrack) {
    enter_music({"House1", "House2", "House3"});
    engine->run_frames(30);
    const double before = music().time();
    ASSERT_GT(before, 0.4);
    engine->system<InputModel>().queue_tap("T");
    engine->run_frames(2);  // down, then up: the release skips
    EXPECT_LT(music().time(), 0.1);
}

// The result's own music plays once a parking run or a level is over: the level music must not
// start again under it.
TEST_F(LevelMusic, StaysStoppedOnceTheLevelIsOver) {
    struct Case {
        const char* name;
        void (*end)();
    };
    const Case cases[] = {
        {"finish", [] { flags::Finish.Finish_level = 1; }},
        {"game over", [] { flags::GAME_PAUSE_zv.game_over = 1; }},
        {"parking finish", [] { flags::ManagerParking.FINISH_PARKING_MANAGER = true; }},
        {"parking game over", [] { flags::ManagerParking.GAME_OVER_PARKING_MANAGER = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enter_music({"House1", "House2"});
        ASSERT_TRUE(music().is_playing());
        c.end();
        music().stop();  // the parking controller stops the level music for its result
        engine->run_frames(120);
        EXPECT_FALSE(music().is_playing());
    }
}

// One music at a time: while the in-cab radio plays, the level music goes on muted.
TEST_F(LevelMusic, GivesWayToTheRadio) {
    engine->scenes().set_build_list({kScene});
    nlohmann::json data = scene_data();
    data["objects"].push_back(nlohmann::json::parse(R"({"name": "Music", "components": [
        {"type": "AudioSource", "play_on_awake": false},
        {"type": "MusicManagerS", "songs": ["House1", "House2"]}]})"));
    engine->scenes().add_scene(kScene, data);
    ASSERT_TRUE(engine->scenes().load(kScene));
    engine->run_frames(2);
    ASSERT_TRUE(music().is_playing());
    EXPECT_FALSE(music().mute);
    run_to_next_check();  // the radio starts its station
    engine->frame();
    EXPECT_TRUE(music().mute);
    EXPECT_TRUE(music().is_playing());
    manager().PLAY_ONOFF_RADIO();  // the player turns the radio off
    engine->frame();
    EXPECT_FALSE(music().mute);
}

TEST_F(LevelMusic, AListWithNothingToPlayIsSilentAndSaysSoOnce) {
    engine->system<AudioModel>().clips().mark_broken("House1", "does not decode");
    enter_music({"House1", "Missing"});
    engine->run_frames(100);
    EXPECT_FALSE(music().is_playing());
    EXPECT_EQ(log_lines_with("no track of its list can be played"), 1);
}

}  // namespace
}  // namespace zv
