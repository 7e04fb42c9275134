// The main menu's own flow through the real Menu scene: the panel change, the seasons, the
// level-completed panel, coins and the bonus, the modes, quitting and rating, and the click.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio_model.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_panel.h"
#include "menu/menu_zv.h"
#include "menu/web_pages.h"
#include "menu_run.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using Stored = std::variant<int, float>;

// Each test starts in the main menu of a fresh install: its own save folder, and a run that has
// answered the start-up questions and has its click count back at zero. What a test changes in
// preferences or flags ends with its run, as both are made anew for the next test.
class MainMenu : public ::testing::Test {
  protected:
    // A fatal assertion inside first_run_to_menu() returns only from that helper, but googletest
    // then skips the test body, so no test goes on from a half-started app.
    MainMenu() : run(save) { run.first_run_to_menu(); }
    // The result is dereferenced unchecked, so the name must belong to an object that carries a
    // UiPanel itself; a name not in the scene throws in object().
    UiPanel& panel(std::string_view name) { return *run.object(name).get_component<UiPanel>(); }
    // Declared before the run on purpose: the run opens a file in this folder while being built,
    // and members are destroyed in reverse, so the folder is removed only after the engine is
    // gone.
    SaveFolder save;
    MenuRun run;
};

// The hide animation's real length sets the two moments looked at. With a hide of 0.15 s, the old
// panel must still be there at 0.10 s and be gone at 0.20 s, with the new one in its place.
TEST_F(MainMenu, APanelChangeHidesTheOldPanelWhenItsAnimationEndsThenShowsTheNew) {
    UiPanel& main = panel("MainPanel");
    UiPanel& modes = panel("GameModePanel");
    const float hide = main.animation_length("Hide_Panel");
    ASSERT_GT(hide, 0.0f);
    ASSERT_TRUE(run.click("ButtonStartGame"));
    EXPECT_EQ(run.clicks_heard(), 1);
    EXPECT_FALSE(main.accepts_input) << "at once, so a second tap cannot start it again";
    EXPECT_EQ(main.playing_name(), "Hide_Panel");
    // Refused because the hiding panel no longer accepts input, although it is still on screen.
    EXPECT_FALSE(run.click("ButtonStartGame"));
    run.seconds(hide - 0.05);
    EXPECT_TRUE(run.visible("MainPanel"));
    EXPECT_FALSE(run.visible("GameModePanel"));
    run.seconds(0.1);
    EXPECT_FALSE(run.visible("MainPanel"));
    EXPECT_TRUE(run.visible("GameModePanel"));
    EXPECT_TRUE(modes.accepts_input);
    EXPECT_EQ(modes.playing_name(), "Show_Panel");
    // The way back needs the same hide and show, which tap_through() waits out before the checks.
    run.tap_through("ButtonBackGameModePanel");
    EXPECT_TRUE(run.visible("MainPanel"));
    EXPECT_TRUE(main.accepts_input);
}

// A closed season's own handler does nothing, not even the click; the card beside it plays the
// locked sound and says what opens the season, as a locked level does.
TEST_F(MainMenu, AClosedSeasonOnlySaysWhatOpensItAndAnOpenOneShowsItsLevels) {
    run.tap_through("ButtonStartGame");
    run.tap_through("ButtonModeDelivery");
    run.tap_through("ButtonDeliveryPlay");
    // Discards the clicks of the three taps above, so the zero expected in the loop counts the
    // season buttons alone.
    run.clicks_heard();
    AudioModel& audio = run.engine().system<AudioModel>();
    // The season of the button being tapped; the notice names the one before it, so ButtonSeason2
    // must ask for the last level of season 1.
    int season_number = 2;
    for (const char* season : {"ButtonSeason2", "ButtonSeason3", "ButtonSeason4"}) {
        const std::size_t voices = audio.point_voices().size();
        EXPECT_TRUE(run.click(season)) << season << " can be tapped";
        EXPECT_EQ(run.clicks_heard(), 0) << season << ": not even the click";
        EXPECT_TRUE(panel("DostavkaLevelsMenu").accepts_input) << "no panel change begins";
        // Fatal, since the next line reads the last voice and needs the new one to be there.
        ASSERT_EQ(audio.point_voices().size(), voices + 1) << season;
        EXPECT_EQ(audio.point_voices().back().clip, "LockedLevel");
        EXPECT_TRUE(run.visible("SeasonLockedNotice")) << season;
        EXPECT_EQ(run.text("SeasonLockedNoticeTitle"), "SEASON LOCKED");
        EXPECT_EQ(run.text("SeasonLockedNoticeText"), "Finish the last level of season " +
                                                          std::to_string(season_number - 1) +
                                                          " to open this one.");
        ++season_number;
    }
    // No frame ran between the three taps, so this wait counts from the last notice and must
    // outlast it.
    run.seconds(2.6);
    EXPECT_FALSE(run.visible("SeasonLockedNotice"));
    // Longer than a panel change, so one wrongly started by a closed season would have shown by
    // now.
    run.seconds(0.5);
    EXPECT_TRUE(run.visible("DostavkaLevelsMenu"));
    run.tap_through("ButtonSeason1");
    EXPECT_TRUE(run.visible("SesonPanel1"));
    EXPECT_TRUE(run.visible("LevelButton_1"));

    // Opened in the store, a season follows at the next menu start.
    run.menu().Open_S1234();
    // The pictures are checked only after a fresh load, because that is when the opened seasons
    // take effect.
    run.load("Menu");
    EXPECT_EQ(run.object("ButtonSeason3").get_component<UiImage>()->picture, 2) << "open picture";
    run.menu().DOSTAVKA_SESON_3_SHOW();
    run.seconds(0.5);
    EXPECT_TRUE(run.visible("SesonPanel3"));
}

// The first completion pays 250 into an empty purse: the card shows the reward once, and the
// coin total it went into in the screen's coin badge, apart from the card.
TEST_F(MainMenu, TheLevelCompletedCardShowsTheRewardOnce) {
    // Both languages are tried because the reward text differs; flags and preferences are set
    // again on each pass, before the load that reads them, as the menu clears the completed flag.
    for (int language : {0, 1}) {
        flags::Menu_zv.LEVEL_COMPLETEDS = 1;
        flags::LEVEL_MANAGER_ZMK1.Money_Level_current = 250;
        // The total equals the reward on purpose: a card that also printed the total would give a
        // second "250" and fail the count.
        run.prefs().set_int("Money_all", 250);
        run.prefs().set_int("Perevods", language);
        run.load("Menu");
        ASSERT_TRUE(run.visible("LEVEL_COMP_PANEL"));
        int mentions = 0;
        // Walks the card and all its descendants with an explicit stack; hidden objects are
        // visited too, but only labels the player can see are counted.
        std::vector<const Object*> stack{&run.object("LevelCompletedCard")};
        while (!stack.empty()) {
            const Object* o = stack.back();
            stack.pop_back();
            for (const Object* c : o->children()) stack.push_back(c);
            const auto* label = o->get_component<UiLabel>();
            if (label && UiModel::visible(*o) && label->text.find("250") != std::string::npos)
                ++mentions;
        }
        EXPECT_EQ(mentions, 1) << "language " << language;
        EXPECT_EQ(run.text("LevelReward"), language == 0 ? "Reward: 250" : "Награда: 250");
        EXPECT_TRUE(run.visible("LevelCompletedCoins"));
        EXPECT_EQ(run.text("LevelCompletedMoney"), "$ 250");
    }
}

// The purse holds 1250 here, so the reward of 250 and the total cannot be mistaken for each other.
TEST_F(MainMenu, BackFromACompletedLevelShowsTheRewardAndOkLeadsToTheMainScreen) {
    flags::Menu_zv.LEVEL_COMPLETEDS = 1;
    flags::LEVEL_MANAGER_ZMK1.Money_Level_current = 250;
    run.prefs().set_int("Money_all", 1250);
    run.load("Menu");
    EXPECT_EQ(flags::Menu_zv.LEVEL_COMPLETEDS, 0) << "consumed";
    EXPECT_TRUE(run.visible("LEVEL_COMP_PANEL"));
    EXPECT_FALSE(run.visible("MainPanel"));
    EXPECT_EQ(run.text("LevelReward"), "Reward: 250");
    EXPECT_EQ(run.text("LevelCompletedMoney"), "$ 1250");
    // Empties the count so that the OK button's two clicks stand alone.
    run.clicks_heard();
    ASSERT_TRUE(run.click("ButtonLevelCompletedOk"));
    EXPECT_EQ(run.clicks_heard(), 2) << "the OK clicks twice";
    run.seconds(0.5);
    EXPECT_FALSE(run.visible("LEVEL_COMP_PANEL"));
    EXPECT_TRUE(run.visible("MainPanel"));

    // Nothing sets the flag again, so this load has to open on the main screen.
    run.load("Menu");
    EXPECT_FALSE(run.visible("LEVEL_COMP_PANEL")) << "an ordinary return shows the main screen";
    EXPECT_TRUE(run.visible("MainPanel"));
}

// With seasons 2 and 3 closed the bonus is 1000. From 12000 coins the watched video gives 13000,
// and the direct call to PlusMREWVID() gives 14000.
TEST_F(MainMenu, TheBonusFollowsTheSeasonsOpenedAndEveryPressPaysIt) {
    run.prefs().set_int("Seson_2_open", 0);
    run.prefs().set_int("Seson_3_open", 0);
    run.prefs().set_int("Money_all", 12000);
    run.load("Menu");
    EXPECT_EQ(run.menu().MplusRW, 1000);
    EXPECT_EQ(run.text("BonusAmount"), "1000");
    run.click("ButtonBonus");
    EXPECT_TRUE(run.visible("REWARDED_P_PANEL"));
    run.click("ButtonBonusPlayVideo");
    EXPECT_TRUE(run.visible("Panel_Start_money_rewarded"));
    EXPECT_EQ(run.text("BonusIs"), "Bonus is 1000 coins!");
    // Set before the tap, as the fake network shows and counts an interstitial only while one is
    // loaded.
    run.ads().loaded = true;
    ASSERT_TRUE(run.click("ButtonBonusWatch"));
    EXPECT_EQ(run.ads().shown, 1) << "the video is the interstitial, when one is ready";
    EXPECT_EQ(flags::Menu_zv.MY_MONEY_ALL, 13000);
    EXPECT_TRUE(run.visible("Panel_End_money_rewarded"));
    EXPECT_FALSE(run.visible("Panel_Start_money_rewarded"));
    run.click("ButtonBonusOk");
    EXPECT_FALSE(run.visible("REWARDED_P_PANEL"));
    run.menu().PlusMREWVID();
    // Read from the file without any save by the test, so the payment itself must have saved.
    EXPECT_EQ(save.on_disk().at("Money_all"), Stored(14000));
    // The label is given some frames to catch up with the new total.
    run.frames(40);
    EXPECT_EQ(run.text("MainMoney"), "$ 14000") << "plain digits, no grouping";
}

// The same call is made twice with only the loaded state changed, so the count going from 0 to 1
// depends on that alone.
TEST_F(MainMenu, AnAdvertIsShownOnlyWhenOneIsLoaded) {
    run.menu().AdsOnInters();
    EXPECT_EQ(run.ads().shown, 0);
    run.ads().loaded = true;
    run.menu().AdsOnInters();
    EXPECT_EQ(run.ads().shown, 1);
}

TEST_F(MainMenu, FreeRideAndTheMountainLoadTheirScenesInDeliveryMode) {
    // An empty scene under this name is enough for the load to succeed, without building the real
    // one.
    run.engine().scenes().add_scene("FREE_MODE",
                                    nlohmann::json{{"objects", nlohmann::json::array()}});
    run.tap_through("ButtonStartGame");
    run.clicks_heard();
    ASSERT_TRUE(run.click("ButtonModeFree"));
    // Counted before the next frame, since a scene load ends the voices that clicks_heard() looks
    // at.
    EXPECT_EQ(run.clicks_heard(), 0);
    EXPECT_TRUE(flags::Menu_zv.DostavkaSeasonsMode);
    run.frames(1);
    EXPECT_EQ(run.scene(), "FREE_MODE");

    // Back in the menu, in a build without the mountain scene: the menu stays as it was.
    run.load("Menu");
    std::vector<std::string> list = run.engine().scenes().build_list();
    // The name is blanked, not erased, so the other scenes keep their positions in the build list.
    for (std::string& name : list)
        if (name == "Level_gora") name.clear();
    run.engine().scenes().set_build_list(list);
    // Free ride left the mode on, so it has to be off here for the last check to show that the
    // refused load did not set it.
    EXPECT_FALSE(flags::Menu_zv.DostavkaSeasonsMode) << "the menu's load clears the mode";
    run.menu().LoadVerhGoraMode();
    run.frames(1);
    EXPECT_EQ(run.scene(), "Menu");
    EXPECT_FALSE(flags::Menu_zv.DostavkaSeasonsMode);
}

TEST_F(MainMenu, RateOpensTheStorePageAndQuitAsksFirstThenQuits) {
    ASSERT_TRUE(run.click("ButtonRate"));
    // Without this, two empty addresses would compare equal and the next check would pass with no
    // page opened.
    ASSERT_FALSE(store_page_url().empty());
    EXPECT_EQ(run.engine().app().last_opened_url, store_page_url());

    run.tap_through("ButtonExit");
    EXPECT_TRUE(run.visible("QuitQuestion"));
    run.tap_through("ButtonQuitNo");
    EXPECT_FALSE(run.engine().app().quit_requested);
    run.tap_through("ButtonExit");
    ASSERT_TRUE(run.click("ButtonQuitYes"));
    EXPECT_TRUE(run.engine().app().quit_requested);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(run.prefs().get_int("StartR", -1), 0);
    EXPECT_EQ(run.menu().ReKlama_start, 0);
}

// Memory and file are compared: the running preferences already hold 1, while the file still has
// the 0 of an earlier save.
TEST_F(MainMenu, TheMenuMarksItselfShownOnItsFirstFrameWithoutSaving) {
    EXPECT_EQ(run.prefs().get_int("StartR", -1), 1);
    EXPECT_EQ(save.on_disk().at("StartR"), Stored(0));
}

// Each clicks_heard() call also resets the count, so every expectation covers only the presses
// since the one before.
TEST_F(MainMenu, TheClickSoundsOnlyWhileTheGameSoundIsOn) {
    AudioModel& audio = run.engine().system<AudioModel>();
    run.menu().PlaySound_click_button();
    ASSERT_EQ(run.clicks_heard(), 1);
    // The click is played at the menu camera's own position.
    EXPECT_TRUE(audio.point_voices().back().position == run.object("MenuCamera").position());

    run.menu().SoundALLChange(0);  // off: judged before the change, so it clicks
    EXPECT_EQ(run.clicks_heard(), 1);
    EXPECT_TRUE(audio.paused()) << "all audio, the menu music too";
    run.menu().GEAR_CHANGE(1);
    run.menu().PlaySound_click_button();
    EXPECT_EQ(run.clicks_heard(), 0);
    run.menu().SoundALLChange(1);  // on: silent press
    EXPECT_EQ(run.clicks_heard(), 0);
    EXPECT_FALSE(audio.paused());
    flags::Menu_zv.AudioSound_Volume = 0.5f;  // only exactly 1 is on
    run.menu().PlaySound_click_button();
    EXPECT_EQ(run.clicks_heard(), 0);

    // Off when the menu starts: no click, everything paused from the start.
    run.prefs().set_float("AudioSoundVolume", 0.0f);
    // The stored volume is taken up when the menu starts, hence the reload after writing it.
    run.load("Menu");
    EXPECT_TRUE(audio.paused());
    run.click("ButtonStartGame");
    EXPECT_EQ(run.clicks_heard(), 0);
}

}  // namespace
}  // namespace zv
