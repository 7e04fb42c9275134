/*
 * Converts JSON values and console text into typed component fields, and keeps the tables that
 * find a component type by name or by C++ type. The converters report failure as a text, empty on
 * success, and hand the value back through their out argument. Plain values are converted on the
 * spot, while an object path read from JSON is only queued on the LoadContext and looked up when
 * its fixups are run, which has to wait until the objects exist. The same reference typed as text
 * is looked up immediately in the live scene. Registration passes through one insert that keeps
 * the owning list and both indexes in step.
 */
#include "engine/reflection.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene.h"

namespace zv {

using nlohmann::json;

// The header sees only the forward declaration of json, so its list template reaches the JSON
// through these three functions instead of calling members of an incomplete type.
bool json_is_array(const json& j) { return j.is_array(); }
std::size_t json_size(const json& j) { return j.size(); }
const json& json_at(const json& j, std::size_t i) { return j.at(i); }

namespace {

// Gives a phrase that fits after "got " in an error. JSON keeps signed and unsigned integers
// apart, but both read as "an int" here.
std::string type_name_of(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an int";
        case json::value_t::number_float:
            return "a float";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

}  // namespace

std::string float_from_json(const json& j, float& out) {
    if (!j.is_number()) return "expected a number, got " + type_name_of(j);
    const double v = j.get<double>();
    // The check comes before the cast because converting a double beyond the float range is
    // undefined. For example 1e39 is a fine double but exceeds FLT_MAX, about 3.4e38, and is
    // refused.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return "number " + j.dump() + " is out of the float range";
    out = static_cast<float>(v);
    return "";
}

namespace {

// A float from console or scene text: a finite number in the float range, nothing else.
std::string float_from_text(const std::string& text, float& out) {
    double v = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading plus, so "+1.5" is parsed from the "1".
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) return "number out of range: " + text;
    // end != last refuses trailing characters such as "1.5x", and first == last covers empty text
    // and a lone "+". from_chars also understands "nan" and "inf": the first is refused here, the
    // second by the range check below.
    if (ec != std::errc() || end != last || first == last || std::isnan(v))
        return "not a number: " + text;
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return "number out of the float range: " + text;
    out = static_cast<float>(v);
    return "";
}

template <int N>
std::string vec_from_json(const json& j, float* out) {
    if (!j.is_array() || j.size() != N)
        return "expected a list of " + std::to_string(N) + " numbers, got " + type_name_of(j);
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return "expected a list of " + std::to_string(N) + " numbers";
        // The element is known to be a number by now, so the only error that can come back is the
        // range one.
        if (std::string err = float_from_json(j[i], out[i]); !err.empty()) return err;
    }
    return "";
}

template <int N>
std::string vec_from_text(std::string_view s, float* out) {
    // "x y z", "x,y,z" or "[x, y, z]"
    std::string clean;
    // Separators and brackets all become spaces, so "[1, 2,3]" turns into " 1  2 3 " and one
    // splitting loop serves the three notations.
    for (char ch : s) clean += (ch == ',' || ch == '[' || ch == ']') ? ' ' : ch;
    std::size_t pos = 0;
    for (int i = 0; i < N; ++i) {
        while (pos < clean.size() && clean[pos] == ' ') ++pos;
        std::size_t end = clean.find(' ', pos);
        if (end == std::string::npos) end = clean.size();
        // The text ran out before N numbers were found.
        if (pos >= end) return "expected " + std::to_string(N) + " numbers";
        if (std::string err = float_from_text(clean.substr(pos, end - pos), out[i]); !err.empty())
            return err;
        pos = end;
    }
    while (pos < clean.size() && clean[pos] == ' ') ++pos;
    // Anything left after N numbers is an error too: "1 2 3" read as two numbers stops at the "3".
    if (pos != clean.size()) return "expected " + std::to_string(N) + " numbers";
    return "";
}

}  // namespace

Object* LoadContext::resolve(std::string_view path) const {
    // With a root set, the path is first walked down from it one name at a time: "A/B/C" looks for
    // child A, then B in A, then C in B. If a step finds nothing, the whole path is tried again
    // from the scene, so a template can also name objects outside itself.
    if (root_) {
        if (path == ".") return root_;
        Object* current = root_;
        std::size_t start = 0;
        while (current) {
            std::size_t slash = path.find('/', start);
            current = current->find_child(
                path.substr(start, slash == std::string_view::npos ? slash : slash - start));
            // No slash left means the last name was just looked up, so current is the answer, or
            // null if it was missing.
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        if (current) return current;
    }
    return scene_->find_path(path);
}

// --- plain values ------------------------------------------------------------------------------

template <>
const char* SimpleCodec<bool>::kind() {
    // The header declares the members of SimpleCodec without bodies, so a new plain type needs its
    // own four functions here as well as a FieldCodec entry there, or it will not link.
    return "bool";
}
template <>
Value SimpleCodec<bool>::to_value(const bool& x) {
    return Value::of(x);
}
template <>
std::string SimpleCodec<bool>::from_json(const json& j, bool& out, LoadContext&) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return "";
    }
    // The integers 0 and 1 also pass as bools; 2 or 1.0 does not.
    if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) {
        out = j.get<long long>() == 1;
        return "";
    }
    return "expected a bool, got " + type_name_of(j);
}
template <>
std::string SimpleCodec<bool>::from_text(std::string_view s, bool& out, Scene&) {
    if (s == "true" || s == "1") {
        out = true;
        return "";
    }
    if (s == "false" || s == "0") {
        out = false;
        return "";
    }
    return "expected true or false";
}

template <>
const char* SimpleCodec<int>::kind() {
    return "int";
}
template <>
Value SimpleCodec<int>::to_value(const int& x) {
    return Value::of(x);
}
template <>
std::string SimpleCodec<int>::from_json(const json& j, int& out, LoadContext&) {
    // This test is true for signed and unsigned integers but not for floats, so 5.0 is refused
    // even though its value is whole.
    if (!j.is_number_integer()) return "expected an int, got " + type_name_of(j);
    // An unsigned value past the signed range would wrap round when read as a signed one.
    const bool fits =
        j.is_number_unsigned()
            ? j.get<unsigned long long>() <= static_cast<unsigned long long>(INT32_MAX)
            : j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX;
    if (!fits) return "int " + j.dump() + " is out of range";
    out = static_cast<int>(j.get<long long>());
    return "";
}
template <>
std::string SimpleCodec<int>::from_text(std::string_view s, int& out, Scene&) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing goes into a local first, so "12a", which yields 12 before stopping at the "a",
    // leaves out untouched. A number too large for an int is reported through ec.
    if (ec != std::errc() || p != s.data() + s.size()) return "expected an int";
    out = v;
    return "";
}

template <>
const char* SimpleCodec<float>::kind() {
    return "float";
}
template <>
Value SimpleCodec<float>::to_value(const float& x) {
    return Value::of(x);
}
template <>
std::string SimpleCodec<float>::from_json(const json& j, float& out, LoadContext&) {
    return float_from_json(j, out);
}
template <>
std::string SimpleCodec<float>::from_text(std::string_view s, float& out, Scene&) {
    return float_from_text(std::string(s), out);
}

template <>
const char* SimpleCodec<std::string>::kind() {
    return "string";
}
template <>
Value SimpleCodec<std::string>::to_value(const std::string& x) {
    return Value::of(x);
}
template <>
std::string SimpleCodec<std::string>::from_json(const json& j, std::string& out, LoadContext&) {
    if (!j.is_string()) return "expected a string, got " + type_name_of(j);
    out = j.get<std::string>();
    return "";
}
template <>
std::string SimpleCodec<std::string>::from_text(std::string_view s, std::string& out, Scene&) {
    out = std::string(s);
    return "";
}

template <>
const char* SimpleCodec<Vec2>::kind() {
    return "vec2";
}
template <>
Value SimpleCodec<Vec2>::to_value(const Vec2& x) {
    return Value::of(x);
}
template <>
std::string SimpleCodec<Vec2>::from_json(const json& j, Vec2& out, LoadContext&) {
    // The vector is filled through a pointer to x, which relies on its components being
    // consecutive floats in x, y, z, w order.
    return vec_from_json<2>(j, &out.x);
}
template <>
std::string SimpleCodec<Vec2>::from_text(std::string_view s, Vec2& out, Scene&) {
    return vec_from_text<2>(s, &out.x);
}

template <>
const char* SimpleCodec<Vec3>::kind() {
    return "vec3";
}
template <>
Value SimpleCodec<Vec3>::to_value(const Vec3& x) {
    return Value::of(x);
}
template <>
std::string SimpleCodec<Vec3>::from_json(const json& j, Vec3& out, LoadContext&) {
    return vec_from_json<3>(j, &out.x);
}
template <>
std::string SimpleCodec<Vec3>::from_text(std::string_view s, Vec3& out, Scene&) {
    return vec_from_text<3>(s, &out.x);
}

template <>
const char* SimpleCodec<Vec4>::kind() {
    return "vec4";
}
template <>
Value SimpleCodec<Vec4>::to_value(const Vec4& x) {
    return Value::of(x);
}
template <>
std::string SimpleCodec<Vec4>::from_json(const json& j, Vec4& out, LoadContext&) {
    return vec_from_json<4>(j, &out.x);
}
template <>
std::string SimpleCodec<Vec4>::from_text(std::string_view s, Vec4& out, Scene&) {
    return vec_from_text<4>(s, &out.x);
}

// --- references --------------------------------------------------------------------------------

std::string ObjectRefCodec::from_json(const json& j, LoadContext& ctx,
                                      std::function<std::string(Object*)> assign) {
    if (j.is_null()) {
        assign(nullptr);
        return "";
    }
    if (!j.is_string()) return "expected an object path, got " + type_name_of(j);
    std::string path = j.get<std::string>();
    Scene* scene = &ctx.scene();
    Object* root = ctx.root();
    // The lambda copies the scene, root and path because the context's root can be changed by
    // set_root before the fixup runs. assign usually refers to the field itself, so that field
    // must stay at the same address until then. A path that leads nowhere is reported by the
    // fixup, not by this function's own return.
    ctx.defer([scene, root, path, assign = std::move(assign)]() -> std::string {
        LoadContext scoped(*scene, root);
        Object* o = scoped.resolve(path);
        if (!o) return "reference '" + path + "' leads nowhere";
        return assign(o);
    });
    return "";
}

std::string ObjectRefCodec::from_text(std::string_view s, Scene& scene, Object*& out) {
    if (s == "null" || s == "none") {
        out = nullptr;
        return "";
    }
    // A slash marks a path; without one the text is taken as a bare name.
    Object* o = s.find('/') != std::string_view::npos ? scene.find_path(s) : scene.find(s, true);
    if (!o) return "no object named '" + std::string(s) + "'";
    out = o;
    return "";
}

// --- registry ----------------------------------------------------------------------------------

const FieldInfo* TypeInfo::field(std::string_view n) const {
    // Returns a pointer into the vector, which stops being valid if a TypeBuilder later adds
    // another field to this type. If a name occurs twice, the first one added is found.
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

void TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // Checked before anything is stored, so a repeated name leaves the registry as it was.
    if (by_name_.count(info->name))
        throw std::logic_error("component type registered twice: " + info->name);
    by_name_[info->name] = info.get();
    by_type_[info->cpp_type] = info.get();
    // types_ owns the TypeInfo and the maps hold plain pointers to it, so the pointers are taken
    // before the move. Each TypeInfo has its own heap allocation, so they and the builder's
    // reference stay valid as the vector grows.
    types_.push_back(std::move(info));
}

TypeInfo* TypeRegistry::mutable_find(std::type_index type) {
    auto it = by_type_.find(type);
    // Extending needs an earlier add of the same type, so a miss throws here, whereas the public
    // find functions return null.
    if (it == by_type_.end()) throw std::logic_error("extending an unregistered type");
    return it->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    // The order is that of registration, which the hash maps could not give.
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace zv
