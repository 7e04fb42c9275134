#pragma once

#include <cstdint>

namespace zv {

// The engine's clocks. Game time advances by the frame time times the time scale; real time by the
// unscaled frame time (in headless runs a fixed step, so every run is repeatable).
struct Time {
    std::uint64_t frame = 0;         // frames since the app started; the first frame is 1
    double frame_time = 1.0 / 60.0;  // unscaled length of the current frame, seconds
    double time_scale = 1.0;
    double game_time = 0.0;   // elapsed scaled time since the app started
    double real_time = 0.0;   // elapsed unscaled time since the app started
    double scene_time = 0.0;  // scaled time since the current scene was loaded

    double delta() const { return frame_time * time_scale; }
    double unscaled_delta() const { return frame_time; }
};

}  // namespace zv
