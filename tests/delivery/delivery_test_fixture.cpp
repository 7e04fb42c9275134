/*
 * Builds a whole engine for each test around a tiny delivery level and offers helpers to drive and
 * inspect it. SetUp registers component types and systems before it adds the templates and scenes
 * that name them. A test then adjusts preferences, flags or scene data and calls enter, which
 * loads the scene and runs the frames its components need to start. The lookups search whichever
 * scene is current when they are called. Cross-scene flags are global and outlive the engine, so
 * they are reset at both ends of a test.
 */
#include "delivery_test_fixture.h"

#include <cmath>

#include "delivery/delivery_types.h"
#include "delivery/game_pause_zv.h"
#include "delivery/level_manager_zmk1.h"
#include "effects/effects_types.h"
#include "engine/audio_model.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "engine/ui_model.h"
#include "parking/parking_types.h"
#include "platform/platform_types.h"
#include "platform/vehicle_package.h"
#include "radio/radio_types.h"
#include "settings/settings_types.h"
#include "state/cross_scene_flags.h"

namespace zv {

using nlohmann::json;

void DeliveryLevelTest::SetUp() {
    reset_cross_scene_flags();
    EngineConfig config;
    config.asset_dir = ZORVANT_ASSET_DIR;
    engine = std::make_unique<Engine>(config, nullptr);
    register_delivery_types(*engine);
    register_effects_types(*engine);  // the interface's spinner and finish coin
    register_radio_types(*engine);    // the interface template carries the radio
    // The game's sounds by name and length, as the game has them: the radio finds its tracks.
    engine->system<AudioModel>().clips().load_manifest_file(ZORVANT_GENERATED_DIR
                                                            "/audio/clips.json");
    register_settings_types(*engine);  // the interface's layout editor
    engine->registry().add<FakeCar>("FakeCar").field("speed", &FakeCar::speed);
    // The interface template carries the parking controller, which the level controller keeps
    // disabled outside parking levels.
    register_parking_types(*engine);
    engine->add_system(std::make_unique<VehiclePackage>());
    // add_system returns the system as an AdNetwork, so the cast recovers the fake, whose `loaded`
    // and `shown` the tests use. The engine owns the object and `ads` merely borrows it.
    ads = &static_cast<FakeAds&>(engine->add_system<AdNetwork>(std::make_unique<FakeAds>()));
    register_platform_types(*engine);  // the truck camera, the sky; keeps the systems above
    // The player entered the level from its level button.
    flags::Menu_zv.DostavkaSeasonsMode = true;

    // TestKamaz is the key the level data refers to, while the object it creates is named Kamaz,
    // which is the name truck() looks up.
    engine->templates().add("TestKamaz", json::parse(R"({
        "name": "Kamaz",
        "components": [{"type": "FakeCar"}],
        "children": [
            {"name": "Finishbox", "position": [0, 0, 4]},
            {"name": "Koleso1"}, {"name": "Koleso2"},
            {"name": "MirrorsZerkala"}, {"name": "Camera_zerkalo", "components": [{"type": "Camera"}]}
        ]})"));
    engine->templates().add("TestCamera", json::parse(R"({"name": "MainCameraGame",
        "components": [{"type": "TruckCamera"}],
        "children": [{"name": "Camera", "components": [{"type": "Camera"}]}]})"));

    // Position in this list is the build index: kLevel is the eighth entry, so it gets index 7,
    // matching kLevelIndex.
    engine->scenes().set_build_list(
        {"Boot", "Menu", "Level_1", "Level_2", "Level_3", "Level_4", "Level_5", kLevel});
    engine->scenes().add_scene("Menu", json::parse(R"({"objects": []})"));
    add_level(kLevel, kLevelIndex, level_data());
}

void DeliveryLevelTest::TearDown() {
    // Destroying the engine first lets the reset wipe any flag its shutdown still touches. `ads`
    // must not be used after this.
    engine.reset();
    reset_cross_scene_flags();
}

json DeliveryLevelTest::level_data(const std::string& next_level_key) {
    // The narrow money range goes with kReward, the 250 that the completion tests expect to be
    // paid.
    json data = json::parse(R"({"objects": [
        {"name": "LevelSetup", "position": [0, 5, -10],
         "components": [{"type": "LEVEL_MANAGER_ZMK1", "Truck_Player": "TestKamaz", "Truck_Player_Pos": "Start",
                         "MainCameraGame": "TestCamera", "Min_money": 250, "Max_money": 251}]},
        {"name": "Start", "position": [0, 0, 0]},
        {"name": "Light_Sun", "components": [{"type": "Light", "shadows": 1}]},
        {"name": "Sounds_level"},
        {"name": "FinishPoint", "position": [0, 0, 100], "components": [{"type": "Finish"}]},
        {"name": "Gruz", "position": [0, 1, -2], "components": [{"type": "potera_gruza", "Distance_gruz": 5.0}]}
    ]})");
    // Reaches the level manager by position, so LevelSetup must stay the first object and its
    // manager the first component. Append extra objects after it.
    data["objects"][0]["components"][0]["NameNextLevelOpen"] = next_level_key;
    return data;
}

void DeliveryLevelTest::add_level(const std::string& name, int index, json data) {
    auto names = engine->scenes().build_list();
    // Grows the list when the index lies past its end. Index 9 on the eight-entry list gives ten
    // entries, with slot 8 left unnamed; a lower index replaces the name already there.
    if (static_cast<int>(names.size()) <= index) names.resize(static_cast<std::size_t>(index) + 1);
    names[static_cast<std::size_t>(index)] = name;
    engine->scenes().set_build_list(names);
    engine->scenes().add_scene(name, std::move(data));
}

void DeliveryLevelTest::enter(const std::string& scene) {
    // A failed ASSERT returns from this helper alone, so the calling test is marked failed but
    // carries on.
    ASSERT_TRUE(engine->scenes().load(scene));
    engine->frame();  // the load happens at the end of this frame
    ASSERT_EQ(engine->scene().name(), scene) << engine->scenes().last_error();
    engine->frame();  // start
}

void DeliveryLevelTest::run_seconds(double seconds) {
    // Counts frames of unscaled length, so a changed time_scale does not alter how many run. With
    // a frame time of 0.02 s, 2.1 s is 105 frames; rounding keeps a quotient just under a whole
    // number from losing one.
    engine->run_frames(static_cast<int>(std::lround(seconds / engine->time().frame_time)));
}

void DeliveryLevelTest::run_to_multiple_of(int period) {
    // Steps before testing, so a counter already on a multiple moves on to the next: from frame 20
    // with a period of 10 it stops at 30.
    do engine->frame();
    while (engine->time().frame % static_cast<std::uint64_t>(period) != 0);
}

Object* DeliveryLevelTest::find(const std::string& name) const {
    return engine->scene().find(name, true);
}

bool DeliveryLevelTest::visible(const std::string& name) const {
    // A missing object records a failure as well as returning false, so a misspelt name cannot
    // pass as a hidden panel.
    Object* o = find(name);
    EXPECT_NE(o, nullptr) << name;
    return o && UiModel::visible(*o);
}

GAME_PAUSE_zv& DeliveryLevelTest::controller() const {
    Object* canvas = find("CANVAS_GAME");
    EXPECT_NE(canvas, nullptr);
    return *canvas->get_component<GAME_PAUSE_zv>();
}

LEVEL_MANAGER_ZMK1& DeliveryLevelTest::level_setup() const {
    return *find("LevelSetup")->get_component<LEVEL_MANAGER_ZMK1>();
}

FakeCar& DeliveryLevelTest::truck() const {
    Object* kamaz = find("Kamaz");
    EXPECT_NE(kamaz, nullptr);
    return *kamaz->get_component<FakeCar>();
}

const std::string& DeliveryLevelTest::scene_name() const { return engine->scene().name(); }

}  // namespace zv
