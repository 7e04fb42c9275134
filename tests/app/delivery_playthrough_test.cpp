// A season-1 level played through the automation console as a bot would: from the menu into the
// level, the truck driven and then placed at the finish with its load, the finish panel's button,
// back to the menu with the coins paid, the next level open and the save on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app_setup.h"
#include "app/console.h"
#include "app/run_state.h"
#include "engine/engine.h"
#include "engine/json_file_preference_store.h"
#include "engine/scene_manager.h"
#include "platform/car_controller.h"

namespace zv {
namespace {

class Playthrough : public ::testing::Test {
  protected:
    Playthrough() {
        reset_run_state();
        dir_ = std::filesystem::temp_directory_path() / ("zv_play_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        AppOptions options;
        options.headless = true;
        options.prefs_path = (dir_ / "prefs.json").string();
        engine = make_engine(options);
    }
    ~Playthrough() override {
        engine.reset();
        std::filesystem::remove_all(dir_);
        reset_run_state();
    }
    // Runs console lines; fails the test on a non-zero exit.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        Console console(*engine, out, err);
        int code = console.run(in);
        EXPECT_EQ(code, 0) << err.str() << "\n" << out.str();
        return out.str();
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine;
};

std::string vec(const Vec3& v) {
    std::ostringstream s;
    s << v.x << " " << v.y << " " << v.z;
    return s.str();
}

// Started straight in a scene (zorvant --scene NAME), a level is entered as from the menu.
TEST_F(Playthrough, AStartStraightInALevelBringsTheTruck) {
    struct Case {
        const char* scene;
        bool truck;
    } cases[] = {{"Level_1", true},    {"level_14", true}, {"FREE_MODE", true},
                 {"Level_gora", true}, {"Menu", false},    {"Start", false}};
    for (const Case& c : cases) {
        reset_run_state();
        enter_first_scene_as_the_menu_would(*engine, c.scene);
        ASSERT_TRUE(engine->scenes().load(c.scene)) << c.scene;
        engine->run_frames(5);
        EXPECT_EQ(engine->scene().find("Kamaz") != nullptr, c.truck) << c.scene;
    }
}

TEST_F(Playthrough, FirstLevelFromTheMenuToTheFinishAndBack) {
    ASSERT_TRUE(engine->scenes().can_load("Level_1"))
        << "Level_1 is not in the build list or was not generated";
    // A first run: the consent question comes first.
    run(R"(load Start
click ButtonYes
seconds 0.5
click buutonCloseMenu
until engine.scene Menu 10
seconds 3
click ButtonStartGame
seconds 1
click ButtonModeDelivery
seconds 1
click ButtonDeliveryPlay
seconds 1
click ButtonSeason1
seconds 1
click LevelButton_1
until engine.scene Level_1 5
seconds 1
)");
    ASSERT_EQ(engine->scene().name(), "Level_1");
    Object* truck = engine->scene().find("Kamaz");
    ASSERT_NE(truck, nullptr) << "the level set-up made the truck";
    Object* load = nullptr;
    for (auto& o : engine->scene().objects())
        for (auto& c : o->components())
            if (c->type() && c->type()->name == "potera_gruza") load = o.get();
    ASSERT_NE(load, nullptr);

    // The truck drives when told to.
    Vec3 start = truck->position();
    run("drive 0.6 0 0\nseconds 4\ndrive 0 0 1\nseconds 3\ndrive 0 0 0\n");
    EXPECT_GT(glm::length(truck->position() - start), 3.0f);
    EXPECT_EQ(engine->scene().find("Kamaz"), truck);

    // Put truck and load at the finish as they stand, the load where it rides on the bed.
    Quat yaw_inv = glm::inverse(truck->rotation());
    Vec3 load_offset = yaw_inv * (load->position() - truck->position());
    Object* finish = engine->scene().find("Finish");
    ASSERT_NE(finish, nullptr);
    Object* box = truck->find_descendant("Finishbox");
    ASSERT_NE(box, nullptr);
    Vec3 box_offset = yaw_inv * (box->position() - truck->position());
    float yaw = glm::degrees(std::atan2(truck->forward().x, truck->forward().z));
    Quat turn = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0));
    Vec3 truck_at =
        finish->position() - turn * Vec3(box_offset.x, 0, box_offset.z) + Vec3(0, 1.0f, 0);
    Vec3 load_at = truck_at + turn * load_offset;
    run("place Kamaz " + vec(truck_at) + " " + std::to_string(yaw) + "\nplace " + load->name() +
        " " + vec(load_at) + " " + std::to_string(yaw) + "\ndrive 0 0 1\n");
    std::string out =
        run("until GAME_PAUSE_zv.FinishPanel.active true 15\nexpect GAME_PAUSE_zv.game_over 0\n");
    ASSERT_TRUE(engine->scene().find("FinishPanel", true) &&
                engine->scene().find("FinishPanel", true)->active())
        << out;

    int reward = 0;
    {
        std::ostringstream o, e;
        Console c(*engine, o, e);
        reward =
            ConsoleExpr::to_json(c.expr().resolve("LEVEL_MANAGER_ZMK1.Money_Level_current").value)
                .get<int>();
    }
    EXPECT_GT(reward, 0);
    run("click FinishOkButton\nuntil engine.scene Menu 15\nseconds 1\n");
    EXPECT_EQ(engine->scene().name(), "Menu");
    EXPECT_EQ(engine->prefs().get_int("Money_all", -1), reward) << "the reward is paid once";
    EXPECT_EQ(engine->prefs().get_int("Level_2", 1), 0) << "the next level is open";

    // And it is on disk: a fresh store reading the same file sees it.
    Log log;
    JsonFilePreferenceStore disk(dir_ / "prefs.json", log);
    EXPECT_EQ(disk.get_int("Money_all", -1), reward);
    EXPECT_EQ(disk.get_int("Level_2", 1), 0);
}

}  // namespace
}  // namespace zv
