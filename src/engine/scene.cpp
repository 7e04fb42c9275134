/*
 * Keeps the scene's objects in one flat list of shared pointers, while the parent and child links
 * between them are raw pointers. Lookups scan that list and pass over objects marked destroyed,
 * which stay in it until release_destroyed() erases them. A pointer handed out by a lookup does
 * not keep its object alive.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"

namespace zv {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(&engine), name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() = default;

Object* Scene::create_object(std::string name, Object* parent) {
    auto object = std::make_shared<Object>(*this, std::move(name));
    Object* raw = object.get();
    objects_.push_back(std::move(object));
    // Both ends of the link are set together, and the new object copies its parent's active state,
    // so one made under an inactive parent starts inactive.
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->active_in_hierarchy_ = parent->active();
    }
    return raw;
}

Object* Scene::find(std::string_view name, bool include_inactive) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name() == name && (include_inactive || o->active()))
            return o.get();
    return nullptr;
}

Object* Scene::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->active() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && o->active() && o->tag() == tag) out.push_back(o.get());
    return out;
}

Object* Scene::find_path(std::string_view path) const {
    // For "Canvas/Pause", slash is 6 and first is "Canvas"; the loop below then cuts path to
    // "Pause" and looks up that child. Without a slash, substr takes the whole path and the root
    // is the answer.
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    Object* current = nullptr;
    for (auto& o : objects_) {
        if (!o->destroyed() && !o->parent() && o->name() == first) {
            current = o.get();
            break;
        }
    }
    while (current && slash != std::string_view::npos) {
        path = path.substr(slash + 1);
        slash = path.find('/');
        current = current->find_child(path.substr(0, slash));
    }
    return current;
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->parent()) out.push_back(o.get());
    return out;
}

void Scene::release_destroyed() {
    std::erase_if(objects_, [](const std::shared_ptr<Object>& o) { return o->destroyed(); });
}

}  // namespace zv
