/*
 * Drives the consent panel shown before the menu. awake() reads the stored language and flags,
 * fills the texts, and either loads the menu or leaves the panel to the player. From then on the
 * registered operations take over: answers go through answer(), the language toggle updates the
 * store and refills the panel, and closing runs a short sequence that ends in the menu scene. The
 * fields mirror stored values, so an operation that changes one has to see to the store too.
 */
#include "menu/manager_load_scenes_gdpr_menu.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_panel.h"
#include "menu/consent_texts.h"
#include "menu/menu_ui.h"
#include "menu/web_pages.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

// Matches the five texts each language has in ConsentTexts::Text_GDPR. The messages in validate()
// spell these sizes out, so change them together.
constexpr std::size_t kTextLabels = 5;
constexpr std::size_t kLanguageObjects = 3;

// Wants the exact size, not a minimum, and no empty entry. The other methods use these lists
// without checking again.
template <class T>
bool all_set(const std::vector<T>& list, std::size_t size) {
    if (list.size() != size) return false;
    for (const T& item : list)
        if (!item) return false;
    return true;
}

}  // namespace

std::string ManagerLoadScenesGdprMenu::validate(const TypeRegistry&) const {
    // Handles and component references have different types; as plain pointers they fit one table,
    // where only null or not matters. The first field missing is the one reported.
    const std::pair<const void*, const char*> required[] = {
        {MenuGDPR, "MenuGDPR"},
        {MenuGDPRTextGDPR, "MenuGDPRTextGDPR"},
        {MenuGDPRTextYes, "MenuGDPRTextYes"},
        {MenuGDPRTextNo, "MenuGDPRTextNo"},
        {LoadingPanel, "LoadingPanel"},
        {buutonCloseMenu, "buutonCloseMenu"},
        {buutonCloseMenu2, "buutonCloseMenu2"},
        {RusEngLaungage, "RusEngLaungage"},
        {TextLoading, "TextLoading"},
    };
    for (auto& [field, name] : required)
        if (!field) return std::string(name) + " is not set";
    if (!all_set(Text_GDPR, kTextLabels)) return "Text_GDPR needs 5 labels";
    if (!all_set(Text_GDPR_ENG, kLanguageObjects)) return "Text_GDPR_ENG needs 3 objects";
    if (!all_set(Text_GDPR_RUS, kLanguageObjects)) return "Text_GDPR_RUS needs 3 objects";
    // Only the count is checked here, not whether the names lead to pictures.
    if (SpRusEngEtc.size() != 2) return "SpRusEngEtc needs 2 pictures (English, Russian)";
    return "";
}

void ManagerLoadScenesGdprMenu::awake() {
    PreferenceStore& prefs = engine().prefs();
    // The field is both the default for the read and its target, so with nothing stored the
    // scene's value stays. The language must be known before the texts are filled in the next
    // step.
    Perevod_numers = key::Perevods.read(prefs, Perevod_numers);
    GetTextPEREVOD();
    newgame = key::New_Game1.read(prefs, newgame);
    // The marker is only read in this class; nothing here sets it, so answering or closing does
    // not end the first run by itself.
    const bool first_run = newgame == 0;
    if (first_run) {
        // No answer counts as no consent until the player gives one.
        key::GDPR_SDK.write(prefs, 0);
        Show_menu_gdpr = 1;
    }
    Show_menu_gdpr = key::Show_menu_gdpr.read(prefs, first_run ? 1 : Show_menu_gdpr);
    if (Show_menu_gdpr == 0) {
        // Answered before: straight on, behind the loading panel.
        LoadingPanel->object().set_active(true);
        // Set directly instead of playing "Show_Panel" as close_to_menu() does, so the panel
        // covers at full opacity without waiting for an animation.
        LoadingPanel->opacity = 1.0f;
        engine().scenes().load(kMenuScene);
    }
}

void ManagerLoadScenesGdprMenu::GetTextPEREVOD() {
    const ConsentTexts* texts = ConsentTexts::for_language(Perevod_numers);
    // Leaving before anything is touched keeps the panel in one language; a half-done change would
    // mix two.
    if (!texts) return;
    const bool english = Perevod_numers == 0;
    show_sprite(RusEngLaungage, SpRusEngEtc, Perevod_numers);
    write_texts(Text_GDPR, texts->Text_GDPR);
    // Each object list belongs to one language, so one is shown exactly when the other is hidden.
    // For language 1, english is false and the Russian objects appear.
    for (Object* o : Text_GDPR_ENG) set_shown(o, english);
    for (Object* o : Text_GDPR_RUS) set_shown(o, !english);
    set_text(TextLoading, texts->TextLoading);
}

// Shared by YES (1) and NO (0). It does not close the panel, so the player can press the other
// button and the newer answer replaces the first.
void ManagerLoadScenesGdprMenu::answer(int consent) {
    GDPR_GET = consent;
    Show_menu_gdpr = 0;
    record_consent(engine().prefs(), consent, MenuGDPRTextGDPR, MenuGDPRTextYes, MenuGDPRTextNo);
}

void ManagerLoadScenesGdprMenu::YesGDPR() { answer(1); }
void ManagerLoadScenesGdprMenu::NoGDPR() { answer(0); }

void ManagerLoadScenesGdprMenu::CloseGDPR() {
    start_sequence(close_to_menu());
    // Hidden at once, so the way on cannot be started twice.
    set_shown(buutonCloseMenu, false);
    // Both buttons go, since either one could start a second sequence and load the menu twice.
    set_shown(buutonCloseMenu2, false);
}

// The panel is made active before its animation is played, and the scene is loaded only after the
// delay, so the player sees the panel come in first.
Sequence ManagerLoadScenesGdprMenu::close_to_menu() {
    co_await wait_game(0.0);
    LoadingPanel->object().set_active(true);
    LoadingPanel->play("Show_Panel");
    co_await wait_game(kCloseDelaySeconds);
    engine().scenes().load(kMenuScene);
}

void ManagerLoadScenesGdprMenu::ChangePerevodGDPR() {
    // Steps 0 to 1 and 1 back to 0; a larger stored number also returns to 0, which brings an
    // unknown language back to English.
    const int next = Perevod_numers + 1 >= 2 ? 0 : Perevod_numers + 1;
    Perevod_numers = next;
    // Not saved: the choice becomes durable with the menu's next save.
    key::Rus_Eng_translations.write(engine().prefs(), next);
    // The key awake() reads the language from; both keys get the same number so they cannot
    // disagree.
    key::Perevods.write(engine().prefs(), next);
    GetTextPEREVOD();
}

void ManagerLoadScenesGdprMenu::PRIVACE_POLICY() {
    open_web_page(engine(), privacy_policy_url(), "privacy policy");
}

// Sets the flag in the field and in the store, then leaves for the menu instead of reloading this
// scene. The question returns when awake() next reads the stored 1.
void ManagerLoadScenesGdprMenu::ResetGdpr() {
    PreferenceStore& prefs = engine().prefs();
    // The menu's load sees "startgdpr" 0 and records "no consent" until the question is answered.
    key::GDPR_SDK.write(prefs, 1);
    key::startgdpr.write(prefs, 0);
    Show_menu_gdpr = 1;
    key::Show_menu_gdpr.write(prefs, 1);
    engine().scenes().load(kMenuScene);
}

void ManagerLoadScenesGdprMenu::bind(TypeRegistry& registry) {
    using T = ManagerLoadScenesGdprMenu;
    // The strings are the names by which scene data and bindings reach these members, so renaming
    // one here breaks scenes that use it. answer() and close_to_menu() are not registered and are
    // reached only through the operations.
    registry.add<T>("ManagerLoadScenesGdprMenu")
        .field("Show_menu_gdpr", &T::Show_menu_gdpr)
        .field("GDPR_GET", &T::GDPR_GET)
        .field("newgame", &T::newgame)
        .field("Perevod_numers", &T::Perevod_numers)
        .field("MenuGDPR", &T::MenuGDPR)
        .field("MenuGDPRTextGDPR", &T::MenuGDPRTextGDPR)
        .field("MenuGDPRTextYes", &T::MenuGDPRTextYes)
        .field("MenuGDPRTextNo", &T::MenuGDPRTextNo)
        .field("LoadingPanel", &T::LoadingPanel)
        .field("buutonCloseMenu", &T::buutonCloseMenu)
        .field("buutonCloseMenu2", &T::buutonCloseMenu2)
        .field("Text_GDPR", &T::Text_GDPR)
        .field("Text_GDPR_ENG", &T::Text_GDPR_ENG)
        .field("Text_GDPR_RUS", &T::Text_GDPR_RUS)
        .field("RusEngLaungage", &T::RusEngLaungage)
        .field("SpRusEngEtc", &T::SpRusEngEtc)
        .field("TextLoading", &T::TextLoading)
        .op("GetTextPEREVOD", &T::GetTextPEREVOD)
        .op("YesGDPR", &T::YesGDPR)
        .op("NoGDPR", &T::NoGDPR)
        .op("CloseGDPR", &T::CloseGDPR)
        .op("ChangePerevodGDPR", &T::ChangePerevodGDPR)
        .op("PRIVACE_POLICY", &T::PRIVACE_POLICY)
        .op("ResetGdpr", &T::ResetGdpr);
}

}  // namespace zv
