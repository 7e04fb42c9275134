/*
 * Keeps two opacities, a faster one for the first wheel overlay and one shared by the body and the
 * other two wheel overlays, and writes them into the overlays' colours. Start makes the overlays
 * blend and paints them clean; from then on late_update steps both values by the mud and water
 * flags.
 */
#include "effects/carmat_dirt.h"

#include <algorithm>

#include "effects/dirt_mode.h"
#include "effects/water_spalshes.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/reflection.h"

namespace zv {

namespace {
constexpr float kDirtPerSecond = 2.1f;       // body and wheel materials 1, 2
constexpr float kWheelDirtPerSecond = 6.5f;  // wheel material 0
constexpr float kWashPerSecond = 2.5f;       // every material

void set_opacity(MeshRenderer* m, float alpha) {
    if (m) m->color = Color(1.0f, 1.0f, 1.0f, alpha);
}
}  // namespace

// An empty list gives null, which start logs and set_opacity skips.
MeshRenderer* CarmatDirt::body() const { return CarDirt.empty() ? nullptr : CarDirt[0]; }

MeshRenderer* CarmatDirt::wheel(std::size_t i) const {
    return i < KolesoMat.size() ? KolesoMat[i] : nullptr;
}

void CarmatDirt::start() {
    // Same order as the names below, because the log picks its text by the same index.
    std::vector<MeshRenderer*> used{body(), wheel(0), wheel(1), wheel(2)};
    const char* names[] = {"CarDirt[0]", "KolesoMat[0]", "KolesoMat[1]", "KolesoMat[2]"};
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (!used[i]) {
            engine().log().write("CarmatDirt on '" + object().path() + "': " + names[i] +
                                 " is not set; that part of the truck never gets dirty");
        } else if (!used[i]->transparent) {
            // Without blending the opacity would not show; an overlay is transparent by nature.
            used[i]->transparent = true;
        }
    }
    // Values the fields held before are dropped, so the truck starts clean.
    Alpha = 0.0f;
    Alpha2 = 0.0f;
    paint();
}

void CarmatDirt::paint() {
    set_opacity(body(), Alpha);
    set_opacity(wheel(0), Alpha2);
    set_opacity(wheel(1), Alpha);
    set_opacity(wheel(2), Alpha);
}

void CarmatDirt::late_update() {
    const Time& time = engine().time();
    if (time.frame % kRepaintPeriod != 0) return;
    // One frame's time, not that of the whole period: at 1/60 s, mud adds 0.035 to Alpha.
    float dt = static_cast<float>(time.delta());
    if (flags::DirtMode.DirtON == 1) {
        paint();
        Alpha += kDirtPerSecond * dt;
        Alpha2 += kWheelDirtPerSecond * dt;
    }
    // With both flags set the two steps add up: Alpha falls by 0.4 * dt, while Alpha2 still rises
    // by 4 * dt.
    if (flags::WaterSpalshes.WaterON == 1) {
        paint();
        Alpha -= kWashPerSecond * dt;
        Alpha2 -= kWashPerSecond * dt;
    }
    Alpha = std::clamp(Alpha, 0.0f, 1.0f);
    Alpha2 = std::clamp(Alpha2, 0.0f, 1.0f);
}

void CarmatDirt::bind(TypeRegistry& registry) {
    registry.add<CarmatDirt>("CarmatDirt")
        .field("CarDirt", &CarmatDirt::CarDirt)
        .field("KolesoMat", &CarmatDirt::KolesoMat)
        .field("Alpha", &CarmatDirt::Alpha)
        .field("Alpha2", &CarmatDirt::Alpha2);
}

}  // namespace zv
