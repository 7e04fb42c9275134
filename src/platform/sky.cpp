/*
 * Turns the hour of the day into a sun direction, and the sun's height into the colours and
 * strengths of sky, fog, ambient light and sun. Every change of hour ends in apply(), which
 * recomputes all of these and then sets the sun's light, if there is one. applied_hour_ remembers
 * the hour last worked out, so update() notices a field written directly and does no work while
 * the hour stands still.
 */
#include "platform/sky.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/light.h"
#include "engine/reflection.h"

namespace zv {

namespace {

constexpr float kHoursPerDay = 24.0f;
constexpr float kPi = 3.14159265358979f;

// Needs edge0 below edge1, as equal edges divide by zero. Halfway between them, such as 3 between
// -6 and 12, it gives 0.5.
float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

// The rotation whose forward (+Z) is `dir`.
Quat facing(const Vec3& dir) {
    Vec3 f = glm::normalize(dir);
    // With a direction almost straight up or down, the cross product with the Y axis would be
    // close to zero and could not be normalised, so the Z axis stands in.
    Vec3 up = std::abs(f.y) > 0.999f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    Vec3 r = glm::normalize(glm::cross(up, f));
    Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace

// 25.5 becomes 1.5 and -1 becomes 23, while 24 stays 24 and gives the same sun as 0. An infinite
// hour would turn into NaN in fmod, so set_hour and awake test for that first.
float Sky::normalized_hour(float h) {
    if (h >= 0.0f && h <= kHoursPerDay) return h;
    h = std::fmod(h, kHoursPerDay);
    return h < 0.0f ? h + kHoursPerDay : h;
}

void Sky::set_hour(float h) {
    if (!std::isfinite(h)) {
        engine().log().write("Sky: hour " + std::to_string(h) +
                             " is not a time of day; the sky stays at " + std::to_string(hour));
        return;
    }
    hour = normalized_hour(h);
    apply();
}

// At 9 o'clock t is an eighth of a turn; with a noon elevation of 60 degrees the height is sin 45
// times sin 60, about 0.61, so the sun stands near 38 degrees. At night sin(t) is negative and the
// direction points below the horizon.
Vec3 Sky::sun_direction() const {
    // 0 at sunrise, a quarter turn at noon, half a turn at sunset.
    float t = (normalized_hour(hour) - 6.0f) / 12.0f * kPi;
    float elevation = glm::radians(noon_elevation);
    float heading = glm::radians(noon_azimuth);
    Vec3 toward_noon(std::sin(heading), 0.0f, std::cos(heading));
    Vec3 east = glm::cross(Vec3(0.0f, 1.0f, 0.0f), toward_noon);  // the noon sun's left hand
    Vec3 up(0.0f, 1.0f, 0.0f);
    Vec3 d = std::cos(t) * east +
             std::sin(t) * (std::sin(elevation) * up + std::cos(elevation) * toward_noon);
    return glm::normalize(d);
}

float Sky::sun_elevation() const {
    // Rounding can leave y just past 1, where asin would return NaN.
    return glm::degrees(std::asin(std::clamp(sun_direction().y, -1.0f, 1.0f)));
}

void Sky::awake() {
    if (!std::isfinite(hour)) {
        engine().log().write("Sky on '" + object().path() + "': hour is not a number; noon it is");
        hour = 12.0f;
    }
    hour = normalized_hour(hour);
    apply();
}

void Sky::update() {
    if (hours_per_minute != 0.0f && std::isfinite(hours_per_minute)) {
        // At 2 hours per minute, a frame of 0.5 s moves the clock by one minute of the day.
        float step = hours_per_minute * static_cast<float>(engine().time().delta()) / 60.0f;
        if (step != 0.0f) set_hour(normalized_hour(hour + step));
    }
    // Scene data or the console may set the field directly.
    if (hour == applied_hour_) return;
    if (!std::isfinite(hour)) {
        engine().log().write("Sky: hour is not a time of day; the sky stays at " +
                             std::to_string(applied_hour_));
        // NaN never equals applied_hour_, so without this the message would be written every
        // frame.
        hour = applied_hour_;
        return;
    }
    set_hour(hour);
}

// Looks the sun up by name only while the handle is empty. Returns nullptr when there is no such
// object or it carries no Light.
Light* Sky::sun_light() {
    if (!sun) sun = object().scene().find(kSunName);
    return sun ? sun->get_component<Light>() : nullptr;
}

void Sky::apply() {
    applied_hour_ = hour;
    float e = sun_elevation();
    // Daylight builds from civil twilight (the sun 6 degrees down) to well above the horizon; the
    // warm glow is strongest with the sun on the horizon and gone 15 degrees either side.
    float day = smoothstep(-6.0f, 12.0f, e);
    // On the horizon both factors are 1. At 4 degrees below they are 0.73 and 0.5, giving 0.37,
    // and from 8 degrees below the second one ends the glow.
    float glow = std::max(0.0f, 1.0f - std::abs(e) / 15.0f) * smoothstep(-8.0f, 0.0f, e);

    zenith_color = mix(night_zenith, day_zenith, day);
    horizon_color = mix(mix(night_horizon, day_horizon, day), sunset_horizon, glow * 0.8f);
    // Far terrain fades into the sky just above the horizon, so the fog takes the horizon colour.
    fog_color = mix(horizon_color, zenith_color, 0.15f);
    ambient_color = mix(horizon_color, zenith_color, 0.5f);
    ambient_intensity =
        night_ambient_intensity + (day_ambient_intensity - night_ambient_intensity) * day;
    sun_color = mix(low_sun, day_sun, smoothstep(0.0f, 25.0f, e));
    // The sun gives no light until it is 1 degree below the horizon and reaches full strength at 8
    // degrees, well before its colour stops changing at 25.
    sun_intensity = sun_max_intensity * smoothstep(-1.0f, 8.0f, e);
    // The mixes blend alpha too, so it is set back to opaque whatever the scene's colours hold.
    for (Color* c : {&zenith_color, &horizon_color, &fog_color, &ambient_color, &sun_color})
        c->a = 1.0f;

    // This call also fills in `sun`, which the lines below use. Without a light the colours above
    // are still updated.
    if (!sun_light()) return;
    Light* light = sun->get_component<Light>();
    light->color = sun_color;
    light->intensity = sun_intensity;
    // The light travels from the sun towards the ground.
    sun->set_rotation(facing(-sun_direction()));
}

void Sky::bind(TypeRegistry& registry) {
    registry.add<Sky>("Sky")
        .field("hour", &Sky::hour)
        .field("hours_per_minute", &Sky::hours_per_minute)
        .field("noon_elevation", &Sky::noon_elevation)
        .field("noon_azimuth", &Sky::noon_azimuth)
        .field("sun", &Sky::sun)
        .field("day_zenith", &Sky::day_zenith)
        .field("day_horizon", &Sky::day_horizon)
        .field("sunset_horizon", &Sky::sunset_horizon)
        .field("night_zenith", &Sky::night_zenith)
        .field("night_horizon", &Sky::night_horizon)
        .field("day_sun", &Sky::day_sun)
        .field("low_sun", &Sky::low_sun)
        .field("sun_max_intensity", &Sky::sun_max_intensity)
        .field("day_ambient_intensity", &Sky::day_ambient_intensity)
        .field("night_ambient_intensity", &Sky::night_ambient_intensity)
        .field("zenith_color", &Sky::zenith_color)
        .field("horizon_color", &Sky::horizon_color)
        .field("fog_color", &Sky::fog_color)
        .field("ambient_color", &Sky::ambient_color)
        .field("ambient_intensity", &Sky::ambient_intensity)
        .field("sun_color", &Sky::sun_color)
        .field("sun_intensity", &Sky::sun_intensity)
        .op("set_hour", &Sky::set_hour);
}

}  // namespace zv
