/*
 * Handles the tap on a closed season's card. SeasonTapped() leaves at once for a season outside 2
 * to 4 or one whose status is already open; otherwise it plays the sound and then shows the notice
 * in the current menu language.
 */
#include "menu/season_lock.h"

#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "menu/lock_notice.h"
#include "menu/menu_texts.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace zv {

std::string SeasonLock::validate(const TypeRegistry&) const {
    if (Season < 2 || Season > 4) return "Season must be 2, 3 or 4 (season 1 is always open)";
    return "";
}

void SeasonLock::SeasonTapped() {
    // The range test comes first, so the status is asked for seasons 2 to 4 only.
    if (Season < 2 || Season > 4 || flags::Menu_zv.Seson_open_status(Season) == kUnlocked) return;
    // Sound and notice do not depend on each other: with no clip or no audio system the notice
    // still shows. Without Cam the clip plays at the world origin.
    if (!Clip_Close.empty())
        if (auto* audio = engine().find_system<AudioModel>())
            audio->play_clip_at_point(Clip_Close, Cam ? Cam->position() : Vec3(0.0f));
    if (!LockedNotice) return;
    if (const MenuTexts* texts = MenuTexts::for_language(flags::Menu_zv.Perevod_numers))
        LockedNotice->show(texts->season_locked_title, texts->locked_season_text(Season));
}

void SeasonLock::bind(TypeRegistry& registry) {
    registry.add<SeasonLock>("SeasonLock")
        .field("Season", &SeasonLock::Season)
        .field("Clip_Close", &SeasonLock::Clip_Close)
        .field("Cam", &SeasonLock::Cam)
        .field("LockedNotice", &SeasonLock::LockedNotice)
        .op("SeasonTapped", &SeasonLock::SeasonTapped);
}

}  // namespace zv
