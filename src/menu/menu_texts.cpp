/*
 * Holds the menu's texts in English and Russian and builds the sentences that contain a number.
 * for_language() picks one table, and the caller then reads its lists by position or calls the
 * text methods on it, which use that table's own prefixes and suffixes. Position is the only link
 * between a text and its label, so both tables must keep the same order. The texts are views of
 * string literals, which live as long as the program, while the built sentences are returned as
 * strings of their own.
 */
#include "menu/menu_texts.h"

#include "menu/consent_texts.h"
#include "state/language_tables.h"

namespace zv {

namespace {

// Marks a slot without a text of its own: the label there keeps what it shows. It also holds the
// place, so the slots after it do not move.
constexpr std::nullopt_t kKeep = std::nullopt;

// The lists are matched by slot, so a text that repeats, such as "BACK" or "SOUND", stands once
// for each label and must not be merged. Put a new entry at the end of its list and in both
// languages; one inserted in the middle shifts each later text to the wrong label. As the lists
// are vectors, the tables are built during start-up, so initialisers of globals elsewhere must not
// depend on them.
const MenuTexts kEnglishTexts{
    .Text_name_game = "ZORVANT",
    .Text_name_game2 = "MELKIRO",
    .T_MainMenu = {"START GAME", "OPTIONS", "EXIT", "RATE THIS GAME", "ENGLISH", "LOADING",
                   "ENGLISH", "NO", "YES"},
    .T_SelectMode = {"SELECT GAME MODE", "BACK", "Delivery", "FREEDOM", "PARKING", "2021"},
    .T_ParkingkMode = {"PARKING MODE", "BACK"},
    .T_GoraMode = {"MOUNTAIN CLIMBING", "BACK"},
    .T_DostavakMode = {"Delivery MODE", "BACK", "season 1", "season 2", "season 3", "season 4"},
    .T_Dsesons = {"season 1", "BACK", "season 2", "BACK", "season 3", "BACK", "season 4", "BACK"},
    .T_GameHuds = {"PAUSE", "RESUME", "RESTART", "MENU", "GAME OVER", "RESTART", "MENU", "COMPLETE",
                   "OK"},
    .T_OptionsTextSett =
        {
            "SETTINGS",
            "QUALITY GRAPHICS",
            "SCREEN RESOLUTION",
            "VIEW DISTANCE",
            "SIZE TEXTURES",
            "ANYSATROPY",
            "SHADOWS",
            "LIGHT MIRROR",
            "GRASS",
            "COLOR FILTER",
            "BLOOM",
            "V-SYNC",
            "MUSIC MENU",
            "SOUND",
            "SETTINGS",
            "GRAPHICS",
            "CONTROL",
            "SOUND",
            "BACK",
            "GRAPHICS",
            "BACK",
            "GAME & CONTROLS",
            "arrow",
            "accelerometer",
            "WHEEL",
            "BACK",
            "SOUND",
            "BACK",
            "NO",
            "YES",
            "Are you sure you want to delete all save games?",
            "delete save games",
            "Transmission",
            "Return the camera to its original position",
            "SIDE MIRRORS",
        },
    .T_reward = {kKeep, "PLAY VIDEO", "Watch the video to get a bonus!", kKeep, "PLAY VIDEO",
                 "No thanks", "YOUR REWARD!"},
    .Text_GDPR = {"PRIVACY POLICY", kAdNetworkName, "YES", "NO"},
    .SOUND_TEXT = {"GENERAL SOUND", "TOTAL VOLUME", "MENU MUSIC VOLUME", "ENGINE VOLUME"},
    .QuitText = {"NOTIFICATION", "DO YOU REALLY WANT TO QUIT THE GAME?", "NO", "YES"},
    .T_MenuExtra = {"LEVEL LOCKED", "PLAY", "BACK", "RESET SETTINGS AND PARKING", "PRIVACY",
                    "ASK AGAIN AT START", "BONUS", "SELECT SEASON", "MOUNTAIN",
                    "Finish the level before it to open this one.", "PLAY"},
    .bonus_prefix = "Bonus is ",
    .bonus_suffix = " coins!",
    .reward_prefix = "Reward: ",
    .season_locked_title = "SEASON LOCKED",
    .season_locked_prefix = "Finish the last level of season ",
    .season_locked_suffix = " to open this one.",
    .priced_level_prefix = "Finish the level before it, or collect ",
    .priced_level_suffix = ", to open this one.",
};

// The same slots as the English table: T_OptionsTextSett has 35 entries in both, and T_MenuExtra
// has 11. Word order and punctuation belong to the language, which is why some suffixes here begin
// with a comma where the English ones begin with a space.
const MenuTexts kRussianTexts{
    .Text_name_game = "ЗОРВАНТ",
    .Text_name_game2 = "МЕЛКИРО",
    .T_MainMenu = {"НАЧАТЬ ИГРУ", "НАСТРОЙКИ", "ВЫХОД", "ОЦЕНИТЬ ИГРУ", "РУССКИЙ", "ЗАГРУЗКА",
                   "РУССКИЙ", "НЕТ", "ДА"},
    .T_SelectMode = {"ВЫБОР РЕЖИМА ИГРЫ", "НАЗАД", "ДОСТАВКА", "СВОБОДА", "ПАРКОВКА", "2021"},
    .T_ParkingkMode = {"РЕЖИМ ПАРКОВКА", "НАЗАД"},
    .T_GoraMode = {"ВОСХОЖДЕНИЕ НА ГОРУ", "НАЗАД"},
    .T_DostavakMode = {"ДОСТАВКА ГРУЗА", "НАЗАД", "СЕЗОН 1", "СЕЗОН 2", "СЕЗОН 3", "СЕЗОН 4"},
    .T_Dsesons = {"СЕЗОН 1", "НАЗАД", "СЕЗОН 2", "НАЗАД", "СЕЗОН 3", "НАЗАД", "СЕЗОН 4", "НАЗАД"},
    .T_GameHuds = {"ПАУЗА", "ВЕРНУТСЯ", "РЕСТАРТ", "МЕНЮ", "ИГРА ОКОНЧЕНА", "РЕСТАРТ", "МЕНЮ",
                   "ЗАВЕРШЕНО", "OK"},
    .T_OptionsTextSett =
        {
            "НАСТРОЙКИ",
            "КАЧЕСТВО ГРАФИКИ",
            "РАЗРЕШЕНИЕ ЭКРАНА",
            "ДАЛЬНОСТЬ ПРОРИСОВКИ",
            "РАЗМЕР ТЕКСТУР",
            "ПРОРИСОВКА ТЕКСТУР",
            "ТЕНИ",
            "ОТРАЖЕНИЕ СВЕТА",
            "МЕЛКАЯ РАСТИТЕЛЬНОСТЬ",
            "ФИЛЬТР ЦВЕТА",
            "СВЕЧЕНИЕ",
            "В-Синхронизация",
            "Музыка в меню",
            "звуки",
            "НАСТРОЙКИ",
            "ГРАФИКА",
            "УПРАВЛЕНИЕ",
            "ЗВУК",
            "НАЗАД",
            "ГРАФИКА",
            "НАЗАД",
            "ИГРА И УПРАВЛЕНИЕ",
            "стрелки",
            "акселерометр",
            "руль",
            "НАЗАД",
            "ЗВУК",
            "НАЗАД",
            "НЕТ",
            "ДА",
            "Вы действительно хотите удалить все сохранения игры?",
            "удалить сохранения игры",
            "Коробка передач",
            "Возврат камеры в исходное положение",
            "БОКОВЫЕ ЗЕРКАЛА",
        },
    .T_reward = {kKeep, "проиграть видео", "Смотрите видео, чтобы получить бонус!", kKeep,
                 "проиграть видео", "Нет спасибо", "Вы получили!"},
    // Slot 1, the ad network's name, keeps the Latin spelling it had.
    .Text_GDPR = {"ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", kKeep, "ДА", "НЕТ"},
    .SOUND_TEXT = {"ОБЩИЙ ЗВУК", "ОБЩАЯ ГРОМКОСТЬ", "ГРОМКОСТЬ МУЗЫКИ МЕНЮ", "ГРОМКОСТЬ ДВИГАТЕЛЯ"},
    .QuitText = {"УВЕДОМЛЕНИЕ", "ВЫ ДЕЙСТВИТЕЛЬНО ХОТИТЕ ВЫЙТИ ИЗ ИГРЫ?", "НЕТ", "ДА"},
    .T_MenuExtra = {"УРОВЕНЬ ЗАКРЫТ", "ИГРАТЬ", "НАЗАД", "СБРОСИТЬ НАСТРОЙКИ И ПАРКОВКУ",
                    "КОНФИДЕНЦИАЛЬНОСТЬ", "СПРОСИТЬ СНОВА ПРИ ЗАПУСКЕ", "БОНУС", "ВЫБОР СЕЗОНА",
                    "ГОРА", "Пройдите предыдущий уровень, чтобы открыть этот.", "ИГРАТЬ"},
    .bonus_prefix = "Бонус ",
    .bonus_suffix = " монет!",
    .reward_prefix = "Награда: ",
    .season_locked_title = "СЕЗОН ЗАКРЫТ",
    .season_locked_prefix = "Пройдите последний уровень сезона ",
    .season_locked_suffix = ", чтобы открыть этот.",
    .priced_level_prefix = "Пройдите предыдущий уровень или соберите ",
    .priced_level_suffix = ", чтобы открыть этот.",
};

}  // namespace

// The tables are passed in the order of the language numbers, 0 English and 1 Russian. For another
// number there is no table, so test the pointer before calling a text method on it. The table is
// shared and constant; the caller does not free it.
const MenuTexts* MenuTexts::for_language(int language) {
    return pick_language(language, kEnglishTexts, kRussianTexts);
}

// The spaces around the number are part of the prefix and suffix: 50 gives "Bonus is 50 coins!" in
// English. Trimming those texts would run the words into the number.
std::string MenuTexts::bonus_text(int coins) const {
    return std::string(bonus_prefix) + std::to_string(coins) + std::string(bonus_suffix);
}

// Has no suffix, so the number ends the text: 50 gives "Reward: 50".
std::string MenuTexts::reward_text(int coins) const {
    return std::string(reward_prefix) + std::to_string(coins);
}

// Chooses between two sentences by whether the level can also be opened with money. A price of 500
// gives "Finish the level before it, or collect $ 500, to open this one."
std::string MenuTexts::locked_level_text(int price) const {
    // Zero or less means no price, and the plain sentence comes from slot 9 of T_MenuExtra, so
    // that slot must keep its meaning in both tables. The size is tested before the slot is read
    // and the slot before its text is taken; a list too short or an empty slot gives an empty
    // string.
    if (price <= 0)
        return T_MenuExtra.size() > 9 && T_MenuExtra[9] ? std::string(*T_MenuExtra[9])
                                                        : std::string();
    return std::string(priced_level_prefix) + money_text(price) + std::string(priced_level_suffix);
}

// Takes the number of the locked season and names the one before it: 3 gives "Finish the last
// level of season 2 to open this one." It fits seasons from 2 up, as 1 would name a season 0.
std::string MenuTexts::locked_season_text(int season) const {
    return std::string(season_locked_prefix) + std::to_string(season - 1) +
           std::string(season_locked_suffix);
}

// Plain digits without grouping, in the same form for both languages: 12000 becomes "$ 12000".
// locked_level_text() uses it, so a change of format here also changes that sentence.
std::string money_text(int coins) { return "$ " + std::to_string(coins); }

}  // namespace zv
