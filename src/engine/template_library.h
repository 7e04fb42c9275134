#pragma once

// Templates: object trees kept as scene data in assets/templates/<name>.json (the truck, the level
// camera, the HUD canvas) and created on demand.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math.h"

namespace zv {

class Engine;
class Object;

class TemplateLibrary {
  public:
    explicit TemplateLibrary(Engine& engine) : engine_(engine) {}

    // The template's root description, loaded from disk the first time; nullptr when there is no
    // such template or its file is not valid JSON (logged once).
    const nlohmann::json* find(const std::string& name);
    void add(const std::string& name, nlohmann::json root);

    // A new instance under `parent` at a local position and rotation; its components get awake
    // once the whole instance exists. nullptr (and a log line) on bad data.
    Object* instantiate(const std::string& name, Object* parent = nullptr,
                        const Vec3& position = Vec3(0.0f),
                        const Quat& rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f));

  private:
    Engine& engine_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> cache_;
};

}  // namespace zv
