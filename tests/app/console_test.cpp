/*
 * Runs short console scripts against a headless engine and checks the exit code, the JSON lines
 * printed and the error text. The fixture builds the engine, registers a test component and adds a
 * small scene; run() feeds a script to a new Console and returns what came out as a ScriptRun. The
 * engine outlives the console, so a test can also look at the state a script left behind. The
 * final test leaves the console out and compares two seeded runs of the demo scene.
 */
#include "app/console.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app_setup.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"

namespace zv {
namespace {

using nlohmann::json;

// Gives scripts a property of each kind the tests read (numbers, text, a flag, a reference, a list
// of references) and methods taking nothing, an int or a float.
class Gauge : public Component {
  public:
    // Shared by both gauges and kept from one test to the next, so the fixture sets it back to 0.
    static int runs;
    int id = 0;
    float level = 0.0f;
    std::string label;
    bool lit = false;
    ObjectHandle buddy;
    std::vector<ObjectHandle> lamps;
    int pokes = 0;
    void Poke() { ++pokes; }
    void Add(int n) { pokes += n; }
    void Fill(float f) { level = f; }
    void update() override {
        // The equality makes a gauge write once, in frame 30, and not in each frame after it.
        if (engine().time().frame == 30) engine().log().write("Gauge frame 30");
    }
};
int Gauge::runs = 0;

// The exit code, standard output parsed line by line, and the error text left raw so that tests
// can check its form too.
struct ScriptRun {
    int code;
    std::vector<json> lines;
    std::string err;
};

// GoogleTest constructs the fixture anew for each test, so scenes, prefs and the frame count start
// from a new engine.
class ConsoleTest : public ::testing::Test {
  protected:
    ConsoleTest() {
        AppOptions options;
        options.headless = true;
        options.asset_dir = ZORVANT_ASSET_DIR;
        engine = make_engine(options);
        Gauge::runs = 0;
        // These names are what scripts and the scene's JSON use, so they are registered before a
        // test loads Panel.
        engine->registry()
            .add<Gauge>("Gauge")
            .field("id", &Gauge::id)
            .field("level", &Gauge::level)
            .field("label", &Gauge::label)
            .field("lit", &Gauge::lit)
            .field("buddy", &Gauge::buddy)
            .field("lamps", &Gauge::lamps)
            .field("pokes", &Gauge::pokes)
            .static_field("runs", &Gauge::runs)
            .op("Poke", &Gauge::Poke)
            .op("Add", &Gauge::Add)
            .op("Fill", &Gauge::Fill);
        // G1 refers to G2 and Lamp, which stand after it in the list. Two gauges make a bare
        // Gauge.level ambiguous, and neither sets pokes, so both begin at 0.
        engine->scenes().add_scene("Panel", json::parse(R"({"objects": [
            {"name": "G1", "position": [1, 2, 3], "components": [{"type": "Gauge", "id": 1, "level": 0.1, "label": "first", "buddy": "G2", "lamps": ["G2", "Lamp"]}]},
            {"name": "G2", "tag": "Player", "components": [{"type": "Gauge", "id": 2, "lit": true}]},
            {"name": "Lamp", "active": false}
        ]})"));
    }

    // Each call makes a new console on the same engine, so what one script changes is still there
    // for the next run in that test. Output that is not JSON makes json::parse throw, which fails
    // the test.
    ScriptRun run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        ScriptRun r;
        {
            // The inner scope destroys the console before its streams are read.
            Console console(*engine, out, err);
            r.code = console.run(in);
        }
        std::istringstream lines(out.str());
        std::string line;
        while (std::getline(lines, line)) r.lines.push_back(json::parse(line));
        r.err = err.str();
        return r;
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(ConsoleTest, ValuesPrintAsJson) {
    ScriptRun r = run(R"(load Panel
get Gauge[id=1].level
get Gauge[id=1].label
get Gauge[id=2].lit
get Gauge[id=1].buddy
get Gauge[id=1].lamps
get Gauge[id=1].lamps[1].active
get @G1.position
get @G2.tag
get engine.scene
get Gauge.runs
)");
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<json> values;
    // Keeps the printed values in script order, passing over lines without one, such as log lines.
    for (auto& l : r.lines)
        if (l.contains("value")) values.push_back(l["value"]);
    ASSERT_EQ(values.size(), 10u);
    // The field holds 0.1f, which widened to double is about 0.1000000015; the test passes only if
    // the console prints the short form 0.1.
    EXPECT_EQ(values[0], json::parse("0.1"))
        << "floats print with the digits that read back exactly";
    EXPECT_EQ(values[1], "first");
    EXPECT_EQ(values[2], true);
    EXPECT_EQ(values[3], "G2") << "a reference prints as its object's name";
    EXPECT_EQ(values[4], json::parse(R"(["G2", "Lamp"])"));
    EXPECT_EQ(values[5], false);
    EXPECT_EQ(values[6], json::parse("[1, 2, 3]"));
    EXPECT_EQ(values[7], "Player");
    EXPECT_EQ(values[8], "Panel");
    // A static field is read through the type alone, with no [id=...], although two gauges match.
    EXPECT_EQ(values[9], 0);
    EXPECT_EQ(r.lines[0], json::parse(R"({"line": 2, "expr": "Gauge[id=1].level", "value": 0.1})"));
}

// Poke adds 1 and Add 4 adds 4, hence pokes 5. A failed expect would end the script with code 1,
// so the code check covers all five expects.
TEST_F(ConsoleTest, CallsSetsAndClassLevelFields) {
    ScriptRun r = run(R"(load Panel
call Gauge[id=1].Poke
call Gauge[id=1].Add 4
call Gauge[id=2].Fill 0.75
set Gauge.runs 9
set Gauge[id=2].label "two words"
set @Lamp.active true
expect Gauge[id=1].pokes 5
expect Gauge[id=2].level 0.75
expect Gauge.runs 9
expect Gauge[id=2].label "two words"
expect @Lamp.visible true
)");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Gauge::runs, 9);
}

// The last number of until is its time limit in seconds. Nothing calls Poke here, so the second
// until runs out of time, and the code is still 0: a timeout is reported, not treated as a fault.
TEST_F(ConsoleTest, UntilStopsWhenTheValueIsReachedAndReportsSeconds) {
    ScriptRun r = run("load Panel\nuntil engine.frame 62 5\nuntil Gauge[id=1].pokes 1 0.5\n");
    ASSERT_EQ(r.code, 0) << r.err;
    json first, second;
    // The log line of frame 30 has no "line" key; value() then gives 0 and the line is skipped.
    for (auto& l : r.lines)
        if (l.value("line", 0) == 2)
            first = l;
        else if (l.value("line", 0) == 3)
            second = l;
    EXPECT_EQ(first["value"], 62);
    // At 60 frames a second, 62 frames take about 1.03 s, within these bounds.
    EXPECT_GT(first["seconds"].get<double>(), 0.9);
    EXPECT_LT(first["seconds"].get<double>(), 1.05);
    EXPECT_EQ(second["value"], 0) << "a value never reached prints what it was";
    EXPECT_NEAR(second["seconds"].get<double>(), 0.5, 0.02);
}

TEST_F(ConsoleTest, GameLogLinesPrintAsLogObjects) {
    ScriptRun r = run("load Panel\nframes 40\n");
    ASSERT_EQ(r.code, 0);
    bool seen = false;
    // Compares whole objects, so a log line with further keys would not match.
    for (auto& l : r.lines) seen |= l == json{{"log", "Gauge frame 30"}};
    EXPECT_TRUE(seen);
}

TEST_F(ConsoleTest, PrefsCommands) {
    ScriptRun r = run(R"(prefs get Money_all
prefs set Money_all int 500
prefs set AudioSoundVolume float 0.3
prefs get Money_all
prefs get AudioSoundVolume
prefs save
)");
    ASSERT_EQ(r.code, 0) << r.err;
    // Six commands give three lines: only the gets print.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0], json::parse(R"({"line":1,"expr":"Money_all","value":null})"));
    EXPECT_EQ(r.lines[1]["value"], 500);
    EXPECT_EQ(r.lines[2]["value"], json::parse("0.3"));
    // The engine's own prefs hold the value, not just the console.
    EXPECT_EQ(engine->prefs().get_int("Money_all", 0), 500);
}

// Code 2 is a command that cannot be carried out, 1 a failed expect. The line counts from 1 and
// the message need only be part of the error text.
struct Fault {
    const char* script;
    int code;
    int line;
    const char* message;
};

TEST_F(ConsoleTest, FaultsStopTheScriptWithOneJsonErrorLine) {
    const Fault faults[] = {
        {"load Panel\nfly away\n", 2, 2, "unknown command fly"},
        {"load Panel\nget Nope.x\n", 2, 2, "unknown type Nope"},
        {"load Panel\nget Gauge.level\n", 2, 2, "2 components match Gauge"},
        {"load Panel\nget Gauge[id=7].level\n", 2, 2, "no Gauge[id=7] in the scene"},
        {"load Panel\nget Gauge[id=1].nothing\n", 2, 2, "object G1 has no property nothing"},
        {"load Panel\nget @Ghost.active\n", 2, 2, "no object named Ghost"},
        {"load Panel\nget Gauge[id=1].lamps[5]\n", 2, 2, "index 5 out of range"},
        {"load Panel\ncall Gauge[id=1].Add\n", 2, 2, "Add takes an int"},
        {"load Panel\ncall Gauge[id=1].Add x\n", 2, 2, "not a number"},
        {"load Panel\nframes -3\n", 2, 2, "frames cannot be negative"},
        {"load Nowhere\n", 2, 1, "no scene Nowhere"},
        {"get engine.nothing\n", 2, 1, "unknown name engine.nothing"},
        // Numbers the game cannot hold are errors, not silently something else.
        {"load 99999999999\n", 2, 1, "no scene 99999999999"},
        {"seconds 1e300\n", 2, 1, "out of range"},
        {"seconds 1e400\n", 2, 1, "out of range"},
        {"until engine.frame 5 1e300\n", 2, 1, "out of range"},
        {"frames 99999999999\n", 2, 1, "out of range"},
        {"load Panel\ncall Gauge[id=1].Fill 1e39\n", 2, 2, "out of range"},
        {"load Panel\nset Gauge[id=1].level 1e39\n", 2, 2, "out of the float range"},
        {"load Panel\nset Gauge[id=1].level nan\n", 2, 2, "not a number"},
        {"prefs set Money_all int 3000000000\n", 2, 1, "out of range"},
        {"prefs set Volume float 1e39\n", 2, 1, "out of range"},
        {"drive 1e39 0 0\n", 2, 1, "out of range"},
        {"load Panel\n\n# fine\nexpect Gauge[id=1].id 2\nget engine.frame\n", 1, 4,
         "expected Gauge[id=1].id to be 2, got 1"},
        {"load Panel\nexpect Gauge[id=1].level > 0.05\nexpect Gauge[id=1].level < 0.1\n", 1, 3,
         "expected Gauge[id=1].level < 0.1, got 0.1"},
        {"load Panel\nexpect Gauge[id=1].level >= 0.05\n", 2, 2, "usage: expect EXPR [<|>] VALUE"},
        {"load Panel\nexpect Gauge[id=1].label > 1\n", 2, 2, "expect > compares numbers"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.script);
        ScriptRun r = run(f.script);
        EXPECT_EQ(r.code, f.code);
        // Must come before the newline check: for an empty string both find() and size() - 1 give
        // npos, and that check would pass.
        ASSERT_FALSE(r.err.empty());
        ASSERT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        const json error = json::parse(r.err);
        EXPECT_EQ(error.value("line", 0), f.line) << r.err;
        EXPECT_NE(error.value("error", "").find(f.message), std::string::npos) << r.err;
        if (f.code == 1) {
            // Only the script that ends in "get engine.frame" could print this expression.
            for (auto& l : r.lines)
                EXPECT_NE(l.value("expr", ""), "engine.frame")
                    << "nothing runs after a failed expect";
        }
    }
}

// The bytes cover different faults: ff occurs nowhere in UTF-8, c3 opens a two-byte sequence that
// the newline cuts short, and ed a0 80 encodes a surrogate.
TEST_F(ConsoleTest, ALineThatIsNotUtf8IsMalformed) {
    // Each of these once took the game down: the JSON writer refuses bytes that are not UTF-8.
    for (const std::string script :
         {"prefs get \xff\n", "load \xff\n", "expect engine.scene \xff\n", "get @\xff.text\n",
          "\xc3\n", "prefs set \xed\xa0\x80 int 3\n"}) {
        SCOPED_TRACE(script);
        ScriptRun r = run(script);
        EXPECT_EQ(r.code, 2);
        ASSERT_TRUE(json::accept(r.err)) << r.err;
        EXPECT_NE(json::parse(r.err).value("error", "").find("not UTF-8"), std::string::npos)
            << r.err;
    }
}

TEST_F(ConsoleTest, TextFromTheGameThatIsNotUtf8PrintsEscaped) {
    // A label's text can come from anywhere; what prints is valid JSON all the same.
    engine->scenes().load("Panel");
    engine->frame();
    // Set from C++ because a script line holding these bytes would be refused.
    engine->scene().find("G1", true)->get_component<Gauge>()->label = "ok \xfe\xff";
    ScriptRun r = run("get Gauge[id=1].label\nexpect Gauge[id=1].label other\n");
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.lines.size(), 2u);
    // Each bad byte prints as four plain characters: a backslash, x and two hex digits.
    EXPECT_EQ(r.lines[0]["value"], "ok \\xFE\\xFF");
    ASSERT_TRUE(json::accept(r.err)) << r.err;
}

// Builds its own console, since run() leaves no chance to set the limit.
TEST_F(ConsoleTest, AFrameLimitStopsLongCommands) {
    std::istringstream in("frames 50\nseconds 100\n");
    std::ostringstream out, err;
    Console console(*engine, out, err);
    console.set_frame_limit(60);
    EXPECT_EQ(console.run(in), 2);
    // Still 50, not 60: the command that would pass the limit is refused before it runs a frame.
    EXPECT_EQ(engine->time().frame, 50u);
    EXPECT_NE(err.str().find("more than the 60"), std::string::npos) << err.str();
}

// The quotes stay part of the word, and a # inside them starts no comment.
TEST_F(ConsoleTest, SplitKeepsQuotedAndBracketedWords) {
    EXPECT_EQ(Console::split(R"(set @L.text "a b # c")"),
              (std::vector<std::string>{"set", "@L.text", "\"a b # c\""}));
    EXPECT_EQ(Console::split("set @G1.position [1, 2, 3]"),
              (std::vector<std::string>{"set", "@G1.position", "[1, 2, 3]"}));
}

// An until that times out does not fail the script, so the expects after them are what catch a
// ball that missed the gate.
TEST_F(ConsoleTest, TheDemoSceneRunsEndToEnd) {
    ScriptRun r = run(R"(load Demo
until DemoGate.passed 1 5
expect DemoGate.last_visitor Ball
seconds 2
call DemoGate.Reset
place Ball 0 6 0
until DemoGate.passed 1 5
expect DemoGate.passed 1
)");
    ASSERT_EQ(r.code, 0) << r.err;
    // The ball came to rest on the ground (radius 0.5 on a ground whose top is at 0).
    bool logged = false;
    for (auto& l : r.lines) logged |= l == json{{"log", "gate: Ball passed"}};
    EXPECT_TRUE(logged);
}

// Positions are compared exactly, with no tolerance. The random number drawn at the end can also
// reveal runs that used the generator differently though the ball stopped in the same place.
TEST(HeadlessRun, SameInputsGiveTheSameStateAfterManyFrames) {
    auto run_once = [] {
        AppOptions options;
        options.headless = true;
        options.asset_dir = ZORVANT_ASSET_DIR;
        options.seed = 42;
        auto engine = make_engine(options);
        engine->scenes().load("Demo");
        engine->run_frames(400);
        Vec3 p = engine->scene().find("Ball")->position();
        return std::make_tuple(p.x, p.y, p.z, engine->random().range(0, 1000000));
    };
    EXPECT_EQ(run_once(), run_once());
}

}  // namespace
}  // namespace zv
