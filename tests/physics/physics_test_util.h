/*
 * Describes bodies and shapes for a BulletPhysics world, steps that world and condenses its events
 * for comparison. A test puts shapes into a body description, lets run() advance the world, and
 * then reads the collected events through count() or letters(). The functions hold no state of
 * their own, so what carries over between calls lives in the physics object.
 */
#pragma once

// Small builders shared by the physics tests: bodies and shapes in one line each.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/physics_backend.h"
#include "physics/bullet_physics.h"

namespace zv::test {

// At this length, 120 steps make one simulated second.
inline constexpr float kStep = 1.0f / 120.0f;

// The extents are measured from the centre, so a half of (1, 1, 1) describes a cube two units
// wide.
inline ShapeDesc box_shape(glm::vec3 half, ShapeUser user, glm::vec3 offset = glm::vec3(0.0f)) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.half_extents = half;
    s.user = user;
    s.offset = offset;
    return s;
}

inline ShapeDesc sphere_shape(float radius, ShapeUser user, glm::vec3 offset = glm::vec3(0.0f)) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Sphere;
    s.radius = radius;
    s.user = user;
    s.offset = offset;
    return s;
}

inline BodyDesc body_desc(BodyDesc::Type type, std::vector<ShapeDesc> shapes, glm::vec3 position,
                          float mass = 1.0f, bool trigger = false) {
    BodyDesc d;
    d.type = type;
    // The list was taken by value, so moving it on spares a second copy of the shapes.
    d.shapes = std::move(shapes);
    d.position = position;
    d.mass = mass;
    d.trigger = trigger;
    return d;
}

inline glm::vec3 position_of(const BulletPhysics& physics, BodyId id) {
    glm::vec3 p;
    glm::quat q;
    physics.get_transform(id, p, q);
    return p;
}

inline std::vector<ContactEvent> run(BulletPhysics& physics, int steps) {
    std::vector<ContactEvent> all;
    for (int i = 0; i < steps; ++i) {
        physics.step(kStep);
        // Draining after each step keeps the collected events in step order.
        for (const ContactEvent& e : physics.drain_events()) all.push_back(e);
    }
    return all;
}

inline int count(const std::vector<ContactEvent>& events, ContactEvent::Kind kind) {
    int n = 0;
    for (const ContactEvent& e : events) n += e.kind == kind ? 1 : 0;
    return n;
}

// "E", "S", "X", "C" per event, so a sequence of steps reads like "E S S X".
inline std::string letters(const std::vector<ContactEvent>& events) {
    std::string out;
    for (const ContactEvent& e : events) {
        // The space goes in only before the second and later letters, so no events give an empty
        // string and two stays give "S S".
        if (!out.empty()) out += ' ';
        switch (e.kind) {
            case ContactEvent::Kind::TriggerEnter:
                out += 'E';
                break;
            case ContactEvent::Kind::TriggerStay:
                out += 'S';
                break;
            case ContactEvent::Kind::TriggerExit:
                out += 'X';
                break;
            case ContactEvent::Kind::CollisionEnter:
                out += 'C';
                break;
        }
    }
    return out;
}

}  // namespace zv::test
