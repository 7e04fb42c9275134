#pragma once

// The objects of the loaded scene (and of scenes added to it). Owns every object; lookups walk
// the objects in creation order, so the first match is the earliest created.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace zv {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int build_index);
    ~Scene();

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    Engine& engine() const { return *engine_; }

    // A new empty object, live at once (its components get awake as they are attached).
    Object* create_object(std::string name, Object* parent = nullptr);

    // Active objects only, as the game's own lookups expect; `include_inactive` for tools.
    Object* find(std::string_view name, bool include_inactive = false) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    // By path from the root, "Canvas/Pause/Resume"; inactive objects included.
    Object* find_path(std::string_view path) const;
    std::vector<Object*> roots() const;
    const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }

  private:
    friend class Engine;
    void release_destroyed();

    Engine* engine_;
    std::string name_;
    int build_index_;
    std::vector<std::shared_ptr<Object>> objects_;
};

}  // namespace zv
