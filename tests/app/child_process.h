#pragma once

// The game as a separate process, for the tests that must see it as the system does: its exit
// code (a crash is not an error line), two games at once on one save, a game killed mid-save.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace zv::test {

class ChildProcess {
  public:
    // Starts `args` (args[0] the program) with pipes for its standard streams.
    explicit ChildProcess(const std::vector<std::string>& args) {
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
            ::pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        stdin_ = in[1];
        stdout_ = out[0];
        stderr_ = err[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        for (int fd : {stdin_, stdout_, stderr_})
            if (fd >= 0) ::close(fd);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    void send(const std::string& text) {
        if (stdin_ < 0) return;
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(stdin_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    void close_input() {
        if (stdin_ >= 0) ::close(stdin_);
        stdin_ = -1;
    }

    // The next whole line of standard output, waiting up to `timeout`; false at its end or on time.
    bool read_line(std::string& line,
                   std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto nl = out_buffer_.find('\n'); nl != std::string::npos) {
                line = out_buffer_.substr(0, nl);
                out_buffer_.erase(0, nl + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !fill(stdout_, out_buffer_, static_cast<int>(left.count())))
                return false;
        }
    }

    // Sends SIGKILL at once, as a power cut or the system would.
    void kill() {
        if (pid_ > 0 && !exited_) ::kill(pid_, SIGKILL);
    }

    // Waits for the end, reading both outputs to their ends; a child still running after `limit`
    // is killed. The exit code, or 128 + the signal that ended it (134 for an abort, as a shell
    // reports it).
    int wait(std::chrono::seconds limit = std::chrono::seconds(300)) {
        if (pid_ <= 0) return -1;
        close_input();
        const auto deadline = std::chrono::steady_clock::now() + limit;
        bool out_open = stdout_ >= 0, err_open = stderr_ >= 0;
        while (out_open || err_open) {
            pollfd p[2] = {{out_open ? stdout_ : -1, POLLIN, 0},
                           {err_open ? stderr_ : -1, POLLIN, 0}};
            ::poll(p, 2, 100);
            if (out_open && (p[0].revents & (POLLIN | POLLHUP)))
                out_open = read_some(stdout_, out_buffer_);
            if (err_open && (p[1].revents & (POLLIN | POLLHUP)))
                err_open = read_some(stderr_, err_buffer_);
            if (std::chrono::steady_clock::now() > deadline) kill();
        }
        if (!exited_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            exited_ = true;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return code_;
    }

    // What is left of standard output (after wait(): all of it not yet read by read_line).
    const std::string& out() const { return out_buffer_; }
    const std::string& err() const { return err_buffer_; }

  private:
    // Reads what is there within `timeout_ms`; false at the end of the stream or on time.
    static bool fill(int fd, std::string& buffer, int timeout_ms) {
        if (fd < 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeout_ms) <= 0) return false;
        return read_some(fd, buffer);
    }
    // One read; false at the end of the stream.
    static bool read_some(int fd, std::string& buffer) {
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int stdin_ = -1, stdout_ = -1, stderr_ = -1;
    std::string out_buffer_, err_buffer_;
    bool exited_ = false;
    int code_ = -1;
};

}  // namespace zv::test
