/*
 * Runs a small state machine whose state is the three flags plus the object's world x. Each update
 * takes one branch, so a turn and a move never share a frame, and once the last flag is set with x
 * at 20 or less no branch applies.
 */
#include "effects/presentation.h"

#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

namespace {
constexpr float kSpeed = 0.75f;    // units per second
constexpr float kTurnAtX = 35.5f;  // end of the outward leg
constexpr float kStopAtX = 20.0f;  // end of the way back

void turn_about_world_up(Object& o, float degrees) {
    // Multiplying on the left turns about the world's vertical axis, however the object is tilted.
    o.set_rotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)) * o.rotation());
}

void drive_left(Object& o, float dt) { o.set_position(o.position() - o.right() * (kSpeed * dt)); }
}  // namespace

void Presentation::update() {
    Object& o = object();
    float dt = static_cast<float>(engine().time().delta());
    float x = o.position().x;
    if (x < kTurnAtX && left) {
        drive_left(o, dt);
    } else if (!rotated) {
        left = false;
        turn_about_world_up(o, 180.0f);
        rotated = true;
    } else if (x > kStopAtX) {
        // The same leftward drive now leads back, because the about-turn reversed the object's
        // left axis.
        drive_left(o, dt);
    } else if (!move) {
        turn_about_world_up(o, -90.0f);
        move = true;
    }
}

void Presentation::bind(TypeRegistry& registry) {
    registry.add<Presentation>("Presentation")
        .field("left", &Presentation::left)
        .field("rotated", &Presentation::rotated)
        .field("move", &Presentation::move);
}

}  // namespace zv
