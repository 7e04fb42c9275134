#include "vehicle/load_bed.h"

namespace zv {

Vec3 LoadBed::above(float height) const { return object().position() + object().up() * height; }

bool LoadBed::show_look(std::string_view name) {
    bool known = false;
    for (Object* look : looks) known = known || (look && look->name() == name);
    if (!known) return false;
    for (Object* look : looks)
        if (look) look->set_active(look->name() == name);
    return true;
}

Object* LoadBed::shown_look() const {
    for (Object* look : looks)
        if (look && look->active_self()) return look;
    return nullptr;
}

}  // namespace zv
