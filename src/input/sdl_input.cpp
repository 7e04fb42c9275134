/*
 * Turns SDL events into named keys, numbered pointers and axes on the input model. handle() sorts
 * each event to a helper; key() and pointer() are the gates to the model's queues and remember
 * what is down, so a release without a press goes no further. That memory also lets release_all()
 * and the loss of the last controller send the missing releases. set_window() must follow the real
 * window size, because pointer positions are scaled by what it stored.
 */
#include "input/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input_model.h"
#include "engine/log.h"

namespace zv {

namespace {

// The whole travel, as the stick reports it: the dead zone is the player's setting, applied by
// the driving controls that read the stick.
float stick(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Triggers rest at one end of their travel, so axis() maps them to 0..1 where a stick gets -1..1.
bool is_trigger(Uint8 axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

}  // namespace

// The controller and sensor handles are owned here and are closed while SDL must still be running.
SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

void SdlInput::set_window(int pixel_width, int pixel_height, int point_width, int point_height) {
    // At least one pixel each way, so touch fractions never scale by zero or a negative size.
    window_pixels_ = Vec2(std::max(pixel_width, 1), std::max(pixel_height, 1));
    // A window of 2560 pixels and 1280 points gives 2, so a click at point 100 lands on pixel 200.
    // Without a point size the scale is 1.
    pixels_per_point_ = Vec2(
        point_width > 0 ? static_cast<float>(pixel_width) / static_cast<float>(point_width) : 1.0f,
        point_height > 0 ? static_cast<float>(pixel_height) / static_cast<float>(point_height)
                         : 1.0f);
}

void SdlInput::open_sensors() {
    // Stops at the first accelerometer that opens; one that fails to open leaves the pointer null
    // and the search goes on.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    model_.has_accelerometer = accelerometer_ != nullptr;
    model_.has_touch_screen = SDL_GetNumTouchDevices() > 0;
}

Vec2 SdlInput::from_points(float x, float y) const { return Vec2(x, y) * pixels_per_point_; }

Vec2 SdlInput::from_fraction(float x, float y) const { return Vec2(x, y) * window_pixels_; }

void SdlInput::key(const std::string& name, bool down) {
    // SDL_GetKeyName returns an empty string for a key it has no name for.
    if (name.empty()) return;
    if (down) {
        // Already held, so a second press is not queued.
        if (!keys_down_.insert(name).second) return;
    } else if (!keys_down_.erase(name)) {
        return;  // its press went to another window
    }
    model_.queue_key(name, down);
}

// The position is stored on each move as well, because release_all() lifts the pointer at the last
// place known. A Down is passed on even when the id is already held.
void SdlInput::pointer(int id, int phase, const Vec2& at) {
    auto p = static_cast<PointerEvent::Phase>(phase);
    if (p == PointerEvent::Phase::Down)
        pointers_down_[id] = at;
    else if (!pointers_down_.count(id))
        return;  // a move or release without its press
    else if (p == PointerEvent::Phase::Up)
        pointers_down_.erase(id);
    else
        pointers_down_[id] = at;
    model_.queue_pointer({id, p, at});
}

int SdlInput::finger_id(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Counting starts at 1 because 0 is the mouse. With fingers 1 and 2 down and 1 lifted, the
    // next finger gets 1 again, while 2 keeps its number.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::controller_added(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(device_index);
    if (!c) {
        log_.write(std::string("input: a controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The device index may shift as devices come and go; the instance id stays the same for the
    // connection and is what the removal event carries, so it is the map's key.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (controllers_.count(id)) {
        // SDL counts opens of the same controller, so this gives back only the extra one and the
        // stored handle stays valid.
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = c;
    model_.gamepad_connected = true;
    const char* name = SDL_GameControllerName(c);
    log_.write(std::string("input: controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::controller_removed(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        log_.write("input: controller disconnected");
    }
    // While another controller remains, axes and pad keys are left as they are.
    model_.gamepad_connected = !controllers_.empty();
    if (!controllers_.empty()) return;
    // The last pad went: nothing of it may stay held or deflected.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        model_.set_axis(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)),
                        0.0f);
    // Collected first, because key() erases from keys_down_ and would invalidate the iterator of a
    // loop over it.
    std::vector<std::string> pad_keys;
    for (const std::string& k : keys_down_)
        if (k.starts_with("pad_")) pad_keys.push_back(k);
    for (const std::string& k : pad_keys) key(k, false);
}

void SdlInput::axis(Uint8 axis, Sint16 value) {
    const char* name =
        SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    // SDL has no name for an axis it does not know; such an event is dropped.
    if (!name) return;
    float v = is_trigger(axis) ? std::clamp(static_cast<float>(value) / 32767.0f, 0.0f, 1.0f)
                               : stick(value);
    model_.set_axis(name, v);
}

// The result tells whether the event type is handled here, so filtered events such as repeats and
// copies also return true.
bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return true;
            key(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch already arrives as finger events; its mouse copy would press pointer 0 as
            // well.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            pointer(0,
                    static_cast<int>(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down
                                                                   : PointerEvent::Phase::Up),
                    from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Sent without checking the button: pointer() drops moves while pointer 0 is up.
            pointer(0, static_cast<int>(PointerEvent::Phase::Move),
                    from_points(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // SDL gives touches as fractions of the window: x 0.5 in a window 1280 pixels wide is
            // pixel 640.
            Vec2 at = from_fraction(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                // Only a press hands out a number; motion and release look it up, so an unknown
                // finger is ignored.
                pointer(finger_id(e.tfinger.fingerId), static_cast<int>(PointerEvent::Phase::Down),
                        at);
            } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                bool up = e.type == SDL_FINGERUP;
                pointer(it->second,
                        static_cast<int>(up ? PointerEvent::Phase::Up : PointerEvent::Phase::Move),
                        at);
                // Erased last, since the call above still reads the number through this iterator.
                // From here on the number is free.
                if (up) fingers_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            controller_added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            controller_removed(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(e.caxis.axis, e.caxis.value);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (name) key(std::string("pad_") + name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_SENSORUPDATE:
            // Only the sensor opened by open_sensors() counts; others may report through the same
            // event type.
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                // SDL reports metres per second squared; dividing by standard gravity gives g, so
                // a device at rest reads a length of about 1.
                model_.acceleration = Vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) /
                                      SDL_STANDARD_GRAVITY;
                model_.has_accelerometer = true;
            }
            return true;
        default:
            return false;
    }
}

void SdlInput::release_all() {
    // Both lists are copies, because key() and pointer() remove entries from the originals as they
    // go.
    std::vector<std::string> keys(keys_down_.begin(), keys_down_.end());
    for (const std::string& k : keys) key(k, false);
    std::vector<std::pair<int, Vec2>> held(pointers_down_.begin(), pointers_down_.end());
    for (const auto& [id, at] : held) pointer(id, static_cast<int>(PointerEvent::Phase::Up), at);
    // A finger still resting on the screen has lost its number, so its later motion is ignored
    // until it presses again.
    fingers_.clear();
}

}  // namespace zv
