#pragma once

// The interface's built-in icons, drawn in code into one texture when the renderer starts: white
// shapes with a soft dark rim, so a tint colours them and they read over any background, and a few
// pictures in their own colours (the language flags, the season cards). Each is a signed distance
// shape in a cell of the atlas.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace zv {

enum class Icon {
    Pause,
    Play,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Gear,
    Home,
    Restart,
    Close,
    Check,
    Star,
    Coin,
    SteeringWheel,
    Gas,
    Brake,
    Sound,
    Lock,
    Camera,
    Music,
    Fuel,
    Circle,
    Joystick,
    Mirror,
    Loading,
    Frame,
    LightsOff,
    LightsLow,
    LightsHigh,
    DriveFront,
    DriveRear,
    DriveAll,
    Buttons,
    Tilt,
    // The game's ways of play: a loaded truck, a mountain, a parking sign, a compass (free ride).
    Truck,
    Mountain,
    ParkingSign,
    Compass,
    // In their own colours:
    FlagEnglish,
    FlagRussian,
    Summer,
    Autumn,
    Winter,
    Spring,
    LockedCard,
    // Parking: the medals by place (and none), a traffic cone, the level cards plain and with a medal.
    MedalGold,
    MedalSilver,
    MedalBronze,
    MedalNone,
    Cone,
    ParkingCard,
    ParkingCardGold,
    ParkingCardSilver,
    ParkingCardBronze,
    Count
};

struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class IconAtlas {
  public:
    static constexpr int kCell = 128;  // texels per icon side
    static constexpr int kColumns = 8;

    // The atlas's pixels, without a GL context (tests read them).
    static IconPixels paint();
    // Starts painting them on worker threads for the next atlas made, which then takes them
    // instead of painting its own: the game starts this before it opens its window, so the first
    // picture does not wait for the painting after the window is there.
    static void paint_ahead();
    // What paint_ahead() started (waited for if need be, taken once), else a painting now.
    static IconPixels painted();
    // Texture coordinates of an icon's cell: u0, v0, u1, v1.
    static Vec4 cell(Icon icon);
    // Drawn in its own colours (a flag, a medal), not white for a tint.
    static bool in_own_colours(Icon icon);

    IconAtlas();
    ~IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;
    GLuint texture() const { return texture_; }

  private:
    GLuint texture_ = 0;
};

}  // namespace zv
