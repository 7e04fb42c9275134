/*
 * Feeds hand-made contact points into a ContactTracker, one simulated step after another, and
 * checks the events that come out. Input is built by point(), run through the tracker by step(),
 * and the resulting events are condensed by letters() into a short string to compare. The tracker
 * remembers running pairs between steps, so a test about a sequence has to keep one tracker for
 * all of it. The timelines follow a single pair through time, while the separate tests look at
 * impulse, merging, sorting and forgetting a body.
 */
#include "physics/contact_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_util.h"

namespace zv {
namespace {

using test::letters;
using Point = ContactTracker::Point;

Point point(BodyId a, ShapeUser sa, BodyId b, ShapeUser sb, bool trigger, float distance,
            float impulse = 0.0f) {
    Point p;
    p.body_a = a;
    p.shape_a = sa;
    p.body_b = b;
    p.shape_b = sb;
    p.trigger = trigger;
    p.distance = distance;
    p.impulse = impulse;
    // A gap alone does not touch, but a gap with an impulse does: distance 0.004 counts as
    // touching with impulse 3 and not with impulse 0.
    p.touching = distance <= 0.0f || impulse > 0.0f;
    // The distance fills all three coordinates, so the position in an event shows which contact
    // point it was taken from.
    p.position = glm::vec3(distance);
    return p;
}

std::vector<ContactEvent> step(ContactTracker& tracker, const std::vector<Point>& points) {
    std::vector<ContactEvent> events;
    // The begin and end calls are made for an empty list too, because a pair's exit is reported in
    // a step that has no points for it.
    tracker.begin_step();
    for (const Point& p : points) tracker.add(p);
    tracker.end_step(events);
    return events;
}

// A pair's contact points over successive steps, and the events each step must give.
struct Timeline {
    std::string name;
    bool trigger;
    std::vector<std::vector<float>> distances;  // per step; empty: no contact point at all
    // Indexed with the same step number as distances, so it needs at least as many entries.
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the name in its messages
// instead of raw bytes.
void PrintTo(const Timeline& t, std::ostream* os) { *os << t.name; }

class PairTimeline : public ::testing::TestWithParam<Timeline> {};

TEST_P(PairTimeline, GivesTheExpectedEvents) {
    const Timeline& t = GetParam();
    ContactTracker tracker;
    for (std::size_t i = 0; i < t.distances.size(); ++i) {
        std::vector<Point> points;
        // The ids are fixed, so all points of a timeline belong to one pair.
        for (float d : t.distances[i]) points.push_back(point(1, 10, 2, 20, t.trigger, d));
        EXPECT_EQ(letters(step(tracker, points)), t.expected[i]) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tracker, PairTimeline,
    ::testing::Values(Timeline{"TriggerVisit",
                               true,
                               {{}, {-0.1f}, {-0.2f}, {-0.1f}, {}, {}},
                               {"", "E", "S", "S", "X", ""}},
                      // Points within Bullet's margin but not yet touching do not start a pair...
                      Timeline{"NearMissNeverEnters", true, {{0.01f}, {0.005f}, {}}, {"", "", ""}},
                      // ...but once started, the margin keeps it going: no flicker at the boundary.
                      Timeline{"GrazingStaysInside",
                               true,
                               {{-0.01f}, {0.01f}, {-0.001f}, {0.015f}, {}},
                               {"E", "S", "S", "S", "X"}},
                      Timeline{"RestingContactEntersOnce",
                               false,
                               {{-0.01f}, {0.002f}, {-0.003f}, {0.001f}, {-0.002f}},
                               {"C", "", "", "", ""}},
                      Timeline{"BounceEntersAgain",
                               false,
                               {{-0.01f}, {}, {}, {-0.02f}, {0.01f}, {}, {-0.01f}},
                               {"C", "", "", "C", "", "", "C"}}),
    [](const auto& p) { return p.param.name; });

TEST(Tracker, ImpulseStartsAContactBeforeItPenetrates) {
    // The solver may stop a falling body a millimetre short; that is still an impact.
    ContactTracker tracker;
    const std::vector<ContactEvent> events =
        step(tracker, {point(1, 10, 2, 20, false, 0.004f, 3.0f)});
    ASSERT_EQ(letters(events), "C");
    EXPECT_FLOAT_EQ(events[0].impulse, 3.0f);
}

TEST(Tracker, PointsOfOnePairMergeIntoOneEvent) {
    ContactTracker tracker;
    // The impulses add up across all three points, the separated one included: 1.0 + 2.0 + 0.5 =
    // 3.5. The position comes from the smallest distance, -0.03, which here belongs to the swapped
    // point.
    const std::vector<ContactEvent> events =
        step(tracker, {
                          point(1, 10, 2, 20, false, -0.01f, 1.0f),
                          point(2, 20, 1, 10, false, -0.03f, 2.0f),  // swapped
                          point(1, 10, 2, 20, false, 0.01f, 0.5f),
                      });
    ASSERT_EQ(letters(events), "C");
    // The lower body id comes first in the event, and each shape stays with its own body.
    EXPECT_EQ(events[0].body_a, 1u);
    EXPECT_EQ(events[0].shape_a, 10u);
    EXPECT_FLOAT_EQ(events[0].impulse, 3.5f);
    EXPECT_EQ(events[0].point, glm::vec3(-0.03f)) << "the deepest point";
}

TEST(Tracker, EventsAreSortedWhateverTheOrderOfPoints) {
    const std::vector<Point> points = {
        point(5, 1, 3, 2, true, -0.1f),
        point(1, 7, 2, 9, true, -0.1f),
        point(1, 7, 2, 8, false, -0.1f),
        point(4, 1, 1, 7, true, -0.1f),
    };
    ContactTracker forward, backward;
    const std::vector<ContactEvent> a = step(forward, points);
    const std::vector<ContactEvent> b = step(backward, {points.rbegin(), points.rend()});
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    // Each row is body_a, shape_a, body_b, shape_b. The point given as 5, 1, 3, 2 is turned round
    // to 3, 2, 5, 1, and the two contacts between bodies 1 and 2 are ordered by their last shape,
    // 8 before 9.
    const std::vector<std::vector<std::uint64_t>> expected = {
        {1, 7, 2, 8}, {1, 7, 2, 9}, {1, 7, 4, 1}, {3, 2, 5, 1}};
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(
            (std::vector<std::uint64_t>{a[i].body_a, a[i].shape_a, a[i].body_b, a[i].shape_b}),
            expected[i]);
        // These two fields together differ in all four rows, so comparing them is enough to show
        // that both runs gave the same order.
        EXPECT_EQ(a[i].body_a, b[i].body_a);
        EXPECT_EQ(a[i].shape_b, b[i].shape_b);
    }
}

TEST(Tracker, ForgottenBodyLeavesWithoutExit) {
    ContactTracker tracker;
    step(tracker, {point(1, 10, 2, 20, true, -0.1f), point(1, 10, 3, 30, true, -0.1f)});
    tracker.forget_body(2);
    // The pair with body 2 also has no point in this step. Had it not been forgotten, an exit
    // would stand beside the stay of the pair with body 3.
    EXPECT_EQ(letters(step(tracker, {point(1, 10, 3, 30, true, -0.1f)})), "S");
    EXPECT_EQ(letters(step(tracker, {})), "X");
}

}  // namespace
}  // namespace zv
