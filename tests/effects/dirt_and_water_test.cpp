/*
 * Checks how mud and water zones mark the truck's wheels, and how those marks dirty or wash the
 * truck's overlays. A zone turns trigger events into global flags, one per wheel; the dirt effect
 * reads the first wheel's flags on every 25th frame, paints the current opacity and then steps it.
 * Tests call the trigger methods directly and run frames by hand. A component's first frame is its
 * start, which clears a zone's flags or the dirt's opacity, so values a test sets must come after
 * that frame.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "effects/carmat_dirt.h"
#include "effects/dirt_mode.h"
#include "effects/effects_types.h"
#include "effects/water_spalshes.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

// The length of one frame in seconds. A repaint steps the opacity by rate times this, not by the
// time of the 25 frames since the last one.
constexpr float kDt = 1.0f / 60.0f;

// A tiny level: one mud zone, one water zone at height 2.5, four wheel colliders and the truck
// body; trigger events are delivered by hand, as physics would.
class Zones : public ::testing::Test {
  protected:
    // The flags are global and may still hold values from an earlier test, so they are reset
    // before the zones exist.
    Zones() : engine(EngineConfig{}, nullptr) {
        reset_cross_scene_flags();
        Scene& s = engine.scene();
        mud = s.create_object("Mud")->add_component<DirtMode>();
        Object* water_zone = s.create_object("Water");
        water_zone->set_position(Vec3(0.0f, 2.5f, 0.0f));
        water = water_zone->add_component<WaterSpalshes>();
        for (int i = 1; i <= 4; ++i)
            wheels.push_back(s.create_object("Koleso" + std::to_string(i)));
        // Starting a zone clears the flags of its kind, so it must happen here, before a test
        // raises any.
        engine.frame();  // the zones start
    }
    ~Zones() override { reset_cross_scene_flags(); }

    // The flags in wheel order, so that entry i belongs to wheels[i], the object named Koleso
    // followed by i + 1.
    std::vector<int> dirt() const {
        return {flags::DirtMode.DirtON, flags::DirtMode.DirtON2, flags::DirtMode.DirtON3,
                flags::DirtMode.DirtON4};
    }
    std::vector<int> wet() const {
        return {flags::WaterSpalshes.WaterON, flags::WaterSpalshes.WaterON2,
                flags::WaterSpalshes.WaterON3, flags::WaterSpalshes.WaterON4};
    }

    Engine engine;
    DirtMode* mud = nullptr;
    WaterSpalshes* water = nullptr;
    // wheels[0] is Koleso1, the one wheel whose flags drive the dirt effect.
    std::vector<Object*> wheels;
};

// The whole vector is compared, so a zone that raised a neighbour's flag as well would fail here.
TEST_F(Zones, EachWheelRaisesItsOwnFlagOnEntryAndClearsItOnExit) {
    for (int i = 0; i < 4; ++i) {
        std::vector<int> expected(4, 0);
        expected[i] = 1;
        mud->on_trigger_enter(*wheels[i]);
        water->on_trigger_enter(*wheels[i]);
        EXPECT_EQ(dirt(), expected) << wheels[i]->name();
        EXPECT_EQ(wet(), expected) << wheels[i]->name();
        mud->on_trigger_exit(*wheels[i]);
        water->on_trigger_exit(*wheels[i]);
        EXPECT_EQ(dirt(), std::vector<int>(4, 0));
        EXPECT_EQ(wet(), std::vector<int>(4, 0));
    }
}

TEST_F(Zones, BodiesThatAreNotWheelsChangeNothing) {
    // Near misses of the wheel names: no number, a number out of range, a small first letter, a
    // further digit and a trailing space. Matching by prefix or without regard to case would let
    // some of them through.
    for (const char* name : {"Kamaz", "Koleso", "Koleso0", "Koleso5", "koleso1", "Koleso11",
                             "Koleso1 ", "Finishbox"}) {
        Object* body = engine.scene().create_object(name);
        mud->on_trigger_enter(*body);
        water->on_trigger_enter(*body);
        EXPECT_EQ(dirt(), std::vector<int>(4, 0)) << name;
        EXPECT_EQ(wet(), std::vector<int>(4, 0)) << name;
        EXPECT_EQ(flags::WaterSpalshes.PoswatY, 0.0f) << name;
    }
    // An exit of a stranger does not clear a wheel that is inside.
    mud->on_trigger_enter(*wheels[0]);
    mud->on_trigger_exit(*engine.scene().create_object("Kamaz"));
    EXPECT_EQ(flags::DirtMode.DirtON, 1);
}

// A zone that starts late wipes the marks of wheels already inside another zone of its kind, but
// leaves the other kind untouched.
TEST_F(Zones, AZoneStartingClearsAllFourFlagsOfItsKind) {
    flags::DirtMode.DirtON3 = 1;
    flags::WaterSpalshes.WaterON = 1;
    flags::WaterSpalshes.WaterON4 = 1;
    engine.scene().create_object("Mud2")->add_component<DirtMode>();
    engine.frame();
    EXPECT_EQ(dirt(), std::vector<int>(4, 0));
    EXPECT_EQ(wet(), (std::vector<int>{1, 0, 0, 1})) << "a mud zone leaves the water flags alone";
    engine.scene().create_object("Water2")->add_component<WaterSpalshes>();
    engine.frame();
    EXPECT_EQ(wet(), std::vector<int>(4, 0));
}

// The flag is a plain on or off, not a count of zones, so an exit from the second zone clears it
// although the wheel is still inside the first.
TEST_F(Zones, LeavingOneOfTwoOverlappingZonesClearsTheFlag) {
    auto* second = engine.scene().create_object("Mud2")->add_component<DirtMode>();
    engine.frame();
    mud->on_trigger_enter(*wheels[0]);
    second->on_trigger_enter(*wheels[0]);
    second->on_trigger_exit(*wheels[0]);
    EXPECT_EQ(flags::DirtMode.DirtON, 0);
}

// The height is the y of the zone entered last, not the highest or nearest: 2.5 from the first
// zone gives way to -1.25 from the deep one. No frame runs here, so the deep zone answers its
// trigger before it has started.
TEST_F(Zones, AWheelEnteringWaterRecordsTheZoneHeight) {
    Object* deep = engine.scene().create_object("Deep");
    deep->set_position(Vec3(10.0f, -1.25f, 0.0f));
    auto* deep_zone = deep->add_component<WaterSpalshes>();
    water->on_trigger_enter(*wheels[2]);
    EXPECT_FLOAT_EQ(flags::WaterSpalshes.PoswatY, 2.5f);
    deep_zone->on_trigger_enter(*wheels[0]);
    EXPECT_FLOAT_EQ(flags::WaterSpalshes.PoswatY, -1.25f);
    water->on_trigger_exit(*wheels[2]);
    EXPECT_FLOAT_EQ(flags::WaterSpalshes.PoswatY, -1.25f) << "an exit keeps the last height";
}

TEST_F(Zones, SplashesSprayUnderTheFirstWheelInTheWaterAndStopWhenAllHaveLeft) {
    Object* spray = engine.scene().create_object("Spray");
    auto* emitter = spray->add_component<ParticleEmitter>();
    water->Splash = emitter;
    water->SplashRate = 30.0f;
    // Both wheels sit at y = 0.4, below the water at 2.5, so the checks can tell whether the spray
    // takes its height from the zone or from the wheel.
    wheels[1]->set_position(Vec3(4.0f, 0.4f, -3.0f));
    wheels[3]->set_position(Vec3(6.0f, 0.4f, -5.0f));

    engine.frame();
    EXPECT_EQ(emitter->rate, 0.0f) << "no wheel in the water";
    water->on_trigger_enter(*wheels[1]);
    water->on_trigger_enter(*wheels[3]);
    engine.frame();
    EXPECT_EQ(emitter->rate, 30.0f);
    // x and z come from the wheel and y from the water surface. Once this wheel leaves, the spray
    // moves to the one still inside.
    EXPECT_EQ(spray->position(), Vec3(4.0f, 2.5f, -3.0f));
    water->on_trigger_exit(*wheels[1]);
    engine.frame();
    EXPECT_EQ(spray->position(), Vec3(6.0f, 2.5f, -5.0f));
    // A destroyed wheel sends no exit event here, so the zone must drop it by itself and stop the
    // spray.
    engine.destroy(wheels[3]);  // the truck goes while a wheel is still in the water
    engine.frame();
    engine.frame();
    EXPECT_EQ(emitter->rate, 0.0f);
}

// The truck's dirt overlays: a body material and three wheel materials.
class Dirt : public Zones {
  protected:
    // The truck is built after the zones' first frame, so the dirt effect starts in the first
    // frame a test runs. The overlays get a colour other than white and the opacities 0.7 so that
    // the reset at the start is visible. Overlay 0 is the body; 1 to 3 are the wheel materials.
    Dirt() {
        Object* truck = engine.scene().create_object("Kamaz");
        for (int i = 0; i < 4; ++i) {
            auto* m = engine.scene()
                          .create_object("Overlay" + std::to_string(i), truck)
                          ->add_component<MeshRenderer>();
            m->transparent = true;
            m->color = Color(0.2f, 0.3f, 0.4f, 0.9f);
            materials.push_back(m);
        }
        dirt_fx = truck->add_component<CarmatDirt>();
        dirt_fx->CarDirt = {materials[0]};
        dirt_fx->KolesoMat = {materials[1], materials[2], materials[3]};
        dirt_fx->Alpha = 0.7f;  // whatever the template says, a new truck starts clean
        dirt_fx->Alpha2 = 0.7f;
    }
    // Runs to the end of the next frame whose counter is a multiple of 25.
    void next_update() {
        // At least one frame always runs, so a call made on a multiple of 25 goes on to the next
        // one: from frame 25 to frame 50.
        do engine.frame();
        while (engine.time().frame % CarmatDirt::kRepaintPeriod != 0);
    }
    float body_shown() const { return materials[0]->color.a; }
    float wheel0_shown() const { return materials[1]->color.a; }

    std::vector<MeshRenderer*> materials;
    CarmatDirt* dirt_fx = nullptr;
};

TEST_F(Dirt, ATruckStartsCleanWithWhiteOverlays) {
    engine.frame();
    EXPECT_EQ(dirt_fx->Alpha, 0.0f);
    EXPECT_EQ(dirt_fx->Alpha2, 0.0f);
    for (auto* m : materials) EXPECT_EQ(m->color, Color(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST_F(Dirt, OpacityChangesOnlyEveryTwentyFifthFrameAndShowsTheValueBeforeTheStep) {
    mud->on_trigger_enter(*wheels[0]);
    while (engine.time().frame < 24) {
        engine.frame();
        ASSERT_EQ(dirt_fx->Alpha, 0.0f) << "frame " << engine.time().frame;
    }
    engine.frame();  // frame 25
    // One step is 2.1 / 60 = 0.035 for the body and 6.5 / 60, about 0.108, for the first wheel
    // material. The step is taken after painting, so the overlays lag one update behind the
    // fields.
    EXPECT_FLOAT_EQ(dirt_fx->Alpha, 2.1f * kDt);
    EXPECT_FLOAT_EQ(dirt_fx->Alpha2, 6.5f * kDt);
    EXPECT_EQ(body_shown(), 0.0f) << "the first repaint shows the opacity from before the step";
    next_update();  // frame 50
    EXPECT_EQ(engine.time().frame, 50u);
    EXPECT_FLOAT_EQ(body_shown(), 2.1f * kDt);
    EXPECT_FLOAT_EQ(wheel0_shown(), 6.5f * kDt);
    EXPECT_FLOAT_EQ(materials[2]->color.a, 2.1f * kDt) << "wheel materials 1 and 2 follow Alpha";
    EXPECT_FLOAT_EQ(materials[3]->color.a, 2.1f * kDt);
}

struct StepCase {
    const char* name;
    bool mud;
    bool water;
    float alpha_step;  // per second of the update frame
    float alpha2_step;
    // Opacities painted by the update, from 0.5; in mud and water at once the washing step paints
    // what the mud step has just left.
    float body_shown;
    float wheel0_shown;
};
// GoogleTest calls this to print a parameter, so a failing case is shown by its name.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class DirtSteps : public Dirt, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DirtSteps, OneUpdateFromHalfDirty) {
    const StepCase& c = GetParam();
    // The start sets both opacities to 0, so it has to be over before they are set to one half.
    engine.frame();  // started, clean
    dirt_fx->Alpha = 0.5f;
    dirt_fx->Alpha2 = 0.5f;
    if (c.mud) mud->on_trigger_enter(*wheels[0]);
    if (c.water) water->on_trigger_enter(*wheels[0]);
    next_update();
    EXPECT_NEAR(dirt_fx->Alpha, 0.5f + c.alpha_step * kDt, 1e-6f);
    EXPECT_NEAR(dirt_fx->Alpha2, 0.5f + c.alpha2_step * kDt, 1e-6f);
    EXPECT_NEAR(body_shown(), c.body_shown, 1e-6f);
    EXPECT_NEAR(wheel0_shown(), c.wheel0_shown, 1e-6f);
}

// With mud and water together both steps apply, mud first. The body goes from 0.5 to 0.535 and is
// painted so by the washing step, which then takes it to about 0.493; the net rate is 2.1 - 2.5 =
// -0.4. The case names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Zones, DirtSteps,
    ::testing::Values(StepCase{"Mud", true, false, 2.1f, 6.5f, 0.5f, 0.5f},
                      StepCase{"Water", false, true, -2.5f, -2.5f, 0.5f, 0.5f},
                      StepCase{"MudAndWater", true, true, -0.4f, 4.0f, 0.5f + 2.1f * kDt,
                               0.5f + 6.5f * kDt},
                      // Outside both zones nothing is repainted: the start's clean paint stays.
                      StepCase{"Neither", false, false, 0.0f, 0.0f, 0.0f, 0.0f}),
    [](const auto& p) { return std::string(p.param.name); });

// The wheel gains about 0.108 per update: 0.975 after nine, and the tenth would pass 1 and is held
// there. The body gains 0.035: 0.98 after 28, and full at the 29th.
TEST_F(Dirt, MudFillsTheWheelInTenUpdatesAndTheBodyInTwentyNineThenHoldsAtFull) {
    mud->on_trigger_enter(*wheels[0]);
    for (int update = 1; update <= 40; ++update) {
        next_update();
        if (update == 9) {
            EXPECT_LT(dirt_fx->Alpha2, 1.0f);
        } else if (update == 10) {
            EXPECT_EQ(dirt_fx->Alpha2, 1.0f);
        } else if (update == 28) {
            EXPECT_LT(dirt_fx->Alpha, 1.0f);
        } else if (update == 29) {
            EXPECT_EQ(dirt_fx->Alpha, 1.0f);
        }
    }
    EXPECT_EQ(dirt_fx->Alpha, 1.0f);
    EXPECT_EQ(body_shown(), 1.0f);

    mud->on_trigger_exit(*wheels[0]);
    water->on_trigger_enter(*wheels[0]);
    // Washing takes 2.5 / 60, about 0.042, per update, so some 24 updates empty a full overlay.
    // Thirty leave room for rounding and for the paint, which is one update late.
    for (int update = 1; update <= 30; ++update) next_update();
    EXPECT_EQ(dirt_fx->Alpha, 0.0f);
    EXPECT_EQ(dirt_fx->Alpha2, 0.0f);
    EXPECT_EQ(body_shown(), 0.0f) << "held at 0, never below";
}

TEST_F(Dirt, OnlyTheFirstWheelDirtiesOrWashesTheTruck) {
    engine.frame();
    dirt_fx->Alpha = 0.5f;
    // Marks from wheels 2 to 4 must change neither opacity, even with mud and water raised
    // together.
    for (int i = 1; i < 4; ++i) {
        mud->on_trigger_enter(*wheels[i]);
        water->on_trigger_enter(*wheels[i]);
    }
    for (int update = 0; update < 3; ++update) next_update();
    EXPECT_EQ(dirt_fx->Alpha, 0.5f);
    EXPECT_EQ(dirt_fx->Alpha2, 0.0f);
}

TEST_F(Dirt, NothingChangesWhileTheGameIsPaused) {
    mud->on_trigger_enter(*wheels[0]);
    // The frame counter goes on while time stands still, otherwise next_update() would never
    // return. Repaint frames are therefore reached, but the opacity does not grow.
    engine.time().time_scale = 0.0;
    for (int update = 0; update < 3; ++update) next_update();
    EXPECT_EQ(dirt_fx->Alpha, 0.0f);
}

TEST_F(Dirt, MissingOrOpaqueMaterialsAreHandledAtStart) {
    // Changed before the effect's first frame, because missing and opaque materials are dealt with
    // when it starts.
    dirt_fx->KolesoMat = {materials[1]};  // wheel materials 1 and 2 missing
    materials[0]->transparent = false;
    mud->on_trigger_enter(*wheels[0]);
    // Two updates are needed: the first still paints the clean opacity of 0 and the second shows
    // the first step.
    for (int update = 0; update < 2; ++update) next_update();
    EXPECT_TRUE(materials[0]->transparent) << "an overlay must blend to show its opacity";
    EXPECT_GT(body_shown(), 0.0f);
    EXPECT_GT(wheel0_shown(), 0.0f);
    EXPECT_TRUE(engine.log().contains(
        "CarmatDirt on 'Kamaz': KolesoMat[1] is not set; that part of the truck never gets dirty"));
}

// Loads the zones and the dirt effect from scene data instead of building them in code. It checks
// that the registered type names create the components, that references given by name or by path,
// such as Kamaz/W2, resolve to the right component, and that the order of the wheel materials is
// kept.
TEST(EffectsSceneData, ZonesAndTheDirtEffectLoadByTheirGameNames) {
    reset_cross_scene_flags();
    Engine engine(EngineConfig{}, nullptr);
    register_effects_types(engine);
    engine.scenes().add_scene("Level", nlohmann::json::parse(R"({"objects": [
        {"name": "Mud", "components": [{"type": "DirtMode"}]},
        {"name": "Spray", "components": [{"type": "ParticleEmitter"}]},
        {"name": "Water", "components": [{"type": "WaterSpalshes", "Splash": "Spray", "SplashRate": 12.0}]},
        {"name": "Kamaz", "components": [{"type": "CarmatDirt", "CarDirt": ["Kamaz/Body"],
                                          "KolesoMat": ["Kamaz/W0", "Kamaz/W1", "Kamaz/W2"]}],
         "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "transparent": true}]},
            {"name": "W0", "components": [{"type": "MeshRenderer", "transparent": true}]},
            {"name": "W1", "components": [{"type": "MeshRenderer", "transparent": true}]},
            {"name": "W2", "components": [{"type": "MeshRenderer", "transparent": true}]}]}
    ]})"));
    engine.scenes().load("Level");
    engine.frame();
    ASSERT_EQ(engine.scenes().last_error(), "");
    engine.frame();
    auto* water = engine.scene().find("Water")->get_component<WaterSpalshes>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->Splash, engine.scene().find("Spray")->get_component<ParticleEmitter>());
    EXPECT_EQ(water->SplashRate, 12.0f);
    auto* fx = engine.scene().find("Kamaz")->get_component<CarmatDirt>();
    ASSERT_EQ(fx->KolesoMat.size(), 3u);
    EXPECT_EQ(fx->KolesoMat[2], engine.scene().find("W2")->get_component<MeshRenderer>());
    const TypeInfo* dirt = engine.registry().find("DirtMode");
    ASSERT_NE(dirt, nullptr);
    flags::DirtMode.DirtON = 1;
    // The flag is read without an object, because it belongs to the type as a whole and not to one
    // zone.
    EXPECT_EQ(dirt->field("DirtON")->get(nullptr).i, 1)
        << "the flags are reachable from the console";
    EXPECT_NE(engine.registry().find("WaterSpalshes")->field("PoswatY"), nullptr);
    reset_cross_scene_flags();
}

}  // namespace
}  // namespace zv
