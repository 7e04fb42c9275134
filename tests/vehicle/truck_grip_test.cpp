// The truck's grip follows the ground under its wheels: braked from 40 km/h it stops in the
// shortest distance on asphalt, longer on snow and longest on ice.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "truck_fixture.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

using nlohmann::json;

class TruckGrip : public TruckTest {
  protected:
    // A flat ground of the given friction; the truck brought to 40 km/h on it, then the brakes
    // held fully. The metres it runs on from the moment the brakes go on.
    float stopping_distance(float friction) {
        json ground = flat_ground(800.0f);
        ground[0]["components"][0]["friction"] = friction;
        load_scene(ground);
        settle();
        run_until(
            [&] {
                drive(std::clamp((41.0f - car().speed) / 4.0f, 0.0f, 1.0f), 0.0f, 0.0f);
                return car().speed >= 40.0f;
            },
            120.0f);
        EXPECT_GE(car().speed, 40.0f) << "never reached 40 km/h at friction " << friction;
        const float from = truck().position().z;
        drive(0.0f, 0.0f, 1.0f);
        run_until([&] { return car().speed < 0.1f; }, 60.0f);
        return truck().position().z - from;
    }
};

// The frictions are the level tool's: asphalt 1, a sand road 0.65, packed snow 0.45, mud 0.4, ice
// 0.12.
TEST_F(TruckGrip, StoppingFromFortyTakesLongerOnSnowAndLongestOnIce) {
    const float asphalt = stopping_distance(1.0f);
    const float sand = stopping_distance(0.65f);
    const float snow = stopping_distance(0.45f);
    const float mud = stopping_distance(0.4f);
    const float ice = stopping_distance(0.12f);
    std::printf(
        "stopping from 40 km/h: asphalt %.1f m, sand %.1f m, snow %.1f m, mud %.1f m, ice %.1f m\n",
        asphalt, sand, snow, mud, ice);
    EXPECT_LT(asphalt, snow);
    EXPECT_LT(snow, ice);
    EXPECT_LE(asphalt, sand);
    EXPECT_LT(sand, snow);
    EXPECT_LT(snow, mud);
    EXPECT_GT(snow, 1.2f * asphalt) << "snow should feel clearly less grippy than asphalt";
    EXPECT_GT(ice, 2.0f * snow);
}

}  // namespace
}  // namespace zv
