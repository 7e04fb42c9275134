// The menu's parking level buttons: what they show from the store, what a tap does, and the real
// menu's buttons against the level tool's list and the levels' own records.

#include "parking/select_level_parking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/audio_model.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "parking/select_level_parking2.h"
#include "parking_fixture.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using nlohmann::json;

// The order matters, since a button's picture number is an index into this list: 0 open, 1 locked,
// and 2 to 4 for places 1 to 3, that is, place plus one.
const json kPictures = {"parking_card", "parking_card_locked", "parking_card_gold",
                        "parking_card_silver", "parking_card_bronze"};

// Builds one button whose click calls SELECT_LEVELS_PARKING on its own object. The target path
// repeats the name, so the button must sit directly under an object called Canvas. It starts with
// picture 1, locked, so an open level has to change it. In these initialisers a list of
// string-keyed pairs becomes an object, and the extra pair of braces around it makes an array of
// objects.
json level_button(int id, const std::string& scene) {
    json b = {{"name", "Level" + std::to_string(id)},
              {"components",
               {{{"type", "UiRect"}, {"size", {150, 150}}},
                {{"type", "UiImage"}, {"pictures", kPictures}, {"picture", 1}},
                {{"type", "UiButton"},
                 {"on_click",
                  {{{"target", "Canvas/Level" + std::to_string(id)},
                    {"component", "SELECT_LEVEL_PARKING2"},
                    {"op", "SELECT_LEVELS_PARKING"}}}}},
                {{"type", "SELECT_LEVEL_PARKING2"},
                 {"ID", id},
                 {"Time1_Mesto1", 30.0},
                 {"Time1_Mesto2", 45.0},
                 {"Time1_Mesto3", 60.0},
                 {"Time1_Mesto4NoNagrada", 90.0},
                 {"Money_Nagrada1", 300},
                 {"Money_Nagrada2", 200},
                 {"Money_Nagrada3", 100},
                 {"name_level_parking_now", scene},
                 {"SpriteLevel", kPictures},
                 {"LoadingPanel", "Canvas/Loading"},
                 {"Clip_Close", "LockedLevel"},
                 {"Cam", "MenuCamera"},
                 {"LockedNotice", "Canvas/Notice"}}}},
              {"children",
               {{{"name", "Number"},
                 {"components",
                  {{{"type", "UiRect"}}, {{"type", "UiLabel"}, {"text", std::to_string(id)}}}}}}}};
    return b;
}

class ParkingButtons : public ParkingTest {
  protected:
    // A small menu: buttons for levels 1 to 4 (level 3's scene not in the build), a loading panel,
    // the locked notice and a scene button.
    void SetUp() override {
        // The base runs first because it creates the engine that add_scene and templates() use
        // below.
        ParkingTest::SetUp();
        json canvas = {
            {"name", "Canvas"},
            {"components", {{{"type", "UiCanvas"}}}},
            {"children",
             {level_button(1, kLevel),
              level_button(2, kLevel),
              level_button(3, "NoSuchLevel"),
              level_button(4, kLevel),
              {{"name", "Loading"}, {"active", false}, {"components", {{{"type", "UiRect"}}}}},
              {{"name", "Notice"}, {"active", false}, {"components", {{{"type", "UiRect"}}}}},
              {{"name", "GroupButton"},
               {"components",
                {{{"type", "UiRect"}},
                 {{"type", "UiImage"}},
                 {{"type", "UiButton"}},
                 {{"type", "SELECT_LEVEL_PARKING"},
                  {"name_lv", "ParkingSeason2"},
                  {"nameScene", "Elsewhere"},
                  {"SpriteLevel", {"parking_card", "parking_card_locked"}},
                  {"TextCurrentNumberLV", "Canvas/GroupButton/GroupLabel"},
                  {"Clip_Close", "LockedLevel"},
                  {"Cam", "MenuCamera"}}}},
               {"children",
                {{{"name", "GroupLabel"},
                  {"components", {{{"type", "UiRect"}}, {{"type", "UiLabel"}}}}}}}}}}};
        // The camera is a root object beside the canvas because the buttons refer to it by the
        // plain name MenuCamera.
        add_scene("FixtureMenu",
                  {{"objects", {{{"name", "MenuCamera"}, {"position", {0, 10, 0}}}, canvas}}});
        add_scene("Elsewhere", json::parse(R"({"objects": [{"name": "There"}]})"));
        // Levels 1, 2 and 4 all name this one scene. Tests tell them apart by the ID handed over,
        // not by the scene that loads.
        add_scene(kLevel, level_scene());
        engine->templates().add("Kamaz", json::parse(R"({"name": "Kamaz"})"));
    }
    SELECT_LEVEL_PARKING2& button(int id) const {
        return *find("Level" + std::to_string(id))->get_component<SELECT_LEVEL_PARKING2>();
    }
    int picture(int id) const {
        return find("Level" + std::to_string(id))->get_component<UiImage>()->picture;
    }
    bool number_shown(int id) const {
        return UiModel::visible(*find("Level" + std::to_string(id))->find_child("Number"));
    }
    // The result says whether the click was delivered, not whether a level opened: a locked button
    // returns true too.
    bool tap(const std::string& name) { return engine->system<UiModel>().click(*find(name)); }
    // Counts the current voices playing the locked clip. Tests compare it with a count taken
    // before the tap, so they don't depend on the starting number.
    std::size_t locked_sounds() const {
        const auto& voices = engine->system<AudioModel>().point_voices();
        return static_cast<std::size_t>(
            std::count_if(voices.begin(), voices.end(),
                          [](const AudioVoice& v) { return v.clip == "LockedLevel"; }));
    }
};

// Only a lock value of 0 opens the level; an absent key, 1 and 2 all leave it locked, and a stored
// place is then ignored. On an open level, places 1 to 3 give pictures 2 to 4, while 0, 7, -1 and
// an absent key give the plain picture 0. The number shows exactly when the level is open.
TEST_F(ParkingButtons, EachButtonShowsItsLockAndTheMedalTheStoreHolds) {
    struct Case {
        const char* lock;   // "LV_P2"; nullptr absent
        const char* place;  // "ParkingMesto2"; nullptr absent
        int picture;
        bool number;
    };
    for (Case c : {Case{nullptr, nullptr, 1, false}, Case{"1", "1", 1, false},
                   Case{"0", nullptr, 0, true}, Case{"0", "0", 0, true}, Case{"0", "1", 2, true},
                   Case{"0", "2", 3, true}, Case{"0", "3", 4, true}, Case{"0", "7", 0, true},
                   Case{"0", "-1", 0, true}, Case{"2", "1", 1, false}}) {
        // Each case gets its own engine and store, so keys from one case can't reach the next,
        // which the absent cases rely on. The framework also calls SetUp before this body and
        // TearDown after it: the first call here replaces that engine, and the last reset finds an
        // empty pointer.
        SetUp();
        // The keys are written before the menu is entered, because the buttons read them as they
        // start.
        if (c.lock) engine->prefs().set_int("LV_P2", std::stoi(c.lock));
        if (c.place) engine->prefs().set_int("ParkingMesto2", std::stoi(c.place));
        enter("FixtureMenu");
        const std::string what = std::string("lock ") + (c.lock ? c.lock : "absent") + ", place " +
                                 (c.place ? c.place : "absent");
        EXPECT_EQ(picture(2), c.picture) << what;
        EXPECT_EQ(number_shown(2), c.number) << what;
        EXPECT_EQ(button(2).TextNumberLV,
                  find("Level2")->find_child("Number")->get_component<UiLabel>());
        TearDown();
    }
}

// The stored 1 would lock any other level. Level 1 ignores it and writes 0 back, so the store
// agrees with what the button shows. Level 4 has no key at all and serves as the contrast.
TEST_F(ParkingButtons, LevelOneIsAlwaysOpen) {
    engine->prefs().set_int("LV_P1", 1);
    enter("FixtureMenu");
    EXPECT_EQ(button(1).CLOSED, 0);
    EXPECT_EQ(picture(1), 0);
    EXPECT_EQ(engine->prefs().get_int("LV_P1", -1), 0);
    EXPECT_EQ(button(4).CLOSED, 1) << "never written: locked";
}

TEST_F(ParkingButtons, AnOpenLevelHandsItselfOverAndLoadsTheParkingSceneASecondLater) {
    engine->prefs().set_int("LV_P2", 0);
    enter("FixtureMenu");
    ASSERT_TRUE(tap("Level2"));
    EXPECT_TRUE(flags::ManagerParking.PARKING_MODE_GAME);
    EXPECT_EQ(flags::ManagerParking.IDlevelParking, 2);
    // The values come from the button's own fields: 60 is its third time and 200 its second
    // reward.
    EXPECT_EQ(flags::ManagerParking.TimeParking_mesto3, 60.0f);
    EXPECT_EQ(flags::ManagerParking.CurNagradaZa2Mesto, 200);
    EXPECT_EQ(flags::SELECT_LEVEL_PARKING2.name_level_parking, kLevel);
    EXPECT_FALSE(find("Loading")->active());
    run_frames(1);
    EXPECT_TRUE(find("Loading")->active()) << "the loading panel on the next frame";
    // At 60 frames a second the checks fall 55 and then 67 frames after the tap, about 0.92 and
    // 1.12 seconds, so they bracket the one-second delay.
    run_seconds(0.9);
    EXPECT_EQ(engine->scene().name(), "FixtureMenu");
    run_seconds(0.2);
    EXPECT_EQ(engine->scene().name(), "ParkingScene1");
    // This object is defined in level_scene, so finding it shows that the level's content was
    // joined to ParkingScene1, not just that the scene changed.
    EXPECT_NE(find("GAMEMANAGERPARKING"), nullptr) << "with the level added";
}

TEST_F(ParkingButtons, ALockedLevelSoundsAndShowsTheNoticeAndDoesNothingElse) {
    enter("FixtureMenu");
    const std::size_t before = locked_sounds();
    ASSERT_TRUE(tap("Level4"));
    EXPECT_EQ(locked_sounds(), before + 1);
    EXPECT_TRUE(find("Notice")->active());
    EXPECT_FALSE(flags::ManagerParking.PARKING_MODE_GAME);
    EXPECT_EQ(flags::ManagerParking.IDlevelParking, 0);
    run_seconds(1.0);
    // The second tap comes 1.0 second after the first, and the checks at 2.0 and 2.6 seconds put
    // the notice's duration between 1.0 and 1.6 seconds. Timed from the first tap alone, it would
    // be gone by 1.6 seconds and the check at 2.0 would fail.
    ASSERT_TRUE(tap("Level4"));  // a second tap keeps the notice up for its own time
    run_seconds(1.0);
    EXPECT_TRUE(find("Notice")->active());
    run_seconds(0.6);
    EXPECT_FALSE(find("Notice")->active());
    EXPECT_FALSE(find("Loading")->active());
    EXPECT_EQ(engine->scene().name(), "FixtureMenu");
}

// The failure shows up only when the delayed load is due, so the test waits past one second. By
// then the tap has to be undone: the panel is hidden and parking mode is off, or the menu would
// stay covered and the next scene would start in the wrong mode.
TEST_F(ParkingButtons, ALevelWhoseSceneIsNotInTheBuildStaysInTheMenuWithOneLogLine) {
    engine->prefs().set_int("LV_P3", 0);
    enter("FixtureMenu");
    ASSERT_TRUE(tap("Level3"));
    run_seconds(1.2);
    EXPECT_EQ(engine->scene().name(), "FixtureMenu");
    EXPECT_FALSE(find("Loading")->active()) << "the loading panel hidden again";
    EXPECT_FALSE(flags::ManagerParking.PARKING_MODE_GAME);
    // Counting lines that contain the scene's name catches both a silent failure and a message
    // repeated on every frame.
    const auto& log = engine->log().recent();
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("NoSuchLevel") != std::string::npos; }),
              1);
    engine->prefs().set_int("LV_P2", 0);
    // Entering the menu again makes new buttons, which read the key just written. The engine is
    // the same one, so this also shows that the failed load left nothing behind that blocks the
    // next.
    enter("FixtureMenu");
    ASSERT_TRUE(tap("Level2")) << "and the other levels still open";
    run_seconds(1.2);
    EXPECT_EQ(engine->scene().name(), "ParkingScene1");
}

TEST_F(ParkingButtons, ASceneButtonOpensItsSceneOnlyWhenItsKeySaysOpen) {
    // Looks the component up on each call, because entering the menu a second time replaces the
    // objects and a kept pointer would dangle.
    auto group = [&] { return find("GroupButton")->get_component<SELECT_LEVEL_PARKING>(); };
    enter("FixtureMenu");
    EXPECT_EQ(group()->CLOSED, 1) << "absent: locked";
    EXPECT_EQ(find("GroupButton")->get_component<UiImage>()->picture, 1);
    EXPECT_FALSE(find("GroupLabel")->active());
    const std::size_t before = locked_sounds();
    // Called directly because this button's UiButton has no on_click in the fixture.
    group()->LOADLEVELPARKING();
    run_frames(2);
    EXPECT_EQ(locked_sounds(), before + 1);
    EXPECT_EQ(engine->scene().name(), "FixtureMenu");

    // The key is the button's name_lv value, and 0 means open, as with the LV_P keys.
    engine->prefs().set_int("ParkingSeason2", 0);
    enter("FixtureMenu");
    EXPECT_EQ(find("GroupButton")->get_component<UiImage>()->picture, 0);
    EXPECT_TRUE(find("GroupLabel")->active());
    group()->LOADLEVELPARKING();
    // One frame is enough here: this button asks for its scene at once, without the one-second
    // wait of the level buttons.
    run_frames(1);
    EXPECT_EQ(engine->scene().name(), "Elsewhere");
}

// The real menu: a button for every parking level the level tool lists, carrying that level's
// own record, so a level plays with the times and rewards its button showed.
TEST_F(ParkingButtons, TheMenusButtonsAgreeWithTheLevelsList) {
    std::ifstream list_file(std::string(ZORVANT_GENERATED_DIR) + "/parking_levels.json");
    // The list is a generated file, so its absence is reported here rather than as a parse error
    // on the next line.
    ASSERT_TRUE(list_file) << "the level tool's list of parking levels";
    const json levels = json::parse(list_file)["levels"];
    ASSERT_FALSE(levels.empty());
    engine->prefs().set_int("New_Game1", 1);
    enter("Menu");
    find("ParkingPanel")->set_active(true);  // its buttons start when the panel is first shown
    run_frames(1);
    // The first and last times and rewards stand for the whole record; the middle ones aren't
    // compared. The ID, scene name and label are checked as well, so two swapped buttons would be
    // noticed.
    for (const json& level : levels) {
        const int id = level["id"];
        Object* o = find("ParkingLevelButton_" + std::to_string(id));
        ASSERT_NE(o, nullptr) << id;
        auto* b = o->get_component<SELECT_LEVEL_PARKING2>();
        EXPECT_EQ(b->ID, id);
        EXPECT_EQ(b->name_level_parking_now, level["scene"].get<std::string>());
        EXPECT_EQ(b->Time1_Mesto1, level["times"][0].get<float>()) << id;
        EXPECT_EQ(b->Time1_Mesto4NoNagrada, level["times"][3].get<float>()) << id;
        EXPECT_EQ(b->Money_Nagrada1, level["rewards"][0].get<int>()) << id;
        EXPECT_EQ(b->Money_Nagrada3, level["rewards"][2].get<int>()) << id;
        // No LV_P key is set by this test, so level 1 alone is expected to be open.
        EXPECT_EQ(b->CLOSED, id == 1 ? 0 : 1) << id;
        EXPECT_EQ(b->TextNumberLV->text, std::to_string(id));
        EXPECT_TRUE(engine->scenes().can_load(b->name_level_parking_now)) << id;
    }
    // The loop finds missing buttons and this finds an extra one: with 30 levels listed,
    // ParkingLevelButton_31 must not exist.
    EXPECT_EQ(find("ParkingLevelButton_" + std::to_string(levels.size() + 1)), nullptr);
    EXPECT_EQ(find("ParkingComing"), nullptr) << "no \"coming soon\" any more";
}

}  // namespace
}  // namespace zv
