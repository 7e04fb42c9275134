// The engine and gearbox on their own: pedals in, force and gear out.

#include "vehicle/drivetrain.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kMass = 10000.0f;

DriveRequest pedals(float accelerator, float brake_pedal, float speed, float acceleration = 0.0f) {
    DriveRequest r;
    r.accelerator = accelerator;
    r.brake_pedal = brake_pedal;
    r.forward_speed = speed;
    r.acceleration = acceleration;
    r.mass = kMass;
    return r;
}

DriveResult hold(Drivetrain& d, const DriveRequest& r, float seconds) {
    DriveResult last;
    for (float t = 0.0f; t < seconds; t += kDt) last = d.update(r, kDt);
    return last;
}

TEST(Drivetrain, BrakePedalHeldAtAStandstillEngagesReverseThenDrivesBackwards) {
    Drivetrain d;
    DriveResult r = hold(d, pedals(0.0f, 1.0f, 0.0f), 0.2f);
    EXPECT_EQ(d.gear(), 1) << "a short stop at a line must not reverse";
    EXPECT_FLOAT_EQ(r.brake, 1.0f);
    hold(d, pedals(0.0f, 1.0f, 0.0f), 0.4f);
    EXPECT_EQ(d.gear(), Drivetrain::kReverse);
    r = hold(d, pedals(0.0f, 1.0f, 0.0f), 1.0f);
    EXPECT_LT(r.force, -10000.0f) << "the brake pedal now drives backwards";
    EXPECT_FLOAT_EQ(r.brake, 0.0f);

    // In reverse the accelerator is the brake while moving, and first gear once standing.
    r = hold(d, pedals(1.0f, 0.0f, -2.0f), 1.0f);
    EXPECT_EQ(d.gear(), Drivetrain::kReverse);
    EXPECT_FLOAT_EQ(r.brake, 1.0f);
    hold(d, pedals(1.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(d.gear(), 1);
}

TEST(Drivetrain, BrakingWhileMovingNeverReverses) {
    Drivetrain d;
    hold(d, pedals(0.0f, 1.0f, 5.0f), 3.0f);
    EXPECT_EQ(d.gear(), 1);
}

// Full throttle at the speed where first gear reaches the upshift revs: the gearbox changes up
// on the level, and holds first on a climb the second gear could not pull.
struct UpshiftCase {
    std::string name;
    float acceleration;  // what the truck manages in first, m/s^2
    int gear_after;
};

void PrintTo(const UpshiftCase& c, std::ostream* os) { *os << c.name; }

class Upshift : public ::testing::TestWithParam<UpshiftCase> {};

TEST_P(Upshift, ChangesUpOnlyIntoAGearThatPulls) {
    const UpshiftCase& c = GetParam();
    Drivetrain d;
    const float speed = 2250.0f / 60.0f * 2.0f * 3.14159265f / d.ratio(1) * d.params().wheel_radius;
    hold(d, pedals(1.0f, 0.0f, speed, c.acceleration), 1.5f);
    EXPECT_EQ(d.gear(), c.gear_after);
}

INSTANTIATE_TEST_SUITE_P(Drivetrain, Upshift,
                         ::testing::Values(UpshiftCase{"Level", 2.0f, 2},
                                           // A climb where first gear only holds its speed: second
                                           // would give no more, so nothing is gained by changing.
                                           UpshiftCase{"SteepClimb", 0.0f, 1}),
                         [](const auto& p) { return p.param.name; });

TEST(Drivetrain, DownshiftsAsTheTruckSlowsAndNeverHunts) {
    Drivetrain d;
    // Up through the gears at a steady 1 m/s^2.
    int changes = 0;
    int last = d.gear();
    for (float v = 0.0f; v < 20.0f; v += kDt) {
        d.update(pedals(1.0f, 0.0f, v, 1.0f), kDt);
        if (d.gear() != last) ++changes;
        last = d.gear();
    }
    EXPECT_EQ(d.gear(), d.top_gear());
    EXPECT_EQ(changes, d.top_gear() - 1) << "changed back and forth on the way up";
    // Coasting down to a stop ends in first.
    for (float v = 20.0f; v > 0.0f; v -= 1.5f * kDt) d.update(pedals(0.0f, 0.0f, v, -1.5f), kDt);
    EXPECT_EQ(d.gear(), 1);
}

TEST(Drivetrain, ManualShiftsThroughNeutralAndRefusesReverseWhileRollingForward) {
    Drivetrain d;
    d.update(pedals(0.0f, 0.0f, 5.0f), kDt);
    d.shift_up();
    EXPECT_TRUE(d.manual());
    EXPECT_EQ(d.gear(), 2);
    d.shift_down();
    d.shift_down();
    EXPECT_EQ(d.gear(), Drivetrain::kNeutral);
    d.shift_down();
    EXPECT_EQ(d.gear(), Drivetrain::kNeutral) << "reverse at 18 km/h forwards";
    hold(d, pedals(0.0f, 1.0f, 0.0f), 1.0f);
    EXPECT_EQ(d.gear(), Drivetrain::kNeutral) << "manual mode never picks a gear itself";
    d.shift_down();
    EXPECT_EQ(d.gear(), Drivetrain::kReverse);
    d.set_manual(false);
    EXPECT_EQ(d.gear(), Drivetrain::kReverse);
}

TEST(Drivetrain, GivesNoForceWithTheEngineOffOrTheClutchOpen) {
    Drivetrain d;
    DriveRequest off = pedals(1.0f, 0.0f, 2.0f);
    off.engine_running = false;
    const DriveResult r = hold(d, off, 2.0f);
    EXPECT_FLOAT_EQ(r.force, 0.0f);
    EXPECT_FLOAT_EQ(r.engine_brake, 0.0f);
    EXPECT_FLOAT_EQ(d.rpm(), 0.0f);

    Drivetrain shifting;
    shifting.update(pedals(1.0f, 0.0f, 2.0f), kDt);
    shifting.shift_up();
    EXPECT_FLOAT_EQ(shifting.update(pedals(1.0f, 0.0f, 2.0f), kDt).force, 0.0f) << "mid-change";
    EXPECT_GT(hold(shifting, pedals(1.0f, 0.0f, 2.0f), 0.5f).force, 0.0f);
}

TEST(Drivetrain, TorqueRisesToItsPlateauThenFollowsPowerAndTheGovernor) {
    const Drivetrain d;
    const DrivetrainParams& s = d.params();
    EXPECT_LT(d.torque_at(s.idle_rpm), s.peak_torque);
    EXPECT_FLOAT_EQ(d.torque_at(s.peak_torque_rpm), s.peak_torque);
    EXPECT_LT(d.torque_at(s.governor_rpm), s.peak_torque) << "the power limit";
    EXPECT_FLOAT_EQ(d.torque_at(s.max_rpm), 0.0f);
}

}  // namespace
}  // namespace zv
