/*
 * Runs the game headless for vehicle tests and steps it by hand, so simulated time passes only
 * when a test calls for frames. SetUp makes the engine, load_scene fills it with ground, truck and
 * extras, and the accessors then look the truck up by name in the current scene, so they need a
 * scene that loaded. Commands go in through InputModel's scripted_drive, and settle, cruise and
 * the run helpers call engine->frame() to let them act.
 */
#include "truck_fixture.h"

#include <algorithm>

#include "app/app_setup.h"
#include "engine/physics_world.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "platform/truck_camera.h"
#include "state/cross_scene_flags.h"
#include "vehicle/load_bed.h"
#include "vehicle/truck_controller.h"

namespace zv {

using nlohmann::json;

// The flags and the camera's class fields outlive an engine, so they are reset before one is made.
// A derived fixture that overrides SetUp has to call this first, as engine is null until then.
void TruckTest::SetUp() {
    reset_cross_scene_flags();
    TruckCamera::reset_class_fields();
    AppOptions options;
    options.headless = true;
    options.asset_dir = ZORVANT_ASSET_DIR;
    engine = make_engine(options);
}

void TruckTest::TearDown() {
    // The engine goes before the resets, so nothing its teardown might write to the shared state
    // reaches the next test.
    engine.reset();
    reset_cross_scene_flags();
    TruckCamera::reset_class_fields();
}

json TruckTest::ground(float length, float width, float slope_from, float slope) {
    // A height field, not a box: rays against a box hundreds of metres long lose precision far
    // from its centre, and the wheels are rays.
    constexpr float kCell = 4.0f;
    // Points, not cells, hence the + 1: 600 m by 60 m gives 151 rows of 16. A size that is not a
    // multiple of kCell is cut down to one.
    const int columns = static_cast<int>(width / kCell) + 1;
    const int rows = static_cast<int>(length / kCell) + 1;
    const float first_z = -50.0f;
    json heights = json::array();
    for (int r = 0; r < rows; ++r) {
        const float z = first_z + static_cast<float>(r) * kCell;
        // With slope_from 100 and slope 0.2, the row at z = 150 is 10 m high.
        const float h = z > slope_from ? slope * (z - slope_from) : 0.0f;
        for (int c = 0; c < columns; ++c) heights.push_back(h);
    }
    // The object's position is the middle of the field: 151 rows from z = -50 put it at 250 and
    // the far edge at 550.
    const float centre_z = first_z + 0.5f * static_cast<float>(rows - 1) * kCell;
    return json::array({{{"name", "Ground"},
                         {"position", {0.0f, 0.0f, centre_z}},
                         {"components",
                          {{{"type", "Collider"},
                            {"shape", "heightfield"},
                            {"rows", rows},
                            {"columns", columns},
                            {"cell_size", kCell},
                            {"heights", heights}}}}}});
}

// No row reaches z = 1e9, so the slope never begins.
json TruckTest::flat_ground(float length, float width) { return ground(length, width, 1e9f, 0.0f); }

void TruckTest::load_scene(const json& ground, const json& extra, const Vec3& truck_at,
                           const Vec3& truck_rotation) {
    json objects = ground;
    // A little above its ride height, so it drops onto its springs instead of into the ground.
    objects.push_back({{"name", "Kamaz"},
                       {"template", "Kamaz"},
                       {"position", {truck_at.x, truck_at.y + kRideHeight + 0.05f, truck_at.z}},
                       {"rotation", {truck_rotation.x, truck_rotation.y, truck_rotation.z}}});
    for (const json& o : extra) objects.push_back(o);
    engine->scenes().add_scene("VehicleGround", json{{"objects", objects}});
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(engine->scenes().load("VehicleGround"));
    engine->frame();  // the load happens at the end of this frame
    engine->frame();  // and everything starts in this one
    ASSERT_EQ(engine->scenes().last_error(), "");
    ASSERT_NE(engine->scene().find("Kamaz"), nullptr);
}

void TruckTest::settle(float seconds) {
    drive(0.0f, 0.0f, 1.0f);
    run_seconds(seconds);
    // Ends with the brakes released, so a truck on a slope is free to roll afterwards.
    drive(0.0f, 0.0f, 0.0f);
}

// Looked up afresh on each call, so it stays right after a test loads another scene.
Object& TruckTest::truck() const { return *engine->scene().find("Kamaz"); }

TruckController& TruckTest::car() const { return *truck().get_component<TruckController>(); }

LoadBed& TruckTest::bed() const { return *truck().get_component_in_children<LoadBed>(); }

InputModel& TruckTest::input() const { return engine->system<InputModel>(); }

void TruckTest::drive(float throttle, float steer, float brake) {
    input().scripted_drive = DriveInput{throttle, steer, brake};
}

// done() is asked before each frame, so a condition already met returns 0, and it may steer the
// truck as it checks. A result below limit means done() came true; a timeout returns limit or
// slightly more.
float TruckTest::run_until(const std::function<bool()>& done, float limit) {
    int frames = 0;
    while (!done() && static_cast<float>(frames) * kFrame < limit) {
        engine->frame();
        ++frames;
    }
    return static_cast<float>(frames) * kFrame;
}

void TruckTest::run_seconds(float seconds) {
    run_until([] { return false; }, seconds);
}

void TruckTest::cruise(float kmh, float seconds, const std::function<float(float)>& steer) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
        // At a target of 40, a speed of 36 gives half throttle and 48 gives half brake; from 40 to
        // 43 the truck coasts. The last command stays set on return.
        const float error = kmh - car().speed;
        // A driver's foot: more throttle the further below, the brake when well above.
        const float throttle = std::clamp(error / 8.0f, 0.0f, 1.0f);
        const float brake = std::clamp((-error - 3.0f) / 10.0f, 0.0f, 1.0f);
        drive(throttle, steer(t), brake);
        engine->frame();
    }
}

Object& TruckTest::put_load(const std::string& load_template, float half_height) {
    // half_height is the distance from the load's origin to its underside. The extra 2 cm lets it
    // drop onto the deck instead of starting inside it.
    Object* load = engine->templates().instantiate(
        load_template, nullptr, bed().above(half_height + 0.02f), bed().object().rotation());
    EXPECT_NE(load, nullptr) << load_template;
    engine->frame();
    return *load;
}

Vec3 TruckTest::on_bed(const Object& o) const {
    const Object& b = bed().object();
    // Undoing the bed's rotation keeps the answer the same however the truck is turned or tilted.
    return glm::inverse(b.rotation()) * (o.position() - b.position());
}

}  // namespace zv
