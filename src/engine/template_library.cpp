/*
 * Turns named template JSON into object trees. Instantiating looks the description up first; a
 * lookup reads the file once and answers from the cache afterwards, and descriptions added by hand
 * share that cache, so they take precedence over a file of the same name.
 */
#include "engine/template_library.h"

#include <fstream>

#include "engine/engine.h"
#include "engine/scene_loader.h"

namespace zv {

const nlohmann::json* TemplateLibrary::find(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second.get();
    std::unique_ptr<nlohmann::json> loaded;
    // Template names come from scene data: a name never reaches outside the templates folder.
    std::string path;
    if (name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
        !name.empty())
        path = engine_.config().find_asset("templates/" + name + ".json");
    if (!path.empty()) {
        std::ifstream in(path);
        if (in) {
            try {
                loaded = std::make_unique<nlohmann::json>(nlohmann::json::parse(in));
            } catch (const nlohmann::json::exception& e) {
                engine_.log().write("template " + path + " is not valid JSON: " + e.what());
            }
        }
    }
    const nlohmann::json* result = loaded.get();
    // A failed load is stored as null too, so a missing or malformed template is not searched for
    // or logged by this lookup again. Moving the unique_ptr leaves `result` pointing at the same
    // JSON, now owned by the cache.
    cache_[name] = std::move(loaded);
    return result;
}

void TemplateLibrary::add(const std::string& name, nlohmann::json root) {
    // Replaces an earlier entry, a remembered failure included; a pointer find() returned for this
    // name must not be used afterwards.
    cache_[name] = std::make_unique<nlohmann::json>(std::move(root));
}

Object* TemplateLibrary::instantiate(const std::string& name, Object* parent, const Vec3& position,
                                     const Quat& rotation) {
    const nlohmann::json* desc = find(name);
    if (!desc) {
        engine_.log().write("no template named " + name);
        return nullptr;
    }
    // Spans both the build and the placement below, and ends on return; bad scene data abandons
    // it.
    Engine::Batch batch(engine_);
    try {
        Object* root = SceneLoader(engine_).build_template(*desc, parent, "template " + name);
        root->set_local_position(position);
        root->set_local_rotation(rotation);
        return root;
    } catch (const SceneDataError& e) {
        engine_.log().write(e.what());
        batch.abandon();
        return nullptr;
    }
}

}  // namespace zv
