// The driver's controls gathered from the keyboard, a gamepad and the console's script.

#include "vehicle/driving_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app_setup.h"
#include "engine/engine.h"

namespace zv {
namespace {

// One way of holding the controls, and the complete command it must give, including the controls
// that have to stay at zero.
struct InputCase {
    std::string name;
    // Puts the input into the model before the frame runs, through keys, pad axes or the script.
    std::function<void(InputModel&)> hold;
    DriverCommand expected;
};

// Keeps failure messages to the case name, since the stored function has no readable form.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class EachInput : public ::testing::TestWithParam<InputCase> {};

// Fills DriverCommand by position, so the order here must match its members. Two swapped floats
// would still compile.
DriverCommand command(float accelerator, float brake_pedal, float brake, float steer,
                      bool handbrake) {
    return DriverCommand{accelerator, brake_pedal, brake, steer, handbrake};
}

// Goes through the app's own engine set-up, without a window or physics, so what is tested is the
// wiring from the input model to the command.
TEST_P(EachInput, ReachesTheTrucksControls) {
    const InputCase& c = GetParam();
    AppOptions options;
    options.headless = true;
    options.physics = false;
    auto engine = make_engine(options);
    auto& input = engine->system<InputModel>();
    c.hold(input);
    engine->frame();  // queued keys become this frame's
    const DriverCommand got = DrivingInput::held(input, DriverCommand{});
    EXPECT_NEAR(got.accelerator, c.expected.accelerator, 1e-3f);
    EXPECT_NEAR(got.brake_pedal, c.expected.brake_pedal, 1e-3f);
    EXPECT_NEAR(got.brake, c.expected.brake, 1e-3f);
    EXPECT_NEAR(got.steer, c.expected.steer, 1e-3f);
    EXPECT_EQ(got.handbrake, c.expected.handbrake);
}

// Pad axes rest a little off zero; 0.12 of their travel is dead.
constexpr float kPast(float v) { return (v - 0.12f) / 0.88f; }

INSTANTIATE_TEST_SUITE_P(
    Truck, EachInput,
    ::testing::Values(InputCase{"Arrows",
                                [](InputModel& i) {
                                    i.queue_key("Up", true);
                                    i.queue_key("Left", true);
                                },
                                command(1, 0, 0, -1, false)},
                      InputCase{"Wasd",
                                [](InputModel& i) {
                                    i.queue_key("S", true);
                                    i.queue_key("D", true);
                                },
                                command(0, 1, 0, 1, false)},
                      InputCase{"SpaceAndHandbrake",
                                [](InputModel& i) {
                                    // Space goes to the separate brake and not to the brake pedal,
                                    // which the S key presses.
                                    i.queue_key("Space", true);
                                    i.queue_key("H", true);
                                },
                                command(0, 0, 1, 0, true)},
                      InputCase{"Gamepad",
                                [](InputModel& i) {
                                    i.gamepad_connected = true;
                                    i.set_axis("righttrigger", 0.8f);
                                    // Inside the dead zone of 0.12, so the brake pedal must stay
                                    // at exactly zero.
                                    i.set_axis("lefttrigger", 0.05f);
                                    i.set_axis("leftx", -0.5f);
                                },
                                command(kPast(0.8f), 0, 0, -kPast(0.5f), false)},
                      InputCase{"UnpluggedGamepad",
                                [](InputModel& i) {
                                    // The axis still holds a full push, but it must not count
                                    // while no pad is connected.
                                    i.gamepad_connected = false;
                                    i.set_axis("righttrigger", 1.0f);
                                },
                                command(0, 0, 0, 0, false)},
                      InputCase{"Script",
                                [](InputModel& i) {
                                    // The first value carries both pedals: -0.6 becomes 0.6 on the
                                    // brake pedal and nothing on the accelerator. The second value
                                    // is the steering and the third the brake.
                                    i.scripted_drive = DriveInput{-0.6f, 0.25f, 0.5f};
                                },
                                command(0, 0.6f, 0.5f, 0.25f, false)},
                      // Every source at once: the strongest push of each control wins.
                      InputCase{"KeyOverPad",
                                [](InputModel& i) {
                                    // The key steers fully right with 1, while the stick gives
                                    // about -0.318 to the left. The larger push wins outright, and
                                    // a sum would have given about 0.68. The accelerator has the
                                    // script as its only source, so its 0.3 passes through.
                                    i.queue_key("Right", true);
                                    i.gamepad_connected = true;
                                    i.set_axis("leftx", -0.4f);
                                    i.scripted_drive = DriveInput{0.3f, 0.0f, 0.0f};
                                },
                                command(0.3f, 0, 0, 1, false)}),
    [](const auto& p) { return p.param.name; });

// The player's steering aids on the pad's stick: travel inside the dead zone is centred, past it
// the steering starts from zero, and the sensitivity multiplies it up to full lock.
TEST(SteeringAidsOnThePad, TheDeadZoneCentresAndTheSensitivityMultiplies) {
    struct Case {
        float dead_zone, sensitivity, stick, steer;
    };
    // The stick is rescaled first and multiplied after. With a dead zone of 0.05, a stick at 0.10
    // gives 0.05 / 0.95, about 0.053. With no dead zone and a sensitivity of 2, a stick at 0.70
    // gives 1.4, which is cut to 1. The sign of the stick is kept throughout.
    const Case cases[] = {
        {0.12f, 1.0f, 0.10f, 0.0f},
        {0.05f, 1.0f, 0.10f, (0.10f - 0.05f) / 0.95f},
        {0.30f, 1.0f, 0.25f, 0.0f},
        {0.00f, 1.0f, -0.40f, -0.40f},
        {0.00f, 2.0f, -0.40f, -0.80f},
        {0.00f, 2.0f, 0.70f, 1.0f},  // never beyond full lock
        {0.00f, 0.5f, 1.00f, 0.5f},
        {0.12f, 1.0f, 1.00f, 1.0f},  // the whole travel still reaches full lock
    };
    for (const Case& c : cases) {
        // A new model for each case, so no axis value carries over. Axes are set directly and not
        // queued as keys are, so no engine frame is needed.
        InputModel input;
        input.gamepad_connected = true;
        input.set_axis("leftx", c.stick);
        // Calls the gamepad part alone, so keys and script play no role. SteeringAids takes the
        // sensitivity first and the dead zone second, the reverse of their order in Case.
        const DriverCommand got =
            DrivingInput::gamepad(input, SteeringAids{c.sensitivity, c.dead_zone});
        EXPECT_NEAR(got.steer, c.steer, 1e-4f) << "dead zone " << c.dead_zone << ", sensitivity "
                                               << c.sensitivity << ", stick " << c.stick;
    }
}

}  // namespace
}  // namespace zv
