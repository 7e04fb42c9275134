#include "vehicle/truck_lamps.h"

#include "engine/light.h"
#include "engine/mesh_renderer.h"

namespace zv {

namespace {

struct Beam {
    float intensity;
    float range;       // m
    float spot_angle;  // degrees, full cone
};
// Dipped: wide and short, lighting the verge; main beam: narrow and far.
constexpr Beam kDippedBeam{1.6f, 35.0f, 70.0f};
constexpr Beam kMainBeamBeam{2.6f, 80.0f, 45.0f};
// Glow of a lamp's glass (the bloom pass picks it up), lit and unlit.
constexpr float kLitGlow = 2.0f;
constexpr float kDimGlow = 0.0f;
constexpr float kTailGlow = 0.4f;  // brake lamps glow a little with the headlights on

void glow(const std::vector<Ref<MeshRenderer>>& lamps, float emission) {
    for (MeshRenderer* lamp : lamps)
        if (lamp) lamp->emission = emission;
}

}  // namespace

TruckLamps::TruckLamps(std::vector<Ref<Light>> beams, std::vector<Ref<MeshRenderer>> glass,
                       std::vector<Ref<MeshRenderer>> brake_lamps,
                       std::vector<Ref<MeshRenderer>> reversing_lamps)
    : beams_(std::move(beams)),
      glass_(std::move(glass)),
      brake_lamps_(std::move(brake_lamps)),
      reversing_lamps_(std::move(reversing_lamps)) {}

void TruckLamps::show(int headlight_mode, bool braking, bool reversing) {
    const bool on = headlight_mode == kDipped || headlight_mode == kMainBeam;
    const Beam& beam = headlight_mode == kMainBeam ? kMainBeamBeam : kDippedBeam;
    for (Light* light : beams_) {
        if (!light) continue;
        light->set_enabled(on);
        // A lamp's flare shows while it is lit.
        if (auto* flare = light->object().get_component<LensFlare>()) flare->set_enabled(on);
        light->intensity = beam.intensity;
        light->range = beam.range;
        light->spot_angle = beam.spot_angle;
    }
    glow(glass_, on ? kLitGlow : kDimGlow);
    glow(brake_lamps_, braking ? kLitGlow : (on ? kTailGlow : kDimGlow));
    glow(reversing_lamps_, reversing ? kLitGlow : kDimGlow);
}

}  // namespace zv
