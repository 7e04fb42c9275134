/*
 * Asks a new player once how to steer and stores the answer. At scene start the input model and
 * the stored preferences decide whether the panel opens, and its captions are filled only then.
 * Choose, which the scene reaches as an op, passes a valid scheme to the cross-scene flag, the
 * preferences and the vehicle package if there is one, then marks the question answered so that
 * later starts skip it.
 */
#include "settings/first_control_choice.h"

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/reflection.h"
#include "engine/ui_label.h"
#include "platform/vehicle_package.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace zv {

bool FirstControlChoice::should_ask() const {
    const auto* input = engine().find_system<InputModel>();
    if (!input || !input->has_touch_screen) return false;
    const PreferenceStore& prefs = engine().prefs();
    // Both reads fall back to 0, so an empty store asks; a balance of 50 alone is enough to skip
    // the question.
    return key::ControlChoiceShown.read(prefs, 0) == 0 && key::Money_all.read(prefs, 0) == 0;
}

namespace {

struct ChoiceTexts {
    const char* title;
    const char* hint;
    const char* choices[3];
};

const ChoiceTexts kTexts[] = {
    {"HOW DO YOU WANT TO STEER?",
     "You can change this at any time in the settings.",
     {"ARROWS", "STEERING WHEEL", "TILT"}},
    {"КАК ВЫ ХОТИТЕ РУЛИТЬ?",
     "Это можно изменить в любой момент в настройках.",
     {"СТРЕЛКИ", "РУЛЬ", "НАКЛОН"}},
};

}  // namespace

void FirstControlChoice::start() {
    const bool ask = should_ask();
    if (Panel) Panel->set_active(ask);
    if (!ask) return;
    const ChoiceTexts& t =
        kTexts[key::Perevods.read(engine().prefs(), kEnglish) == kRussian ? 1 : 0];
    if (Title) Title->text = t.title;
    if (Hint) Hint->text = t.hint;
    for (std::size_t i = 0; i < ChoiceLabels.size() && i < 3; ++i)
        if (ChoiceLabels[i]) ChoiceLabels[i]->text = t.choices[i];
}

// The level's numbering, the one "Controls" has in every level.
void FirstControlChoice::Choose(int scheme) {
    // Indexed by scheme, so its order must match the captions in kTexts: 1 is the steering wheel
    // in both.
    constexpr int kSchemeOf[] = {VehiclePackage::kTouchButtons, VehiclePackage::kSteeringWheel,
                                 VehiclePackage::kTilt};
    PreferenceStore& prefs = engine().prefs();
    if (scheme >= 0 && scheme <= 2) {
        flags::Menu_zv.Select_Controls = scheme;
        key::Controls.write(prefs, scheme);
        if (auto* package = engine().find_system<VehiclePackage>())
            package->set_mobile_scheme(kSchemeOf[scheme]);
    }
    // Runs for a number out of range too: 3 leaves the scheme as it was but still counts as an
    // answer.
    key::ControlChoiceShown.write(prefs, 1);
    prefs.save();
    if (Panel) Panel->set_active(false);
}

void FirstControlChoice::bind(TypeRegistry& registry) {
    registry.add<FirstControlChoice>("FirstControlChoice")
        .field("Panel", &FirstControlChoice::Panel)
        .field("Title", &FirstControlChoice::Title)
        .field("Hint", &FirstControlChoice::Hint)
        .field("ChoiceLabels", &FirstControlChoice::ChoiceLabels)
        .op("Choose", &FirstControlChoice::Choose);
}

}  // namespace zv
