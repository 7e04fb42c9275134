#pragma once

// A driver for the truck: follows the level's road (the points under the object "Route", in
// order from the start to the finish) at a speed that keeps the load on the bed, slows for bends
// and stops inside the finish. It drives through the same scripted inputs the console's `drive`
// uses, so the truck cannot tell it from a player, and it stays on across restarts and levels
// until switched off. A level without a route or a truck leaves it idle. In a parking level (one
// with a "Parking_plan") its parking driver takes the wheel instead and parks in the bay.

#include <vector>

#include "delivery/parking_driver.h"
#include "engine/engine.h"
#include "engine/input_model.h"

namespace zv {

class Autopilot final : public EngineSystem {
  public:
    struct Tuning {
        float cruise_kmh = 38.0f;          // on a straight road
        float min_kmh = 12.0f;             // in the tightest bends
        float lateral_accel = 1.4f;        // m/s^2 in bends: gentle enough for a loose load
        float decel = 1.2f;                // m/s^2 when slowing for a bend or the finish
        float lookahead_min = 7.0f;        // m
        float lookahead_per_kmh = 0.25f;   // m of lookahead per km/h
        float centring = 1.2f;             // how hard it steers back to the centre line, 1/s
        float steer_full_degrees = 22.0f;  // heading error that asks for full lock
        float stop_radius = 2.0f;          // m from the finish point where it holds still
    };

    void set_enabled(bool on);
    bool enabled() const { return enabled_; }
    Tuning& tuning() { return tuning_; }
    ParkingDriver& parking() { return parking_; }
    const ParkingDriver& parking() const { return parking_; }

    // What it asked of the truck in the last frame (for tests and the HUD).
    const DriveInput& last_input() const { return last_; }
    int route_index() const { return index_; }

    void begin_frame(Engine& engine) override;
    void scene_unloading(Engine& engine) override;

  private:
    bool find_route(Engine& engine);
    float target_speed_kmh(float distance_to_finish) const;
    Vec3 point_ahead(float distance) const;
    float bend_ahead(float distance) const;

    bool enabled_ = false;
    Tuning tuning_;
    std::vector<Vec3> route_;
    std::vector<float> along_;  // distance along the route at each point
    int index_ = 0;             // the route point the truck has passed last
    float progress_ = 0.0f;     // distance along the route of the truck's projection
    Vec3 finish_{0.0f};
    bool have_finish_ = false;
    ObjectHandle truck_;
    DriveInput last_;
    ParkingDriver parking_;
};

}  // namespace zv
