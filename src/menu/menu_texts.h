#pragma once

// The main menu's texts in English and Russian, by the label array of Menu_zv that shows them and
// the slot in that array. A slot without an entry (std::nullopt) is not written, so its label
// keeps whatever it showed: the ad network's name on the privacy panel stays in Latin letters in
// Russian, and T_reward slot 0 is the scene's own.
//
// T_MenuExtra holds the captions of the screens that have no slot in the long-standing tables:
//   0 the parking panel's locked-level notice, 1 the delivery screen's play button, 2 the season
//   choice's back button, 3 the settings-and-parking reset, 4 the privacy button of the options,
//   5 the consent panel's "ask again", 6 the bonus button, 7 the season choice's title, 8 the
//   mountain mode's card, 9 the locked-level notice's text, 10 the mountain screen's play button.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct MenuTexts {
    using Column = std::vector<std::optional<std::string_view>>;

    std::string_view Text_name_game;
    std::string_view Text_name_game2;
    Column T_MainMenu;
    Column T_SelectMode;
    Column T_ParkingkMode;
    Column T_GoraMode;
    Column T_DostavakMode;
    Column T_Dsesons;
    Column T_GameHuds;
    Column T_OptionsTextSett;
    Column T_reward;  // slot 3 is composed: bonus_prefix + amount + bonus_suffix
    Column Text_GDPR;
    Column SOUND_TEXT;  // slots 0 to 3; slot 4 is the game-sound value label
    Column QuitText;
    Column T_MenuExtra;
    std::string_view bonus_prefix;
    std::string_view bonus_suffix;
    // The level-reward label: reward_prefix followed by the coins.
    std::string_view reward_prefix;
    // What a tap on a locked level or season says opens it (T_MenuExtra 0 and 9 are the level's).
    std::string_view season_locked_title;
    std::string_view season_locked_prefix;  // + the season before it +
    std::string_view season_locked_suffix;
    std::string_view priced_level_prefix;  // + "$ " and the price +
    std::string_view priced_level_suffix;

    // The table for a language (0 English, 1 Russian); nullptr for any other value, which writes
    // no text at all.
    static const MenuTexts* for_language(int language);

    // "Bonus is 500 coins!" / "Бонус 500 монет!"
    std::string bonus_text(int coins) const;
    // "Reward: 250" / "Награда: 250"
    std::string reward_text(int coins) const;
    // What opens a locked level: the level before it, or for a level with a price also the coins
    // ("Finish the level before it, or collect $ 5000, to open this one.").
    std::string locked_level_text(int price) const;
    // What opens a locked season: the last level of the season before it.
    std::string locked_season_text(int season) const;
};

// "$ 12500": the coin total as every money label shows it, plain decimal without grouping.
std::string money_text(int coins);

}  // namespace zv
