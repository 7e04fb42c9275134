#pragma once

// The props that levels place many times over (trees, rocks, houses, fences, signs, yard clutter),
// written once as templates and referred to by name from the level scenes. Each stands on its
// root's origin at ground level and faces +Z; solid ones carry a box collider on the root, and
// the ones a truck knocks loose (fences, signs, wooden rails) carry the tag "Ograda".

#include <string>

#include "common.h"

namespace zvl {

// Writes each template to `dir`/<name>.json.
void write_prop_templates(const std::string& dir);

}  // namespace zvl
