/*
 * Drives the real engine without a player: it builds an engine on a test's save folder with a fake
 * ad network, loads scenes, and taps buttons by name. Time moves only when a helper runs frames,
 * so a test decides exactly how far an animation or a scene load gets. The cross-scene flags are
 * global, so they are reset both before a run is built and after it is torn down. Helpers that
 * look up an object throw when it is missing, while a refused tap is an ordinary false.
 */
#include "menu_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/audio_model.h"
#include "engine/json_file_preference_store.h"
#include "engine/scene_manager.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "menu/menu_types.h"
#include "menu/menu_zv.h"
#include "parking/parking_types.h"
#include "platform/platform_types.h"
#include "platform/vehicle_package.h"
#include "settings/settings_types.h"
#include "state/cross_scene_flags.h"

namespace zv {

namespace {
// Long enough that every click of a test is still sounding when the test counts it.
constexpr double kClickLength = 1000.0;
}  // namespace

// Two random numbers in the name keep tests running at the same time out of each other's folders.
SaveFolder::SaveFolder() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("zv_menu_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

// The error-code form is used because an exception leaving a destructor would end the whole test
// program; a folder that cannot be removed is left behind.
SaveFolder::~SaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Opens a second store on the same file, so it sees only what was saved, not what the run still
// holds in memory.
std::map<std::string, std::variant<int, float>> SaveFolder::on_disk() const {
    Log log;
    JsonFilePreferenceStore store(file(), log);
    std::map<std::string, std::variant<int, float>> out;
    for (auto& [k, v] : store.entries()) {
        if (auto* i = std::get_if<std::int32_t>(&v))
            out[k] = *i;
        else
            out[k] = std::get<float>(v);
    }
    return out;
}

// The flags are reset before the engine exists, and preferences, systems and component types are
// all in place before a scene is loaded.
MenuRun::MenuRun(const SaveFolder& save, Resolution native) {
    reset_cross_scene_flags();
    EngineConfig config;
    config.asset_dir = ZORVANT_ASSET_DIR;
    config.generated_dir = ZORVANT_GENERATED_DIR;
    engine_ = std::make_unique<Engine>(config, nullptr);
    engine_->set_prefs(std::make_unique<JsonFilePreferenceStore>(save.file(), engine_->log()));
    engine_->display().native = native;
    engine_->display().resolution = native;
    engine_->system<UiModel>().set_screen_size(native.width, native.height);
    engine_->add_system(std::make_unique<VehiclePackage>());
    auto ads = std::make_unique<FakeAdNetwork>();
    ads->set_build_app_key(kAppKey);
    // Kept before ownership moves to the engine; the pointer stays good only as long as the engine
    // lives.
    ads_ = ads.get();
    engine_->add_system<AdNetwork>(std::move(ads));
    engine_->system<AudioModel>().clips().add("Click", kClickLength);
    register_menu_types(*engine_);
    register_parking_types(*engine_);   // the parking panel's level buttons
    register_settings_types(*engine_);  // the controls page and the first-start choice
    register_platform_types(*engine_);  // the 3D backdrop's sky
    EXPECT_TRUE(engine_->scenes().load_build_list());
}

// The engine goes first, so a flag changed during its teardown is reset as well.
MenuRun::~MenuRun() {
    engine_.reset();
    reset_cross_scene_flags();
}

// The load completes during a later frame, so frames run until the count of finished loads rises,
// at most 8 so that a stuck load cannot hang the test. One more frame lets the components start.
void MenuRun::load(std::string_view scene) {
    ASSERT_TRUE(engine_->scenes().load(scene)) << scene;
    const int before = engine_->scenes().loads_done();
    for (int guard = 0; engine_->scenes().loads_done() == before && guard < 8; ++guard)
        engine_->frame();
    ASSERT_EQ(engine_->scenes().last_error(), "");
    engine_->frame();
}

void MenuRun::start_app() {
    load("Start");
    // Going straight on, the menu loaded at the end of the start-up scene's first frame.
    if (scene() == "Menu") frames(1);
}

// Rounds to the nearest whole frame: at 60 frames a second, 2.6 s is 156 frames.
void MenuRun::seconds(double s) {
    engine_->run_frames(static_cast<int>(s / engine_->time().frame_time + 0.5));
}

bool MenuRun::click(std::string_view name) {
    return engine_->system<UiModel>().click(object(name));
}

// A refused tap is recorded as a failure, but time still runs on and so does the test.
void MenuRun::tap_through(std::string_view name) {
    EXPECT_TRUE(click(name)) << name;
    // A panel hides in 0.15 s and shows in 0.25 s.
    seconds(0.5);
}

// Inactive objects are found too, so a test can ask about a hidden panel.
Object& MenuRun::object(std::string_view name) {
    Object* o = engine_->scene().find(name, /*include_inactive=*/true);
    if (!o) throw std::runtime_error("no object " + std::string(name) + " in " + scene());
    return *o;
}

bool MenuRun::visible(std::string_view name) { return UiModel::visible(object(name)); }

// The object's own label wins over one among its children, as a button's caption often sits on a
// child. The placeholder makes a comparison fail readably.
std::string MenuRun::text(std::string_view name) {
    Object& o = object(name);
    UiLabel* label = o.get_component<UiLabel>();
    if (!label) label = o.get_component_in_children<UiLabel>();
    return label ? label->text : "<no label>";
}

Menu_zv& MenuRun::menu() {
    Menu_zv* m = object("Menu_zv").get_component<Menu_zv>();
    if (!m) throw std::runtime_error("no Menu_zv");
    return *m;
}

// Compares the click voices now with those at the last call: 3 seen and 5 now gives 2. If fewer
// remain than were seen, all of them are new.
int MenuRun::clicks_heard() {
    std::size_t n = 0;
    for (const AudioVoice& v : engine_->system<AudioModel>().point_voices())
        if (v.clip == "Click") ++n;
    if (n < voices_seen_) voices_seen_ = 0;  // a scene load ended the earlier ones
    const int heard = static_cast<int>(n) - static_cast<int>(voices_seen_);
    voices_seen_ = n;
    return heard;
}

// Needs an unused save folder, as the app must stop at the start-up scene to be asked. The wait
// covers the move to the menu, and the last call discards the clicks made here.
void MenuRun::first_run_to_menu() {
    start_app();
    ASSERT_EQ(scene(), "Start");
    ASSERT_TRUE(click("ButtonYes"));
    ASSERT_TRUE(click("buutonCloseMenu2"));
    seconds(1.2);
    frames(1);
    ASSERT_EQ(scene(), "Menu");
    clicks_heard();
}

}  // namespace zv
