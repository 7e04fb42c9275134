/*
 * Reads and writes named console values through ConsoleExpr and checks that they reach the sky,
 * the vehicle package and the ad network of a wired engine. Both helpers resolve the name again on
 * each call, so an object created halfway through a test is found by the next access. Refused
 * writes must leave the old value standing.
 */
#include <gtest/gtest.h>

#include "app/console_expr.h"
#include "app/platform_wiring.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "platform/local_ad_network.h"
#include "platform/sky.h"
#include "platform/vehicle_package.h"

namespace zv {
namespace {

class PlatformConsole : public ::testing::Test {
  protected:
    PlatformConsole() : engine(EngineConfig{}, nullptr), expr(engine) { wire_platform(engine); }
    nlohmann::json get(const std::string& name) const {
        return ConsoleExpr::to_json(expr.resolve(name).value);
    }
    // Returns the error text of the write, so an empty string means that the value was accepted.
    std::string set(const std::string& name, const std::string& text) const {
        return expr.resolve(name).write(text);
    }

    // Declared before expr, which is constructed from it; members are built in declaration order.
    Engine engine;
    ConsoleExpr expr;
};

TEST_F(PlatformConsole, SkyHourReadsAndSetsTheScenesSky) {
    EXPECT_TRUE(get("engine.sky_hour").is_null());
    // With no Sky in the scene yet, the name reads as null and a write is refused.
    EXPECT_NE(set("engine.sky_hour", "10"), "");
    engine.scene().create_object(Sky::kSunName)->add_component<Light>();
    Sky* sky = engine.scene().create_object("SkyDome")->add_component<Sky>();
    // Hours past the end of the day wrap instead of failing: 26 - 24 = 2.
    EXPECT_EQ(set("engine.sky_hour", "26"), "");
    EXPECT_FLOAT_EQ(sky->hour, 2.0f);
    EXPECT_FLOAT_EQ(get("engine.sky_hour").get<float>(), 2.0f);
    EXPECT_NE(set("engine.sky_hour", "noon"), "");
    EXPECT_FLOAT_EQ(sky->hour, 2.0f);
}

TEST_F(PlatformConsole, ControlSchemeReadsAndSetsTheVehiclePackagesScheme) {
    EXPECT_EQ(get("engine.control_scheme"), 0);
    EXPECT_EQ(set("engine.control_scheme", "2"), "");
    EXPECT_EQ(engine.system<VehiclePackage>().mobile_scheme(), VehiclePackage::kSteeringWheel);
    EXPECT_EQ(get("engine.control_scheme"), 2);
    // An unknown scheme is refused and not clamped, so the 2 set before remains.
    EXPECT_NE(set("engine.control_scheme", "7"), "");
    EXPECT_EQ(get("engine.control_scheme"), 2);
}

TEST_F(PlatformConsole, TheBuildsApplicationKeyReachesTheAdNetworkIntactAndWorks) {
    auto& ads = engine.system<AdNetwork>();
    ASSERT_TRUE(LocalAdNetwork::valid_app_key(ads.build_app_key()));
    ads.initialize(ads.build_app_key(), false);
    EXPECT_TRUE(ads.initialized());
}

}  // namespace
}  // namespace zv
