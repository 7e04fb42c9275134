/*
 * Carries the choice of a parking level from a menu button through shared flags into a scene load.
 * start() copies the lock and the won place out of the preference store, and the tap handler tests
 * that copied lock, so start() has to run first. An accepted tap fills the shared flags and then
 * starts load_level(); a refused one may start show_refusal() instead. Both are sequences with
 * waits inside, so they finish after the tap handler has returned.
 */
#include "parking/select_level_parking2.h"

#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "menu/menu_ui.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

// Goes through the button's children in order and takes the first label found under one of them;
// null when there is none, which show() accepts.
UiLabel* first_label_among_children(const Object& button) {
    for (Object* child : button.children())
        if (auto* label = child->get_component_in_children<UiLabel>()) return label;
    return nullptr;
}

void show(Component* component, bool shown) {
    if (component) component->object().set_active(shown);
}

}  // namespace

// Reports only the first problem found; an empty string means there is none.
std::string SELECT_LEVEL_PARKING2::validate(const TypeRegistry&) const {
    if (ID < 1) return "ID (the level number) must be 1 or more";
    if (name_level_parking_now.empty())
        return "name_level_parking_now (the level's scene) is not set";
    return "";
}

void SELECT_LEVEL_PARKING2::start() {
    PreferenceStore& prefs = engine().prefs();
    ImageLevel = object().get_component<UiImage>();
    TextNumberLV = first_label_among_children(object());
    // Every button names its level here; nothing reads these before a tap names the chosen one.
    flags::SELECT_LEVEL_PARKING2.name_level_parking = name_level_parking_now;
    flags::SELECT_LEVEL_PARKING2.name_level_parking_gl = name_level_parking_now;
    // Has to come before the read below, so that level 1 reads as open even from a store with no
    // lock saved yet.
    if (ID == 1) key::LV_P(1).write(prefs, kUnlocked);
    CLOSED = key::LV_P(ID).read(prefs, kLocked);
    OpenMesto = key::ParkingMesto(ID).read(prefs, OpenMesto);
    // Leaving here keeps a stored place from replacing the locked picture.
    if (CLOSED != kUnlocked) {
        show_sprite(ImageLevel, SpriteLevel, kLockedPicture);
        show(TextNumberLV, false);
        return;
    }
    show_sprite(ImageLevel, SpriteLevel, kOpenPicture);
    show(TextNumberLV, true);
    // The places follow each other from entry 2, so a second place shows entry 2 + 2 - 1 = 3. A
    // value outside 1..3, such as 0, keeps the open picture set above.
    if (OpenMesto >= 1 && OpenMesto <= 3)
        show_sprite(ImageLevel, SpriteLevel, kFirstPlacePicture + OpenMesto - 1);
}

void SELECT_LEVEL_PARKING2::SELECT_LEVELS_PARKING() {
    if (CLOSED != kUnlocked) {
        if (!Clip_Close.empty())
            if (auto* audio = engine().find_system<AudioModel>())
                audio->play_clip_at_point(Clip_Close, Cam ? Cam->position() : Vec3(0.0f));
        if (LockedNotice) start_sequence(show_refusal());
        return;
    }
    flags::ManagerParking.CurNagradaZa1Mesto = Money_Nagrada1;
    flags::ManagerParking.CurNagradaZa2Mesto = Money_Nagrada2;
    flags::ManagerParking.CurNagradaZa3Mesto = Money_Nagrada3;
    // Set before the scenes are known to exist; load_level() clears it again if it has to stay in
    // the menu.
    flags::ManagerParking.PARKING_MODE_GAME = true;
    flags::ManagerParking.IDlevelParking = ID;
    flags::ManagerParking.TimeParking_mesto1 = Time1_Mesto1;
    flags::ManagerParking.TimeParking_mesto2 = Time1_Mesto2;
    flags::ManagerParking.TimeParking_mesto3 = Time1_Mesto3;
    flags::ManagerParking.TimeParking_mesto_NoNagrada = Time1_Mesto4NoNagrada;
    // Each button's start() wrote its own scene name here, so the flags hold whichever ran last
    // until the tapped level is written.
    flags::SELECT_LEVEL_PARKING2.name_level_parking = name_level_parking_now;
    flags::SELECT_LEVEL_PARKING2.name_level_parking_gl = name_level_parking_now;
    start_sequence(load_level());
}

Sequence SELECT_LEVEL_PARKING2::load_level() {
    co_await wait_game(0.0);
    set_shown(LoadingPanel, true);
    co_await wait_game(kLoadDelaySeconds);
    SceneManager& scenes = engine().scenes();
    // Both scenes are checked before either is loaded, since the parking scene without its level's
    // scene would leave the player with no level.
    if (scenes.can_load(name_level_parking_now) && scenes.can_load(kParkingScene)) {
        scenes.load(kParkingScene);
        co_return;
    }
    // This build lacks the level (or the parking scene): the player stays in the menu, as if the
    // level had never been chosen.
    engine().log().write("SELECT_LEVEL_PARKING2: parking level " + std::to_string(ID) +
                         " needs the scenes '" + name_level_parking_now + "' and '" +
                         kParkingScene + "', which this build does not have; staying in the menu");
    // Only the panel and the mode flag are undone. The rewards, times and names of this level stay
    // in the flags until an accepted tap overwrites them.
    set_shown(LoadingPanel, false);
    flags::ManagerParking.PARKING_MODE_GAME = false;
}

// Each tap shows the notice anew; only the last tap's wait hides it.
Sequence SELECT_LEVEL_PARKING2::show_refusal() {
    // Taps at 0 s and 1 s take numbers 1 and 2. At 1.5 s the first finds refusals_ at 2 and leaves
    // the notice up; at 2.5 s the second matches and hides it.
    const int tap = ++refusals_;
    set_shown(LockedNotice, true);
    co_await wait_real(kNoticeSeconds);
    if (tap == refusals_) set_shown(LockedNotice, false);
}

void SELECT_LEVEL_PARKING2::bind(TypeRegistry& registry) {
    using B = SELECT_LEVEL_PARKING2;
    // The two static fields point into the shared flags, so all buttons expose the same pair,
    // while the other fields belong to one button.
    registry.add<B>("SELECT_LEVEL_PARKING2")
        .field("ID", &B::ID)
        .field("Time1_Mesto1", &B::Time1_Mesto1)
        .field("Time1_Mesto2", &B::Time1_Mesto2)
        .field("Time1_Mesto3", &B::Time1_Mesto3)
        .field("Time1_Mesto4NoNagrada", &B::Time1_Mesto4NoNagrada)
        .field("Money_Nagrada1", &B::Money_Nagrada1)
        .field("Money_Nagrada2", &B::Money_Nagrada2)
        .field("Money_Nagrada3", &B::Money_Nagrada3)
        .field("name_level_parking_now", &B::name_level_parking_now)
        .field("SpriteLevel", &B::SpriteLevel)
        .field("LoadingPanel", &B::LoadingPanel)
        .field("Clip_Close", &B::Clip_Close)
        .field("Cam", &B::Cam)
        .field("LockedNotice", &B::LockedNotice)
        .field("ImageLevel", &B::ImageLevel)
        .field("TextNumberLV", &B::TextNumberLV)
        .field("CLOSED", &B::CLOSED)
        .field("OpenMesto", &B::OpenMesto)
        .static_field("name_level_parking", &flags::SELECT_LEVEL_PARKING2.name_level_parking)
        .static_field("name_level_parking_gl", &flags::SELECT_LEVEL_PARKING2.name_level_parking_gl)
        .op("SELECT_LEVELS_PARKING", &B::SELECT_LEVELS_PARKING);
}

}  // namespace zv
