/*
 * Maps a picture name to the way it is drawn by a fixed chain of tests, of which the first that
 * fits decides. picture_look() handles the empty name and the "rt:" targets first, then lowers the
 * case and tries special words, a decorated icon name, background words, a bare icon name and a
 * texture word. A name that passes them all keeps the default look, a panel. The order of the
 * tests and of the rows in the icon table is part of the result.
 */
#include "render/picture_look.h"

#include <cctype>

#include "render/texture_synth.h"

namespace zv {

namespace {

using Kind = PictureLook::Kind;

// `start` has to be lower case, since it is compared with a name already lowered. `kind` is there
// because a row can also ask for a panel, as "loading_screen" does.
struct Start {
    const char* start;
    Kind kind;
    Icon icon;
};

// Matched in order, so the particular comes before the general ("lights_off" before "light",
// "loading_screen" before "loading").
constexpr Start kStarts[] = {
    {"loading_screen", Kind::Panel, Icon::Circle},
    {"flag_russian", Kind::Icon, Icon::FlagRussian},
    {"flag_ru", Kind::Icon, Icon::FlagRussian},
    {"flag_english", Kind::Icon, Icon::FlagEnglish},
    {"flag_en", Kind::Icon, Icon::FlagEnglish},
    {"flag_uk", Kind::Icon, Icon::FlagEnglish},
    {"season1", Kind::Icon, Icon::Summer},
    {"summer", Kind::Icon, Icon::Summer},
    {"season2", Kind::Icon, Icon::Autumn},
    {"autumn", Kind::Icon, Icon::Autumn},
    {"season3", Kind::Icon, Icon::Winter},
    {"winter", Kind::Icon, Icon::Winter},
    {"season4", Kind::Icon, Icon::Spring},
    {"spring", Kind::Icon, Icon::Spring},
    {"control_scheme_0", Kind::Icon, Icon::Buttons},
    {"control_scheme_1", Kind::Icon, Icon::Tilt},
    {"control_scheme_2", Kind::Icon, Icon::SteeringWheel},
    {"control_scheme_3", Kind::Icon, Icon::Joystick},
    {"lights_off", Kind::Icon, Icon::LightsOff},
    {"lights_low", Kind::Icon, Icon::LightsLow},
    {"lights_high", Kind::Icon, Icon::LightsHigh},
    {"light", Kind::Icon, Icon::LightsLow},
    {"drive_front", Kind::Icon, Icon::DriveFront},
    {"drive_rear", Kind::Icon, Icon::DriveRear},
    {"drive_all", Kind::Icon, Icon::DriveAll},
    {"loading", Kind::Icon, Icon::Loading},
    {"spinner", Kind::Icon, Icon::Loading},
    {"choice", Kind::Icon, Icon::Frame},
    {"select", Kind::Icon, Icon::Frame},
    {"highlight", Kind::Icon, Icon::Frame},
    {"pause", Kind::Icon, Icon::Pause},
    {"play", Kind::Icon, Icon::Play},
    {"resume", Kind::Icon, Icon::Play},
    {"arrow_left", Kind::Icon, Icon::ArrowLeft},
    {"arrow_right", Kind::Icon, Icon::ArrowRight},
    {"arrow_up", Kind::Icon, Icon::ArrowUp},
    {"arrow_down", Kind::Icon, Icon::ArrowDown},
    {"left", Kind::Icon, Icon::ArrowLeft},
    {"right", Kind::Icon, Icon::ArrowRight},
    {"up", Kind::Icon, Icon::ArrowUp},
    {"down", Kind::Icon, Icon::ArrowDown},
    {"back", Kind::Icon, Icon::ArrowLeft},
    {"next", Kind::Icon, Icon::ArrowRight},
    {"prev", Kind::Icon, Icon::ArrowLeft},
    {"settings", Kind::Icon, Icon::Gear},
    {"gear", Kind::Icon, Icon::Gear},
    {"options", Kind::Icon, Icon::Gear},
    {"home", Kind::Icon, Icon::Home},
    {"menu", Kind::Icon, Icon::Home},
    {"restart", Kind::Icon, Icon::Restart},
    {"retry", Kind::Icon, Icon::Restart},
    {"reload", Kind::Icon, Icon::Restart},
    {"close", Kind::Icon, Icon::Close},
    {"exit", Kind::Icon, Icon::Close},
    {"cross", Kind::Icon, Icon::Close},
    {"check", Kind::Icon, Icon::Check},
    {"ok", Kind::Icon, Icon::Check},
    {"tick", Kind::Icon, Icon::Check},
    {"medal_gold", Kind::Icon, Icon::MedalGold},
    {"medal_silver", Kind::Icon, Icon::MedalSilver},
    {"medal_bronze", Kind::Icon, Icon::MedalBronze},
    {"medal_none", Kind::Icon, Icon::MedalNone},
    {"cone", Kind::Icon, Icon::Cone},
    {"parking_card_gold", Kind::Icon, Icon::ParkingCardGold},
    {"parking_card_silver", Kind::Icon, Icon::ParkingCardSilver},
    {"parking_card_bronze", Kind::Icon, Icon::ParkingCardBronze},
    {"parking_card", Kind::Icon, Icon::ParkingCard},
    {"star", Kind::Icon, Icon::Star},
    {"medal", Kind::Icon, Icon::Coin},
    {"coin", Kind::Icon, Icon::Coin},
    {"money", Kind::Icon, Icon::Coin},
    {"wheel", Kind::Icon, Icon::SteeringWheel},
    {"steer", Kind::Icon, Icon::SteeringWheel},
    {"rul", Kind::Icon, Icon::SteeringWheel},
    {"pedal_gas", Kind::Icon, Icon::Gas},
    {"gas", Kind::Icon, Icon::Gas},
    {"throttle", Kind::Icon, Icon::Gas},
    {"brake", Kind::Icon, Icon::Brake},
    {"pedal", Kind::Icon, Icon::Brake},
    {"sound", Kind::Icon, Icon::Sound},
    {"volume", Kind::Icon, Icon::Sound},
    {"audio", Kind::Icon, Icon::Sound},
    {"music", Kind::Icon, Icon::Music},
    {"radio", Kind::Icon, Icon::Music},
    {"lock", Kind::Icon, Icon::Lock},
    {"zerkalo", Kind::Icon, Icon::Mirror},
    {"mirror", Kind::Icon, Icon::Mirror},
    {"camera", Kind::Icon, Icon::Camera},
    {"cam", Kind::Icon, Icon::Camera},
    {"fuel", Kind::Icon, Icon::Fuel},
    {"circle", Kind::Icon, Icon::Circle},
    {"dot", Kind::Icon, Icon::Circle},
    {"joystick", Kind::Icon, Icon::Joystick},
    {"stick", Kind::Icon, Icon::Joystick},
    {"truck", Kind::Icon, Icon::Truck},
    {"mountain", Kind::Icon, Icon::Mountain},
    {"parking_sign", Kind::Icon, Icon::ParkingSign},
    {"compass", Kind::Icon, Icon::Compass},
};

// Words that make a name a background even when it starts like an icon ("background", "fuel_bar").
constexpr const char* kPanelWords[] = {
    "panel", "background", "backdrop", "bg",     "frame",  "window", "fon",
    "plate", "dialog",     "popup",    "button", "btn",    "bar",    "border",
    "fill",  "shadow",     "overlay",  "box",    "screen", "slider", "track"};

// At most one of these is taken off: "ui_btn_pause" leaves "btn_pause", which fits no row, and the
// background word "btn" then makes it a panel.
constexpr const char* kDecorations[] = {"icon_", "icon", "btn_",    "button_", "ui_",
                                        "img_",  "spr_", "sprite_", "ic_"};

// Gives the first row that fits, not the longest, or null. No word end is needed after the match,
// so the row "up" also takes "upgrade", and a new row must stand above any shorter one that it
// begins with.
const Start* at_start(std::string_view s) {
    for (const Start& p : kStarts)
        if (s.starts_with(p.start)) return &p;
    return nullptr;
}

PictureLook from(const Start& s) {
    PictureLook look;
    look.kind = s.kind;
    look.icon = s.icon;
    return look;
}

}  // namespace

// The result is a view into the caller's characters and lives no longer than they do.
// "rt:mirror#locked" gives "mirror"; "rt:" and "rt:#locked" give an empty view, which
// picture_look() takes as no target. The prefix must be in lower case.
std::string_view target_in_picture(std::string_view name) {
    if (!name.starts_with("rt:")) return {};
    name.remove_prefix(3);
    if (std::size_t hash = name.find('#'); hash != std::string_view::npos)
        name = name.substr(0, hash);
    return name;
}

// Two names traced: "Btn_Pause_White" is lowered, loses "btn_" and meets the row "pause";
// "pause_window" has no decoration, so the word "window" makes it a panel before its start is
// looked up.
PictureLook picture_look(std::string_view name) {
    PictureLook look;
    if (name.empty()) {
        look.kind = Kind::Plain;
        return look;
    }
    // Stands before the lowering, so the target keeps its case in look.name.
    if (std::string_view target = target_in_picture(name); !target.empty()) {
        look.kind = Kind::Target;
        look.name = std::string(target);
        // Only this exact ending locks: "rt:menu#other" shows the target "menu" unlocked.
        look.locked = name.ends_with("#locked");
        return look;
    }
    std::string lower(name);
    // The cast is needed because tolower is undefined for most negative values, which non-ASCII
    // bytes become where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view s = lower;
    // Ahead of the icon table, whose row "choice" would turn the name into a frame, and of the
    // "_locked" test, so "choice_card_locked" is a choice card too.
    if (s.starts_with("choice_card")) {
        look.kind = Kind::Choice;
        return look;
    }
    // Both words count anywhere in the name and beat decorations and background words:
    // "btn_winter_locked" is a locked card, not the winter icon. With both present the mirror
    // wins.
    if (s.find("_locked") != std::string_view::npos ||
        s.find("zerkalo") != std::string_view::npos) {
        look.kind = Kind::Icon;
        look.icon = s.find("zerkalo") != std::string_view::npos ? Icon::Mirror : Icon::LockedCard;
        return look;
    }
    // A decorated icon name first ("btn_back"), then background words, then a bare icon name,
    // then a texture the name speaks of.
    for (const char* d : kDecorations)
        if (s.starts_with(d))
            if (const Start* found = at_start(s.substr(std::string_view(d).size())))
                return from(*found);
    // Nothing has been set in `look` by this point, so a hit returns the default panel.
    for (const char* w : kPanelWords)
        if (s.find(w) != std::string_view::npos) return look;
    if (const Start* found = at_start(s)) return from(*found);
    if (texture_kind(s)) {
        // The lowered name is used for the lookup, but the name is stored as it was given.
        look.kind = Kind::Texture;
        look.name = std::string(name);
    }
    return look;
}

}  // namespace zv
