#include "app/console.h"

#include "app/delivery_console.h"
#include "app/sound_console.h"
#include "app/ui_properties.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "platform/ad_network.h"

namespace zv {

using nlohmann::json;

namespace {

void need(const std::vector<std::string>& args, std::size_t min, std::size_t max, const char* usage) {
    if (args.size() < min || args.size() > max) throw ExprError(std::string("usage: ") + usage);
}

double to_number(const std::string& s, const char* what) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument(s);
        return v;
    } catch (const std::exception&) {
        throw ExprError(std::string("not a number for ") + what + ": " + s);
    }
}

int to_int(const std::string& s, const char* what) {
    double v = to_number(s, what);
    if (v != std::floor(v) || std::fabs(v) > 2147483647.0) throw ExprError(std::string("not a whole number for ") + what + ": " + s);
    return static_cast<int>(v);
}

}  // namespace

Console::Console(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), expr_(engine), out_(out), err_(err) {
    // Lines written before the console was attached (a damaged save found at start) come first.
    for (const std::string& line : engine_.log().recent()) out_ << json{{"log", line}}.dump() << "\n";
    engine_.log().set_sink([this](std::string_view line) { out_ << json{{"log", std::string(line)}}.dump() << "\n"; });
    add_builtin_commands();
    add_ui_commands(*this);
    add_delivery_console(*this);
    add_sound_console(*this);
}

Console::~Console() { engine_.log().set_sink(nullptr); }

void Console::add_command(const std::string& name, Command command) { commands_[name] = std::move(command); }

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
            if (i >= line.size()) throw ExprError("unclosed quote");
            ++i;
        } else {
            int depth = 0;
            while (i < line.size() && (depth > 0 || !std::isspace(static_cast<unsigned char>(line[i])))) {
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
    if (extra.is_object())
        for (auto& [k, v] : extra.items()) line[k] = v;
    out_ << line.dump() << "\n";
    out_.flush();
}

void Console::run_frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame();
}

int Console::frames_for(double seconds) const {
    return static_cast<int>(std::ceil(seconds / engine_.time().frame_time - 1e-9));
}

int Console::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        int code = run_line(line, ++number);
        if (code != 0) return code;
        if (engine_.app().quit_requested) break;
    }
    return 0;
}

int Console::run_line(const std::string& raw, int number) {
    line_ = number;
    std::string line = raw;
    // '#' starts a comment, except inside quotes.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        if (line[i] == '#' && !quoted) {
            line.resize(i);
            break;
        }
    }
    try {
        std::vector<std::string> words = split(line);
        if (words.empty()) return 0;
        auto it = commands_.find(words.front());
        if (it == commands_.end()) throw ExprError("unknown command " + words.front());
        std::vector<std::string> args(words.begin() + 1, words.end());
        it->second(*this, args);
        return 0;
    } catch (const ConsoleFailure& e) {
        err_ << "line " << number << ": " << e.what() << "\n";
        return 1;
    } catch (const ExprError& e) {
        err_ << "line " << number << ": " << e.what() << "\n";
        return 2;
    }
}

void Console::add_builtin_commands() {
    add_command("load", [](Console& c, const auto& a) { c.load(a); });
    add_command("frames", [](Console& c, const auto& a) {
        need(a, 1, 1, "frames N");
        int n = to_int(a[0], "frames");
        if (n < 0) throw ExprError("frames cannot be negative");
        c.run_frames(n);
    });
    add_command("seconds", [](Console& c, const auto& a) {
        need(a, 1, 1, "seconds S");
        double s = to_number(a[0], "seconds");
        if (s < 0) throw ExprError("seconds cannot be negative");
        c.run_frames(c.frames_for(s));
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
        d.throttle = static_cast<float>(to_number(a[0], "throttle"));
        d.steer = static_cast<float>(to_number(a[1], "steer"));
        d.brake = static_cast<float>(to_number(a[2], "brake"));
        for (float v : {d.throttle, d.steer, d.brake})
            if (v < -1.0f || v > 1.0f) throw ExprError("drive inputs run from -1 to 1");
        c.engine().system<InputModel>().scripted_drive = d;
    });
    add_command("place", [](Console& c, const auto& a) {
        need(a, 4, 5, "place NAME X Y Z [YAW]");
        Object* o = c.engine().scene().find(a[0], true);
        if (!o) throw ExprError("no object named " + a[0]);
        Vec3 p(to_number(a[1], "x"), to_number(a[2], "y"), to_number(a[3], "z"));
        o->set_position(p);
        if (a.size() == 5) o->set_rotation(euler_degrees(Vec3(0, to_number(a[4], "yaw"), 0)));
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
    bool is_index = !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    queued = is_index ? scenes.load(std::stoi(name)) : scenes.load(name);
    if (!queued) throw ExprError("no scene " + name);
    int before = scenes.loads_done();
    // The load happens at the end of a frame; the next frame starts its components.
    for (int guard = 0; scenes.loads_done() == before && guard < 8; ++guard) engine_.frame();
    if (!scenes.last_error().empty()) throw ExprError("scene " + name + " did not load: " + scenes.last_error());
    engine_.frame();
}

void Console::until(const std::vector<std::string>& args) {
    need(args, 3, 3, "until EXPR VALUE S");
    json wanted = parse_console_value(args[1]);
    double limit = to_number(args[2], "seconds");
    int max_frames = frames_for(limit);
    int frames = 0;
    json value = ConsoleExpr::to_json(expr_.resolve(args[0]).value);
    while (!console_values_equal(value, wanted) && frames < max_frames) {
        engine_.frame();
        ++frames;
        value = ConsoleExpr::to_json(expr_.resolve(args[0]).value);
    }
    double seconds = frames * engine_.time().frame_time;
    print_value(args[0], value, json{{"seconds", json::parse(exact_float(static_cast<float>(seconds)))}});
}

void Console::call(const std::vector<std::string>& args) {
    need(args, 1, 2, "call TARGET.OP [ARG]");
    const std::string& target = args[0];
    auto dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) throw ExprError("usage: call TARGET.OP [ARG]");
    Component* c = expr_.component(target.substr(0, dot));
    std::string op_name = target.substr(dot + 1);
    const OpInfo* op = c->type()->op(op_name);
    if (!op) throw ExprError("unknown operation " + c->type()->name + "." + op_name);
    int i = 0;
    float f = 0.0f;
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
            f = static_cast<float>(to_number(args[1], op_name.c_str()));
            break;
    }
    op->call(*c, i, f);
}

void Console::prefs(const std::vector<std::string>& args) {
    if (args.empty()) throw ExprError("usage: prefs get|expect|set|save|dump");
    PreferenceStore& store = engine_.prefs();
    const std::string& verb = args[0];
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
        print_value(key, value);
        if (!console_values_equal(value, wanted))
            throw ConsoleFailure("expected the stored " + key + " to be " + wanted.dump() + ", got " + value.dump());
    } else if (verb == "set") {
        need(args, 4, 4, "prefs set KEY int|float VALUE");
        const std::string key = unquote(args[1]);
        if (args[2] == "int")
            store.set_int(key, to_int(args[3], "an int key"));
        else if (args[2] == "float")
            store.set_float(key, static_cast<float>(to_number(args[3], "a float key")));
        else
            throw ExprError("usage: prefs set KEY int|float VALUE");
    } else if (verb == "save") {
        need(args, 1, 1, "prefs save");
        if (!store.save()) throw ConsoleFailure("the store could not be saved");
    } else if (verb == "dump") {
        need(args, 1, 1, "prefs dump");
        json all = json::object();
        for (auto& [k, v] : store.entries()) {
            if (auto* i = std::get_if<std::int32_t>(&v))
                all[k] = *i;
            else
                all[k] = json::parse(exact_float(std::get<float>(v)));
        }
        out_ << json{{"line", line_}, {"prefs", all}}.dump() << "\n";
    } else {
        throw ExprError("usage: prefs get|expect|set|save|dump");
    }
}

// `expect EXPR VALUE` checks equality; `expect EXPR < VALUE` and `expect EXPR > VALUE` compare
// numbers (a dirt opacity that rose, a distance under a limit).
void Console::expect(const std::vector<std::string>& args) {
    need(args, 2, 3, "expect EXPR [<|>] VALUE");
    const bool compare = args.size() == 3;
    if (compare && args[1] != "<" && args[1] != ">") throw ExprError("usage: expect EXPR [<|>] VALUE");
    json wanted = parse_console_value(args.back());
    json value = ConsoleExpr::to_json(expr_.resolve(args[0]).value);
    print_value(args[0], value);
    if (!compare) {
        if (!console_values_equal(value, wanted))
            throw ConsoleFailure("expected " + args[0] + " to be " + wanted.dump() + ", got " + value.dump());
        return;
    }
    if (!value.is_number() || !wanted.is_number()) throw ExprError("expect " + args[1] + " compares numbers");
    const bool less = args[1] == "<";
    const double v = value.get<double>(), w = wanted.get<double>();
    if (less ? !(v < w) : !(v > w))
        throw ConsoleFailure("expected " + args[0] + " " + args[1] + " " + wanted.dump() + ", got " + value.dump());
}

}  // namespace zv
