#pragma once

// The HUD layout editor of a level: the list of movable buttons (MoveHud), the size slider and
// the preview of the selected button. The pause menu's button-settings entry opens it
// (ShowButtonsUI) and its back button closes it (HideButtonsUI); in between the player drags
// buttons, touches one to select it and sizes it with the slider, and SAVE or RESET writes the
// layout. Drags and size changes that were not saved are undone when the editor closes.
//
// SAVE and RESET save the store as well as writing the layout keys, so a layout the player saved
// is never lost to a crash or a kill before some later save.
//
// Buttons that come with the truck's own driving controls are made after this canvas's scene data
// was read, so when the scene starts the editor also takes every MoveHud of the scene that its
// list does not name, and the buttons on their objects into ButtonsUI; and it has every button
// read its layout, those of hidden controls included.
//
// Scene fields:
//   MoveHudScript   the movable buttons (more are found when the scene starts)
//   ButtonsUI       UiButton: made non-pressable while editing (more are found likewise)
//   SliderSizeUI    UiSlider: the selected button's size; its range bounds every button's size
//   ImageCur        UiImage: the preview of the selected button, transparent with none
//   EditorWindow    UiRect: the editor's own window; it goes to whichever of WindowPlaces
//                   (anchored positions) covers the fewest buttons, and never the selected one,
//                   when the editor opens and after every drag
// State: TargetButton (buttons dragged or resized in this pass, each once), UIscript and RT (the
// selection), SavePosData and Reset (SAVE or RESET pressed in this pass), Bhud, butUIint,
// CurButtonsAll (the counts of MoveHudScript, ButtonsUI and TargetButton).

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace zv {

class MoveHud;
class UiButton;
class UiImage;
class UiRect;
class UiSlider;

class ManagerHudPositionData : public Component {
  public:
    static void bind(TypeRegistry& registry);

    std::vector<Ref<MoveHud>> MoveHudScript;
    std::vector<Ref<UiButton>> ButtonsUI;
    std::vector<Ref<MoveHud>> TargetButton;
    Ref<UiSlider> SliderSizeUI;
    Ref<MoveHud> UIscript;
    Ref<UiRect> RT;
    Ref<UiImage> ImageCur;
    Ref<UiRect> EditorWindow;
    std::vector<Vec2> WindowPlaces;
    bool SavePosData = false;
    bool Reset = false;
    int Bhud = 0;
    int butUIint = 0;
    int CurButtonsAll = 0;

    // Editing begins: the buttons take drags and taps instead of driving.
    void ShowButtonsUI();
    // Editing ends; what was not saved is undone.
    void HideButtonsUI();
    // SAVE: the layout on screen (the default one after RESET) is written and saved.
    void SaveDataPositionHudButtons();
    // RESET: every button back to its default, written and saved at once.
    void ResetSaveDataPositionHudButtons();
    // The size slider moved: the selected button takes its value.
    void SliderSizeButtons();

    bool editing() const { return editing_; }

    // --- what MoveHud tells its editor ----------------------------------------------------------
    void select(MoveHud& button);
    // The button was dragged or resized in this pass: listed once, undone if not saved.
    void touched(MoveHud& button);
    // The size range of the slider (0.5..2 without one).
    Vec2 size_range() const;
    void set_slider(float size);
    void clear_selection();

    void start() override;
    void update() override;

  private:
    void collect_buttons();
    void clear_preview();
    void set_pressable(bool pressable);
    void place_window();
    bool any_dragged() const;

    bool editing_ = false;
    std::vector<bool> was_interactable_;
    Vec2 screen_{0.0f};
    bool was_dragged_ = false;
};

}  // namespace zv
