/*
 * Holds the wording of a level's panels as two constant tables, English and Russian, and hands out
 * one of them by language number. Code that shows a text asks for_language() for a table, checks
 * the pointer, then picks a column and a slot in it. LoadGauge does so with the load's state as
 * the slot, and OutcomeReport also with the loss reason. The columns hold views of string
 * literals, so no text is copied here and the characters last as long as the program.
 */
#include "delivery/level_texts.h"

#include "state/language_tables.h"

namespace zv {

namespace {

// Trailing spaces and the leading tab are part of the texts as players have always seen them.
const LevelTexts kEnglishTexts{
    .Text_pause = {"PAUSE", "RESUME", "RESTART", "MENU"},
    .Text_Finish = {"FINISH!"},
    .Text_GameOver = {"GAME OVER!", "RESTART", "MENU"},
    .Text_parking_start = {"PARKING MODE",
                           "\tIn parking mode, you need to reach the finish line within the "
                           "allotted time. Try not to hit the "
                           "obstacles!",
                           "START", "OBSTACLE CLOSED"},
    .Text_parking_Finish = {"FINISH", "YOUR RESULT", "BEST RESULT", "REWARD", "MENU", "AGAIN",
                            "NEXT LEVEL", "MENU", "AGAIN"},
    .Text_parking_Positions =
        {"Congratulations! You took 1st place!", "Congratulations! You took 2st place!",
         "Congratulations! You took 3st place!",
         "We are sorry, but you did not win a single prize! Try again, you will succeed!"},
    .Text_parking_GameOver = {"GAME OVER",
                              "You have not met the conditions of the assignment! Try again!",
                              "MENU", "AGAIN"},
    .TextOptions = {"OPTIONS", "CONTROL", "SOUND", "BUTTON SETTING", "BACK", "OPTIONS"},
    .TextControl = {"CONTROL", "ARROWS", "STEERING WHEEL ", "ACCELEROMETER ", "BACK"},
    .TextSound = {"SOUND", "GENERAL SOUND", "TOTAL VOLUME", "ENGINE VOLUME ", "BACK"},
    .TextSettingsButtons = {"BUTTON SETTINGS", "RESET", "BACK", "SAVE", "SIZE"},
    .Text_FinishReport = {"REWARD", "TIME", "LOAD"},
    .Text_StuckHint = {"STUCK?", "Reverse to get free, or restart from the pause menu."},
    .Text_HudInfo = {"LOAD"},
    .GameOverReasons = {"", "The load fell off", "The truck went into the water",
                        "The truck went over the edge", "Out of time", "Second fence touch"},
    .LoadStates = {"Intact", "Shifted", "Nearly lost"},
    .DistanceUnits = {"m", "km"},
};

// Readers pick a text by its index alone, so each slot must carry the same meaning here as in the
// English table; inserting an entry in one table only would shift the captions after it.
// LoadStates, for example, is indexed by LoadWatch::State: kShifted is 1 and gives "Сместился".
// Keep the entries plain literals, because OutcomeReport passes on data() without a length and
// relies on the closing zero.
const LevelTexts kRussianTexts{
    .Text_pause = {"ПАУЗА", "ВЕРНУТЬСЯ В ИГРУ", "РЕСТАРТ", "МЕНЮ"},
    .Text_Finish = {"ФИНИШ!"},
    .Text_GameOver = {"ИГРА ОКОНЧЕНА!", "РЕСТАРТ", "МЕНЮ"},
    .Text_parking_start =
        {"РЕЖИМ ПАРКОВКИ",
         "В режиме парковки вам нужно добраться до финиша за отведенное время. Постарайтесь не "
         "задеть препятствия!",
         "НАЧАТЬ", "ЗАДЕТО ПРЕПЯТСТВИЕ"},
    .Text_parking_Finish = {"ФИНИШ", "ВАШ РЕЗУЛТАТ", "ЛУЧШИЙ РЕЗЛЬТАТ", "НАГРАДА", "МЕНЮ", "ЗАНОВО",
                            "СЛЕДУЮЩИЙ УРОВЕНЬ", "МЕНЮ", "ЗАНОВО"},
    .Text_parking_Positions =
        {"Поздравляю! Вы заняли 1 место!", "Поздравляю! Вы заняли 2 место!",
         "Поздравляю! Вы заняли 3 место!",
         "Сожалеем, но вы не выиграли ни одного приза! Попробуйте еще раз, у вас все "
         "получится!"},
    .Text_parking_GameOver = {"ИГРА ОКОНЧЕНА!",
                              "Вы не выполнили условия задания! Попробуй еще раз!", "МЕНЮ",
                              "ЗАНОВО"},
    .TextOptions = {"ОПЦИИ", "УПРАВЛЕНИЕ", "ЗВУК", "НАСТРОЙКИ КНОПОК", "НАЗАД", "ОПЦИИ"},
    .TextControl = {"УПРАВЛЕНИЕ", "СТРЕЛКИ", "РУЛЬ", "АКСЕЛЕРОМЕТР", "НАЗАД"},
    .TextSound = {"ЗВУК", "ЗВУК", "ОБЩАЯ ГРОМКОСТЬ", "ЗВУК ДВИГАТЕЛЯ", "НАЗАД"},
    .TextSettingsButtons = {"НАСТРОЙКИ КНОПОК", "СБРОСИТЬ", "НАЗАД", "СОХРАНИТЬ", "РАЗМЕР"},
    .Text_FinishReport = {"НАГРАДА", "ВРЕМЯ", "ГРУЗ"},
    .Text_StuckHint = {"ЗАСТРЯЛИ?",
                       "Сдайте назад, чтобы выбраться, или начните заново из меню паузы."},
    .Text_HudInfo = {"ГРУЗ"},
    .GameOverReasons = {"", "Груз упал с кузова", "Грузовик съехал в воду",
                        "Грузовик сорвался с обрыва", "Время вышло", "Второе касание ограждения"},
    .LoadStates = {"Цел", "Сместился", "Почти упал"},
    .DistanceUnits = {"м", "км"},
};

}  // namespace

// The result can be nullptr, so test it before use: with language 2 LoadGauge leaves its label's
// words as they are and still sets their colour. The tables hold vectors and are built at program
// start, so a static initialiser in another source file must not call this, as it could run before
// they exist.
const LevelTexts* LevelTexts::for_language(int language) {
    return pick_language(language, kEnglishTexts, kRussianTexts);
}

}  // namespace zv
