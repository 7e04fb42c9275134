/*
 * Pins down the order in which the engine calls components, resumes their sequences, swaps scenes
 * and destroys objects. Recorder components append "label:callback" to one global journal, and the
 * tests compare positions in it or match it whole. Waiter components instead count finished waits,
 * which separates game time from real time. Scene loads and destruction are requested at once but
 * carried out at the end of a frame, so tests step a frame before looking at the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"

namespace zv {
namespace {

// Shared by all recorders, so the entries of different objects fall into one common order. The
// fixture empties it before each test.
std::vector<std::string> journal;

// Writes every callback it gets to the journal as "label:callback".
class Recorder : public Component {
  public:
    // Attaching to an active object calls awake before the caller can set a label, so such early
    // entries appear under "r".
    std::string label = "r";
    bool wait_in_start = false;
    void awake() override { note("awake"); }
    void start() override {
        note("start");
        // The sequence is started from inside start, after the start entry is written, so its
        // first entry must follow that one.
        if (wait_in_start) start_sequence(run());
    }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    Sequence run() {
        note("seq-begin");
        co_await next_frame();
        note("seq-after-frame");
    }

  private:
    void note(const std::string& what) { journal.push_back(label + ":" + what); }
};

nlohmann::json two_recorders() {
    return nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
        {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}
    ]})");
}

class FrameOrder : public ::testing::Test {
  protected:
    FrameOrder() : engine(EngineConfig{}, nullptr) {
        journal.clear();
        // The registered field names are the keys used in the scene data, and registration has to
        // come before a scene with recorders is loaded.
        engine.registry()
            .add<Recorder>("Recorder")
            .field("label", &Recorder::label)
            .field("wait_in_start", &Recorder::wait_in_start);
        engine.scenes().add_scene("Two", two_recorders());
        engine.scenes().add_scene("Empty", nlohmann::json::parse(R"({"objects": []})"));
    }
    std::size_t index_of(const std::string& entry) const {
        auto it = std::find(journal.begin(), journal.end(), entry);
        // A missing entry counts as later than everything. In a less-than check a missing left
        // side therefore fails, but a missing right side passes, which is why some tests first
        // assert that the entry exists.
        return it == journal.end() ? SIZE_MAX : static_cast<std::size_t>(it - journal.begin());
    }
    Engine engine;
};

TEST_F(FrameOrder, EveryAwakeOfALoadedSceneComesBeforeAnyStart) {
    engine.scenes().load("Two");
    engine.frame();  // the load happens at the end of this frame
    engine.frame();
    // Without this the awake checks below would pass even if a had never started.
    ASSERT_NE(index_of("a:start"), SIZE_MAX);
    EXPECT_LT(index_of("a:awake"), index_of("a:start"));
    EXPECT_LT(index_of("b:awake"), index_of("a:start"));
    EXPECT_LT(index_of("a:start"), index_of("a:update"));
    EXPECT_LT(index_of("b:start"), index_of("a:update"));
    EXPECT_LT(index_of("a:update"), index_of("a:late"));
    EXPECT_LT(index_of("b:update"), index_of("a:late"));
}

TEST_F(FrameOrder, ComponentEnabledLaterStartsBeforeItsFirstUpdate) {
    Object* o = engine.scene().create_object("Late");
    auto* r = o->add_component<Recorder>();
    r->label = "late";
    // The object is active, so awake has already been called by now; disabling holds back only
    // start and update.
    r->set_enabled(false);
    engine.run_frames(3);
    EXPECT_EQ(index_of("late:start"), SIZE_MAX);
    EXPECT_EQ(index_of("late:update"), SIZE_MAX);
    r->set_enabled(true);
    engine.frame();
    ASSERT_NE(index_of("late:start"), SIZE_MAX);
    EXPECT_LT(index_of("late:start"), index_of("late:update"));
    EXPECT_NE(index_of("r:awake"), SIZE_MAX)
        << "awake came when it was attached to an active object";
    EXPECT_NE(index_of("late:enable"), SIZE_MAX);
}

TEST_F(FrameOrder, InactiveObjectWakesWhenFirstActivated) {
    Object* o = engine.scene().create_object("Sleeper");
    o->set_active(false);
    auto* r = o->add_component<Recorder>();
    r->label = "s";
    engine.run_frames(2);
    // An empty journal shows that attaching to an inactive object calls nothing, not even awake.
    EXPECT_TRUE(journal.empty());
    o->set_active(true);
    // No frame has run since the activation, so both callbacks must come from within set_active,
    // awake first.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:awake", "s:enable"}));
    o->set_active(false);
    EXPECT_EQ(journal.back(), "s:disable");
}

TEST_F(FrameOrder, SequencesResumeAfterUpdateAndBeforeLateUpdate) {
    Object* o = engine.scene().create_object("Seq");
    auto* r = o->add_component<Recorder>();
    r->label = "q";
    r->wait_in_start = true;
    engine.frame();  // start: the sequence runs to its first wait at once
    EXPECT_LT(index_of("q:start"), index_of("q:seq-begin"));
    EXPECT_EQ(index_of("q:seq-after-frame"), SIZE_MAX)
        << "a wait never resumes in the frame that started it";
    // Clearing the journal leaves just the second frame's entries, so the comparison below also
    // proves that nothing else was called and that start did not repeat.
    journal.clear();
    engine.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"q:update", "q:seq-after-frame", "q:late"}));
}

// A component whose sequence counts the waits it got through.
class Waiter : public Component {
  public:
    int game_done = 0;
    int real_done = 0;
    int zero_done = 0;
    // All three waits begin in the same frame, so differences in when they end come from the kind
    // and length of the wait alone.
    void start() override {
        start_sequence(game());
        start_sequence(real());
        start_sequence(zero());
    }
    Sequence game() {
        co_await wait_game(1.0);
        ++game_done;
    }
    Sequence real() {
        co_await wait_real(1.0);
        ++real_done;
    }
    Sequence zero() {
        co_await wait_game(0.0);
        ++zero_done;
    }
};

TEST_F(FrameOrder, GameTimeWaitsStallAtTimeScaleZeroRealTimeWaitsDoNot) {
    auto* w = engine.scene().create_object("W")->add_component<Waiter>();
    engine.frame();  // starts; the waits begin here
    engine.time().time_scale = 0.0;
    // 120 frames are two real seconds, enough for the one-second real wait, while game time does
    // not move at all.
    engine.run_frames(120);
    EXPECT_EQ(w->game_done, 0);
    EXPECT_EQ(w->real_done, 1);
    EXPECT_EQ(w->zero_done, 1) << "a zero wait has nothing to wait for, even when paused";
    engine.time().time_scale = 1.0;
    // The game wait still needs its full second after the pause. 59 frames leave it one short, and
    // the 60th completes it, so neither the paused frames nor the starting frame may count towards
    // it.
    engine.run_frames(59);
    EXPECT_EQ(w->game_done, 0);
    engine.frame();
    EXPECT_EQ(w->game_done, 1) << "60 frames of 1/60 s make one second";
}

TEST_F(FrameOrder, ZeroWaitResumesOnTheNextFrame) {
    auto* w = engine.scene().create_object("W")->add_component<Waiter>();
    engine.frame();
    // Even a wait of zero hands control back once, so the counter is still 0 in the frame that
    // started it.
    EXPECT_EQ(w->zero_done, 0);
    engine.frame();
    EXPECT_EQ(w->zero_done, 1);
}

TEST_F(FrameOrder, SceneLoadEndsTheOldScenesSequences) {
    engine.scene().create_object("W")->add_component<Waiter>();
    engine.frame();
    // One Waiter runs three sequences, and each is still waiting after the first frame.
    EXPECT_EQ(engine.sequence_count(), 3u);
    engine.scenes().load("Empty");
    engine.frame();
    EXPECT_EQ(engine.sequence_count(), 0u);
    EXPECT_EQ(engine.scene().name(), "Empty");
    // Two seconds is longer than any of the old waits, so a sequence that had survived the load
    // would resume here and touch its destroyed component.
    engine.run_frames(120);  // nothing left to resume into freed components
}

TEST_F(FrameOrder, AdditiveLoadKeepsTheCurrentSceneCurrent) {
    // A known scene is made current first, so that its name and index can be compared after the
    // additive load.
    engine.scenes().load("Empty");
    engine.frame();
    int empty_index = engine.scenes().current_index();
    engine.scenes().load("Two", SceneManager::Mode::Additive);
    engine.frame();
    EXPECT_EQ(engine.scene().name(), "Empty");
    EXPECT_EQ(engine.scenes().current_index(), empty_index);
    // The added objects are found through the current scene even though it still reports the name
    // Empty.
    EXPECT_NE(engine.scene().find("A"), nullptr);
    EXPECT_NE(engine.scene().find("B"), nullptr);
}

TEST_F(FrameOrder, SceneNamesMatchWithoutRegardToCase) {
    for (const char* name : {"two", "TWO", "tWo"}) {
        EXPECT_TRUE(engine.scenes().load(name)) << name;
        engine.frame();
        // The scene reports the name it was registered with, whatever spelling was used to load
        // it.
        EXPECT_EQ(engine.scene().name(), "Two") << name;
    }
    EXPECT_FALSE(engine.scenes().load("Three"));
    EXPECT_TRUE(engine.log().contains("no scene named Three in the build list"));
}

TEST_F(FrameOrder, LoadByBuildIndexAndReload) {
    // Positions in this list are the build indices: 0 is Empty, 1 is a gap and 2 is Two.
    engine.scenes().set_build_list({"Empty", "", "Two"});
    EXPECT_FALSE(engine.scenes().load(1)) << "a gap in the build list holds no scene";
    EXPECT_TRUE(engine.scenes().load(2));
    engine.frame();
    EXPECT_EQ(engine.scene().name(), "Two");
    EXPECT_EQ(engine.scenes().current_index(), 2);
    // The first load already wrote a:awake; without clearing, that older entry would come before
    // a:destroy and the order check would fail.
    journal.clear();
    engine.scenes().reload();
    engine.frame();
    EXPECT_EQ(engine.scenes().current_index(), 2);
    EXPECT_NE(index_of("a:destroy"), SIZE_MAX);
    EXPECT_NE(index_of("a:awake"), SIZE_MAX);
    EXPECT_LT(index_of("a:destroy"), index_of("a:awake"));
}

TEST_F(FrameOrder, DestroyHappensAtTheEndOfTheFrame) {
    Object* o = engine.scene().create_object("Doomed");
    o->add_component<Recorder>()->label = "d";
    Object* child = engine.scene().create_object("Child", o);
    // The handle watches the child, which is never destroyed directly, to show that destroying the
    // parent takes it along.
    ObjectHandle handle(child);
    engine.frame();
    engine.destroy(o);
    EXPECT_EQ(engine.scene().find("Doomed"), o) << "still there until the frame ends";
    // The handle must stay valid for as long as the object exists, so it too changes only when the
    // frame ends.
    EXPECT_TRUE(handle);
    engine.frame();
    EXPECT_EQ(engine.scene().find("Doomed"), nullptr);
    EXPECT_FALSE(handle) << "the child went with its parent";
    EXPECT_EQ(journal.back(), "d:destroy");
}

TEST_F(FrameOrder, FrameCounterAndClocks) {
    engine.time().time_scale = 0.5;
    // 60 frames of 1/60 second make one real second, and a scale of 0.5 halves that for game time
    // only.
    engine.run_frames(60);
    EXPECT_EQ(engine.time().frame, 60u);
    EXPECT_NEAR(engine.time().real_time, 1.0, 1e-9);
    EXPECT_NEAR(engine.time().game_time, 0.5, 1e-9);
}

}  // namespace
}  // namespace zv
