// The level's interface template as levels get it: its panels at the start, its buttons bound to
// the level controller the way a player reaches them, and a label in every slot the level's
// texts are written to.

#include "delivery/game_pause_zv.h"
#include "delivery_test_fixture.h"
#include "engine/audio_source.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_slider.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using CanvasGame = DeliveryLevelTest;

TEST_F(CanvasGame, StartsWithOnlyTheDrivingHudAndTheCameraDragAreaShown) {
    enter_level();
    for (const char* shown : {"Game_Hud", "DragCameraUI", "PauseButton", "RouteStrip", "LoadGauge"})
        EXPECT_TRUE(visible(shown)) << shown;
    for (const char* hidden :
         {"PausePanel", "GameOverPanel", "FinishPanel", "LoadingPanel", "LoadingPanels",
          "OptionsPanel", "SoundPanel", "ControlPanel", "OptionsGamePanel", "StartParkingPanel",
          "ParkingHUD", "ParkingFinishPanel", "ParkingGameOverPanel", "ZerkaloUi", "GEARS_BUTTONS",
          "KeysPanel", "PhotoReturnButton", "StuckHint"})
        EXPECT_FALSE(visible(hidden)) << hidden;
}

TEST_F(CanvasGame, GearButtonsFollowTheGearSetting) {
    // Set before the level is entered, so the buttons have to be right from the start of the level
    // and not after a later change.
    flags::Menu_zv.GEARS_ONOFF = 1;
    enter_level();
    EXPECT_TRUE(visible("GEARS_BUTTONS"));
}

TEST_F(CanvasGame, EveryTextSlotHasALabel) {
    enter_level();
    GAME_PAUSE_zv& c = controller();
    struct Holder {
        const char* name;
        // Refers to the controller's own list without copying it, so the table is good only while
        // this level and its controller exist.
        const std::vector<Ref<UiLabel>>& labels;
        std::size_t slots;
    };
    const Holder holders[] = {
        {"Text_pause", c.Text_pause, 4},
        {"Text_Finish", c.Text_Finish, 1},
        {"Text_GameOver", c.Text_GameOver, 3},
        {"Text_parking_start", c.Text_parking_start, 4},
        {"Text_parking_Finish", c.Text_parking_Finish, 9},
        {"Text_parking_Positions", c.Text_parking_Positions, 4},
        {"Text_parking_GameOver", c.Text_parking_GameOver, 4},
        {"TextOptions", c.TextOptions, 6},
        {"TextControl", c.TextControl, 5},
        {"TextSound", c.TextSound, 6},
        {"TextSettingsButtons", c.TextSettingsButtons, 5},
        {"Text_FinishReport", c.Text_FinishReport, 3},
        {"Text_StuckHint", c.Text_StuckHint, 2},
        {"Text_HudInfo", c.Text_HudInfo, 1},
    };
    for (const Holder& h : holders) {
        // The size has to stop the test when it is wrong, since the loop below indexes by the
        // expected count: a list with 2 of its 3 labels would otherwise be read past its end. The
        // same goes for the null check before a label's text is read.
        ASSERT_EQ(h.labels.size(), h.slots) << h.name;
        for (std::size_t i = 0; i < h.slots; ++i) {
            ASSERT_NE(h.labels[i], nullptr) << h.name << " " << i;
            EXPECT_FALSE(h.labels[i]->text.empty()) << h.name << " " << i;
        }
    }
    EXPECT_EQ(c.ControlImage.size(), 3u);
    EXPECT_NE(c.SoundAllVolumeSlider, nullptr);
    EXPECT_NE(c.CarEngineVolumeSlider, nullptr);
}

TEST_F(CanvasGame, ThePauseButtonsWorkAsAPlayerTapsThem) {
    enter_level();
    auto& ui = engine->system<UiModel>();
    // The click goes through the interface model and not to the controller's method, so a button
    // that is unbound or cannot be reached fails here.
    ASSERT_TRUE(ui.click(*find("PauseButton")));
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 1);
    ASSERT_TRUE(ui.click(*find("ResumeButton")));
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 0);

    ui.click(*find("PauseButton"));
    ASSERT_TRUE(ui.click(*find("RestartPauseButton")));
    EXPECT_TRUE(flags::GAME_PAUSE_zv.ISLOADINGMODE);
    run_frames(1);
    EXPECT_TRUE(visible("LoadingPanels"));
    // A restart gets 2.1 seconds to bring the level back, and leaving for the menu 1.1 seconds.
    run_seconds(2.1);
    EXPECT_EQ(scene_name(), kLevel);

    // The restart has loaded the level anew, so the button is looked up again; a pointer kept from
    // before would belong to the old scene.
    ui.click(*find("PauseButton"));
    ASSERT_TRUE(ui.click(*find("MenuPauseButton")));
    run_seconds(1.1);
    EXPECT_EQ(scene_name(), "Menu");
}

TEST_F(CanvasGame, TheGameOverButtonsRestartOrLeave) {
    enter_level();
    auto& ui = engine->system<UiModel>();
    // Raising the flag stands in for losing the load or crashing, and the frame after it lets the
    // controller show the panel before its button is tapped.
    flags::GAME_PAUSE_zv.game_over = 1;
    run_frames(1);
    ASSERT_TRUE(ui.click(*find("RestartGameOverButton")));
    run_frames(1);
    EXPECT_EQ(flags::GAME_PAUSE_zv.ReklamaRestartC, 1);
    run_seconds(2.1);
    EXPECT_EQ(scene_name(), kLevel);

    // Set once more because the restarted level begins as a running game, with no panel to tap.
    flags::GAME_PAUSE_zv.game_over = 1;
    run_frames(1);
    ASSERT_TRUE(ui.click(*find("MenuGameOverButton")));
    run_seconds(1.1);
    EXPECT_EQ(scene_name(), "Menu");
}

TEST_F(CanvasGame, TheHudsPauseButtonCannotBeTappedWhilePaused) {
    enter_level();
    auto& ui = engine->system<UiModel>();
    ui.click(*find("PauseButton"));
    std::string why;
    EXPECT_FALSE(ui.click(*find("PauseButton"), &why));
    // The flag still being 1 shows that the refused tap neither resumed the game nor changed the
    // pause in some other way.
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 1);
}

// The loading screen's spinner turns while the level is being left, and the finish panel's coin
// starts flipping a moment after the panel shows.
TEST_F(CanvasGame, TheLoadingSpinnerTurnsAndTheFinishCoinFlips) {
    enter_level();
    Object* spinner = find("LoadingSpinner");
    Object* coin = find("FinishCoin");
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(coin, nullptr);
    flags::Finish.Finish_level = 1;
    run_frames(1);
    ASSERT_TRUE(visible("FinishCoin"));
    const Quat coin_at_first = coin->local_rotation();
    // The two waits put limits on the delay: the coin must be still 0.3 seconds after the first
    // look and must have turned by 0.6. Exact comparison works for the first check because nothing
    // has written the rotation yet.
    run_seconds(0.3);
    EXPECT_EQ(coin->local_rotation(), coin_at_first) << "the coin waits before it turns";
    run_seconds(0.3);
    EXPECT_NE(coin->local_rotation(), coin_at_first);
    controller().ExitMenu();
    run_frames(1);
    ASSERT_TRUE(visible("LoadingSpinner"));
    const Quat before = spinner->local_rotation();
    run_seconds(0.25);
    // Multiplying by the inverse of the earlier rotation leaves the turn made in between, whatever
    // its axis. More than 30 degrees in 0.25 seconds means over 120 degrees a second on average.
    EXPECT_GT(std::abs(glm::degrees(glm::angle(spinner->local_rotation() * glm::inverse(before)))),
              30.0f);
}

// The radio comes with the level's interface: its button on the driving screen, its panel closed,
// its object hung under the level camera, and the level controller holding its player, panel,
// button and object. The panel's controls reach the radio as a player's taps do.
TEST_F(CanvasGame, TheRadioComesWithTheLevelsInterface) {
    enter_level();
    GAME_PAUSE_zv& c = controller();
    Object* radio = find("Radio");
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(c.RadioMR, nullptr);
    // The controller must hold the player that sits on the scene's own radio object, not one on
    // some other object.
    EXPECT_EQ(&c.RadioMR->object(), radio);
    EXPECT_EQ(c.Radio_obj, radio);
    EXPECT_EQ(c.RadioPanel, find("RadioPanel"));
    EXPECT_EQ(c.RadioButton1, find("RadioButton"));
    EXPECT_EQ(radio->parent(), find("Camera"));
    EXPECT_TRUE(visible("RadioButton"));
    EXPECT_FALSE(visible("RadioPanel"));

    auto& ui = engine->system<UiModel>();
    ASSERT_TRUE(ui.click(*find("RadioButton")));
    EXPECT_TRUE(visible("RadioPanel"));
    // These taps need the panel that the button has just opened, and each has to be accepted; what
    // the radio then plays is not checked.
    for (const char* control : {"RadioNextButton", "RadioPrevButton", "RadioPlayButton",
                                "RadioAlternativaButton", "RadioAmbientButton"})
        EXPECT_TRUE(ui.click(*find(control))) << control;
    EXPECT_TRUE(ui.slide(*find("RadioVolumeSlider"), 0.5f));
    // The slider's position is passed on as the volume unchanged, so 0.5 on the slider is 0.5 on
    // the player.
    EXPECT_FLOAT_EQ(c.RadioMR->volume, 0.5f);
    ASSERT_TRUE(ui.click(*find("RadioCloseButton")));
    EXPECT_FALSE(visible("RadioPanel"));
    EXPECT_TRUE(visible("RadioButton"));
}

}  // namespace
}  // namespace zv
