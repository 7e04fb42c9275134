#pragma once

// What a camera in the driver's cab changes on the truck, on the truck's root ("Kamaz"): the cab's
// outer shell is hidden so the interior shows from the driver's seat, and the cameras of the live
// mirrors run. Outside the cab the mirror cameras are off, so the other views pay nothing for
// them. The camera rig that sits in the cab switches it (CameraRig::in_cab_view); until one does,
// the truck is seen from outside.
//
// Scene data:
//   exterior         what is seen of the cab from outside only: its outer shell ("PlayerMesh") and
//                    anything over it (the dirt on it); hidden in the cab
//   mirror_cameras   objects whose cameras draw the mirrors' pictures; active only in the cab

#include <vector>

#include "engine/component.h"

namespace zv {

class CabView : public Component {
  public:
    static void bind(TypeRegistry& registry);

    std::vector<ObjectHandle> exterior;
    std::vector<ObjectHandle> mirror_cameras;

    void set_in_cab(bool in_cab);
    bool in_cab() const { return in_cab_; }

    void awake() override;

    // The cab parts of the truck under `object` (the truck itself or any of its parts), nullptr
    // when it has none.
    static CabView* of_truck(const Object* object);

  private:
    bool in_cab_ = false;
};

}  // namespace zv
