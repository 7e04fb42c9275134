// What the truck's look relies on besides the renderer: the bed a load asks for (flat boards or
// a steel tipper, the colliders the same for both), and the tandem axle that has no physics of
// its own riding with the rear wheels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/physics_world.h"
#include "truck_fixture.h"
#include "vehicle/load_bed.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

using nlohmann::json;

class TruckLookTest : public TruckTest {
  protected:
    // An empty handle counts as nothing, and active_self reads the look's own switch, so a result
    // of 1 means exactly one of the bed's looks is switched on.
    int shown_looks() const {
        int n = 0;
        for (const ObjectHandle& look : bed().looks) n += look && look->active_self();
        return n;
    }
    // Counts only live colliders, so one that was switched off along with a look would show as a
    // change in the total.
    int bed_colliders() const {
        int n = 0;
        for (Collider* c : bed().object().get_components_in_children<Collider>()) n += c->live();
        return n;
    }
};

TEST_F(TruckLookTest, EachLoadRidesOnTheBedItAsksForAndTheCollidersStayTheSame) {
    struct Case {
        const char* load;
        float bottom;
        const char* look;
    };
    // The bed starts out on Kuzov_bort, so the last two rows are the ones that prove a switch; the
    // first three prove that the look is kept.
    const Case cases[] = {{"Load_Crates", 0.5f, "Kuzov_bort"},
                          {"Load_Logs", 0.43f, "Kuzov_bort"},
                          {"Load_Container", 1.15f, "Kuzov_bort"},
                          {"Load_Barrels", 0.53f, "Kuzov_samosval"},
                          {"Load_Pipes", 0.32f, "Kuzov_samosval"}};
    for (const Case& c : cases) {
        load_scene(flat_ground());
        ASSERT_EQ(bed().looks.size(), 2u);
        ASSERT_NE(bed().shown_look(), nullptr);
        EXPECT_EQ(bed().shown_look()->name(), "Kuzov_bort") << "the flat bed, with no load to ask";
        // Taken before the load arrives, as the figure to compare with once the look has been
        // chosen.
        const int colliders = bed_colliders();
        put_load(c.load, c.bottom);
        engine->frame();
        ASSERT_NE(bed().shown_look(), nullptr) << c.load;
        EXPECT_EQ(bed().shown_look()->name(), c.look) << c.load;
        EXPECT_EQ(shown_looks(), 1) << c.load;
        EXPECT_EQ(bed_colliders(), colliders)
            << c.load << ": a look must not change what the load rests on";
    }
}

TEST_F(TruckLookTest, ALookTheBedDoesNotHaveIsLoggedAndTheBedStaysAsItIs) {
    std::vector<std::string> lines;
    // The sink has to be in place before load_scene, which already runs two frames in which the
    // message may be written.
    engine->log().set_sink([&](std::string_view line) { lines.emplace_back(line); });
    // This object has no collider and stands 30 m ahead of the truck, so its request reaches the
    // bed without the two touching.
    const json odd_load =
        json::array({{{"name", "Gruz"},
                      {"position", {0, 3, 30}},
                      {"components", {{{"type", "BedLook"}, {"bed", "Kuzov_cisterna"}}}}}});
    load_scene(flat_ground(), odd_load);
    engine->frame();
    ASSERT_NE(bed().shown_look(), nullptr);
    EXPECT_EQ(bed().shown_look()->name(), "Kuzov_bort");
    EXPECT_EQ(shown_looks(), 1);
    // Only the look's name is searched for, which leaves the wording of the message free to
    // change.
    bool logged = false;
    for (const std::string& l : lines)
        logged = logged || l.find("Kuzov_cisterna") != std::string::npos;
    EXPECT_TRUE(logged) << "the missing look is named in the log";
}

TEST_F(TruckLookTest, TheTandemAxleTurnsSteersAndRisesWithTheRearWheels) {
    load_scene(flat_ground());
    settle();
    const std::pair<const char*, const char*> pairs[] = {{"Tandem_L", "Koleso3"},
                                                         {"Tandem_R", "Koleso4"}};
    // The rotation before driving off, against which the turning is measured.
    const Quat start = truck().find_descendant("Tandem_L")->local_rotation();
    // The smallest likeness seen over the whole run. A single reading at the end could catch the
    // wheel after a full turn, looking as if it had never moved.
    float least_alike = 1.0f;
    drive(1.0f, 0.3f, 0.0f);
    for (int frame = 0; frame < 240; ++frame) {
        engine->frame();
        // The dot product of two unit quaternions is the cosine of half the angle between them,
        // and abs is needed because q and -q are the same rotation. The limit of 0.5 below
        // therefore asks for a turn of more than 120 degrees.
        least_alike = std::min(
            least_alike,
            std::abs(glm::dot(truck().find_descendant("Tandem_L")->local_rotation(), start)));
        for (auto [tandem, wheel] : pairs) {
            const Object* t = truck().find_descendant(tandem);
            const Object* w = truck().find_descendant(wheel);
            ASSERT_NE(t, nullptr);
            ASSERT_NE(w, nullptr);
            // 1.3 m behind the wheel it follows, at its height, turned as it is.
            Vec3 offset = t->local_position() - w->local_position();
            // Both positions are local, so the truck's own travel and tilt drop out of the offset.
            EXPECT_NEAR(offset.x, 0.0f, 1e-4f) << tandem;
            EXPECT_NEAR(offset.y, 0.0f, 1e-4f) << tandem;
            EXPECT_NEAR(offset.z, -1.3f, 1e-4f) << tandem;
            // 0.9999 allows about 1.6 degrees between the two rotations.
            EXPECT_GT(std::abs(glm::dot(t->local_rotation(), w->local_rotation())), 0.9999f)
                << tandem;
            EXPECT_EQ(t->get_component<Collider>(), nullptr)
                << "only the four real wheels touch zones";
        }
    }
    // Guards against a truck that stood still, for which the checks in the loop would say little.
    EXPECT_GT(car().speed, 10.0f);
    EXPECT_LT(least_alike, 0.5f) << "the tandem wheels turned as the truck drove";
}

}  // namespace
}  // namespace zv
