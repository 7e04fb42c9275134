/*
 * Copies the language and grass flags onto a level's objects when the scene starts; a flag changed
 * later shows only once df runs again.
 */
#include "settings/settings_game_zv.h"

#include <string>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace zv {

void Settings_game_zv::start() {
    // Entries past the sixth are ignored without a message.
    if (RUS_ENG_PEREVOD.size() < kLanguageObjects)
        engine().log().write("Settings_game_zv on '" + object().path() + "': RUS_ENG_PEREVOD has " +
                             std::to_string(RUS_ENG_PEREVOD.size()) + " of its " +
                             std::to_string(kLanguageObjects) +
                             " objects; the missing ones are skipped");
    df();
}

void Settings_game_zv::df() {
    int language = flags::Menu_zv.Text_Perevod;
    if (language == kRussian || language == kEnglish) {
        for (std::size_t i = 0; i < kLanguageObjects && i < RUS_ENG_PEREVOD.size(); ++i) {
            // In English at i = 3, false == false shows the object; at i = 2, true == false hides
            // it.
            bool russian_slot = i % 2 == 0;
            if (Object* o = RUS_ENG_PEREVOD[i].get())
                o->set_active(russian_slot == (language == kRussian));
        }
    }
    // Any grass value but 1 hides the object, whereas an unknown language changes nothing.
    if (Object* grass = GRASS_OBJ.get())
        grass->set_active(flags::Menu_zv.GRASS_ON_OFF == kSwitchOn);
}

void Settings_game_zv::bind(TypeRegistry& registry) {
    registry.add<Settings_game_zv>("Settings_game_zv")
        .field("GRASS_OBJ", &Settings_game_zv::GRASS_OBJ)
        .field("RUS_ENG_PEREVOD", &Settings_game_zv::RUS_ENG_PEREVOD)
        .op("df", &Settings_game_zv::df);
}

}  // namespace zv
