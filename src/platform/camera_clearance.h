#pragma once

// Keeps a following camera out of walls, buildings, the finish gate and the ground, as driving
// games do: a sphere is swept from the point the camera follows (on the truck) to where the camera
// wants to be, and the camera stops in front of the first static collider in the way. Moving
// bodies (the truck, its load, a knocked-over fence) and triggers never push it in. When the way
// clears again the camera eases back out instead of jumping.
//
// The sphere's radius keeps the whole near plane of the camera clear of what it stops at, not just
// its centre: at the default near clip of 0.3 m and a 60 to 75 degree field of view the near
// plane's corners lie within 0.45 m of the eye.

#include <optional>

#include "engine/math.h"

namespace zv {

class PhysicsWorld;

class CameraClearance {
  public:
    static constexpr float kDefaultRadius = 0.5f;
    // m/s: how fast a pulled-in camera may move back out once the way is clear.
    static constexpr float kRecoverSpeed = 6.0f;

    float radius = kDefaultRadius;

    // Where the camera may be: `wanted`, or nearer to `focus` on the line between them. `dt` is
    // the frame's game time (0 while paused: a pulled-in camera stays in).
    Vec3 apply(PhysicsWorld& physics, const Vec3& focus, const Vec3& wanted, float dt);
    // The next apply() takes the camera straight to where it may be (a new view, a new target).
    void reset() { allowed_.reset(); }

  private:
    // Distance from the focus the camera may be at; none while it is not held in.
    std::optional<float> allowed_;
};

}  // namespace zv
