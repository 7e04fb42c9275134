#pragma once

// One running game owns a save at a time. Two games that both load and save one file would each
// write back their own copy and undo the other's progress, so the owner holds an advisory lock on
// a file beside the save ("prefs.json.lock") for as long as it runs; a second game sees the lock
// taken and runs without saving. The kernel drops the lock when the owner exits or is killed, so
// a crash never leaves the save locked. The lock file holds the owner's process id, for messages.

#include <filesystem>

namespace zv {

class SaveFolderLock {
  public:
    enum class State {
        held,         // this process owns the save
        busy,         // another running game owns it
        unavailable,  // no lock could be made (a read-only folder, say): nothing to guard
    };

    // Creates the save's folder when it is missing, then tries the lock without waiting.
    static SaveFolderLock acquire(const std::filesystem::path& save_file);

    SaveFolderLock(SaveFolderLock&& other) noexcept;
    SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;
    ~SaveFolderLock();

    State state() const { return state_; }
    const std::filesystem::path& path() const { return path_; }
    // busy: the owner's process id as it wrote it, 0 when unknown.
    int owner_process() const { return owner_process_; }
    // unavailable: why, as an errno value.
    int error() const { return error_; }

    static std::filesystem::path lock_path_for(const std::filesystem::path& save_file);

  private:
    SaveFolderLock() = default;

    std::filesystem::path path_;
    int fd_ = -1;
    State state_ = State::unavailable;
    int owner_process_ = 0;
    int error_ = 0;
};

}  // namespace zv
