/*
 * Instantiates the level camera template from the real asset directory and checks its components
 * and the rules for when a post effect is active. The fixture registers the platform and settings
 * types first, because the template refers to components from both. An effect needs its own switch
 * on, its component enabled and its object active, and the tests take these conditions away one at
 * a time.
 */
#include "platform/post_effects.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/template_library.h"
#include "platform/platform_types.h"
#include "platform/truck_camera.h"
#include "settings/settings_types.h"

namespace zv {
namespace {

class LevelCameraTemplate : public ::testing::Test {
  protected:
    // The template's switch for the menu's settings is a game component.
    LevelCameraTemplate() : engine(config(), nullptr) {
        register_platform_types(engine);
        register_settings_types(engine);
    }
    // Static because it is called in the constructor's initialiser list, before any member exists.
    static EngineConfig config() {
        EngineConfig c;
        c.asset_dir = ZORVANT_ASSET_DIR;
        return c;
    }
    Engine engine;
};

TEST_F(LevelCameraTemplate, CarriesTheTruckCameraAndTheCameraWithItsPostEffectsSwitchedOff) {
    Object* root = engine.templates().instantiate("MainCameraGame");
    // Shows the last log line as a likely reason for the failure. The check for an empty log is
    // needed because back() on an empty container is undefined.
    ASSERT_NE(root, nullptr) << (engine.log().recent().empty() ? "" : engine.log().recent().back());
    EXPECT_NE(root->get_component<TruckCamera>(), nullptr);
    // Found by name "Camera" by the free-ride mode, which widens its clip range.
    Object* lens = root->find_child("Camera");
    ASSERT_NE(lens, nullptr);
    EXPECT_NE(lens->get_component<Camera>(), nullptr);
    auto* effects = lens->get_component<PostEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_FALSE(effects->color_grading);
    EXPECT_FALSE(effects->bloom);
    EXPECT_FALSE(effects->grading_active());
    EXPECT_FALSE(effects->bloom_active());
}

TEST_F(LevelCameraTemplate, AnEffectIsActiveOnlyWhileSwitchedOnAndTheComponentLive) {
    Object* root = engine.templates().instantiate("MainCameraGame");
    ASSERT_NE(root, nullptr);
    auto* effects = root->find_child("Camera")->get_component<PostEffects>();
    effects->color_grading = true;
    EXPECT_TRUE(effects->grading_active());
    EXPECT_FALSE(effects->bloom_active());
    effects->bloom = true;
    EXPECT_TRUE(effects->bloom_active());
    // Both switches stay on here, so disabling the component alone has to stop both effects.
    effects->set_enabled(false);
    EXPECT_FALSE(effects->grading_active());
    EXPECT_FALSE(effects->bloom_active());
    effects->set_enabled(true);
    // The component sits on the child "Camera", so this shows that switching off the parent
    // reaches down to it.
    root->set_active(false);
    EXPECT_FALSE(effects->bloom_active());
}

}  // namespace
}  // namespace zv
