// The layers of docs/ARCHITECTURE.md, held against every include line of src/: a folder includes
// only its own headers and those of the folders the map lets it use, and the libraries of the
// devices (SDL, OpenGL, OpenAL, Bullet and their helpers) stay inside the folders that wrap them.
// A change that needs another edge changes the map and this table together.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef ZORVANT_SOURCE_DIR
#define ZORVANT_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

struct Layering {
    // The src/ folders each folder may include besides itself.
    std::map<std::string, Folders> may_include;
    // A third-party header's name, by how it starts, and the folders that may include it.
    std::map<std::string, Folders> device_headers;
};

Layering the_map() {
    const Folders base = {"engine", "platform", "state"};
    Layering map;
    map.may_include = {
        {"engine", {}},
        {"platform", {"engine"}},
        {"state", {"engine", "platform"}},
        // The backends: the engine's interfaces, and for the renderer what the platform describes
        // (the sky, the post effects). Nothing of the game.
        {"physics", {"engine"}},
        {"audio", {"engine"}},
        {"input", {"engine"}},
        {"render", {"engine", "platform"}},
        // The game folders. Parking and delivery build on the menu's interface steps, delivery's
        // run report on the parking panels' time label; nothing else crosses between them.
        {"vehicle", base},
        {"cameras", base},
        {"menu", base},
        {"settings", base},
        {"radio", base},
        {"effects", base},
        {"parking", {"engine", "platform", "state", "menu"}},
        {"delivery", {"engine", "platform", "state", "menu", "parking"}},
        // The app wires everything.
        {"app",
         {"engine", "platform", "state", "physics", "audio", "input", "render", "vehicle",
          "cameras", "menu", "settings", "radio", "effects", "parking", "delivery"}},
    };
    map.device_headers = {
        {"SDL", {"app", "input", "render"}},
        {"epoxy/", {"render"}},
        {"GL/", {"render"}},
        {"GLES", {"render"}},
        {"ft2build", {"render"}},
        {"stb_", {"render"}},
        {"AL/", {"audio"}},
        {"sndfile", {"audio"}},
        {"kiss_fft", {"audio"}},
        {"btBullet", {"physics"}},
        {"Bullet", {"physics"}},
        {"LinearMath/", {"physics"}},
        {"CLI/", {"app"}},
    };
    return map;
}

std::string describe(const Folders& folders) {
    if (folders.empty()) return "only its own headers";
    std::string out;
    for (const std::string& f : folders) out += (out.empty() ? "" : ", ") + f;
    return out;
}

// Every include line under `src` that the map does not allow, as "path:line: what".
std::vector<std::string> crossings(const fs::path& src, const Layering& map) {
    static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());

    for (const std::string& folder : folders) {
        auto rule = map.may_include.find(folder);
        if (rule == map.may_include.end()) {
            found.push_back("src/" + folder + ": a folder the map does not place");
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::string line;
            const std::string where = "src/" + fs::relative(file, src).generic_string();
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include_line)) continue;
                const std::string header = m[2];
                const std::string at = where + ":" + std::to_string(number) + ": ";
                if (m[1] == "\"") {
                    const std::string target = header.substr(0, header.find('/'));
                    if (target == header || target == folder || !folders.count(target)) continue;
                    if (!rule->second.count(target))
                        found.push_back(at + "includes " + header + "; " + folder +
                                        " may include " + describe(rule->second));
                    continue;
                }
                for (const auto& [start, users] : map.device_headers)
                    if (header.rfind(start, 0) == 0 && !users.count(folder))
                        found.push_back(at + "includes <" + header + ">, which only " +
                                        describe(users) + " may include");
            }
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

const fs::path kSource = fs::path(ZORVANT_SOURCE_DIR);

TEST(Layers, EveryIncludeOfTheSourceTreeKeepsToTheMap) {
    ASSERT_TRUE(fs::is_directory(kSource / "src")) << kSource;
    std::vector<std::string> found = crossings(kSource / "src", the_map());
    EXPECT_TRUE(found.empty()) << "includes that cross the layers of docs/ARCHITECTURE.md:"
                               << joined(found);
}

// The table and the tree agree, and the map names every folder, so a new folder is placed on both.
TEST(Layers, EveryFolderOfSrcIsOnTheMapAndInTheDocument) {
    std::ifstream doc(kSource / "docs/ARCHITECTURE.md");
    ASSERT_TRUE(doc) << "docs/ARCHITECTURE.md is missing";
    std::stringstream text;
    text << doc.rdbuf();
    const Layering map = the_map();
    Folders tree;
    for (const auto& entry : fs::directory_iterator(kSource / "src"))
        if (entry.is_directory()) tree.insert(entry.path().filename().string());
    for (const std::string& folder : tree) {
        EXPECT_TRUE(map.may_include.count(folder))
            << "src/" << folder << " has no row in the layer table";
        EXPECT_NE(text.str().find("src/" + folder + "/"), std::string::npos)
            << "docs/ARCHITECTURE.md does not name src/" << folder << "/";
    }
    for (const auto& [folder, allowed] : map.may_include) {
        EXPECT_TRUE(tree.count(folder))
            << "the layer table names src/" << folder << ", which does not exist";
        for (const std::string& target : allowed)
            EXPECT_TRUE(map.may_include.count(target))
                << folder << " may include an unknown folder " << target;
    }
}

// The check itself, on a small tree with one fault of each kind beside includes that are fine.
class LayersOnASmallTree : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("zv_layers_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    fs::path root;
};

TEST_F(LayersOnASmallTree, FindsEachForbiddenIncludeAndNothingElse) {
    write("engine/object.h",
          "#include <vector>\n#include \"engine/math.h\"\n#include <nlohmann/json.hpp>\n");
    write("engine/object.cpp", "#include \"engine/object.h\"\n  #  include \"platform/sky.h\"\n");
    write("platform/sky.h", "#include \"engine/object.h\"\n");
    write("platform/camera.cpp",
          "#include \"platform/sky.h\"\n#include \"state/key_catalogue.h\"\n");
    write("state/key_catalogue.h", "#include \"platform/sky.h\"\n");
    write("menu/menu_ui.cpp",
          "#include \"state/key_catalogue.h\"\n#include <SDL.h>\n#include \"parking/x.h\"\n");
    write("parking/x.h", "#include \"menu/menu_ui.h\"\n#include \"local.h\"\n");
    write("render/gl.cpp",
          "#include <epoxy/gl.h>\n#include <SDL.h>\n#include \"platform/sky.h\"\n");
    write("physics/world.cpp", "#include <btBulletDynamicsCommon.h>\n#include \"render/gl.h\"\n");
    write("gizmos/g.cpp", "#include \"engine/object.h\"\n");

    std::vector<std::string> found = crossings(root, the_map());
    const std::vector<std::string> expected = {
        "src/engine/object.cpp:2: includes platform/sky.h; engine may include only its own headers",
        "src/gizmos: a folder the map does not place",
        "src/menu/menu_ui.cpp:2: includes <SDL.h>, which only app, input, render may include",
        "src/menu/menu_ui.cpp:3: includes parking/x.h; menu may include engine, platform, state",
        "src/physics/world.cpp:2: includes render/gl.h; physics may include engine",
        "src/platform/camera.cpp:2: includes state/key_catalogue.h; platform may include engine",
    };
    EXPECT_EQ(found, expected) << joined(found);
}

}  // namespace
