#pragma once

// CPU particles for the scene's emitters (dust behind the wheels, water splashes). An emitter
// spawns `rate` particles per second while emitting, at its object's position, going along its
// `direction` turned with the object, scattered up to `spread` degrees off it, at about `speed`
// m/s, each living about `lifetime` seconds. Particles fall gently, slow down in the air, grow and
// fade out; a particle outlives its emitter, so a splash finishes when the wheel has left the
// water. Time is game time (they stand still while the game is paused). The total is capped by
// the quality level; the renderer's own random source keeps the game's seeded one untouched.
//
// Drawn as soft round sprites facing the camera, lit by the sky and the sun, back to front.

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "render/shader_program.h"

namespace zv {

class Log;
class ParticleEmitter;
struct CameraView;
struct SkyLook;
struct SunLight;

class ParticleSystem {
  public:
    ParticleSystem(bool gles, Log& log);
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void update(const std::vector<const ParticleEmitter*>& emitters, float dt, int max_particles);
    void draw(const CameraView& view, const SkyLook& sky, const SunLight& sun, float fog_start,
              float fog_end);
    std::size_t count() const { return particles_.size(); }
    void clear();

  private:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float life = 1.0f;
        float size = 0.3f;
        Color color{1.0f};
    };
    struct Source {
        ObjectHandle object;
        float owed = 0.0f;  // particles due but not yet spawned (fractions carry over)
        std::uint64_t seen = 0;
    };
    void spawn(const ParticleEmitter& e, const Object& o);

    ShaderProgram program_;
    GLint view_projection_ = -1, right_ = -1, up_ = -1, light_ = -1, eye_ = -1, fog_ = -1,
          fog_range_ = -1;
    GLuint vao_ = 0, quad_vbo_ = 0, instance_vbo_ = 0;
    std::vector<Particle> particles_;
    std::unordered_map<const ParticleEmitter*, Source> sources_;
    std::vector<float> instance_data_;
    std::minstd_rand random_{20240611u};
    std::uint64_t updates_ = 0;
};

}  // namespace zv
