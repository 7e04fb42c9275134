#pragma once

// The sky of a level: the hour of the day sets where the sun stands, how bright and warm its light
// is, and the colours the renderer paints the sky, the fog and the ambient light with. One per
// level scene (the level set-up's `skydome` points at it); it drives the scene's sun, the
// directional Light on the object "Light_Sun" (or the `sun` field).
//
// The sun crosses the sky on a circle: it rises at 6:00 in the east, stands `noon_elevation`
// degrees above the horizon at 12:00 in the direction `noon_azimuth` (a heading, 0 = +Z), sets at
// 18:00 and is as far below the horizon at midnight. Below the horizon the sun gives no light and
// the ambient light falls to its night level, so a night level is dark blue, not black.
//
// Hours outside 0..24 wrap around the clock (25 is 1:00, -1 is 23:00); a value that is not a
// number is refused with a log line and the hour stays. With `hours_per_minute` above 0 the clock
// runs on in game time.

#include "engine/component.h"

namespace zv {

class Light;

class Sky : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr const char* kSunName = "Light_Sun";

    float hour = 12.0f;             // 0..24
    float hours_per_minute = 0.0f;  // of game time; 0 holds the hour
    float noon_elevation = 60.0f;   // degrees above the horizon at noon
    float noon_azimuth = 0.0f;      // heading of the noon sun, degrees
    ObjectHandle sun;               // unset: the object named "Light_Sun"

    // Palette (scene data): what the sky looks like by day, at sunrise and sunset, and by night.
    Color day_zenith{0.24f, 0.46f, 0.82f, 1.0f};
    Color day_horizon{0.66f, 0.80f, 0.93f, 1.0f};
    Color sunset_horizon{0.96f, 0.56f, 0.30f, 1.0f};
    Color night_zenith{0.01f, 0.02f, 0.06f, 1.0f};
    Color night_horizon{0.05f, 0.07f, 0.14f, 1.0f};
    Color day_sun{1.0f, 0.96f, 0.88f, 1.0f};
    Color low_sun{1.0f, 0.58f, 0.30f, 1.0f};
    float sun_max_intensity = 1.1f;
    float day_ambient_intensity = 1.0f;
    float night_ambient_intensity = 0.25f;

    // What the renderer reads; set from the hour.
    Color zenith_color{0.0f};
    Color horizon_color{0.0f};
    Color fog_color{0.0f};
    Color ambient_color{0.0f};
    float ambient_intensity = 0.0f;
    Color sun_color{0.0f};
    float sun_intensity = 0.0f;

    // Sets the hour of the day and everything that follows from it, at once.
    void set_hour(float hour);
    // The sun's height above the horizon, degrees (negative at night).
    float sun_elevation() const;
    // Unit vector from the ground towards the sun.
    Vec3 sun_direction() const;

    void awake() override;
    void update() override;

  private:
    static float normalized_hour(float hour);
    void apply();
    Light* sun_light();

    float applied_hour_ = -1.0f;  // the hour the outputs were last computed for
};

}  // namespace zv
