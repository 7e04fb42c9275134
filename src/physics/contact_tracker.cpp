/*
 * Collects a step's contact points, folds them into one entry per shape pair and compares those
 * with the pairs still active from the step before. Both lists are sorted by the same key, so
 * end_step() walks them side by side once and gets its events in order. A step runs begin_step(),
 * add() for its points, then end_step().
 */
#include "physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace zv {

void ContactTracker::begin_step() { points_.clear(); }

void ContactTracker::add(const Point& p) {
    Key key{p.body_a, p.shape_a, p.body_b, p.shape_b};
    // Puts the smaller body first, with its shape, so a pair reported either way round gets one
    // key: (7, 1, 3, 2) becomes (3, 2, 7, 1).
    if (key.body_b < key.body_a || (key.body_a == key.body_b && key.shape_b < key.shape_a)) {
        key = Key{p.body_b, p.shape_b, p.body_a, p.shape_a};
    }
    points_.push_back(Pair{key, p.trigger, p.touching, p.distance, p.position, p.impulse});
}

void ContactTracker::merge_points() {
    // Sorting brings equal keys together for the merge and gives end_step() the order it relies
    // on.
    std::sort(points_.begin(), points_.end(),
              [](const Pair& a, const Pair& b) { return a.key < b.key; });
    // Collapse each run of equal keys into its first entry: deepest point, summed impulse.
    std::size_t out = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (out > 0 && points_[out - 1].key == points_[i].key) {
            Pair& merged = points_[out - 1];
            merged.touching = merged.touching || points_[i].touching;
            merged.impulse += points_[i].impulse;
            if (points_[i].distance < merged.distance) {
                merged.distance = points_[i].distance;
                merged.position = points_[i].position;
            }
        } else {
            points_[out++] = points_[i];
        }
    }
    points_.resize(out);
}

ContactEvent ContactTracker::event(ContactEvent::Kind kind, const Pair& pair) {
    ContactEvent e{kind, pair.key.body_a, pair.key.body_b, pair.key.shape_a, pair.key.shape_b};
    e.point = pair.position;
    e.impulse = kind == ContactEvent::Kind::CollisionEnter ? pair.impulse : 0.0f;
    return e;
}

void ContactTracker::end_step(std::vector<ContactEvent>& events) {
    merge_points();
    next_.clear();
    auto now = points_.begin();
    auto before = active_.begin();
    while (now != points_.end() || before != active_.end()) {
        const bool take_now =
            before == active_.end() || (now != points_.end() && now->key < before->key);
        const bool take_before =
            now == points_.end() || (before != active_.end() && before->key < now->key);
        if (take_now) {  // a pair not in contact before
            // A pair that is near but not touching is not remembered, so it can still enter in a
            // later step.
            if (now->touching) {
                events.push_back(event(now->trigger ? ContactEvent::Kind::TriggerEnter
                                                    : ContactEvent::Kind::CollisionEnter,
                                       *now));
                next_.push_back(*now);
            }
            ++now;
        } else if (take_before) {  // a pair that has no contact point any more
            // Solid pairs end without an event.
            if (before->trigger) events.push_back(event(ContactEvent::Kind::TriggerExit, *before));
            ++before;
        } else {  // still in contact
            if (now->trigger) events.push_back(event(ContactEvent::Kind::TriggerStay, *now));
            // Kept even when no longer touching, since having a point is enough to last.
            next_.push_back(*now);
            ++now;
            ++before;
        }
    }
    std::swap(active_, next_);
    points_.clear();
}

// Erasing keeps active_ sorted. If the body returns and touches again, its pairs enter afresh.
void ContactTracker::forget_body(BodyId body) {
    std::erase_if(active_,
                  [body](const Pair& p) { return p.key.body_a == body || p.key.body_b == body; });
    std::erase_if(points_,
                  [body](const Pair& p) { return p.key.body_a == body || p.key.body_b == body; });
}

void ContactTracker::clear() {
    points_.clear();
    active_.clear();
    next_.clear();
}

}  // namespace zv
