#include "parking/time_label.h"

#include <cmath>
#include <cstdio>

namespace zv {

std::string parking_time_label(float seconds) {
    // A negative or broken time has nothing to show; it reads as none.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) seconds = 0.0f;
    const long long minutes = static_cast<long long>(seconds / 60.0f) % 60;
    const long long whole_seconds = static_cast<long long>(std::fmod(seconds, 60.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, whole_seconds);
    return text;
}

}  // namespace zv
