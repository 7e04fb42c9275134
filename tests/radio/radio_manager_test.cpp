// The in-cab radio's rules: stations cycling and saved, the stored values read back (and clamped),
// the look for the end of a track every 100 frames, random order without repeats, the player's
// pause, silence in the pause menu and once the level is over, and what bad lists do.

#include <algorithm>
#include <map>
#include <set>

#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_slider.h"
#include "radio_fixture.h"
#include "state/key_catalogue.h"

namespace zv {
namespace {

class RadioManagerTest : public testing::RadioLevel {
  protected:
    std::string label() const { return find("Name")->get_component<UiLabel>()->text; }
    int play_picture() const { return find("Play")->get_component<UiImage>()->picture; }
};

TEST_F(RadioManagerTest, StationsCycleZeroOneTwoAndEveryChangeIsSaved) {
    enter();
    PreferenceStore& prefs = engine->prefs();
    struct Step {
        bool next;
        int station;
    };
    int saves = prefs.save_count();
    for (Step s : {Step{true, 1}, Step{true, 2}, Step{true, 0}, Step{false, 2}, Step{false, 1},
                   Step{false, 0}, Step{false, 2}}) {
        s.next ? manager().NEXT_TRACK_RADIO() : manager().PREV_TRACK_RADIO();
        EXPECT_EQ(manager().RadioStancia, s.station);
        EXPECT_EQ(key::RadioStanciaALL.read(prefs, -1), s.station);
        EXPECT_EQ(prefs.save_count(), ++saves);
    }
}

TEST_F(RadioManagerTest, TheNextStationPlaysAtTheNextLookWithItsName) {
    enter();
    run_to_next_check();
    EXPECT_EQ(label(), "Electro Hous (Kolvaring)");
    ASSERT_TRUE(player().is_playing());
    EXPECT_EQ(player().clip.rfind("House", 0), 0u);

    manager().NEXT_TRACK_RADIO();
    EXPECT_FALSE(player().is_playing());  // paused until the radio looks again
    EXPECT_EQ(label(), "Electro Hous (Kolvaring)");
    run_to_next_check();
    EXPECT_EQ(label(), "Rock (Kolvaring)");
    EXPECT_EQ(player().clip.rfind("Rock", 0), 0u);
    EXPECT_LE(player().time(), engine->time().frame_time + 1e-9);  // from the start
}

TEST_F(RadioManagerTest, StoredValuesComeBackWhenTheLevelStartsOutOfRangeOnesClamped) {
    struct Case {
        int station;
        float volume;
        int play;
        int want_station;
        float want_volume;
        int want_play;
        int want_picture;  // 0 the paused picture, 1 the playing one
    };
    const Case cases[] = {
        {1, 0.4f, 0, 1, 0.4f, 0, 1},
        {2, 1.0f, 1, 2, 1.0f, 1, 0},
        {7, 3.0f, 2, 2, 1.0f, 0, 1},     // a save from nowhere: the top station, full volume
        {-3, -0.5f, -1, 0, 0.0f, 0, 1},  // and the bottom ones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        TearDown();
        SetUp();
        PreferenceStore& prefs = engine->prefs();
        key::RadioStanciaALL.write(prefs, c.station);
        key::Volumerradio.write(prefs, c.volume);
        key::PLAY_RADIO.write(prefs, c.play);
        enter();
        EXPECT_EQ(manager().RadioStancia, c.want_station);
        EXPECT_FLOAT_EQ(manager().Volume_Radio, c.want_volume);
        EXPECT_FLOAT_EQ(player().volume, c.want_volume);
        EXPECT_FLOAT_EQ(find("Volume")->get_component<UiSlider>()->value, c.want_volume);
        EXPECT_EQ(manager().Play_radio, c.want_play);
        EXPECT_EQ(play_picture(), c.want_picture);
    }
}

TEST_F(RadioManagerTest, WithNothingStoredTheSceneValuesHold) {
    radio["RadioStancia"] = 2;
    radio["Play_radio"] = 1;
    enter();
    EXPECT_EQ(manager().RadioStancia, 2);
    EXPECT_EQ(manager().Play_radio, 1);
    EXPECT_FLOAT_EQ(manager().Volume_Radio, 1.0f);
    EXPECT_FALSE(engine->prefs().has_key("RadioStanciaALL"));  // reading writes nothing
}

TEST_F(RadioManagerTest, TheEndOfATrackIsNoticedOnlyEvery100Frames) {
    engine->system<AudioModel>().clips().add("House1", 0.5);  // 30 frames
    radio["songsPopsa"] = {"House1"};
    enter();
    run_to_next_check();
    ASSERT_TRUE(player().is_playing());
    const std::uint64_t started = engine->time().frame;
    engine->run_frames(31);
    EXPECT_FALSE(player().is_playing());
    // Nothing starts again before the next multiple of 100.
    while ((engine->time().frame + 1) % RadioManager::kCheckPeriod != 0) {
        engine->frame();
        ASSERT_FALSE(player().is_playing()) << engine->time().frame;
    }
    engine->frame();
    EXPECT_EQ(engine->time().frame, started + RadioManager::kCheckPeriod);
    EXPECT_TRUE(player().is_playing());  // a station of one track plays it again
}

TEST_F(RadioManagerTest, TracksComeInRandomOrderNeverTheSameTwiceInARow) {
    enter();
    std::map<std::string, int> heard;
    std::string last;
    for (int i = 0; i < 300; ++i) {
        run_to_next_check();
        ASSERT_TRUE(player().is_playing());
        EXPECT_NE(player().clip, last) << "track " << i;
        last = player().clip;
        ++heard[last];
        player().stop();  // the track has ended
    }
    ASSERT_EQ(heard.size(), 3u);
    for (auto& [track, times] : heard) EXPECT_GT(times, 60) << track;  // about 100 each
}

TEST_F(RadioManagerTest, ResumingStartsANewTrackNotThePausedOne) {
    enter();
    run_to_next_check();
    engine->run_frames(50);
    const std::string first = player().clip;
    manager().PLAY_ONOFF_RADIO();
    EXPECT_TRUE(player().paused());
    EXPECT_EQ(play_picture(), 0);
    EXPECT_EQ(key::PLAY_RADIO.read(engine->prefs(), -1), 1);
    run_to_next_check();
    run_to_next_check();
    EXPECT_TRUE(player().paused());  // the player's pause holds

    manager().PLAY_ONOFF_RADIO();
    EXPECT_EQ(play_picture(), 1);
    EXPECT_EQ(key::PLAY_RADIO.read(engine->prefs(), -1), 0);
    EXPECT_FALSE(player().is_playing());  // not resumed directly
    run_to_next_check();
    EXPECT_TRUE(player().is_playing());
    EXPECT_NE(player().clip, first);
    EXPECT_LE(player().time(), engine->time().frame_time + 1e-9);
}

TEST_F(RadioManagerTest, ChangingStationWhilePausedPlaysNothingUntilResumed) {
    enter();
    run_to_next_check();
    manager().PLAY_ONOFF_RADIO();
    manager().NEXT_TRACK_RADIO();
    EXPECT_EQ(key::RadioStanciaALL.read(engine->prefs(), -1), 1);
    run_to_next_check();
    EXPECT_FALSE(player().is_playing());
    EXPECT_EQ(label(), "Electro Hous (Kolvaring)");
    manager().PLAY_ONOFF_RADIO();
    run_to_next_check();
    EXPECT_EQ(label(), "Rock (Kolvaring)");
    EXPECT_EQ(player().clip.rfind("Rock", 0), 0u);
}

TEST_F(RadioManagerTest, ThePauseMenuHoldsTheRadioAndSilencesIt) {
    engine->system<AudioModel>().clips().add("House1", 0.5);
    radio["songsPopsa"] = {"House1"};
    enter();
    flags::GAME_PAUSE_zv.PAUSED_GAME = 1;
    engine->system<AudioModel>().set_paused(true);  // what the level controller's pause does
    run_to_next_check();
    run_to_next_check();
    EXPECT_FALSE(player().is_playing());  // no station looked at while paused
    EXPECT_EQ(label(), "RADIO");
    flags::GAME_PAUSE_zv.PAUSED_GAME = 0;
    engine->system<AudioModel>().set_paused(false);
    run_to_next_check();
    EXPECT_TRUE(player().is_playing());
}

// Once the level is lost or finished, the radio stays silent until the level is left, even when
// the outcome flags are cleared before the scene goes (as the leaving sequences clear them).
TEST_F(RadioManagerTest, OnceTheLevelIsOverTheRadioStaysSilent) {
    struct Case {
        const char* name;
        int* flag;
    };
    for (Case c : {Case{"game over", &flags::GAME_PAUSE_zv.game_over},
                   Case{"finish", &flags::Finish.Finish_level}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enter();
        run_to_next_check();
        ASSERT_TRUE(player().is_playing());
        *c.flag = 1;
        engine->frame();
        EXPECT_FALSE(player().is_playing());
        EXPECT_TRUE(manager().level_over());
        for (int i = 0; i < 3; ++i) {
            run_to_next_check();
            EXPECT_FALSE(player().is_playing());
        }
        *c.flag = 0;
        run_to_next_check();
        EXPECT_FALSE(player().is_playing());
        manager().RadioSt_Rock();
        EXPECT_FALSE(player().is_playing());
    }
}

TEST_F(RadioManagerTest, TheOpenButtonTogglesThePanel) {
    enter();
    EXPECT_TRUE(UiModel::visible(*find("OpenButton")));
    EXPECT_FALSE(UiModel::visible(*find("Panel")));
    ASSERT_TRUE(engine->system<UiModel>().click(*find("OpenButton")));
    EXPECT_FALSE(find("OpenButton")->active_self());
    EXPECT_TRUE(UiModel::visible(*find("Panel")));
    EXPECT_EQ(manager().RadioOnOFF, 1);
    manager().OPEN_RADIO();
    EXPECT_TRUE(find("OpenButton")->active_self());
    EXPECT_FALSE(find("Panel")->active_self());
}

TEST_F(RadioManagerTest, APanelOpenFromTheSceneStartsOpen) {
    radio["RadioOnOFF"] = 1;
    enter();
    EXPECT_FALSE(find("OpenButton")->active_self());
    EXPECT_TRUE(find("Panel")->active_self());
}

TEST_F(RadioManagerTest, TheVolumeSliderSetsThePlayerAndIsSaved) {
    enter();
    ASSERT_TRUE(engine->system<UiModel>().click(*find("OpenButton")));
    const int saves = engine->prefs().save_count();
    ASSERT_TRUE(engine->system<UiModel>().slide(*find("Volume"), 0.3f));
    EXPECT_FLOAT_EQ(manager().Volume_Radio, 0.3f);
    EXPECT_FLOAT_EQ(player().volume, 0.3f);
    EXPECT_FLOAT_EQ(key::Volumerradio.read(engine->prefs(), -1.0f), 0.3f);
    EXPECT_EQ(engine->prefs().save_count(), saves + 1);
}

TEST_F(RadioManagerTest, TheTwoFurtherStationsPlayTheirOwnListsWhenCalled) {
    enter();
    manager().RadioSt_Alternatava();
    EXPECT_EQ(label(), "Alternativa");
    EXPECT_EQ(player().clip, "Alt1");
    // While a track plays a routine only names its station; the ambient one not even that.
    manager().RadioSt_Ambient();
    EXPECT_EQ(label(), "Alternativa");
    EXPECT_EQ(player().clip, "Alt1");
    player().pause();
    manager().RadioSt_Ambient();
    EXPECT_EQ(label(), "Ambient");
    EXPECT_EQ(player().clip, "Amb1");
    // The station the radio looks at is still one of the three.
    run_to_next_check();
    EXPECT_EQ(label(), "Electro Hous (Kolvaring)");
    EXPECT_EQ(manager().RadioStancia, 0);
}

TEST_F(RadioManagerTest, BadListsPlayWhatTheyCanAndSaySoOnce) {
    AudioClipLibrary& clips = engine->system<AudioModel>().clips();
    clips.mark_broken("House2", "does not decode");
    radio["songsPopsa"] = {"House1", "House2", "Missing"};
    radio["songsRock"] = nlohmann::json::array();
    radio["songsHiHop"] = {"Nowhere"};
    enter();
    std::set<std::string> played;
    for (int i = 0; i < 20; ++i) {
        run_to_next_check();
        ASSERT_TRUE(player().is_playing());
        played.insert(player().clip);
        player().stop();
    }
    EXPECT_EQ(played, std::set<std::string>{"House1"});  // the broken and the unknown passed over
    EXPECT_EQ(log_lines_with("'Missing'"), 1);
    EXPECT_EQ(log_lines_with("'House2'"), 0);  // its fault was told when its file was loaded

    manager().NEXT_TRACK_RADIO();  // rock: an empty list
    for (int i = 0; i < 3; ++i) run_to_next_check();
    EXPECT_EQ(label(), "Rock (Kolvaring)");
    EXPECT_FALSE(player().is_playing());
    EXPECT_EQ(log_lines_with("\"Rock (Kolvaring)\" has no tracks"), 1);

    manager().NEXT_TRACK_RADIO();  // breaks: nothing it lists exists
    for (int i = 0; i < 3; ++i) run_to_next_check();
    EXPECT_EQ(label(), "Breaks (Kolvaring)");
    EXPECT_FALSE(player().is_playing());
    EXPECT_EQ(log_lines_with("'Nowhere'"), 1);
    EXPECT_EQ(log_lines_with("no track of station \"Breaks (Kolvaring)\""), 1);
}

}  // namespace
}  // namespace zv
