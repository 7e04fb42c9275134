// The truck's manager, the fence-contact counter, the bay's finish sensor and the level record.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "parking/collider_enter_parking.h"
#include "parking/finish_trigger_parking.h"
#include "parking/game_manager_parking.h"
#include "parking/player_car_manager.h"
#include "parking_fixture.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using nlohmann::json;

// Holds the scene set-up and truck controls the tests share. Tests that loop over cases call
// SetUp() and TearDown() around each case, so every row runs in a freshly prepared engine.
class ParkingSensors : public ParkingTest {
  protected:
    // The truck on flat ground with the fixture level added to it, in parking mode.
    void enter_level(const LevelRecord& record = {}) {
        // Set before the host scene is entered, because a truck that starts outside a parking run
        // gets no ColliderEnter_Parking, and the fence tests need one.
        flags::ManagerParking.PARKING_MODE_GAME = true;
        add_scene("Host", truck_on_ground());
        add_scene(kLevel, level_scene(record));
        enter("Host");
        ASSERT_TRUE(engine->scenes().load(kLevel, SceneManager::Mode::Additive));
        // These frames let the level start up and move the truck to its start point, so a later
        // place_truck() is not overridden.
        run_frames(2);
        // A level record that refuses its data is gone from the scene, so on failure the scene
        // manager's last error gives the reason.
        ASSERT_NE(find("GAMEMANAGERPARKING"), nullptr) << engine->scenes().last_error();
    }
    // Puts the truck at rest at (x, z), facing `yaw` degrees.
    void place_truck(float x, float z, float yaw = 0.0f) {
        Object* kamaz = find("Kamaz");
        kamaz->set_position(Vec3(x, 0.05f, z));
        kamaz->set_rotation(glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)));
        auto* body = kamaz->get_component<Rigidbody>();
        engine->physics().body_of(*kamaz);
        // Without clearing both velocities, a truck placed a second time would carry the motion
        // left from its last crash into the new run.
        body->set_velocity(Vec3(0.0f));
        body->set_angular_velocity(Vec3(0.0f));
    }
    // Writes the velocity once and does not keep it up: at 6 m/s the truck covers at most 15 m in
    // the 2.5 s the fence tests allow.
    void slide_truck(const Vec3& velocity) {
        find("Kamaz")->get_component<Rigidbody>()->set_velocity(velocity);
    }
};

TEST_F(ParkingSensors, TheSideMirrorsFollowTheStoredSettingAndAnyOtherValueLeavesThem) {
    struct Case {
        const char* stored;  // nullptr: the key is absent
        bool shown_before;
        bool shown_after;
    };
    // The value 2 runs with the mirrors both shown and hidden, since one row alone could not tell
    // "left as it was" from "forced to that state". A missing key acts like 0 and hides them.
    for (Case c : {Case{nullptr, true, false}, Case{"1", false, true}, Case{"0", true, false},
                   Case{"2", true, true}, Case{"2", false, false}, Case{"-1", true, true}}) {
        SetUp();
        // The setting and the edited template both have to be in place before enter(), because the
        // truck built there is checked without running another frame in the test.
        if (c.stored) engine->prefs().set_int("MirrorBokovoeZerkalo", std::stoi(c.stored));
        // Edits a copy of the template and registers it under the same name. The mirrors must stay
        // the first child of the truck, or the wrong object would be switched.
        json truck = *engine->templates().find("FakeKamaz");
        truck["children"][0]["active"] = c.shown_before;
        engine->templates().add("FakeKamaz", truck);
        add_scene("Host", truck_on_ground());
        enter("Host");
        EXPECT_EQ(find("MirrorsZerkala")->active(), c.shown_after)
            << "stored " << (c.stored ? c.stored : "nothing") << ", shown before "
            << c.shown_before;
        TearDown();
    }
}

// A reader that notes the published speed during its own update.
class SpeedReader : public Component {
  public:
    // Starts at a value no test publishes, so a reader whose update never ran cannot pass for one
    // that saw a speed.
    float seen = -1.0f;
    void update() override { seen = flags::PlayerCarManager.CurrentPlayerSpeedStatic; }
};

// Pins the order inside a frame: components update first, then the truck's speed goes out, so
// readers lag by one frame. In the second frame the reader still gets 37.5, and only after that
// does the flag drop to 0.
TEST_F(ParkingSensors, TheTrucksSpeedIsPublishedAfterEveryFrame) {
    add_scene("Host", truck_on_ground());
    enter("Host");
    auto* reader = engine->scene().create_object("Reader")->add_component<SpeedReader>();
    truck().speed = 37.5f;
    engine->frame();
    EXPECT_EQ(flags::PlayerCarManager.CurrentPlayerSpeedStatic, 37.5f);
    EXPECT_NE(reader->seen, 37.5f) << "published after the frame's updates, not before them";
    truck().speed = 0.0f;
    engine->frame();
    EXPECT_EQ(reader->seen, 37.5f) << "the next frame's readers see the last published speed";
    EXPECT_EQ(flags::PlayerCarManager.CurrentPlayerSpeedStatic, 0.0f);
}

TEST_F(ParkingSensors, OnlyAParkingRunGivesTheTruckAFenceCounter) {
    for (bool parking : {false, true}) {
        SetUp();
        flags::ManagerParking.PARKING_MODE_GAME = parking;
        add_scene("Host", truck_on_ground());
        enter("Host");
        // The same truck is built both times, so the presence of the counter can depend only on
        // the mode flag.
        EXPECT_EQ(find("Kamaz")->get_component<ColliderEnter_Parking>() != nullptr, parking);
        TearDown();
    }
}

TEST_F(ParkingSensors, DrivingIntoAFencePieceCountsOnceAndTheSamePieceNeverAgain) {
    enter_level();
    place_truck(0.0f, -5.0f);
    slide_truck(Vec3(0, 0, -6));
    run_seconds(2.5);
    // The counter reopens after 0.005 s, far sooner than the 2.5 s run ends. What holds the count
    // at 1 is the lost tag, which makes later contacts with this piece worth nothing.
    EXPECT_EQ(flags::ManagerParking.OgradaZadeto, 1);
    EXPECT_TRUE(flags::ManagerParking.OgradaZadetoPodskazka);
    EXPECT_EQ(find("Fence1")->tag(), "Untagged");
    EXPECT_EQ(find("Fence2")->tag(), "Ograda") << "the truck hit only the first piece";
    EXPECT_FALSE(flags::ColliderEnter_Parking.Zadeto) << "the counter opens again 0.005 s later";

    // Back off and into the same piece again.
    place_truck(0.0f, -5.0f);
    slide_truck(Vec3(0, 0, -6));
    run_seconds(2.5);
    EXPECT_EQ(flags::ManagerParking.OgradaZadeto, 1) << "a piece once counted is Untagged";

    // Then into the other piece.
    place_truck(3.1f, -5.0f);
    // Fence2 still has its tag, so this hit takes the count from 1 to 2. Brushing the already
    // untagged Fence1 on the way would add nothing.
    slide_truck(Vec3(0, 0, -6));
    run_seconds(2.5);
    EXPECT_EQ(flags::ManagerParking.OgradaZadeto, 2);
}

// Calls the collision handler directly, with no frame in between, so no time passes between the
// two fence contacts and the second is sure to fall inside the release time.
TEST_F(ParkingSensors, ContactsWithinTheReleaseTimeCountAsOneAndOnlyFencesCount) {
    enter_level();
    auto* counter = find("Kamaz")->get_component<ColliderEnter_Parking>();
    ASSERT_NE(counter, nullptr);
    Object* fence1 = find("Fence1");
    Object* fence2 = find("Fence2");
    Object* ground = find("Ground");

    // The ground must not shut the counter either, or the fence contact right after it would be
    // lost.
    counter->on_collision_enter(Collision{ground});
    EXPECT_EQ(flags::ManagerParking.OgradaZadeto, 0) << "the ground is not a fence";
    counter->on_collision_enter(Collision{fence1});
    counter->on_collision_enter(Collision{fence2});  // the same impact, a moment later
    EXPECT_EQ(flags::ManagerParking.OgradaZadeto, 1);
    EXPECT_EQ(fence1->tag(), "Untagged");
    EXPECT_EQ(fence2->tag(), "Ograda") << "ignored while the counter was shut, so still a fence";

    engine->frame();  // 1/60 s: past the 0.005 s release
    counter->on_collision_enter(Collision{fence2});
    EXPECT_EQ(flags::ManagerParking.OgradaZadeto, 2);
    EXPECT_EQ(fence2->tag(), "Untagged");
}

TEST_F(ParkingSensors, ANewCounterStartsOpenEvenIfTheLastRunLeftItShut) {
    // The flag is static and outlives a scene, so a run that ended within the release time would
    // otherwise leave the next one unable to count.
    flags::ColliderEnter_Parking.Zadeto = true;
    enter_level();
    EXPECT_FALSE(flags::ColliderEnter_Parking.Zadeto);
}

TEST_F(ParkingSensors, TheBayFinishesOnlyWhenTheTruckStandsStillInIt) {
    struct Case {
        float x, z, yaw, speed;
        bool finishes;
        const char* what;
    };
    // The limit lies somewhere above 0.1 and below 0.5 km/h. The last row stands still 20 m away,
    // which shows that a low speed alone does not finish the run.
    for (Case c : {Case{0, kBayZ, 0, 0.5f, false, "rolling through at 0.5 km/h"},
                   Case{0, kBayZ, 0, 0.1f, true, "standing (0.1 km/h)"},
                   Case{0, kBayZ, 180, 0.0f, true, "standing, reversed in"},
                   Case{0, kBayZ + 20, 0, 0.0f, false, "standing outside the bay"}}) {
        SetUp();
        enter_level();
        place_truck(c.x, c.z, c.yaw);
        // The body itself is at rest in each row, so the first one fails to finish only because of
        // this speed value.
        truck().speed = c.speed;
        run_frames(10);
        EXPECT_EQ(flags::ManagerParking.FINISH_PARKING_MANAGER, c.finishes) << c.what;
        EXPECT_EQ(find("BayMarker")->active(), !c.finishes) << c.what;
        TearDown();
    }
}

TEST_F(ParkingSensors, TheBayTakesTheTrucksBrakeOffAndNeverClearsTheFinish) {
    enter_level();
    auto* bay = find("Bay")->get_component<FinishTrigger_Parking>();
    // The test truck is compared through its CarController base, the type in which the bay holds
    // it.
    EXPECT_EQ(bay->Car, static_cast<CarController*>(&truck()));
    EXPECT_EQ(truck().brake_input, 0.0f);
    place_truck(0.0f, kBayZ);
    run_frames(5);
    ASSERT_TRUE(flags::ManagerParking.FINISH_PARKING_MANAGER);
    // Leaving the bay at speed breaks both conditions for finishing, yet the flag must stay set.
    place_truck(0.0f, kBayZ + 30.0f);
    truck().speed = 20.0f;
    run_frames(5);
    EXPECT_TRUE(flags::ManagerParking.FINISH_PARKING_MANAGER);
}

TEST_F(ParkingSensors, ABayWithoutATruckIsAFaultOnlyInAParkingRun) {
    // A level scene opened on its own (a preview, a test) has no truck: nothing to say.
    for (bool parking : {false, true}) {
        SetUp();
        flags::ManagerParking.PARKING_MODE_GAME = parking;
        add_scene(kLevel, level_scene({}));
        enter(kLevel);
        run_frames(2);
        // Both rounds open the same scene, so the mode flag alone decides whether the line is
        // logged.
        EXPECT_EQ(
            engine->log().contains("FinishTrigger_Parking: no truck named Kamaz when the level "
                                   "started; this bay cannot finish the run"),
            parking)
            << (parking ? "in a parking run" : "opened on its own");
        TearDown();
    }
}

TEST_F(ParkingSensors, TheRecordMovesTheTruckToTheLevelsStartPoint) {
    enter_level();
    Object* kamaz = find("Kamaz");
    Object* start = find("StartPosPlayerPark");
    auto* record = find("GAMEMANAGERPARKING")->get_component<GAME_MANAGER_PARKING>();
    // The truck lives in the host scene and the record in the added level, so this reference has
    // to be found across scenes.
    EXPECT_EQ(record->TruckPoss.get(), kamaz);
    EXPECT_EQ(record->TruckNewPos.get(), start);
    EXPECT_NEAR(kamaz->position().x, kStartX, 0.05f);
    // The dot product of two unit vectors is 1 when they point the same way; a tolerance of 0.001
    // allows about 2.5 degrees.
    EXPECT_NEAR(glm::dot(kamaz->forward(), start->forward()), 1.0f, 1e-3f);
}

TEST_F(ParkingSensors, ARecordWithBadDataIsRefusedWithItsReason) {
    struct Case {
        LevelRecord record;
        const char* reason;
    };
    // Each record starts from valid defaults and has one field spoiled, so the reason reported can
    // come only from that field. Equal times count as not growing, and so does a first time of
    // zero.
    LevelRecord equal_times, negative_reward, no_id, no_next, late_first;
    equal_times.times[1] = equal_times.times[0];
    negative_reward.rewards[2] = -5;
    no_id.id = 0;
    no_next.next = "";
    late_first.times[0] = 0.0f;
    for (const Case& c :
         {Case{equal_times, "place times must grow"}, Case{late_first, "place times must grow"},
          Case{negative_reward, "below zero"}, Case{no_id, "CurrentLevelParkingID"},
          Case{no_next, "namelevel"}}) {
        SetUp();
        add_scene(kLevel, level_scene(c.record));
        ASSERT_TRUE(engine->scenes().load(kLevel));
        // The load itself succeeds; the refusal comes when the level starts up in this frame.
        engine->frame();
        EXPECT_NE(engine->scenes().last_error().find(c.reason), std::string::npos)
            << engine->scenes().last_error();
        EXPECT_NE(engine->scenes().last_error().find("GAMEMANAGERPARKING"), std::string::npos);
        EXPECT_EQ(find("GAMEMANAGERPARKING"), nullptr);
        TearDown();
    }
}

}  // namespace
}  // namespace zv
