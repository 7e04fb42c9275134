#include "platform/camera_rig.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace zv {
namespace {

class FakeRig : public CameraRig {
  public:
    void next_camera_view() override {}
    bool in_cab_view() const override { return false; }
};

// The scene's rig is looked up once and kept while nothing changes; every change that could
// give another answer is seen at once, including in the same frame.
class SceneRig : public ::testing::Test {
  protected:
    SceneRig() {
        // Plenty of objects without a rig before the ones with, as in a level.
        for (int i = 0; i < 50; ++i) engine.scene().create_object("Prop");
    }
    FakeRig* add_rig(const char* name) {
        return engine.scene().create_object(name)->add_component<FakeRig>();
    }
    CameraRig* rig() { return CameraRig::of_scene(engine.scene()); }

    Engine engine{EngineConfig{}, nullptr};
};

TEST_F(SceneRig, TheAnswerFollowsEveryChangeOfTheScene) {
    EXPECT_EQ(rig(), nullptr);
    FakeRig* first = add_rig("First");
    EXPECT_EQ(rig(), first);
    EXPECT_EQ(rig(), first) << "asked again, unchanged";
    FakeRig* second = add_rig("Second");
    EXPECT_EQ(rig(), first) << "the first live one";

    first->set_enabled(false);
    EXPECT_EQ(rig(), second) << "a disabled rig gives way to a live one";
    second->object().set_active(false);
    EXPECT_EQ(rig(), first) << "none live: the first at all";
    first->set_enabled(true);
    EXPECT_EQ(rig(), first);

    engine.destroy(&first->object());
    EXPECT_EQ(rig(), first) << "a destroy waits for the frame's end";
    engine.run_frames(1);
    EXPECT_EQ(rig(), second) << "gone: the inactive one is what is left";
    second->object().set_active(true);
    engine.destroy(second);
    engine.run_frames(1);
    EXPECT_EQ(rig(), nullptr);
}

TEST_F(SceneRig, ANewSceneOrANewEngineIsNeverAnsweredFromTheOldOne) {
    add_rig("Rig");
    ASSERT_NE(rig(), nullptr);
    engine.scenes().add_scene("Empty", nlohmann::json{{"objects", nlohmann::json::array()}});
    ASSERT_TRUE(engine.scenes().load("Empty"));
    engine.run_frames(1);
    EXPECT_EQ(rig(), nullptr);
    FakeRig* again = add_rig("Rig");
    EXPECT_EQ(rig(), again);

    // Another engine, likely at the same address once the first is gone.
    auto other = std::make_unique<Engine>(EngineConfig{}, nullptr);
    EXPECT_EQ(CameraRig::of_scene(other->scene()), nullptr);
    FakeRig* theirs = other->scene().create_object("Rig")->add_component<FakeRig>();
    EXPECT_EQ(CameraRig::of_scene(other->scene()), theirs);
    other.reset();
    auto fresh = std::make_unique<Engine>(EngineConfig{}, nullptr);
    EXPECT_EQ(CameraRig::of_scene(fresh->scene()), nullptr);
}

}  // namespace
}  // namespace zv
