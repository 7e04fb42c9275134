#pragma once

// Shapes made in code for the truck and its loads, named in scene data like the primitives and
// scaled the same way (a unit shape, sized by the object's scale). Each is one mesh, several
// tones of it carried in vertex colours so a wheel or a barrel is one draw and its material colour
// paints the main part:
//   rounded_box  1 x 1 x 1, centred, edges and corners rounded over a tenth of a side (bumpers,
//                housings, the roof's cap)
//   bevelled_box the same rounded over 3 % of a side: a shell with crisp edges (a cab, whose
//                lining inside stands a few centimetres within it)
//   tyre         a truck tyre: width 1 along x, diameter 1; block tread across the crown, the
//                blocks running over the shoulders, bulging sidewalls down to the bead at 0.6
//   rim          the face of a disc wheel, seen from +x: flange, dish, a ring of hand holes
//                (dark), the hub with its nuts; diameter 1 (the tyre's bead), about 0.15 deep,
//                the barrel behind it left out as the tyre hides it
//   tank         a fuel tank: 1 x 1 x 1, along x, a rounded square across, two darker straps
//   mudguard     a wheel arch over the top half of a wheel turning about x: width 1, outer
//                diameter 1 round the origin, the shell a twentieth thick, reaching a little
//                below the axle's height ahead of it and behind it
//   tube         a pipe: diameter 1, height 2 along y like the cylinder, open ends, the bore
//                darker towards its middle
//   log          a log: diameter 1, height 2 along y; slightly uneven bark on the side, the
//                sawn ends showing their rings (texture coordinates laid out for the "bark"
//                texture: bark on its left half, the end grain on its right)
//   barrel       a steel drum: diameter 1, height 2 along y, two rolling hoops, rolled chimes,
//                the lid (no bottom: a drum stands on something)
// `segments` sets the steps around (the quality level's detail, lowered with distance); the
// rounded box rounds its edges in 1 to 3 steps by it.

#include <string_view>

#include "render/mesh_data.h"

namespace zv {

bool is_shaped_mesh(std::string_view name);
// The shape of that name; an empty mesh for a name that is not one.
MeshData make_shaped_mesh(std::string_view name, int segments);

}  // namespace zv
