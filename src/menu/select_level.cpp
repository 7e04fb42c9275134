/*
 * Drives a level button from its stored lock flag. start() first opens a priced level the coin
 * total can meet, then reads the flag into CLOSED and sets the picture, the labels and the mark
 * from it. SELECT_LEVELS() decides by that copy and does not read the store again, so a flag
 * changed after start() has no effect on this button. An open level goes on to the load_level()
 * sequence, a locked one to the sound and the notice.
 */
#include "menu/select_level.h"

#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "menu/lock_notice.h"
#include "menu/menu_texts.h"
#include "menu/menu_ui.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {
// Both are positions in SpriteLevel, so the scene must list the open picture first.
constexpr int kOpenPicture = 0;
constexpr int kLockedPicture = 1;
}  // namespace

// Returns the first problem found, or an empty text when there is none. The price is checked for a
// money-gated level only, since nothing here reads it otherwise.
std::string SELECT_LEVEL::validate(const TypeRegistry&) const {
    if (name_lv.empty()) return "name_lv (the level's lock key) is not set";
    if (NameLevel.empty()) return "NameLevel (the scene to load) is not set";
    if (IsTrebuetMoneyZaLevel && Open_amount_money < 0)
        return "Open_amount_money cannot be negative";
    return "";
}

void SELECT_LEVEL::start() {
    PreferenceStore& prefs = engine().prefs();
    const PrefKey<int> lock = key::lock_flag(name_lv);
    ImageLevel = object().get_component<UiImage>();
    if (IsTrebuetMoneyZaLevel) {
        set_text(TextPriceLV, money_text(Open_amount_money));
        // Nothing writes "Moneyall": this reads the coin total.
        moneyALLS = key::Moneyall.read(prefs, flags::Menu_zv.MY_MONEY_ALL);
        // Reaching the price exactly is enough: at a price of 500, a total of 500 stores the
        // unlock and 499 leaves the flag as it was. Nothing here writes the locked value, so a
        // level once opened stays open when the total falls later.
        if (moneyALLS >= Open_amount_money) {
            lock.write(prefs, kUnlocked);
            prefs.save();
        }
    } else {
        set_shown(TextMoneyLV, false);
    }
    // Read after the unlock above, so a level that has just met its price already shows as open. A
    // flag not stored yet counts as locked.
    CLOSED = lock.read(prefs, kLocked);
    const bool open = CLOSED == kUnlocked;
    show_sprite(ImageLevel, SpriteLevel, open ? kOpenPicture : kLockedPicture);
    set_shown(TextMoneyLV, !open && IsTrebuetMoneyZaLevel);
    set_shown(TextCurrentNumberLV, open);
    const int build_index = engine().scenes().index_of(NameLevel);
    // The index is tested before the key is built, so index 0 or a negative one gets no mark and
    // no lookup.
    set_shown(CompletedMark,
              open && build_index > 0 && key::LevelDone(build_index).read(prefs, 0) == 1);
}

void SELECT_LEVEL::SELECT_LEVELS() {
    if (CLOSED != kUnlocked) {
        if (!Clip_Close.empty())
            engine().system<AudioModel>().play_clip_at_point(Clip_Close,
                                                             Cam ? Cam->position() : Vec3(0.0f));
        // What opens it: the level before it, or for a level with a price the coins as well.
        const MenuTexts* texts = MenuTexts::for_language(flags::Menu_zv.Perevod_numers);
        // The list's size is tested before its first entry, and that pointer before it is
        // followed; if any of them is missing, the sound is the whole answer. A level without a
        // price passes 0 to the text.
        if (LockedNotice && texts && texts->T_MenuExtra.size() > 0 && texts->T_MenuExtra[0])
            LockedNotice->show(
                *texts->T_MenuExtra[0],
                texts->locked_level_text(IsTrebuetMoneyZaLevel ? Open_amount_money : 0));
        return;
    }
    // Set before the sequence starts, so the mode is in place by the time the level loads;
    // load_level() takes it back if the load fails.
    if (IsDoatavkaSesons) flags::Menu_zv.DostavkaSeasonsMode = true;
    start_sequence(load_level());
}

Sequence SELECT_LEVEL::load_level() {
    // The level's file is parsed while the loading panel shows, so its load frame does not wait.
    engine().scenes().prefetch(NameLevel);
    // Resumes on the next frame, after the press has been handled.
    co_await wait_game(0.0);
    set_shown(LoadingPanel, true);
    co_await wait_game(kLoadDelaySeconds);
    // A load that was accepted ends the sequence here; the lines below run only after a refusal.
    if (engine().scenes().load(NameLevel)) co_return;
    // This build has no such level (logged by the scene manager): back to the season panel, as if
    // the level had never been chosen.
    set_shown(LoadingPanel, false);
    flags::Menu_zv.DostavkaSeasonsMode = false;
}

void SELECT_LEVEL::bind(TypeRegistry& registry) {
    using T = SELECT_LEVEL;
    // The quoted names are those the scene fields use, so they must not change along with a
    // member. ImageLevel and CLOSED are overwritten in start().
    registry.add<T>("SELECT_LEVEL")
        .field("name_lv", &T::name_lv)
        .field("NameLevel", &T::NameLevel)
        .field("IsDoatavkaSesons", &T::IsDoatavkaSesons)
        .field("IsTrebuetMoneyZaLevel", &T::IsTrebuetMoneyZaLevel)
        .field("Open_amount_money", &T::Open_amount_money)
        .field("TextPriceLV", &T::TextPriceLV)
        .field("TextMoneyLV", &T::TextMoneyLV)
        .field("TextCurrentNumberLV", &T::TextCurrentNumberLV)
        .field("SpriteLevel", &T::SpriteLevel)
        .field("Clip_Close", &T::Clip_Close)
        .field("Cam", &T::Cam)
        .field("LoadingPanel", &T::LoadingPanel)
        .field("ImageLevel", &T::ImageLevel)
        .field("CLOSED", &T::CLOSED)
        .field("moneyALLS", &T::moneyALLS)
        .field("CompletedMark", &T::CompletedMark)
        .field("LockedNotice", &T::LockedNotice)
        .op("SELECT_LEVELS", &T::SELECT_LEVELS);
}

}  // namespace zv
