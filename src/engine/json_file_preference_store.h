#pragma once

// The saved game on disk: one JSON file (format: prefs_file_format.h), written so that a crash or
// power cut at any moment leaves either the previous save or the new one, never a mix, and a
// damaged file never costs the player more than it has to.
//
// Files beside the main one (prefs.json here):
//   prefs.json.bak        the previous save; what load() falls back to, and where a bad entry of
//                         the main file is taken from
//   prefs.json.damaged-N  a file that could not be used as it was, kept for the player or support;
//                         N counts up and an earlier one is never overwritten
//   prefs.json.lock       held by the game that owns the save (save_folder_lock.h)
//   prefs.json.tmp.PID, prefs.json.bak.tmp.PID
//                         scratch files of a save by process PID; one left behind by a crash is
//                         harmless and removed by the next game that owns the save
//
// What went wrong is told twice: one log line with the details, and a StoreNotice for the player.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/save_folder_lock.h"

namespace zv {

class JsonFilePreferenceStore final : public PreferenceStore {
  public:
    // The steps of save(), in order. link_backup and copy_backup are skipped when the file about
    // to be replaced is not to become the backup; copy_backup only runs where the file system has
    // no hard links.
    enum class SaveStep {
        create_folder,   // make the folder (and its parents) if missing
        write_temp,      // write the whole file to prefs.json.tmp.PID
        sync_temp,       // fsync it and close it
        link_backup,     // hard-link the current prefs.json as prefs.json.bak.tmp.PID
        copy_backup,     // or, without hard links, copy it there and fsync the copy
        replace_backup,  // rename that over prefs.json.bak
        replace_main,    // rename prefs.json.tmp.PID over prefs.json: the new save is in place
        sync_folder,     // fsync the folder so the renames survive a power cut
    };

    // Test seam for cutting a save short. Called before each step; returns 0 to carry on, an errno
    // value to make the step fail as its system call would (ENOSPC for a full disk), or kCrash to
    // stop dead right there, leaving the files exactly as a killed process would.
    using SaveStepHook = std::function<int(SaveStep)>;
    static constexpr int kCrash = -1;

    // Loads the file at once (see load()), so a constructed store already holds the saved game.
    // The log receives one line per load() or save() that finds something wrong (two when a load
    // mends the save and cannot write it back).
    //
    // `lock` is the game's hold on the save. When another game holds it, this store reads the
    // save without changing anything in its folder, and never saves. Without a lock (tests,
    // tools) the store acts as the owner.
    JsonFilePreferenceStore(std::filesystem::path path, Log& log,
                            std::unique_ptr<SaveFolderLock> lock = nullptr);

    // $XDG_DATA_HOME/zorvant/prefs.json, or ~/.local/share/zorvant/prefs.json when XDG_DATA_HOME is
    // unset, empty or relative (relative values are invalid for XDG and ignored), or a relative
    // zorvant/prefs.json when HOME is unset too.
    static std::filesystem::path default_path();

    // Replaces what is in memory with the file's content. A missing file means the backup, and a
    // missing backup means an empty store (first run, no message).
    //
    // A sound file with some unusable entries (a string where a tagged value belongs, a number out
    // of range, a key that is not text) keeps its good entries; each bad one is taken from the
    // backup when the backup has it, and is otherwise left out so its reader's default applies. A
    // copy of the file is kept aside, and the file is never made the backup. A file damaged as a
    // whole (cut off, not an object, no usable entry, unreadable) is moved aside and the backup
    // used instead. Either way what was mended is saved at once (with the same care as save()),
    // so the damage is found, kept and told about once.
    void load();

    // Writes every entry durably (see SaveStep); the file it replaces becomes the backup when it
    // is a sound save. A file that needed repair or is damaged is kept aside instead and the
    // backup left as it was. False, with one log line and (the first time in a row) a notice, when
    // the save could not be completed (the previous file is then still in place) or the folder
    // could not be synced (the new file is in place but may not survive a power cut). Never
    // throws. A failed save changes nothing in memory, so the next save tries again with
    // everything.
    bool save() override;

    // False when another running game owns the save.
    bool owns_save() const { return !lock_ || lock_->state() != SaveFolderLock::State::busy; }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path backup_path() const;

    void set_save_step_hook(SaveStepHook hook) { step_hook_ = std::move(hook); }

  private:
    struct Candidate;    // one file (main or backup) as read and decoded
    struct SaveAttempt;  // one save under way: its files, and why it stopped

    // Which file sits at a path; equal stamps mean the file was not replaced or rewritten since.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modified_ns = 0;
        bool operator==(const FileStamp&) const = default;
    };

    static std::optional<FileStamp> stamp_of(const std::filesystem::path& file);
    void use_main(Candidate& main);
    void recover(Candidate& main);
    void remove_stale_scratch_files() const;

    // The work of a save, also done by load() to write back what it mended: the steps below in
    // order, each false when the save has to stop.
    bool write_out();
    bool create_folder(SaveAttempt& save) const;
    bool write_temp(SaveAttempt& save, std::string_view text) const;
    bool keep_backup(SaveAttempt& save);
    bool replace_main(SaveAttempt& save);
    bool sync_folder(SaveAttempt& save) const;
    // What the file now at the main name is to become: true for the backup. False when it is
    // missing or was kept aside; `note` then tells what was done, `err` why that failed.
    bool prepare_current(std::string& note, int& err);
    int rotate_into_backup() const;
    // Runs `action` (0 or an errno value) as the step of a save, unless the test hook fails it.
    int run_step(SaveStep step, const std::function<int()>& action) const;
    // How a save that stopped ends: told, logged and (but for an injected crash) tidied up.
    bool abandon(const SaveAttempt& save);
    bool not_durable(const SaveAttempt& save);
    bool fail(const std::string& what, int err, const std::string& note);
    void tell_save_failed(int err);

    std::filesystem::path path_;
    Log& log_;
    std::unique_ptr<SaveFolderLock> lock_;
    SaveStepHook step_hook_;
    // The main file as last known (loaded from or written by us): while the file there still
    // matches, it needs no re-reading before it is replaced.
    std::optional<FileStamp> known_main_;
    // The known main file had bad entries: it must never become the backup. `copy_kept` says
    // whether a copy of it is already kept aside.
    bool known_main_repaired_ = false;
    bool known_main_copy_kept_ = false;
    bool failing_ = false;  // the last save failed and the player has been told
    bool refusal_logged_ = false;
};

}  // namespace zv
