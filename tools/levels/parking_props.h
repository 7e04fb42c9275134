#pragma once

// The props of parking lots, written with the other prop templates: cones, striped barriers,
// bollards, site fences and deck railings (tagged "Ograda": a truck that touches one is penalised
// and knocks it loose), concrete blocks, the bay's parking sign, and the vehicles parked round the
// bays. Each stands on its origin and faces +Z; the pieces of a row run along their x.

#include <map>
#include <string>

#include "common.h"

namespace zvl {

void add_parking_props(std::map<std::string, Json>& templates);

}  // namespace zvl
