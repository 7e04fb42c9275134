#pragma once

// The saved game on disk: one JSON file, written so that a crash or power cut at any moment leaves
// either the previous save or the new one, never a mix, and a damaged file never costs the player
// more than it has to.
//
// File format: one JSON object, one member per key, each value tagged with its type so an int never
// comes back as a float or the other way round:
//
//   {
//     "AudioSoundVolume": {"f": 0.8},
//     "Money_all": {"i": 500}
//   }
//
// "i" holds a 32-bit integer. "f" holds a float as a JSON number, written with the fewest digits
// that read back to the very same float (so -0.0, denormals and FLT_MAX survive bit for bit).
// JSON numbers cannot carry infinities or NaN, so those are strings: "inf", "-inf", and
// "nan(0x7fc00000)" with the float's bit pattern so the sign and payload survive too.
//
// Files beside the main one (prefs.json here):
//   prefs.json.bak        the previous save; what load() falls back to
//   prefs.json.damaged-N  a file that could not be used as it was, kept for the player or support;
//                         N counts up and an earlier one is never overwritten
//   prefs.json.tmp, prefs.json.bak.tmp
//                         scratch files of a save; one left behind by a crash is harmless and
//                         replaced by the next save

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/log.h"
#include "engine/preference_store.h"

namespace zv {

class JsonFilePreferenceStore final : public PreferenceStore {
public:
    // The steps of save(), in order. link_backup and copy_backup are skipped when there is no
    // previous file; copy_backup only runs where the file system has no hard links.
    enum class SaveStep {
        create_folder,   // make the folder (and its parents) if missing
        write_temp,      // write the whole file to prefs.json.tmp
        sync_temp,       // fsync prefs.json.tmp and close it
        link_backup,     // hard-link the current prefs.json as prefs.json.bak.tmp
        copy_backup,     // or, without hard links, copy it there and fsync the copy
        replace_backup,  // rename prefs.json.bak.tmp over prefs.json.bak
        replace_main,    // rename prefs.json.tmp over prefs.json: the new save is in place
        sync_folder,     // fsync the folder so the renames survive a power cut
    };

    // Test seam for cutting a save short. Called before each step; returns 0 to carry on, an errno
    // value to make the step fail as its system call would (ENOSPC for a full disk), or kCrash to
    // stop dead right there, leaving the files exactly as a killed process would.
    using SaveStepHook = std::function<int(SaveStep)>;
    static constexpr int kCrash = -1;

    // Loads the file at once (see load()), so a constructed store already holds the saved game.
    // The log receives at most one line per load() or save().
    JsonFilePreferenceStore(std::filesystem::path path, Log& log);

    // $XDG_DATA_HOME/zorvant/prefs.json, or ~/.local/share/zorvant/prefs.json when XDG_DATA_HOME is
    // unset, empty or relative (relative values are invalid for XDG and ignored), or a relative
    // zorvant/prefs.json when HOME is unset too.
    static std::filesystem::path default_path();

    // Replaces what is in memory with the file's content. A missing file means the backup, and a
    // missing backup means an empty store (first run, no message). A damaged file is moved aside
    // and the backup used instead, with one log line saying what was wrong and what was done.
    //
    // A file that is sound JSON but holds some unusable entries (a string where a tagged value
    // belongs, an int out of range) keeps its good entries: dropping a whole career for one bad
    // value would be worse than losing that value. The skipped entries are named in the log line
    // and a copy of the file is kept aside so nothing vanishes unseen. A file whose shape is wrong
    // as a whole (not an object, or no usable entry at all) is treated as damaged.
    void load();

    // Writes every entry durably (see SaveStep); the file it replaces becomes the backup, unless
    // that file is damaged, in which case it is moved aside and the backup left alone. False, with
    // one log line, when the save could not be completed (the previous file is then still in
    // place) or the folder could not be synced (the new file is in place but may not survive a
    // power cut). Never throws.
    bool save() override;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path backup_path() const;

    void set_save_step_hook(SaveStepHook hook) { step_hook_ = std::move(hook); }

private:
    // Which file sits at a path; equal stamps mean the file was not replaced or rewritten since.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modified_ns = 0;
        bool operator==(const FileStamp&) const = default;
    };

    static std::optional<FileStamp> stamp_of(const std::filesystem::path& file);
    int step_fault(SaveStep step) const;

    std::filesystem::path path_;
    Log& log_;
    SaveStepHook step_hook_;
    // The main file as last known sound (loaded from or written by us). Before it becomes the
    // backup it must be checked; while this still matches, the check needs no re-reading.
    std::optional<FileStamp> verified_main_;
};

}  // namespace zv
