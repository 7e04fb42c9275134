/*
 * Checks BulletPhysics through its public calls: tests describe bodies, advance the world in fixed
 * steps, and compare poses, velocities, ray hits and contact events with values worked out by
 * hand. Many tests are tables whose rows supply a name, a description or a function that builds
 * the world. Events are often compared as letters: E, S and X for trigger enter, stay and exit, C
 * for the start of a collision. No world is shared between tests, so body ids and leftover
 * contacts cannot carry over. The distances quoted here imply 120 steps a second.
 */
#include "physics/bullet_physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "physics_test_util.h"

namespace zv {
namespace {

using test::body_desc;
using test::box_shape;
using test::count;
using test::kStep;
using test::letters;
using test::position_of;
using test::run;
using test::sphere_shape;
using Kind = ContactEvent::Kind;
using Type = BodyDesc::Type;

// ---------------------------------------------------------------------------------------------
// Resting on the ground

// 17 x 9 samples, 1 m apart: x = column - 8, z = row - 4. A plateau at 3 m west of x = -2, a pit at
// 0 m in the north-east (x >= 2, z >= 1), 1 m elsewhere. Drop points in each region tell whether
// columns run along X, rows along Z, the grid is centred and heights are not shifted.
ShapeDesc terraced_heightfield(ShapeUser user) {
    // Heights are stored row after row, so the sample at column c and row r has index r * 17 + c,
    // 153 in all. Swapping the two loops would turn the terrain on its side.
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Heightfield;
    s.user = user;
    s.columns = 17;
    s.rows = 9;
    s.cell_size = 1.0f;
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            const int x = c - 8;
            const int z = r - 4;
            // For example, column 13 of row 7 is x = 5, z = 3, in the pit, while row 1 gives z =
            // -3 and height 1. Between samples of different height the surface slopes over one
            // cell, so the tests measure away from those edges.
            s.heights.push_back(x <= -2 ? 3.0f : (x >= 2 && z >= 1) ? 0.0f : 1.0f);
        }
    }
    return s;
}

// A 2 x 2 quad scaled to 10 x 10, lifted 0.25 m inside its body.
ShapeDesc quad_mesh(ShapeUser user) {
    // Scaling takes the corners from 1 m to 5 m off the centre, and the offset puts the surface
    // 0.25 m above the body's origin. The two triangles share the diagonal from vertex 0 to vertex
    // 2.
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Mesh;
    s.user = user;
    s.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    s.indices = {0, 1, 2, 0, 2, 3};
    s.scale = glm::vec3(5.0f, 1.0f, 5.0f);
    s.offset = glm::vec3(0.0f, 0.25f, 0.0f);
    return s;
}

struct GroundCase {
    std::string name;
    // A function rather than a finished description, so the shape data is built inside the test
    // that uses it.
    std::function<BodyDesc()> ground;
    glm::vec2 drop_xz;
    float surface_y;
};

// GoogleTest picks this function up by its argument type and prints the row's name in place of its
// raw bytes. The same goes for the other PrintTo functions below.
void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }

class RestingHeight : public ::testing::TestWithParam<GroundCase> {};

// The box is 1 m tall, so its centre must end half a metre above the surface. On the plateau, for
// example, the surface is at 3.5 and the centre settles at 4.0.
TEST_P(RestingHeight, BoxSettlesOnTheSurface) {
    const GroundCase& c = GetParam();
    BulletPhysics physics;
    physics.add_body(c.ground());
    // Puts the underside 1.5 m above the expected surface, a fall of about 0.55 s. The 360 steps
    // below last 3 s, which leaves ample time to settle.
    const glm::vec3 start(c.drop_xz.x, c.surface_y + 2.0f, c.drop_xz.y);
    const BodyId box =
        physics.add_body(body_desc(Type::Dynamic, {box_shape(glm::vec3(0.5f), 2)}, start, 50.0f));

    run(physics, 360);

    glm::vec3 p;
    glm::quat q;
    physics.get_transform(box, p, q);
    EXPECT_NEAR(p.y, c.surface_y + 0.5f, 0.015f);
    // Landing on triangles can skid it a little (Bullet meets a triangle one point at a time).
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), c.drop_xz), 0.5f);
    // Turns the box's own up axis into world space. A height above 0.9999 means a tilt of less
    // than one degree.
    EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.9999f) << "not lying flat";
    EXPECT_LT(glm::length(physics.linear_velocity(box)), 0.05f);
}

TEST(ContactPools, MoreBodiesTouchingThanThePoolsHoldStillRestOnTheGround) {
    // 24 x 24 boxes on one ground: more touching pairs than the contact pools hold, so the last
    // ones have their contacts allocated on their own, and must rest all the same.
    BulletPhysics physics;
    // The ground's top is at y = 0 and reaches 40 m each way, well past the grid of boxes, which
    // spans about 18 m to either side.
    physics.add_body(body_desc(Type::Static, {box_shape({40, 0.5f, 40}, 1)}, {0, -0.5f, 0}));
    constexpr int kSide = 24;
    std::vector<BodyId> boxes;
    for (int i = 0; i < kSide * kSide; ++i) {
        // The remainder gives the column and the quotient the row. Boxes 0.5 m wide stand 1.5 m
        // apart, so they never touch each other and each makes its own pair with the ground: 576
        // pairs. They start 5 cm above it.
        const glm::vec3 at(static_cast<float>(i % kSide) * 1.5f - 18.0f, 0.3f,
                           static_cast<float>(i / kSide) * 1.5f - 18.0f);
        boxes.push_back(
            physics.add_body(body_desc(Type::Dynamic, {box_shape(glm::vec3(0.25f), 2)}, at, 5.0f)));
    }
    run(physics, 120);
    int resting = 0;
    for (BodyId box : boxes) {
        glm::vec3 p;
        glm::quat q;
        physics.get_transform(box, p, q);
        // A box whose contacts were dropped would sink through the ground and leave this 2 cm
        // band, so the count names exactly how many were held up.
        if (std::abs(p.y - 0.25f) < 0.02f) ++resting;
    }
    EXPECT_EQ(resting, kSide * kSide);
}

// The four heightfield rows share one body and differ in the drop point, so a swapped axis, a
// flipped row order or a shifted height makes at least one of them miss. GoogleTest needs the
// names made by the last argument to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Grounds, RestingHeight,
    ::testing::Values(
        GroundCase{
            "Box",
            [] {
                return body_desc(Type::Static, {box_shape({20, 0.5f, 20}, 1)}, {0, -0.5f, 0});
            },
            {3, -2},
            0.0f},
        GroundCase{"Mesh",
                   [] {
                       // The surface lies at 1 + 0.25 = 1.25. Scaled, the quad covers x from 5 to
                       // 15; unscaled it would end at 11, and the box dropped at x = 13 would miss
                       // it.
                       return body_desc(Type::Static, {quad_mesh(1)}, {10, 1, 0});
                   },
                   {13, 2},
                   1.25f},
        GroundCase{"HeightfieldWestPlateau",
                   [] {
                       // The body's own lift of 0.5 adds to the sample height: 3 + 0.5 = 3.5.
                       return body_desc(Type::Static, {terraced_heightfield(1)}, {0, 0.5f, 0});
                   },
                   {-5, 0},
                   3.5f},
        GroundCase{"HeightfieldMiddle",
                   [] {
                       return body_desc(Type::Static, {terraced_heightfield(1)}, {0, 0.5f, 0});
                   },
                   {0, 0},
                   1.5f},
        GroundCase{"HeightfieldSouthEast",
                   [] {
                       return body_desc(Type::Static, {terraced_heightfield(1)}, {0, 0.5f, 0});
                   },
                   {5, -3},
                   1.5f},
        GroundCase{"HeightfieldNorthEastPit",
                   [] {
                       // This drop point mirrors the south-east one in z only. The surface here is
                       // 0 + 0.5, against 1 + 0.5 there, so the two rows together show which way
                       // the rows of samples run.
                       return body_desc(Type::Static, {terraced_heightfield(1)}, {0, 0.5f, 0});
                   },
                   {5, 3},
                   0.5f}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------------------------
// Shape sizes and poses, measured with rays before any step

struct GeometryCase {
    std::string name;
    ShapeDesc shape;
    glm::quat body_rotation;
    glm::vec3 ray_from;
    glm::vec3 expected_hit;  // the ray runs from ray_from through the body origin
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

// Works on its own copy and replaces the rotation and the scale, but leaves the offset as it was.
ShapeDesc posed(ShapeDesc s, glm::quat rotation, glm::vec3 scale) {
    s.rotation = rotation;
    s.scale = scale;
    return s;
}

ShapeDesc capsule_shape(float radius, float height) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.user = 1;
    return s;
}

// The glm constructor takes w first, so this is the identity rotation.
const glm::quat kNone(1, 0, 0, 0);
const glm::quat kQuarterX = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
// A quarter turn about Z lays the Y axis along X, which is how a standing capsule is put on its
// side below.
const glm::quat kQuarterZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));

// Static bodies place each shape as its own object, moving ones through a compound: both must
// put the collider in the same place.
class ShapeGeometry : public ::testing::TestWithParam<std::tuple<GeometryCase, Type>> {};

// The body sits at the origin and the ray starts outside it, so the first hit is the outer surface
// on that side. No step is run first: a body must be visible to rays as soon as it is added.
TEST_P(ShapeGeometry, RayMeetsTheSurfaceWhereTheDescriptionPutsIt) {
    const auto& [c, type] = GetParam();
    BulletPhysics physics;
    BodyDesc d = body_desc(type, {c.shape}, glm::vec3(0.0f));
    d.rotation = c.body_rotation;
    const BodyId id = physics.add_body(d);
    const std::optional<RayHit> hit = physics.ray_cast(c.ray_from, glm::vec3(0.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, id);
    EXPECT_LT(glm::distance(hit->point, c.expected_hit), 0.01f)
        << hit->point.x << ", " << hit->point.y << ", " << hit->point.z;
}

// Combine crosses the 7 shapes with the 3 body types, giving 21 tests. A capsule 2 m tall is hit
// at y = 1. One with height 0.4 but radius 0.5 has no room for a straight part and is hit at 0.5,
// like a sphere. The scaled box reaches 1 * 2 = 2 and the scaled sphere 0.5 * 3 = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeGeometry,
    ::testing::Combine(
        ::testing::Values(
            // Capsules stand on Y and their height includes both caps.
            GeometryCase{"CapsuleTop", capsule_shape(0.3f, 2.0f), kNone, {0, 5, 0}, {0, 1, 0}},
            GeometryCase{"CapsuleSide", capsule_shape(0.3f, 2.0f), kNone, {5, 0, 0}, {0.3f, 0, 0}},
            GeometryCase{"CapsuleLaidOnX",
                         posed(capsule_shape(0.3f, 2.0f), kQuarterZ, glm::vec3(1)),
                         kNone,
                         {5, 0, 0},
                         {1, 0, 0}},
            GeometryCase{"ShorterThanWideIsASphere",
                         capsule_shape(0.5f, 0.4f),
                         kNone,
                         {0, 5, 0},
                         {0, 0.5f, 0}},
            GeometryCase{"ScaledBox",
                         posed(box_shape({1, 0.5f, 0.5f}, 1), kNone, {2, 1, 1}),
                         kNone,
                         {5, 0, 0},
                         {2, 0, 0}},
            GeometryCase{"ScaledSphere",
                         posed(sphere_shape(0.5f, 1), kNone, glm::vec3(3)),
                         kNone,
                         {0, 0, -5},
                         {0, 0, -1.5f}},
            // The offset is in the body's frame: turning the body a quarter about X takes +Y to +Z.
            GeometryCase{"OffsetInTurnedBody",
                         box_shape(glm::vec3(0.5f), 1, {0, 2, 0}),
                         kQuarterX,
                         {0, 0, 5},
                         {0, 0, 2.5f}}),
        ::testing::Values(Type::Static, Type::Kinematic, Type::Dynamic)),
    [](const auto& p) {
        // The shape name repeats for each body type, so the type has to be added to keep the test
        // names unique.
        const Type type = std::get<1>(p.param);
        return std::get<0>(p.param).name + (type == Type::Static      ? "Static"
                                            : type == Type::Kinematic ? "Kinematic"
                                                                      : "Dynamic");
    });

// ---------------------------------------------------------------------------------------------
// Materials

struct SlideCase {
    std::string name;
    float ground_friction;
    float box_friction;
    float expected_distance;  // < 0: never stops
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class Sliding : public ::testing::TestWithParam<SlideCase> {};

// Gives a resting box a push along X and measures how far it slides. For rubber on asphalt the
// average is (0.6 + 1.0) / 2 = 0.8, so the box should stop after about 1.59 m.
TEST_P(Sliding, FrictionIsTheAverageOfBothColliders) {
    const SlideCase& c = GetParam();
    BulletPhysics physics;
    BodyDesc ground = body_desc(Type::Static, {box_shape({50, 0.5f, 50}, 1)}, {0, -0.5f, 0});
    ground.friction = c.ground_friction;
    physics.add_body(ground);
    BodyDesc box = body_desc(Type::Dynamic, {box_shape(glm::vec3(0.5f), 2)}, {0, 0.5f, 0}, 10);
    box.friction = c.box_friction;
    // Damping would slow the box as well, and the box on ice, which has to keep its 5 m/s, would
    // then lose speed without any friction.
    box.linear_damping = 0.0f;
    const BodyId id = physics.add_body(box);
    // Lets the contact with the ground form before the push, so friction acts from the start of
    // the slide.
    run(physics, 10);
    physics.set_linear_velocity(id, {5, 0, 0});
    // Runs for 3 s. The slower of the two stops, rubber on ice, takes 5 / (0.5 * 9.81), or about 1
    // s. The box that never stops covers 15 m and is still on the 50 m half-width of the ground.
    run(physics, 360);
    if (c.expected_distance < 0.0f) {
        EXPECT_NEAR(physics.linear_velocity(id).x, 5.0f, 0.05f);
    } else {
        EXPECT_NEAR(position_of(physics, id).x, c.expected_distance, 0.25f);
        EXPECT_LT(std::abs(physics.linear_velocity(id).x), 0.01f);
    }
}

// From 5 m/s a box stops after v^2 / (2 mu g). The product of the two, Bullet's own rule, would
// never stop the rubber on ice and would let the rubber on asphalt slide a third further.
INSTANTIATE_TEST_SUITE_P(
    Materials, Sliding,
    ::testing::Values(SlideCase{"IceOnIce", 0.0f, 0.0f, -1.0f},
                      SlideCase{"RubberOnIce", 0.0f, 1.0f, 25.0f / (2 * 0.5f * 9.81f)},
                      SlideCase{"RubberOnAsphalt", 0.6f, 1.0f, 25.0f / (2 * 0.8f * 9.81f)}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------------------------
// Triggers

TEST(Trigger, DynamicBodyPassingThroughGivesEnterStaysExit) {
    // Sends a ball through a 2 m zone at constant speed and builds one string of letters from all
    // the steps. Gravity and damping are off, so where the ball is at each step can be worked out.
    BulletPhysics physics;
    physics.set_gravity(glm::vec3(0.0f));
    const BodyId zone =
        physics.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1.0f), 10)}, {}, 0, true));
    // Both the ball and the zone are centred on the X axis. With radius 0.25 the ball overlaps the
    // zone while its centre is between x = -1.25 and 1.25.
    BodyDesc ball_desc = body_desc(Type::Dynamic, {sphere_shape(0.25f, 20)}, {-3, 0, 0});
    ball_desc.linear_damping = 0.0f;
    const BodyId ball = physics.add_body(ball_desc);
    physics.set_linear_velocity(ball, {6, 0, 0});  // 5 cm a step

    std::string sequence;
    float x_at_enter = 0.0f;
    float x_at_exit = 0.0f;
    // The 120 steps carry the ball 6 m, from x = -3 to 3, so it leaves the zone with steps to
    // spare.
    for (int i = 0; i < 120; ++i) {
        physics.step(kStep);
        const std::vector<ContactEvent> events = physics.drain_events();
        // There is one pair in this world, so a step may report one event at most. That also keeps
        // the joined string free of the spaces letters() puts between events.
        ASSERT_LE(events.size(), 1u);
        if (events.empty()) continue;
        const ContactEvent& e = events.front();
        EXPECT_EQ(e.body_a, zone);
        EXPECT_EQ(e.shape_a, 10u);
        EXPECT_EQ(e.body_b, ball);
        EXPECT_EQ(e.shape_b, 20u);
        if (e.kind == Kind::TriggerEnter) x_at_enter = position_of(physics, ball).x;
        if (e.kind == Kind::TriggerExit) x_at_exit = position_of(physics, ball).x;
        sequence += letters(events);
    }

    // One enter, an unbroken run of stays, one exit: about 2.5 m of overlap at 5 cm a step.
    ASSERT_GE(sequence.size(), 3u);
    EXPECT_EQ(sequence.front(), 'E');
    EXPECT_EQ(sequence.back(), 'X');
    // Cuts off the enter and the exit, so that what remains must be stays alone.
    const std::string middle = sequence.substr(1, sequence.size() - 2);
    EXPECT_EQ(middle.find_first_not_of('S'), std::string::npos) << sequence;
    // 2.5 m at 0.05 m a step is 50 steps of overlap; the first is reported as the enter, which
    // leaves 49 stays.
    EXPECT_NEAR(static_cast<float>(middle.size()), 49.0f, 3.0f);
    // Reported no later than one step after the ball reached the zone (x = -1.25) or left it
    // (1.25).
    EXPECT_GE(x_at_enter, -1.25f);
    // One step's travel is allowed for crossing the border between two steps and one more for the
    // report, 0.1 m in all.
    EXPECT_LE(x_at_enter, -1.25f + 2 * 0.05f + 1e-3f);
    EXPECT_GE(x_at_exit, 1.25f);
    EXPECT_LE(x_at_exit, 1.25f + 2 * 0.05f + 1e-3f);
    // The zone pushes nothing.
    EXPECT_NEAR(physics.linear_velocity(ball).x, 6.0f, 1e-3f);
}

// A kinematic body is placed, not pushed, so events must follow from its pose alone. Moving within
// the zone is still a stay, and jumping out gives the exit in the very next step.
TEST(Trigger, KinematicBodyTeleportedInAndOut) {
    BulletPhysics physics;
    physics.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1.0f), 10)}, {}, 0, true));
    const BodyId visitor =
        physics.add_body(body_desc(Type::Kinematic, {box_shape(glm::vec3(0.25f), 20)}, {10, 0, 0}));

    struct Move {
        // Without a value the step runs with the visitor left where it is.
        std::optional<glm::vec3> teleport;
        std::string events;
    };
    // The zone reaches 1 m from the origin and the visitor 0.25 m from its own centre. At x = 10
    // they are far apart, while at (0.5, 0.5, 0.5) the visitor is still inside.
    const std::vector<Move> script = {
        {std::nullopt, ""},     {glm::vec3(0.0f), "E"},     {std::nullopt, "S"},
        {glm::vec3(0.5f), "S"}, {glm::vec3(10, 0, 0), "X"}, {std::nullopt, ""},
        {glm::vec3(0.0f), "E"},  // a fresh visit is a fresh enter
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i].teleport)
            physics.set_transform(visitor, *script[i].teleport, glm::quat(1, 0, 0, 0));
        physics.step(kStep);
        EXPECT_EQ(letters(physics.drain_events()), script[i].events) << "step " << i;
    }
}

// Each case builds a world in which exactly one pair of colliders overlaps, and names that pair.
struct OverlapCase {
    std::string name;
    // Receives a world with gravity already off, so the bodies stay in the overlap they were built
    // with.
    std::function<void(BulletPhysics&)> build;
    ShapeUser shape_one;
    ShapeUser shape_other;
    Kind kind;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class FirstEvent : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(FirstEvent, NamesTheCollidersThatTouch) {
    const OverlapCase& c = GetParam();
    BulletPhysics physics;
    physics.set_gravity(glm::vec3(0.0f));
    c.build(physics);

    const std::vector<ContactEvent> events = run(physics, 2);
    ASSERT_FALSE(events.empty());
    const ContactEvent& e = events.front();
    EXPECT_EQ(e.kind, c.kind);
    // The body with the lower id comes first, and each shape goes with its body. Which of the two
    // shapes is first therefore depends on the order in which a row adds its bodies, so both
    // orders are accepted.
    EXPECT_LT(e.body_a, e.body_b);
    const bool as_named = e.shape_a == c.shape_one && e.shape_b == c.shape_other;
    const bool swapped = e.shape_a == c.shape_other && e.shape_b == c.shape_one;
    EXPECT_TRUE(as_named || swapped) << e.shape_a << " / " << e.shape_b;
    // The second step may bring a stay, but not another enter for the same pair.
    EXPECT_EQ(count(events, c.kind), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, FirstEvent,
    ::testing::Values(
        OverlapCase{"StaticTriggerWithTwoZones",
                    [](BulletPhysics& p) {
                        // The sphere at x = 3 touches zone 12 only; zone 11 ends at x = -2. A
                        // report that fell back to the body's first shape would name 11 and fail.
                        p.add_body(body_desc(Type::Static,
                                             {box_shape(glm::vec3(1), 11, {-3, 0, 0}),
                                              box_shape(glm::vec3(1), 12, {3, 0, 0})},
                                             {}, 0, true));
                        p.add_body(body_desc(Type::Kinematic, {sphere_shape(0.5f, 21)}, {3, 0, 0}));
                    },
                    12, 21, Kind::TriggerEnter},
        OverlapCase{
            "KinematicCompoundTrigger",
            [](BulletPhysics& p) {
                // The children's offsets add to the body's position, which puts shape 32 at (3, 0,
                // 5), exactly where the static box stands. A moving trigger has to notice a static
                // body too.
                p.add_body(body_desc(Type::Kinematic,
                                     {box_shape(glm::vec3(1), 31, {-3, 0, 0}),
                                      box_shape(glm::vec3(1), 32, {3, 0, 0})},
                                     {0, 0, 5}, 0, true));
                p.add_body(body_desc(Type::Static, {box_shape(glm::vec3(0.5f), 41)}, {3, 0, 5}));
            },
            32, 41, Kind::TriggerEnter},
        OverlapCase{"DynamicCompoundInStaticTrigger",
                    [](BulletPhysics& p) {
                        // Here the compound is the visitor: child 51 sits at x = -2 inside the
                        // trigger, while child 52 is 4 m away on the other side.
                        p.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1), 61)},
                                             {-2, 0, 0}, 0, true));
                        p.add_body(body_desc(Type::Dynamic,
                                             {box_shape(glm::vec3(0.5f), 51, {-2, 0, 0}),
                                              box_shape(glm::vec3(0.5f), 52, {2, 0, 0})},
                                             {}, 10));
                    },
                    51, 61, Kind::TriggerEnter},
        OverlapCase{
            "DynamicCompoundAgainstStaticBox",
            [](BulletPhysics& p) {
                // The static box spans x from 1 to 3 and its top is at -0.45. Child 82 reaches
                // down to -0.5, so the two overlap by 5 cm, and child 81 has nothing beneath it.
                p.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1), 71)}, {2, -1.45f, 0}));
                p.add_body(body_desc(Type::Dynamic,
                                     {box_shape(glm::vec3(0.5f), 81, {-2, 0, 0}),
                                      box_shape(glm::vec3(0.5f), 82, {2, 0, 0})},
                                     {}, 10));
            },
            82, 71, Kind::CollisionEnter},
        OverlapCase{"KinematicTriggerSeesStaticGround",
                    [](BulletPhysics& p) {
                        // The terrain is 1 m high at the origin. The sphere's centre is at 1.1 and
                        // its radius 0.3, so its lower part dips below the surface.
                        p.add_body(body_desc(Type::Static, {terraced_heightfield(91)}, {}));
                        p.add_body(body_desc(Type::Kinematic, {sphere_shape(0.3f, 92)},
                                             {0, 1.1f, 0}, 0, true));
                    },
                    91, 92, Kind::TriggerEnter}),
    [](const auto& p) { return p.param.name; });

struct SilentCase {
    std::string name;
    std::function<void(BulletPhysics&)> build;
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

// The counterpart of FirstEvent: these overlaps are real, but no event may come out of them.
class NoEvents : public ::testing::TestWithParam<SilentCase> {};

TEST_P(NoEvents, OverlapStaysSilent) {
    BulletPhysics physics;
    physics.set_gravity(glm::vec3(0.0f));
    GetParam().build(physics);
    EXPECT_EQ(letters(run(physics, 10)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NoEvents,
    ::testing::Values(
        SilentCase{
            "StaticTriggerOnStaticBox",
            [](BulletPhysics& p) {
                // Two static bodies overlap here, and making one of them a trigger is not enough
                // for an event. The triggers that do report elsewhere meet a body that is
                // kinematic or dynamic, or are kinematic themselves.
                p.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1), 1)}, {}, 0, true));
                p.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1), 2)}, {0.5f, 0, 0}));
            }},
        SilentCase{"TwoStaticTriggers",
                   [](BulletPhysics& p) {
                       p.add_body(
                           body_desc(Type::Static, {box_shape(glm::vec3(1), 1)}, {}, 0, true));
                       p.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1), 2)},
                                            {0.5f, 0, 0}, 0, true));
                   }},
        SilentCase{"KinematicInsideStaticBox",
                   [](BulletPhysics& p) {
                       // Neither of these can be pushed and neither is a trigger, so there is no
                       // collision to report. Make the kinematic one a trigger and it does report
                       // static ground, as in KinematicTriggerSeesStaticGround.
                       p.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1), 1)}, {}));
                       p.add_body(body_desc(Type::Kinematic, {box_shape(glm::vec3(0.5f), 2)}, {}));
                   }},
        SilentCase{"ShapesOfOneStaticBody",
                   [](BulletPhysics& p) {
                       // The two boxes overlap each other, but shapes of the same body never form
                       // a pair.
                       p.add_body(body_desc(
                           Type::Static,
                           {box_shape(glm::vec3(1), 1), box_shape(glm::vec3(1), 2, {0.5f, 0, 0})},
                           {}, 0, true));
                   }}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------------------------
// Collisions

TEST(Collision, EnterOncePerContactStart) {
    BulletPhysics physics;
    const BodyId ground =
        physics.add_body(body_desc(Type::Static, {box_shape({10, 0.5f, 10}, 1)}, {0, -0.5f, 0}));
    // The underside starts 1 m above the ground, so the box needs about 0.45 s to land and spends
    // the rest of the 3 s resting.
    const BodyId box = physics.add_body(
        body_desc(Type::Dynamic, {box_shape(glm::vec3(0.5f), 2)}, {0, 1.5f, 0}, 20));

    std::vector<ContactEvent> events = run(physics, 360);  // lands, settles, falls asleep
    // Collisions report their start only. The long rest on the ground adds no stays, and falling
    // asleep must not end the contact and begin another.
    ASSERT_EQ(letters(events), "C");
    EXPECT_EQ(events[0].body_a, ground);
    EXPECT_EQ(events[0].shape_a, 1u);
    EXPECT_EQ(events[0].body_b, box);
    EXPECT_EQ(events[0].shape_b, 2u);
    EXPECT_GT(events[0].impulse, 0.0f);
    EXPECT_NEAR(events[0].point.y, 0.0f, 0.05f);

    // Lifted clear and dropped again: a new contact.
    physics.set_transform(box, {0, 2.5f, 0}, glm::quat(1, 0, 0, 0));
    // Makes the second drop start from rest, whatever speed the body had when it was moved. It
    // falls 2 m and lands within the 3 s.
    physics.set_linear_velocity(box, glm::vec3(0.0f));
    EXPECT_EQ(letters(run(physics, 360)), "C");
}

TEST(Collision, BouncingBallEntersAgainAfterEachSeparation) {
    BulletPhysics physics;
    // Restitution is the average of the two colliders: 0.8 here, though the ground has none.
    physics.add_body(body_desc(Type::Static, {box_shape({10, 0.5f, 10}, 1)}, {0, -0.5f, 0}));
    BodyDesc ball = body_desc(Type::Dynamic, {sphere_shape(0.2f, 2)}, {0, 2, 0});
    ball.restitution = 1.0f;
    ball.linear_damping = 0.0f;
    physics.add_body(ball);

    // The ball first falls 1.8 m, from a centre at 2 m with a radius of 0.2 m. The run lasts 4 s,
    // enough for the bounces after it.
    const std::vector<ContactEvent> events = run(physics, 480);
    // Several bounces of 10 cm and more, each one a separate contact; never a trigger event.
    EXPECT_GE(count(events, Kind::CollisionEnter), 3);
    EXPECT_EQ(count(events, Kind::CollisionEnter), static_cast<int>(events.size()));
}

// Both children hang 0.5 m above the ground and the body is level, so each makes its own contact.
// One event for the whole body would hide which part was hit.
TEST(Collision, EachTouchingChildOfACompoundReportsItself) {
    BulletPhysics physics;
    physics.add_body(body_desc(Type::Static, {box_shape({10, 0.5f, 10}, 1)}, {0, -0.5f, 0}));
    physics.add_body(body_desc(
        Type::Dynamic,
        {box_shape(glm::vec3(0.5f), 7, {-2, 0, 0}), box_shape(glm::vec3(0.5f), 8, {2, 0, 0})},
        {0, 1, 0}, 100));

    const std::vector<ContactEvent> events = run(physics, 240);
    ASSERT_EQ(letters(events), "C C");
    EXPECT_EQ(events[0].shape_b, 7u);  // sorted by shape within the same bodies
    EXPECT_EQ(events[1].shape_b, 8u);
}

// ---------------------------------------------------------------------------------------------
// Ray casts

class RayCast : public ::testing::Test {
  protected:
    // Lays the bodies out along the X axis: the trigger covers 1 to 3, the crate 4.5 to 5.5, the
    // crane 6.5 to 7.5 and the wall 9.5 to 10.5. The terrain lies apart, around z = 20 and 10 m
    // down. Gravity is off so that the dynamic crate stays where the expected hits need it.
    void SetUp() override {
        physics.set_gravity(glm::vec3(0.0f));
        wall = physics.add_body(body_desc(Type::Static, {box_shape({0.5f, 2, 2}, 1)}, {10, 0, 0}));
        crate =
            physics.add_body(body_desc(Type::Dynamic, {box_shape(glm::vec3(0.5f), 2)}, {5, 0, 0}));
        physics.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1), 3)}, {2, 0, 0}, 0, true));
        crane = physics.add_body(body_desc(
            Type::Kinematic,
            {box_shape(glm::vec3(0.5f), 4, {0, 0, 0}), box_shape(glm::vec3(0.5f), 5, {0, 3, 0})},
            {7, 0, 0}));
        terrain =
            physics.add_body(body_desc(Type::Static, {terraced_heightfield(6)}, {0, -10, 20}));
    }

    BulletPhysics physics;
    BodyId wall = 0, crate = 0, crane = 0, terrain = 0;
};

TEST_F(RayCast, NearestSolidHitAlongTheSegment) {
    struct Ray {
        glm::vec3 from, to;
        BodyId* body;
        ShapeUser shape;
        glm::vec3 point, normal;
    };
    // The terrain rows add the sample heights to the body's y of -10. At x = -5 the plateau gives
    // -10 + 3 = -7. At z = 22 the local row is z = 2, in the pit, hence -10; at z = 18 it is z =
    // -2, hence -10 + 1 = -9. The normals point back towards the start of the ray.
    const std::vector<Ray> rays = {
        // Passes through the trigger at x = 2 and stops at the crate, not the crane or wall behind.
        {{0, 0, 0}, {20, 0, 0}, &crate, 2, {4.5f, 0, 0}, {-1, 0, 0}},
        {{20, 0, 0}, {0, 0, 0}, &wall, 1, {10.5f, 0, 0}, {1, 0, 0}},
        // The crane's upper child, not its body origin's shape.
        {{7, 10, 0}, {7, -10, 0}, &crane, 5, {7, 3.5f, 0}, {0, 1, 0}},
        {{-5, 10, 20}, {-5, -20, 20}, &terrain, 6, {-5, -7, 20}, {0, 1, 0}},
        {{5, 0, 22}, {5, -20, 22}, &terrain, 6, {5, -10, 22}, {0, 1, 0}},
        {{5, 0, 18}, {5, -20, 18}, &terrain, 6, {5, -9, 18}, {0, 1, 0}},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(testing::Message()
                     << "ray from " << r.from.x << "," << r.from.y << "," << r.from.z);
        const std::optional<RayHit> hit = physics.ray_cast(r.from, r.to);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->body, *r.body);
        EXPECT_EQ(hit->shape, r.shape);
        EXPECT_NEAR(glm::distance(hit->point, r.point), 0.0f, 0.02f);
        EXPECT_NEAR(glm::dot(hit->normal, r.normal), 1.0f, 1e-3f);
        // The distance is in metres from the start of the ray, not a fraction of its length: 4.5
        // for the crate on a 20 m ray.
        EXPECT_NEAR(hit->distance, glm::distance(r.from, r.point), 0.02f);
    }
}

TEST_F(RayCast, MissesGiveNothing) {
    // At z = -5 the line passes the wall, which reaches only to z = -2, and the terrain, which
    // begins at z = 16.
    EXPECT_FALSE(physics.ray_cast({0, 0, -5}, {20, 0, -5}));  // clear air
    EXPECT_FALSE(physics.ray_cast({0, 0, 0}, {3, 0, 0}));     // only the trigger in the way
    EXPECT_FALSE(physics.ray_cast({0, 0, 0}, {4.4f, 0, 0}));  // stops short of the crate
    EXPECT_FALSE(physics.ray_cast({1, 1, 1}, {1, 1, 1}));     // no length
}

TEST_F(RayCast, FollowsATeleportedBodyBeforeTheNextStep) {
    // Moves the crate onto the line that MissesGiveNothing finds empty, so a hit there can come
    // only from the new pose. The old one must not linger until the next step.
    physics.set_transform(crate, {5, 0, -5}, glm::quat(1, 0, 0, 0));
    const std::optional<RayHit> hit = physics.ray_cast({0, 0, -5}, {20, 0, -5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, crate);
}

// ---------------------------------------------------------------------------------------------
// Continuous collision detection

class FastSphere : public ::testing::TestWithParam<bool> {};

// Runs the same shot with and without continuous detection. The discrete run is the control: it
// shows that the speed really does carry the sphere past the wall between two steps.
TEST_P(FastSphere, ThinWall) {
    const bool continuous = GetParam();
    BulletPhysics physics;
    physics.set_gravity(glm::vec3(0.0f));
    // The wall is only 10 cm thick, from x = 4.95 to 5.05, while the sphere moves more than
    // fifteen times that in one step.
    physics.add_body(body_desc(Type::Static, {box_shape({0.05f, 3, 3}, 1)}, {5, 0, 0}));
    BodyDesc bullet = body_desc(Type::Dynamic, {sphere_shape(0.05f, 2)}, {0, 0, 0}, 0.05f);
    bullet.continuous = continuous;
    const BodyId id = physics.add_body(bullet);
    // 1.58 m a step, 30 radii: the step before the wall ends at x = 4.75, clear of it, the next at
    // 6.33, past it.
    physics.set_linear_velocity(id, {190, 0, 0});

    float furthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        physics.step(kStep);
        // Keeps the largest x seen, because a sphere that bounced back after passing the wall
        // could end up in front of it again.
        furthest = std::max(furthest, position_of(physics, id).x);
    }
    if (continuous) {
        EXPECT_LT(furthest, 5.0f) << "went through the wall";
    } else {
        EXPECT_GT(furthest, 5.1f)
            << "the wall stopped it even without CCD; the case proves nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Ccd, FastSphere, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Continuous" : "Discrete"; });

// ---------------------------------------------------------------------------------------------
// Removing and disabling

struct DropCase {
    std::string name;
    bool drop_visitor;  // else the zone
    bool remove;        // else disable
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DroppedMidOverlap : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedMidOverlap, NoExitAndNoCrash) {
    const DropCase& c = GetParam();
    BulletPhysics physics;
    physics.set_gravity(glm::vec3(0.0f));
    const BodyId zone =
        physics.add_body(body_desc(Type::Static, {box_shape(glm::vec3(1), 1)}, {}, 0, true));
    const BodyId visitor =
        physics.add_body(body_desc(Type::Dynamic, {sphere_shape(0.3f, 2)}, {0.2f, 0, 0}));
    // The overlap is established first: one enter, then one stay. Dropping a body before that
    // would not test an interrupted contact.
    ASSERT_EQ(letters(run(physics, 2)), "E S");

    // The rows cover both sides of the pair and both ways of leaving the world, since each could
    // leave a record of the contact behind.
    const BodyId dropped = c.drop_visitor ? visitor : zone;
    if (c.remove) {
        physics.remove_body(dropped);
        EXPECT_FALSE(physics.has_body(dropped));
    } else {
        physics.set_enabled(dropped, false);
    }
    // No exit is sent when either body is removed or disabled, so code that pairs each enter with
    // an exit must handle that case itself.
    EXPECT_EQ(letters(run(physics, 5)), "");
    // The pair must be forgotten, not merely kept quiet; a remembered pair would turn the enter
    // expected below into a stay.
    EXPECT_EQ(physics.contact_pairs(), 0u);

    if (!c.remove) {  // back in the world: a new overlap, not a continued one
        // Only a disabled body can return. It was never moved, so it overlaps again at once and
        // the contact starts from the beginning.
        physics.set_enabled(dropped, true);
        EXPECT_EQ(letters(run(physics, 2)), "E S");
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, DroppedMidOverlap,
                         ::testing::Values(DropCase{"RemoveVisitor", true, true},
                                           DropCase{"RemoveZone", false, true},
                                           DropCase{"DisableVisitor", true, false},
                                           DropCase{"DisableZone", false, false}),
                         [](const auto& p) { return p.param.name; });

// A crate left alone for a few seconds falls asleep; changes to the static world around it must
// wake it, which Bullet leaves to us.
struct DisturbCase {
    std::string name;
    // Each row uses only one of the two ids; both are passed so that all rows share one signature.
    std::function<void(BulletPhysics&, BodyId shelf, BodyId wall)> disturb;
    std::function<bool(const glm::vec3& crate)> woke;
};

void PrintTo(const DisturbCase& c, std::ostream* os) { *os << c.name; }

class SleepingCrate : public ::testing::TestWithParam<DisturbCase> {};

TEST_P(SleepingCrate, WakesWhenTheStaticWorldChanges) {
    BulletPhysics physics;
    const BodyId shelf =
        physics.add_body(body_desc(Type::Static, {box_shape({1, 0.1f, 1}, 1)}, {0, 2, 0}));
    const BodyId wall =
        physics.add_body(body_desc(Type::Static, {box_shape({0.1f, 1, 1}, 2)}, {5, 2, 0}));
    // The shelf's top is at 2.1 and the crate is 0.25 from centre to underside, so it rests at
    // 2.35 after a 5 cm drop.
    const BodyId crate =
        physics.add_body(body_desc(Type::Dynamic, {box_shape(glm::vec3(0.25f), 3)}, {0, 2.4f, 0}));
    run(physics, 600);  // settled and, after Bullet's two seconds of stillness, asleep
    ASSERT_NEAR(position_of(physics, crate).y, 2.35f, 0.01f);

    GetParam().disturb(physics, shelf, wall);
    // One second of free fall is almost 5 m, enough to take the crate from 2.35 to below zero. A
    // crate still asleep would hang at 2.35 with nothing under it.
    run(physics, 120);
    EXPECT_TRUE(GetParam().woke(position_of(physics, crate)))
        << position_of(physics, crate).x << ", " << position_of(physics, crate).y;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SleepingCrate,
    ::testing::Values(
        DisturbCase{"ShelfRemoved",
                    [](BulletPhysics& p, BodyId shelf, BodyId) { p.remove_body(shelf); },
                    [](const glm::vec3& c) { return c.y < 0.0f; }},
        DisturbCase{"ShelfDisabled",
                    [](BulletPhysics& p, BodyId shelf, BodyId) { p.set_enabled(shelf, false); },
                    [](const glm::vec3& c) { return c.y < 0.0f; }},
        DisturbCase{"ShelfMovedAway",
                    [](BulletPhysics& p, BodyId shelf, BodyId) {
                        // The shelf goes far enough down that the falling crate passes y = 0 well
                        // before it could land on it again.
                        p.set_transform(shelf, {0, -5, 0}, glm::quat(1, 0, 0, 0));
                    },
                    [](const glm::vec3& c) { return c.y < 0.0f; }},
        // The wall lands across the crate's left half and shoves it out.
        DisturbCase{"WallMovedOntoIt",
                    [](BulletPhysics& p, BodyId, BodyId wall) {
                        // The wall now covers x from -0.3 to -0.1 and the crate -0.25 to 0.25, so
                        // they overlap by 15 cm. Nothing under the crate has changed, which is why
                        // the check looks for a sideways move of more than 5 cm and not for a
                        // fall.
                        p.set_transform(wall, {-0.2f, 2.5f, 0}, glm::quat(1, 0, 0, 0));
                    },
                    [](const glm::vec3& c) { return std::abs(c.x) > 0.05f; }}),
    [](const auto& p) { return p.param.name; });

TEST(Bodies, StaleIdsAreHarmless) {
    BulletPhysics physics;
    const BodyId id = physics.add_body(body_desc(Type::Dynamic, {sphere_shape(0.5f, 1)}, {}));
    physics.remove_body(id);
    // A second removal and the removal of kNoBody must do nothing, so callers need not remember
    // whether a body is already gone.
    physics.remove_body(id);
    physics.remove_body(kNoBody);
    EXPECT_FALSE(physics.has_body(id));
    EXPECT_FALSE(physics.has_body(12345));
    const BodyId next = physics.add_body(body_desc(Type::Dynamic, {sphere_shape(0.5f, 1)}, {}));
    // If an id came round again, a holder of the old one would act on a body it has never seen.
    EXPECT_NE(next, id) << "ids are never reused";
}

// ---------------------------------------------------------------------------------------------
// Bad data

struct BadDataCase {
    std::string name;
    BodyDesc desc;
    std::string message;  // a word the warning must contain
};

// Places the body 2 m up, above the ground that the test adds first.
BodyDesc with_shape(Type type, ShapeDesc shape) {
    return body_desc(type, {std::move(shape)}, {0, 2, 0});
}

// Edits its own copy of a valid shape, so each row differs from working data in one respect.
ShapeDesc broken(std::function<void(ShapeDesc&)> edit, ShapeDesc s) {
    edit(s);
    return s;
}

void PrintTo(const BadDataCase& c, std::ostream* os) { *os << c.name; }

class BadData : public ::testing::TestWithParam<BadDataCase> {};

// A bad description is reported and replaced by something that can run, rather than refused: the
// body still gets a valid id, and its pose must stay finite for a whole second of steps.
TEST_P(BadData, WarnsAndKeepsRunning) {
    std::vector<std::string> warnings;
    // The text is copied into a string, since a string_view does not keep the characters it points
    // at alive.
    BulletPhysics physics([&](std::string_view line) { warnings.emplace_back(line); });
    physics.add_body(body_desc(Type::Static, {box_shape({10, 0.5f, 10}, 99)}, {0, -0.5f, 0}));
    const BodyId id = physics.add_body(GetParam().desc);
    EXPECT_TRUE(physics.has_body(id));

    run(physics, 120);

    ASSERT_FALSE(warnings.empty());
    // Looks at the first warning only. The ground is described correctly and must not produce one
    // ahead of it.
    EXPECT_NE(warnings.front().find(GetParam().message), std::string::npos) << warnings.front();
    glm::vec3 p;
    glm::quat q;
    physics.get_transform(id, p, q);
    // A NaN would spread into the pose with the first steps, so finite numbers at the end show
    // that the bad value never entered the simulation.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(q.w));
}

// Where a message holds a number, it comes from the spoiled data. The quad has vertices 0 to 3, so
// index 17 points past them. The terrain needs 17 * 9 = 153 heights, and with the last one removed
// 152 are left.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadData,
    ::testing::Values(
        BadDataCase{"FlatBox", with_shape(Type::Dynamic, box_shape({1, 0, 1}, 1)), "half extents"},
        BadDataCase{
            "MeshIndexPastVertices",
            with_shape(Type::Static, broken([](ShapeDesc& s) { s.indices[4] = 17; }, quad_mesh(1))),
            "index 17"},
        BadDataCase{"MeshOnDynamicBody", with_shape(Type::Dynamic, quad_mesh(1)), "convex hull"},
        BadDataCase{"HeightfieldShortOfHeights",
                    with_shape(Type::Static, broken([](ShapeDesc& s) { s.heights.pop_back(); },
                                                    terraced_heightfield(1))),
                    "152 heights"},
        BadDataCase{
            "HeightfieldNaN",
            with_shape(Type::Static, broken([](ShapeDesc& s) { s.heights[3] = std::nanf(""); },
                                            terraced_heightfield(1))),
            "not a number"},
        BadDataCase{"ZeroMass", body_desc(Type::Dynamic, {sphere_shape(0.5f, 1)}, {0, 2, 0}, 0.0f),
                    "mass"},
        BadDataCase{"NaNPosition",
                    body_desc(Type::Dynamic, {sphere_shape(0.5f, 1)}, {std::nanf(""), 2, 0}),
                    "position"},
        BadDataCase{"NoColliders", body_desc(Type::Dynamic, {}, {0, 2, 0}), "no usable collider"}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------------------------
// Render interpolation

TEST(Interpolation, BlendsBetweenTheLastTwoSteps) {
    // Lets two bodies fall side by side, one with interpolation and one without, and asks for
    // their poses at several points between two steps.
    BulletPhysics physics;
    BodyDesc smooth = body_desc(Type::Dynamic, {sphere_shape(0.5f, 1)}, {0, 10, 0});
    smooth.interpolate = true;
    const BodyId id = physics.add_body(smooth);
    const BodyId plain =
        physics.add_body(body_desc(Type::Dynamic, {sphere_shape(0.5f, 2)}, {5, 10, 0}));
    run(physics, 30);
    // The pose before and the pose after a single step are the two ends of the blend. The
    // assertion on them makes sure that they differ, as otherwise any alpha would pass.
    const float before = position_of(physics, id).y;
    physics.step(kStep);
    const float after = position_of(physics, id).y;
    ASSERT_LT(after, before);

    glm::vec3 p;
    glm::quat q;
    for (float alpha : {0.0f, 0.25f, 1.0f}) {
        physics.get_render_transform(id, alpha, p, q);
        // Alpha 0 gives the older pose, 1 the current one, and 0.25 a point a quarter of the way
        // on. What is drawn thus trails the simulation by up to one step.
        EXPECT_NEAR(p.y, before + (after - before) * alpha, 1e-4f) << alpha;
        physics.get_render_transform(plain, alpha, p, q);
        EXPECT_EQ(p, position_of(physics, plain)) << "not interpolated, so always the current pose";
    }

    // A teleport is not smeared across the screen.
    physics.set_transform(id, {3, 3, 3}, glm::quat(1, 0, 0, 0));
    // Alpha 0 asks for the older of the two poses. It must already be the new place, so
    // set_transform() has to replace both.
    physics.get_render_transform(id, 0.0f, p, q);
    EXPECT_EQ(p, glm::vec3(3, 3, 3));
}

// ---------------------------------------------------------------------------------------------
// Mass and inertia

TEST(Mass, SetMassScalesTheResponseToAnImpulse) {
    BulletPhysics physics;
    physics.set_gravity(glm::vec3(0.0f));
    const BodyId light =
        physics.add_body(body_desc(Type::Dynamic, {box_shape(glm::vec3(0.5f), 1)}, {0, 0, 0}, 2));
    const BodyId heavy =
        physics.add_body(body_desc(Type::Dynamic, {box_shape(glm::vec3(0.5f), 2)}, {5, 0, 0}, 2));
    // Both bodies are created with a mass of 2, so a set_mass() without effect would leave them
    // with equal speeds. With it the same impulse gives 4 / 2 = 2 m/s and 4 / 8 = 0.5 m/s.
    physics.set_mass(heavy, 8);
    physics.apply_central_impulse(light, {4, 0, 0});
    physics.apply_central_impulse(heavy, {4, 0, 0});
    // No step is run: an impulse changes the velocity at once.
    EXPECT_NEAR(physics.linear_velocity(light).x, 2.0f, 1e-5f);
    EXPECT_NEAR(physics.linear_velocity(heavy).x, 0.5f, 1e-5f);
}

TEST(Mass, CompoundTurnsHarderThanItsPartsAlone) {
    // Two boxes 4 m apart resist a twist about Y far more than one box of the same mass: the
    // inertia must include the offsets, not just the children's own inertia.
    BulletPhysics physics;
    physics.set_gravity(glm::vec3(0.0f));
    const BodyId pair = physics.add_body(body_desc(
        Type::Dynamic,
        {box_shape(glm::vec3(0.5f), 1, {-2, 0, 0}), box_shape(glm::vec3(0.5f), 2, {2, 0, 0})}, {},
        10));
    const BodyId single =
        physics.add_body(body_desc(Type::Dynamic, {box_shape(glm::vec3(0.5f), 3)}, {0, 0, 10}, 10));
    // A force of 100 along Z, 1 m out along X, gives both bodies the same torque of 100 about the
    // Y axis, so only their inertia can make them turn at different rates.
    for (BodyId id : {pair, single}) physics.apply_force(id, {0, 0, 100}, {1, 0, 0});
    physics.step(kStep);
    // A force acts over time, so the speeds are read after a step. Expect about 100 / 120 / 1.67 =
    // 0.5 rad/s for the single box and 0.02 for the pair.
    const float w_pair = physics.angular_velocity(pair).y;
    const float w_single = physics.angular_velocity(single).y;
    // Box about its centre: m/6 = 1.67; pair: 1.67 + m * 2^2 = 41.7, so 25x slower.
    EXPECT_NEAR(w_single / w_pair, 25.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Determinism

void build_pile(BulletPhysics& physics, std::vector<BodyId>& moving) {
    // Fills a world with a mix of terrain, turned boxes, a compound, a fast body with continuous
    // detection and a trigger, so that a difference in any of these shows up. Ids of the moving
    // bodies go into the list in the order they are added; the terrain and the trigger are left
    // out.
    physics.add_body(body_desc(Type::Static, {terraced_heightfield(1)}, {}));
    for (int i = 0; i < 12; ++i) {
        // Every value follows from the index, with nothing random. Box 7, for example, has half
        // extents 0.35, stands at (0.6, 6.9, 0) and weighs 12. The differing sizes, angles and
        // positions make the pile topple instead of standing as a neat stack.
        BodyDesc d =
            body_desc(Type::Dynamic,
                      {box_shape(glm::vec3(0.3f + 0.05f * static_cast<float>(i % 3)), 100 + i)},
                      {0.2f * static_cast<float>(i % 4), 2.0f + 0.7f * static_cast<float>(i),
                       0.15f * static_cast<float>(i % 5) - 0.3f},
                      5.0f + static_cast<float>(i));
        d.rotation =
            glm::angleAxis(0.3f * static_cast<float>(i), glm::normalize(glm::vec3(1, 2, 3)));
        moving.push_back(physics.add_body(d));
    }
    BodyDesc compound = body_desc(
        Type::Dynamic,
        {box_shape(glm::vec3(0.4f), 200, {-0.6f, 0, 0}), sphere_shape(0.4f, 201, {0.6f, 0, 0})},
        {1, 12, 1}, 20);
    moving.push_back(physics.add_body(compound));
    BodyDesc fast = body_desc(Type::Dynamic, {sphere_shape(0.1f, 300)}, {-6, 2.5f, 0}, 0.5f);
    fast.continuous = true;
    moving.push_back(physics.add_body(fast));
    physics.set_linear_velocity(moving.back(), {40, 0, 0});
    physics.add_body(
        body_desc(Type::Static, {box_shape(glm::vec3(1.5f), 400)}, {0, 2, 0}, 0, true));
}

TEST(Determinism, SameInputsGiveBitIdenticalResults) {
    BulletPhysics first;
    BulletPhysics second;
    std::vector<BodyId> first_ids, second_ids;
    build_pile(first, first_ids);
    build_pile(second, second_ids);
    // Equal ids follow from the equal order of adding. The loops below depend on it, as they use
    // the first world's ids to query the second.
    ASSERT_EQ(first_ids, second_ids);

    std::vector<ContactEvent> first_events, second_events;
    for (int i = 0; i < 600; ++i) {
        // Disturbs both worlds at the same step with the same push, so changes made from outside
        // during a run are covered as well.
        if (i == 200) {
            first.apply_central_impulse(first_ids[3], {30, 50, 0});
            second.apply_central_impulse(second_ids[3], {30, 50, 0});
        }
        // The worlds take turns step by step, so any state they shared by accident would disturb
        // one through the other.
        first.step(kStep);
        second.step(kStep);
        for (const ContactEvent& e : first.drain_events()) first_events.push_back(e);
        for (const ContactEvent& e : second.drain_events()) second_events.push_back(e);
    }

    for (BodyId id : first_ids) {
        glm::vec3 p1, p2;
        glm::quat q1, q2;
        first.get_transform(id, p1, q1);
        second.get_transform(id, p2, q2);
        // Compares the bytes, which is stricter than ==: 0 and -0 count as different. Three packed
        // floats have no padding that could spoil the comparison.
        EXPECT_EQ(std::memcmp(&p1, &p2, sizeof p1), 0) << "body " << id;
        EXPECT_EQ(std::memcmp(&q1, &q2, sizeof q1), 0) << "body " << id;
    }
    // Must stop the test on failure, because the loop below uses the first list's size to index
    // both.
    ASSERT_EQ(first_events.size(), second_events.size());
    EXPECT_GT(first_events.size(), 10u) << "the pile should have produced plenty of contacts";
    for (std::size_t i = 0; i < first_events.size(); ++i) {
        EXPECT_EQ(first_events[i].kind, second_events[i].kind);
        EXPECT_EQ(first_events[i].body_a, second_events[i].body_a);
        EXPECT_EQ(first_events[i].body_b, second_events[i].body_b);
        EXPECT_EQ(first_events[i].shape_a, second_events[i].shape_a);
        EXPECT_EQ(first_events[i].shape_b, second_events[i].shape_b);
        // Exact equality on purpose: a tolerance would hide the first small drift, and in a pile
        // like this such a drift soon grows.
        EXPECT_EQ(first_events[i].impulse, second_events[i].impulse);
    }
}

}  // namespace
}  // namespace zv
