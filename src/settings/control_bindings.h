#pragma once

// The player's own controls: which keys and gamepad buttons drive the truck, and the steering
// aids (sensitivity, the pad stick's and the tilt's dead zones).
//
// Each of the twelve driving actions has three slots: a key, a second key and a gamepad button.
// The game's code reads the keys it always read ("Up" or "W" to accelerate, "L" for the
// headlights, "C" for the camera); the bindings become the input model's remap, so a key the
// player chose stands for the keys its action reads, and a default key the player moved away
// stands for nothing. Nothing else in the game needs to know about bindings.
//
// In the store (ints, key codes of engine/key_codes.h): "KeyMain" + action, "KeyAlt" + action,
// "KeyPad" + action, 0 for an empty slot, absent for the default. A stored key of an action the
// game does not have, a code that names no key, a key in a pad slot (or the other way round) or
// a reserved key is ignored with one log line, and the slot keeps its default.

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input_model.h"

namespace zv {

class Log;
class PreferenceStore;
class VehiclePackage;

struct DrivingAction {
    std::string_view english;
    std::string_view russian;
    std::vector<std::string_view> reads;  // the keys the game's code reads for it
    std::array<int, 3> defaults;          // key codes of its key, second key and pad button
};

class ControlBindings {
  public:
    static constexpr int kActions = 12;
    static constexpr int kSlots = 3;
    static constexpr int kPadSlot = 2;

    enum class Bind {
        Done,
        InUse,           // another slot has this key: the player must free it first
        Reserved,        // Escape (back), Backspace (clears a slot) and F11 (full screen)
        NeedsKey,        // a pad button offered to a key slot
        NeedsPadButton,  // a key offered to the pad slot
        Unknown,         // a code that names nothing
    };

    static const std::array<DrivingAction, kActions>& actions();
    static bool is_reserved(int code);

    // Every slot at its default.
    ControlBindings();
    static ControlBindings read(const PreferenceStore& prefs, Log& log);
    // Writes every slot (not saved).
    void write(PreferenceStore& prefs) const;

    int code(int action, int slot) const;
    // The action and slot holding `code`, {-1, -1} when none does.
    std::pair<int, int> user_of(int code) const;
    Bind bind(int action, int slot, int code);
    void clear(int action, int slot);
    void reset() { *this = ControlBindings(); }
    bool operator==(const ControlBindings&) const = default;

    // The input model's remap: each bound key stands for the keys its action reads; the keys any
    // action reads or has by default are managed.
    InputModel::Remap remap() const;
    std::set<std::string> managed() const;
    void apply(InputModel& input) const { input.set_remap(remap(), managed()); }

  private:
    Bind check(int slot, int code) const;

    std::array<std::array<int, kSlots>, kActions> codes_{};
};

// The steering aids as stored: "SteerSensitivity", "StickDeadZone", "TiltDeadZone".
struct SteeringSettings {
    float sensitivity = 1.0f;
    float stick_dead_zone = 0.12f;
    float tilt_dead_zone = 0.05f;

    static SteeringSettings read(const PreferenceStore& prefs);
    void write(PreferenceStore& prefs) const;
    void apply(VehiclePackage& package) const;
};

}  // namespace zv
