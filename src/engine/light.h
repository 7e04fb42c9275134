#pragma once

#include <string>

#include "engine/component.h"

namespace zv {

// A light. The sun is a directional light (its object's forward is the direction the light
// travels); headlights are spot lights.
class Light : public Component {
  public:
    std::string kind = "directional";  // "directional", "point" or "spot"
    Color color{1.0f};
    float intensity = 1.0f;
    float range = 20.0f;       // point and spot
    float spot_angle = 45.0f;  // full cone, degrees
    int shadows = 0;           // 0 none, 1 hard, 2 soft
};

// Simple particles: an emitter with a rate in particles per second (dust, splashes).
class ParticleEmitter : public Component {
  public:
    float rate = 10.0f;
    bool emitting = true;
    Color color{1.0f};
    float size = 0.3f;
    float speed = 1.0f;
    float lifetime = 1.0f;
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float spread = 30.0f;  // degrees
};

// A lens flare drawn where its object (a light) is seen on screen.
class LensFlare : public Component {
  public:
    float brightness = 1.0f;
    Color color{1.0f, 0.95f, 0.8f, 1.0f};
};

}  // namespace zv
