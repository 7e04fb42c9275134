// The game's own executable in a window, as a player starts it: how long until the first picture
// is on screen and until the picture first stands still (the start-up screen settled), then the
// CPU the process takes while the screen stays idle for 10 s, in % of one core. Two screens: the
// consent question of a first start (the start-up scene) and the main menu. Goals: the first
// picture within 0.3 s, settled within 0.6 s on a cold start, at most 50 % of one core idle.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_idle_menu [--seconds 10] [--rounds 3]
//       [--binary PATH]   (another build of the game, to compare)
//
// Each round starts a fresh process with an empty save in a temporary folder. The X server's own
// work (it copies each picture shown) is not counted.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Screen {
    const char* name;
    std::vector<std::string> args;  // after the executable
};

struct Result {
    double first_picture = -1.0;  // seconds after the process was started
    double settled = -1.0;
    double cpu_percent = -1.0;
};

double seconds_since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// utime + stime of a process, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // Fields after the name: state is 3; utime and stime are 14 and 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Result run(const std::string& binary, const Screen& screen, double idle_seconds,
           const std::string& folder) {
    Result out;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return out;
    std::string prefs = folder + "/prefs.json";
    std::filesystem::remove(prefs);
    auto started = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipe_fds[1], STDERR_FILENO);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        setenv("ZORVANT_STARTUP_LOG", "1", 1);
        std::vector<std::string> args = {binary, "--prefs", prefs};
        args.insert(args.end(), screen.args.begin(), screen.args.end());
        std::vector<char*> raw;
        for (std::string& a : args) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(binary.c_str(), raw.data());
        std::_Exit(127);
    }
    close(pipe_fds[1]);
    fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
    std::string pending;
    // Read the game's log until the picture settles (or 10 s pass).
    while (out.settled < 0.0 && seconds_since(started) < 10.0) {
        pollfd p{pipe_fds[0], POLLIN, 0};
        poll(&p, 1, 5);
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0)
            pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;
             pending.erase(0, eol + 1)) {
            std::string line = pending.substr(0, eol);
            if (line.find("startup: first picture shown") != std::string::npos)
                out.first_picture = seconds_since(started);
            if (line.find("startup: the picture settled") != std::string::npos)
                out.settled = seconds_since(started);
        }
        if (n == 0) break;  // the game is gone
    }
    // A second to be sure nothing is still on its way, then the idle stretch.
    usleep(1000 * 1000);
    double cpu0 = cpu_seconds(child);
    auto t0 = Clock::now();
    usleep(static_cast<useconds_t>(idle_seconds * 1e6));
    double cpu1 = cpu_seconds(child);
    double wall = seconds_since(t0);
    if (cpu0 >= 0.0 && cpu1 >= 0.0) out.cpu_percent = (cpu1 - cpu0) / wall * 100.0;
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipe_fds[0]);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    int rounds = 3;
    std::string binary = ZORVANT_BINARY;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::max(1.0, std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--binary"))
            binary = argv[++i];
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "bench_idle_menu: no display (run it under xvfb-run)\n");
        return 2;
    }
    std::string folder =
        (std::filesystem::temp_directory_path() / ("zorvant-idle-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    const Screen screens[] = {
        {"consent", {}},  // a first start: the start-up scene asks for consent and waits
        {"menu", {"--scene", "Menu"}},
    };
    std::printf(
        "# %s; %d rounds, idle for %.0f s each; seconds after the process started, CPU in %% of "
        "one core\n",
        binary.c_str(), rounds, seconds);
    std::printf("%-8s %5s %13s %9s %9s\n", "screen", "round", "first_picture", "settled",
                "idle_cpu");
    int failed = 0;
    for (int r = 1; r <= rounds; ++r)
        for (const Screen& s : screens) {
            Result res = run(binary, s, seconds, folder);
            if (res.first_picture < 0.0 || res.cpu_percent < 0.0) failed = 1;
            std::printf("%-8s %5d %13.3f %9.3f %8.1f%%\n", s.name, r, res.first_picture,
                        res.settled, res.cpu_percent);
            std::fflush(stdout);
        }
    std::filesystem::remove_all(folder);
    return failed;
}
