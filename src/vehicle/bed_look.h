#pragma once

// Sits on a load: the look of the truck's bed the load rides on, by the name of one of the bed's
// looks (LoadBed::looks): "Kuzov_bort", the flat bed with drop sides of boards, or
// "Kuzov_samosval", the steel tipper. When its scene starts it finds the truck "Kamaz" and shows
// that look; a truck without it, or a scene without a truck, keeps the bed as it is. Only what is
// drawn changes: the bed's colliders are the same for every look.

#include <string>

#include "engine/component.h"

namespace zv {

class BedLook : public Component {
  public:
    static void bind(TypeRegistry& registry);

    std::string bed;

    void start() override;
};

}  // namespace zv
