#pragma once

// Per-truck values of the truck camera, on the truck's root object ("Kamaz"). The camera takes
// `distance` and `height` as its chase distance and height whenever it takes this truck as its
// target; the *_no_kuzov values and the pivot offsets place the two load views, which look at the
// load from behind on the left and on the right. Units are scene units (metres) and degrees.
//
// Scene data (all floats):
//   distance, height                      chase distance behind and height above the truck
//   distance_no_kuzov, height_no_kuzov    chase distance and height in the load views
//   tps_pitch_no_kuzov                    added downward pitch in the load views
//   pos_yNK, pos_zNK                      height and forward offset of the load-view pivot
//                                         (LoadViewPivot), in its parent's frame
//   pos_yNK_left, pos_yNK_Right           sideways offset (local x) of that pivot in the left and
//                                         the right load view
//
// The load views' distance, height and pitch stay in force after the cycle returns to the chase
// view; taking the truck as target again restores distance and height, not the pitch.

#include "engine/component.h"

namespace zv {

class TruckCameraConfig : public Component {
  public:
    static void bind(TypeRegistry& registry);

    float distance = 8.0f;
    float height = 3.0f;
    float distance_no_kuzov = 10.0f;
    float height_no_kuzov = 4.0f;
    float tps_pitch_no_kuzov = 12.0f;
    float pos_yNK = 2.5f;
    float pos_zNK = -3.0f;
    float pos_yNK_left = -2.0f;
    float pos_yNK_Right = 2.0f;
};

}  // namespace zv
