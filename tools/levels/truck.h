#pragma once

// What the generator needs to know of the player's truck (the template "Kamaz") and of the load
// templates ("Load_Crates", ...): where a load rides and how far its bottom lies below its origin.
// Both are read from the templates themselves, so a change to the truck or a load moves the loads
// of every level with it.

#include <map>
#include <string>

#include "common.h"

namespace zvl {

struct TruckFit {
    // The truck's origin is its centre of mass, which rides this high above the road (the
    // truck template's load bed documents it).
    double ride_height = 0.99;
    // The centre of the load bed's top, from the truck's origin, the truck facing +Z.
    V3 bed{0.0, 0.55, -1.3};
    // Per load template: how far the lowest point of its colliders lies below its origin.
    std::map<std::string, double> load_bottom;
    // The box round the truck's solid colliders, from its origin, the truck facing +Z: what a
    // parking bay must hold and how low the truck's body reaches over the ground.
    V3 body_min{-1.25, -0.35, -4.05}, body_max{1.25, 2.15, 3.7};
    // The trigger "Finishbox" near the truck's middle, low under it: its centre and half size.
    V3 finish_box{0.0, -0.55, 0.3}, finish_box_half{0.3, 0.1, 0.3};

    // The truck and its load are made this far above their resting places, so that nothing
    // starts inside the ground or the bed and both settle together in the first moments.
    static constexpr double kSpawnLift = 0.1;
    static constexpr double kLoadGap = 0.04;
};

// The load template of each load type of the descriptions ("crates" -> "Load_Crates").
std::string load_template(const std::string& type);

// Reads Kamaz.json and the load templates from `templates_dir`; missing files keep the defaults
// (a load template that is missing is reported when its level is made).
TruckFit read_truck_fit(const std::string& templates_dir);

}  // namespace zvl
