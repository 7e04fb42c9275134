#pragma once

// Key, pointer, touch, gamepad and tilt input as the game reads it. The window backend (or the
// automation console) queues events at any time; at the start of each frame they become that
// frame's state, so "pressed this frame" and "released this frame" are true for exactly one frame.
// Key names are SDL's ("Escape", "P", "Space", "Left", "Return", ...), compared without case.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"

namespace zv {

struct PointerEvent {
    enum class Phase { Down, Move, Up };
    int id = 0;  // 0 the mouse, touches from 1
    Phase phase = Phase::Down;
    Vec2 position{0.0f};  // pixels of the window, origin top left
};

// What the automation console or a bot holds on the truck's controls, -1 to 1 (brake 0 to 1).
struct DriveInput {
    float throttle = 0.0f;
    float steer = 0.0f;
    float brake = 0.0f;
};

class InputModel final : public EngineSystem {
public:
    void queue_key(std::string_view key, bool down);
    // Pressed now and released on the next frame, as a quick tap of the key.
    void queue_tap(std::string_view key);
    void queue_pointer(const PointerEvent& e);

    bool key(std::string_view key) const;       // held
    bool key_down(std::string_view key) const;  // pressed this frame
    bool key_up(std::string_view key) const;    // released this frame
    const std::vector<PointerEvent>& pointer_events() const { return pointer_events_; }

    // Gamepad: "leftx", "lefty", "righttrigger", ... -1 to 1 (triggers 0 to 1); buttons as keys
    // named "pad_a", "pad_start", ...
    void set_axis(std::string_view axis, float value);
    float axis(std::string_view axis) const;
    bool gamepad_connected = false;

    bool has_accelerometer = false;
    Vec3 acceleration{0.0f, -1.0f, 0.0f};  // in g, device frame

    std::optional<DriveInput> scripted_drive;

    void begin_frame(Engine& engine) override;

private:
    struct KeyEvent {
        std::string key;
        bool down;
    };
    static std::string normal(std::string_view key);

    std::vector<KeyEvent> queued_keys_;
    std::vector<KeyEvent> next_frame_keys_;
    std::vector<PointerEvent> queued_pointer_;
    std::set<std::string> held_, down_, up_;
    std::vector<PointerEvent> pointer_events_;
    std::vector<std::pair<std::string, float>> axes_;
};

}  // namespace zv
