// Additive scene loading: a scene built into the running one, found by name like its own objects,
// torn down with it, and added again when its host reloads.

#include "engine/scene_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {
namespace {

// Shared by both component types below and read by the tests. It sits outside the fixture because
// the engine makes these components from scene data, with no way to hand them the fixture. Entries
// are in the order the steps ran.
std::vector<std::string> journal;

class Noter : public Component {
  public:
    // Set from scene data before awake runs, so even the first entry carries the scene's label, as
    // in "part:awake".
    std::string label = "n";
    void awake() override { journal.push_back(label + ":awake"); }
    void start() override { journal.push_back(label + ":start"); }
    void on_destroy() override { journal.push_back(label + ":destroy"); }
};

// Adds a scene when loaded, as the parking scene adds its level.
class Adder : public Component {
  public:
    std::string scene;
    void awake() override {
        journal.push_back("adder:awake");
        // Asked for while the host's own awake steps are still running; the added scene is merged
        // later in that same frame.
        engine().scenes().load(scene, SceneManager::Mode::Additive);
    }
    void start() override { journal.push_back("adder:start"); }
};

// Takes the objects as comma-separated JSON text; an empty string gives a scene with no objects.
nlohmann::json scene_of(const std::string& objects) {
    return nlohmann::json::parse("{\"objects\": [" + objects + "]}");
}

class AdditiveLoad : public ::testing::Test {
  protected:
    AdditiveLoad() : engine(EngineConfig{}, nullptr) {
        // The journal outlives each fixture, so entries from an earlier test would otherwise be
        // found by this one.
        journal.clear();
        engine.registry().add<Noter>("Noter").field("label", &Noter::label);
        engine.registry().add<Adder>("Adder").field("scene", &Adder::scene);
        // The order matters: a scene's index is its place in this list counted from 0, which makes
        // Host 1.
        engine.scenes().set_build_list({"Boot", "Host", "Part", "Other"});
        engine.scenes().add_scene("Boot", scene_of(""));
        engine.scenes().add_scene(
            "Host",
            scene_of(R"({"name": "HostSetup", "components": [{"type": "Adder", "scene": "Part"}]},
                             {"name": "HostThing", "components": [{"type": "Noter", "label": "host"}]})"));
        // Its root objects have names the host doesn't use, so finding one shows that it came from
        // here.
        engine.scenes().add_scene(
            "Part",
            scene_of(R"({"name": "Record", "components": [{"type": "Noter", "label": "part"}]},
                             {"name": "Bay", "tag": "Finish", "children": [{"name": "Marker"}]})"));
        engine.scenes().add_scene("Other", scene_of(R"({"name": "Elsewhere"})"));
    }

    void enter(const std::string& name) {
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(engine.scenes().load(name));
        engine.frame();
    }
    // find returns a single object and so can't show duplicates; this counts the live objects with
    // the name.
    int count_named(const std::string& name) {
        int n = 0;
        for (auto& o : engine.scene().objects())
            if (!o->destroyed() && o->name() == name) ++n;
        return n;
    }
    // Gives the position of the first matching entry, or SIZE_MAX when there is none. That is
    // larger than any real position, so a missing entry on the left of a less-than check fails it.
    std::size_t at(const std::string& entry) const {
        auto it = std::find(journal.begin(), journal.end(), entry);
        return it == journal.end() ? SIZE_MAX : static_cast<std::size_t>(it - journal.begin());
    }

    Engine engine;
};

TEST_F(AdditiveLoad, TheAddedScenesObjectsAreFoundLikeTheHostsAndTheHostStaysCurrent) {
    enter("Host");
    EXPECT_EQ(engine.scene().name(), "Host");
    EXPECT_EQ(engine.scenes().current_index(), 1);
    EXPECT_NE(engine.scene().find("Record"), nullptr);
    EXPECT_NE(engine.scene().find("HostThing"), nullptr);
    // Bay is a root of the merged scene: the path needs no prefix for the scene it came from.
    EXPECT_NE(engine.scene().find_path("Bay/Marker"), nullptr);
    EXPECT_EQ(engine.scene().find_with_tag("Finish"), engine.scene().find("Bay"));
}

TEST_F(AdditiveLoad, AScenesAddedByItsAwakeStepsExistBeforeAnythingStarts) {
    enter("Host");
    ASSERT_NE(at("part:awake"), SIZE_MAX) << "merged in the same end of frame as its host";
    // The Adder is on the first object and asks for Part in its awake, yet the host's later Noter
    // still wakes first. The added scene waits until the host's awake steps are done.
    EXPECT_LT(at("host:awake"), at("part:awake"));
    // The frame inside enter got as far as the awake steps; this one runs the start steps of both
    // scenes.
    engine.frame();
    EXPECT_LT(at("part:awake"), at("adder:start"));
    EXPECT_LT(at("part:awake"), at("host:start"));
    EXPECT_NE(at("part:start"), SIZE_MAX) << "the added scene starts in the same frame as its host";
}

TEST_F(AdditiveLoad, TheNextLoadTearsDownHostAndAddedSceneTogether) {
    enter("Host");
    engine.frame();
    // A load without the additive mode replaces everything that is running, whichever scene it
    // came from.
    enter("Other");
    EXPECT_EQ(engine.scene().name(), "Other");
    EXPECT_NE(at("part:destroy"), SIZE_MAX);
    EXPECT_NE(at("host:destroy"), SIZE_MAX);
    // The second argument includes inactive objects, so a leftover that was merely hidden would be
    // found too.
    EXPECT_EQ(engine.scene().find("Record", true), nullptr);
    EXPECT_EQ(engine.scene().find("HostThing", true), nullptr);
    EXPECT_NE(engine.scene().find("Elsewhere"), nullptr);
}

TEST_F(AdditiveLoad, AReloadReloadsTheHostWhichAddsItsSceneOnceAgain) {
    enter("Host");
    engine.frame();
    // Several rounds make a leak add up: one copy left behind per reload would give counts of 2, 3
    // and 4.
    for (int reload = 0; reload < 3; ++reload) {
        // Emptied each round so that the destroy and awake entries checked below belong to this
        // reload.
        journal.clear();
        engine.scenes().reload();
        engine.frame();
        EXPECT_EQ(engine.scene().name(), "Host");
        EXPECT_EQ(engine.scenes().current_index(), 1);
        EXPECT_EQ(count_named("Record"), 1) << "one copy of the added scene, not one per reload";
        EXPECT_EQ(count_named("HostThing"), 1);
        EXPECT_NE(at("part:destroy"), SIZE_MAX);
        EXPECT_NE(at("part:awake"), SIZE_MAX);
    }
}

TEST_F(AdditiveLoad, AnAddedSceneWithBadDataLeavesTheHostWholeAndSaysWhy) {
    // Replaces the fixture's data for Part, so the host's Adder now brings in a scene whose
    // component type is unknown.
    engine.scenes().add_scene(
        "Part", scene_of(R"({"name": "Record", "components": [{"type": "NoSuchType"}]})"));
    enter("Host");
    EXPECT_EQ(engine.scene().name(), "Host");
    EXPECT_NE(engine.scene().find("HostThing"), nullptr);
    EXPECT_EQ(engine.scene().find("Record", true), nullptr) << "the half-built scene goes again";
    EXPECT_NE(engine.scenes().last_error().find("NoSuchType"), std::string::npos);
    // The error must be logged exactly once, not again by each layer it passes through.
    const auto& lines = engine.log().recent();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("NoSuchType") != std::string::npos; }),
              1);
    // The host still gets its start step after the failed addition.
    engine.frame();
    EXPECT_NE(at("host:start"), SIZE_MAX);
}

TEST_F(AdditiveLoad, ASceneThatIsNotThereIsRefusedWithOneLine) {
    EXPECT_FALSE(engine.scenes().can_load("Nowhere"));
    EXPECT_FALSE(engine.scenes().can_load(""));
    EXPECT_TRUE(engine.scenes().can_load("part")) << "names match without regard to case";
    // The refusal comes back from the call itself, so no frame is needed to see it.
    EXPECT_FALSE(engine.scenes().load("Nowhere", SceneManager::Mode::Additive));
    EXPECT_TRUE(engine.log().contains("no scene named Nowhere in the build list"));

    // Listed, but its file is missing: known before anything is loaded.
    engine.scenes().set_build_list({"Boot", "Host", "Part", "Other", "Listed"});
    // Being in the build list isn't enough: this name has neither added data nor a file.
    EXPECT_FALSE(engine.scenes().can_load("Listed"));
}

TEST_F(AdditiveLoad, ASceneThatAddsItselfDoesNotHangTheFrame) {
    engine.scenes().add_scene(
        "Part",
        scene_of(R"({"name": "Record", "components": [{"type": "Adder", "scene": "Part"}]})"));
    // Each copy of Part asks for another as it wakes. More than one copy shows that additions are
    // carried out, and fewer than 20 shows that a single frame stops at some limit.
    enter("Part");
    EXPECT_GT(count_named("Record"), 1);
    EXPECT_LT(count_named("Record"), 20);
}

// Scene files: parsed ahead on a worker thread when asked, kept parsed for the next load when
// small (the menu), let go once built when large (a level).
class SceneFiles : public ::testing::Test {
  protected:
    SceneFiles() {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("zorvant-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "scenes");
        EngineConfig config;
        config.asset_dir = folder.string();
        engine = std::make_unique<Engine>(config, nullptr);
        engine->scenes().set_build_list({"Small", "Large", "Broken"});
        write("Small", "Tiny");
        // 600 * 1024 is 614400 bytes, enough for the scene to be treated as large, while Small is
        // only a few dozen bytes.
        write("Large", "Huge", 600 * 1024);
        // The text ends inside the list, so the file exists and can be loaded by name but fails to
        // parse.
        std::ofstream(folder / "scenes" / "Broken.json") << "{\"objects\": [";
    }
    ~SceneFiles() override {
        // The engine goes first: its destruction waits for worker threads, which must be done with
        // the files before the folder is removed.
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    // A scene of one object named `name`, padded with spaces to at least `bytes`.
    void write(const std::string& scene, const std::string& name, std::size_t bytes = 0) {
        std::string text = "{\"objects\": [{\"name\": \"" + name + "\"}]}";
        // Spaces after the closing brace are valid JSON, so the size grows while the scene stays
        // the same. The comparison also keeps the unsigned subtraction from wrapping when no
        // padding is asked for.
        if (text.size() < bytes) text += std::string(bytes - text.size(), ' ');
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before anything reads it.
        std::ofstream(folder / "scenes" / (scene + ".json")) << text;
    }
    bool holds(const std::string& name) { return engine->scene().find(name) != nullptr; }
    void load(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().load(scene));
        engine->run_frames(1);
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
};

TEST_F(SceneFiles, APrefetchedSceneLoadsAsOneReadAtItsLoad) {
    engine->scenes().prefetch("large");  // names match without regard to case
    // A name that isn't in the list is passed over without upsetting the prefetch already asked
    // for.
    engine->scenes().prefetch("Nowhere");
    load("Large");
    EXPECT_TRUE(holds("Huge"));
    engine->scenes().prefetch("Broken");
    // The load is accepted because the file is there; the parse error from the prefetch shows up
    // only when the frame carries the load out.
    ASSERT_TRUE(engine->scenes().load("Broken"));
    engine->run_frames(1);
    EXPECT_NE(engine->scenes().last_error().find("not valid JSON"), std::string::npos)
        << engine->scenes().last_error();
}

TEST_F(SceneFiles, ASmallSceneStaysParsedAndALargeOneIsReadAgainOnItsNextLoad) {
    load("Small");
    load("Large");
    // Both files change after their first load, so the object's name tells whether the next load
    // used the kept data or the file.
    write("Small", "TinyChanged");
    write("Large", "HugeChanged", 600 * 1024);
    load("Small");
    EXPECT_TRUE(holds("Tiny")) << "kept from its first load";
    load("Large");
    EXPECT_TRUE(holds("HugeChanged")) << "let go after its first load, so read again";
}

// A large scene's parsed data is freed on a worker; the release hook runs there once it is done,
// once a load, and a manager destroyed meanwhile waits for the worker.
TEST_F(SceneFiles, ALargeSceneIsFreedOnAWorkerThatThenRunsTheReleaseHook) {
    // Atomic because the hook writes these on the worker while the test reads them here. The hook
    // holds references to them, so the engine has to be finished with its workers before they go
    // out of scope.
    std::atomic<int> releases{0};
    std::atomic<bool> on_worker{false};
    const std::thread::id main_thread = std::this_thread::get_id();
    engine->scenes().set_release_after_freeing([&] {
        on_worker = std::this_thread::get_id() != main_thread;
        ++releases;
    });
    load("Small");
    EXPECT_FALSE(engine->scenes().freeing()) << "a small scene stays parsed: nothing to free";
    load("Large");
    EXPECT_TRUE(holds("Huge"));
    // Waits at most 500 times 10 ms, about 5 seconds, so a worker that never finishes fails the
    // check below and doesn't hang the test.
    for (int i = 0; i < 500 && engine->scenes().freeing(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(engine->scenes().freeing());
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(on_worker);
    load("Large");
    load("Large");  // the second load waits for the first one's worker, if need be
    EXPECT_TRUE(holds("Huge"));
    engine.reset();  // waits for the last worker, which still reaches its hook
    // Large was loaded three times in all, and each load runs the hook once.
    EXPECT_EQ(releases, 3);
}

}  // namespace
}  // namespace zv
