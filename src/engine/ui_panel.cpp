/*
 * Reads named tweens from JSON and plays them on a panel's opacity and on the scale of the UiRect
 * beside it. play() selects an animation, resets the clock and writes the start values; update()
 * adds frame time and writes the values in between through apply(). One animation runs at a time,
 * and a playing_ of -1 means none. The tween writes the public fields themselves, so its end
 * values remain after it finishes.
 */
#include "engine/ui_panel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui_rect.h"

namespace zv {

namespace {

// Summed frame times of a 0.5 s animation at 60 fps may come out a hair short of 0.5; without
// this it would take one frame more than its length. The same margin as the engine's game-time
// waits, so a sequence waiting for an animation's length sees it finished.
constexpr double kEndEpsilon = 1e-9;

// A key outside this list is an error, so a misspelt optional key is reported instead of silently
// ignored. A new key has to be added here as well as read in from_json().
const std::vector<std::string> kAnimationKeys = {"name",       "length",     "from_opacity",
                                                 "to_opacity", "from_scale", "to_scale"};

// One number fills all three axes; a pair leaves z at 1, so [0.8, 1.2] becomes (0.8, 1.2, 1). On
// an error `out` is left untouched.
std::string read_scale(const nlohmann::json& j, const char* key, Vec3& out) {
    if (j.is_number()) {
        out = Vec3(j.get<float>());
        return "";
    }
    if (j.is_array() && (j.size() == 2 || j.size() == 3) &&
        std::all_of(j.begin(), j.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
        out = Vec3(j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 1.0f);
        return "";
    }
    return std::string("'") + key + "' must be a number or a list of 2 or 3 numbers";
}

std::string read_opacity(const nlohmann::json& j, const char* key, float& out) {
    if (!j.is_number()) return std::string("'") + key + "' must be a number";
    // Numbers out of range are clamped, not refused: 1.5 is read as 1.
    out = std::clamp(j.get<float>(), 0.0f, 1.0f);
    return "";
}

}  // namespace

Value FieldCodec<UiPanelAnimation>::to_value(const UiPanelAnimation& a) {
    // std::to_string prints six decimals, so a length of 0.25 reads "Show_Panel (0.250000 s)".
    return Value::of(a.name + " (" + std::to_string(a.length) + " s)");
}

// Returns "" on success, otherwise the error. `out` is filled along the way and its animates_
// flags are only ever set to true, so it should come in freshly constructed, and a failed read may
// leave it partly filled.
std::string FieldCodec<UiPanelAnimation>::from_json(const nlohmann::json& j, UiPanelAnimation& out,
                                                    LoadContext&) {
    if (!j.is_object()) return "an animation must be an object with a \"name\" and a \"length\"";
    for (auto& [key, value] : j.items()) {
        (void)value;
        if (std::find(kAnimationKeys.begin(), kAnimationKeys.end(), key) == kAnimationKeys.end())
            return "unknown animation key '" + key + "'";
    }
    if (!j.contains("name") || !j["name"].is_string()) return "an animation needs a \"name\"";
    out.name = j["name"].get<std::string>();
    std::string at = "animation '" + out.name + "': ";
    if (!j.contains("length") || !j["length"].is_number() || j["length"].get<float>() < 0.0f)
        return at + "needs a \"length\" of 0 or more seconds";
    out.length = j["length"].get<float>();

    // Either key of a pair announces the tween, so giving just one is an error and not a tween
    // from a default value.
    bool any_opacity = j.contains("from_opacity") || j.contains("to_opacity");
    if (any_opacity) {
        out.animates_opacity = true;
        if (!j.contains("from_opacity") || !j.contains("to_opacity"))
            return at + "needs both \"from_opacity\" and \"to_opacity\"";
        if (auto e = read_opacity(j["from_opacity"], "from_opacity", out.from_opacity); !e.empty())
            return at + e;
        if (auto e = read_opacity(j["to_opacity"], "to_opacity", out.to_opacity); !e.empty())
            return at + e;
    }
    bool any_scale = j.contains("from_scale") || j.contains("to_scale");
    if (any_scale) {
        out.animates_scale = true;
        if (!j.contains("from_scale") || !j.contains("to_scale"))
            return at + "needs both \"from_scale\" and \"to_scale\"";
        if (auto e = read_scale(j["from_scale"], "from_scale", out.from_scale); !e.empty())
            return at + e;
        if (auto e = read_scale(j["to_scale"], "to_scale", out.to_scale); !e.empty()) return at + e;
    }
    return "";
}

const UiPanelAnimation* UiPanel::find(std::string_view name) const {
    // With duplicate names the first in the list wins.
    for (auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool UiPanel::play(std::string_view name) {
    const UiPanelAnimation* a = find(name);
    if (!a) {
        engine().log().write("panel '" + object().path() + "' has no animation '" +
                             std::string(name) + "'");
        return false;
    }
    // An index stays usable if the vector moves its storage, which a pointer would not.
    playing_ = static_cast<int>(a - animations.data());
    elapsed_ = 0.0;
    // A zero length would make update() divide by zero, so the end values are applied here. play()
    // then returns true although playing() is already false.
    if (a->length <= 0.0f) {
        apply(*a, 1.0f);
        playing_ = -1;
    } else {
        apply(*a, 0.0f);
    }
    return true;
}

float UiPanel::animation_length(std::string_view name) const {
    const UiPanelAnimation* a = find(name);
    // 0 can also be the real length of an animation that finishes at once.
    return a ? a->length : 0.0f;
}

std::string_view UiPanel::playing_name() const {
    // The view points into the animation's own name, so it must not outlive that entry or a change
    // to it.
    return playing() ? std::string_view(animations[playing_].name) : std::string_view();
}

void UiPanel::update() {
    // `animations` is public and may have shrunk since play(); an index past its end stops the
    // animation without writing any values.
    if (playing_ < 0 || playing_ >= static_cast<int>(animations.size())) {
        playing_ = -1;
        return;
    }
    const UiPanelAnimation& a = animations[playing_];
    elapsed_ += engine().time().delta();
    if (elapsed_ + kEndEpsilon >= a.length) {
        apply(a, 1.0f);
        playing_ = -1;
    } else {
        // The share of the length that has passed: 0.125 s into a 0.5 s animation gives 0.25.
        apply(a, static_cast<float>(elapsed_ / a.length));
    }
}

// Writes only what the animation covers. From 0.8 to 1, the scale at t = 0.5 is 0.9; on an object
// without a UiRect the scale part does nothing.
void UiPanel::apply(const UiPanelAnimation& a, float t) {
    // At t == 1 the end values are assigned, not interpolated, so they are exact.
    if (a.animates_opacity)
        opacity = t >= 1.0f ? a.to_opacity : a.from_opacity + (a.to_opacity - a.from_opacity) * t;
    if (a.animates_scale)
        if (UiRect* rect = object().get_component<UiRect>())
            rect->scale = t >= 1.0f ? a.to_scale : glm::mix(a.from_scale, a.to_scale, t);
}

}  // namespace zv
