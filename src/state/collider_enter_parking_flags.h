#pragma once

// The fence contact counter (ColliderEnter_Parking).
// Cross-scene flags, read and written as flags::ColliderEnter_Parking.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct ColliderEnter_ParkingFlags {
    // A contact is being counted; no second contact counts while it is set.
    bool Zadeto = false;

    bool operator==(const ColliderEnter_ParkingFlags&) const = default;
};

}  // namespace zv
