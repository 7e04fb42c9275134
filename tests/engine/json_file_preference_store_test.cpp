/*
 * Exercises JsonFilePreferenceStore against real files in a temporary folder: the default path,
 * exact round trips, recovery from damaged or missing files, and saves that are cut off or fail at
 * a chosen step. The usual path is to plant bytes at path_ or at prefs.json.bak, construct a
 * store, which loads in its constructor, and compare its entries, its log lines and the files left
 * behind. reload() builds a second store over the same path, so such a check sees what reached the
 * disk and not what the first store holds in memory. Loading can itself repair and rewrite files,
 * so the order of planting, constructing, reloading and reading bytes matters.
 */
#include "engine/json_file_preference_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zv {
namespace {

namespace fs = std::filesystem;
using Map = PreferenceStore::Map;
using Step = JsonFilePreferenceStore::SaveStep;

// A file that cannot be opened reads as an empty string, the same as one with no bytes. Binary
// mode keeps the bytes exact for the byte-for-byte comparisons.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream closes on return, so the bytes are flushed before a store opens the file.
void write_text(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, and callers compare the result with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Adds to or overwrites what the store already holds; keys that are not in `entries` stay. A store
// that loaded kOld first therefore ends up with merged(kOld, kNew), not kNew.
void put(PreferenceStore& store, const Map& entries) {
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            store.set_int(key, *i);
        } else {
            store.set_float(key, std::get<float>(value));
        }
    }
}

// The bits are printed because the decimal form hides differences: at the default six digits
// 0x3f800001 prints as 1, just like 1.0, and NaNs with different payloads look alike.
std::string describe(const PreferenceStore::Value& value) {
    std::ostringstream out;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out << "int " << *i;
    } else {
        const float f = std::get<float>(value);
        out << "float " << f << " (bits 0x" << std::hex << std::bit_cast<std::uint32_t>(f) << ")";
    }
    return out.str();
}

// Equality that tells -0.0 from 0.0 and compares NaNs by their bits, as the file must.
::testing::AssertionResult same_entries(const Map& expected, const Map& actual) {
    // This pass finds missing keys and differing values; extra keys in `actual` need the second
    // pass below.
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        if (it == actual.end())
            return ::testing::AssertionFailure() << "missing key \"" << key << "\"";
        const auto& got = it->second;
        // The type index is compared first, so int 1 and float 1.0 count as different and the
        // std::get calls on `got` cannot throw for holding the other type.
        const bool same = value.index() == got.index() &&
                          (std::holds_alternative<std::int32_t>(value)
                               ? std::get<std::int32_t>(value) == std::get<std::int32_t>(got)
                               : std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                                     std::bit_cast<std::uint32_t>(std::get<float>(got)));
        if (!same) {
            return ::testing::AssertionFailure() << "key \"" << key << "\": expected "
                                                 << describe(value) << ", got " << describe(got);
        }
    }
    // Without this pass a store with leftover entries, such as an unsaved key that survived a
    // load, would compare as equal.
    for (const auto& [key, value] : actual) {
        if (expected.find(key) == expected.end()) {
            return ::testing::AssertionFailure() << "unexpected key \"" << key << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

// Reinterprets the bits instead of converting the number: 0x3f800000 gives 1.0, not 1065353216.0.
float float_from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Takes `base` by value so the caller's map is untouched, and lets `changes` win, type included.
// merged(kOld, kNew) keeps Dropped at 7, adds Added, and turns Truck from int 2 into float 2.5.
Map merged(Map base, const Map& changes) {
    for (const auto& [key, value] : changes) base.insert_or_assign(key, value);
    return base;
}

// Two saves that differ in every way a half-written file could show: changed, added and dropped
// keys, and a value that changes type.
const Map kOld = {{"Money_all", std::int32_t{500}},
                  {"AudioSoundVolume", 0.8f},
                  {"Dropped", std::int32_t{7}},
                  {"Truck", std::int32_t{2}}};
// The -0.0 and the NaN need the bit comparison in same_entries: == would accept 0.0 for the first
// and reject even a perfect copy of the second.
const Map kNew = {{"Money_all", std::int32_t{900}},
                  {"AudioSoundVolume", -0.0f},
                  {"Added", float_from_bits(0x7fc12345)},
                  {"Truck", 2.5f}};

// Gives each test its own folder, with path_ as the main file and its backup and damaged copies as
// siblings. The helpers that build stores use a log of their own, so their messages do not disturb
// the line counts that tests check on log_.
class PrefsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "zv_prefs_XXXXXX").string();
        // mkdtemp overwrites the six X characters in the buffer it is given, which is why it needs
        // a writable string and why dir_ is set from `name` only after the call.
        ASSERT_NE(::mkdtemp(name.data()), nullptr) << std::strerror(errno);
        dir_ = name;
        path_ = dir_ / "prefs.json";
    }

    void TearDown() override {
        std::error_code ec;
        // One test takes away the folder's write permission, and without it the files inside could
        // not be deleted. The error_code overloads keep a cleanup problem from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path file(const std::string& name) const { return dir_ / name; }

    // What a fresh start of the game would see.
    Map reload(const fs::path& path) const {
        Log quiet;
        // Constructing the store is not a pure read: a damaged file at `path` is moved aside and
        // the recovered entries are written back, so file checks made after a reload see the
        // repaired state.
        JsonFilePreferenceStore store(path, quiet);
        return store.entries();
    }
    Map reload() const { return reload(path_); }

    // Writes `entries` as a complete save at `path` (and returns the file's bytes).
    std::string save_entries(const Map& entries, const fs::path& path) const {
        Log quiet;
        // The store loads whatever is at `path` first, so on an existing file `entries` are merged
        // into it and the earlier file becomes the backup.
        JsonFilePreferenceStore store(path, quiet);
        put(store, entries);
        EXPECT_TRUE(store.save()) << (quiet.recent().empty() ? "" : quiet.recent().back());
        // Returning the real bytes lets tests check that a file was left alone without knowing how
        // the store lays out its JSON.
        return read_text(path);
    }
    std::string save_entries(const Map& entries) const { return save_entries(entries, path_); }

    // Exactly one log line, naming every given text.
    void expect_one_line_naming(const Log& log, std::initializer_list<std::string> parts) const {
        // Stops this helper before recent()[0] is read from an empty list. An ASSERT returns from
        // the helper only, so the calling test still runs on.
        ASSERT_EQ(log.recent().size(), 1u);
        for (const auto& part : parts) {
            EXPECT_NE(log.recent()[0].find(part), std::string::npos)
                << "\"" << part << "\" is not in: " << log.recent()[0];
        }
    }

    fs::path dir_;
    fs::path path_;
    // Shared by the stores a test builds with it, so its line count covers the whole test unless
    // clear_recent() is called in between.
    Log log_;
};

// ---- Where the file lives
// ------------------------------------------------------------------------

class ScopedEnv {
  public:
    // Keeps the pointer and not a copy of the name, so the name must outlive the object; the
    // callers pass string literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change below, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null means unset, which differs from an empty string: that sets the variable to nothing.
        // The default path test needs both.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty old_ means the variable did not exist before, so it is removed again and not left
    // behind as an empty value.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// XDG_DATA_HOME wins when it is an absolute path, then .local/share under HOME, and with neither
// the path is relative to the working directory. An empty variable counts the same as an unset
// one.
TEST(PrefsDefaultPath, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/zorvant/prefs.json"},
        {"/data/", "/home/ann", "/data/zorvant/prefs.json"},
        {nullptr, "/home/ann", "/home/ann/.local/share/zorvant/prefs.json"},
        {"", "/home/ann", "/home/ann/.local/share/zorvant/prefs.json"},
        // XDG paths must be absolute; a relative one is ignored rather than saved next to the cwd.
        {"relative/data", "/home/ann", "/home/ann/.local/share/zorvant/prefs.json"},
        {nullptr, nullptr, "zorvant/prefs.json"},
        {"", "", "zorvant/prefs.json"},
        {"/data", nullptr, "/data/zorvant/prefs.json"},
    };
    for (const auto& c : cases) {
        // Null has to be replaced before the concatenation, since adding a null char pointer to a
        // string is undefined.
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        // Both guards live for one round of the loop, so the next case starts from the original
        // environment even when the expectation below fails.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // Normalizing both sides makes the comparison one of path structure, so a doubled
        // separator from the trailing slash in /data/ would not matter.
        EXPECT_EQ(JsonFilePreferenceStore::default_path().lexically_normal(),
                  fs::path(c.expected).lexically_normal());
    }
}

// ---- Round trips
// ---------------------------------------------------------------------------------

TEST_F(PrefsFileTest, IntsAndFloatsComeBackExactly) {
    const std::uint32_t float_bits[] = {
        0x00000000, 0x80000000,              // +0, -0
        0x00000001, 0x80000001, 0x007fffff,  // smallest and largest denormals
        0x00800000, 0x7f7fffff, 0xff7fffff,  // FLT_MIN, FLT_MAX, -FLT_MAX
        0x3dcccccd, 0x3eaaaaab, 0x3f800001,  // 0.1, 1/3, 1 + epsilon
        0x4b800000, 0x4b800001, 0x5f000000,  // 2^24, 2^24 + 2, 2^63: whole numbers as floats
        0x2f800000, 0x3f000000, 0xc0490fdb,  // 2^-32, 0.5, -pi
        0x7f800000, 0xff800000,              // infinities
        0x7fc00000, 0xffc00000, 0x7f800001, 0x7fc12345, 0xffffffff,  // NaNs, sign and payload
    };
    // 16777217 is 2^24 + 1, which a float cannot hold: an int that passed through a float on its
    // way to or from the file would come back as 16777216.
    const std::int32_t ints[] = {0, 1, -1, 500, INT32_MAX, INT32_MIN, 16777217};
    Map expected;
    // The bits go into the key as a decimal number because the values cannot tell themselves apart
    // in text: +0 becomes f0 and -0 becomes f2147483648. The prefix keeps f0 apart from i0.
    for (auto bits : float_bits)
        expected.emplace("f" + std::to_string(bits), float_from_bits(bits));
    for (auto i : ints) expected.emplace("i" + std::to_string(i), i);

    JsonFilePreferenceStore store(path_, log_);
    put(store, expected);
    ASSERT_TRUE(store.save());
    // save_count() goes up for a completed save; the failure tests below expect it to stay at 0.
    EXPECT_EQ(store.save_count(), 1);
    EXPECT_TRUE(same_entries(expected, reload()));
    EXPECT_TRUE(log_.recent().empty());
}

TEST_F(PrefsFileTest, RandomFloatBitPatternsComeBackExactly) {
    // Every kind of float in bulk, to catch a digit-count or rounding slip the table misses.
    std::mt19937 rng(20240611);
    Map expected;
    for (int i = 0; i < 20000; ++i) {
        // The generator yields full 32-bit values, so NaNs and infinities turn up too: one pattern
        // in 256 has all exponent bits set, about 78 of the 20000.
        expected.emplace("k" + std::to_string(i),
                         float_from_bits(static_cast<std::uint32_t>(rng())));
    }
    JsonFilePreferenceStore store(path_, log_);
    put(store, expected);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(same_entries(expected, reload()));
}

TEST_F(PrefsFileTest, AwkwardKeysComeBackExactly) {
    // The explicit length 10 keeps the embedded NUL: 3 characters, the NUL and 6 more. Built from
    // the literal alone, the string would end after "nul".
    const std::string keys[] = {
        "",
        " ",
        "\"",
        "\\",
        "line\nbreak\r\n",
        "tab\there",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f",
        "Fahrzeug_Größe",
        "\xF0\x9F\x9A\x9A truck",  // 4-byte UTF-8
        "\xE2\x80\xA8",            // U+2028, a line break to JavaScript
        "{\"i\": 1}",
        "a/b\\c",
        std::string(1000, 'x'),
    };
    Map expected;
    std::int32_t n = 0;
    // The values run from 1 to 14, one per key, so two keys that swapped or merged on the way
    // would show up as a wrong value.
    for (const auto& key : keys) expected.emplace(key, ++n);
    JsonFilePreferenceStore store(path_, log_);
    put(store, expected);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(same_entries(expected, reload()));
}

TEST_F(PrefsFileTest, ReadingWithTheOtherTypeGivesTheDefaultAfterReload) {
    save_entries({{"Money_all", std::int32_t{500}}, {"AudioSoundVolume", 1.0f}});
    JsonFilePreferenceStore store(path_, log_);
    EXPECT_EQ(store.get_int("Money_all", -1), 500);
    // The type saved in the file decides, and no conversion takes place: the int 500 read as a
    // float gives the caller's 2.5, not 500.0.
    EXPECT_EQ(store.get_float("Money_all", 2.5f), 2.5f);
    EXPECT_EQ(store.get_float("AudioSoundVolume", 0.0f), 1.0f);
    EXPECT_EQ(store.get_int("AudioSoundVolume", 3), 3);
}

TEST_F(PrefsFileTest, LoadRereadsTheFileAndDropsUnsavedChanges) {
    save_entries(kOld);
    JsonFilePreferenceStore store(path_, log_);
    store.set_int("Money_all", 1);
    store.set_int("Unsaved", 1);
    // load() replaces the whole map and does not merge: Money_all goes back from 1 to 500 and
    // Unsaved disappears.
    store.load();
    EXPECT_TRUE(same_entries(kOld, store.entries()));
}

TEST_F(PrefsFileTest, HandWrittenFilesInTheDocumentedFormatLoad) {
    struct Case {
        const char* name;
        std::string text;
        Map expected;
    };
    // The nan(0x...) cases use the raw string delimiter j because their text contains a closing
    // parenthesis followed by a quote, which would end a plain R"(...)" literal early.
    const Case cases[] = {
        {"the documented example",
         R"({"Money_all": {"i": 500}, "AudioSoundVolume": {"f": 1.0}})",
         {{"Money_all", std::int32_t{500}}, {"AudioSoundVolume", 1.0f}}},
        {"whitespace, a byte order mark and an empty object", "\xEF\xBB\xBF\n\t{ }\n\n", {}},
        {"a float written like an integer is still a float",
         R"({"v": {"f": 1}, "w": {"f": -3}})",
         {{"v", 1.0f}, {"w", -3.0f}}},
        {"digits that are not the shortest round to the nearest float",
         R"({"v": {"f": 0.1000000000000000000001}, "w": {"f": 3.4028235e38}})",
         {{"v", 0.1f}, {"w", FLT_MAX}}},
        {"the string forms of infinity and NaN",
         R"j({"a": {"f": "inf"}, "b": {"f": "-inf"}, "c": {"f": "nan"}, "d": {"f": "nan(0xffc00001)"}})j",
         {{"a", float_from_bits(0x7f800000)},
          {"b", float_from_bits(0xff800000)},
          {"c", float_from_bits(0x7fc00000)},
          {"d", float_from_bits(0xffc00001)}}},
        {"the ends of the int range",
         R"({"lo": {"i": -2147483648}, "hi": {"i": 2147483647}})",
         {{"lo", INT32_MIN}, {"hi", INT32_MAX}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_text(path_, c.text);
        Log log;
        JsonFilePreferenceStore store(path_, log);
        EXPECT_TRUE(same_entries(c.expected, store.entries()));
        // The message is evaluated only when the expectation fails, and then the log has a line,
        // so front() is not called on an empty list.
        EXPECT_TRUE(log.recent().empty()) << log.recent().front();
        // Loading a sound file must leave no trace: no backup, no damaged copy and no temporary
        // file.
        EXPECT_EQ(names_in(dir_), std::vector<std::string>{"prefs.json"});
    }
}

// ---- Bad entries in a sound file
// ------------------------------------------------------------------

TEST_F(PrefsFileTest, BadEntriesAreSkippedTheRestKeptAndTheFileCopiedAside) {
    struct Case {
        const char* name;
        const char* bad_value;  // the value of "bad", next to good entries
    };
    // The int tag is strict where the float tag is lenient: {"i": 1.0} is refused, while {"f": 1}
    // loads as 1.0. The range cases sit one past the limits, 2147483648 being INT32_MAX + 1. 1e39
    // fits a double but exceeds FLT_MAX, about 3.4e38, so it costs one entry; 1e400, among the
    // damaged files below, costs the whole file.
    const Case cases[] = {
        {"a bare string", R"("500")"},
        {"a bare number", "500"},
        {"null", "null"},
        {"an array", "[1]"},
        {"an empty object", "{}"},
        {"an unknown tag", R"({"s": "x"})"},
        {"both tags", R"({"i": 1, "f": 1.0})"},
        {"a tag given twice", R"({"i": 1, "i": 2})"},
        {"a fractional int", R"({"i": 1.5})"},
        {"an int written as a float", R"({"i": 1.0})"},
        {"an int as a string", R"({"i": "5"})"},
        {"an int above the range", R"({"i": 2147483648})"},
        {"an int below the range", R"({"i": -2147483649})"},
        {"a huge unsigned int", R"({"i": 18446744073709551615})"},
        {"a float as a boolean", R"({"f": true})"},
        {"an unknown float word", R"({"f": "infinity"})"},
        {"a nan token whose bits are not a NaN", R"j({"f": "nan(0x3f800000)"})j"},
        {"a float beyond the float range", R"({"f": 1e39})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left from the previous case would push this one's number past damaged-1.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        // The bad entry stands between two good ones, so keeping both shows that loading goes on
        // after it and not just up to it.
        const std::string text = std::string(R"({"Money_all": {"i": 500}, "bad": )") + c.bad_value +
                                 R"(, "Volume": {"f": 0.5}})";
        write_text(path_, text);
        Log log;
        JsonFilePreferenceStore store(path_, log);
        EXPECT_TRUE(
            same_entries({{"Money_all", std::int32_t{500}}, {"Volume", 0.5f}}, store.entries()));
        expect_one_line_naming(log, {path_.string(), "\"bad\"", "prefs.json.damaged-1"});
        // The mended save takes the file's place at once and an exact copy of it is kept.
        EXPECT_TRUE(same_entries({{"Money_all", std::int32_t{500}}, {"Volume", 0.5f}}, reload()));
        EXPECT_EQ(read_text(file("prefs.json.damaged-1")), text);
    }
}

TEST_F(PrefsFileTest, ARepeatedKeyKeepsTheLastValueButIsReported) {
    const std::string text = R"({"Money_all": {"i": 1}, "x": {"i": 2}, "Money_all": {"i": 500}})";
    write_text(path_, text);
    JsonFilePreferenceStore store(path_, log_);
    EXPECT_TRUE(
        same_entries({{"Money_all", std::int32_t{500}}, {"x", std::int32_t{2}}}, store.entries()));
    // Money_all ends up as 500, and its first value 1 now survives only in the copy, so the repeat
    // is treated as a repair and not passed over silently.
    expect_one_line_naming(log_, {path_.string(), "\"Money_all\""});
    EXPECT_EQ(read_text(file("prefs.json.damaged-1")), text);
}

TEST_F(PrefsFileTest, AFileWithBadEntriesIsMendedOnceNotOnEveryStart) {
    const std::string text = R"({"Money_all": {"i": 500}, "bad": "x"})";
    write_text(path_, text);
    for (int start = 0; start < 3; ++start) {
        Log log;
        JsonFilePreferenceStore store(path_, log);
        EXPECT_EQ(store.get_int("Money_all", 0), 500);
        // The first start writes the mended file back; the second and third then load a sound file
        // and have nothing to report, in the log or as a notice.
        EXPECT_EQ(log.recent().size(), start == 0 ? 1u : 0u);
        EXPECT_EQ(store.take_notices().size(), start == 0 ? 1u : 0u);
    }
    // No prefs.json.bak appears either: the write-back after a repair does not turn the damaged
    // file into a backup.
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"prefs.json", "prefs.json.damaged-1"}));
}

TEST_F(PrefsFileTest, AFileThatNeededRepairNeverBecomesTheBackup) {
    // The bytes are kept to show that the backup file itself is left alone, which a comparison of
    // entries would not prove.
    const std::string backup = save_entries(kOld, file("prefs.json.bak"));
    const std::string text = R"({"Money_all": {"i": 500}, "bad": "x"})";
    write_text(path_, text);
    {
        JsonFilePreferenceStore store(path_, log_);
        // Mended and written back at once; the backup is left as it was.
        EXPECT_TRUE(same_entries({{"Money_all", std::int32_t{500}}}, reload()));
        EXPECT_EQ(read_text(file("prefs.json.bak")), backup);
        store.set_int("Money_all", 600);
        ASSERT_TRUE(store.save());
    }
    // The mended file was a sound save of ours; the damaged one never became the backup.
    EXPECT_TRUE(same_entries({{"Money_all", std::int32_t{500}}}, reload(file("prefs.json.bak"))));
    EXPECT_TRUE(same_entries({{"Money_all", std::int32_t{600}}}, reload()));
    EXPECT_EQ(read_text(file("prefs.json.damaged-1")), text);
}

// ---- Damaged files
// --------------------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    // A std::string and not a char pointer, because the NUL bytes case holds four zero bytes that
    // a C string would reduce to nothing.
    std::string text;
};

// The last case is valid JSON, yet no entry in it is usable, so it counts as damaged and the
// backup is used. An object with no entries at all, as in the hand-written cases above, loads as a
// sound empty store.
const DamagedCase kDamaged[] = {
    {"an empty file", ""},
    {"only whitespace", " \n\t\n"},
    {"not JSON at all", "Money_all=500\n"},
    {"cut off", R"({"Money_all": {"i": 500}, "Volume": {"f": 0.)"},
    {"trailing garbage", R"({"Money_all": {"i": 500}} x)"},
    {"an array at the top", R"([{"Money_all": {"i": 500}}])"},
    {"a string at the top", R"("Money_all")"},
    {"invalid UTF-8 in a key", "{\"Mon\xff\": {\"i\": 500}}"},
    {"a number too big for any float type", R"({"a": {"f": 1e400}})"},
    {"NUL bytes", std::string("\0\0\0\0", 4)},
    {"no usable entry", R"({"name": "Bob", "list": [1, 2]})"},
};

TEST_F(PrefsFileTest, ADamagedFileIsMovedAsideAndTheBackupUsed) {
    for (const auto& c : kDamaged) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        const std::string backup = save_entries(kOld, file("prefs.json.bak"));
        write_text(path_, c.text);

        Log log;
        JsonFilePreferenceStore store(path_, log);
        EXPECT_TRUE(same_entries(kOld, store.entries()));
        // One line has to carry the whole story: which file was damaged, which backup was used and
        // where the damaged file went.
        expect_one_line_naming(log, {path_.string(), "damaged", file("prefs.json.bak").string(),
                                     file("prefs.json.damaged-1").string()});
        EXPECT_TRUE(same_entries(kOld, reload())) << "the backup's game is written back at once";
        EXPECT_EQ(read_text(file("prefs.json.damaged-1")), c.text);
        EXPECT_EQ(read_text(file("prefs.json.bak")), backup);
    }
}

TEST_F(PrefsFileTest, AFileCutOffAtAnyByteFallsBackToTheBackup) {
    // The signature of a crash in a naive writer: every prefix of a good file.
    const std::string whole = save_entries(kNew, file("whole.json"));
    const std::string backup = save_entries(kOld, file("prefs.json.bak"));
    // The last brace closes the outer object, so each cut before it leaves the JSON incomplete. A
    // cut after it could lose trailing whitespace at most and would still be a complete save.
    const std::size_t closing = whole.rfind('}');
    for (std::size_t cut = 0; cut < closing; ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        write_text(path_, whole.substr(0, cut));
        // This reload repairs path_ from the backup, and the next round overwrites it with the
        // next prefix. The backup has to come through each of these repairs unchanged, as checked
        // below.
        EXPECT_TRUE(same_entries(kOld, reload()));
        EXPECT_EQ(read_text(file("prefs.json.bak")), backup);
    }
}

TEST_F(PrefsFileTest, ADamagedFileWithoutBackupGivesAnEmptyStoreAndKeepsTheFile) {
    write_text(path_, R"({"Money_all": {"i": 5)");
    JsonFilePreferenceStore store(path_, log_);
    EXPECT_TRUE(store.entries().empty());
    expect_one_line_naming(log_, {path_.string(), "no backup", "empty"});
    // The bytes are kept even with nothing to recover from, so the player's data is still there to
    // be mended by hand.
    EXPECT_EQ(read_text(file("prefs.json.damaged-1")), R"({"Money_all": {"i": 5)");
}

TEST_F(PrefsFileTest, RepeatedDamageNeverOverwritesAnEarlierCopyOrTheBackup) {
    const std::string backup = save_entries(kOld, file("prefs.json.bak"));
    const std::string damage[] = {"{", "[]", "{\"a\": 1"};
    for (std::size_t n = 0; n < std::size(damage); ++n) {
        write_text(path_, damage[n]);
        EXPECT_TRUE(same_entries(kOld, reload()));
        // The earlier copies are checked again after each new damage: at n = 2 the files damaged-1
        // to damaged-3 must hold "{", "[]" and "{\"a\": 1" in that order.
        for (std::size_t k = 0; k <= n; ++k) {
            EXPECT_EQ(read_text(file("prefs.json.damaged-" + std::to_string(k + 1))), damage[k]);
        }
        EXPECT_EQ(read_text(file("prefs.json.bak")), backup);
    }
    // The very same damage once more is already kept; no fourth copy.
    write_text(path_, damage[2]);
    EXPECT_TRUE(same_entries(kOld, reload()));
    EXPECT_FALSE(fs::exists(file("prefs.json.damaged-4")));
}

TEST_F(PrefsFileTest, AMissingFileUsesTheBackup) {
    save_entries(kOld, file("prefs.json.bak"));
    JsonFilePreferenceStore store(path_, log_);
    EXPECT_TRUE(same_entries(kOld, store.entries()));
    // A backup without its main file is a loss worth reporting, unlike a first run, where neither
    // exists and nothing is logged.
    expect_one_line_naming(log_, {path_.string(), "missing", file("prefs.json.bak").string()});
}

TEST_F(PrefsFileTest, AFirstRunIsEmptyAndQuietAndTouchesNothing) {
    JsonFilePreferenceStore store(path_, log_);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(log_.recent().empty());
    // Not even an empty save is written at construction; on a first run the file appears with the
    // first save().
    EXPECT_TRUE(names_in(dir_).empty());
}

TEST_F(PrefsFileTest, ABackupWithBadEntriesIsUsedAndCopiedAside) {
    const std::string backup = R"({"Money_all": {"i": 500}, "bad": [1]})";
    write_text(file("prefs.json.bak"), backup);
    write_text(path_, "{");
    JsonFilePreferenceStore store(path_, log_);
    EXPECT_TRUE(same_entries({{"Money_all", std::int32_t{500}}}, store.entries()));
    // Two problems at once, a damaged main file and a backup with a bad entry, are still reported
    // in one line.
    expect_one_line_naming(log_, {path_.string(), file("prefs.json.bak").string(), "\"bad\""});
    EXPECT_EQ(read_text(file("prefs.json.damaged-1")), "{");
    EXPECT_EQ(read_text(file("prefs.json.bak.damaged-1")), backup);
    // Unlike a main file with bad entries, which is replaced by its mended form, the backup stays
    // as it was and is just copied aside.
    EXPECT_EQ(read_text(file("prefs.json.bak")), backup);
}

TEST_F(PrefsFileTest, BothFilesDamagedStartsEmptyAndKeepsBoth) {
    write_text(path_, "{\"a\":");
    // An empty backup counts as damaged, the same as an empty main file, and gets its own numbered
    // copy under the backup's name.
    write_text(file("prefs.json.bak"), "");
    {
        JsonFilePreferenceStore store(path_, log_);
        EXPECT_TRUE(store.entries().empty());
        expect_one_line_naming(log_, {path_.string(), file("prefs.json.bak").string(), "empty"});
        // Starting empty must not be a dead end: the store can still save, and doing so must leave
        // both kept copies alone.
        put(store, kNew);
        ASSERT_TRUE(store.save());
    }
    EXPECT_TRUE(same_entries(kNew, reload()));
    EXPECT_EQ(read_text(file("prefs.json.damaged-1")), "{\"a\":");
    EXPECT_EQ(read_text(file("prefs.json.bak.damaged-1")), "");
}

TEST_F(PrefsFileTest, SavingAfterRecoveringLeavesTheGoodBackupInPlace) {
    const std::string backup = save_entries(kOld, file("prefs.json.bak"));
    write_text(path_, "garbage");
    {
        JsonFilePreferenceStore store(path_, log_);
        put(store, kNew);
        ASSERT_TRUE(store.save());
    }
    // The previous file at path_ was garbage when the store started, and the usual step of keeping
    // the previous file must not carry it into the backup.
    EXPECT_EQ(read_text(file("prefs.json.bak")), backup);
    EXPECT_EQ(read_text(file("prefs.json.damaged-1")), "garbage");
}

TEST_F(PrefsFileTest, AFileDamagedWhileRunningIsNotTakenAsTheBackup) {
    save_entries(kOld);
    const std::string backup = save_entries(kOld);  // now prefs.json.bak holds kOld too
    JsonFilePreferenceStore store(path_, log_);
    // The store has loaded already, so the check made on loading cannot notice this. save() has to
    // look at the file it is about to keep as the backup and set it aside if it is damaged.
    write_text(path_, "{\"Money_all\": {\"i\"");  // someone or something broke it meanwhile
    put(store, kNew);
    ASSERT_TRUE(store.save());
    // The store loaded kOld before the file broke, so the entries kNew lacks, such as Dropped, are
    // still in memory and get saved again.
    EXPECT_TRUE(same_entries(merged(kOld, kNew), reload()));
    EXPECT_EQ(read_text(file("prefs.json.bak")), backup);
    EXPECT_EQ(read_text(file("prefs.json.damaged-1")), "{\"Money_all\": {\"i\"");
    // The save succeeds, and the damage it met on the way is still reported.
    expect_one_line_naming(log_, {path_.string(), "damaged", "prefs.json.damaged-1"});
}

TEST_F(PrefsFileTest, AnUnreadableFileIsNeitherUsedNorReplaced) {
    // A folder where the file should be cannot be read, linked or copied aside.
    save_entries(kOld, file("prefs.json.bak"));
    fs::create_directory(path_);
    // Gives the folder content that would be lost if loading or saving removed it to make room for
    // the file.
    write_text(path_ / "inside", "player data");
    JsonFilePreferenceStore store(path_, log_);
    EXPECT_TRUE(same_entries(kOld, store.entries()));
    // The load says what it found, then that it could not write the backup's game back.
    ASSERT_EQ(log_.recent().size(), 2u);
    EXPECT_NE(log_.recent()[0].find("cannot be read"), std::string::npos) << log_.recent()[0];
    EXPECT_NE(log_.recent()[0].find("could not move it aside"), std::string::npos)
        << log_.recent()[0];
    EXPECT_NE(log_.recent()[1].find("could not save"), std::string::npos) << log_.recent()[1];

    // Drops the two lines from loading, so the check after save() counts that call's message
    // alone.
    log_.clear_recent();
    EXPECT_FALSE(store.save());
    expect_one_line_naming(log_, {path_.string(), "could not save"});
    EXPECT_EQ(read_text(path_ / "inside"), "player data");
    EXPECT_TRUE(same_entries(kOld, reload(file("prefs.json.bak"))));
    // Neither the failed write-back during the load nor the failed save() counts.
    EXPECT_EQ(store.save_count(), 0);
}

// ---- Saving -------------------------------------------------------------------------------------

TEST_F(PrefsFileTest, EachSaveKeepsThePreviousOneAsTheBackup) {
    for (const bool hard_links : {true, false}) {
        SCOPED_TRACE(hard_links ? "with hard links" : "without hard links");
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        // EPERM is what link() gives on a file system without hard links. A nonzero value from the
        // hook makes the step fail with that errno, and 0 lets it run, so only the link is refused
        // and the store has to copy instead.
        auto no_links = [](Step step) { return step == Step::link_backup ? EPERM : 0; };
        std::vector<std::string> saved;
        {
            // One store saving again and again (it knows the file it wrote last)...
            JsonFilePreferenceStore store(path_, log_);
            if (!hard_links) store.set_save_step_hook(no_links);
            for (std::int32_t money : {100, 200, 300}) {
                store.set_int("Money_all", money);
                ASSERT_TRUE(store.save());
                saved.push_back(read_text(path_));
                // The first save has no predecessor. From then on the backup equals the save
                // before the latest: once 300 is saved, the backup holds the bytes saved with 200.
                if (saved.size() > 1) {
                    EXPECT_EQ(read_text(file("prefs.json.bak")), saved[saved.size() - 2]);
                }
            }
            EXPECT_EQ(store.save_count(), 3);
        }
        // ...and a fresh start saving over the file it loaded.
        JsonFilePreferenceStore store(path_, log_);
        if (!hard_links) store.set_save_step_hook(no_links);
        put(store, kNew);
        ASSERT_TRUE(store.save());
        EXPECT_TRUE(same_entries(merged({{"Money_all", std::int32_t{300}}}, kNew), reload()));
        // The second store learned of the file by loading it and not by writing it, and must still
        // keep the save with 300 as the backup.
        EXPECT_EQ(read_text(file("prefs.json.bak")), saved.back());
        // The list also shows that no temporary file or half-made backup is left by either way of
        // making the backup.
        EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
        EXPECT_TRUE(log_.recent().empty());
    }
}

TEST_F(PrefsFileTest, AMissingFolderIsCreated) {
    // Three levels of folders are missing here, so creating just the direct parent would not be
    // enough.
    const fs::path deep = dir_ / "a" / "b" / "zorvant" / "prefs.json";
    JsonFilePreferenceStore store(deep, log_);
    put(store, kOld);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(same_entries(kOld, reload(deep)));
}

TEST_F(PrefsFileTest, AFolderThatCannotBeCreatedFailsTheSaveWithAMessage) {
    // A regular file stands where a folder is needed, so creating anything below it fails with
    // ENOTDIR. Unlike a permission failure, this happens for root as well.
    write_text(file("blocker"), "not a folder");
    const fs::path blocked = dir_ / "blocker" / "zorvant" / "prefs.json";
    JsonFilePreferenceStore store(blocked, log_);
    put(store, kOld);
    EXPECT_FALSE(store.save());
    expect_one_line_naming(log_, {blocked.string(), std::strerror(ENOTDIR)});
    EXPECT_EQ(store.save_count(), 0);
    EXPECT_TRUE(
        same_entries(kOld, store.entries()));  // nothing lost in memory; a later save can work

    // The same store is used again, which shows that a failed attempt leaves it ready to retry
    // once the obstacle is gone.
    fs::remove(file("blocker"));
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(same_entries(kOld, reload(blocked)));
}

TEST_F(PrefsFileTest, AnUnwritableFolderFailsTheSaveAndKeepsTheOldFile) {
    const std::string old_text = save_entries(kOld);
    // Read and execute remain, so the store can still find and load the old file; without write
    // permission no new file can be created beside it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // For root, access() reports the folder as writable whatever its mode, and the save would then
    // succeed and break the expectations below.
    if (::access(dir_.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running with rights that ignore folder permissions; the injected EACCES "
                        "case in FailedStepsReportAndKeepTheOldSave covers this";
    }
    JsonFilePreferenceStore store(path_, log_);
    put(store, kNew);
    EXPECT_FALSE(store.save());
    expect_one_line_naming(log_, {path_.string(), std::strerror(EACCES)});
    EXPECT_EQ(read_text(path_), old_text);
}

TEST_F(PrefsFileTest, AKeyThatIsNotUtf8FailsTheSaveAndKeepsTheOldFile) {
    const std::string old_text = save_entries(kOld);
    JsonFilePreferenceStore store(path_, log_);
    // The byte 0xff occurs nowhere in valid UTF-8. The key is accepted in memory, but one such key
    // fails the whole save; it is not dropped while the rest is written.
    store.set_int("Bad\xff key", 1);
    EXPECT_FALSE(store.save());
    expect_one_line_naming(log_, {path_.string(), "UTF-8"});
    EXPECT_EQ(read_text(path_), old_text);
    EXPECT_EQ(store.save_count(), 0);
}

const char* step_name(Step step) {
    // There is no default case, so a compiler that checks enum switches can point out a step added
    // later without a name.
    switch (step) {
        case Step::create_folder:
            return "create_folder";
        case Step::write_temp:
            return "write_temp";
        case Step::sync_temp:
            return "sync_temp";
        case Step::link_backup:
            return "link_backup";
        case Step::copy_backup:
            return "copy_backup";
        case Step::replace_backup:
            return "replace_backup";
        case Step::replace_main:
            return "replace_main";
        case Step::sync_folder:
            return "sync_folder";
    }
    return "?";
}

// Describes one situation a save can start from. The index into `steps` doubles as the point of
// failure, so the tests below cover each step just by walking the list.
struct SaveSetup {
    const char* name;
    bool previous_save;  // a file exists before the save
    bool hard_links;
    std::vector<Step> steps;  // the order a full save goes through
};

// Without hard links the link is still tried first and the copy follows its failure, which makes
// that list one step longer. A first save has no previous file, so its list has no backup steps at
// all.
const SaveSetup kSetups[] = {
    {"over a previous save",
     true,
     true,
     {Step::create_folder, Step::write_temp, Step::sync_temp, Step::link_backup,
      Step::replace_backup, Step::replace_main, Step::sync_folder}},
    {"over a previous save, no hard links",
     true,
     false,
     {Step::create_folder, Step::write_temp, Step::sync_temp, Step::link_backup, Step::copy_backup,
      Step::replace_backup, Step::replace_main, Step::sync_folder}},
    {"first save",
     false,
     true,
     {Step::create_folder, Step::write_temp, Step::sync_temp, Step::replace_main,
      Step::sync_folder}},
};

// Hook that records each step, mimics a file system without hard links if asked, and does
// `fault` at the `at`-th step.
JsonFilePreferenceStore::SaveStepHook scripted(const SaveSetup& setup, std::vector<Step>* seen,
                                               std::optional<std::size_t> at, int fault) {
    // The hook refers to `setup` and writes through `seen`, so both must outlive the saves made
    // with it.
    return [&setup, seen, at, fault](Step step) {
        seen->push_back(step);
        // The current step is already in `seen`, so its index is size() - 1: with at = 0 the fault
        // hits the first call. This test comes before the EPERM line so that a fault aimed at
        // link_backup wins over the imitation of missing hard links.
        if (at && seen->size() == *at + 1) return fault;
        if (!setup.hard_links && step == Step::link_backup) return EPERM;
        return 0;
    };
}

TEST_F(PrefsFileTest, ASaveGoesThroughItsStepsInADurableOrder) {
    // The order is what makes a cut-off save safe: the temp file is on disk before it replaces
    // anything, the backup is in place before the main file changes, and the folder sync is last.
    for (const auto& setup : kSetups) {
        SCOPED_TRACE(setup.name);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        // This save runs through a store of its own without a hook, so its steps do not end up in
        // `seen`.
        if (setup.previous_save) save_entries(kOld);
        JsonFilePreferenceStore store(path_, log_);
        std::vector<Step> seen;
        store.set_save_step_hook(scripted(setup, &seen, std::nullopt, 0));
        put(store, kNew);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(seen, setup.steps);
    }
}

TEST_F(PrefsFileTest, ASaveCutOffAtAnyStepLeavesTheOldOrTheNewSaveWhole) {
    for (const auto& setup : kSetups) {
        for (std::size_t at = 0; at < setup.steps.size(); ++at) {
            const Step step = setup.steps[at];
            SCOPED_TRACE(std::string(setup.name) + ", crash before " + step_name(step));
            fs::remove_all(dir_);
            fs::create_directory(dir_);
            const Map old_entries = setup.previous_save ? kOld : Map{};
            {
                Log log;
                JsonFilePreferenceStore store(path_, log);  // made first: it holds only kNew
                std::string old_text;
                // Writing the file behind the back of the store above leaves that store empty. Had
                // it loaded kOld, it would save the merged entries, and comparing with kNew would
                // fail.
                if (setup.previous_save) old_text = save_entries(kOld);
                std::vector<Step> seen;
                store.set_save_step_hook(
                    scripted(setup, &seen, at, JsonFilePreferenceStore::kCrash));
                put(store, kNew);
                EXPECT_FALSE(store.save());
                EXPECT_EQ(store.save_count(), 0);
                // The new file counts from the moment it is renamed into place.
                const auto rename_at = static_cast<std::size_t>(
                    std::find(setup.steps.begin(), setup.steps.end(), Step::replace_main) -
                    setup.steps.begin());
                // The hook runs before its step, so a crash at the rename itself still leaves the
                // old file; hence > and not >=. Over a previous save with hard links the rename
                // has index 5, and only a crash at 6, the folder sync, leaves kNew.
                const bool renamed = at > rename_at;
                EXPECT_TRUE(same_entries(renamed ? kNew : old_entries, reload()));
                // The bytes are compared too, since loading could also reach the old entries by
                // way of the backup. This shows that the main file itself was not touched.
                if (!renamed && setup.previous_save) {
                    EXPECT_EQ(read_text(path_), old_text);
                }
            }
            // Depending on the step this is kOld, kNew or empty, and it is what the next store
            // starts from.
            const Map survived = reload();

            // The leftovers of the cut-off save do not get in the way of the next one.
            {
                Log log;
                // No hook is set on this store, so its steps all run for real over whatever the
                // crash left behind.
                JsonFilePreferenceStore store(path_, log);
                put(store, kNew);
                // 1000 occurs in neither kOld nor kNew, so finding it afterwards proves that this
                // save, and not the interrupted one, is on disk.
                store.set_int("Money_all", 1000);
                EXPECT_TRUE(store.save()) << (log.recent().empty() ? "" : log.recent().back());
            }
            Map newest = merged(survived, kNew);
            newest["Money_all"] = std::int32_t{1000};
            EXPECT_TRUE(same_entries(newest, reload()));
            // A temporary file left by the crash must be gone once a later save has completed.
            for (const auto& name : names_in(dir_)) {
                EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.bak") << name;
            }
        }
    }
}

TEST_F(PrefsFileTest, FailedStepsReportAndKeepTheOldSave) {
    for (const auto& setup : kSetups) {
        for (std::size_t at = 0; at < setup.steps.size(); ++at) {
            // At link_backup these errors differ from the EPERM that stands for missing hard
            // links: EPERM leads to a copy, while these three must fail the save.
            for (const int err : {ENOSPC, EACCES, EIO}) {
                const Step step = setup.steps[at];
                SCOPED_TRACE(std::string(setup.name) + ", " + step_name(step) + " fails with " +
                             std::strerror(err));
                fs::remove_all(dir_);
                fs::create_directory(dir_);
                const Map old_entries = setup.previous_save ? kOld : Map{};
                Log log;
                JsonFilePreferenceStore store(path_, log);  // made first: it holds only kNew
                if (setup.previous_save) save_entries(kOld);
                std::vector<Step> seen;
                store.set_save_step_hook(scripted(setup, &seen, at, err));
                put(store, kNew);
                EXPECT_FALSE(store.save());
                EXPECT_EQ(store.save_count(), 0);
                // The system's text for the injected error must reach the log, so a full disk can
                // be told from missing rights.
                expect_one_line_naming(log, {path_.string(), std::strerror(err)});
                // A failed folder sync comes after the rename: the new file is there, just not
                // known to be durable.
                EXPECT_TRUE(same_entries(step == Step::sync_folder ? kNew : old_entries, reload()));
                // After a crash the next save clears the leftovers, but here no other save
                // follows, so the failed one has to remove its own temporary file.
                for (const auto& name : names_in(dir_)) {
                    EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.bak") << name;
                }
                // A failure on disk must not cost anything in memory, even when it comes after the
                // rename.
                EXPECT_TRUE(same_entries(kNew, store.entries()));
            }
        }
    }
}

}  // namespace
}  // namespace zv
