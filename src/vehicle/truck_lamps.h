#pragma once

// The truck's lamps: the headlight beams (spot Lights on the truck's front) with their glass, the
// brake lamps and the reversing lamps. The headlights have three modes, as the level's headlights
// indicator shows them: off, dipped and main beam.

#include <vector>

#include "engine/component.h"

namespace zv {

class Light;
class MeshRenderer;

class TruckLamps {
  public:
    static constexpr int kOff = 0;
    static constexpr int kDipped = 1;
    static constexpr int kMainBeam = 2;
    static constexpr int kModes = 3;

    TruckLamps() = default;
    TruckLamps(std::vector<Ref<Light>> beams, std::vector<Ref<MeshRenderer>> glass,
               std::vector<Ref<MeshRenderer>> brake_lamps,
               std::vector<Ref<MeshRenderer>> reversing_lamps);

    void show(int headlight_mode, bool braking, bool reversing);

  private:
    std::vector<Ref<Light>> beams_;
    std::vector<Ref<MeshRenderer>> glass_;
    std::vector<Ref<MeshRenderer>> brake_lamps_;
    std::vector<Ref<MeshRenderer>> reversing_lamps_;
};

}  // namespace zv
