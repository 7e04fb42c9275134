#include "parking_fixture.h"

#include <cmath>

#include "app/app_setup.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "state/cross_scene_flags.h"

namespace zv {

using nlohmann::json;

void ParkingTest::SetUp() {
    reset_cross_scene_flags();
    AppOptions options;
    options.headless = true;
    options.asset_dir = ZORVANT_ASSET_DIR;
    options.generated_dir = ZORVANT_GENERATED_DIR;
    engine = make_engine(options);
    // The registry belongs to this engine, so the type is registered again for each new one. The
    // template below names FakeTruck among its components.
    engine->registry().add<FakeTruck>("FakeTruck").field("speed", &FakeTruck::speed);
    // A body that slides without friction: a test puts it somewhere or sets it moving.
    engine->templates().add("FakeKamaz", json::parse(R"({
        "name": "Kamaz", "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 10000.0, "drag": 0.0, "angular_drag": 0.0},
            {"type": "Collider", "shape": "box", "size": [2.4, 2.0, 7.0], "center": [0, 1.0, 0],
             "friction": 0.0},
            {"type": "FakeTruck"},
            {"type": "PlayerCarManager", "playercar": ".", "MirrorsZerkala": "MirrorsZerkala"}
        ],
        "children": [{"name": "MirrorsZerkala"}]})"));
}

// The engine goes first, so flags written while its objects are destroyed are cleared as well.
void ParkingTest::TearDown() {
    engine.reset();
    reset_cross_scene_flags();
}

json ParkingTest::level_scene(const LevelRecord& r) {
    // The fourth time has no matching reward: there are four time limits but only three payouts.
    json record = {{"type", "GAME_MANAGER_PARKING"}, {"CurrentLevelParkingID", r.id},
                   {"Time1_Mesto1", r.times[0]},     {"Time1_Mesto2", r.times[1]},
                   {"Time1_Mesto3", r.times[2]},     {"Time1_Mesto4NoNagrada", r.times[3]},
                   {"Money_Nagrada1", r.rewards[0]}, {"Money_Nagrada2", r.rewards[1]},
                   {"Money_Nagrada3", r.rewards[2]}, {"namelevel", r.next}};
    // The ground box is 1 high and centred at -0.5, which puts its top at y = 0. The bay sensor
    // spans z 24 to 36. The fence pieces are 3 wide at x = 0 and 3.1, leaving a gap from 1.5 to
    // 1.6.
    json data = json::parse(R"({"objects": [
        {"name": "Ground", "components": [{"type": "Collider", "shape": "box", "size": [400, 1, 400],
                                           "center": [0, -0.5, 0], "friction": 0.0}]},
        {"name": "StartPosPlayerPark", "position": [20, 0.2, 0], "rotation": [0, 90, 0]},
        {"name": "Bay", "position": [0, 0, 30],
         "components": [{"type": "Collider", "shape": "box", "size": [8, 4, 12], "center": [0, 2, 0],
                         "is_trigger": true},
                        {"type": "FinishTrigger_Parking", "Finish_object": "Bay/BayMarker"}],
         "children": [{"name": "BayMarker"}]},
        {"name": "Fence1", "tag": "Ograda", "position": [0, 0, -15],
         "components": [{"type": "Collider", "shape": "box", "size": [3, 1.2, 0.2], "center": [0, 0.6, 0]}]},
        {"name": "Fence2", "tag": "Ograda", "position": [3.1, 0, -15],
         "components": [{"type": "Collider", "shape": "box", "size": [3, 1.2, 0.2], "center": [0, 0.6, 0]}]},
        {"name": "Light_Sun", "components": [{"type": "Light", "shadows": 1}]}
    ]})");
    data["objects"].push_back(
        {{"name", "GAMEMANAGERPARKING"}, {"components", json::array({record})}});
    return data;
}

json ParkingTest::truck_on_ground() {
    return json::parse(R"({"objects": [
        {"name": "Kamaz", "template": "FakeKamaz", "position": [0, 0.2, 0]}
    ]})");
}

void ParkingTest::add_scene(const std::string& name, json data) {
    engine->scenes().add_scene(name, std::move(data));
}

// A failed ASSERT here leaves only this helper, and the calling test carries on.
void ParkingTest::enter(const std::string& scene) {
    ASSERT_TRUE(engine->scenes().load(scene)) << scene;
    engine->frame();  // the load happens at the end of this frame
    ASSERT_EQ(engine->scenes().last_error(), "");
    engine->frame();  // start
}

// Rounds to the nearest whole frame, so a quotient just under an integer doesn't lose one. With a
// frame time of 1/60, 0.9 seconds gives 54 frames.
void ParkingTest::run_seconds(double seconds) {
    engine->run_frames(static_cast<int>(std::lround(seconds / engine->time().frame_time)));
}

Object* ParkingTest::find(const std::string& name) const {
    return engine->scene().find(name, true);
}

// The current scene must hold a Kamaz with a FakeTruck. ASSERT macros need a void function, hence
// EXPECT here.
FakeTruck& ParkingTest::truck() const {
    Object* kamaz = find("Kamaz");
    EXPECT_NE(kamaz, nullptr);
    return *kamaz->get_component<FakeTruck>();
}

}  // namespace zv
