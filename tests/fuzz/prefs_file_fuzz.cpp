// The save file as anything may leave it. Every input must decode without a fault; what decodes
// must write back and read again to the very same entries; every message must be UTF-8; and the
// whole store, loading the bytes from a real folder, must mend them without touching the backup.

#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/json_file_preference_store.h"
#include "engine/prefs_file_format.h"
#include "engine/text_utf8.h"

namespace {

namespace fs = std::filesystem;
using zv::DecodedPrefsFile;
using zv::PreferenceStore;
using zv::same_entries;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "prefs file fuzz: %s\n", what);
    std::abort();
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder on a RAM disk where there is one: the store syncs every file it writes.
const fs::path& scratch() {
    static const fs::path folder = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "zv_fuzz_prefs_XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return fs::path(name);
    }();
    return folder;
}

void load_from_a_folder(std::string_view bytes) {
    const fs::path dir = scratch();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const fs::path main = dir / "prefs.json";
    const std::string backup = "{\"Money_all\": {\"i\": 500}, \"SoundAllVolume\": {\"f\": 0.75}}\n";
    std::ofstream(dir / "prefs.json.bak", std::ios::binary) << backup;
    std::ofstream(main, std::ios::binary) << bytes;

    zv::Log log;
    zv::JsonFilePreferenceStore store(main, log);
    for (const std::string& line : log.recent())
        check(zv::is_valid_utf8(line), "a log line is not UTF-8");
    check(read_text(dir / "prefs.json.bak") == backup, "the load changed the backup");
    // What the load left at the main name is a sound save holding what it loaded.
    zv::Log again;
    zv::JsonFilePreferenceStore reloaded(main, again);
    check(again.recent().empty(), "the mended save does not load cleanly");
    check(same_entries(reloaded.entries(), store.entries()), "the mended save lost entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedPrefsFile decoded = zv::decode_prefs_file(bytes);
    check(zv::is_valid_utf8(decoded.reason), "the reason is not UTF-8");
    for (const auto& problem : decoded.problems)
        check(zv::is_valid_utf8(problem.what), "a problem is not UTF-8");
    if (decoded.state == DecodedPrefsFile::State::damaged) {
        check(!decoded.reason.empty() && decoded.entries.empty(),
              "a damaged file without a reason");
    } else {
        check((decoded.state == DecodedPrefsFile::State::partial) == !decoded.problems.empty(),
              "problems and state disagree");
        std::string text;
        check(zv::encode_prefs_file(decoded.entries, text).empty(),
              "decoded entries cannot be written");
        const DecodedPrefsFile again = zv::decode_prefs_file(text);
        check(again.state == DecodedPrefsFile::State::good,
              "a written file does not read back cleanly");
        check(same_entries(again.entries, decoded.entries), "a round trip changed the entries");
    }
    load_from_a_folder(bytes);
    return 0;
}
