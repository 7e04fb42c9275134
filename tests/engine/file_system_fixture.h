#pragma once

// Real file-system conditions for the save's tests: a small tmpfs that fills up, a folder mounted
// read-only, a file this process may not read. Root ignores file modes, so for root these take
// the kernel's own ways (a private mount namespace, dropped capabilities); where neither works the
// test says why it skips.

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace zv::test {

// A tmpfs of `kilobytes` mounted at `folder` in a mount namespace of this process's own, so the
// host never sees it (and a test killed halfway leaves nothing mounted behind).
class ScopedTmpfs {
  public:
    static std::optional<ScopedTmpfs> mount(const std::filesystem::path& folder, int kilobytes,
                                            std::string& why) {
        static bool own_namespace = false;
        if (!own_namespace) {
            if (::unshare(CLONE_NEWNS) != 0) {
                why = std::string("cannot make a mount namespace (") + std::strerror(errno) +
                      "): a tmpfs needs root";
                return std::nullopt;
            }
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                why = std::string("cannot make the mounts private (") + std::strerror(errno) + ")";
                return std::nullopt;
            }
            own_namespace = true;
        }
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = std::string("cannot mount a tmpfs (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        return ScopedTmpfs(folder);
    }

    ScopedTmpfs(ScopedTmpfs&& other) noexcept : folder_(std::move(other.folder_)) {
        other.folder_.clear();
    }
    ScopedTmpfs& operator=(ScopedTmpfs&&) = delete;
    ~ScopedTmpfs() {
        if (!folder_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
    }

    bool remount_read_only() {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    explicit ScopedTmpfs(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
};

// While alive, file modes hold for this process even when it runs as root: the capabilities that
// override them are out of its effective set (and come back afterwards).
class WithoutFileRights {
  public:
    WithoutFileRights() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutFileRights() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

}  // namespace zv::test
