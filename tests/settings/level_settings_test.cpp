/*
 * Runs the level's settings components in a bare engine and checks what they have done to the
 * scene after a frame. A test first sets its inputs, which are stored preference keys for the post
 * effects and run-wide flags for language and grass. It then calls engine.frame(), because the
 * components act when they start and not when they are added. The flags are globals that outlive a
 * test, so the fixture resets them before and after. The last test builds the components from
 * scene JSON instead of by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "platform/post_effects.h"
#include "settings/post_effect_color_grading.h"
#include "settings/settings_game_zv.h"
#include "settings/settings_types.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace zv {
namespace {

// The engine is built anew for each test, so stored keys cannot leak from one to the next. The
// flags are global and need the explicit resets.
class LevelSettings : public ::testing::Test {
  protected:
    LevelSettings() : engine(EngineConfig{}, nullptr) {
        reset_cross_scene_flags();
        // Must come before a scene is loaded or the registry is searched, since both find the
        // components by their type names.
        register_settings_types(engine);
    }
    ~LevelSettings() override { reset_cross_scene_flags(); }
    Engine engine;
};

// --- PostEffectColorGrading ---

struct SwitchCase {
    const char* name;
    std::optional<int> stored;  // nullopt: the key is absent
    // Goes into both component fields before the start, and decides the outcome only when the key
    // is absent.
    int scene_default;
    bool effect_before;
    bool effect_after;
    // What the fields hold after the start: the stored number as it is, even one outside 0 and 1,
    // or else the scene's value.
    int field_after;
};
// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class PostEffectSwitch : public LevelSettings, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PostEffectSwitch, ColourGradingAndBloomFollowTheirKeysWhenTheSceneStarts) {
    const SwitchCase& c = GetParam();
    // The two switches read different keys; give bloom the same case to show they are alike
    // and independent of each other.
    if (c.stored) key::POSTEFFECTS_ON.write(engine.prefs(), *c.stored);
    if (c.stored) key::POST_EFFECTS_BLOOM_ON.write(engine.prefs(), *c.stored);

    Object* camera = engine.scene().create_object("MainCameraGame");
    auto* grading = camera->add_component<PostEffects>();
    auto* bloom = engine.scene().create_object("BloomPass")->add_component<PostEffects>();
    // In the on and off cases the effect starts in the opposite state, so a component that did
    // nothing would fail.
    grading->color_grading = c.effect_before;
    bloom->bloom = c.effect_before;
    // Each reference switches only its own effect: the other switch of each must stay.
    grading->bloom = !c.effect_after;
    bloom->color_grading = !c.effect_after;
    auto* pe = camera->add_component<PostEffectColorGrading>();
    pe->scriptPostColorGrading = grading;
    pe->scriptPostFastBloom = bloom;
    // The scene value is the opposite of the stored one in the first two cases, so a component
    // that ignored the key would be caught.
    pe->POST_EFFECTS_ON1 = c.scene_default;
    pe->POST_EFFECTS_BLOOM_ON1 = c.scene_default;
    // The components start in this frame, so references, fields and keys all have to be in place
    // before it.
    engine.frame();

    EXPECT_EQ(grading->color_grading, c.effect_after);
    EXPECT_EQ(bloom->bloom, c.effect_after);
    EXPECT_EQ(pe->POST_EFFECTS_ON1, c.field_after);
    EXPECT_EQ(pe->POST_EFFECTS_BLOOM_ON1, c.field_after);
    EXPECT_EQ(grading->bloom, !c.effect_after);
    EXPECT_EQ(bloom->color_grading, !c.effect_after);
}

// A stored 7 shows the two steps apart: the key is present, so 7 replaces the scene's 1 in the
// field, but it is neither 0 nor 1, so the effect stays as it was. The -1 case does the same from
// an effect that is off. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Store, PostEffectSwitch,
    ::testing::Values(SwitchCase{"OnTurnsItOn", 1, 0, false, true, 1},
                      SwitchCase{"OffTurnsItOff", 0, 1, true, false, 0},
                      SwitchCase{"AbsentUsesTheSceneValueOn", std::nullopt, 1, false, true, 1},
                      SwitchCase{"AbsentUsesTheSceneValueOff", std::nullopt, 0, true, false, 0},
                      SwitchCase{"DamagedValueLeavesTheSceneState", 7, 1, true, true, 7},
                      SwitchCase{"DamagedValueLeavesItOff", -1, 1, false, false, -1}),
    [](const auto& p) { return std::string(p.param.name); });

// Both references are left unset here, and the effects sit on a child of the component's object,
// so the component has to find them itself.
TEST_F(LevelSettings, PostEffectsWithoutReferencesSwitchTheGameCamerasEffectsOnceAtStart) {
    key::POSTEFFECTS_ON.write(engine.prefs(), 1);
    key::POST_EFFECTS_BLOOM_ON.write(engine.prefs(), 0);
    Object* camera = engine.scene().create_object("MainCameraGame");
    auto* effects = engine.scene().create_object("Camera", camera)->add_component<PostEffects>();
    // Bloom starts on so that the stored 0 has something to switch off.
    effects->bloom = true;
    camera->add_component<PostEffectColorGrading>();
    engine.frame();
    EXPECT_TRUE(effects->color_grading);
    EXPECT_FALSE(effects->bloom);

    key::POSTEFFECTS_ON.write(engine.prefs(), 0);
    engine.run_frames(3);
    EXPECT_TRUE(effects->color_grading) << "a change in the menu counts from the next level";
}

// The scene has no PostEffects at all. The start must get past the missing target and still take
// the stored 1 into the field.
TEST_F(LevelSettings, PostEffectsOnACameraWithoutEffectsDoNothing) {
    key::POSTEFFECTS_ON.write(engine.prefs(), 1);
    auto* pe = engine.scene().create_object("Cam")->add_component<PostEffectColorGrading>();
    engine.frame();
    EXPECT_EQ(pe->POST_EFFECTS_ON1, 1);
}

// --- Settings_game_zv ---

struct LanguageCase {
    const char* name;
    int language;
    int grass;
    std::vector<bool> shown;  // the six language objects after df; all start shown
    bool grass_shown;
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class LanguageObjects : public LevelSettings, public ::testing::WithParamInterface<LanguageCase> {
  protected:
    // Sign i is put at index i of RUS_ENG_PEREVOD, so the expected lists can be read by position:
    // even places belong to Russian, odd ones to English.
    LanguageObjects() {
        Scene& s = engine.scene();
        grass = s.create_object("Grass_Objects");
        for (int i = 0; i < 6; ++i) language.push_back(s.create_object("Sign" + std::to_string(i)));
        settings = s.create_object("Settings")->add_component<Settings_game_zv>();
        settings->GRASS_OBJ = grass;
        for (Object* o : language) settings->RUS_ENG_PEREVOD.emplace_back(o);
    }
    // Reads the six objects through the fixture's own list and not the component's, so a test can
    // shorten the component's list and still see every sign.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (Object* o : language) out.push_back(o->active_self());
        return out;
    }
    Object* grass = nullptr;
    std::vector<Object*> language;
    Settings_game_zv* settings = nullptr;
};

TEST_P(LanguageObjects, ShowsTheObjectsOfTheLanguageAndTheGrassWhenTheSceneStarts) {
    const LanguageCase& c = GetParam();
    flags::Menu_zv.Text_Perevod = c.language;
    flags::Menu_zv.GRASS_ON_OFF = c.grass;
    engine.frame();
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(grass->active_self(), c.grass_shown);
}

// Language 1 shows signs 0, 2 and 4 and hides the others, and 0 does the reverse. A 2 touches no
// sign, so all six stay shown as they were created. Grass is shown only at exactly 1, so a 2 hides
// it.
INSTANTIATE_TEST_SUITE_P(
    Settings_game_zv, LanguageObjects,
    ::testing::Values(
        LanguageCase{"Russian", 1, 1, {true, false, true, false, true, false}, true},
        LanguageCase{"English", 0, 0, {false, true, false, true, false, true}, false},
        LanguageCase{"UnknownLanguageChangesNoSign", 2, 1, std::vector<bool>(6, true), true},
        LanguageCase{"GrassOnlyAtOne", 0, 2, {false, true, false, true, false, true}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The first frame applies English at the start. The flags then change with no further frame, so
// only the call of df can account for the Russian signs and the visible grass.
TEST_F(LanguageObjects, DfAppliesAChangedLanguageAgainWhenCalled) {
    flags::Menu_zv.Text_Perevod = kEnglish;
    engine.frame();
    flags::Menu_zv.Text_Perevod = kRussian;
    flags::Menu_zv.GRASS_ON_OFF = kSwitchOn;
    // Looks df up by name as reflection does. The result of find is used unchecked, which relies
    // on the fixture having registered the type.
    const OpInfo* df = engine.registry().find("Settings_game_zv")->op("df");
    ASSERT_NE(df, nullptr);
    df->call(*settings, 0, 0.0f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_TRUE(grass->active_self());
}

// The list keeps sign 0, a hole and sign 2. English hides 0 and 2, while signs 1, 3, 4 and 5 are
// out of its reach and stay shown. The logged count of 3 is the length of the list, so the hole is
// included in it.
TEST_F(LanguageObjects, MissingObjectsAreSkipped) {
    settings->RUS_ENG_PEREVOD.resize(3);            // a short list
    settings->RUS_ENG_PEREVOD[1] = ObjectHandle();  // and a hole in it
    // The component still holds its reference to the grass, and the switch set to on below makes
    // it try to show an object that is gone.
    engine.destroy(grass);                          // the level set-up removed the grass
    flags::Menu_zv.Text_Perevod = kEnglish;
    flags::Menu_zv.GRASS_ON_OFF = kSwitchOn;
    engine.frame();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, true, true, true}));
    EXPECT_TRUE(engine.log().contains(
        "Settings_game_zv on 'Settings': RUS_ENG_PEREVOD has 3 of its 6 objects; the missing ones "
        "are skipped"));
}

// --- scene data ---

TEST_F(LevelSettings, TheLevelSideComponentsLoadByTheirGameNames) {
    // References are given as object names, and the same object may be named twice in a list.
    engine.scenes().add_scene("Level", nlohmann::json::parse(R"({"objects": [
        {"name": "MainCameraGame", "components": [{"type": "PostEffectColorGrading", "POST_EFFECTS_ON1": 1,
                                                   "POST_EFFECTS_BLOOM_ON1": 1},
                                                  {"type": "OnOffSounds_zv", "Music_Listern": "MainCameraGame"}]},
        {"name": "Grass_Objects"},
        {"name": "Settings", "components": [{"type": "Settings_game_zv", "GRASS_OBJ": "Grass_Objects",
                                             "RUS_ENG_PEREVOD": ["Grass_Objects", "Grass_Objects"]}]},
        {"name": "Ambience", "components": [{"type": "AudioSource", "clip": "wind"},
                                            {"type": "LevelAmbientSound", "Audios": "Ambience"}]}
    ]})"));
    engine.scenes().load("Level");
    engine.frame();
    // An assertion and not an expectation, because the lookups below use their results unchecked
    // and would crash if the load had failed.
    ASSERT_EQ(engine.scenes().last_error(), "");
    engine.frame();
    auto* settings = engine.scene().find_path("Settings")->get_component<Settings_game_zv>();
    ASSERT_NE(settings, nullptr);
    // The list keeps the two entries the scene gave it and is not padded to six.
    EXPECT_EQ(settings->RUS_ENG_PEREVOD.size(), 2u);
    EXPECT_EQ(engine.scene()
                  .find_path("MainCameraGame")
                  ->get_component<PostEffectColorGrading>()
                  ->POST_EFFECTS_ON1,
              1);
}

}  // namespace
}  // namespace zv
