#pragma once

// SDL's input events into the engine's input model:
//   keyboard     keys by SDL_GetKeyName ("Escape", "P", "Left", "Space", ...); auto-repeat is
//                not a new press
//   mouse        the left button is pointer 0: down, moves while held, up
//   touch        each finger a pointer from 1 up, the lowest free number, kept for as long as
//                the finger is down (two thumbs on two pedals are two pointers)
//   controller   sticks and triggers as axes ("leftx", "lefty", "rightx", "righty" -1..1, the
//                whole travel: the player's dead zone is applied where the stick is read; SDL's
//                sign: lefty is positive down; "lefttrigger", "righttrigger" 0..1), buttons as
//                keys "pad_a", "pad_b", "pad_start",
//                "pad_dpleft", ...; controllers come and go while the game runs
//   tilt         the accelerometer where the device has one, in g
// Pointer positions are window pixels (on a high-density screen SDL's points are scaled up).
// SDL's own copies of events (mouse events made from touches and the other way round) are left
// out so nothing is pressed twice. When the window loses focus everything held is let go, so a key
// released elsewhere does not stay down.

#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "engine/math.h"

namespace zv {

class InputModel;
class Log;

class SdlInput {
  public:
    SdlInput(InputModel& model, Log& log) : model_(model), log_(log) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The window's size in pixels and in SDL's points.
    void set_window(int pixel_width, int pixel_height, int point_width, int point_height);
    // Opens the accelerometer when there is one and tells whether the screen takes touches
    // (controllers announce themselves as events).
    void open_sensors();
    // Returns whether the event was input.
    bool handle(const SDL_Event& event);
    void release_all();

    int controllers() const { return static_cast<int>(controllers_.size()); }

  private:
    void key(const std::string& name, bool down);
    void pointer(int id, int phase, const Vec2& at);
    void controller_added(int device_index);
    void controller_removed(SDL_JoystickID id);
    void axis(Uint8 axis, Sint16 value);
    Vec2 from_points(float x, float y) const;
    Vec2 from_fraction(float x, float y) const;
    int finger_id(SDL_FingerID finger);

    InputModel& model_;
    Log& log_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    SDL_Sensor* accelerometer_ = nullptr;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Vec2> pointers_down_;  // id -> last position
    std::set<std::string> keys_down_;
    Vec2 pixels_per_point_{1.0f};
    Vec2 window_pixels_{1280.0f, 720.0f};
};

}  // namespace zv
