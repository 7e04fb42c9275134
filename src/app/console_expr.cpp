/*
 * Turns console text such as "Type[field=value].list[2].x" into a Place: a value and, where
 * allowed, a function that writes it. The text is cut into parts. The head picks an engine value,
 * a named object, a class-level field or a component found by scanning the scene, and every later
 * part is one step from the Place before it. A step can cross from a component to its object and
 * on to another component there. Values leave as JSON and expected values are read as JSON, so
 * both are compared in one form. Places hold raw pointers into the scene, so use them while their
 * targets live.
 */
#include "app/console_expr.h"

#include <charconv>
#include <cmath>

#include "app/object_properties.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "platform/ad_network.h"

namespace zv {

using nlohmann::json;

std::string exact_float(float f) {
    if (!std::isfinite(f)) return std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf");
    char buf[64];
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // float: 0.1f gives "0.1", not "0.10000000149". That always fits in 64 characters, so ec needs
    // no check.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    (void)ec;
    // to_chars writes no terminator, so the string must be built from the end pointer.
    return std::string(buf, end);
}

namespace {

// isalnum is undefined for negative values other than EOF, and a plain char can be negative for
// bytes above 127, hence the cast.
bool is_ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits "A.b[2].c" into parts: "A", ".b", "[2]", ".c". A "[field=value]" right after the type
// name stays one part.
std::vector<std::string> split_path(std::string_view expr) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < expr.size()) {
        std::size_t start = i;
        // A bracket part runs to its matching ']', so dots and inner brackets stay inside it:
        // "[speed=0.5]" and "[pos=[1, 2, 3]]" are one part each. For the second, depth goes 1, 2,
        // 1, 0.
        if (expr[i] == '[') {
            int depth = 0;
            for (; i < expr.size(); ++i) {
                if (expr[i] == '[') ++depth;
                if (expr[i] == ']' && --depth == 0) break;
            }
            // The loop leaves i on the closing ']' when it finds one, so reaching the end means
            // the bracket was never closed.
            if (i >= expr.size()) throw ExprError("unclosed '[' in " + std::string(expr));
            ++i;
        } else {
            // The leading dot is taken first, so each pass moves forward. "A..b" becomes "A", ".",
            // ".b", and step() later rejects the lone dot as an empty name.
            if (expr[i] == '.') ++i;
            while (i < expr.size() && expr[i] != '.' && expr[i] != '[') ++i;
        }
        parts.emplace_back(expr.substr(start, i - start));
    }
    return parts;
}

Value number(float f) { return Value::of(f); }

json json_of_vec(const Value& v, int n) {
    json a = json::array();
    for (int i = 0; i < n; ++i) a.push_back(json::parse(exact_float(v.v[i])));
    return a;
}

// An empty write function is what marks a Place as read-only.
Place read_only(Value v) { return Place{std::move(v), nullptr}; }

}  // namespace

json ConsoleExpr::to_json(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.b;
        case Value::Kind::Int:
            return v.i;
        case Value::Kind::Float: {
            // JSON has no literal for NaN or infinity, so parsing the text would throw; these come
            // out as the strings "nan", "inf" and "-inf".
            if (!std::isfinite(v.f)) return exact_float(v.f);
            // Parsing the short text stores the double 0.1 for 0.1f. Converting the float directly
            // would store 0.10000000149 and print all those digits.
            return json::parse(exact_float(v.f));
        }
        case Value::Kind::String:
            return v.s;
        case Value::Kind::Vec2:
            return json_of_vec(v, 2);
        case Value::Kind::Vec3:
            return json_of_vec(v, 3);
        case Value::Kind::Vec4:
            return json_of_vec(v, 4);
        case Value::Kind::Object:
            // References are shown by name: an object by its own, a component by that of the
            // object it sits on. A filter on a reference field therefore compares names. An empty
            // reference is null.
            return v.object ? json(v.object->name()) : json(nullptr);
        case Value::Kind::Component:
            return v.component ? json(v.component->object().name()) : json(nullptr);
        case Value::Kind::List: {
            json a = json::array();
            for (auto& e : v.list) a.push_back(to_json(e));
            return a;
        }
    }
    return nullptr;
}

json parse_console_value(std::string_view token) {
    // An empty token is the empty string; json::parse would throw on it.
    if (token.empty()) return "";
    try {
        return json::parse(token);
    } catch (const json::exception&) {
        return std::string(token);  // bare text
    }
}

// Numbers match when equal as doubles or, if at least one is a float, when they differ by at most
// 1e-6 times the larger of 1 and |a|. Two integers get no tolerance: 2000000 and 2000001 would
// otherwise pass, as the allowance there is 2. Arrays apply the same rule element by element, and
// other kinds need exact JSON equality.
bool console_values_equal(const json& a, const json& b) {
    if (a.is_number() && b.is_number())
        return a.get<double>() == b.get<double>() ||
               (std::fabs(a.get<double>() - b.get<double>()) <=
                    1e-6 * std::max(1.0, std::fabs(a.get<double>())) &&
                (a.is_number_float() || b.is_number_float()));
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!console_values_equal(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// Scans the whole scene and insists on exactly one match; none or several is an ExprError, so a
// script can't act on an arbitrary component. Whether an object is active plays no part, but
// destroyed objects and components are skipped.
Component* ConsoleExpr::component(std::string_view target) const {
    std::string type_name(target);
    std::string filter_field, filter_value;
    if (auto open = target.find('['); open != std::string_view::npos) {
        if (target.back() != ']') throw ExprError("malformed filter in " + std::string(target));
        type_name = std::string(target.substr(0, open));
        // Drops both brackets: in "Gate[open=true]" open is 4 and the size 15, so 9 characters
        // remain, "open=true".
        std::string_view inside = target.substr(open + 1, target.size() - open - 2);
        // Only the first '=' splits, so the value itself may contain more of them.
        auto eq = inside.find('=');
        if (eq == std::string_view::npos)
            throw ExprError("a filter needs field=value: " + std::string(target));
        filter_field = std::string(inside.substr(0, eq));
        filter_value = std::string(inside.substr(eq + 1));
    }
    const TypeInfo* type = engine_.registry().find(type_name);
    if (!type) throw ExprError("unknown type " + type_name);
    const FieldInfo* filter = nullptr;
    if (!filter_field.empty()) {
        filter = type->field(filter_field);
        // A class-level field has the same value for every component, so it can't narrow the
        // search and is refused like an unknown one.
        if (!filter || filter->is_static)
            throw ExprError("unknown field " + type_name + "." + filter_field);
    }
    json wanted = parse_console_value(filter_value);
    std::vector<Component*> found;
    for (auto& o : engine_.scene().objects()) {
        if (o->destroyed()) continue;
        for (auto& c : o->components()) {
            // Types are compared by their TypeInfo pointer, so a component registered under a
            // different type does not match, even if its class derives from this one.
            if (c->destroyed() || c->type() != type) continue;
            if (filter) {
                json have = to_json(filter->get(c.get()));
                // The second test compares raw text. With [label=3] the wanted value parses as the
                // number 3, which never equals the string "3", yet a string field holding "3"
                // should still match.
                if (!console_values_equal(have, wanted) &&
                    !(have.is_string() && have.get<std::string>() == filter_value))
                    continue;
            }
            found.push_back(c.get());
        }
    }
    if (found.empty()) throw ExprError("no " + std::string(target) + " in the scene");
    if (found.size() > 1)
        throw ExprError(std::to_string(found.size()) + " components match " + std::string(target) +
                        "; narrow it with [field=value]");
    return found.front();
}

Place ConsoleExpr::object_property(Object& o, std::string_view prop) const {
    // A registered property wins over a component field of the same name. A getter may still
    // return nothing for this object, and then the components are tried.
    if (auto p = ObjectProperties::get(engine_, o, prop)) return *p;
    // A component's field of that name on the object.
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->type()) continue;
        // The first component whose type has the field wins, in the object's component order.
        // step() then finds that same field at once, so the two methods do not call each other
        // endlessly.
        if (c->type()->field(prop)) return step(read_only(Value::of_component(c.get())), prop);
    }
    throw ExprError("object " + o.name() + " has no property " + std::string(prop));
}

// Takes one part, "[2]", ".name" or, from object_property, a bare name. It returns a new Place and
// leaves the old one untouched, so resolve() can assign the result over its own argument.
Place ConsoleExpr::step(const Place& from, std::string_view part) const {
    const Value& v = from.value;
    if (part.front() == '[') {
        std::string_view inside = part.substr(1, part.size() - 2);
        int index = 0;
        auto [p, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        // The number must fill the brackets: "[2x]" stops before the 'x' and "[]" has no digits,
        // so both fail here. "[-1]" does parse and is caught by the range test below.
        if (ec != std::errc() || p != inside.data() + inside.size())
            throw ExprError("not an index: " + std::string(part));
        if (v.kind != Value::Kind::List) throw ExprError("not a list before " + std::string(part));
        if (index < 0 || index >= static_cast<int>(v.list.size()))
            throw ExprError("index " + std::to_string(index) + " out of range (size " +
                            std::to_string(v.list.size()) + ")");
        // The element is a copy taken from the list value, so writing to it could not reach the
        // field; hence read-only.
        return read_only(v.list[index]);
    }
    std::string_view name = part.front() == '.' ? part.substr(1) : part;
    if (name.empty()) throw ExprError("empty name after '.'");
    if (v.kind == Value::Kind::Component) {
        if (!v.component) throw ExprError("reference is empty before ." + std::string(name));
        Component* c = v.component;
        // The component's own fields come first. Only a name its type lacks is looked up on the
        // object, which is how Type.position works for a type without such a field.
        if (c->type())
            if (const FieldInfo* f = c->type()->field(name)) {
                Scene* scene = &engine_.scene();
                // The writer keeps raw pointers to the field, component and scene, so it must run
                // before the component is destroyed. The value beside it was read now and does not
                // change after a write.
                return Place{f->get(c), [f, c, scene](std::string_view text) {
                                 return f->set_text(c, text, *scene);
                             }};
            }
        return object_property(c->object(), name);
    }
    if (v.kind == Value::Kind::Object) {
        if (!v.object) throw ExprError("reference is empty before ." + std::string(name));
        return object_property(*v.object, name);
    }
    throw ExprError("cannot follow ." + std::string(name) + " on a plain value");
}

Place ConsoleExpr::resolve(std::string_view expr) const {
    if (expr.empty()) throw ExprError("empty expression");
    std::vector<std::string> parts = split_path(expr);
    // "Type[field=value]" is one name: the filter belongs to the type.
    if (parts.size() > 1 && parts[1].front() == '[' && parts[1].find('=') != std::string::npos) {
        parts[0] += parts[1];
        parts.erase(parts.begin() + 1);
    }
    // This reference is taken after the erase above, since changing the vector can invalidate it.
    const std::string& head = parts.front();
    std::size_t next = 1;
    Place place;
    if (head == "engine" || head == "ads" || head == "web") {
        if (parts.size() != 2) throw ExprError("expected " + head + ".NAME");
        // The dot is still part of parts[1], so "engine" and ".frame" join back into the full name
        // that engine_value() compares.
        return engine_value(head + parts[1]);
    }
    if (head.front() == '@') {
        // Splitting happens first, so "@Gate.tag" looks for an object called "Gate"; a dot always
        // ends the name.
        std::string name = head.substr(1);
        Object* o = engine_.scene().find(name, true);
        if (!o) throw ExprError("no object named " + name);
        place = read_only(Value::of_object(o));
        if (parts.size() == 1) return place;
    } else {
        std::string type_name = head.substr(0, head.find('['));
        for (char c : type_name)
            if (!is_ident_char(c)) throw ExprError("not a type name: " + head);
        const TypeInfo* type = engine_.registry().find(type_name);
        if (!type) throw ExprError("unknown type " + type_name);
        // Type.field reads the class-level field when there is one of that name.
        if (head == type_name && parts.size() > 1 && parts[1].front() == '.') {
            if (const FieldInfo* f = type->field(parts[1].substr(1)); f && f->is_static) {
                Scene* scene = &engine_.scene();
                place = Place{f->get(nullptr), [f, scene](std::string_view text) {
                                  return f->set_text(nullptr, text, *scene);
                              }};
                // The field part is used up, so the loop starts after it. No component is looked
                // up, and a class-level field can be read with none or several of its type in the
                // scene.
                next = 2;
            }
        }
        if (next == 1) place = read_only(Value::of_component(component(head)));
    }
    for (; next < parts.size(); ++next) place = step(place, parts[next]);
    return place;
}

// The names compared here are read-only and come before the registered ones, so a registered value
// can't replace them. Writable engine values come from ObjectProperties.
Place ConsoleExpr::engine_value(std::string_view name) const {
    Engine& e = engine_;
    auto res = [](const Resolution& r) {
        return Value::of(std::to_string(r.width) + "x" + std::to_string(r.height));
    };
    if (name == "engine.scene") return read_only(Value::of(e.scene().name()));
    if (name == "engine.scene_index") return read_only(Value::of(e.scene().build_index()));
    if (name == "engine.frame") return read_only(Value::of(static_cast<int>(e.time().frame)));
    if (name == "engine.time_scale")
        return read_only(number(static_cast<float>(e.time().time_scale)));
    if (name == "engine.game_time")
        return read_only(number(static_cast<float>(e.time().game_time)));
    if (name == "engine.resolution") return read_only(res(e.display().resolution));
    if (name == "engine.native_resolution") return read_only(res(e.display().native));
    if (name == "engine.quality_level") return read_only(Value::of(e.display().quality_level));
    if (name == "engine.lod_bias") return read_only(number(e.display().lod_bias));
    if (name == "engine.mip_limit") return read_only(Value::of(e.display().mip_limit));
    if (name == "engine.anisotropic") return read_only(Value::of(e.display().anisotropic));
    if (name == "engine.vsync") return read_only(Value::of(e.display().vsync));
    if (name == "engine.target_fps") return read_only(Value::of(e.display().target_fps));
    if (name == "engine.shadows") return read_only(Value::of(e.display().shadows));
    if (name == "web.opened") return read_only(Value::of(e.app().last_opened_url));
    if (name == "engine.quit_requested") return read_only(Value::of(e.app().quit_requested));
    if (auto p = ObjectProperties::engine_value(e, name)) return *p;
    // Reached only after the registered names. Without an ad network even a misspelt ads name
    // reports the missing network, not an unknown name.
    if (name.substr(0, 3) == "ads") {
        auto* ads = e.find_system<AdNetwork>();
        if (!ads) throw ExprError("no ad network in this run");
        if (name == "ads.loaded") return read_only(Value::of(ads->is_interstitial_loaded()));
        if (name == "ads.shown") return read_only(Value::of(ads->shown_count()));
        if (name == "ads.initialized") return read_only(Value::of(ads->initialized()));
    }
    throw ExprError("unknown name " + std::string(name));
}

}  // namespace zv
