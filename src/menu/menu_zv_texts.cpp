// Menu_zv: the language switch and every label the menu writes. The tables are in menu_texts.cpp
// and option_value_texts.cpp; a language other than 0 (English) or 1 (Russian) writes nothing, so
// the labels keep the texts the scene gave them.

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/ui_label.h"
#include "menu/menu_texts.h"
#include "menu/menu_ui.h"
#include "menu/menu_zv.h"
#include "menu/option_value_texts.h"
#include "platform/ad_network.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

// The sound switches are floats holding 0 or 1; anything else has no value text.
int switch_value(float value) {
    if (value == 0.0f) return 0;
    if (value == 1.0f) return 1;
    // No slot has a text for -1, so a stored 0.5, say, leaves the label as it was instead of
    // showing OFF or ON.
    return -1;
}

// Serves both as the index into T_OptUP and as the slot number in OptionValueTexts; the two number
// the settings alike.
constexpr int kMirrorSlot = 14;
constexpr std::size_t kSoundValueSlot = 4;
constexpr std::size_t kBonusTextSlot = 3;

}  // namespace

// Writes the fixed texts from the language's table first and the labels that carry a live value
// after them, so that the value is what stays on the label. Calling it again is harmless: it reads
// the flags and changes no setting.
void Menu_zv::PEREVOD_TEXT() {
    const MenuTexts* texts = MenuTexts::for_language(flags::Menu_zv.Perevod_numers);
    // Leaves before anything is touched, so with an unknown language the flag sprites, the consent
    // objects and the ad network's language also stay as they are.
    if (!texts) return;
    const bool english = flags::Menu_zv.Perevod_numers == 0;
    show_sprite(RUS_ENG_IMAGE, RUS_ENG_sprite, flags::Menu_zv.Perevod_numers);
    show_sprite(RUS_ENG_IMAGE1, RUS_ENG_sprite, flags::Menu_zv.Perevod_numers);
    set_text(Text_name_game, texts->Text_name_game);
    set_text(Text_name_game2, texts->Text_name_game2);
    write_texts(T_MainMenu, texts->T_MainMenu);
    write_texts(T_SelectMode, texts->T_SelectMode);
    write_texts(T_ParkingkMode, texts->T_ParkingkMode);
    write_texts(T_GoraMode, texts->T_GoraMode);
    write_texts(T_DostavakMode, texts->T_DostavakMode);
    write_texts(T_Dsesons, texts->T_Dsesons);
    write_texts(T_GameHuds, texts->T_GameHuds);
    write_texts(T_OptionsTextSett, texts->T_OptionsTextSett);
    write_texts(T_reward, texts->T_reward);
    // This label has the current bonus amount worked into its sentence, so it is built from
    // MplusRW and not taken from the table as it stands.
    if (kBonusTextSlot < T_reward.size())
        set_text(T_reward[kBonusTextSlot], texts->bonus_text(MplusRW));
    write_texts(Text_GDPR, texts->Text_GDPR);
    write_texts(SOUND_TEXT, texts->SOUND_TEXT);
    write_texts(QuitText, texts->QuitText);
    write_texts(T_MenuExtra, texts->T_MenuExtra);
    // One of the two groups is shown and the other hidden. Not English means Russian here, because
    // other languages have already returned above.
    for (Object* o : Text_GDPR_ENG) set_shown(o, english);
    for (Object* o : Text_GDPR_RUS) set_shown(o, !english);
    if (kSoundValueSlot < SOUND_TEXT.size())
        write_value_label(SOUND_TEXT[kSoundValueSlot], OptionValueTexts::kGameSoundSlot,
                          switch_value(flags::Menu_zv.AudioSound_Volume));
    // The mirror label is the one T_OptUP value rewritten at once; the other value labels change
    // language when UpdateTextesOptions() next runs.
    if (kMirrorSlot < static_cast<int>(T_OptUP.size()))
        write_value_label(T_OptUP[kMirrorSlot], kMirrorSlot, flags::Menu_zv.MirrorBokovoeZerkalo);
    if (auto* ads = engine().find_system<AdNetwork>())
        ads->set_language(flags::Menu_zv.Perevod_numers);
}

// The language button: English and Russian in turn (a damaged value becomes English). The value
// and reward labels follow at the next 40th frame.
void Menu_zv::PEREVOD_TEXTOV() {
    PlaySound_click_button();
    flags::Menu_zv.Perevod_numers += 1;
    // The wrap comes before PEREVOD_TEXT(), which would write nothing for language 2: 0 becomes 1,
    // 1 becomes 2 and then 0, and a damaged 7 becomes 8 and then 0.
    if (flags::Menu_zv.Perevod_numers > 1) flags::Menu_zv.Perevod_numers = 0;
    PEREVOD_TEXT();
    show_sprite(RUS_ENG_IMAGE, RUS_ENG_sprite, flags::Menu_zv.Perevod_numers);
    store(key::Perevods, flags::Menu_zv.Perevod_numers);
}

void Menu_zv::UpdateTextesOptions() {
    // The position in this list is the slot number, so the order must match kSlotTexts. A slot
    // added there without a value here would be filled with 0 and show its first text.
    const std::array<int, OptionValueTexts::kSlots> values{
        flags::Menu_zv.QUALITY,
        View_Distance,
        flags::Menu_zv.QUALITY_TextureSize,
        QualityTexture,
        flags::Menu_zv.LIGHT_SUN_SHADWOS,
        flags::Menu_zv.LIGHT_SUN_REFLECT,
        flags::Menu_zv.GRASS_ON_OFF,
        flags::Menu_zv.POST_EFFECTS_ON,
        flags::Menu_zv.POST_EFFECTS_BLOOM_ON,
        V_SYNC,
        switch_value(flags::Menu_zv.AudioMusic_Volume),
        switch_value(flags::Menu_zv.AudioSound_Volume),
        flags::Menu_zv.GEARS_ONOFF,
        flags::Menu_zv.ResetTimeCamPos,
        flags::Menu_zv.MirrorBokovoeZerkalo,
    };
    // Stops at the shorter of the two, so a scene with fewer value labels than slots is fine.
    for (std::size_t slot = 0; slot < values.size() && slot < T_OptUP.size(); ++slot)
        write_value_label(T_OptUP[slot], static_cast<int>(slot), values[slot]);
    // The game sound has a second label on the sound page, which borrows the texts of slot 11.
    if (kSoundValueSlot < SOUND_TEXT.size())
        write_value_label(SOUND_TEXT[kSoundValueSlot], OptionValueTexts::kGameSoundSlot,
                          switch_value(flags::Menu_zv.AudioSound_Volume));
}

// Looks the text up in the current language: slot 2 with value 3 gives "VERY LOW" in English.
// Without an entry the label is not touched, so it is never blanked.
void Menu_zv::write_value_label(UiLabel* label, int slot, int value) {
    if (auto text = OptionValueTexts::text(slot, value, flags::Menu_zv.Perevod_numers))
        set_text(label, *text);
}

// The reward of the last delivery level played.
void Menu_zv::write_reward_label() {
    if (const MenuTexts* texts = MenuTexts::for_language(flags::Menu_zv.Perevod_numers))
        set_text(Text_money_level_comp,
                 texts->reward_text(flags::LEVEL_MANAGER_ZMK1.Money_Level_current));
}

void Menu_zv::write_money_labels() {
    // Formatted once, so the four labels always show the same amount.
    const std::string money = money_text(flags::Menu_zv.MY_MONEY_ALL);
    for (UiLabel* label : {Text_All_money_player, Text_All_money_player2, TextMoneySelectGameMode,
                           TextMoneyDostavkaMode})
        set_text(label, money);
}

void Menu_zv::write_bonus_labels() {
    set_text(Text_cur_moneyRW, std::to_string(MplusRW));
    set_text(Text_cur_moneyRW2, std::to_string(MplusRW));
}

}  // namespace zv
