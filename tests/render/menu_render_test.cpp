// The menu and a level as a player sees them: the real scenes from the build, drawn by the real
// renderer in a window. The menu's screens stand over a 3D scene (no flat fill), the side margins
// of the main screen and of the mode choice show that scene, and the buttons' names are drawn
// where their labels are; a level's picture is its landscape with the driving screen's and the
// pause window's texts where their labels are.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene_manager.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "render_fixture.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

// A scene of the game in a 960 x 540 window, with the looks a player judges it by.
class GameScreenTest : public RenderFixture {
  protected:
    GameScreenTest() {
        window_width = 960;
        window_height = 540;
    }
    Object& find(const std::string& name) {
        Object* o = engine->scene().find(name, true);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }
    void tap(const std::string& name) {
        ASSERT_TRUE(engine->system<UiModel>().click(find(name))) << name;
        last = frames(40);
    }
    UiScreenRect rect_of(const std::string& name) {
        return UiRect::screen_rect_of(find(name), Vec2(width, height));
    }

    struct Spread {
        double deviation = 0.0;  // of the luma
        int levels = 0;          // distinct luma values
    };
    // How much a strip of the picture varies: a flat fill has neither deviation nor levels.
    static Spread spread(const Picture& p, int x0, int y0, int x1, int y1) {
        std::vector<int> seen(256, 0);
        double sum = 0, squares = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                int l = p.at(x, y).luma();
                seen[static_cast<std::size_t>(std::clamp(l, 0, 255))] = 1;
                sum += l;
                squares += static_cast<double>(l) * l;
                ++n;
            }
        Spread s;
        double mean = sum / std::max(n, 1);
        s.deviation = std::sqrt(std::max(0.0, squares / std::max(n, 1) - mean * mean));
        for (int v : seen) s.levels += v;
        return s;
    }
    // Light letters inside the label's rectangle, neither none nor all of it.
    void expect_text_in(const std::string& label) {
        UiScreenRect r = rect_of(label);
        int lit = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x, ++all)
                if (last.at(x, y).luma() > 200) ++lit;
        EXPECT_GT(lit * 100, all) << label << " carries no text";
        EXPECT_LT(lit * 100, all * 60) << label << " is a flat light box, not text";
    }

    Picture last;
};

class MenuRenderTest : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(engine->scenes().load("Menu"));
        // The menu opens out of black over two seconds.
        last = frames(150);
        ASSERT_EQ(engine->scene().name(), "Menu");
    }
    // Both side margins, in the middle band of the screen where no panel of these screens reaches,
    // vary as a 3D scene does, and far more than they do once the scene's camera is off (which
    // leaves the screen's own flat fill or gradient).
    void expect_margins_show_the_scene(const char* screen) {
        const int band = static_cast<int>(static_cast<float>(width) * 0.03f);
        const int top = height * 35 / 100, bottom = height * 65 / 100;
        const std::pair<int, int> strips[] = {{0, band}, {width - band, width}};
        std::vector<Spread> seen;
        for (auto [x0, x1] : strips) seen.push_back(spread(last, x0, top, x1, bottom));
        Object& camera = find("MenuCamera");
        camera.set_active(false);
        Picture bare = frames(2);
        camera.set_active(true);
        last = frames(2);
        for (std::size_t i = 0; i < 2; ++i) {
            Spread flat = spread(bare, strips[i].first, top, strips[i].second, bottom);
            EXPECT_GT(seen[i].deviation, flat.deviation + 1.5)
                << screen << ", margin at x " << strips[i].first;
            EXPECT_GT(seen[i].levels, flat.levels * 2 + 6)
                << screen << ", margin at x " << strips[i].first;
        }
    }
};

TEST_F(MenuRenderTest, TheMainScreenStandsOverTheSceneWithItsNamesDrawn) {
    Spread whole = spread(last, 0, 0, width, height);
    EXPECT_GT(whole.deviation, 20.0) << "not a flat fill";
    EXPECT_GT(whole.levels, 100);
    expect_margins_show_the_scene("main screen");
    for (const char* label : {"GameTitle", "ButtonStartGameLabel", "ButtonOptionsLabel",
                              "ButtonExitLabel", "ButtonRateLabel"})
        expect_text_in(label);
}

TEST_F(MenuRenderTest, TheModeChoiceShowsTheSceneAtItsSidesAndPicturesOfItsModes) {
    tap("ButtonStartGame");
    ASSERT_TRUE(UiModel::visible(find("GameModePanel")));
    expect_margins_show_the_scene("mode choice");
    for (const char* label :
         {"ButtonModeDeliveryLabel", "ButtonModeFreeLabel", "ButtonModeParkingLabel",
          "ButtonModeMountainLabel", "GameModePanelTitle"})
        expect_text_in(label);
    // Each mode's card is a picture of the game's own scene: many colours, not a plain card.
    for (const char* card :
         {"ButtonModeDelivery", "ButtonModeFree", "ButtonModeParking", "ButtonModeMountain"}) {
        UiScreenRect r = rect_of(card);
        Spread s =
            spread(last, static_cast<int>(r.x + r.w * 0.1f), static_cast<int>(r.y + r.h * 0.25f),
                   static_cast<int>(r.x + r.w * 0.9f), static_cast<int>(r.y + r.h * 0.7f));
        EXPECT_GT(s.deviation, 8.0) << card;
        EXPECT_GT(s.levels, 40) << card;
    }
}

// A delivery level started as the menu starts it: the landscape fills the picture and the driving
// screen's distance to the finish is written in its strip; paused, the pause window's buttons
// carry their names.
TEST_F(GameScreenTest, ALevelIsItsLandscapeWithTheDrivingScreensTextsDrawn) {
    reset_cross_scene_flags();
    flags::Menu_zv.DostavkaSeasonsMode = true;
    ASSERT_TRUE(engine->scenes().load("Level_1"));
    // The level opens out of its loading cover; the route strip is written within 40 frames.
    last = frames(120);
    ASSERT_EQ(engine->scene().name(), "Level_1");
    Spread whole = spread(last, 0, 0, width, height);
    EXPECT_GT(whole.deviation, 20.0) << "not a flat fill";
    EXPECT_GT(whole.levels, 100);
    EXPECT_NE(find("RouteDistance").get_component<UiLabel>()->text, "");
    expect_text_in("RouteDistance");
    ASSERT_TRUE(engine->system<UiModel>().click(find("PauseButton")));
    last = frames(60);
    ASSERT_TRUE(UiModel::visible(find("PausePanel")));
    for (const char* label : {"PauseTitle", "ResumeLabel", "RestartPauseLabel", "MenuPauseLabel"})
        expect_text_in(label);
    reset_cross_scene_flags();
}

}  // namespace
}  // namespace zv
