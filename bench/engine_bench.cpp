// The frame loop and scene loading at the scale of a big level: 2,000 objects with 3 components
// each. Targets: a frame at most 0.2 ms, loading the scene file at most 50 ms.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"

namespace {

using namespace zv;

// Small but real per-frame work, like the game's polling components.
class Ticker : public Component {
  public:
    int period = 20;
    float value = 0.0f;
    void update() override {
        if (engine().time().frame % period == 0) value += 1.0f;
    }
};

class Follower : public Component {
  public:
    ObjectHandle target;
    void late_update() override {
        if (target) object().set_local_position(target->local_position() * 0.5f);
    }
};

class Idle : public Component {
  public:
    int flag = 0;
};

void register_bench_types(TypeRegistry& r) {
    r.add<Ticker>("Ticker").field("period", &Ticker::period).field("value", &Ticker::value);
    r.add<Follower>("Follower").field("target", &Follower::target);
    r.add<Idle>("Idle").field("flag", &Idle::flag);
}

nlohmann::json big_scene(int objects) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        list.push_back(
            {{"name", "O" + std::to_string(i)},
             {"position", {i % 50, 0, i / 50}},
             {"rotation", {0, i % 360, 0}},
             {"components",
              {{{"type", "Ticker"}, {"period", 20 + i % 7}},
               {{"type", "Follower"}, {"target", "O" + std::to_string((i + 1) % objects)}},
               {{"type", "Idle"}, {"flag", i}}}}});
    }
    return {{"objects", list}};
}

void BM_FrameLoop2000Objects(benchmark::State& state) {
    Engine engine(EngineConfig{}, nullptr);
    register_bench_types(engine.registry());
    engine.scenes().add_scene("Big", big_scene(2000));
    engine.scenes().load("Big");
    engine.run_frames(3);
    for (auto _ : state) engine.frame();
}
BENCHMARK(BM_FrameLoop2000Objects)->Unit(benchmark::kMicrosecond);

void BM_LoadScene2000Objects(benchmark::State& state) {
    // Parsing the file text is part of loading it.
    std::string text = big_scene(2000).dump();
    for (auto _ : state) {
        Engine engine(EngineConfig{}, nullptr);
        register_bench_types(engine.registry());
        engine.scenes().add_scene("Big", nlohmann::json::parse(text));
        engine.scenes().load("Big");
        engine.frame();
        benchmark::DoNotOptimize(engine.scene().objects().size());
    }
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
