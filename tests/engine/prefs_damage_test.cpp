// What a damaged save costs the player, case by case: what they are told, what is kept aside, and
// what every key holds afterwards; then what the next save does with the backup.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "engine/json_file_preference_store.h"
#include "engine/prefs_file_format.h"
#include "file_system_fixture.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using Map = PreferenceStore::Map;
using Kind = StoreNotice::Kind;

// A file that cannot be opened reads as empty text, so callers that need to tell a missing file
// from an empty one must check that it exists.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what was there. Binary mode keeps damaged bytes exactly as given, which the later
// comparison with the copy relies on.
void write_text(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Uses the store's own encoder, so the expected bytes follow the file format without a second
// description of it here.
std::string file_text(const Map& entries) {
    std::string text;
    EXPECT_EQ(encode_prefs_file(entries, text), "");
    return text;
}

// For failure messages only. Floats carry an f to tell them from ints: 1 prints as "1", 0.75 as
// "0.750000f". A value that is neither makes std::get throw.
std::string describe(const Map& entries) {
    std::string out;
    for (const auto& [key, value] : entries) {
        out += key + "=";
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out += std::to_string(*i);
        } else {
            out += std::to_string(std::get<float>(value)) + "f";
        }
        out += " ";
    }
    return out;
}

// Takes the base by value, so the shared constants stay as they are. A key already present gets
// the new value and an absent one is added.
Map with(Map base, const Map& changes) {
    for (const auto& [key, value] : changes) base.insert_or_assign(key, value);
    return base;
}

Map without(Map base, const std::string& key) {
    base.erase(key);
    return base;
}

// The previous save (the backup) and the newer one it was followed by.
const Map kBackup = {{"Money_all", std::int32_t{500}},
                     {"Level_2", std::int32_t{0}},
                     {"Controls", std::int32_t{1}},
                     {"SoundAllVolume", 0.75f}};
// Money_all, Controls and SoundAllVolume differ from the backup, so a loaded value shows which
// file it came from. Level_3 is missing from the backup, so damage to it cannot be mended from
// there.
const Map kMain = {{"Money_all", std::int32_t{900}},
                   {"Level_2", std::int32_t{0}},
                   {"Level_3", std::int32_t{0}},
                   {"Controls", std::int32_t{2}},
                   {"SoundAllVolume", 0.5f}};

// kMain as a file with one entry's value replaced by `value` (or one entry added when the key is
// not in kMain).
std::string main_with(const std::string& key, const std::string& value) {
    // The text is put together by hand because the encoder takes only proper ints and floats,
    // while the cases need strings, arrays and numbers out of range.
    std::string text = "{";
    bool replaced = false;
    for (const auto& [k, v] : kMain) {
        std::string entry = file_text({{k, v}});
        // Each entry is encoded as a file of its own. Cutting from the first quote to just before
        // the last brace strips the outer object and leaves the key with its value.
        entry = entry.substr(entry.find('"'));
        entry = entry.substr(0, entry.rfind('}'));
        while (!entry.empty() && (entry.back() == '\n' || entry.back() == ' ')) entry.pop_back();
        if (k == key) {
            // The value goes in raw, without quoting or checks, so the caller must pass text that
            // is JSON in form even when its meaning is wrong.
            entry = "\"" + k + "\": " + value;
            replaced = true;
        }
        // A size above 1 means something already follows the opening brace, so commas fall only
        // between entries.
        text += (text.size() > 1 ? ", " : "") + entry;
    }
    // The leading comma relies on kMain not being empty. The key is added byte for byte, which
    // lets one that is not UTF-8 reach the file.
    if (!replaced) text += ", \"" + key + "\": " + value;
    return text + "}";
}

// The paths a store is expected to use beside its main file. The copy's number is 1 because each
// case starts in a folder that holds no earlier copy.
struct Folder {
    fs::path dir;
    fs::path main() const { return dir / "prefs.json"; }
    fs::path backup() const { return dir / "prefs.json.bak"; }
    fs::path aside() const { return dir / "prefs.json.damaged-1"; }
};

enum class Told { nothing, restored, repaired, started_anew };

// One row of the table: damage() prepares the main file, and the other fields say what loading it
// must lead to. Rows that leave out the last fields expect no counts, a copy kept aside and a
// working save.
struct DamageCase {
    std::string name;
    // Lays the damaged main file (the backup, kBackup, is there already). Returns the main file's
    // bytes when it has readable ones worth keeping, else nullopt.
    std::function<std::optional<std::string>(const Folder&)> damage;
    Told told;
    Map values;  // every key after the load
    // Keys whose value was taken from the backup, and keys lost because the backup has none. Both
    // stay 0 when the whole backup is used, since they count single entries mended in a readable
    // file.
    int restored = 0, reset = 0;
    bool copy_kept = true;  // the damaged file's bytes kept as prefs.json.damaged-1
    // False when something at the main path blocks writing, which also fails the write-back during
    // loading and so adds a second notice.
    bool save_works = true;
};

// Returns what it wrote, so a case can hand the same bytes on as those expected in the copy kept
// aside.
std::optional<std::string> lay(const Folder& f, const std::string& text) {
    write_text(f.main(), text);
    return text;
}

std::vector<DamageCase> damage_cases() {
    const std::string good = file_text(kMain);
    std::vector<DamageCase> cases;
    // However little is missing, the whole backup is expected: entries still readable before the
    // cut are not rescued. The last cut drops only three bytes.
    for (std::size_t cut : {std::size_t{1}, std::size_t{17}, good.size() / 2, good.size() - 3}) {
        cases.push_back({"cut off after " + std::to_string(cut) + " bytes",
                         [good, cut](const Folder& f) { return lay(f, good.substr(0, cut)); },
                         Told::restored, kBackup});
    }
    // Has the length of a sound save, so the size alone does not give the damage away.
    cases.push_back({"filled with NUL bytes",
                     [good](const Folder& f) { return lay(f, std::string(good.size(), '\0')); },
                     Told::restored, kBackup});
    cases.push_back({"empty", [](const Folder& f) { return lay(f, ""); }, Told::restored, kBackup});
    cases.push_back({"random bytes",
                     [good](const Folder& f) {
                         // The fixed seed gives the same bytes on every run, so a failure can be
                         // repeated.
                         std::mt19937 rng(15);
                         std::string bytes(good.size(), '\0');
                         for (char& c : bytes) c = static_cast<char>(rng());
                         return lay(f, bytes);
                     },
                     Told::restored, kBackup});
    // The backup has nothing for this key, so the entry is dropped and counted as reset, while all
    // of kMain's own keys keep their newer values.
    cases.push_back({"a key that is not UTF-8",
                     [](const Folder& f) { return lay(f, main_with("Lev\xff", "{\"i\": 1}")); },
                     Told::repaired, kMain, 0, 1});
    // Only the damaged key falls back: Money_all becomes the backup's 500, and Level_3, which the
    // backup lacks, survives.
    cases.push_back(
        {"a string where an int is",
         [](const Folder& f) { return lay(f, main_with("Money_all", "{\"i\": \"900\"}")); },
         Told::repaired, with(kMain, {{"Money_all", std::int32_t{500}}}), 1, 0});
    // With no older value to fall back on, the key disappears from the loaded entries, so it
    // counts as reset and not as restored.
    cases.push_back({"a value of the wrong shape the backup does not have",
                     [](const Folder& f) { return lay(f, main_with("Level_3", "[0]")); },
                     Told::repaired, without(kMain, "Level_3"), 0, 1});
    // 3000000000 is above the int32 maximum of 2147483647, so Controls takes the backup's 1
    // instead of being wrapped or clamped.
    cases.push_back(
        {"an int out of range",
         [](const Folder& f) { return lay(f, main_with("Controls", "{\"i\": 3000000000}")); },
         Told::repaired, with(kMain, {{"Controls", std::int32_t{1}}}), 1, 0});
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the number
    // parses and fails only when narrowed.
    cases.push_back(
        {"a float out of range",
         [](const Folder& f) { return lay(f, main_with("SoundAllVolume", "{\"f\": 1e39}")); },
         Told::repaired, with(kMain, {{"SoundAllVolume", 0.75f}}), 1, 0});
    // 1e400 is beyond even a double, whose limit is about 1.8e308. It must still cost this one
    // value and not the whole file.
    cases.push_back(
        {"a number no double can hold",
         [](const Folder& f) { return lay(f, main_with("SoundAllVolume", "{\"f\": 1e400}")); },
         Told::repaired, with(kMain, {{"SoundAllVolume", 0.75f}}), 1, 0});
    cases.push_back({"a directory at the path",
                     [](const Folder& f) -> std::optional<std::string> {
                         fs::create_directory(f.main());
                         // The file inside makes the directory non-empty and is looked at again
                         // after the failed save, to show that nothing was removed to make room.
                         write_text(f.main() / "inside", "player data");
                         return std::nullopt;
                     },
                     Told::restored, kBackup, 0, 0, false, false});
    // Loading follows the link and finds a sound save, so there is nothing to tell. The next save
    // then has to replace the link and leave its target alone.
    cases.push_back({"a symlink to a save elsewhere",
                     [good](const Folder& f) -> std::optional<std::string> {
                         write_text(f.dir / "elsewhere.json", good);
                         fs::create_symlink(f.dir / "elsewhere.json", f.main());
                         return std::nullopt;
                     },
                     Told::nothing, kMain, 0, 0, false});
    // The link exists although its target does not, so this must be told as a lost save and not
    // pass for a first start.
    cases.push_back({"a symlink that leads nowhere",
                     [](const Folder& f) -> std::optional<std::string> {
                         fs::create_symlink(f.dir / "gone.json", f.main());
                         return std::nullopt;
                     },
                     Told::restored, kBackup, 0, 0, false});
    cases.push_back({"a file this game may not read",
                     [good](const Folder& f) -> std::optional<std::string> {
                         lay(f, good);
                         fs::permissions(f.main(), fs::perms::none);
                         return std::nullopt;  // kept aside whole, but not readable to compare
                     },
                     Told::restored, kBackup, 0, 0, false});
    return cases;
}

class PrefsDamage : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "zv_damage_XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in place, so the buffer must be writable
        // and is read only afterwards.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        root_ = name;
    }
    void TearDown() override {
        std::error_code ec;
        // Rights that a case took away are given back before removal, since a folder without write
        // permission cannot be emptied. A link that leads nowhere merely sets ec here.
        for (const auto& entry : fs::recursive_directory_iterator(root_, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    Folder fresh_folder(const std::string& name) {
        Folder f{root_ / name};
        fs::create_directories(f.dir);
        return f;
    }

    fs::path root_;
};

TEST_F(PrefsDamage, EachDamageIsToldKeptAsideAndCostsOnlyWhatItMust) {
    const std::string backup_text = file_text(kBackup);
    int n = 0;
    for (const DamageCase& c : damage_cases()) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps copies and backups of one from showing up in the next.
        const Folder f = fresh_folder("case" + std::to_string(++n));
        write_text(f.backup(), backup_text);
        const std::optional<std::string> damaged = c.damage(f);

        Log log;
        // The optional lets the store be built while rights are dropped and used after they are
        // back. Loading, keeping the copy and writing back the mended save all happen in the
        // constructor.
        std::optional<JsonFilePreferenceStore> store;
        {
            test::WithoutFileRights as_a_player;  // root would read the unreadable file
            store.emplace(f.main(), log);
        }
        EXPECT_TRUE(same_entries(store->entries(), c.values))
            << "got " << describe(store->entries()) << "\nwanted " << describe(c.values);

        // What the player is told: what happened, and where writing the mended save back failed,
        // that too.
        const std::vector<StoreNotice> told = store->take_notices();
        if (c.told == Told::nothing) {
            EXPECT_TRUE(told.empty());
            EXPECT_TRUE(log.recent().empty()) << log.recent().front();
        } else {
            // The first notice is about the load, the second about the failed write-back. This is
            // an ASSERT because the lines below index into the list; when it fails, the remaining
            // cases do not run.
            ASSERT_EQ(told.size(), c.save_works ? 1u : 2u);
            if (!c.save_works) {
                EXPECT_EQ(told[1].kind, Kind::save_failed);
            }
            const Kind wanted = c.told == Told::restored   ? Kind::restored
                                : c.told == Told::repaired ? Kind::repaired
                                                           : Kind::started_anew;
            EXPECT_EQ(told[0].kind, wanted);
            EXPECT_EQ(told[0].restored, c.restored);
            EXPECT_EQ(told[0].reset, c.reset);
            EXPECT_EQ(log.recent().size(), c.save_works ? 1u : 2u) << "one line for support";
        }

        // What is kept.
        if (c.copy_kept) {
            ASSERT_TRUE(damaged.has_value());
            EXPECT_EQ(read_text(f.aside()), *damaged);
            EXPECT_EQ(told.at(0).kept_as, f.aside().string());
        }
        // read_text cannot tell a missing copy from an empty one, so its existence is checked
        // separately. This also covers the cases that have no bytes to compare.
        if (!told.empty() && !told[0].kept_as.empty()) {
            EXPECT_TRUE(fs::exists(told[0].kept_as));
        }
        // The backup is never replaced by a file that needed repair or is damaged; what was mended
        // is already written back in the main file's place.
        EXPECT_EQ(read_text(f.backup()), backup_text);
        Log quiet;
        if (c.save_works) {
            // A second store shares only the path with the first, so matching entries prove that
            // the mended state is on disk and not just in memory.
            EXPECT_TRUE(same_entries(JsonFilePreferenceStore(f.main(), quiet).entries(), c.values));
        }

        // The next save.
        store->set_int("Money_all", 1234);
        // Drops the lines from loading, so that a failure message below can only show what this
        // save logged.
        log.clear_recent();
        if (!c.save_works) {
            EXPECT_FALSE(store->save());
            // The write-back during loading failed for the same reason, so this is the second
            // failure in a row and stays silent.
            EXPECT_TRUE(store->take_notices().empty()) << "already told";
            EXPECT_EQ(read_text(f.main() / "inside"), "player data") << "never clobbered";
            continue;
        }
        ASSERT_TRUE(store->save()) << (log.recent().empty() ? "" : log.recent().back());
        EXPECT_TRUE(store->take_notices().empty());
        EXPECT_TRUE(same_entries(JsonFilePreferenceStore(f.main(), quiet).entries(),
                                 with(c.values, {{"Money_all", std::int32_t{1234}}})));
        // The mended main file moves to the backup's place once a newer save exists. After a
        // cut-off file, for example, the main file holds Money_all 1234 and the backup holds 500.
        EXPECT_TRUE(same_entries(JsonFilePreferenceStore(f.backup(), quiet).entries(), c.values))
            << "the sound save before it, ours, is the backup now";
        if (c.told == Told::nothing) {
            EXPECT_EQ(read_text(f.dir / "elsewhere.json"), file_text(kMain))
                << "the link's target is left as it was";
        }
        if (c.copy_kept) {
            EXPECT_EQ(read_text(f.aside()), *damaged) << "the copy outlives the save";
        }
    }
}

TEST_F(PrefsDamage, ABadBackupBesideABadFileStartsAnewAndKeepsBoth) {
    const Folder f = fresh_folder("both");
    // Broken off in the middle of a number, so the file as a whole is not JSON and no entry is
    // taken from it.
    write_text(f.main(), "{\"Money_all\": {\"i\": 9");
    write_text(f.backup(), std::string(40, '\0'));
    Log log;
    JsonFilePreferenceStore store(f.main(), log);
    EXPECT_TRUE(store.entries().empty());
    const auto told = store.take_notices();
    // Two files are kept aside but only one notice is given, and its path is that of the main
    // file's copy.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, Kind::started_anew);
    EXPECT_EQ(told[0].kept_as, f.aside().string());
    EXPECT_EQ(read_text(f.aside()), "{\"Money_all\": {\"i\": 9");
    EXPECT_EQ(read_text(f.dir / "prefs.json.bak.damaged-1"), std::string(40, '\0'));
}

// A save that cannot go through: told once, nothing lost in memory or on disk, and the next save
// tries again with everything.
void expect_failure_told_once_and_retried(JsonFilePreferenceStore& store, const Folder& f,
                                          int error, const std::function<void()>& mend) {
    // Taken before the first failing attempt, so that both failures are measured against the last
    // good save.
    const std::string before = read_text(f.main());
    store.set_int("Money_all", 2000);
    EXPECT_FALSE(store.save());
    auto told = store.take_notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, Kind::save_failed);
    EXPECT_EQ(told[0].error, error) << std::strerror(told[0].error);
    // A different value between the two failures shows that the retry writes the state of that
    // moment, not what the first attempt tried to write.
    store.set_int("Money_all", 2500);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.take_notices().empty()) << "a second failure in a row is not told again";
    EXPECT_EQ(read_text(f.main()), before) << "the previous save is untouched";
    EXPECT_EQ(store.get_int("Money_all", 0), 2500) << "nothing is lost in memory";

    mend();
    ASSERT_TRUE(store.save());
    Log quiet;
    EXPECT_EQ(JsonFilePreferenceStore(f.main(), quiet).get_int("Money_all", 0), 2500);
    // Only the save and its backup may remain, so a temporary file from a failed attempt is caught
    // here. Whatever the caller put into the folder must therefore be gone after mend().
    for (const auto& entry : fs::directory_iterator(f.dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.bak") << name << " left behind";
    }
}

TEST_F(PrefsDamage, AFullDiskIsToldAndTheNextSaveTriesAgain) {
    const Folder f{root_ / "small"};
    std::string why;
    auto tmpfs = test::ScopedTmpfs::mount(f.dir, 64, why);
    // Mounting may not be possible where the tests run; the test is then skipped with the reason
    // instead of failing.
    if (!tmpfs) GTEST_SKIP() << why;
    {
        Log quiet;
        JsonFilePreferenceStore first(f.main(), quiet);
        first.set_int("Money_all", 900);
        // There has to be a good save before the disk fills up, or the check that it stays
        // untouched would have nothing to compare.
        ASSERT_TRUE(first.save());
    }
    Log log;
    JsonFilePreferenceStore store(f.main(), log);
    // Fill what is left of the disk.
    const fs::path filler = f.dir / "filler";
    {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // A whole block may no longer fit while some bytes are still free, so single bytes use up
        // the rest.
        const std::string byte(1, 'x');
        while (::write(fd, byte.data(), 1) > 0) {
        }
        ::close(fd);
    }
    // The 200 extra entries make the next save far larger than the one on disk. They stay in
    // memory, so the retry has to write them as well.
    for (int i = 0; i < 200; ++i) store.set_float("SizeUI" + std::to_string(i), 1.5f);
    expect_failure_told_once_and_retried(store, f, ENOSPC, [&] { fs::remove(filler); });
}

TEST_F(PrefsDamage, AReadOnlyFolderIsToldAndTheNextSaveTriesAgain) {
    const Folder f{root_ / "readonly"};
    // Root ignores folder modes; for root the folder is a tmpfs mounted read-only.
    const bool root = ::geteuid() == 0;
    std::string why;
    // Declared at test scope because the mount is still needed by both failing saves, by mend()
    // and by the final check.
    std::optional<test::ScopedTmpfs> tmpfs =
        root ? test::ScopedTmpfs::mount(f.dir, 256, why) : std::nullopt;
    if (root && !tmpfs) GTEST_SKIP() << "root ignores folder modes and " << why;
    // Makes the folder when there is no tmpfs; a directory that already exists is left as it is.
    fs::create_directories(f.dir);
    {
        Log quiet;
        JsonFilePreferenceStore first(f.main(), quiet);
        first.set_int("Money_all", 900);
        ASSERT_TRUE(first.save());
    }
    Log log;
    JsonFilePreferenceStore store(f.main(), log);
    // The two ways of blocking writes fail with different codes: folder modes give EACCES, a
    // read-only mount gives EROFS.
    int error = EACCES;
    if (tmpfs) {
        ASSERT_TRUE(tmpfs->remount_read_only()) << std::strerror(errno);
        error = EROFS;
    } else {
        // Read and exec stay, so files inside can still be opened and listed; creating or renaming
        // one needs the write right that is gone.
        fs::permissions(f.dir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    expect_failure_told_once_and_retried(store, f, error, [&] {
        // Remounting without MS_RDONLY makes the tmpfs writable again.
        if (tmpfs) {
            ::mount(nullptr, f.dir.c_str(), nullptr, MS_REMOUNT, nullptr);
        } else {
            fs::permissions(f.dir, fs::perms::owner_all);
        }
    });
}

}  // namespace
}  // namespace zv
