#pragma once

// The automation console: a line-based script run against the real game. One command per line,
// '#' starts a comment. Every get, prefs get, until and expect prints one JSON line; the game's
// diagnostic lines print as {"log": "..."}. Exit codes: 0 done, 1 an expect failed, 2 a malformed
// line or an unknown name. A line that stops the script prints one JSON line on the error stream,
// {"line":N,"error":"..."}. Text that is not UTF-8 is printed with each bad byte as \xHH, so every
// line is valid JSON. Players' bots and our own checks rely on these names and formats.

#include <climits>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/console_expr.h"

namespace zv {

class Engine;

class Console {
  public:
    // A command's words after its name; throws ExprError (exit 2) or ConsoleFailure (exit 1).
    using Command = std::function<void(Console&, const std::vector<std::string>& args)>;

    Console(Engine& engine, std::ostream& out, std::ostream& err);
    ~Console();

    // Runs a whole script; returns the exit code.
    int run(std::istream& script);
    // Runs one line (numbered for messages); returns 0, 1 or 2.
    int run_line(const std::string& line, int number);

    void add_command(const std::string& name, Command command);
    Engine& engine() { return engine_; }
    const ConsoleExpr& expr() const { return expr_; }
    int line_number() const { return line_; }
    // Prints {"line":N,"expr":...,"value":...} plus extra members.
    void print_value(const std::string& expr, const nlohmann::json& value,
                     const nlohmann::json& extra = nullptr);
    void run_frames(int n);
    int frames_for(double seconds) const;
    // The most frames one line may run (frames, seconds, until); more is an error. Unlimited
    // unless a caller that must stay quick (the fuzzing harness) lowers it.
    void set_frame_limit(int frames) { frame_limit_ = frames; }
    void check_frames(int frames, const char* command) const;

    static std::vector<std::string> split(const std::string& line);

  private:
    void add_builtin_commands();
    void load(const std::vector<std::string>& args);
    void until(const std::vector<std::string>& args);
    void call(const std::vector<std::string>& args);
    void prefs(const std::vector<std::string>& args);
    void expect(const std::vector<std::string>& args);
    void report(int number, const std::string& message);

    Engine& engine_;
    ConsoleExpr expr_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command> commands_;
    int line_ = 0;
    int frame_limit_ = INT_MAX;
};

// An `expect` that did not hold.
class ConsoleFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zv
