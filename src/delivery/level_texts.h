#pragma once

// The texts of a level scene's panels in English and Russian, by the label array of the level
// controller that shows them and the slot in that array. A slot with no entry here keeps the text
// its scene gave it (slot 5 of TextSound, the sound switch's value, is set with that switch).

#include <string_view>
#include <vector>

namespace zv {

struct LevelTexts {
    using Column = std::vector<std::string_view>;

    Column Text_pause;
    Column Text_Finish;
    Column Text_GameOver;
    Column Text_parking_start;
    Column Text_parking_Finish;
    Column Text_parking_Positions;
    Column Text_parking_GameOver;
    Column TextOptions;
    Column TextControl;
    Column TextSound;
    Column TextSettingsButtons;

    // The table for a language (0 English, 1 Russian); nullptr for any other value, which writes
    // no text at all.
    static const LevelTexts* for_language(int language);
};

}  // namespace zv
