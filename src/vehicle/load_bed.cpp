/*
 * Answers where a load goes on the deck and which look is drawn, skipping empty handles in
 * `looks`.
 */
#include "vehicle/load_bed.h"

#include "engine/reflection.h"

namespace zv {

Vec3 LoadBed::above(float height) const { return object().position() + object().up() * height; }

bool LoadBed::show_look(std::string_view name) {
    // Searched in full before anything is switched, so an unknown name cannot leave the bed with
    // every look hidden.
    bool known = false;
    for (const ObjectHandle& look : looks) known = known || (look && look->name() == name);
    if (!known) return false;
    for (const ObjectHandle& look : looks)
        if (look) look->set_active(look->name() == name);
    return true;
}

Object* LoadBed::shown_look() const {
    // Should several looks be active, the first in list order is returned.
    for (const ObjectHandle& look : looks)
        if (look && look->active_self()) return look.get();
    return nullptr;
}

void LoadBed::bind(TypeRegistry& registry) {
    registry.add<LoadBed>("LoadBed")
        .field("width", &LoadBed::width)
        .field("length", &LoadBed::length)
        .field("rail_height", &LoadBed::rail_height)
        .field("comment", &LoadBed::comment)
        .field("looks", &LoadBed::looks);
}

}  // namespace zv
