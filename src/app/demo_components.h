#pragma once

// Two small behaviours of the demo scene, which shows the engine and the console end to end: a
// spinner turning its object at a steady rate and a gate counting what rolls through it.

#include "engine/component.h"

namespace zv {

class TypeRegistry;

class DemoSpinner : public Component {
  public:
    float degrees_per_second = 90.0f;
    void update() override;
};

class DemoGate : public Component {
  public:
    int passed = 0;
    std::string last_visitor;
    bool open = true;
    void on_trigger_enter(Object& other) override;
    void Reset() { passed = 0; }
    void SetOpen(int value) { open = value != 0; }
};

void register_demo_types(TypeRegistry& registry);

}  // namespace zv
