#pragma once

// Broadphase groups of the Bullet backend. Bullet pairs two objects only when each one's group is
// in the other's mask, so the masks are written out both ways. Two static bodies never meet, and a
// kinematic body meets only dynamic bodies and triggers (neither side of a kinematic-static pair
// could give way).

#include "engine/physics_backend.h"

namespace zv::collision_group {

enum : int {
    kStaticSolid = 1 << 0,
    kKinematicSolid = 1 << 1,
    kDynamicSolid = 1 << 2,
    kStaticTrigger = 1 << 3,
    kMovingTrigger = 1 << 4,
    kRayQuery =
        1 << 5,  // ray casts and wheel rays; triggers leave it out, so rays pass through them
};
inline constexpr int kAnyTrigger = kStaticTrigger | kMovingTrigger;
inline constexpr int kAnySolid = kStaticSolid | kKinematicSolid | kDynamicSolid;

inline int group_of(BodyDesc::Type type, bool trigger) {
    if (trigger) return type == BodyDesc::Type::Static ? kStaticTrigger : kMovingTrigger;
    switch (type) {
        case BodyDesc::Type::Static:
            return kStaticSolid;
        case BodyDesc::Type::Kinematic:
            return kKinematicSolid;
        case BodyDesc::Type::Dynamic:
            return kDynamicSolid;
    }
    return kStaticSolid;
}

inline int mask_of(int group) {
    switch (group) {
        case kStaticSolid:
            return kDynamicSolid | kMovingTrigger | kRayQuery;
        case kKinematicSolid:
            return kDynamicSolid | kAnyTrigger | kRayQuery;
        case kDynamicSolid:
            return kAnySolid | kAnyTrigger | kRayQuery;
        case kStaticTrigger:
            return kKinematicSolid | kDynamicSolid | kMovingTrigger;
        case kMovingTrigger:
            return kAnySolid | kAnyTrigger;
    }
    return 0;
}

}  // namespace zv::collision_group
