// The delivery level buttons of the season panels.

#include "menu/select_level.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio_model.h"
#include "engine/scene_manager.h"
#include "menu/menu_zv.h"
#include "menu_run.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using Stored = std::variant<int, float>;

// Expects the menu's main page, as after a fresh load. A failed ASSERT leaves just this helper,
// not the calling test, so the caller carries on and reports its own failures as well.
void open_season_1(MenuRun& run) {
    run.tap_through("ButtonStartGame");
    run.tap_through("ButtonModeDelivery");
    run.tap_through("ButtonDeliveryPlay");
    run.tap_through("ButtonSeason1");
    ASSERT_TRUE(run.visible("SesonPanel1"));
}

// The component belongs to the scene loaded at the moment, so the tests ask for it again after
// each reload rather than keep the reference.
SELECT_LEVEL& button(MenuRun& run, int level) {
    return *run.object("LevelButton_" + std::to_string(level)).get_component<SELECT_LEVEL>();
}

// One coin either side of the limit: 4999 leaves level 6 locked and 5000 opens it, so the
// comparison includes the price itself.
TEST(SelectLevel, AMoneyGatedLevelOpensForGoodAtExactlyItsPriceAndTakesNoCoins) {
    struct Case {
        int coins;
        bool opens;
    };
    for (Case c : {Case{4999, false}, Case{5000, true}}) {
        // Each case gets its own folder, because an unlock is permanent and would carry over to
        // the next case.
        SaveFolder save;
        MenuRun run(save);
        run.first_run_to_menu();
        ASSERT_EQ(button(run, 6).Open_amount_money, 5000);
        // Set before the reload, since buttons weigh the coins against their price on a new visit
        // to the menu, not while it stays open.
        run.prefs().set_int("Money_all", c.coins);
        run.load("Menu");
        open_season_1(run);
        EXPECT_EQ(button(run, 6).CLOSED, c.opens ? 0 : 1) << c.coins;
        // The test never calls save(), so a 0 in the file was saved by the unlock itself. With
        // 4999 coins the file still has the first run's 1.
        EXPECT_EQ(save.on_disk().at("Level_6"), Stored(c.opens ? 0 : 1)) << c.coins;
        // The price is a threshold, not a payment: the balance stays at 5000 after the unlock.
        EXPECT_EQ(flags::Menu_zv.MY_MONEY_ALL, c.coins);
        EXPECT_EQ(run.visible("LevelButton_6_Price"), !c.opens) << c.coins;
        EXPECT_EQ(run.visible("LevelButton_6_Number"), c.opens) << c.coins;
        EXPECT_EQ(run.text("LevelButton_6_PriceText"), "$ 5000");
        EXPECT_FALSE(run.visible("LevelButton_5_Price")) << "not money-gated: no price tag";
    }
}

TEST(SelectLevel, CoinsGainedWhileTheMenuIsOpenUnlockOnlyAtTheNextVisit) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    open_season_1(run);
    // Flag and store are both raised past the 5000 price, so whichever of them the button looked
    // at, a check repeated every frame would open it within the sixty frames below.
    flags::Menu_zv.MY_MONEY_ALL = 5100;
    run.prefs().set_int("Money_all", 5100);
    run.frames(60);
    EXPECT_EQ(button(run, 6).CLOSED, 1);
    run.load("Menu");
    open_season_1(run);
    EXPECT_EQ(button(run, 6).CLOSED, 0);
}

// A locked level plays its sound and, like the parking panel, says what opens it; it loads
// nothing.
TEST(SelectLevel, ALockedLevelPlaysItsSoundAndSaysWhatOpensIt) {
    struct Case {
        int level;
        int language;
        const char* title;
        const char* text;
    };
    // Level 2 has no price and level 6 costs 5000, which selects between the two wordings; each is
    // checked in both languages.
    const Case cases[] = {
        {2, 0, "LEVEL LOCKED", "Finish the level before it to open this one."},
        {6, 0, "LEVEL LOCKED", "Finish the level before it, or collect $ 5000, to open this one."},
        {2, 1, "УРОВЕНЬ ЗАКРЫТ", "Пройдите предыдущий уровень, чтобы открыть этот."},
        {6, 1, "УРОВЕНЬ ЗАКРЫТ",
         "Пройдите предыдущий уровень или соберите $ 5000, чтобы открыть этот."},
    };
    for (const Case& c : cases) {
        SaveFolder save;
        MenuRun run(save);
        run.first_run_to_menu();
        // The language is picked up at a menu start, hence the reload before the panel is opened.
        run.prefs().set_int("Perevods", c.language);
        run.load("Menu");
        open_season_1(run);
        AudioModel& audio = run.engine().system<AudioModel>();
        EXPECT_FALSE(run.visible("LevelLockedNotice1"));
        ASSERT_TRUE(run.click("LevelButton_" + std::to_string(c.level)));
        // Stops the test here if nothing played, because back() on an empty container is
        // undefined.
        ASSERT_FALSE(audio.point_voices().empty());
        EXPECT_EQ(audio.point_voices().back().clip, "LockedLevel");
        EXPECT_TRUE(run.visible("LevelLockedNotice1")) << c.level;
        EXPECT_EQ(run.text("LevelLockedNotice1Title"), c.title);
        EXPECT_EQ(run.text("LevelLockedNotice1Text"), c.text) << c.level;
        EXPECT_FALSE(flags::Menu_zv.DostavkaSeasonsMode);
        // An open level loads after one second, so a load wrongly begun by this tap would have
        // happened by now.
        run.seconds(1.5);
        EXPECT_FALSE(run.visible("LoadingPanel"));
        EXPECT_EQ(run.scene(), "Menu");
        // A second tap keeps the notice up for its own full moment.
        ASSERT_TRUE(run.click("LevelButton_3"));
        // Three seconds after the first tap, but only 1.5 after the second. The notice is gone 2.6
        // seconds after the second tap, so a timer still running from the first would have hidden
        // it before this point.
        run.seconds(1.5);
        EXPECT_TRUE(run.visible("LevelLockedNotice1"));
        run.seconds(1.1);
        EXPECT_FALSE(run.visible("LevelLockedNotice1"));
    }
}

// The mark of a completed level is what the store says: set by a completion (the level
// controller's tests), kept by the settings reset, cleared by the full reset.
TEST(SelectLevel, ACompletedLevelsMarkFollowsTheStore) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    open_season_1(run);
    for (int level = 1; level <= 7; ++level)
        EXPECT_FALSE(run.visible("LevelButton_" + std::to_string(level) + "_Done")) << level;

    run.prefs().set_int("LevelDone1", 1);
    // Level 1 is open from the start, but level 2 has to be opened here, or its lock would hide
    // the mark.
    run.prefs().set_int("Level_2", 0);
    run.prefs().set_int("LevelDone2", 1);
    run.prefs().set_int("LevelDone4", 1);  // a damaged save: marked, yet locked
    run.load("Menu");
    open_season_1(run);
    EXPECT_TRUE(run.visible("LevelButton_1_Done"));
    EXPECT_TRUE(run.visible("LevelButton_2_Done"));
    EXPECT_FALSE(run.visible("LevelButton_3_Done"));
    EXPECT_FALSE(run.visible("LevelButton_4_Done")) << "a locked level shows its lock, not a mark";

    // Despite its name this is the settings reset, called directly instead of through the
    // question; Delete_data() below is the full one.
    run.menu().Delete_Save_game();
    run.load("Menu");
    open_season_1(run);
    EXPECT_TRUE(run.visible("LevelButton_1_Done"))
        << "the settings reset keeps the delivery progress";

    run.menu().Delete_data();
    run.load("Menu");
    open_season_1(run);
    EXPECT_FALSE(run.visible("LevelButton_1_Done"));
    // The full reset writes 0 rather than removing the key.
    EXPECT_EQ(save.on_disk().at("LevelDone1"), Stored(0));
}

TEST(SelectLevel, AnOpenLevelShowsTheLoadingScreenNextFrameAndLoadsOneSecondLater) {
    SaveFolder save;
    MenuRun run(save);
    // An empty scene is enough: the load needs a name it can find, and the test looks at nothing
    // inside it.
    run.engine().scenes().add_scene("Level_1",
                                    nlohmann::json{{"objects", nlohmann::json::array()}});
    run.first_run_to_menu();
    open_season_1(run);
    ASSERT_TRUE(run.click("LevelButton_1"));
    EXPECT_TRUE(flags::Menu_zv.DostavkaSeasonsMode);
    EXPECT_FALSE(run.visible("LoadingPanel"));
    run.frames(1);
    EXPECT_TRUE(run.visible("LoadingPanel"));
    // The two waits bracket the delay: still in the menu after 0.9 seconds, in the level after
    // 1.1.
    run.seconds(0.9);
    EXPECT_EQ(run.scene(), "Menu");
    run.seconds(0.2);
    EXPECT_EQ(run.scene(), "Level_1");
    EXPECT_TRUE(flags::Menu_zv.DostavkaSeasonsMode) << "the level set-up creates the truck";
}

TEST(SelectLevel, ALevelMissingFromTheBuildLeavesThePlayerOnTheSeasonPanel) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    open_season_1(run);
    // Only the scene name is changed, so the button is still open and its tap goes all the way to
    // the failing load.
    button(run, 1).NameLevel = "Level_99";
    ASSERT_TRUE(run.click("LevelButton_1"));
    // Longer than the one-second delay, so the load has been tried and refused before anything is
    // checked.
    run.seconds(1.2);
    EXPECT_EQ(run.scene(), "Menu");
    EXPECT_FALSE(run.visible("LoadingPanel")) << "not stuck behind the loading screen";
    EXPECT_TRUE(run.visible("SesonPanel1"));
    // The tap on an open level sets this flag at once, so the failed load has to take it back.
    EXPECT_FALSE(flags::Menu_zv.DostavkaSeasonsMode);
    EXPECT_TRUE(run.engine().log().contains("no scene named Level_99 in the build list"));
}

TEST(SelectLevel, EveryButtonNamesItsLevelsKeyAndScene) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    for (int level = 1; level <= 28; ++level) {
        const SELECT_LEVEL& b = button(run, level);
        // Levels 8 to 14 count from 1 again in their store key: level 9 is Level_s2, yet its scene
        // is still Level_9. Mixing the two numberings would unlock the wrong level.
        const std::string key = level >= 8 && level <= 14 ? "Level_s" + std::to_string(level - 7)
                                                          : "Level_" + std::to_string(level);
        EXPECT_EQ(b.name_lv, key);
        EXPECT_EQ(b.NameLevel, "Level_" + std::to_string(level));
        EXPECT_TRUE(b.IsDoatavkaSesons);
    }
}

}  // namespace
}  // namespace zv
