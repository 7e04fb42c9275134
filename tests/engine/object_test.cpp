/*
 * Exercises scene objects through a real engine: transforms along the parent chain, lookups by
 * name, tag and path, Euler angles, seeded random numbers and the kept lookup. Each fixture test
 * gets its own engine, so objects made in one test are not seen by another. Transform checks
 * compare with a tolerance, since the results come from float rotations and divisions.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/kept_lookup.h"

namespace zv {
namespace {

void expect_near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Objects : public ::testing::Test {
  protected:
    Objects() : engine(EngineConfig{}, nullptr) {}
    Engine engine;
};

TEST_F(Objects, WorldTransformFollowsTheParentChain) {
    Object* root = engine.scene().create_object("Root");
    root->set_local_position({10, 0, 0});
    root->set_local_rotation(euler_degrees({0, 90, 0}));
    root->set_local_scale({2, 2, 2});
    Object* child = engine.scene().create_object("Child", root);
    child->set_local_position({0, 0, 1});
    // +Z turned 90 degrees about Y is +X; the parent's scale doubles the offset.
    expect_near(child->position(), {12, 0, 0});
    expect_near(child->forward(), {1, 0, 0});
    // The offset from the root is (0, 5, 0). Turning about Y leaves it alone, and the root's scale
    // of 2 halves it to 2.5 in local space.
    child->set_position({10, 5, 0});
    expect_near(child->local_position(), {0, 2.5f, 0});
}

TEST_F(Objects, ReparentKeepingTheWorldTransformOrNot) {
    Object* a = engine.scene().create_object("A");
    a->set_local_position({5, 0, 0});
    Object* b = engine.scene().create_object("B");
    b->set_local_position({1, 1, 1});

    // Keeping the world transform means the local one has to change: x becomes 1 - 5 = -4.
    b->set_parent(a, true);
    expect_near(b->position(), {1, 1, 1});
    expect_near(b->local_position(), {-4, 1, 1});

    // Detaching with the world kept brings the local position back to (1, 1, 1). Attaching without
    // keeping it then leaves those numbers alone, so the world x becomes 5 + 1 = 6.
    b->set_parent(nullptr, true);
    b->set_parent(a, false);
    expect_near(b->local_position(), {1, 1, 1});
    expect_near(b->position(), {6, 1, 1});
}

TEST_F(Objects, FindByNameAndTagSeesOnlyActiveObjects) {
    Object* truck = engine.scene().create_object("Kamaz");
    truck->set_tag("Player");
    Object* fence = engine.scene().create_object("Fence");
    fence->set_tag("Ograda");
    Object* fence2 = engine.scene().create_object("Fence2", fence);
    fence2->set_tag("Ograda");
    EXPECT_EQ(engine.scene().find("Kamaz"), truck);
    EXPECT_EQ(engine.scene().find_with_tag("Player"), truck);
    EXPECT_EQ(engine.scene().find_all_with_tag("Ograda").size(), 2u);
    fence->set_active(false);
    EXPECT_FALSE(fence2->active()) << "a hidden parent hides its children";
    EXPECT_TRUE(fence2->active_self());
    EXPECT_TRUE(engine.scene().find_all_with_tag("Ograda").empty());
    // Passing true lets the search by name reach inactive objects too; the path lookup reaches
    // them without being asked.
    EXPECT_EQ(engine.scene().find("Fence2", true), fence2);
    EXPECT_EQ(engine.scene().find_path("Fence/Fence2"), fence2);
    truck->set_name("Truck");
    truck->set_tag("Untagged");
    EXPECT_EQ(engine.scene().find("Kamaz"), nullptr);
    EXPECT_EQ(engine.scene().find_with_tag("Player"), nullptr);
}

TEST_F(Objects, EulerDegreesRoundTrip) {
    for (Vec3 e :
         {Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(-45, 170, 5), Vec3(0, -90, 0), Vec3(80, 0, -30)}) {
        Vec3 back = to_euler_degrees(euler_degrees(e));
        Quat q1 = euler_degrees(e), q2 = euler_degrees(back);
        // Rotations are compared, not angles, because different angles can describe the same turn.
        // The absolute value is needed because q and -q are the same rotation, with a dot product
        // of -1.
        EXPECT_NEAR(std::fabs(glm::dot(q1, q2)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST_F(Objects, RandomRangesAndSeeding) {
    Random a(7), b(7);
    for (int i = 0; i < 200; ++i) {
        int n = a.range(3, 6);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6) << "the int range excludes its maximum";
        EXPECT_EQ(n, b.range(3, 6)) << "same seed, same numbers";
        float f = a.range(1.5f, 2.5f);
        // Drawn only to keep b in step with a; without it the integers of the next round would
        // come from different places in the two sequences.
        b.range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    // With nothing between minimum and maximum, the int range gives back the minimum.
    EXPECT_EQ(a.range(4, 4), 4);
}

// A kept answer is searched again after every change that could alter it, and only then.
TEST_F(Objects, AKeptLookupSearchesAgainAfterEveryChangeOfTheSceneAndOnlyThen) {
    Object* root = engine.scene().create_object("Root");
    Object* a = engine.scene().create_object("A", root);
    Object* b = engine.scene().create_object("B", root);
    int searches = 0;
    KeptLookup<Object> kept;
    // The first active child of Root that has a component.
    auto first = [&] {
        return kept.get(engine.scene(), [&]() -> Object* {
            ++searches;
            for (Object* child : root->children())
                for (const auto& c : child->components())
                    if (c->live()) return child;
            return nullptr;
        });
    };
    // Search 1 finds nothing. Adding a component forces search 2, and the ask after that is
    // answered from what was kept, which is why the count below is 2.
    EXPECT_EQ(first(), nullptr);
    Component* on_b = b->add_component<Component>();
    EXPECT_EQ(first(), b);
    EXPECT_EQ(first(), b);
    EXPECT_EQ(searches, 2) << "asked again with nothing changed";
    a->add_component<Component>();
    EXPECT_EQ(first(), a) << "a component added";
    a->set_parent(nullptr);
    EXPECT_EQ(first(), b) << "moved out";
    // A still has its component, but it returns at the end of the root's children, so the loop
    // meets B first.
    a->set_parent(root);
    EXPECT_EQ(first(), b) << "moved back, behind B";
    on_b->set_enabled(false);
    EXPECT_EQ(first(), a) << "disabled";
    // The component is enabled again first, so that it is B being inactive, and not the
    // component's own switch, that rules B out.
    on_b->set_enabled(true);
    b->set_active(false);
    EXPECT_EQ(first(), a) << "deactivated";
    engine.destroy(a);
    // The answer is asked for only after a frame has run, so the check covers the scene once the
    // destruction has gone through.
    engine.run_frames(1);
    EXPECT_EQ(first(), nullptr) << "destroyed, and the other inactive";
}

}  // namespace
}  // namespace zv
