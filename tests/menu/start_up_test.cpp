// The start-up scene and the first start of the menu: consent, what is saved and when, the
// language choice and the fades.

#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_panel.h"
#include "menu/black_screen.h"
#include "menu/menu_zv.h"
#include "menu/show_loading_screen.h"
#include "menu/web_pages.h"
#include "menu_run.h"
#include "saved_game_tables.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using Stored = std::variant<int, float>;
using Disk = std::map<std::string, Stored>;

// A missing key comes back as nullopt, so a comparison with a Stored value fails instead of
// throwing. The variant compares its type as well as its number: a float 1 on disk does not equal
// Stored(1), which holds an int.
std::optional<Stored> stored(const Disk& disk, const std::string& key) {
    auto it = disk.find(key);
    if (it == disk.end()) return std::nullopt;
    return it->second;
}

TEST(FreshInstall, TheConsentPanelWaitsAndNoAnswerCountsAsNoWithoutBeingSaved) {
    // The folder is declared before the run so that it outlives it. Tests that restart the game
    // build a second MenuRun on the same folder and see what the first one left there.
    SaveFolder save;
    MenuRun run(save);
    run.start_app();
    run.seconds(3.0);
    EXPECT_EQ(run.scene(), "Start");
    EXPECT_TRUE(run.visible("MenuGDPR"));
    EXPECT_TRUE(run.visible("MenuGDPRTextGDPR"));
    EXPECT_FALSE(run.visible("MenuGDPRTextYes"));
    EXPECT_FALSE(run.visible("LoadingPanel"));
    // The fallback of -1 tells a key that was set to 0 from one that was not set at all. Here the
    // 0 is already in the preferences while the disk is still empty.
    EXPECT_EQ(run.prefs().get_int("GDPR_SDK", -1), 0);
    EXPECT_TRUE(save.on_disk().empty()) << "nothing is saved before the player acts";
}

TEST(FreshInstall, YesThenCloseSavesTheAnswerAndTheMenuWritesEveryFirstRunDefault) {
    SaveFolder save;
    MenuRun run(save);
    run.start_app();
    ASSERT_TRUE(run.click("ButtonYes"));
    EXPECT_TRUE(run.visible("MenuGDPRTextYes"));
    EXPECT_FALSE(run.visible("MenuGDPRTextGDPR"));
    // The disk is read straight after the click, with no frame run and no close button pressed, so
    // the click itself has to do the saving.
    Disk answered = save.on_disk();
    EXPECT_EQ(stored(answered, "GDPR_SDK"), Stored(1));
    EXPECT_EQ(stored(answered, "Show_menu_gdpr"), Stored(0));

    ASSERT_TRUE(run.click("buutonCloseMenu2"));
    EXPECT_FALSE(run.visible("buutonCloseMenu")) << "both close buttons go at once";
    EXPECT_FALSE(run.visible("buutonCloseMenu2"));
    run.frames(1);
    EXPECT_TRUE(run.visible("LoadingPanel"));
    // The waits bracket the 1 s delay: after 0.9 s the start-up scene must still be there, and
    // after 1.2 s and one more frame the menu must have replaced it.
    run.seconds(0.9);
    EXPECT_EQ(run.scene(), "Start") << "the menu loads 1 s after the loading panel shows";
    run.seconds(0.3);
    run.frames(1);
    ASSERT_EQ(run.scene(), "Menu");

    Disk disk = save.on_disk();
    // Each default is compared by type and number, so a switch written as an int where the table
    // has a float fails here, with its key in the message.
    for (auto& [key, value] : tables::first_run()) EXPECT_EQ(stored(disk, key), value) << key;
    EXPECT_EQ(stored(disk, "New_Game1"), Stored(1));
    // The answer given on the start-up screen stands.
    EXPECT_EQ(stored(disk, "GDPR_SDK"), Stored(1));
    EXPECT_EQ(stored(disk, "Show_menu_gdpr"), Stored(0));
    EXPECT_EQ(run.menu().GDPR_GET, 1);
    EXPECT_TRUE(run.menu().GDPR_GET_BOOL);
    EXPECT_EQ(run.ads().initialize_calls, 1);
    EXPECT_TRUE(run.ads().last_consent) << "the advertiser is told the player agreed";
    EXPECT_EQ(run.ads().last_key, MenuRun::kAppKey);
    EXPECT_EQ(run.ads().cache_calls, 1);
    EXPECT_EQ(run.engine().display().quality_level, 3);
    EXPECT_EQ(run.text("MainMoney"), "$ 0");
}

TEST(Consent, TheLastAnswerWins) {
    SaveFolder save;
    MenuRun run(save);
    run.start_app();
    run.click("ButtonYes");
    run.click("ButtonNo");
    EXPECT_TRUE(run.visible("MenuGDPRTextNo"));
    EXPECT_FALSE(run.visible("MenuGDPRTextYes"));
    // No then overwrites the 1 that Yes had saved, so the disk must hold 0 and not the first
    // answer.
    EXPECT_EQ(stored(save.on_disk(), "GDPR_SDK"), Stored(0));
}

TEST(Consent, AnAnsweredQuestionGoesStraightToTheMenuAtTheNextStart) {
    SaveFolder save;
    { MenuRun(save).first_run_to_menu(); }  // killed in the menu, no clean quit
    // The first run is gone by now, so this one knows about the answer only through what had
    // reached the folder.
    MenuRun run(save);
    // The scene is loaded directly so that the frames can be counted: after one the opaque loading
    // panel is up, after two the menu has taken over, with no 1 s wait as there is after closing
    // the consent panel.
    ASSERT_TRUE(run.engine().scenes().load("Start"));
    run.frames(1);
    ASSERT_EQ(run.scene(), "Start");
    EXPECT_TRUE(run.visible("LoadingPanel")) << "the loading panel covers the way on";
    EXPECT_FLOAT_EQ(run.object("LoadingPanel").get_component<UiPanel>()->opacity, 1.0f);
    run.frames(1);
    EXPECT_EQ(run.scene(), "Menu");
    run.frames(1);
    EXPECT_TRUE(run.ads().last_consent);
}

TEST(Consent, ClosingWithoutAnAnswerAsksAgainAtTheNextStart) {
    SaveFolder save;
    {
        MenuRun run(save);
        run.start_app();
        run.click("buutonCloseMenu");
        run.seconds(1.2);
        run.frames(1);
        ASSERT_EQ(run.scene(), "Menu");
        // Closing without an answer still leads to the menu, and the advertiser is told no.
        EXPECT_FALSE(run.ads().last_consent);
    }
    MenuRun run(save);
    run.start_app();
    // Two seconds is longer than the 1.2 s that took the first run to the menu, so a scene that is
    // still "Start" is really waiting for the player.
    run.seconds(2.0);
    EXPECT_EQ(run.scene(), "Start");
    EXPECT_TRUE(run.visible("MenuGDPR"));
}

TEST(Consent, AResetInTheMenuRevokesTheAnswerAndAsksAgainAtTheNextStart) {
    SaveFolder save;
    {
        MenuRun run(save);
        run.first_run_to_menu();
        run.menu().MenuGDPR_SHOW();
        ASSERT_TRUE(run.click("ButtonGdprAskAgain"));
        // The reset leaves the player in the menu; two frames later the consent is 0 both in the
        // menu's field and in the preferences.
        run.frames(2);
        EXPECT_EQ(run.scene(), "Menu");
        EXPECT_EQ(run.menu().GDPR_GET, 0) << "no consent until the question is answered again";
        EXPECT_EQ(run.prefs().get_int("GDPR_SDK", -1), 0);
        EXPECT_FALSE(run.ads().last_consent);
    }  // killed: the reset must already be on disk
    MenuRun run(save);
    run.start_app();
    EXPECT_EQ(run.scene(), "Start");
    EXPECT_TRUE(run.visible("MenuGDPR"));
    EXPECT_EQ(run.prefs().get_int("GDPR_SDK", -1), 1)
        << "the reset's own write, cleared by the menu";
    // The preference reads 1 at this point although nobody has agreed. Closing without an answer
    // must not let that 1 pass as consent, which is why the menu and the advertiser are checked
    // again below.
    run.click("buutonCloseMenu");
    run.seconds(1.2);
    run.frames(1);
    ASSERT_EQ(run.scene(), "Menu");
    EXPECT_EQ(run.menu().GDPR_GET, 0);
    EXPECT_FALSE(run.ads().last_consent);
}

TEST(Consent, AnAnswerChangedInTheMenuIsSavedAndToldToTheAdvertiserAtTheNextMenuStart) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    run.menu().MenuGDPR_SHOW();
    ASSERT_TRUE(run.click("ButtonGdprNo"));
    EXPECT_TRUE(run.visible("MenuGDPRTextNo"));
    // Saved by the No button itself, before the panel is closed.
    EXPECT_EQ(stored(save.on_disk(), "GDPR_SDK"), Stored(0));
    run.click("ButtonGdprClose");
    EXPECT_FALSE(run.visible("MenuGDPR"));
    // The advertiser hears of the new answer when the menu scene starts again. The first start
    // made one initialise call, and this load makes the second.
    run.load("Menu");
    EXPECT_FALSE(run.ads().last_consent);
    EXPECT_EQ(run.ads().initialize_calls, 2) << "initialised at every menu start";
}

TEST(StartUpLanguage, TogglingTwiceComesBackAndNothingIsSaved) {
    SaveFolder save;
    MenuRun run(save);
    run.start_app();
    run.click("ButtonLanguage");
    run.click("ButtonLanguage");
    EXPECT_EQ(run.text("ButtonLanguage"), "ENGLISH");
    EXPECT_EQ(run.text("ButtonYes"), "YES");
    // Both language keys read 0 and not the fallback -1, so the toggles did write them to the
    // preferences, yet none of it has reached the disk.
    EXPECT_EQ(run.prefs().get_int("Perevods", -1), 0);
    EXPECT_EQ(run.prefs().get_int("Rus_Eng_translations", -1), 0);
    EXPECT_TRUE(save.on_disk().empty());
}

TEST(StartUpLanguage, RussianChosenOnTheFirstRunIsTheMenusLanguage) {
    SaveFolder save;
    MenuRun run(save);
    run.start_app();
    run.click("ButtonLanguage");
    EXPECT_EQ(run.text("ButtonLanguage"), "RUSSIAN")
        << "the language's name stays in Latin letters";
    EXPECT_EQ(run.text("ButtonYes"), "ДА");
    EXPECT_EQ(run.text("ButtonPrivacyPolicy"), "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ");
    EXPECT_EQ(run.text("NetworkName"), "ZORVANT ADS");
    EXPECT_EQ(run.text("TextLoading"), "ЗАГРУЗКА");
    // The consent text is two objects, one for each language, and the switch shows one and hides
    // the other instead of changing a label.
    EXPECT_TRUE(run.visible("MenuGDPRTextGDPR_RUS"));
    EXPECT_FALSE(run.visible("MenuGDPRTextGDPR_ENG"));
    EXPECT_EQ(run.object("Flag").get_component<UiImage>()->picture, 1);

    run.click("ButtonYes");
    run.click("buutonCloseMenu");
    run.seconds(1.2);
    run.frames(1);
    ASSERT_EQ(run.scene(), "Menu");
    // The choice made before the menu existed has to arrive in three places: the menu's labels,
    // the cross-scene flag and the disk.
    EXPECT_EQ(run.text("ButtonStartGame"), "НАЧАТЬ ИГРУ");
    EXPECT_EQ(flags::Menu_zv.Text_Perevod, 1);
    EXPECT_EQ(stored(save.on_disk(), "Perevods"), Stored(1));
}

TEST(StartUp, ThePrivacyLinkOpensTheBuildsPage) {
    SaveFolder save;
    MenuRun run(save);
    run.start_app();
    run.click("ButtonPrivacyPolicy");
    // With an empty address the comparison below could pass although no page was opened, so the
    // test stops here in that case.
    ASSERT_FALSE(privacy_policy_url().empty());
    EXPECT_EQ(run.engine().app().last_opened_url, privacy_policy_url());
}

// --- fades ---

TEST(Fades, ACoverClearsOverTwoSecondsOfGameTimeAndWaitsWhilePaused) {
    Engine engine(EngineConfig{}, nullptr);
    Object* o = engine.scene().create_object("Cover");
    auto* panel = o->add_component<UiPanel>();
    o->add_component<BlackScreen>();
    // The cover is destroyed when its fade ends. The handle then tests false, where the raw
    // pointers o and panel would dangle, so the last check asks only the handle.
    ObjectHandle cover(o);
    engine.time().time_scale = 0.0;
    // At 60 frames a second this is 3 s, longer than the whole fade, so a fade that ignored the
    // time scale would be over.
    engine.run_frames(180);
    ASSERT_TRUE(cover);
    EXPECT_GT(panel->opacity, 0.99f);
    engine.time().time_scale = 1.0;
    // One second of a two-second fade leaves half the opacity. The 66 frames after it bring the
    // total to 2.1 s, just past the end.
    engine.run_frames(60);
    ASSERT_TRUE(cover);
    EXPECT_NEAR(panel->opacity, 0.5f, 0.02f);
    engine.run_frames(66);
    EXPECT_FALSE(cover);
}

TEST(Fades, TheStartUpSceneShowsAtOnceAndTheMenuAfterItFadesIn) {
    // A cold start has nothing to fade from; the scene change to the menu keeps its fade.
    SaveFolder save;
    MenuRun run(save);
    run.start_app();
    // All objects of the scene are searched, not one by name, so a fade added under another name
    // is caught too, and the message gives its path.
    for (const auto& o : run.engine().scene().objects())
        EXPECT_EQ(o->get_component<BlackScreen>(), nullptr) << o->path();
    run.click("buutonCloseMenu");
    run.seconds(1.2);
    run.frames(1);
    ASSERT_EQ(run.scene(), "Menu");
    EXPECT_GT(run.object("BlackScreenCover").get_component<UiPanel>()->opacity, 0.9f);
}

TEST(Fades, TheLoadingCoverDarkensInAboutAnEighthOfASecondAndStaysDark) {
    Engine engine(EngineConfig{}, nullptr);
    Object* o = engine.scene().create_object("Cover");
    auto* panel = o->add_component<UiPanel>();
    auto* fade = o->add_component<ShowLoadingScreen>();
    // Checked before any frame has run: the component has to begin clear, or the loading cover
    // would flash up dark.
    EXPECT_FLOAT_EQ(panel->opacity, 0.0f);
    engine.run_frames(6);  // 0.1 s
    EXPECT_GT(panel->opacity, 0.4f);
    EXPECT_LT(panel->opacity, 1.0f);
    // Twelve frames make 0.2 s, safely past the eighth of a second. The 60 frames after that show
    // that the opacity holds at 1 and the cover is not cleared again.
    engine.run_frames(6);
    EXPECT_FLOAT_EQ(fade->AlphaBS, 1.0f);
    engine.run_frames(60);
    EXPECT_FLOAT_EQ(panel->opacity, 1.0f);
}

}  // namespace
}  // namespace zv
