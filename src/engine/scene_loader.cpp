/*
 * Turns JSON descriptions into objects in two passes. The first creates the tree through
 * build_object() and add_components(), which apply plain values at once and collect the wiring of
 * references as fixups in a LoadContext. The second, finish(), runs those fixups when all objects
 * of the load exist and then validates the components. template_depth_ is shared by the nested
 * calls: it bounds templates within templates and tells build_object() when a context needs a
 * root. Faults leave as SceneDataError, and objects created before the throw are not removed here.
 */
#include "engine/scene_loader.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/template_library.h"

namespace zv {

using nlohmann::json;

namespace {

// A template can name another template, or itself through a chain. Such a chain need not raise the
// object depth, so kMaxObjectDepth alone would not stop it.
constexpr int kMaxTemplateDepth = 16;
// Objects nest far less deep in any real scene; a deeper file is a damaged one, and building it
// would run the loader's recursion off the end of the stack.
constexpr int kMaxObjectDepth = 128;

std::string where(const std::string& file, const Object* object) {
    return file + ": object '" + (object ? object->path() : std::string("?")) + "'";
}

// A missing key gives the fallback, so a caller that passes the object's present value leaves it
// unchanged. A key that is there must be right: two numbers, or a string among three entries,
// throws instead of falling back.
Vec3 read_vec3(const json& j, const char* key, Vec3 fallback, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number())
        throw SceneDataError(at + ": '" + key + "' must be a list of 3 numbers");
    Vec3 v;
    for (int i = 0; i < 3; ++i)
        if (std::string err = float_from_json((*it)[i], v[i]); !err.empty())
            throw SceneDataError(at + ": '" + key + "': " + err);
    return v;
}

// How an object is named in messages: its name, or its place among its siblings when the name is
// missing or unusable.
std::string object_label(const json& desc, std::size_t position) {
    auto it = desc.find("name");
    if (it != desc.end() && it->is_string()) return it->get<std::string>();
    return "#" + std::to_string(position + 1);
}

// The full set of keys build_object() accepts. It refuses others, so a misspelled key is reported
// and not silently ignored; a new key has to be added here as well as handled there.
const std::vector<std::string> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "template", "components", "children"};

}  // namespace

std::vector<Object*> SceneLoader::build(const json& objects, Object* parent,
                                        const std::string& file) {
    if (!objects.is_array()) throw SceneDataError(file + ": 'objects' must be a list");
    LoadContext ctx(parent ? parent->scene() : engine_.scene(), nullptr);
    std::vector<Object*> roots;
    // The objects share one context and finish() runs after the loop, so a reference in the first
    // object can lead to one created last.
    for (std::size_t i = 0; i < objects.size(); ++i)
        roots.push_back(build_object(objects[i], parent, file, ctx, i, 0));
    finish(ctx, file, roots);
    return roots;
}

Object* SceneLoader::build_template(const json& root, Object* parent, const std::string& file) {
    LoadContext ctx(engine_.scene(), nullptr);
    // Raised before the call so that build_object() gives the context a root. It is lowered on the
    // throwing path too, or a loader used again after an error would count one level too many.
    ++template_depth_;  // references inside are relative to the instance's root
    Object* object = nullptr;
    try {
        object = build_object(root, parent, file, ctx, 0, 0);
    } catch (...) {
        --template_depth_;
        throw;
    }
    --template_depth_;
    finish(ctx, file, {object});
    return object;
}

void SceneLoader::finish(LoadContext& ctx, const std::string& file,
                         const std::vector<Object*>& roots) {
    // An empty string means success. The first error ends the load, so faults in later fixups are
    // not reported with it.
    for (auto& fixup : ctx.fixups()) {
        std::string err = fixup();
        if (!err.empty()) throw SceneDataError(err);
    }
    // Operations named by buttons and sliders exist only once references are wired.
    std::vector<Object*> stack(roots.begin(), roots.end());
    // Walks everything under the new roots with its own stack instead of recursion. Objects that
    // came from nested templates are reached too, since they hang in the same tree.
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components()) {
            std::string err = c->validate(engine_.registry());
            if (!err.empty())
                throw SceneDataError(where(file, o) + ": component '" + c->type_name() +
                                     "': " + err);
        }
        for (Object* child : o->children()) stack.push_back(child);
    }
}

// Builds one object, then its children by recursion. The object, or the template instance standing
// in for it, comes first and the description's own values are applied on top, so they win over the
// template's. Components and children listed here are added to those the template brought.
Object* SceneLoader::build_object(const json& desc, Object* parent, const std::string& file,
                                  LoadContext& ctx, std::size_t position, int depth) {
    // Made before the checks because their messages start with it. An entry that is not a JSON
    // object has no name to read and is told by its place: the third in its list is "#3".
    const std::string at =
        file + ": object '" + (parent ? parent->path() + "/" : std::string()) +
        (desc.is_object() ? object_label(desc, position) : "#" + std::to_string(position + 1)) +
        "'";
    if (!desc.is_object()) throw SceneDataError(at + ": an object must be a JSON object");
    // Top objects have depth 0, so depths 0 to 127 pass and 128 is refused.
    if (depth >= kMaxObjectDepth)
        throw SceneDataError(at + ": objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                             " levels");
    for (auto& [key, value] : desc.items()) {
        (void)value;
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
            throw SceneDataError(at + ": unknown key '" + key + "'");
    }
    if (desc.contains("name") && !desc["name"].is_string())
        throw SceneDataError(at + ": 'name' must be a string");
    const std::string name =
        desc.contains("name") ? desc["name"].get<std::string>() : std::string();

    Object* object = nullptr;
    if (auto t = desc.find("template"); t != desc.end()) {
        if (!t->is_string()) throw SceneDataError(at + ": 'template' must be a template name");
        if (template_depth_ >= kMaxTemplateDepth)
            throw SceneDataError(at + ": templates nest deeper than " +
                                 std::to_string(kMaxTemplateDepth));
        const json* tdesc = engine_.templates().find(t->get<std::string>());
        if (!tdesc) throw SceneDataError(at + ": unknown template '" + t->get<std::string>() + "'");
        ++template_depth_;
        // The template gets a context of its own, so that its references start at its own root and
        // not at the root of the template around it. Its fixups are handed to the outer context
        // below, because inner ends with this block.
        LoadContext inner(ctx.scene(), nullptr);
        try {
            object =
                build_object(*tdesc, parent, "template " + t->get<std::string>(), inner, 0, depth);
        } catch (...) {
            --template_depth_;
            throw;
        }
        --template_depth_;
        // The template's references (relative to its root) are wired with the rest of the load.
        for (auto& fixup : inner.fixups()) ctx.defer(std::move(fixup));
        // Without a name in the description the instance keeps the one from the template.
        if (!name.empty()) object->set_name(name);
    } else {
        object = ctx.scene().create_object(name, parent);
    }
    // The first object to get here in a template's context becomes its root. Children are built
    // further down, after this line, so that object is the template's top one. Outside templates
    // the depth is 0 and no root is set.
    if (!ctx.root() && template_depth_ > 0) ctx.set_root(object);

    if (auto it = desc.find("tag"); it != desc.end()) {
        if (!it->is_string()) throw SceneDataError(at + ": 'tag' must be a string");
        object->set_tag(it->get<std::string>());
    }
    object->set_local_position(read_vec3(desc, "position", object->local_position(), at));
    // Rotation has no fallback to the present value, unlike position and scale, because
    // read_vec3() deals in Euler degrees. Without this check, an instance that leaves the key out
    // would lose its template's rotation to zero.
    if (desc.contains("rotation"))
        object->set_local_rotation(euler_degrees(read_vec3(desc, "rotation", Vec3(0), at)));
    object->set_local_scale(read_vec3(desc, "scale", object->local_scale(), at));
    // Comes before the children are built, because create_object() copies the parent's active
    // state into each new child.
    if (auto it = desc.find("active"); it != desc.end()) {
        if (!it->is_boolean()) throw SceneDataError(at + ": 'active' must be true or false");
        object->set_active(it->get<bool>());
    }
    if (auto it = desc.find("components"); it != desc.end())
        add_components(*object, *it, file, ctx);
    if (auto it = desc.find("children"); it != desc.end()) {
        if (!it->is_array()) throw SceneDataError(at + ": 'children' must be a list");
        for (std::size_t i = 0; i < it->size(); ++i)
            build_object((*it)[i], object, file, ctx, i, depth + 1);
    }
    return object;
}

// Each component is filled while still held by its unique_ptr and attached only once all its
// fields have loaded. If a field is refused, the throw frees that component and the object never
// gets it; components attached earlier in the list stay.
void SceneLoader::add_components(Object& object, const json& list, const std::string& file,
                                 LoadContext& ctx) {
    if (!list.is_array())
        throw SceneDataError(where(file, &object) + ": 'components' must be a list");
    for (const json& cdesc : list) {
        if (!cdesc.is_object() || !cdesc.contains("type") || !cdesc["type"].is_string())
            throw SceneDataError(where(file, &object) + ": a component needs a \"type\"");
        std::string type_name = cdesc["type"].get<std::string>();
        const TypeInfo* type = engine_.registry().find(type_name);
        if (!type)
            throw SceneDataError(where(file, &object) + ": unknown component type '" + type_name +
                                 "'");
        if (!type->create)
            throw SceneDataError(where(file, &object) + ": component type '" + type_name +
                                 "' cannot be created from scene data");
        std::unique_ptr<Component> component = type->create();
        Component* c = component.get();
        std::string at = where(file, &object) + ": component '" + type_name + "'";
        bool enabled = true;
        for (auto& [key, value] : cdesc.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    throw SceneDataError(at + ": 'enabled' must be true or false");
                enabled = value.get<bool>();
                continue;
            }
            const FieldInfo* field = type->field(key);
            if (!field) throw SceneDataError(at + ": unknown field '" + key + "'");
            if (field->is_static || !field->load)
                throw SceneDataError(at + ": field '" + key +
                                     "' is class-level and cannot be set from scene data");
            // One load() may queue several fixups or none. Those from this index on belong to the
            // current field: with 4 queued before and 2 added, entries 4 and 5 get its prefix.
            std::size_t before = ctx.fixups().size();
            std::string err = field->load(c, value, ctx);
            if (!err.empty()) throw SceneDataError(at + ": field '" + key + "': " + err);
            // Name the field in errors found when references are wired later.
            for (std::size_t i = before; i < ctx.fixups().size(); ++i) {
                auto inner = std::move(ctx.fixups()[i]);
                std::string prefix = at + ": field '" + key + "': ";
                // The prefix is captured by value because the fixup runs in finish(), when key and
                // at are gone. An empty result is passed on bare, since finish() takes any text
                // for an error.
                ctx.fixups()[i] = [inner = std::move(inner), prefix]() -> std::string {
                    std::string e = inner();
                    return e.empty() ? e : prefix + e;
                };
            }
        }
        // Set before attach(), so the component joins its object already enabled or disabled as
        // the data says.
        c->enabled_ = enabled;
        object.attach(std::move(component));
    }
}

}  // namespace zv
