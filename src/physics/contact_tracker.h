#pragma once

// Turns the contact points of each step into enter / stay / exit events per pair of shapes. It
// knows nothing of Bullet: the backend feeds it every contact point after a step and it compares
// the pairs with the previous step's.
//
// A pair starts when one of its points is `touching` (penetrating, or pushed by the solver this
// step); it then lasts while the pair has any contact point at all, which Bullet keeps until the
// shapes are a couple of centimetres apart. That margin is what keeps a box resting on the ground,
// or a wheel sensor grazing a kerb, from flickering in and out.
//
// Trigger pairs give TriggerEnter in the step they start, TriggerStay in every later step they last
// and TriggerExit in the step they end. Solid pairs give one CollisionEnter when they start, and
// again only after they have ended. Events come out sorted by (body_a, shape_a, body_b, shape_b)
// with body_a < body_b, so the same steps always give the same list.

#include <compare>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics_backend.h"

namespace zv {

class ContactTracker {
  public:
    struct Point {
        BodyId body_a = kNoBody;
        ShapeUser shape_a = 0;
        BodyId body_b = kNoBody;
        ShapeUser shape_b = 0;
        bool trigger = false;
        bool touching = false;
        float distance = 0.0f;  // negative: penetrating
        glm::vec3 position{0.0f};
        float impulse = 0.0f;
    };

    // Forgets the points of an unfinished step, if any; call before the first add() of a step.
    void begin_step();
    void add(const Point& point);
    // Compares the step's pairs with the previous step's and appends the events.
    void end_step(std::vector<ContactEvent>& events);

    // Drops the body's pairs without events: the body was removed or disabled.
    void forget_body(BodyId body);
    void clear();

    std::size_t active_pairs() const { return active_.size(); }

  private:
    struct Key {
        BodyId body_a;
        ShapeUser shape_a;
        BodyId body_b;
        ShapeUser shape_b;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        bool trigger;
        bool touching;
        float distance;
        glm::vec3 position;
        float impulse;
    };

    static ContactEvent event(ContactEvent::Kind kind, const Pair& pair);
    void merge_points();

    std::vector<Pair> points_;  // this step, one entry per contact point until merged
    std::vector<Pair> active_;  // pairs in contact after the previous step, sorted by key
    std::vector<Pair> next_;    // scratch, swapped with active_ every step
};

}  // namespace zv
