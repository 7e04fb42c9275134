#pragma once

// A level's language and grass objects. `df` shows the objects at positions 0, 2 and 4 of
// RUS_ENG_PEREVOD and hides 1, 3 and 5 when the language (Text_Perevod) is Russian, the other way
// round when it is English, and leaves them for any other value; then it shows GRASS_OBJ when
// grass is on (GRASS_ON_OFF 1) and hides it otherwise.
//
// It runs when the scene starts, so a level shows its own language and grass without any wiring,
// and stays bound for scene data that wants to apply it again. Missing objects (a short list, a
// grass object the level set-up has already removed) are skipped.

#include <vector>

#include "engine/component.h"

namespace zv {

class Settings_game_zv : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr std::size_t kLanguageObjects = 6;

    ObjectHandle GRASS_OBJ;
    std::vector<ObjectHandle> RUS_ENG_PEREVOD;  // six objects: even positions Russian, odd English

    void start() override;
    void df();
};

}  // namespace zv
