#pragma once

// A fresh run of the game with physics and a flat test ground, the real truck template "Kamaz" on
// it, and helpers to drive it the way the console's `drive` does and to watch it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/math.h"

namespace zv {

class LoadBed;
class TruckController;

class TruckTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The truck's origin (its centre of mass) rides this high over the road.
    static constexpr float kRideHeight = 1.0f;

    void SetUp() override;
    void TearDown() override;

    // Ground objects: `length` metres along z from z = -50, level at y = 0 up to z = slope_from
    // and rising by `slope` (0.2 is 20 %) beyond.
    static nlohmann::json ground(float length, float width, float slope_from, float slope);
    static nlohmann::json flat_ground(float length = 600.0f, float width = 60.0f);
    // The truck at (x, ride height + lift, z) facing +z, plus `extra` objects, as one scene.
    void load_scene(const nlohmann::json& ground,
                    const nlohmann::json& extra = nlohmann::json::array(),
                    const Vec3& truck_at = Vec3(0.0f), const Vec3& truck_rotation = Vec3(0.0f));
    // Lets the truck settle on its springs, standing on its brakes.
    void settle(float seconds = 1.5f);

    Object& truck() const;
    TruckController& car() const;
    LoadBed& bed() const;
    InputModel& input() const;

    // What the console's `drive THROTTLE STEER BRAKE` holds.
    void drive(float throttle, float steer, float brake);
    // Runs frames until `done` or `limit` seconds; the seconds taken.
    float run_until(const std::function<bool()>& done, float limit);
    void run_seconds(float seconds);
    // Holds a speed (km/h) with the accelerator and the brakes, steering as `steer` says.
    void cruise(float kmh, float seconds, const std::function<float(float)>& steer);

    // Places a load template on the bed, resting on the deck's centre.
    Object& put_load(const std::string& load_template, float half_height);
    // A point in the bed's frame: x across, y up from the deck, z forward.
    Vec3 on_bed(const Object& o) const;

    std::unique_ptr<Engine> engine;
};

}  // namespace zv
