/*
 * Turns lines of text into actions on a running engine and prints the answers as JSON. A line is
 * checked for UTF-8, cut at its comment, split into words and handed to the command registered
 * under the first word; exceptions thrown on the way become an error line and an exit code.
 * Commands share the console's engine, its expression resolver and the current line number, which
 * is set before a command runs so that printed values can carry it. Game time moves only when a
 * command runs frames, so setting an input and letting the game act on it take separate lines. The
 * engine must outlive the console, whose destructor still reaches into its log.
 */
#include "app/console.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/delivery_console.h"
#include "app/sound_console.h"
#include "app/ui_properties.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "engine/text_utf8.h"
#include "platform/ad_network.h"

namespace zv {

using nlohmann::json;

namespace {

// The counts leave out the command's own name but include a sub-verb: `prefs get KEY` is checked
// as 2 words.
void need(const std::vector<std::string>& args, std::size_t min, std::size_t max,
          const char* usage) {
    if (args.size() < min || args.size() > max) throw ExprError(std::string("usage: ") + usage);
}

// The longest stretch of frame time one command may run: a day, far past any level and short of
// where frame counts stop fitting an int.
constexpr double kMaxSeconds = 86400.0;

// Takes the number only if it uses up the whole word, so "12abc" and "" are refused. from_chars
// reads a point as the decimal mark whatever the locale, which keeps scripts portable.
double to_number(const std::string& s, const char* what) {
    double v = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
    auto [end, ec] = std::from_chars(first, last, v);
    // Tested before the general check, which would otherwise call a well-formed number such as
    // 1e999 "not a number".
    if (ec == std::errc::result_out_of_range)
        throw ExprError(std::string("number out of range for ") + what + ": " + s);
    // from_chars accepts "inf" and "nan", so finiteness needs its own test; the range checks of
    // the callers would let a NaN through.
    if (ec != std::errc() || end != last || first == last || !std::isfinite(v))
        throw ExprError(std::string("not a number for ") + what + ": " + s);
    return v;
}

float to_float(const std::string& s, const char* what) {
    double v = to_number(s, what);
    // Checked before the cast, because converting a double outside float's range is undefined:
    // 1e39 is refused here.
    if (std::fabs(v) > FLT_MAX)
        throw ExprError(std::string("number out of range for ") + what + ": " + s);
    return static_cast<float>(v);
}

int to_int(const std::string& s, const char* what) {
    double v = to_number(s, what);
    // The value decides, not the spelling: "3.0" and "1e3" pass as 3 and 1000, "2.5" is refused. A
    // double holds any 32-bit integer exactly, so nothing is rounded on the way.
    if (v != std::floor(v))
        throw ExprError(std::string("not a whole number for ") + what + ": " + s);
    if (v < INT32_MIN || v > INT32_MAX)
        throw ExprError(std::string("number out of range for ") + what + ": " + s);
    return static_cast<int>(v);
}

double to_seconds(const std::string& s, const char* what) {
    double v = to_number(s, what);
    // Zero is allowed, and comes out as no frames at all in frames_for.
    if (v < 0) throw ExprError(std::string(what) + " cannot be negative");
    if (v > kMaxSeconds)
        throw ExprError(std::string("number out of range for ") + what + ": " + s + " (at most " +
                        std::to_string(static_cast<int>(kMaxSeconds)) + " seconds)");
    return v;
}

// The JSON text of a console line. Text from outside (a key, a label set by a script) may hold
// bytes that are not UTF-8, which JSON cannot carry: those are written as \xHH instead.
template <class J>
J with_valid_text(const J& j) {
    // Works down through arrays and objects and rebuilds them as the same JSON type, so an
    // ordered_json line keeps its member order. Numbers, booleans and null come back unchanged at
    // the end.
    if (j.is_string()) return escape_invalid_utf8(j.template get_ref<const std::string&>());
    if (j.is_array()) {
        J out = J::array();
        for (const auto& e : j) out.push_back(with_valid_text(e));
        return out;
    }
    if (j.is_object()) {
        J out = J::object();
        // Keys are escaped as well as values, since a bad byte in either makes dump throw. Should
        // two keys escape to the same text, the later one replaces the earlier.
        for (auto it = j.begin(); it != j.end(); ++it)
            out[escape_invalid_utf8(it.key())] = with_valid_text(it.value());
        return out;
    }
    return j;
}

template <class J>
std::string json_line(const J& j) {
    // dump throws type_error on a string that is not UTF-8. The escaped copy of the whole tree is
    // built only then, so ordinary lines don't pay for it.
    try {
        return j.dump();
    } catch (const nlohmann::json::type_error&) {
        return with_valid_text(j).dump();
    }
}

}  // namespace

Console::Console(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), expr_(engine), out_(out), err_(err) {
    // Lines written before the console was attached (what the save's loader found at start) come
    // first: the log hands them to its new sink.
    engine_.log().set_sink([this](std::string_view line) {
        out_ << json_line(json{{"log", std::string(line)}}) << "\n";
    });
    // The built-in commands go in first. add_command overwrites, so a group added later that
    // reuses a name takes that command over.
    add_builtin_commands();
    add_ui_commands(*this);
    add_delivery_console(*this);
    add_sound_console(*this);
}

// The log's sink captures this console, so it has to be removed before the console goes; a later
// log line would otherwise call into a dead object.
Console::~Console() { engine_.log().set_sink(nullptr); }

void Console::add_command(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

// Words keep their quotes and brackets, so a caller can still tell quoted text from a bare word:
// `set A.b "two words"` gives three words, the last with its quotes, which unquote removes.
std::vector<std::string> Console::split(const std::string& line) {
    // Words split at spaces; "double quoted" words keep spaces and JSON escapes, [bracketed] words
    // keep theirs so a vector can be written as [1, 2, 3].
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::size_t start = i;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
            // A backslash steps over the character after it, so \" does not end the word. A line
            // ending in a backslash inside quotes carries i one past the end, hence >= and not ==.
            if (i >= line.size()) throw ExprError("unclosed quote");
            // The closing quote ends the word even with no space after it: "a"b makes two words.
            ++i;
        } else {
            // Brackets nest and may open in the middle of a word; spaces split again once depth is
            // back to 0. An unclosed [ takes the rest of the line into the word.
            int depth = 0;
            while (i < line.size() &&
                   (depth > 0 || !std::isspace(static_cast<unsigned char>(line[i])))) {
                if (line[i] == '[') ++depth;
                if (line[i] == ']') --depth;
                ++i;
            }
        }
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

namespace {
// A quoted word stands for its text.
std::string unquote(const std::string& word) {
    if (word.size() >= 2 && word.front() == '"') {
        try {
            return json::parse(word).get<std::string>();
        } catch (const json::exception&) {
            throw ExprError("malformed quoted text: " + word);
        }
    }
    return word;
}
}  // namespace

void Console::print_value(const std::string& expr, const json& value, const json& extra) {
    // Members in reading order: line, expr, value, then the extras.
    nlohmann::ordered_json line = {{"line", line_}, {"expr", expr}, {"value", value}};
    // The default extra is null, which adds nothing.
    if (extra.is_object())
        for (auto& [k, v] : extra.items()) line[k] = v;
    out_ << json_line(line) << "\n";
    // Flushed at each value, so a program driving the console through a pipe can read the answer
    // before it sends the next line.
    out_.flush();
}

// Runs all n frames even if the game asks to quit during them; run looks at that request between
// lines.
void Console::run_frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame();
}

// Called before the first frame is run, so a refused line has not moved the game on. Exactly the
// limit is still allowed.
void Console::check_frames(int frames, const char* command) const {
    if (frames > frame_limit_)
        throw ExprError(std::string(command) + " would run " + std::to_string(frames) +
                        " frames, more than the " + std::to_string(frame_limit_) +
                        " one line may run here");
}

// Rounds up to whole frames. At 1/60 s a frame, 0.51 s is 30.6 frames and gives 31. The 1e-9
// absorbs division error: 0.5 s must give 30 even if the quotient lands a hair above it. Counts
// too large for an int are capped, as the cast would be undefined, and check_frames then judges
// the result.
int Console::frames_for(double seconds) const {
    const double frames = std::ceil(seconds / engine_.time().frame_time - 1e-9);
    return frames >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(frames);
}

int Console::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the script's
        // own line. The first nonzero code ends the script.
        int code = run_line(line, ++number);
        if (code != 0) return code;
        // Tested after the line's code, so a quit ends the script with 0 and the remaining lines
        // are not run.
        if (engine_.app().quit_requested) break;
    }
    return 0;
}

int Console::run_line(const std::string& raw, int number) {
    line_ = number;
    // Names, keys and texts are UTF-8 everywhere in the game; a line that is not is malformed.
    if (const std::size_t bad = first_invalid_utf8(raw); bad != std::string::npos) {
        char byte[8];
        // Without the cast to unsigned char, a byte such as 0xC3 could be sign-extended and print
        // as 0xFFFFFFC3.
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(raw[bad]));
        report(number,
               "the line is not UTF-8 text: byte " + std::to_string(bad + 1) + " is " + byte);
        return 2;
    }
    std::string line = raw;
    // '#' starts a comment, except inside quotes.
    bool quoted = false;
    // In `prefs get "a#b" # note` the first # is inside quotes and stays; the line is cut at the
    // second. A # in the middle of a bare word cuts there as well.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        if (line[i] == '#' && !quoted) {
            line.resize(i);
            break;
        }
    }
    // Nothing is rolled back when a command throws: frames already run and values already set
    // remain. ConsoleFailure is itself a std::exception, so its handler must stay above the
    // general one, or a failed expect would return 2 instead of 1.
    try {
        std::vector<std::string> words = split(line);
        // A blank line, or one holding only a comment, succeeds without doing anything.
        if (words.empty()) return 0;
        auto it = commands_.find(words.front());
        if (it == commands_.end()) throw ExprError("unknown command " + words.front());
        std::vector<std::string> args(words.begin() + 1, words.end());
        it->second(*this, args);
        return 0;
    } catch (const ConsoleFailure& e) {
        report(number, e.what());
        return 1;
    } catch (const ExprError& e) {
        report(number, e.what());
        return 2;
    } catch (const std::exception& e) {
        // Whatever a line does, the script ends with a message, never with the game torn down.
        report(number, std::string("the line could not be run: ") + e.what());
        return 2;
    }
}

void Console::report(int number, const std::string& message) {
    nlohmann::ordered_json line = {{"line", number}, {"error", message}};
    err_ << json_line(line) << "\n";
    err_.flush();
}

// The lambdas capture nothing and get the console as an argument, so they reach private members
// through c; this works because they are written inside a member function.
void Console::add_builtin_commands() {
    add_command("load", [](Console& c, const auto& a) { c.load(a); });
    add_command("frames", [](Console& c, const auto& a) {
        need(a, 1, 1, "frames N");
        int n = to_int(a[0], "frames");
        if (n < 0) throw ExprError("frames cannot be negative");
        c.check_frames(n, "frames");
        c.run_frames(n);
    });
    add_command("seconds", [](Console& c, const auto& a) {
        need(a, 1, 1, "seconds S");
        int n = c.frames_for(to_seconds(a[0], "seconds"));
        c.check_frames(n, "seconds");
        c.run_frames(n);
    });
    add_command("until", [](Console& c, const auto& a) { c.until(a); });
    add_command("call", [](Console& c, const auto& a) { c.call(a); });
    add_command("key", [](Console& c, const auto& a) {
        need(a, 1, 1, "key KEY");
        c.engine().system<InputModel>().queue_tap(a[0]);
    });
    add_command("drive", [](Console& c, const auto& a) {
        need(a, 3, 3, "drive THROTTLE STEER BRAKE");
        DriveInput d;
        d.throttle = to_float(a[0], "throttle");
        d.steer = to_float(a[1], "steer");
        d.brake = to_float(a[2], "brake");
        // All three are read and checked before scripted_drive is replaced, so a bad value leaves
        // the earlier input in place.
        for (float v : {d.throttle, d.steer, d.brake})
            if (v < -1.0f || v > 1.0f) throw ExprError("drive inputs run from -1 to 1");
        c.engine().system<InputModel>().scripted_drive = d;
    });
    add_command("place", [](Console& c, const auto& a) {
        need(a, 4, 5, "place NAME X Y Z [YAW]");
        Object* o = c.engine().scene().find(a[0], true);
        if (!o) throw ExprError("no object named " + a[0]);
        Vec3 p(to_float(a[1], "x"), to_float(a[2], "y"), to_float(a[3], "z"));
        o->set_position(p);
        // Without YAW the object keeps its rotation. With it the whole rotation is replaced, so
        // any pitch or roll is lost.
        if (a.size() == 5) o->set_rotation(euler_degrees(Vec3(0, to_float(a[4], "yaw"), 0)));
        // A placed body starts at rest where it was put.
        if (auto* rb = o->get_component<Rigidbody>()) {
            c.engine().physics().body_of(*o);
            rb->set_velocity(Vec3(0.0f));
            rb->set_angular_velocity(Vec3(0.0f));
        }
    });
    add_command("get", [](Console& c, const auto& a) {
        need(a, 1, 1, "get EXPR");
        c.print_value(a[0], ConsoleExpr::to_json(c.expr().resolve(a[0]).value));
    });
    add_command("set", [](Console& c, const auto& a) {
        need(a, 2, 2, "set EXPR VALUE");
        Place p = c.expr().resolve(a[0]);
        // An empty write function marks a place that can only be read. The writer itself reports a
        // bad value as text, and an empty string means it was taken.
        if (!p.write) throw ExprError(a[0] + " cannot be written");
        std::string err = p.write(unquote(a[1]));
        if (!err.empty()) throw ExprError(a[0] + ": " + err);
    });
    add_command("prefs", [](Console& c, const auto& a) { c.prefs(a); });
    add_command("ads", [](Console& c, const auto& a) {
        need(a, 1, 1, "ads loaded|none");
        auto* ads = c.engine().find_system<AdNetwork>();
        if (!ads) throw ExprError("no ad network in this run");
        if (a[0] == "loaded")
            ads->set_availability(AdNetwork::Availability::ForcedLoaded);
        else if (a[0] == "none")
            ads->set_availability(AdNetwork::Availability::ForcedNone);
        else
            throw ExprError("usage: ads loaded|none");
    });
    add_command("expect", [](Console& c, const auto& a) { c.expect(a); });
}

void Console::load(const std::vector<std::string>& args) {
    need(args, 1, 1, "load SCENE");
    auto& scenes = engine_.scenes();
    bool queued;
    const std::string& name = args[0];
    // A name made only of digits is taken as a build index, so a scene with such a name cannot be
    // loaded by name here.
    bool is_index = !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch));
    });
    if (is_index) {
        int index = -1;
        // Used in place of to_int so that an index too large for an int gets the same "no scene"
        // answer as any other unknown one.
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
        if (ec != std::errc() || end != name.data() + name.size())
            throw ExprError("no scene " + name);
        queued = scenes.load(index);
    } else {
        queued = scenes.load(name);
    }
    if (!queued) throw ExprError("no scene " + name);
    // Read before any frame runs, so that the change in the count shows the load has happened. The
    // wait gives up after 8 frames, and these frames are not held to the frame limit.
    int before = scenes.loads_done();
    // The load happens at the end of a frame; the next frame starts its components.
    for (int guard = 0; scenes.loads_done() == before && guard < 8; ++guard) engine_.frame();
    if (!scenes.last_error().empty())
        throw ExprError("scene " + name + " did not load: " + scenes.last_error());
    engine_.frame();
}

void Console::until(const std::vector<std::string>& args) {
    need(args, 3, 3, "until EXPR VALUE S");
    json wanted = parse_console_value(args[1]);
    int max_frames = frames_for(to_seconds(args[2], "seconds"));
    check_frames(max_frames, "until");
    int frames = 0;
    // Looked at before the first frame, so a condition that already holds costs no frames and
    // prints 0 seconds. The expression is resolved anew after each frame, because a frame may
    // change the scene it refers to. Running out of time is not an error: the last value is
    // printed and the script goes on, so a script that depends on it needs an expect next.
    json value = ConsoleExpr::to_json(expr_.resolve(args[0]).value);
    while (!console_values_equal(value, wanted) && frames < max_frames) {
        engine_.frame();
        ++frames;
        value = ConsoleExpr::to_json(expr_.resolve(args[0]).value);
    }
    double seconds = frames * engine_.time().frame_time;
    print_value(args[0], value,
                json{{"seconds", json::parse(exact_float(static_cast<float>(seconds)))}});
}

void Console::call(const std::vector<std::string>& args) {
    need(args, 1, 2, "call TARGET.OP [ARG]");
    const std::string& target = args[0];
    // Splits at the last dot, so the target may contain dots itself: "A.B.Op" is component "A.B"
    // and operation "Op".
    auto dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        throw ExprError("usage: call TARGET.OP [ARG]");
    Component* c = expr_.component(target.substr(0, dot));
    std::string op_name = target.substr(dot + 1);
    const OpInfo* op = c->type()->op(op_name);
    if (!op) throw ExprError("unknown operation " + c->type()->name + "." + op_name);
    int i = 0;
    float f = 0.0f;
    // The operation's declared kind decides whether an argument must be present or absent. Both i
    // and f are passed in the end, and the one not read here stays 0.
    switch (op->arg) {
        case OpInfo::Arg::None:
            if (args.size() != 1) throw ExprError(op_name + " takes no argument");
            break;
        case OpInfo::Arg::Int:
            if (args.size() != 2) throw ExprError(op_name + " takes an int");
            i = to_int(args[1], op_name.c_str());
            break;
        case OpInfo::Arg::Float:
            if (args.size() != 2) throw ExprError(op_name + " takes a number");
            f = to_float(args[1], op_name.c_str());
            break;
    }
    op->call(*c, i, f);
}

void Console::prefs(const std::vector<std::string>& args) {
    if (args.empty()) throw ExprError("usage: prefs get|expect|set|save|dump");
    PreferenceStore& store = engine_.prefs();
    const std::string& verb = args[0];
    // Reads the entries directly, so an absent key gives null and can be told from a stored 0. An
    // entry is taken to be an int32 or a float; a third kind in the variant would make std::get
    // throw.
    auto stored = [&store](const std::string& key) {
        json value = nullptr;
        if (auto it = store.entries().find(key); it != store.entries().end()) {
            if (auto* i = std::get_if<std::int32_t>(&it->second))
                value = *i;
            else
                value = json::parse(exact_float(std::get<float>(it->second)));
        }
        return value;
    };
    if (verb == "get") {
        need(args, 2, 2, "prefs get KEY");
        const std::string key = unquote(args[1]);
        print_value(key, stored(key));
    } else if (verb == "expect") {
        // As `expect`, for a stored value: null for an absent key.
        need(args, 3, 3, "prefs expect KEY VALUE");
        const std::string key = unquote(args[1]);
        const json wanted = parse_console_value(args[2]);
        const json value = stored(key);
        // Printed before the comparison, so the output shows the value even when the check fails.
        print_value(key, value);
        if (!console_values_equal(value, wanted))
            throw ConsoleFailure("expected the stored " + key + " to be " + json_line(wanted) +
                                 ", got " + json_line(value));
    } else if (verb == "set") {
        // The type is spelled out because the store keeps ints and floats apart, and 3 alone would
        // not say which is meant.
        need(args, 4, 4, "prefs set KEY int|float VALUE");
        const std::string key = unquote(args[1]);
        if (args[2] == "int")
            store.set_int(key, to_int(args[3], "an int key"));
        else if (args[2] == "float")
            store.set_float(key, to_float(args[3], "a float key"));
        else
            throw ExprError("usage: prefs set KEY int|float VALUE");
    } else if (verb == "save") {
        need(args, 1, 1, "prefs save");
        // A failed save gives exit code 1, not 2: the line was well formed, but its outcome was
        // not the wanted one.
        if (!store.save()) throw ConsoleFailure("the store could not be saved");
    } else if (verb == "dump") {
        need(args, 1, 1, "prefs dump");
        // A json object sorts its keys, so the dump's order does not depend on the order of the
        // store.
        json all = json::object();
        for (auto& [k, v] : store.entries()) {
            if (auto* i = std::get_if<std::int32_t>(&v))
                all[k] = *i;
            else
                all[k] = json::parse(exact_float(std::get<float>(v)));
        }
        out_ << json_line(json{{"line", line_}, {"prefs", all}}) << "\n";
    } else {
        throw ExprError("usage: prefs get|expect|set|save|dump");
    }
}

// `expect EXPR VALUE` checks equality; `expect EXPR < VALUE` and `expect EXPR > VALUE` compare
// numbers (a dirt opacity that rose, a distance under a limit).
void Console::expect(const std::vector<std::string>& args) {
    need(args, 2, 3, "expect EXPR [<|>] VALUE");
    const bool compare = args.size() == 3;
    if (compare && args[1] != "<" && args[1] != ">")
        throw ExprError("usage: expect EXPR [<|>] VALUE");
    json wanted = parse_console_value(args.back());
    json value = ConsoleExpr::to_json(expr_.resolve(args[0]).value);
    print_value(args[0], value);
    if (!compare) {
        if (!console_values_equal(value, wanted))
            throw ConsoleFailure("expected " + args[0] + " to be " + json_line(wanted) + ", got " +
                                 json_line(value));
        return;
    }
    // Comparing something that is not a number is a mistake in the script, so it gives 2, where a
    // comparison that does not hold gives 1.
    if (!value.is_number() || !wanted.is_number())
        throw ExprError("expect " + args[1] + " compares numbers");
    const bool less = args[1] == "<";
    const double v = value.get<double>(), w = wanted.get<double>();
    // Written as "not less" and "not greater" so that a NaN fails both ways. Equal values fail
    // both too: 5 < 5 does not hold.
    if (less ? !(v < w) : !(v > w))
        throw ConsoleFailure("expected " + args[0] + " " + args[1] + " " + json_line(wanted) +
                             ", got " + json_line(value));
}

}  // namespace zv
