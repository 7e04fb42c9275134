/*
 * Runs the real app without a window for the settings tests: it builds an engine on a temporary
 * save directory, loads scenes, steps frames and plays the user's taps and drags. Input is queued
 * or clicked first and takes effect as frames run, so most helpers step frames themselves. Flags
 * shared by the whole process are reset before and after each run, which lets several runs follow
 * one another in a test as if the app had been restarted. The SaveDir has to outlive the runs that
 * use it.
 */
#include "level_run.h"

#include <random>

#include "app/app_setup.h"
#include "engine/input_model.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "platform/truck_camera.h"
#include "settings/manager_hud_position_data.h"
#include "settings/move_hud.h"
#include "state/cross_scene_flags.h"

namespace zv {

SaveDir::SaveDir() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("zv_settings_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

SaveDir::~SaveDir() {
    // The overload with an error code does not throw. An exception leaving a destructor would end
    // the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

LevelRun::LevelRun(const SaveDir& save, Resolution screen) {
    // These values are static and survive an engine, so they are cleared before make_engine builds
    // the next one.
    reset_cross_scene_flags();
    TruckCamera::reset_class_fields();
    AppOptions options;
    options.headless = true;
    options.prefs_path = save.file();
    options.screen = screen;
    options.asset_dir = ZORVANT_ASSET_DIR;
    engine_ = make_engine(options);
}

LevelRun::~LevelRun() {
    // The engine goes first, so anything its shutdown leaves in the static fields is cleared as
    // well.
    engine_.reset();
    reset_cross_scene_flags();
    TruckCamera::reset_class_fields();
}

void LevelRun::enter_level() {
    // Set before the load so that the level finds the mode when it starts.
    flags::Menu_zv.DostavkaSeasonsMode = true;
    load("Level_1");
}

void LevelRun::load(const std::string& scene) {
    ASSERT_TRUE(engine_->scenes().load(scene));
    const int before = engine_->scenes().loads_done();
    // The load completes while frames run, which the counter shows. The guard stops after 8 frames
    // so that a stuck load cannot hang the test.
    for (int guard = 0; engine_->scenes().loads_done() == before && guard < 8; ++guard)
        engine_->frame();
    ASSERT_EQ(engine_->scenes().last_error(), "");
    engine_->frame();
}

void LevelRun::seconds(double s) {
    // Adding 0.5 before the cast rounds to the nearest frame: at 0.02 s a frame, 1.5 s gives 75
    // even if the division lands just below it.
    engine_->run_frames(static_cast<int>(s / engine_->time().frame_time + 0.5));
}

Object& LevelRun::object(const std::string& name) {
    Object* o = engine_->scene().find(name, true);
    // Throwing makes the test fail with the missing name, where a null pointer would crash it.
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

bool LevelRun::tap(const std::string& name) {
    return engine_->system<UiModel>().click(object(name));
}

// Presses at the centre of the object, moves half way, then all the way, and releases. Each event
// gets its own frame so the interface sees a movement and not a jump. The distance is in screen
// pixels.
void LevelRun::drag(const std::string& name, Vec2 by) {
    auto& input = engine_->system<InputModel>();
    const UiScreenRect r = rect_of(name);
    const Vec2 from(r.x + 0.5f * r.w, r.y + 0.5f * r.h);
    input.queue_pointer({3, PointerEvent::Phase::Down, from});
    frames(1);
    input.queue_pointer({3, PointerEvent::Phase::Move, from + 0.5f * by});
    frames(1);
    input.queue_pointer({3, PointerEvent::Phase::Move, from + by});
    frames(1);
    input.queue_pointer({3, PointerEvent::Phase::Up, from + by});
    frames(1);
}

void LevelRun::pause_and_open_layout_editor() {
    EXPECT_TRUE(tap("PauseButton"));
    EXPECT_TRUE(tap("OptionsButton"));
    EXPECT_TRUE(tap("OptionsButtonsButton"));
    frames(1);
}

MoveHud& LevelRun::button(int id) {
    for (const auto& o : engine_->scene().objects())
        if (auto* m = o->get_component<MoveHud>(); m && m->ID == id) return *m;
    throw std::runtime_error("no MoveHud " + std::to_string(id));
}

ManagerHudPositionData& LevelRun::editor() {
    for (Object* root : engine_->scene().roots())
        if (auto* e = root->get_component_in_children<ManagerHudPositionData>()) return *e;
    throw std::runtime_error("no layout editor");
}

UiScreenRect LevelRun::rect_of(const std::string& name) {
    // Uses the current screen size, so the result follows a resize during the run.
    return UiRect::screen_rect_of(object(name), engine_->system<UiModel>().screen_size());
}

bool LevelRun::on_screen(const std::string& name) {
    const UiScreenRect r = rect_of(name);
    const Vec2 screen = engine_->system<UiModel>().screen_size();
    constexpr float kSlack = 0.5f;  // rounding of the layout's arithmetic
    // An empty rectangle counts as off the screen even when its corner lies inside.
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= screen.x + kSlack &&
           r.y + r.h <= screen.y + kSlack && r.w > 0.0f && r.h > 0.0f;
}

}  // namespace zv
