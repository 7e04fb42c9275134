#include "engine/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

namespace zv {

namespace {

int read_process_id(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    int pid = 0;
    std::from_chars(text, text + n, pid);
    return pid > 0 ? pid : 0;
}

// The id is written over the old one in a field of fixed width, never by truncating the file
// first: some file systems flush a file that is truncated and rewritten when it is closed, which
// would cost every start a disk write. Only a hint for messages: no fsync, and a failed write
// changes nothing about the lock.
constexpr std::size_t kIdWidth = 16;

void write_process_id(int fd) {
    std::string text = std::to_string(::getpid());
    text.resize(kIdWidth - 1, ' ');
    text += '\n';
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

std::filesystem::path SaveFolderLock::lock_path_for(const std::filesystem::path& save_file) {
    std::filesystem::path lock = save_file;
    lock += ".lock";
    return lock;
}

SaveFolderLock SaveFolderLock::acquire(const std::filesystem::path& save_file) {
    SaveFolderLock lock;
    lock.path_ = lock_path_for(save_file);
    std::error_code ec;
    if (const auto folder = lock.path_.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, ec);
    }
    bool writable = true;
    int fd = ::open(lock.path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EACCES) {
        // A lock file left by another user of this folder still locks when opened to read.
        writable = false;
        fd = ::open(lock.path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        lock.error_ = errno;
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            lock.state_ = State::busy;
            lock.owner_process_ = read_process_id(fd);
        } else {
            lock.error_ = err;  // a file system without locks
        }
        ::close(fd);
        return lock;
    }
    if (writable) write_process_id(fd);
    lock.fd_ = fd;
    lock.state_ = State::held;
    return lock;
}

SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept { *this = std::move(other); }

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        state_ = other.state_;
        owner_process_ = other.owner_process_;
        error_ = other.error_;
        other.fd_ = -1;
        other.state_ = State::unavailable;
    }
    return *this;
}

SaveFolderLock::~SaveFolderLock() {
    // Closing the last descriptor drops the lock. The file stays: removing it would let a game
    // that opened it a moment earlier lock a file no longer in the folder.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace zv
