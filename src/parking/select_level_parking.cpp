/*
 * Turns a saved lock flag into a button's look once, in start(), and later into the choice between
 * opening a scene and refusing the tap. start() keeps the flag in CLOSED and LOADLEVELPARKING()
 * tests that copy, so start() has to run first, and a lock changed in the store afterwards goes
 * unnoticed until start() runs again.
 */
#include "parking/select_level_parking.h"

#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "menu/menu_ui.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {
constexpr int kOpenPicture = 0;
constexpr int kLockedPicture = 1;
}  // namespace

std::string SELECT_LEVEL_PARKING::validate(const TypeRegistry&) const {
    if (name_lv.empty()) return "name_lv (the button's lock key) is not set";
    if (nameScene.empty()) return "nameScene (the scene it opens) is not set";
    return "";
}

void SELECT_LEVEL_PARKING::start() {
    ImageLevel = object().get_component<UiImage>();
    CLOSED = key::lock_flag(name_lv).read(engine().prefs(), kLocked);
    // Any stored value other than kUnlocked counts as locked, here and in the tap handler.
    const bool open = CLOSED == kUnlocked;
    show_sprite(ImageLevel, SpriteLevel, open ? kOpenPicture : kLockedPicture);
    set_shown(TextCurrentNumberLV, open);
}

void SELECT_LEVEL_PARKING::LOADLEVELPARKING() {
    if (CLOSED != kUnlocked) {
        // With no clip name or no audio system the refusal is silent; with no camera the sound
        // plays at (0, 0, 0).
        if (!Clip_Close.empty())
            if (auto* audio = engine().find_system<AudioModel>())
                audio->play_clip_at_point(Clip_Close, Cam ? Cam->position() : Vec3(0.0f));
        return;
    }
    engine().scenes().load(nameScene);
}

void SELECT_LEVEL_PARKING::bind(TypeRegistry& registry) {
    using S = SELECT_LEVEL_PARKING;
    registry.add<S>("SELECT_LEVEL_PARKING")
        .field("name_lv", &S::name_lv)
        .field("nameScene", &S::nameScene)
        .field("SpriteLevel", &S::SpriteLevel)
        .field("TextCurrentNumberLV", &S::TextCurrentNumberLV)
        .field("Clip_Close", &S::Clip_Close)
        .field("Cam", &S::Cam)
        .field("ImageLevel", &S::ImageLevel)
        .field("CLOSED", &S::CLOSED)
        .op("LOADLEVELPARKING", &S::LOADLEVELPARKING);
}

}  // namespace zv
