#include "engine/json_file_preference_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/prefs_file_format.h"

namespace zv {

namespace {

namespace fs = std::filesystem;

// Damaged files are numbered; past this many something else is badly wrong and we stop counting.
constexpr int kMaxAsideFiles = 10000;

std::string error_text(int err) { return std::generic_category().message(err); }

// "what (No space left on device)"
std::string because(const std::string& what, int err) {
    return what + " (" + error_text(err) + ")";
}

// A system call's outcome as the steps of a save pass it on: 0 or an errno value.
int outcome(int result) { return result == 0 ? 0 : errno; }

// ---- Files --------------------------------------------------------------------------------------

struct FileRead {
    enum class State { missing, read, unreadable };
    State state = State::missing;
    std::string bytes;
    int error = 0;
};

FileRead read_whole_file(const fs::path& file) {
    FileRead result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        // ENOTDIR: a file sits where a folder on the way should be, so there is no file to read.
        const bool missing = result.error == ENOENT || result.error == ENOTDIR;
        result.state = missing ? FileRead::State::missing : FileRead::State::unreadable;
        return result;
    }
    struct stat st {};
    const bool stat_ok = ::fstat(fd, &st) == 0;
    if (!stat_ok || !S_ISREG(st.st_mode)) {
        result.error = !stat_ok ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        result.state = FileRead::State::unreadable;
        ::close(fd);
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            result.bytes.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result.error = errno;
            result.state = FileRead::State::unreadable;
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    result.state = FileRead::State::read;
    return result;
}

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// A file being created: written in full, then synced and closed. One dropped before it is synced is
// just closed, as a killed process would leave it. Plain write() has no user-space buffer, so once
// it returns everything is with the kernel and fsync() takes it to the disk.
class NewFile {
  public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (fd_ >= 0) ::close(fd_);
    }

    // Creates `file`, which must not exist, holding `bytes`. Returns 0 or an errno value.
    int write(const fs::path& file, std::string_view bytes) {
        fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) return errno;
        return write_all(fd_, bytes);
    }

    // Returns 0 or an errno value; the file is closed either way.
    int sync_and_close() {
        int err = ::fsync(fd_) == 0 ? 0 : errno;
        if (::close(std::exchange(fd_, -1)) != 0 && err == 0) err = errno;
        return err;
    }

  private:
    int fd_ = -1;
};

// Creates `file` (which must not exist) holding `bytes`, and fsyncs it. Returns 0 or an errno
// value.
int write_new_file(const fs::path& file, std::string_view bytes) {
    NewFile out;
    const int err = out.write(file, bytes);
    return err != 0 ? err : out.sync_and_close();
}

// Copies `from` to the new file `to` and fsyncs the copy. Returns 0 or an errno value.
int copy_to_new_file(const fs::path& from, const fs::path& to) {
    const FileRead source = read_whole_file(from);
    if (source.state != FileRead::State::read) return source.error;
    return write_new_file(to, source.bytes);
}

int fsync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

fs::path folder_of(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// mkdir -p, syncing each parent that gains a folder so a fresh install survives a power cut.
int make_folder(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    const fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder) {
        if (const int err = make_folder(parent)) return err;
    }
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    fsync_folder(folder_of(folder));
    return 0;
}

void remove_file(const fs::path& file) { ::unlink(file.c_str()); }

// Errors from link() that only mean "this file system has no hard links".
bool links_unsupported(int err) {
    return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EMLINK || err == ENOSYS;
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

// Scratch names carry the process id, so two processes that write one folder (a game and a tool,
// or a game that does not know about the lock) never write into each other's half-done file.
fs::path scratch_path(const fs::path& file, std::string_view kind) {
    return with_suffix(file, std::string(kind) + "." + std::to_string(::getpid()));
}

struct Aside {
    fs::path where;  // empty when keeping it failed
    int error = 0;
    bool already = false;  // an identical copy was kept earlier
};

// Keeps the file at `file` under the first free name file.damaged-N, never replacing one that
// exists; with `move` the original name is then freed. `bytes` is the content if it could be read
// (used to spot an identical earlier copy and to copy where hard links are missing).
Aside keep_aside(const fs::path& file, const std::string* bytes, bool move) {
    Aside result;
    for (int n = 1; n <= kMaxAsideFiles; ++n) {
        const fs::path aside = with_suffix(file, ".damaged-" + std::to_string(n));
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) {
            // The same damage seen again (the player restarted without saving): one copy is enough.
            if (bytes != nullptr) {
                FileRead earlier = read_whole_file(aside);
                if (earlier.state == FileRead::State::read && earlier.bytes == *bytes) {
                    if (move) remove_file(file);
                    result.where = aside;
                    result.already = true;
                    return result;
                }
            }
            continue;
        }
        int err = ::link(file.c_str(), aside.c_str()) == 0 ? 0 : errno;
        if (err != 0 && links_unsupported(err) && bytes != nullptr) {
            err = write_new_file(aside, *bytes);
        }
        if (err == EEXIST) continue;  // appeared meanwhile; take the next number
        if (err != 0) {
            result.error = err;
            return result;
        }
        if (move) remove_file(file);
        result.where = aside;
        return result;
    }
    result.error = EEXIST;
    return result;
}

std::string aside_note(const Aside& aside, bool moved) {
    if (aside.where.empty()) {
        if (aside.error == 0) return "left it as it is, since this run does not own the save";
        return std::string("could not ") + (moved ? "move it aside" : "keep a copy") + " (" +
               error_text(aside.error) + ")";
    }
    if (aside.already) return "it is already kept as " + aside.where.string();
    return std::string(moved ? "moved it to " : "kept a copy as ") + aside.where.string();
}

std::string problems_note(const std::vector<PrefsFileProblem>& problems) {
    std::string out = std::to_string(problems.size()) +
                      (problems.size() == 1 ? " bad entry (" : " bad entries (");
    constexpr std::size_t kShown = 3;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) {
        if (i > 0) out += "; ";
        out += problems[i].what;
    }
    if (problems.size() > kShown) {
        out += "; and " + std::to_string(problems.size() - kShown) + " more";
    }
    return out + ")";
}

// Entries that a file's problems cost: the bad ones, not a repeated key whose last value is used.
int lost_entries(const std::vector<PrefsFileProblem>& problems) {
    int n = 0;
    for (const auto& p : problems) n += p.value_kept ? 0 : 1;
    return n;
}

std::string joined(const std::vector<std::string>& notes) {
    std::string line = "prefs: ";
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i > 0) line += "; ";
        line += notes[i];
    }
    return line;
}

bool is_number(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

struct JsonFilePreferenceStore::Candidate {
    FileRead file;
    DecodedPrefsFile decoded;

    bool usable() const {
        return file.state == FileRead::State::read &&
               decoded.state != DecodedPrefsFile::State::damaged;
    }
    bool good() const { return usable() && decoded.state == DecodedPrefsFile::State::good; }
    bool missing() const { return file.state == FileRead::State::missing; }
    const std::string* bytes() const {
        return file.state == FileRead::State::read ? &file.bytes : nullptr;
    }
    // `also` (" too") goes before the details in brackets.
    std::string damage(std::string_view also = "") const {
        if (file.state == FileRead::State::unreadable) {
            return "cannot be read" + std::string(also) + " (" + error_text(file.error) + ")";
        }
        return "is damaged" + std::string(also) + " (" + decoded.reason + ")";
    }

    static Candidate of(const fs::path& path) {
        Candidate c;
        c.file = read_whole_file(path);
        if (c.file.state == FileRead::State::read) c.decoded = decode_prefs_file(c.file.bytes);
        return c;
    }
};

JsonFilePreferenceStore::JsonFilePreferenceStore(std::filesystem::path path, Log& log,
                                                 std::unique_ptr<SaveFolderLock> lock)
    : path_(std::move(path)), log_(log), lock_(std::move(lock)) {
    if (!owns_save()) {
        StoreNotice notice;
        notice.kind = StoreNotice::Kind::not_saving;
        notice.other_process = lock_->owner_process();
        notify(notice);
        log_.write("prefs: " + path_.string() + " belongs to another running game" +
                   (notice.other_process > 0
                        ? " (process " + std::to_string(notice.other_process) + ")"
                        : std::string()) +
                   "; this one reads it but will not save");
    }
    load();
}

std::filesystem::path JsonFilePreferenceStore::default_path() {
    const fs::path tail = fs::path("zorvant") / "prefs.json";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return fs::path(xdg) / tail;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / tail;
    return tail;
}

std::filesystem::path JsonFilePreferenceStore::backup_path() const {
    return with_suffix(path_, ".bak");
}

std::optional<JsonFilePreferenceStore::FileStamp> JsonFilePreferenceStore::stamp_of(
    const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modified_ns =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

// Scratch files of saves cut off by a crash: this process's own, those of processes that no
// longer run, and the fixed names older builds used. A live process's file is left alone.
void JsonFilePreferenceStore::remove_stale_scratch_files() const {
    const fs::path folder = folder_of(path_);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string name = path_.filename().string();
    std::vector<fs::path> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        for (const std::string_view kind : {".tmp", ".bak.tmp"}) {
            const std::string prefix = name + std::string(kind);
            if (file.substr(0, prefix.size()) != prefix) continue;
            const std::string_view rest = file.substr(prefix.size());
            if (rest.empty()) {
                stale.push_back(folder / std::string(file));
            } else if (rest[0] == '.' && is_number(rest.substr(1))) {
                int pid = 0;
                std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
                if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) {
                    stale.push_back(folder / std::string(file));
                }
            }
        }
    }
    ::closedir(dir);
    for (const fs::path& file : stale) remove_file(file);
}

void JsonFilePreferenceStore::load() {
    entries_.clear();
    known_main_.reset();
    known_main_repaired_ = false;
    known_main_copy_kept_ = false;
    if (owns_save()) remove_stale_scratch_files();

    Candidate main = Candidate::of(path_);
    const std::size_t told_before = notices_.size();
    if (main.usable()) {
        use_main(main);
    } else {
        recover(main);
    }
    // What was mended is written back at once, so the next start finds a sound save and has
    // nothing to tell again (the copies kept aside stay).
    if (owns_save() && (known_main_repaired_ || notices_.size() > told_before)) write_out();
}

// A sound main file: its good entries, and for each bad one the backup's value when it has one.
void JsonFilePreferenceStore::use_main(Candidate& main) {
    entries_ = std::move(main.decoded.entries);
    known_main_ = stamp_of(path_);
    if (main.good()) return;

    known_main_repaired_ = true;
    const fs::path backup = backup_path();
    Candidate bak = Candidate::of(backup);
    int restored = 0, reset = 0;
    for (const PrefsFileProblem& problem : main.decoded.problems) {
        if (problem.value_kept) continue;
        if (problem.key_readable && bak.usable()) {
            if (auto it = bak.decoded.entries.find(problem.key); it != bak.decoded.entries.end()) {
                entries_.insert_or_assign(problem.key, it->second);
                ++restored;
                continue;
            }
        }
        ++reset;
    }
    Aside aside;
    if (owns_save()) aside = keep_aside(path_, main.bytes(), false);
    known_main_copy_kept_ = !aside.where.empty();

    std::string line = "prefs: " + path_.string() + " has " + problems_note(main.decoded.problems);
    if (restored > 0) line += "; took " + std::to_string(restored) + " from " + backup.string();
    if (reset > 0) line += "; left out " + std::to_string(reset) + ", which read as their defaults";
    line += "; kept the other entries; " + aside_note(aside, false);
    log_.write(line);
    if (known_main_copy_kept_ && !aside.already) fsync_folder(folder_of(path_));
    if (owns_save() && restored + reset > 0) {
        StoreNotice notice;
        notice.kind = StoreNotice::Kind::repaired;
        notice.kept_as = aside.where.string();
        notice.restored = restored;
        notice.reset = reset;
        notify(notice);
    }
}

// The main file is missing or damaged as a whole: the backup, or nothing.
void JsonFilePreferenceStore::recover(Candidate& main) {
    const fs::path backup = backup_path();
    std::vector<std::string> notes;  // joined into the one log line
    bool changed_folder = false;
    StoreNotice notice;

    if (!main.missing()) {
        // Moved, not copied: a damaged file left at the main name would become the backup on the
        // next save and push out the good one.
        Aside aside;
        if (owns_save()) aside = keep_aside(path_, main.bytes(), true);
        changed_folder = !aside.where.empty();
        notice.kept_as = aside.where.string();
        notes.push_back(path_.string() + " " + main.damage());
        notes.push_back(aside_note(aside, true));
    }

    Candidate bak = Candidate::of(backup);
    if (bak.missing()) {
        if (main.missing()) return;  // first run
        notes.push_back("there is no backup, starting with empty preferences");
        notice.kind = StoreNotice::Kind::started_anew;
    } else if (bak.usable()) {
        entries_ = std::move(bak.decoded.entries);
        notice.kind = StoreNotice::Kind::restored;
        if (main.missing()) notes.push_back(path_.string() + " is missing");
        notes.push_back("using the backup " + backup.string());
        if (!bak.good()) {
            Aside aside;
            if (owns_save()) aside = keep_aside(backup, bak.bytes(), false);
            changed_folder = changed_folder || (!aside.where.empty() && !aside.already);
            notice.reset = lost_entries(bak.decoded.problems);
            notes.back() += ", which has " + problems_note(bak.decoded.problems) + " left out";
            notes.push_back(aside_note(aside, false));
        }
    } else {
        // A damaged backup is moved aside too: the next save would otherwise replace it unseen.
        Aside aside;
        if (owns_save()) aside = keep_aside(backup, bak.bytes(), true);
        changed_folder = changed_folder || !aside.where.empty();
        if (notice.kept_as.empty()) notice.kept_as = aside.where.string();
        notice.kind = StoreNotice::Kind::started_anew;
        notes.push_back((main.missing() ? path_.string() + " is missing and the backup "
                                        : std::string("the backup ")) +
                        backup.string() + " " + bak.damage(main.missing() ? "" : " too"));
        notes.push_back(aside_note(aside, true));
        notes.push_back("starting with empty preferences");
    }

    log_.write(joined(notes));
    if (changed_folder) fsync_folder(folder_of(path_));
    if (owns_save()) notify(notice);
}

bool JsonFilePreferenceStore::save() {
    if (!owns_save()) {
        if (!refusal_logged_) {
            log_.write("prefs: not saving " + path_.string() + ": another running game owns it");
            refusal_logged_ = true;
        }
        return false;
    }
    if (!write_out()) return false;
    ++save_count_;
    return true;
}

// ---- Saving -------------------------------------------------------------------------------------
//
// A save is a run of steps (SaveStep), each of which may stop it. The order is what keeps a save
// whole through a crash: the new file is on disk before it replaces anything, the backup is in
// place before the main file changes, and the folder is synced last.

struct JsonFilePreferenceStore::SaveAttempt {
    SaveAttempt(fs::path folder_, fs::path temp_)
        : folder(std::move(folder_)), temp(std::move(temp_)) {}

    fs::path folder;
    fs::path temp;     // the new file, until it replaces the main one
    std::string note;  // something found on the way that the log line must also mention
    // Why the save stopped: an errno value or kCrash, and the log's words for it.
    int error = 0;
    std::string what;

    // Always false, so that a step can end with `return err == 0 || save.stop(err, ...)`.
    bool stop(int err, std::string words) {
        error = err;
        what = std::move(words);
        return false;
    }
};

// The one place where the test hook cuts into a save: before each step it may fail the step or
// stop the save dead.
int JsonFilePreferenceStore::run_step(SaveStep step, const std::function<int()>& action) const {
    if (step_hook_) {
        if (const int fault = step_hook_(step)) return fault;
    }
    return action();
}

bool JsonFilePreferenceStore::write_out() {
    std::string text;
    if (std::string problem = encode_prefs_file(entries_, text); !problem.empty()) {
        return fail(problem, EILSEQ, "");
    }
    SaveAttempt save{folder_of(path_), scratch_path(path_, ".tmp")};
    if (!(create_folder(save) && write_temp(save, text) && keep_backup(save) &&
          replace_main(save))) {
        return abandon(save);
    }
    if (!sync_folder(save)) return not_durable(save);
    failing_ = false;
    if (!save.note.empty()) log_.write("prefs: saved " + path_.string() + "; " + save.note);
    return true;
}

bool JsonFilePreferenceStore::create_folder(SaveAttempt& save) const {
    const int err = run_step(SaveStep::create_folder, [&] { return make_folder(save.folder); });
    return err == 0 ||
           save.stop(err, because("cannot create the folder " + save.folder.string(), err));
}

bool JsonFilePreferenceStore::write_temp(SaveAttempt& save, std::string_view text) const {
    NewFile file;
    int err = run_step(SaveStep::write_temp, [&] {
        remove_file(save.temp);  // left by a save of ours that was cut off
        return file.write(save.temp, text);
    });
    if (err == 0) err = run_step(SaveStep::sync_temp, [&] { return file.sync_and_close(); });
    return err == 0 || save.stop(err, because("cannot write " + save.temp.string(), err));
}

// The file now at the main name becomes the backup when it is a sound save; prepare_current keeps
// any other one aside instead.
bool JsonFilePreferenceStore::keep_backup(SaveAttempt& save) {
    int err = 0;
    const bool becomes_backup = prepare_current(save.note, err);
    if (err != 0) return save.stop(err, std::exchange(save.note, {}));
    if (!becomes_backup) return true;
    err = rotate_into_backup();
    return err == 0 ||
           save.stop(err, because("cannot keep the backup " + backup_path().string(), err));
}

// Decides what becomes of the file at the main name before the new save replaces it. A sound save
// becomes the backup (true); a file that needed repair, or is damaged, is kept aside and the
// backup stays as it is (false, with `note` saying so); a missing one needs nothing (false).
bool JsonFilePreferenceStore::prepare_current(std::string& note, int& err) {
    const auto stamp = stamp_of(path_);
    const bool known = stamp && known_main_ && *stamp == *known_main_;
    if (known && !known_main_repaired_) return true;
    const fs::path backup = backup_path();
    const std::string backup_note = ::access(backup.c_str(), F_OK) == 0
                                        ? "; the backup " + backup.string() + " is kept as it was"
                                        : std::string("; there is no backup");
    if (known) {
        if (known_main_copy_kept_) return false;
        // The copy could not be kept at load; without it the bad file must not be replaced.
        FileRead current = read_whole_file(path_);
        const Aside aside = keep_aside(
            path_, current.state == FileRead::State::read ? &current.bytes : nullptr, false);
        if (aside.where.empty()) {
            err = aside.error;
            note = path_.string() + " had bad entries and " + aside_note(aside, false);
            return false;
        }
        known_main_copy_kept_ = true;
        return false;
    }
    Candidate current = Candidate::of(path_);
    if (current.missing()) return false;
    if (current.good()) return true;
    // Something else wrote it since we loaded or saved: it is kept, but never as the backup.
    const bool damaged = !current.usable();
    const Aside aside = keep_aside(path_, current.bytes(), damaged);
    if (aside.where.empty()) {
        err = aside.error;
        note = path_.string() + " " +
               (damaged ? current.damage() : "has " + problems_note(current.decoded.problems)) +
               " and " + aside_note(aside, damaged);
        return false;
    }
    note = "found " + path_.string() + " " +
           (damaged ? current.damage() : "with " + problems_note(current.decoded.problems)) + "; " +
           aside_note(aside, damaged) + backup_note;
    return false;
}

// Hard-links the file at the main name under the backup's scratch name (or copies it there where
// the file system has no hard links) and renames that over the backup. Returns 0, an errno value
// or kCrash.
int JsonFilePreferenceStore::rotate_into_backup() const {
    const fs::path backup = backup_path();
    const fs::path backup_temp = scratch_path(path_, ".bak.tmp");
    remove_file(backup_temp);
    int err = run_step(SaveStep::link_backup,
                       [&] { return outcome(::link(path_.c_str(), backup_temp.c_str())); });
    if (links_unsupported(err)) {
        err = run_step(SaveStep::copy_backup, [&] { return copy_to_new_file(path_, backup_temp); });
    }
    if (err == 0) {
        err = run_step(SaveStep::replace_backup,
                       [&] { return outcome(::rename(backup_temp.c_str(), backup.c_str())); });
    }
    // Also after a rename that worked: after a save cut off just before replace_main, the backup
    // already is the current file, and rename() between two links to one file does nothing and
    // leaves the scratch name.
    if (err != kCrash) remove_file(backup_temp);
    return err;
}

bool JsonFilePreferenceStore::replace_main(SaveAttempt& save) {
    const int err = run_step(SaveStep::replace_main,
                             [&] { return outcome(::rename(save.temp.c_str(), path_.c_str())); });
    if (err != 0) {
        return save.stop(err, because("cannot replace it with " + save.temp.string(), err));
    }
    known_main_ = stamp_of(path_);
    known_main_repaired_ = false;
    known_main_copy_kept_ = false;
    return true;
}

bool JsonFilePreferenceStore::sync_folder(SaveAttempt& save) const {
    const int err = run_step(SaveStep::sync_folder, [&] { return fsync_folder(save.folder); });
    return err == 0 || save.stop(err, error_text(err));
}

// A save stopped before the new file replaced the main one: the previous save is still in place.
// A crash injected by a test leaves every file as a killed process would.
bool JsonFilePreferenceStore::abandon(const SaveAttempt& save) {
    if (save.error == kCrash) return false;
    remove_file(save.temp);
    return fail(save.what, save.error, save.note);
}

// The new file is in place, but its folder could not be synced, so it may not survive a power cut.
bool JsonFilePreferenceStore::not_durable(const SaveAttempt& save) {
    if (save.error == kCrash) return false;
    log_.write("prefs: saved " + path_.string() + " but could not flush the folder " +
               save.folder.string() + " to disk (" + save.what +
               "); the save may not survive a power cut" +
               (save.note.empty() ? "" : "; " + save.note));
    tell_save_failed(save.error);
    return false;
}

bool JsonFilePreferenceStore::fail(const std::string& what, int err, const std::string& note) {
    log_.write("prefs: could not save " + path_.string() + ": " + what +
               "; the previous save is unchanged" + (note.empty() ? "" : "; " + note));
    tell_save_failed(err);
    return false;
}

// The player hears of failing saves once, until a save works again.
void JsonFilePreferenceStore::tell_save_failed(int err) {
    if (failing_) return;
    StoreNotice notice;
    notice.kind = StoreNotice::Kind::save_failed;
    notice.error = err > 0 ? err : EIO;
    notify(notice);
    failing_ = true;
}

}  // namespace zv
