/*
 * Simulates short-lived particles on the CPU and draws them as camera-facing quads in one
 * instanced call. update() moves the living, drops the dead, then turns each emitter's rate into
 * whole spawns through the `owed` count kept for it in sources_; spawn() picks the random start
 * values. draw() sorts particles_ in place, packs them into instance_data_ and uploads that to the
 * buffer the constructor tied to the vertex array. Construction, drawing and destruction make GL
 * calls, so the context must be current.
 */
#include "render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/light.h"
#include "engine/log.h"
#include "render/camera_view.h"
#include "render/frame_scene.h"

namespace zv {

namespace {

constexpr float kGravity = 2.5f;       // m/s^2: dust drifts, spray arcs
constexpr float kDrag = 1.2f;          // 1/s
constexpr float kGrowth = 1.8f;        // size at the end of life, times the start size
// Must match the two vec4 attributes set up in the constructor and the order in which draw() packs
// the values.
constexpr int kFloatsPerParticle = 8;  // position, size, colour

const char* kVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_center_size;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
out vec3 v_world;
void main() {
    vec3 world = a_center_size.xyz + (u_right * a_corner.x + u_up * a_corner.y) * a_center_size.w;
    v_corner = a_corner;
    v_color = a_color;
    v_world = world;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_corner;
in vec4 v_color;
in vec3 v_world;
uniform vec3 u_light;
uniform vec3 u_eye;
uniform vec3 u_fog;
uniform vec2 u_fog_range;
layout(location = 0) out vec4 o_color;
void main() {
    float r = length(v_corner) * 2.0;
    float a = v_color.a * smoothstep(1.0, 0.25, r);
    if (a < 0.004) discard;
    float fog = smoothstep(u_fog_range.x, u_fog_range.y, distance(v_world, u_eye));
    o_color = vec4(mix(v_color.rgb * u_light, u_fog, fog), a);
}
)";

float uniform01(std::minstd_rand& r) {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(r);
}

}  // namespace

ParticleSystem::ParticleSystem(bool gles, Log& log) {
    if (program_.build("particles", kVertex, kFragment, gles, log)) {
        view_projection_ = program_.location("u_view_projection");
        right_ = program_.location("u_right");
        up_ = program_.location("u_up");
        light_ = program_.location("u_light");
        eye_ = program_.location("u_eye");
        fog_ = program_.location("u_fog");
        fog_range_ = program_.location("u_fog_range");
    }
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &quad_vbo_);
    glGenBuffers(1, &instance_vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    const GLsizei stride = kFloatsPerParticle * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 moves the attribute on once per particle; attribute 0 keeps the default of 0
    // and runs through the six corners for every sprite.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

ParticleSystem::~ParticleSystem() {
    glDeleteBuffers(1, &instance_vbo_);
    glDeleteBuffers(1, &quad_vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void ParticleSystem::clear() {
    particles_.clear();
    sources_.clear();
}

void ParticleSystem::spawn(const ParticleEmitter& e, const Object& o) {
    Vec3 axis = o.rotation() *
                (glm::length(e.direction) > 1e-6f ? glm::normalize(e.direction) : Vec3(0, 1, 0));
    // A direction inside the cone of half-angle `spread` around the axis, spread evenly over it.
    float cos_max = std::cos(glm::radians(std::clamp(e.spread, 0.0f, 180.0f)));
    // Drawing the cosine evenly is what covers the cap evenly; drawing the angle evenly would
    // crowd the axis. With a spread of 180 cos_max is -1 and the whole sphere is open, with 0 the
    // result is the axis itself.
    float cos_t = 1.0f - uniform01(random_) * (1.0f - cos_max);
    float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
    float phi = uniform01(random_) * 6.2831853f;
    // The helper must not be nearly parallel to the axis, or the cross product is close to zero
    // and cannot be normalised.
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 a = glm::normalize(glm::cross(axis, helper)), b = glm::cross(axis, a);
    Vec3 dir = axis * cos_t + (a * std::cos(phi) + b * std::sin(phi)) * sin_t;
    Particle p;
    p.position =
        o.position() +
        (a * (uniform01(random_) - 0.5f) + b * (uniform01(random_) - 0.5f)) * e.size * 0.5f;
    p.velocity = dir * e.speed * (0.7f + 0.6f * uniform01(random_));
    // draw() divides age by life, so the floor also keeps that quotient defined for a lifetime of
    // zero.
    p.life = std::max(0.05f, e.lifetime * (0.8f + 0.4f * uniform01(random_)));
    p.size = std::max(0.01f, e.size * (0.8f + 0.4f * uniform01(random_)));
    p.color = e.color;
    particles_.push_back(p);
}

void ParticleSystem::update(const std::vector<const ParticleEmitter*>& emitters, float dt,
                            int max_particles) {
    // Stamps this call: sources left without the new number belong to emitters absent from the
    // list and are erased at the end.
    ++updates_;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= kGravity * dt;
        // The exponential keeps the factor between 0 and 1 for a long dt, where 1 - kDrag * dt
        // would turn negative above about 0.83 s.
        p.velocity *= std::exp(-kDrag * dt);
        p.position += p.velocity * dt;
    }
    // Done before spawning, so the places of the dead count as free. A lowered cap removes
    // nothing; it only holds back new particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    for (const ParticleEmitter* e : emitters) {
        Source& s = sources_[e];
        const Object& o = e->object();
        // A new emitter at the address of a gone one starts with nothing owed.
        if (s.object.get() != &o) s = Source{ObjectHandle(const_cast<Object*>(&o)), 0.0f, 0};
        s.seen = updates_;
        if (!e->emitting || e->rate <= 0.0f) {
            s.owed = 0.0f;
            continue;
        }
        // At a rate of 50 and a dt of 0.016 this adds 0.8: the first frame spawns nothing, the
        // second reaches 1.6, spawns one and carries 0.6 over.
        s.owed += e->rate * dt;
        // Catching up after a long frame would spray a burst; a few frames' worth is enough.
        s.owed = std::min(s.owed, e->rate * 0.1f + 1.0f);
        while (s.owed >= 1.0f && static_cast<int>(particles_.size()) < max_particles) {
            spawn(*e, o);
            s.owed -= 1.0f;
        }
        // At the cap the debt is held to one particle, so places that come free are not met by a
        // stored-up burst.
        if (static_cast<int>(particles_.size()) >= max_particles) s.owed = std::min(s.owed, 1.0f);
    }
    std::erase_if(sources_, [this](const auto& kv) { return kv.second.seen != updates_; });
}

void ParticleSystem::draw(const CameraView& view, const SkyLook& sky, const SunLight& sun,
                          float fog_start, float fog_end) {
    if (particles_.empty() || !program_.valid()) return;
    // Back to front along the view direction.
    std::sort(particles_.begin(), particles_.end(), [&view](const Particle& a, const Particle& b) {
        return glm::dot(a.position - view.eye, view.forward) >
               glm::dot(b.position - view.eye, view.forward);
    });
    instance_data_.clear();
    instance_data_.reserve(particles_.size() * kFloatsPerParticle);
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        // Fades in over the first eighth of the life, then out with the square of what is left: at
        // t = 0.5 the alpha is a quarter of the colour's and the size 1.4 times the start. A
        // particle spawned this frame has t = 0 and does not show yet.
        float fade = std::min(t * 8.0f, 1.0f) * (1.0f - t) * (1.0f - t);
        float size = p.size * (1.0f + (kGrowth - 1.0f) * t);
        instance_data_.insert(instance_data_.end(),
                              {p.position.x, p.position.y, p.position.z, size, p.color.r, p.color.g,
                               p.color.b, p.color.a * fade});
    }
    Mat4 inverse_view = glm::inverse(view.view);
    Vec3 right = Vec3(inverse_view[0]), up = Vec3(inverse_view[1]);
    // A sun shining upwards, from below the horizon, has a positive direction.y, and the max cuts
    // its share to nothing.
    Vec3 light = sky.ambient * 0.8f + sun.color * std::max(0.0f, -sun.direction.y) * 0.6f;
    Mat4 vp = view.projection * view.view;
    program_.use();
    glUniformMatrix4fv(view_projection_, 1, GL_FALSE, &vp[0][0]);
    glUniform3fv(right_, 1, &right[0]);
    glUniform3fv(up_, 1, &up[0]);
    glUniform3fv(light_, 1, &light[0]);
    glUniform3fv(eye_, 1, &view.eye[0]);
    glUniform3fv(fog_, 1, &sky.fog[0]);
    glUniform2f(fog_range_, fog_start, fog_end);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
                 instance_data_.data(), GL_STREAM_DRAW);
    glBindVertexArray(vao_);
    glDisable(GL_CULL_FACE);
    // Without depth writes the clear rim of a sprite cannot block what is drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The alpha already in the target is kept: in a scene picture the bright pass of PostProcessor
    // reads it as how far past white the colour shone.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles_.size()));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace zv
