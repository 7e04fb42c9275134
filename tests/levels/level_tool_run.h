#pragma once

// Runs the level tool as the build does, for the tests of the tool itself: its exit code and what
// it wrote to stderr.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zv::level_tool {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string err;
};

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of this test process's own.
inline fs::path scratch() {
    fs::path dir = fs::temp_directory_path() / ("zv_levelgen_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

inline Outcome levelgen(const std::string& arguments) {
    fs::path err = scratch() / "stderr.txt";
    std::string command = std::string("\"") + ZV_LEVELGEN + "\" " + arguments +
                          " > /dev/null 2> \"" + err.string() + "\"";
    int status = std::system(command.c_str());
    return {WEXITSTATUS(status), slurp(err)};
}

// One level description made into its scene.
inline Outcome generate(const fs::path& description, const fs::path& scene) {
    return levelgen("--assets \"" + std::string(ZORVANT_ASSET_DIR) + "\" \"" +
                    description.string() + "\" \"" + scene.string() + "\"");
}

}  // namespace zv::level_tool
