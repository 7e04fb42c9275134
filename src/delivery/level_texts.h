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

    // --- what the level tells the player about the run ------------------------------------------
    // Captions of the finish panel's report: 0 the reward, 1 the time taken, 2 the load.
    Column Text_FinishReport;
    // The hint for a truck that pushes and does not move: 0 its title, 1 what to do.
    Column Text_StuckHint;
    // Captions of the driving screen's information: 0 the load gauge.
    Column Text_HudInfo;
    // Chosen when there is something to tell, not written by Change_PerevodGame:
    // why the run was lost, by LossReason (slot 0, no reason, is empty);
    Column GameOverReasons;
    // the load's state: 0 intact, 1 shifted, 2 nearly lost;
    Column LoadStates;
    // the units of the distance to the finish: 0 metres, 1 kilometres.
    Column DistanceUnits;

    // The table for a language (0 English, 1 Russian); nullptr for any other value, which writes
    // no text at all.
    static const LevelTexts* for_language(int language);
};

}  // namespace zv
