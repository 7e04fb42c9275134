// Menu_zv: progress, coins, the bonus panel and adverts.
//
// The coin total only grows; nothing in the game spends coins. The bonus the panel offers follows
// the seasons opened (100, then 500, 1000 and 1500 coins with seasons 2, 3 and 4).

#include "engine/engine.h"
#include "engine/ui_image.h"
#include "menu/menu_ui.h"
#include "menu/menu_zv.h"
#include "platform/ad_network.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

constexpr int kDeliveryLevels = 35;
constexpr int kBonusBase = 100;
// Bonus coins once season 2, 3 or 4 is open; a later season overrides an earlier one.
constexpr int kSeasonBonus[] = {500, 1000, 1500};

}  // namespace

// The advertiser is told the player's consent answer, so adverts are personalised only with
// consent.
void Menu_zv::initialise_ad_network() {
    auto* ads = engine().find_system<AdNetwork>();
    if (!ads) return;
    ads->initialize(ads->build_app_key(), GDPR_GET == 1);
    ads->cache_interstitial();
}

// The coins, which delivery levels and seasons are open, and the language of the levels' own
// objects, as stored.
void Menu_zv::read_progress() {
    PreferenceStore& prefs = engine().prefs();
    flags::Menu_zv.MY_MONEY_ALL = key::Money_all.read(prefs, flags::Menu_zv.MY_MONEY_ALL);
    for (int level = 1; level <= kDeliveryLevels; ++level)
        flags::Menu_zv.Level_open_status(level) =
            key::delivery_level(level).read(prefs, key::delivery_level_start_value(level));
    flags::Menu_zv.Text_Perevod =
        key::Rus_Eng_translations.read(prefs, flags::Menu_zv.Text_Perevod);
    for (int season = 2; season <= 4; ++season)
        flags::Menu_zv.Seson_open_status(season) = key::season_open(season).read(prefs, kLocked);
}

// Seasons 2 to 4 show their open or closed picture (SpriteSeson 0/1, 2/3, 4/5).
void Menu_zv::show_season_pictures() {
    for (int season = 2; season <= 4; ++season) {
        const int status = key::season_open(season).read(engine().prefs(), kLocked);
        flags::Menu_zv.Seson_open_status(season) = status;
        const std::size_t i = static_cast<std::size_t>(season - 2);
        if (i < ImageSeson.size())
            show_sprite(ImageSeson[i], SpriteSeson,
                        2 * static_cast<int>(i) + (status == kUnlocked ? 0 : 1));
    }
}

// The bonus panel's coins grow with the last season opened.
void Menu_zv::recompute_bonus() {
    MplusRW = kBonusBase;
    for (int season = 2; season <= 4; ++season)
        if (flags::Menu_zv.Seson_open_status(season) == kUnlocked)
            MplusRW = kSeasonBonus[season - 2];
}

// --- the bonus panel
// ---------------------------------------------------------------------------------

void Menu_zv::Rewarded_Panel_SHOW() { set_shown(REWARDED_P_PANEL, true); }
void Menu_zv::back_Rewarded_Panel_SHOW() { set_shown(REWARDED_P_PANEL, false); }

void Menu_zv::AddMoneysPanel() {
    PlaySound_click_button();
    set_shown(Panel_Start_money_rewarded, true);
    set_shown(Panel_End_money_rewarded, false);
}

void Menu_zv::AddMoneysPanel_Close() {
    PlaySound_click_button();
    set_shown(Panel_Start_money_rewarded, false);
    set_shown(Panel_End_money_rewarded, false);
}

void Menu_zv::RW_FINISH_Close() {
    PlaySound_click_button();
    set_shown(Panel_Start_money_rewarded, false);
    set_shown(Panel_End_money_rewarded, true);
}

// The money labels show the new total within 40 frames.
void Menu_zv::PlusMREWVID() {
    flags::Menu_zv.MY_MONEY_ALL += MplusRW;
    key::Money_all.write(engine().prefs(), flags::Menu_zv.MY_MONEY_ALL);
    engine().prefs().save();
}

// No rewarded video is ever requested from the network.
void Menu_zv::ADS_RV() {}

void Menu_zv::AdsOnInters() {
    auto* ads = engine().find_system<AdNetwork>();
    if (ads && ads->is_interstitial_loaded()) ads->show_interstitial();
}

}  // namespace zv
