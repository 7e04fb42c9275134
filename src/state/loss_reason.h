#pragma once

// Why a run was lost, so the game-over panel can tell the player. Whatever ends a run says why at
// the moment it does: the load sensor, the die zones, the parking controller. The first cause is
// the one told: a truck that drives into a river and then loses its load went into the water.

#include "state/cross_scene_flags.h"

namespace zv {

enum class LossReason : int {
    None = 0,
    LoadFellOff = 1,       // the load fell too far from the truck
    TruckInWater = 2,      // the truck's wheel entered a die zone in deep water
    TruckOverTheEdge = 3,  // ... below a drop, in a pit or a gorge, or out of the world
    OutOfTime = 4,         // parking: the clock reached the no-prize time
    SecondFenceTouch = 5,  // parking: a fence was touched a second time
};
inline constexpr int kLossReasonCount = 6;

// The reason stored for the run, or None for a value no reason has (damaged, or set by hand).
inline LossReason loss_reason() {
    const int r = flags::GAME_PAUSE_zv.GameOverReason;
    return r > 0 && r < kLossReasonCount ? static_cast<LossReason>(r) : LossReason::None;
}

// A delivery level is lost: game_over 1, with the reason unless the level was lost already.
inline void lose_level(LossReason why) {
    if (flags::GAME_PAUSE_zv.game_over != 1)
        flags::GAME_PAUSE_zv.GameOverReason = static_cast<int>(why);
    flags::GAME_PAUSE_zv.game_over = 1;
}

}  // namespace zv
