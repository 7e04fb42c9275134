#pragma once

// The runtime: one scene of objects, the frame loop, time, timed sequences, scene loading and the
// engine's systems (input, audio, interface, physics). One Engine is one run of the app; tests make
// a fresh one per case. Nothing here knows SDL, GL, AL or Bullet.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/display_settings.h"
#include "engine/log.h"
#include "engine/physics_backend.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/time.h"

namespace zv {

class PhysicsBackend;
class PhysicsWorld;
class SceneManager;
class TemplateLibrary;
class TypeRegistry;

// A piece of the engine with its own per-frame work, looked up by type (input, audio, interface).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void begin_frame(Engine&) {}  // step 1, before physics
    virtual void end_frame(Engine&) {}    // after late_update, before the end-of-frame changes
    virtual void scene_unloading(Engine&) {}
};

struct EngineConfig {
    std::string asset_dir;  // assets/ with build.json, scenes/, templates/
    // Content the tools generate at build time (level scenes, sounds), laid out like asset_dir;
    // looked in when asset_dir has no such file.
    std::string generated_dir;
    // The file `relative` from asset_dir, else from generated_dir; "" when neither has it.
    std::string find_asset(const std::string& relative) const;
    double frame_time = 1.0 / 60.0;
    std::uint64_t seed = 1;
};

class Engine {
  public:
    Engine(EngineConfig config, std::unique_ptr<PreferenceStore> prefs,
           std::unique_ptr<PhysicsBackend> physics = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame; see the order above the definition.
    void frame();
    void run_frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return *scene_manager_; }
    TemplateLibrary& templates() { return *templates_; }
    TypeRegistry& registry() { return *registry_; }
    PreferenceStore& prefs() { return *prefs_; }
    void set_prefs(std::unique_ptr<PreferenceStore> prefs) { prefs_ = std::move(prefs); }
    PhysicsWorld& physics() { return *physics_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    DisplaySettings& display() { return display_; }
    AppServices& app() { return app_; }
    const EngineConfig& config() const { return config_; }

    template <class T>
    T* find_system() const {
        auto it = systems_by_type_.find(std::type_index(typeid(T)));
        return it == systems_by_type_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& system() const {
        T* s = find_system<T>();
        if (!s) throw std::logic_error(std::string("engine system missing: ") + typeid(T).name());
        return *s;
    }
    // Systems run their begin_frame, end_frame and scene_unloading in the order they were added,
    // and the order matters: the input model takes the frame's events before the interface reads
    // them, the audio model advances its sources before the sound output plays them. The order the
    // game adds them in is written down in docs/ARCHITECTURE.md ("Engine systems").
    template <class T>
    T& add_system(std::unique_ptr<T> s) {
        T& ref = *s;
        systems_by_type_[std::type_index(typeid(T))] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }

    // Deferred structural changes, carried out at the end of the frame.
    void destroy(Object* object);
    void destroy(Component* component);

    // Asks the runtime to release memory it no longer needs; may do nothing.
    void reclaim_memory() { ++reclaim_requests_; }
    int reclaim_requests() const { return reclaim_requests_; }

    // Render hook (windowed only); called as the last step of each frame.
    void set_render_hook(std::function<void(Engine&)> hook) { render_hook_ = std::move(hook); }

    // While a batch is open, new components wait for awake until the batch closes, so a scene or a
    // template instance is whole (references wired) before any of it wakes.
    class Batch {
      public:
        explicit Batch(Engine& engine);
        ~Batch();
        // The build failed: its objects go again, without awake.
        void abandon();

      private:
        Engine& engine_;
        std::size_t first_object_;
        bool abandoned_ = false;
    };

    // Wiring used by Object, Component and the scene manager.
    void component_attached(Component& c);
    void object_activation_changed(Object& o);
    void component_enabled_changed(Component& c);
    void start_sequence(Component& owner, Sequence sequence);
    void replace_scene(std::unique_ptr<Scene> scene);
    std::size_t sequence_count() const;

  private:
    struct Waiting {
        Sequence::Handle handle;
        Component* owner;
        std::uint64_t frame;  // frame in which it last suspended
        WaitRequest::Clock clock;
        double wake_at;
        bool dead = false;
    };

    void awake_component(Component& c);
    void set_live(Component& c, bool live);
    void run_starts();
    void run_sequences();
    void suspend(Waiting& w);
    void finish_or_requeue(Waiting& w);
    void cancel_sequences_of(const Component* owner);
    void end_of_frame();
    void tear_down(Component& c);
    void destroy_now(Object& o);
    void compact();

    EngineConfig config_;
    Time time_;
    Log log_;
    Random random_;
    DisplaySettings display_;
    AppServices app_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<TypeRegistry> registry_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneManager> scene_manager_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systems_by_type_;

    std::vector<Component*> components_;  // every component of the scene, in creation order
    std::vector<Component*> unstarted_;
    std::vector<Waiting> waiting_;
    std::vector<ObjectHandle> doomed_objects_;
    std::vector<Component*> doomed_components_;
    bool needs_compact_ = false;
    int batch_depth_ = 0;
    std::vector<Component*> batched_;
    int reclaim_requests_ = 0;
    std::function<void(Engine&)> render_hook_;
};

}  // namespace zv
