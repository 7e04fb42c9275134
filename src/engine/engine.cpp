#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <fstream>

#include "engine/engine_types.h"
#include "engine/physics_backend.h"
#include "engine/physics_world.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"

namespace zv {

std::string EngineConfig::find_asset(const std::string& relative) const {
    for (const std::string* root : {&asset_dir, &generated_dir}) {
        if (root->empty()) continue;
        std::string path = *root + "/" + relative;
        if (std::ifstream(path).good()) return path;
    }
    return "";
}

namespace {
// Game-time and real-time waits compare sums of frame times; this keeps a 1 s wait at 60 fps from
// slipping a frame on rounding.
constexpr double kWaitEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<PreferenceStore> prefs,
               std::unique_ptr<PhysicsBackend> physics)
    : config_(std::move(config)),
      random_(config_.seed),
      prefs_(prefs ? std::move(prefs) : std::make_unique<MemoryPreferenceStore>()),
      registry_(std::make_unique<TypeRegistry>()),
      templates_(std::make_unique<TemplateLibrary>(*this)),
      scene_(std::make_unique<Scene>(*this, "", -1)),
      scene_manager_(std::make_unique<SceneManager>(*this)),
      physics_(std::make_unique<PhysicsWorld>(*this, std::move(physics))) {
    // A new scene, maybe where a gone engine's was: what was kept of that one no longer holds.
    Object::structure_changed();
    time_.frame_time = config_.frame_time;
    register_engine_types(*registry_);
    install_engine_systems(*this);
}

Engine::~Engine() {
    for (auto& w : waiting_)
        if (!w.dead) w.handle.destroy();
    waiting_.clear();
    // Objects go before the physics world, whose bodies they name.
    scene_.reset();
}

// The frame, in this order:
//   1. input: the events since the last frame become this frame's (systems' begin_frame)
//   2. physics: fixed steps of 1/120 s for the scaled time; trigger and contact callbacks fire here
//   3. start for every live component that has not started
//   4. update for every live component
//   5. timed sequences whose wait is over resume
//   6. late_update for every live component, then the systems' end_frame
//   7. end of frame: queued destroys, then a queued scene load (old scene and its sequences end,
//      new objects are created and all get awake before any start; scenes their awake steps add
//      are merged in now, so the composed scene starts as one)
//   8. render (windowed only)
void Engine::frame() {
    ++time_.frame;
    time_.real_time += time_.frame_time;
    time_.game_time += time_.delta();
    time_.scene_time += time_.delta();

    for (auto& s : systems_) s->begin_frame(*this);

    physics_->advance(time_.delta());

    run_starts();

    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->live() && c->started_) c->update();
    }

    run_sequences();

    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->live() && c->started_) c->late_update();
    }
    for (auto& s : systems_) s->end_frame(*this);

    end_of_frame();

    if (render_hook_) render_hook_(*this);
}

void Engine::run_starts() {
    if (unstarted_.empty()) return;
    // Starts may add components; those start next frame.
    std::vector<Component*> pending;
    pending.swap(unstarted_);
    for (Component* c : pending) {
        if (c->destroyed_) continue;
        if (c->live()) {
            c->started_ = true;
            c->start();
        } else {
            unstarted_.push_back(c);
        }
    }
}

void Engine::component_attached(Component& c) {
    if (!c.type_) c.type_ = registry_->find(std::type_index(typeid(c)));
    components_.push_back(&c);
    unstarted_.push_back(&c);
    if (batch_depth_ > 0)
        batched_.push_back(&c);
    else if (c.object().active())
        awake_component(c);
}

Engine::Batch::Batch(Engine& engine)
    : engine_(engine), first_object_(engine.scene().objects().size()) {
    ++engine_.batch_depth_;
}

void Engine::Batch::abandon() {
    abandoned_ = true;
    auto& objects = engine_.scene_->objects_;
    std::vector<Object*> built;
    for (std::size_t i = first_object_; i < objects.size(); ++i) built.push_back(objects[i].get());
    auto in_batch = [&built](Object* o) {
        return std::find(built.begin(), built.end(), o) != built.end();
    };
    for (Object* o : built) {
        if (o->destroyed_ || (o->parent_ && in_batch(o->parent_)))
            continue;  // goes with its parent
        if (o->parent_) {
            auto& siblings = o->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
            o->parent_ = nullptr;
        }
        engine_.destroy_now(*o);
    }
    std::erase_if(engine_.batched_, [](Component* c) { return c->destroyed_; });
    engine_.compact();
}

Engine::Batch::~Batch() {
    if (--engine_.batch_depth_ > 0) return;
    // Awake in creation order: every object of the batch exists before the first awake.
    std::vector<Component*> batch;
    batch.swap(engine_.batched_);
    for (Component* c : batch)
        if (!c->destroyed_ && c->object().active()) engine_.awake_component(*c);
}

void Engine::awake_component(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    set_live(c, c.live());
}

void Engine::set_live(Component& c, bool live) {
    if (c.was_live_ == live) return;
    c.was_live_ = live;
    if (live) {
        physics_->component_live(c, true);
        c.on_enable();
    } else {
        c.on_disable();
        physics_->component_live(c, false);
    }
}

void Engine::object_activation_changed(Object& o) {
    if (batch_depth_ > 0) return;  // the batch wakes what is active when it closes
    for (auto& c : o.components()) {
        if (c->destroyed_) continue;
        if (o.active() && !c->awoken_)
            awake_component(*c);
        else if (c->awoken_)
            set_live(*c, c->live());
    }
}

void Engine::component_enabled_changed(Component& c) {
    if (c.awoken_) set_live(c, c.live());
}

// --- timed sequences ---------------------------------------------------------------------------

void Engine::start_sequence(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return;
    Waiting w{h, &owner, time_.frame, WaitRequest::Clock::Frame, 0.0};
    h.resume();
    finish_or_requeue(w);
}

void Engine::finish_or_requeue(Waiting& w) {
    auto& promise = w.handle.promise();
    if (w.handle.done()) {
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                log_.write(std::string("sequence failed: ") + e.what());
            } catch (...) {
                log_.write("sequence failed");
            }
        }
        w.handle.destroy();
        w.dead = true;
        return;
    }
    w.frame = time_.frame;
    w.clock = promise.wait.clock;
    switch (w.clock) {
        case WaitRequest::Clock::Frame:
            w.wake_at = 0.0;
            break;
        case WaitRequest::Clock::Game:
            w.wake_at = time_.game_time + promise.wait.seconds;
            break;
        case WaitRequest::Clock::Real:
            w.wake_at = time_.real_time + promise.wait.seconds;
            break;
    }
    waiting_.push_back(w);
}

void Engine::run_sequences() {
    // Sequences started or re-suspended while this runs are appended and wait for a later frame.
    std::size_t n = waiting_.size();
    std::vector<Waiting> due;
    for (std::size_t i = 0; i < n; ++i) {
        Waiting& w = waiting_[i];
        if (w.dead || w.frame >= time_.frame) continue;
        bool ready = false;
        switch (w.clock) {
            case WaitRequest::Clock::Frame:
                ready = true;
                break;
            case WaitRequest::Clock::Game:
                ready = time_.game_time + kWaitEpsilon >= w.wake_at;
                break;
            case WaitRequest::Clock::Real:
                ready = time_.real_time + kWaitEpsilon >= w.wake_at;
                break;
        }
        if (ready) {
            due.push_back(w);
            w.dead = true;  // moved to `due`; re-queued below if it waits again
        }
    }
    std::erase_if(waiting_, [](const Waiting& w) { return w.dead; });
    for (std::size_t i = 0; i < due.size(); ++i) {
        Waiting w = due[i];
        w.dead = false;
        w.handle.resume();
        finish_or_requeue(w);
    }
}

void Engine::cancel_sequences_of(const Component* owner) {
    for (auto& w : waiting_) {
        if (!w.dead && (owner == nullptr || w.owner == owner)) {
            w.handle.destroy();
            w.dead = true;
        }
    }
    std::erase_if(waiting_, [](const Waiting& w) { return w.dead; });
}

std::size_t Engine::sequence_count() const { return waiting_.size(); }

// --- destruction and scene replacement -----------------------------------------------------------

void Engine::destroy(Object* object) {
    if (object) doomed_objects_.emplace_back(object);
}

void Engine::destroy(Component* component) {
    if (component) doomed_components_.push_back(component);
}

// A component's last moments, in the same order wherever it goes: it stops being live (its
// on_disable), hears on_destroy if it ever woke, loses its waiting sequences and its bodies, and
// is left for compact() to free.
void Engine::tear_down(Component& c) {
    if (c.destroyed_) return;
    if (c.was_live_) set_live(c, false);
    if (c.awoken_) c.on_destroy();
    cancel_sequences_of(&c);
    physics_->component_destroyed(c);
    c.destroyed_ = true;
    Object::structure_changed();
    needs_compact_ = true;
}

void Engine::destroy_now(Object& o) {
    if (o.destroyed_) return;
    for (auto* child : std::vector<Object*>(o.children())) destroy_now(*child);
    for (auto& c : o.components()) tear_down(*c);
    o.destroyed_ = true;
    o.active_in_hierarchy_ = false;
    Object::structure_changed();
    needs_compact_ = true;
}

void Engine::end_of_frame() {
    std::vector<Component*> doomed_components;
    doomed_components.swap(doomed_components_);
    for (Component* c : doomed_components) tear_down(*c);

    std::vector<ObjectHandle> doomed_objects;
    doomed_objects.swap(doomed_objects_);
    for (auto& h : doomed_objects)
        if (Object* o = h.get()) {
            if (o->parent_) {
                auto& siblings = o->parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
                o->parent_ = nullptr;
            }
            destroy_now(*o);
        }
    if (needs_compact_) compact();
    scene_manager_->carry_out_pending();
}

void Engine::compact() {
    needs_compact_ = false;
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(unstarted_, [](Component* c) { return c->destroyed_; });
    for (auto& o : scene_->objects_) {
        if (o->destroyed_) continue;
        auto& list = o->components_;
        std::erase_if(list, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    scene_->release_destroyed();
    Object::structure_changed();
}

void Engine::replace_scene(std::unique_ptr<Scene> scene) {
    for (auto& s : systems_) s->scene_unloading(*this);
    physics_->clear();
    for (auto* root : scene_->roots()) destroy_now(*root);
    cancel_sequences_of(nullptr);
    compact();
    components_.clear();
    unstarted_.clear();
    doomed_objects_.clear();
    doomed_components_.clear();
    scene_ = std::move(scene);
    Object::structure_changed();
    time_.scene_time = 0.0;
}

}  // namespace zv
