#pragma once

// The parking level buttons (SELECT_LEVEL_PARKING2).
// Cross-scene flags, read and written as flags::SELECT_LEVEL_PARKING2.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

#include <string>

namespace zv {

struct SELECT_LEVEL_PARKING2Flags {
    std::string name_level_parking;  // scene the parking scene adds
    std::string name_level_parking_gl;

    bool operator==(const SELECT_LEVEL_PARKING2Flags&) const = default;
};

}  // namespace zv
