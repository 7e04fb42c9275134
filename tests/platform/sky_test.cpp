/*
 * Sets the hour on a Sky and checks what follows from it: the sun's direction, the light's
 * intensity, the ambient light and the sky colours. The fixture creates a sun object with a light
 * under the name that Sky looks for, and then the Sky itself. Calling set_hour applies an hour at
 * once, while a value written straight to the field waits for the next frame. The later tests
 * cover wrapping, refused hours, the running clock and scenes with another sun or none.
 */
#include "platform/sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/light.h"
#include "platform/platform_types.h"

namespace zv {
namespace {

class SkyTest : public ::testing::Test {
  protected:
    SkyTest() : engine(EngineConfig{}, nullptr) {
        register_platform_types(engine);
        sun = engine.scene().create_object(Sky::kSunName);
        light = sun->add_component<Light>();
        sky = engine.scene().create_object("SkyDome")->add_component<Sky>();
    }
    // Which way the sun's light travels.
    Vec3 light_direction() const { return sun->forward(); }

    Engine engine;
    Object* sun = nullptr;
    Light* light = nullptr;
    Sky* sky = nullptr;
};

TEST_F(SkyTest, AtNoonTheSunStandsHighAndShinesDownBrightly) {
    sky->set_hour(12.0f);
    EXPECT_NEAR(sky->sun_elevation(), sky->noon_elevation, 1e-3f);
    EXPECT_LT(light_direction().y, -0.8f);
    // Light travels away from the sun, so it has to be the exact opposite of the direction towards
    // it; a dot product of 1 between unit vectors means they are parallel.
    EXPECT_NEAR(glm::dot(light_direction(), -sky->sun_direction()), 1.0f, 1e-4f);
    EXPECT_GT(light->intensity, 1.0f);
    EXPECT_FLOAT_EQ(sky->ambient_intensity, sky->day_ambient_intensity);
}

TEST_F(SkyTest, AtMidnightTheSunIsBelowTheHorizonAndGivesNoLight) {
    sky->set_hour(0.0f);
    // Midnight mirrors noon: the sun is as far below the horizon as it stood above it.
    EXPECT_NEAR(sky->sun_elevation(), -sky->noon_elevation, 1e-3f);
    EXPECT_GT(light_direction().y, 0.8f);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    // Night is dark blue, never black.
    EXPECT_FLOAT_EQ(sky->ambient_intensity, sky->night_ambient_intensity);
    EXPECT_GT(sky->ambient_intensity, 0.0f);
    EXPECT_LT(glm::length(Vec3(sky->zenith_color)), 0.2f);
}

TEST_F(SkyTest, TheSunRisesInTheMorningAndSetsOppositeInTheEveningWithAWarmLight) {
    sky->set_hour(6.0f);
    Vec3 sunrise = sky->sun_direction();
    EXPECT_NEAR(sky->sun_elevation(), 0.0f, 1e-3f);
    Color horizon_at_sunrise = sky->horizon_color;
    sky->set_hour(18.0f);
    // Sunrise and sunset lie twelve hours apart, and -1 means that the two directions are exactly
    // opposite.
    EXPECT_NEAR(glm::dot(sunrise, sky->sun_direction()), -1.0f, 1e-4f);
    sky->set_hour(12.0f);
    // The horizon glows warmer (more red than blue) at sunrise than at noon.
    EXPECT_GT(horizon_at_sunrise.r - horizon_at_sunrise.b,
              sky->horizon_color.r - sky->horizon_color.b);
}

TEST_F(SkyTest, TheDayBrightensSteadilyFromDawnToNoon) {
    // Starts below any intensity the light should have, so the first hour passes even in full
    // darkness. The comparison allows equal values, since the light may stay at zero for a while
    // before dawn.
    float last = -1.0f;
    // Half hours are exact in floating point, so the loop really reaches 12.0 and noon is tested
    // too.
    for (float hour = 4.0f; hour <= 12.0f; hour += 0.5f) {
        sky->set_hour(hour);
        EXPECT_GE(light->intensity, last) << hour;
        last = light->intensity;
    }
}

struct WrapCase {
    float given;
    float kept;
};

class SkyWrap : public SkyTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(SkyWrap, HoursOutsideTheClockWrapAround) {
    sky->set_hour(GetParam().given);
    EXPECT_NEAR(sky->hour, GetParam().kept, 1e-4f);
    Vec3 direction = sky->sun_direction();
    sky->set_hour(GetParam().kept);
    // The wrapped hour must give the same sky as the plain one, not just the same number.
    EXPECT_NEAR(glm::dot(direction, sky->sun_direction()), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Hours, SkyWrap,
                         ::testing::Values(WrapCase{25.0f, 1.0f}, WrapCase{-1.0f, 23.0f},
                                           WrapCase{48.0f, 0.0f}, WrapCase{24.0f, 24.0f},
                                           WrapCase{0.0f, 0.0f}, WrapCase{-30.5f, 17.5f}));

TEST_F(SkyTest, AnHourThatIsNotANumberIsRefusedAndTheSkyStays) {
    sky->set_hour(9.0f);
    Vec3 before = light_direction();
    sky->set_hour(std::numeric_limits<float>::quiet_NaN());
    sky->set_hour(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(sky->hour, 9.0f);
    EXPECT_EQ(light_direction(), before);
    int lines = 0;
    // Searching backwards from position 0 can match only at the start of a line, so this counts
    // lines that begin with the prefix.
    for (const auto& line : engine.log().recent()) lines += line.rfind("Sky:", 0) == 0;
    EXPECT_EQ(lines, 2);
}

TEST_F(SkyTest, AnHourWrittenToTheFieldIsAppliedOnTheNextFrame) {
    sky->set_hour(12.0f);
    // Writing the field does not touch the light by itself; the frame that follows notices the new
    // hour.
    sky->hour = 0.0f;  // as the console or scene data writes it
    engine.frame();
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
}

TEST_F(SkyTest, TheClockRunsOnInGameTimeWhenAskedAndStopsWhilePaused) {
    sky->set_hour(10.0f);
    // Sixty frames make one second, and 60 hours a minute is one hour in that second, so the clock
    // goes from 10 to 11.
    sky->hours_per_minute = 60.0f;  // an hour a second
    engine.run_frames(60);
    EXPECT_NEAR(sky->hour, 11.0f, 1e-3f);
    engine.time().time_scale = 0.0;
    engine.run_frames(60);
    EXPECT_NEAR(sky->hour, 11.0f, 1e-3f);
}

TEST_F(SkyTest, ASunNamedInTheFieldWinsOverTheSceneSun) {
    Object* other = engine.scene().create_object("MoonlessSun");
    Light* other_light = other->add_component<Light>();
    sky->sun = other;
    sky->set_hour(0.0f);
    // A marker value: if the sky still drove the scene's own sun, the next set_hour would
    // overwrite it.
    light->intensity = 0.7f;
    sky->set_hour(12.0f);
    EXPECT_GT(other_light->intensity, 1.0f);
    EXPECT_FLOAT_EQ(light->intensity, 0.7f);
}

TEST(SkyWithoutSun, ASceneWithoutASunStillHasASky) {
    Engine engine(EngineConfig{}, nullptr);
    register_platform_types(engine);
    Sky* sky = engine.scene().create_object("SkyDome")->add_component<Sky>();
    sky->set_hour(12.0f);
    engine.run_frames(3);
    // The sky works out its intensity and colours itself, so they are there even with no light to
    // pass them to.
    EXPECT_GT(sky->sun_intensity, 1.0f);
    EXPECT_GT(sky->zenith_color.b, sky->zenith_color.r);
}

}  // namespace
}  // namespace zv
