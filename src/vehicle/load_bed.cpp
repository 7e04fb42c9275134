#include "vehicle/load_bed.h"

namespace zv {

Vec3 LoadBed::above(float height) const { return object().position() + object().up() * height; }

}  // namespace zv
