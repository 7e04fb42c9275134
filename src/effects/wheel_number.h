#pragma once

// The truck's wheels are known to the zones by the names of their collider objects, "Koleso1" to
// "Koleso4".

#include <string_view>

namespace zv {

// 1 to 4 for "Koleso1" to "Koleso4", 0 for any other name.
inline int wheel_number(std::string_view collider_name) {
    constexpr std::string_view kPrefix = "Koleso";
    if (collider_name.size() != kPrefix.size() + 1 || !collider_name.starts_with(kPrefix)) return 0;
    char digit = collider_name.back();
    return digit >= '1' && digit <= '4' ? digit - '0' : 0;
}

}  // namespace zv
