#pragma once

// Builds objects from scene data. An object in a scene or template file:
//
//   { "name": "Finish", "tag": "Untagged", "active": true,
//     "position": [0, 0, 120], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "template": "Kamaz",                      (optional: the template's objects, renamed/moved)
//     "components": [ { "type": "Finish", "DistanceFinish": 6.0, "Truck": "Kamaz" } ],
//     "children": [ ... ] }
//
// Rotation is Euler degrees. A reference names an object by its path from the scene's roots (in a
// template: from the template's root, "." being the root itself). Any fault (unknown type, field
// or operation, a wrong value type, a reference that leads nowhere) stops the load with one
// message naming the file, the object and the field.

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"

namespace zv {

class Engine;
class Object;
class Scene;

class SceneDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    // Creates every object of `objects` (a JSON list) under `parent` (nullptr: at the root) and
    // wires their references; awake runs when the caller ends the engine's batch. Throws
    // SceneDataError.
    std::vector<Object*> build(const nlohmann::json& objects, Object* parent,
                               const std::string& file);
    // One template instance (its root object description), references relative to its root.
    Object* build_template(const nlohmann::json& root, Object* parent, const std::string& file);

  private:
    // `position` is the object's place among its siblings (for messages), `depth` how deep it sits.
    Object* build_object(const nlohmann::json& desc, Object* parent, const std::string& file,
                         class LoadContext& ctx, std::size_t position, int depth);
    void add_components(Object& object, const nlohmann::json& list, const std::string& file,
                        class LoadContext& ctx);
    void finish(class LoadContext& ctx, const std::string& file, const std::vector<Object*>& roots);

    Engine& engine_;
    int template_depth_ = 0;
};

}  // namespace zv
