#include "vehicle/load_bed.h"

#include "engine/reflection.h"

namespace zv {

Vec3 LoadBed::above(float height) const { return object().position() + object().up() * height; }

void LoadBed::bind(TypeRegistry& registry) {
    registry.add<LoadBed>("LoadBed")
        .field("width", &LoadBed::width)
        .field("length", &LoadBed::length)
        .field("rail_height", &LoadBed::rail_height)
        .field("comment", &LoadBed::comment);
}

}  // namespace zv
