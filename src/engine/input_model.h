#pragma once

// Key, pointer, touch, gamepad and tilt input as the game reads it. The window backend (or the
// automation console) queues events at any time; at the start of each frame they become that
// frame's state, so "pressed this frame" and "released this frame" are true for exactly one frame.
// Key names are SDL's ("Escape", "P", "Space", "Left", "Return", ...), compared without case.
//
// The player's key bindings sit between the keys pressed and the keys game code reads. With a
// remap set, a pressed key that the remap names stands for the keys it lists (the player's "J"
// for "Left" and "A", the keys the steering reads), a pressed key among the `managed` keys that
// the remap does not name stands for nothing (the player moved it elsewhere), and every other key
// stands for itself. Without a remap every key stands for itself.
//
// A capture takes the next key pressed for itself (a binding page waiting for "the key for the
// headlights"): that key, and its release, reach no game code.

#include <map>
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
    // The device's screen takes touches (a phone or tablet, a touch monitor).
    bool has_touch_screen = false;

    // Remap: pressed key -> the keys it stands for. Takes effect at the next frame; keys held
    // then stand for what the new remap says, without a press or release of their own.
    using Remap = std::map<std::string, std::vector<std::string>>;
    void set_remap(const Remap& remap, const std::set<std::string>& managed);
    void clear_remap();

    // The next key pressed is kept for the capture instead of standing for any key.
    void begin_capture();
    void end_capture();
    bool capturing() const { return capturing_; }
    // The key taken since begin_capture (its own name, lower case), if one was pressed.
    const std::optional<std::string>& captured() const { return captured_; }

    std::optional<DriveInput> scripted_drive;

    void begin_frame(Engine& engine) override;

  private:
    struct KeyEvent {
        std::string key;
        bool down;
    };
    static std::string normal(std::string_view key);
    std::vector<std::string> stands_for(const std::string& pressed) const;
    void press(const std::string& pressed);
    void release(const std::string& pressed);
    void rebuild_from_pressed();

    std::vector<KeyEvent> queued_keys_;
    std::vector<KeyEvent> next_frame_keys_;
    std::vector<PointerEvent> queued_pointer_;
    // What game code reads: held, pressed and released this frame.
    std::set<std::string> held_, down_, up_;
    // The keys really pressed, and how many of them hold each key game code reads.
    std::set<std::string> pressed_;
    std::map<std::string, int> holders_;
    Remap remap_;
    std::set<std::string> managed_;
    std::optional<std::pair<Remap, std::set<std::string>>> next_remap_;
    bool capturing_ = false;
    std::optional<std::string> captured_;
    std::set<std::string> swallowed_;  // pressed during a capture, until released
    std::vector<PointerEvent> pointer_events_;
    std::vector<std::pair<std::string, float>> axes_;
};

}  // namespace zv
