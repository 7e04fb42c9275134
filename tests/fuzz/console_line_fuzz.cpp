// Console scripts as anyone may type them. Whatever the lines, the console answers with its exit
// codes (0, 1 or 2) and JSON lines, and the game stays up: no input may end it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/app_setup.h"
#include "app/console.h"
#include "engine/engine.h"
#include "engine/text_utf8.h"

namespace {

// One line may run this many frames at most, so an input stays quick.
constexpr int kFrameLimit = 30;

zv::Engine& engine() {
    static std::unique_ptr<zv::Engine> e = [] {
        zv::AppOptions options;
        options.headless = true;
        return zv::make_engine(options);
    }();
    return *e;
}

void check_lines(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!zv::is_valid_utf8(line) || !nlohmann::json::accept(line)) {
            std::fprintf(stderr, "console fuzz: not a JSON line: %s\n",
                         zv::escape_invalid_utf8(line).c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zv::Engine& game = engine();
    game.app().quit_requested = false;
    std::ostringstream out, err;
    int code = 0;
    {
        zv::Console console(game, out, err);
        console.set_frame_limit(kFrameLimit);
        console.run_line("load Demo", 0);  // the same small scene to start from each time
        std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
        code = console.run(script);
    }
    if (code < 0 || code > 2) std::abort();
    check_lines(out.str());
    check_lines(err.str());
    return 0;
}
