#include "settings/manager_hud_position_data.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "engine/ui_button.h"
#include "engine/ui_drag_area.h"
#include "engine/ui_image.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"
#include "settings/move_hud.h"

namespace zv {

namespace {

// Without a slider the sizes stay between half and twice the designed size.
constexpr Vec2 kDefaultSizeRange{0.5f, 2.0f};

template <class T>
void add_once(std::vector<Ref<T>>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

void ManagerHudPositionData::start() {
    SavePosData = false;
    Reset = false;
    clear_preview();
    collect_buttons();
    // Buttons of hidden controls (the steering wheel while the arrows steer, the gear buttons)
    // have their layout too, so that a first level stores every default and SAVE never writes a
    // layout that was not read.
    for (MoveHud* button : MoveHudScript) {
        button->load();
        button->set_enabled(false);
    }
    if (auto* ui = engine().find_system<UiModel>()) screen_ = ui->screen_size();
}

void ManagerHudPositionData::collect_buttons() {
    std::erase(MoveHudScript, nullptr);
    std::erase(ButtonsUI, nullptr);
    for (const auto& o : engine().scene().objects())
        for (const auto& c : o->components())
            if (auto* button = dynamic_cast<MoveHud*>(c.get()); button && !c->destroyed())
                add_once(MoveHudScript, button);
    for (MoveHud* button : MoveHudScript) {
        if (!button->ManagerHudData) button->ManagerHudData = this;
        add_once(ButtonsUI, button->object().get_component<UiButton>());
    }
    Bhud = static_cast<int>(MoveHudScript.size());
    butUIint = static_cast<int>(ButtonsUI.size());
}

// A window that changes size (a phone turned, a desktop window dragged) keeps every button on it;
// the editor's window moves out of the way once a drag is over.
void ManagerHudPositionData::update() {
    if (editing_) {
        const bool dragged = any_dragged();
        if (was_dragged_ && !dragged) place_window();
        was_dragged_ = dragged;
    }
    auto* ui = engine().find_system<UiModel>();
    if (!ui || ui->screen_size() == screen_) return;
    screen_ = ui->screen_size();
    for (MoveHud* button : MoveHudScript) button->fit_to_screen();
    if (editing_) place_window();
}

bool ManagerHudPositionData::any_dragged() const {
    for (const MoveHud* button : MoveHudScript)
        if (auto* area = button->object().get_component<UiDragArea>(); area && area->dragging())
            return true;
    return false;
}

namespace {

bool overlap(const UiScreenRect& a, const UiScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void ManagerHudPositionData::place_window() {
    if (!EditorWindow || WindowPlaces.empty()) return;
    auto* ui = engine().find_system<UiModel>();
    const Vec2 screen = ui ? ui->screen_size() : UiModel::kDefaultScreen;
    std::size_t best = 0;
    int fewest = -1;
    for (std::size_t i = 0; i < WindowPlaces.size(); ++i) {
        EditorWindow->anchored_position = WindowPlaces[i];
        const UiScreenRect window = UiRect::screen_rect_of(EditorWindow->object(), screen);
        // Above all the window keeps off the button in hand (the one just dragged or touched).
        constexpr int kSelected = 100;
        int covered = 0;
        for (const MoveHud* button : MoveHudScript)
            if (UiModel::visible(button->object()) &&
                overlap(window, UiRect::screen_rect_of(button->object(), screen)))
                covered += button == UIscript ? kSelected : 1;
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            best = i;
        }
    }
    EditorWindow->anchored_position = WindowPlaces[best];
}

// --- the editor's buttons
// ----------------------------------------------------------------------------

void ManagerHudPositionData::ShowButtonsUI() {
    if (!editing_) set_pressable(false);
    editing_ = true;
    for (MoveHud* button : MoveHudScript) button->set_enabled(true);
    place_window();
}

void ManagerHudPositionData::HideButtonsUI() {
    Reset = false;
    clear_preview();
    if (editing_) set_pressable(true);
    if (!SavePosData)
        for (MoveHud* button : TargetButton) {
            button->GetPositionDefaultCurrent();
            button->ISAdd = false;
        }
    SavePosData = false;
    for (MoveHud* button : MoveHudScript) {
        button->set_enabled(false);
        button->ISAdd = false;
    }
    TargetButton.clear();
    CurButtonsAll = 0;
    clear_selection();
    editing_ = false;
}

void ManagerHudPositionData::SaveDataPositionHudButtons() {
    SavePosData = true;
    for (MoveHud* button : MoveHudScript) button->SavePositionNew();
    engine().prefs().save();
}

void ManagerHudPositionData::ResetSaveDataPositionHudButtons() {
    Reset = true;
    for (MoveHud* button : MoveHudScript) button->GetPositionDefault();
    clear_preview();
    engine().prefs().save();
    place_window();
}

void ManagerHudPositionData::SliderSizeButtons() {
    if (!UIscript || !SliderSizeUI) return;
    UIscript->resize(SliderSizeUI->value);
    touched(*UIscript);
}

// --- what the buttons tell it
// ------------------------------------------------------------------------

void ManagerHudPositionData::select(MoveHud& button) {
    UIscript = &button;
    RT = button.UIScaleTransform;
    set_slider(button.SizeUI);
    if (!ImageCur) return;
    ImageCur->pictures.clear();
    if (!button.ImgSpr.empty()) ImageCur->pictures.push_back(button.ImgSpr);
    ImageCur->picture = 0;
    // A button drawn as a plain tinted shape is previewed in its colour, opaque.
    const Color colour = button.ImgSpr.empty() ? button.ImgTint : Color(1.0f);
    ImageCur->tint = Color(colour.r, colour.g, colour.b, 1.0f);
}

// A change made after RESET is what SAVE must keep: the reset layout is already stored, and the
// player saves what the screen shows.
void ManagerHudPositionData::touched(MoveHud& button) {
    Reset = false;
    if (button.ISAdd) return;
    button.ISAdd = true;
    TargetButton.push_back(&button);
    CurButtonsAll = static_cast<int>(TargetButton.size());
}

Vec2 ManagerHudPositionData::size_range() const {
    if (!SliderSizeUI) return kDefaultSizeRange;
    const float lo = std::min(SliderSizeUI->min_value, SliderSizeUI->max_value);
    const float hi = std::max(SliderSizeUI->min_value, SliderSizeUI->max_value);
    return hi > 0.0f ? Vec2(std::max(lo, 0.05f), hi) : kDefaultSizeRange;
}

// Without notifying: showing a button's size is no resize of the selected one.
void ManagerHudPositionData::set_slider(float size) {
    if (SliderSizeUI) SliderSizeUI->set_value_without_notify(size);
}

void ManagerHudPositionData::clear_selection() {
    UIscript = nullptr;
    RT = nullptr;
}

void ManagerHudPositionData::clear_preview() {
    if (!ImageCur) return;
    ImageCur->pictures.clear();
    ImageCur->tint.a = 0.0f;
}

// Buttons that scene data made non-pressable on purpose stay so when the editor closes.
void ManagerHudPositionData::set_pressable(bool pressable) {
    if (!pressable) {
        was_interactable_.assign(ButtonsUI.size(), true);
        for (std::size_t i = 0; i < ButtonsUI.size(); ++i) {
            was_interactable_[i] = ButtonsUI[i]->interactable;
            ButtonsUI[i]->interactable = false;
        }
        return;
    }
    for (std::size_t i = 0; i < ButtonsUI.size(); ++i)
        ButtonsUI[i]->interactable = i < was_interactable_.size() ? was_interactable_[i] : true;
    was_interactable_.clear();
}

void ManagerHudPositionData::bind(TypeRegistry& registry) {
    using M = ManagerHudPositionData;
    registry.add<M>("ManagerHudPositionData")
        .field("MoveHudScript", &M::MoveHudScript)
        .field("ButtonsUI", &M::ButtonsUI)
        .field("TargetButton", &M::TargetButton)
        .field("SliderSizeUI", &M::SliderSizeUI)
        .field("UIscript", &M::UIscript)
        .field("RT", &M::RT)
        .field("ImageCur", &M::ImageCur)
        .field("EditorWindow", &M::EditorWindow)
        .field("WindowPlaces", &M::WindowPlaces)
        .field("SavePosData", &M::SavePosData)
        .field("Reset", &M::Reset)
        .field("Bhud", &M::Bhud)
        .field("butUIint", &M::butUIint)
        .field("CurButtonsAll", &M::CurButtonsAll)
        .op("ShowButtonsUI", &M::ShowButtonsUI)
        .op("HideButtonsUI", &M::HideButtonsUI)
        .op("SaveDataPositionHudButtons", &M::SaveDataPositionHudButtons)
        .op("ResetSaveDataPositionHudButtons", &M::ResetSaveDataPositionHudButtons)
        .op("SliderSizeButtons", &M::SliderSizeButtons);
}

}  // namespace zv
