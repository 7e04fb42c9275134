/*
 * Exercises the in-game controller through what it leaves behind: visible panels, time scale,
 * audio state, flags, stored preferences and the scene that gets loaded. A typical test enters the
 * level, raises a flag or calls a controller method, runs frames so that the controller reacts,
 * and reads the result. Preferences that are read when the level starts must be set before
 * entering it. Leaving a level takes a wait in game time, while run_seconds counts unscaled
 * frames, so at a time scale of 0.5 a wait needs twice as many.
 */
#include "delivery/game_pause_zv.h"

#include "delivery/level_manager_zmk1.h"
#include "delivery_test_fixture.h"
#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/input_model.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_slider.h"
#include "parking/manager_parking.h"
#include "platform/vehicle_package.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using GamePause = DeliveryLevelTest;

// Takes the engine as an argument because GamePause is just another name for the shared fixture,
// which has no audio helper of its own.
AudioModel& audio(Engine& engine) { return engine.system<AudioModel>(); }

// --- outcome panels
// ----------------------------------------------------------------------------------

TEST_F(GamePause, ALossAndAFinishSeenTogetherShowTheGameOverPanel) {
    enter_level();
    ASSERT_TRUE(visible("Game_Hud"));
    // Both flags are raised before the same frame, so the controller meets them together. The loss
    // wins, and the finish flag is cleared so that it cannot bring up the finish panel later.
    flags::GAME_PAUSE_zv.game_over = 1;
    flags::Finish.Finish_level = 1;
    run_frames(1);
    EXPECT_TRUE(visible("GameOverPanel"));
    EXPECT_FALSE(visible("FinishPanel"));
    EXPECT_FALSE(visible("Game_Hud"));
    EXPECT_FALSE(visible("DragCameraUI"));
    EXPECT_EQ(flags::Finish.Finish_level, 0);
}

TEST_F(GamePause, AFinishShowsTheFinishPanelUntilALaterLossReplacesIt) {
    enter_level();
    // Raising the flag is enough to stand in for reaching the finish; one frame lets the
    // controller notice it.
    flags::Finish.Finish_level = 1;
    run_frames(1);
    EXPECT_TRUE(visible("FinishPanel"));
    EXPECT_FALSE(visible("GameOverPanel"));
    EXPECT_FALSE(visible("Game_Hud"));

    flags::GAME_PAUSE_zv.game_over = 1;  // the load falls off before the player taps OK
    run_frames(1);
    EXPECT_TRUE(visible("GameOverPanel"));
    EXPECT_FALSE(visible("FinishPanel"));
}

// --- pause
// -------------------------------------------------------------------------------------------

TEST_F(GamePause, PauseStopsTimeAndSoundAndResumeBringsThemBack) {
    enter_level();
    // Set to 1 so that both changes can be seen: pausing must drop it to 0 and resuming must raise
    // it again.
    flags::MusicManagerS.pause_music = 1;
    // Pausing must request at least one memory reclaim, so the count is remembered from just
    // before it.
    const int reclaims = engine->reclaim_requests();

    controller().PauseEscape();
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 1);
    EXPECT_EQ(engine->time().time_scale, 0.0);
    EXPECT_TRUE(visible("PausePanel"));
    EXPECT_FALSE(visible("Game_Hud"));
    EXPECT_TRUE(audio(*engine).paused());
    EXPECT_EQ(flags::MusicManagerS.pause_music, 0);
    EXPECT_GT(engine->reclaim_requests(), reclaims);

    // Frames go on while the time scale is 0, and the controller's work in them must not close the
    // panel.
    run_frames(30);
    EXPECT_TRUE(visible("PausePanel"));

    controller().PauseEscape();
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 0);
    EXPECT_EQ(engine->time().time_scale, 1.0);
    EXPECT_FALSE(visible("PausePanel"));
    EXPECT_TRUE(visible("Game_Hud"));
    EXPECT_FALSE(audio(*engine).paused());
    EXPECT_EQ(flags::MusicManagerS.pause_music, 1);
}

TEST_F(GamePause, ResumingWithTheSoundSwitchedOffKeepsAllAudioPaused) {
    engine->prefs().set_float("AudioSoundVolume", 0.0f);
    enter_level();
    EXPECT_TRUE(audio(*engine).paused());
    // One call pauses and the next resumes. The flag check below proves that the pause has ended,
    // so the audio is silent because of the sound switch alone.
    controller().PauseEscape();
    controller().PauseEscape();
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 0);
    EXPECT_TRUE(audio(*engine).paused());
}

TEST_F(GamePause, TheBackKeyOnAnOutcomePanelOnlyReappliesTheSoundRule) {
    struct Case {
        float sound;
        bool audio_was_paused;
        bool audio_paused_after;
    };
    // A switch of 1.0 starts the audio and 0.0 pauses it, whatever its state was. A value in
    // between, such as 0.5, matches neither rule, so the last two rows expect the earlier state to
    // remain.
    const Case cases[] = {
        {1.0f, true, false}, {0.0f, false, true}, {0.5f, true, true}, {0.5f, false, false}};
    for (const Case& c : cases) {
        engine->prefs().set_float("AudioSoundVolume", c.sound);
        enter_level();
        flags::GAME_PAUSE_zv.game_over = 1;
        run_frames(1);
        // Set by hand after the outcome panel is up, so that what is read later comes from the
        // PauseEscape call and not from the level's start.
        audio(*engine).set_paused(c.audio_was_paused);
        controller().PauseEscape();
        EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 0);
        EXPECT_EQ(engine->time().time_scale, 1.0);
        EXPECT_FALSE(visible("PausePanel"));
        EXPECT_TRUE(visible("GameOverPanel"));
        EXPECT_EQ(audio(*engine).paused(), c.audio_paused_after) << "sound switch " << c.sound;
    }
}

TEST_F(GamePause, EscapeAndPPauseOnReleaseExceptWhileLeavingOrOnAParkingResult) {
    struct Case {
        const char* key;
        bool loading;
        bool parking_finished;
        bool parking_lost;
        bool pauses;
    };
    // The two keys each pause in plain driving. One row each covers leaving the level, a finished
    // parking and a lost parking, which block the pause, and Space shows that other keys do
    // nothing.
    const Case cases[] = {
        {"Escape", false, false, false, true}, {"P", false, false, false, true},
        {"Escape", true, false, false, false}, {"P", false, true, false, false},
        {"Escape", false, false, true, false}, {"Space", false, false, false, false},
    };
    for (const Case& c : cases) {
        enter_level();
        flags::GAME_PAUSE_zv.ISLOADINGMODE = c.loading;
        flags::ManagerParking.FINISH_PARKING_MANAGER = c.parking_finished;
        flags::ManagerParking.GAME_OVER_PARKING_MANAGER = c.parking_lost;
        auto& input = engine->system<InputModel>();
        // The tap spreads over two frames, which lets the test look between the press and the
        // release.
        input.queue_tap(c.key);
        run_frames(1);  // pressed
        EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 0)
            << c.key << ": pauses on release, not on press";
        run_frames(1);  // released
        EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, c.pauses ? 1 : 0) << c.key;
        // The flag outlives the scene and the time scale belongs to the engine, so both are put
        // back by hand before the next case loads its level.
        flags::GAME_PAUSE_zv.PAUSED_GAME = 0;
        engine->time().time_scale = 1.0;
    }
}

TEST_F(GamePause, TheLKeyStepsTheHeadlightsIndicatorRoundItsThreePictures) {
    enter_level();
    // The pointer can be kept over the loop because no scene is loaded in between.
    auto* indicator = find("LightButton")->get_component<UiImage>();
    auto& input = engine->system<InputModel>();
    // From 0 the key steps through 1 and 2 and back to 0. The flag doubles as the picture's index,
    // so both are compared with the same number.
    for (int expected : {1, 2, 0}) {
        input.queue_tap("L");
        run_frames(2);
        EXPECT_EQ(flags::GAME_PAUSE_zv.LightModeTrucks, expected);
        EXPECT_EQ(indicator->picture, expected);
    }
}

// --- leaving the level
// -----------------------------------------------------------------------------------

TEST_F(GamePause, ExitFromPauseWaitsOneSecondOfGameTimeAndSavesNothing) {
    enter_level();
    controller().PauseEscape();
    // Taken after pausing, so the final comparison covers the exit alone.
    const int saves = engine->prefs().save_count();
    controller().ExitMenu();
    EXPECT_TRUE(flags::GAME_PAUSE_zv.ISLOADINGMODE);

    run_frames(1);  // a wait of 0 s resumes on the next frame even while paused
    EXPECT_EQ(engine->time().time_scale, 1.0);
    EXPECT_FALSE(visible("PausePanel"));
    EXPECT_TRUE(visible("LoadingPanels"));

    engine->time().time_scale = 0.5;  // game time: the 1 s wait now takes 2 s of frames
    // At half speed 1.9 s of frames is 0.95 s of game time, just short of the wait; the next 0.2 s
    // brings it to 1.05 s.
    run_seconds(1.9);
    EXPECT_EQ(scene_name(), kLevel);
    run_seconds(0.2);
    EXPECT_EQ(scene_name(), "Menu");
    EXPECT_TRUE(flags::Menu_zv.showgdpr);
    // The flag is not tied to a scene, so leaving has to clear it or the pause would follow the
    // player into the menu.
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 0);
    EXPECT_EQ(engine->prefs().save_count(), saves);
}

TEST_F(GamePause, RestartFromPauseSavesAndReloadsAfterTwoSecondsWithoutCounting) {
    enter_level();
    controller().PauseEscape();
    // Remembered after the pause and before the restart, so the differences below belong to the
    // restart alone.
    const int saves = engine->prefs().save_count();
    const int loads = engine->scenes().loads_done();
    controller().RestartLevel_pause();
    // The restart lifts the pause itself, so its 2 s wait passes at normal speed: nothing has
    // loaded after 1.9 s, and the level is back by 2.1 s.
    run_seconds(1.9);
    EXPECT_EQ(engine->scenes().loads_done(), loads);
    run_seconds(0.2);
    EXPECT_EQ(engine->scenes().loads_done(), loads + 1);
    EXPECT_EQ(scene_name(), kLevel);
    EXPECT_EQ(engine->prefs().save_count(), saves + 1);
    EXPECT_EQ(engine->time().time_scale, 1.0);
    EXPECT_FALSE(audio(*engine).paused());
    // A restart from the pause panel leaves the advert counter alone; the counter belongs to
    // restarts after a lost level.
    EXPECT_EQ(flags::GAME_PAUSE_zv.ReklamaRestartC, 0);
}

// Each way out of the level waits in game time (it stalls if the game slows), then loads its
// scene; only the restarts and the completion save the store.
TEST_F(GamePause, LeavingSequencesWaitInGameTimeAndSaveOnlyWhenTheyShould) {
    struct Case {
        const char* name;
        // A pointer to the controller's method, so one loop can run the four ways out with the
        // same checks.
        void (GAME_PAUSE_zv::*operation)();
        // Seconds of game time between the call and the scene load.
        double wait;
        const char* scene_after;
        // Exact number of saves expected from the call until the new scene is loaded.
        int saves;
    };
    const Case cases[] = {
        {"ExitMenu", &GAME_PAUSE_zv::ExitMenu, 1.0, "Menu", 0},
        {"RestartLevel_pause", &GAME_PAUSE_zv::RestartLevel_pause, 2.0, kLevel, 1},
        {"RestartLevel", &GAME_PAUSE_zv::RestartLevel, 2.0, kLevel, 1},
        {"Complete_level_ok", &GAME_PAUSE_zv::Complete_level_ok, 4.0, "Menu", 1},
    };
    for (const Case& c : cases) {
        enter_level();
        const int saves = engine->prefs().save_count();
        const int loads = engine->scenes().loads_done();
        (controller().*c.operation)();
        // One frame lets the sequence begin and show its loading panel before time is slowed.
        run_frames(1);
        EXPECT_TRUE(visible("LoadingPanels")) << c.name;
        engine->time().time_scale = 0.5;
        // At half speed a wait takes twice its length in frames. For the 4 s completion, 7.9 s of
        // frames is about 3.95 s of game time and nothing may load yet; 0.2 s more passes the
        // mark.
        run_seconds(2 * c.wait - 0.1);
        EXPECT_EQ(engine->scenes().loads_done(), loads) << c.name << " left before its wait";
        run_seconds(0.2);
        EXPECT_EQ(engine->scenes().loads_done(), loads + 1) << c.name;
        EXPECT_EQ(scene_name(), c.scene_after) << c.name;
        EXPECT_EQ(engine->prefs().save_count() - saves, c.saves) << c.name;
        // The time scale belongs to the engine and not to the scene, so the next case would
        // otherwise begin at half speed.
        engine->time().time_scale = 1.0;
    }
}

// Splits a restart in two so that tests can look at the counter and the adverts between the tap
// and the reload, when a count of 3 can still be seen before it returns to 0.
class RestartAdverts : public DeliveryLevelTest {
  protected:
    // Loses the level and taps RESTART; returns once the restart's advert step has run.
    void lose_and_tap_restart(const std::string& level) {
        // Entering afresh each time lets the caller choose the level, while the counter lives in
        // the cross-scene flags and carries over.
        enter(level);
        flags::GAME_PAUSE_zv.game_over = 1;
        run_frames(1);
        controller().RestartLevel();
        run_frames(1);
    }
    // Runs just past the restart's 2 s wait, so the level has been loaded again when this returns.
    void finish_restart() { run_seconds(2.1); }
};

TEST_F(RestartAdverts, EveryThirdRestartAfterGameOverInARunShowsOneWhicheverTheLevels) {
    add_level("Level_2", 3, level_data());
    // Switches between two levels in an irregular order, so a count kept per level would reach 3
    // at the wrong restart.
    const char* levels[] = {kLevel, "Level_2", kLevel, "Level_2", "Level_2", kLevel};
    // Running total after each restart: the third and the sixth show an advert, which gives 0, 0,
    // 1, 1, 1, 2.
    const int expected_shown[] = {0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 6; ++i) {
        lose_and_tap_restart(levels[i]);
        // The counter reads 1, 2, 3 and again 1, 2, 3, since it drops to 0 between the third tap
        // and the fourth.
        EXPECT_EQ(flags::GAME_PAUSE_zv.ReklamaRestartC, i % 3 + 1) << "restart " << i + 1;
        EXPECT_EQ(ads->shown, expected_shown[i]) << "restart " << i + 1;
        finish_restart();
    }
    EXPECT_EQ(flags::GAME_PAUSE_zv.ReklamaRestartC, 0);
    EXPECT_TRUE(engine->log().contains("ReklamaRestartC3"));
    EXPECT_TRUE(engine->log().contains("ReklamaRestartC0"));
}

TEST_F(RestartAdverts, ANewRunCountsFromZero) {
    lose_and_tap_restart(kLevel);
    finish_restart();
    lose_and_tap_restart(kLevel);
    finish_restart();
    // The engine and its preferences stay while the flags are cleared. Two restarts before and two
    // after give a count of 2 and no advert; a count kept in the store would have reached 3 on the
    // next tap.
    reset_cross_scene_flags();  // the app is closed and started again
    // The reset also cleared the delivery mode that SetUp had switched on, so it has to be set
    // again.
    flags::Menu_zv.DostavkaSeasonsMode = true;
    lose_and_tap_restart(kLevel);
    finish_restart();
    lose_and_tap_restart(kLevel);
    EXPECT_EQ(flags::GAME_PAUSE_zv.ReklamaRestartC, 2);
    EXPECT_EQ(ads->shown, 0);
}

TEST_F(RestartAdverts, AThirdRestartWithNoAdvertLoadedStillRestartsAndResetsTheCount) {
    // The fake now refuses to show anything and leaves `shown` unchanged. The third restart must
    // still go through and clear the counter, not wait for an advert.
    ads->loaded = false;
    for (int i = 0; i < 3; ++i) {
        lose_and_tap_restart(kLevel);
        finish_restart();
    }
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(flags::GAME_PAUSE_zv.ReklamaRestartC, 0);
    EXPECT_EQ(scene_name(), kLevel);
}

TEST_F(GamePause, RestartAdvertCountShowsOnTheThirdTapAndStoresZeroAfterIt) {
    enter_level();
    struct Step {
        int count;
        int stored;
        int shown;
    };
    // Columns are the controller's own count, the stored value and the adverts shown so far. The
    // third tap shows the advert and stores 0 while the count stays at 3, so the fourth makes it
    // 4, stores 0 again and shows nothing more.
    const Step steps[] = {{1, 1, 0}, {2, 2, 0}, {3, 0, 1}, {4, 0, 1}};
    for (const Step& s : steps) {
        const int saves = engine->prefs().save_count();
        controller().Restart_Ads();
        EXPECT_EQ(controller().Rshowint, s.count);
        EXPECT_EQ(engine->prefs().get_int("ReShow", -1), s.stored);
        EXPECT_EQ(ads->shown, s.shown);
        // Each tap saves, including those that show no advert.
        EXPECT_GT(engine->prefs().save_count(), saves);
    }
    EXPECT_TRUE(engine->log().contains("ShowRe3"));
}

// --- completion
// --------------------------------------------------------------------------------------

TEST_F(GamePause, CompletionPaysOnceUnlocksAndSavesAfterFourSecondsThenOpensTheMenu) {
    PreferenceStore& prefs = engine->prefs();
    // Starting values are the opposite of what completion must write. In these keys 1 means locked
    // and 0 open, and a balance of 1000 lets the payment be told from a plain overwrite.
    prefs.set_int("Money_all", 1000);
    prefs.set_int("Level_s1", 1);
    prefs.set_int("Seson_2_open", 1);
    flags::Menu_zv.Seson_2_open_status = 1;
    enter_level();
    // Confirms the reward picked for this level, so the total expected at the end is 1000 + 250 =
    // 1250.
    ASSERT_EQ(flags::LEVEL_MANAGER_ZMK1.Money_Level_current, kReward);
    flags::Finish.Finish_level = 1;
    run_frames(1);
    ASSERT_TRUE(visible("FinishPanel"));

    // A double tap lands both taps in one frame.
    auto& ui = engine->system<UiModel>();
    ASSERT_TRUE(ui.click(*find("FinishOkButton")));
    // The result is ignored on purpose: the second tap may be refused or accepted, but the
    // payment, the save and the advert must each happen once.
    ui.click(*find("FinishOkButton"));
    // Counted after both taps and before any frame, so the single save expected at the end is the
    // one made by the sequence.
    const int saves = prefs.save_count();
    run_frames(1);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(visible("LoadingPanels"));

    // Still inside the 4 s wait. The balance is unchanged because payment and unlocking come at
    // its end, just before the menu loads.
    run_seconds(3.9);
    EXPECT_EQ(scene_name(), kLevel);
    EXPECT_EQ(prefs.get_int("Money_all", 0), 1000);
    run_seconds(0.2);
    EXPECT_EQ(scene_name(), "Menu");
    EXPECT_EQ(prefs.get_int("Money_all", 0), 1000 + kReward);
    EXPECT_EQ(prefs.get_int("Level_s1", 1), 0);
    EXPECT_EQ(prefs.get_int("LevelDone7", 0), 1) << "the mark on the level's button";
    EXPECT_EQ(prefs.get_int("ShowAp", 0), 1);
    // Index 7 closes season 1, so season 2 opens both in the store and in the flag, which the two
    // checks cover separately.
    EXPECT_EQ(prefs.get_int("Seson_2_open", 1), 0);
    EXPECT_EQ(flags::Menu_zv.Seson_2_open_status, 0);
    EXPECT_EQ(flags::Menu_zv.LEVEL_COMPLETEDS, 1);
    EXPECT_EQ(flags::Menu_zv.MY_MONEY_ALL, 0);  // the menu reloads it from the store
    // One save covers the money, the unlocks and the level's mark together.
    EXPECT_EQ(prefs.save_count(), saves + 1);
    EXPECT_EQ(ads->shown, 1);
}

TEST_F(GamePause, ALevelWithoutANextLevelKeyCompletesWithoutWritingAnEmptyKey) {
    // Index 8 lies one past the end of the list, so add_level extends it.
    add_level("FREE_MODE", 8, level_data(""));
    enter("FREE_MODE");
    controller().Complete_level_ok();
    run_seconds(4.1);
    EXPECT_EQ(scene_name(), "Menu");
    EXPECT_FALSE(engine->prefs().has_key(""));
    // No balance was stored beforehand, so the total is the reward alone: the level pays even
    // though it unlocks no successor.
    EXPECT_EQ(engine->prefs().get_int("Money_all", 0), kReward);
}

struct SeasonCase {
    // Where the level is placed in the build list; completion decides from this position whether a
    // season ends.
    int build_index;
    int season_opened;  // 0: none
};

class CompletionOpensSeason : public DeliveryLevelTest,
                              public ::testing::WithParamInterface<SeasonCase> {};

TEST_P(CompletionOpensSeason, OnlyTheLastLevelOfSeasonsOneToThreeOpensTheNext) {
    const SeasonCase c = GetParam();
    // Locks seasons 2 to 4 in both places where the state is kept, so opening the wrong one, or
    // updating just one place, shows up.
    for (int s = 2; s <= 4; ++s) {
        flags::Menu_zv.Seson_open_status(s) = 1;
        engine->prefs().set_int("Seson_" + std::to_string(s) + "_open", 1);
    }
    // The indices above 7 lie beyond the list and extend it, whereas 6 takes over an existing
    // slot.
    add_level("LevelUnderTest", c.build_index, level_data());
    enter("LevelUnderTest");
    controller().Complete_level_ok();
    run_seconds(4.1);
    ASSERT_EQ(scene_name(), "Menu");
    for (int s = 2; s <= 4; ++s) {
        // For index 14 season 3 must read 0 while seasons 2 and 4 still read 1.
        const int expected = s == c.season_opened ? 0 : 1;
        EXPECT_EQ(flags::Menu_zv.Seson_open_status(s), expected) << "season " << s;
        EXPECT_EQ(engine->prefs().get_int("Seson_" + std::to_string(s) + "_open", -1), expected)
            << "season " << s;
    }
}

// Indices 7, 14 and 21 end seasons 1, 2 and 3 and open 2, 3 and 4. Their neighbours 6, 13 and 22
// open nothing, which catches a boundary that is off by one.
INSTANTIATE_TEST_SUITE_P(BuildIndices, CompletionOpensSeason,
                         ::testing::Values(SeasonCase{6, 0}, SeasonCase{7, 2}, SeasonCase{13, 0},
                                           SeasonCase{14, 3}, SeasonCase{21, 4},
                                           SeasonCase{22, 0}));

// --- scene start: texts, sound, controls
// ---------------------------------------------------------------

TEST_F(GamePause, LevelTextsFollowTheStoredLanguageAndADamagedValueKeepsTheScenesTexts) {
    struct Case {
        int language;
        const char* resume;
        const char* finish;
        const char* wheel;
        const char* parking_task_start;
    };
    // Language 2 stands for a damaged value: the controller keeps the number it read but replaces
    // no text.
    const Case cases[] = {
        {0, "RESUME", "FINISH!", "STEERING WHEEL ", "\tIn parking mode"},
        {1, "ВЕРНУТЬСЯ В ИГРУ", "ФИНИШ!", "РУЛЬ", "В режиме парковки"},
        {2, "RESUME", "FINISH!", "STEERING WHEEL ", ""},  // the template's own texts
    };
    for (const Case& c : cases) {
        engine->prefs().set_int("Perevods", c.language);
        enter_level();
        EXPECT_EQ(controller().Perevod_game, c.language);
        EXPECT_EQ(controller().Text_pause[1]->text, c.resume);
        EXPECT_EQ(controller().Text_Finish[0]->text, c.finish);
        EXPECT_EQ(controller().TextControl[2]->text, c.wheel);
        // rfind with a start of 0 returns 0 when the text begins with the given words, so just the
        // opening of a long text is compared.
        EXPECT_EQ(controller().Text_parking_start[1]->text.rfind(c.parking_task_start, 0), 0u)
            << c.language;
    }
}

TEST_F(GamePause, TheSoundValueLabelFollowsTheMenusLanguageAndTheSwitch) {
    struct Case {
        int menu_language;
        float sound;
        const char* label;
    };
    const Case cases[] = {{0, 1.0f, "ON"}, {0, 0.0f, "OFF"}, {1, 1.0f, "ВКЛ"}, {1, 0.0f, "ВЫКЛ"}};
    for (const Case& c : cases) {
        // This label takes its language from the menu's flag, unlike the level texts, which read
        // the stored Perevods preference.
        flags::Menu_zv.Perevod_numers = c.menu_language;
        engine->prefs().set_float("AudioSoundVolume", c.sound);
        enter_level();
        // The switch at 1.0 gives the word for on and 0.0 the word for off, each in the menu's
        // language.
        EXPECT_EQ(controller().TextSound[5]->text, c.label);
    }
}

TEST_F(GamePause, StoredVolumesReachTheMasterVolumeTheSlidersAndTheTruck) {
    // The two volumes differ, so a mix-up between the master volume and the engine's would be
    // noticed.
    engine->prefs().set_float("SoundAllVolume", 0.4f);
    engine->prefs().set_float("CarEngineVolume", 0.3f);
    enter_level();
    EXPECT_FLOAT_EQ(audio(*engine).master_volume(), 0.4f);
    EXPECT_FLOAT_EQ(controller().SoundAllVolumeSlider->value, 0.4f);
    EXPECT_FLOAT_EQ(controller().CarEngineVolumeSlider->value, 0.3f);
    EXPECT_FLOAT_EQ(truck().max_engine_sound_volume, 0.3f);
}

TEST_F(GamePause, TheStoredControlChoiceSetsTheSchemeAndItsHighlight) {
    struct Case {
        int stored;
        int scheme;
        float highlight[3];
    };
    // Choices 0 to 2 each select a scheme and light one highlight. The joystick is set before each
    // load and belongs to none of them, so finding it still there after choice 3 proves that
    // nothing was applied.
    const Case cases[] = {
        {0, VehiclePackage::kTouchButtons, {1.0f, 0.5f, 0.5f}},
        {1, VehiclePackage::kSteeringWheel, {0.5f, 1.0f, 0.5f}},
        {2, VehiclePackage::kTilt, {0.5f, 0.5f, 1.0f}},
        {3,
         VehiclePackage::kJoystick,
         {0.5f, 0.5f, 0.5f}},  // unknown: scheme and highlights left alone
    };
    auto& package = engine->system<VehiclePackage>();
    for (const Case& c : cases) {
        package.set_mobile_scheme(VehiclePackage::kJoystick);
        engine->prefs().set_int("Controls", c.stored);
        enter_level();
        EXPECT_EQ(package.mobile_scheme(), c.scheme) << c.stored;
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(controller().ControlImage[static_cast<std::size_t>(i)]->tint.a,
                            c.highlight[i])
                << "choice " << c.stored << ", highlight " << i;
    }
}

// --- parking hand-over
// -------------------------------------------------------------------------------

TEST_F(GamePause, InAParkingLevelTheParkingControllerStartsAfterATenthOfASecond) {
    nlohmann::json data = level_data();
    // A parking level needs a starting place for the player, which the shared level data lacks.
    data["objects"].push_back({{"name", "StartPossPlayerParking"}, {"position", {5, 0, 5}}});
    add_level("ParkingScene1", 9, data);
    // SetUp switched delivery mode on, so it is turned off here and the parking flag raised before
    // the level is entered.
    flags::Menu_zv.DostavkaSeasonsMode = false;
    flags::ManagerParking.PARKING_MODE_GAME = true;

    enter("ParkingScene1");
    auto* parking = find("CANVAS_GAME")->get_component<ManagerParking>();
    ASSERT_NE(parking, nullptr);
    EXPECT_FALSE(parking->enabled());
    EXPECT_TRUE(visible("StartParkingPanel"));
    EXPECT_TRUE(visible("ParkingHUD"));
    // At a time scale of 0 half a second of frames adds no game time, so the delay of 0.1 s cannot
    // run out.
    engine->time().time_scale = 0.0;  // game time: held while paused
    run_seconds(0.5);
    EXPECT_FALSE(parking->started());
    engine->time().time_scale = 1.0;
    // Just over the 0.1 s delay; the parking controller must have started by then.
    run_seconds(0.12);
    EXPECT_TRUE(parking->started());
}

TEST_F(GamePause, OutsideParkingLevelsTheParkingControllerStaysDisabled) {
    enter_level();
    auto* parking = find("CANVAS_GAME")->get_component<ManagerParking>();
    ASSERT_NE(parking, nullptr);
    // Ten times the delay used in parking levels, so a start that was merely late would be caught
    // too.
    run_seconds(1.0);
    EXPECT_FALSE(parking->enabled());
    EXPECT_FALSE(parking->started());
    EXPECT_FALSE(find("ParkingMusic")->get_component<AudioSource>()->is_playing())
        << "the parking music plays in parking levels only";
}

}  // namespace
}  // namespace zv
