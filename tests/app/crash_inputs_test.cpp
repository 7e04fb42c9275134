// Inputs that once ended the game with std::terminate (exit 134), through the real executable:
// each must end with a clear message and exit 0 or 2, and everything it prints must be valid
// UTF-8 JSON.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/text_utf8.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test hands the game bad input in a child process, so an abort there shows as an exit code
// instead of ending the test binary. The fixture gives every test its own temporary folder for
// damaged saves and scenes. run() plays a script and returns the exit code with both output
// streams, which expect_json_lines() checks line by line. A bad console line or scene must exit
// with 2 and one error line, while a damaged save must let the game carry on and exit with 0.
class CrashInputs : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "zv_crash_XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so `name` is the real folder only after this
        // call.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code passed in, a failed clean-up does not throw out of TearDown.
        fs::remove_all(dir_, ec);
    }

    struct Run {
        int code;
        std::string out, err;
    };
    Run run(const std::vector<std::string>& extra, const std::string& script) {
        std::vector<std::string> args = {ZORVANT_BINARY, "--headless", "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        test::ChildProcess game(args);
        // ASSERT_TRUE would not compile here, as it needs a function returning void.
        EXPECT_TRUE(game.started());
        game.send(script);
        const int code = game.wait();
        return {code, game.out(), game.err()};
    }
    // Every line valid UTF-8 JSON; the error stream holds exactly `errors` lines.
    static void expect_json_lines(const Run& r, std::size_t errors) {
        for (const std::string* stream : {&r.out, &r.err}) {
            std::istringstream lines(*stream);
            // An empty line fails the JSON check, but an empty stream passes without one.
            for (std::string line; std::getline(lines, line);) {
                EXPECT_TRUE(is_valid_utf8(line)) << line;
                EXPECT_TRUE(json::accept(line)) << line;
            }
        }
        // Newlines are counted, so an error line left unterminated does not count.
        EXPECT_EQ(static_cast<std::size_t>(std::count(r.err.begin(), r.err.end(), '\n')), errors)
            << r.err;
    }

    fs::path dir_;
};

TEST_F(CrashInputs, ConsoleLinesEndWithOneJsonErrorLine) {
    const std::string lines[] = {
        "load 99999999999",
        "prefs get \xff",
        "load \xff",
        "expect engine.scene \xff",
        "seconds 1e300",
        "until engine.frame 2 1e300",
        "frames 1e12",
        "call Menu_zv.QuitGame 1e99",
        "set @Nothing.text \"\\ud800\"",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(escape_invalid_utf8(line));
        // The second line is a probe: its expression would show in the output if the script ran on
        // past the error.
        const Run r = run({}, line + "\nget engine.frame\n");
        EXPECT_EQ(r.code, 2) << r.err;
        expect_json_lines(r, 1);
        // The default of 0 makes a missing line number fail.
        EXPECT_EQ(json::parse(r.err).value("line", 0), 1);
        EXPECT_EQ(r.out.find("engine.frame"), std::string::npos)
            << "the script stops at the bad line";
    }
}

TEST_F(CrashInputs, ASaveFileThatIsNotUtf8LoadsWithItsMessageEscaped) {
    const fs::path prefs = dir_ / "prefs.json";
    // The last case gives its length because a plain C string would stop at the first zero byte:
    // 14 characters of text, three zeros and the literal's own terminator make 18.
    const std::string damaged[] = {
        "{\"Mon\xff\": {\"i\": 500}, \"Money_all\": {\"i\": 700}}",
        "{\"Money_all\": {\"i\": 700}, \"bad\": {\"f\": \"\xfe\xff\"}}",
        "\xff\xfe{\"Money_all\": {\"i\": 700}}",
        std::string("{\"Money_all\": \0\0\0", 18),
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(escape_invalid_utf8(bytes));
        // No copy from the case before may remain, since the check below looks for the suffix
        // ".damaged-1".
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the game starts.
        std::ofstream(prefs, std::ios::binary) << bytes;
        const Run r = run({"--prefs", prefs.string()},
                          "prefs get Money_all\nload Menu\nexpect @SaveNotice.visible true\nget "
                          "@SaveNotice.text\n");
        EXPECT_EQ(r.code, 0) << r.err;
        expect_json_lines(r, 0);
        EXPECT_NE(r.out.find("{\"log\":\"prefs: "), std::string::npos)
            << "the load's message reaches the log";
        EXPECT_NE(
            r.out.find("A copy of the damaged file was kept: " + prefs.string() + ".damaged-1"),
            std::string::npos)
            << "the menu tells the player, and where the copy is: " << r.out;
    }
}

TEST_F(CrashInputs, TheLoadsMessageReachesTheLogWhenTheGameRunsWithoutAScript) {
    // Written while the save loads, before the game has set up where its log goes.
    const fs::path prefs = dir_ / "prefs.json";
    // This is valid JSON, but "bad" holds a string where an entry is an object, hence one bad
    // entry.
    std::ofstream(prefs, std::ios::binary) << "{\"Money_all\": {\"i\": 700}, \"bad\": \"x\"}";
    // Started directly because run() always passes a script.
    test::ChildProcess game(
        {ZORVANT_BINARY, "--headless", "--frames", "1", "--prefs", prefs.string()});
    EXPECT_EQ(game.wait(), 0) << game.err();
    EXPECT_NE(game.err().find("prefs: " + prefs.string() + " has 1 bad entry"), std::string::npos)
        << game.err();
}

TEST_F(CrashInputs, ABadSceneFileGivesOneErrorNamingTheFileAndTheObject) {
    struct Case {
        const char* scene;
        const char* says;
    };
    // An object without a usable name is called by its place counted from 1, and a nested one by
    // its path, as in 'A/#1'. The last two texts are not valid JSON, so only the file can be
    // named.
    const Case cases[] = {
        {R"({"objects": [{"name": 5}]})", "object '#1': 'name' must be a string"},
        {R"({"objects": [{"name": "A", "children": [{"name": ["x"]}]}]})", "object 'A/#1'"},
        {R"({"objects": [{"name": "B", "position": [1e39, 0, 0]}]})", "object 'B': 'position'"},
        {R"({"objects": [{"name": "C", "components": [{"type": "UiLabel", "font_size": 99999999999}]}]})",
         "object 'C': component 'UiLabel': field 'font_size'"},
        {R"({"objects": [{"name": "D", "components": [{"type": "UiLabel", "font_size": 18446744073709551615}]}]})",
         "object 'D': component 'UiLabel': field 'font_size'"},
        {"{\"objects\": [{\"name\": \"E\xff\"}]}", "Bad.json"},
        {R"({"objects": [{"name": "F"}]} trailing)", "Bad.json"},
    };
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "build.json") << R"({"scenes": ["Bad"]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(escape_invalid_utf8(c.scene));
        std::ofstream(dir_ / "scenes" / "Bad.json", std::ios::binary | std::ios::trunc) << c.scene;
        const Run r = run({"--assets", dir_.string()}, "load Bad\n");
        EXPECT_EQ(r.code, 2) << r.err;
        expect_json_lines(r, 1);
        const std::string error = json::parse(r.err).value("error", "");
        EXPECT_NE(error.find("Bad"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Deeper than any real scene: refused by name, not by a blown stack.
    std::string deep = R"({"objects": [)";
    // Each round opens an object and an array and the next loop closes both, so the text is well
    // formed and only its depth can be refused.
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    std::ofstream(dir_ / "scenes" / "Bad.json", std::ios::binary | std::ios::trunc) << deep << "]}";
    const Run r = run({"--assets", dir_.string()}, "load Bad\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("nest deeper"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zv
