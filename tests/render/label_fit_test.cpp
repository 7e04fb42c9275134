// The interface's layout check: every label of every panel of the start-up scene, the menu (with
// the interstitial over it), a delivery level's interface and a parking level's, in English and in
// Russian, at the window sizes the game is played at, fits its rectangle: the text, its words
// whole, at no less than the smallest size the renderer may shrink it to (label_fitter.h), and the
// rectangle on the screen. Walked over the interface model (no pixels, no display): a text that
// does not fit names itself, its screen and its size.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/scene_manager.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "platform/ad_network.h"
#include "render/label_fitter.h"
#include "render/ui_style.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{800, 360}, {1280, 720}, {2340, 1080}};
constexpr const char* kLanguages[] = {"English", "Russian"};

// A fresh run of the game at a window size, in a language, with a coin total as wide as a long
// player's: the widest money labels.
std::unique_ptr<Engine> fresh_run(Size size, int language) {
    reset_cross_scene_flags();
    AppOptions options;
    options.headless = true;
    options.asset_dir = ZORVANT_ASSET_DIR;
    options.generated_dir = ZORVANT_GENERATED_DIR;
    options.screen = {size.width, size.height};
    std::unique_ptr<Engine> engine = make_engine(options);
    engine->system<UiModel>().set_screen_size(size.width, size.height);
    engine->prefs().set_int("Perevods", language);
    engine->prefs().set_int("Money_all", 1999999);
    return engine;
}

bool load(Engine& engine, const std::string& scene) {
    if (!engine.scenes().load(scene)) return false;
    const int before = engine.scenes().loads_done();
    for (int guard = 0; engine.scenes().loads_done() == before && guard < 8; ++guard)
        engine.frame();
    // The labels a screen refreshes every 40 frames, refreshed.
    engine.run_frames(50);
    return engine.scenes().last_error().empty();
}

bool tap(Engine& engine, const std::string& name) {
    Object* o = engine.scene().find(name, true);
    return o && engine.system<UiModel>().click(*o);
}

struct Screen {
    const char* name;
    // Brings the run to the screen; false when it cannot.
    std::function<bool(Engine&)> open;
};

const Screen kScreens[] = {
    {"the start-up scene (a first start, the consent question)",
     [](Engine& e) { return load(e, "Start"); }},
    {"the menu, with the interstitial over it",
     [](Engine& e) {
         e.prefs().set_int("New_Game1", 1);
         e.prefs().set_int("Show_menu_gdpr", 0);
         if (!load(e, "Menu")) return false;
         auto& ads = e.system<AdNetwork>();
         ads.set_availability(AdNetwork::Availability::ForcedLoaded);
         bool shown = ads.show_interstitial();
         e.run_frames(2);
         return shown;
     }},
    {"a delivery level's interface",
     [](Engine& e) {
         flags::Menu_zv.DostavkaSeasonsMode = true;
         return load(e, "Level_1");
     }},
    {"a parking level's interface",
     [](Engine& e) {
         e.prefs().set_int("New_Game1", 1);
         e.prefs().set_int("Show_menu_gdpr", 0);
         if (!load(e, "Menu") || !tap(e, "ButtonStartGame")) return false;
         e.run_frames(40);
         if (!tap(e, "ButtonModeParking")) return false;
         e.run_frames(40);
         if (!tap(e, "ParkingLevelButton_1")) return false;
         for (int i = 0; i < 600 && e.scene().name() != "ParkingScene1"; ++i) e.frame();
         e.run_frames(50);
         return e.scene().name() == "ParkingScene1";
     }},
};

class LabelFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fitter = std::make_unique<LabelFitter>(log, ZORVANT_ASSET_DIR);
        if (!fitter->loaded()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    Log log;
    std::unique_ptr<LabelFitter> fitter;
};

// What is wrong with a label where it stands, "" when nothing is.
std::string misfit(LabelFitter& fitter, const Object& o, const UiLabel& label, Size size) {
    const Vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
    UiScreenRect r = UiRect::screen_rect_of(o, screen);
    std::ostringstream why;
    if (r.x < -1.0f || r.y < -1.0f || r.x + r.w > screen.x + 1.0f || r.y + r.h > screen.y + 1.0f) {
        why << "its rectangle (" << r.x << ", " << r.y << ", " << r.w << " x " << r.h
            << ") leaves the screen";
        return why.str();
    }
    const FittedText& fit = fitter.fit(label, r, text_face(text_role(label, o)));
    if (fit.fits) return "";
    why << "does not fit " << r.w << " x " << r.h << " px even at " << fit.pixel_size
        << " px (meant to be " << LabelFitter::designed_pixels(label, r) << ")";
    return why.str();
}

TEST_F(LabelFitTest, EveryLabelOfEveryScreenFitsItsBoxInBothLanguagesAtEverySize) {
    for (const Screen& screen : kScreens)
        for (Size size : kSizes)
            for (int language : {0, 1}) {
                std::unique_ptr<Engine> engine = fresh_run(size, language);
                const std::string where = std::string(screen.name) + ", " + kLanguages[language] +
                                          ", " + std::to_string(size.width) + "x" +
                                          std::to_string(size.height);
                ASSERT_TRUE(screen.open(*engine)) << where << ": " << engine->scenes().last_error();
                int checked = 0;
                for (const auto& holder : engine->scene().objects()) {
                    const Object& o = *holder;
                    auto* label = o.get_component<UiLabel>();
                    if (!label || o.destroyed() || label->text.empty()) continue;
                    ++checked;
                    std::string wrong = misfit(*fitter, o, *label, size);
                    EXPECT_EQ(wrong, "")
                        << where << ": '" << o.path() << "' (\"" << label->text << "\")";
                }
                // Inactive panels included: every screen has a good many labels.
                EXPECT_GT(checked, 10) << where;
            }
    reset_cross_scene_flags();
}

// The check catches what it is for: a Russian word longer than its button is not split, it makes
// the label smaller; and a label with no room at all is reported.
TEST_F(LabelFitTest, AWordTooLongIsShrunkWholeAndNoRoomAtAllIsAMisfit) {
    Engine engine{EngineConfig{}, nullptr};
    Object* o = engine.scene().create_object("Privacy");
    auto* label = o->add_component<UiLabel>();
    label->text = "КОНФИДЕНЦИАЛЬНОСТЬ";
    label->font_size = 40;
    UiScreenRect r{0.0f, 0.0f, 420.0f, 60.0f, Vec2(1.0f)};
    const FittedText& fit = fitter->fit(*label, r, FontFace::Bold);
    EXPECT_TRUE(fit.fits);
    EXPECT_LT(fit.pixel_size, 40);
    EXPECT_EQ(fit.block.lines, 1) << "whole, on one line";
    UiScreenRect tiny{0.0f, 0.0f, 90.0f, 20.0f, Vec2(1.0f)};
    EXPECT_FALSE(fitter->fit(*label, tiny, FontFace::Bold).fits);
}

}  // namespace
}  // namespace zv
