#pragma once

// The truck's dirt: it fades the opacity of the dirt overlay materials up while wheel 1 is in mud
// (DirtON) and down while it is in water (WaterON). A material is a transparent MeshRenderer whose
// colour's alpha is the amount of dirt; the colour itself stays white.
//
// The materials are repainted only on frames whose counter is a multiple of 25, after the frame's
// updates. Each repaint shows the opacities from before that update's step, and the step uses that
// one frame's scaled time: per update Alpha (body, wheel materials 1 and 2) gains 2.1 * dt in mud
// and loses 2.5 * dt in water, Alpha2 (wheel material 0) gains 6.5 * dt and loses 2.5 * dt, both
// held to 0..1. At 60 frames per second the body is fully dirty after about 12 s of mud.

#include <vector>

#include "engine/component.h"

namespace zv {

class MeshRenderer;

class CarmatDirt : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr int kRepaintPeriod = 25;  // frames

    std::vector<Ref<MeshRenderer>> CarDirt;    // body overlays; element 0 is used
    std::vector<Ref<MeshRenderer>> KolesoMat;  // wheel overlays; elements 0, 1 and 2 are used
    float Alpha = 0.0f;
    float Alpha2 = 0.0f;

    void start() override;
    void late_update() override;

  private:
    void paint();
    MeshRenderer* body() const;
    MeshRenderer* wheel(std::size_t i) const;
};

}  // namespace zv
