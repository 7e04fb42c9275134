#pragma once

// The page where the player makes the controls their own, in the menu's settings and in a level's
// controls page: a row per driving action with its key, second key and gamepad button, a reset to
// the defaults, and the steering sensitivity and the dead zones of the pad stick and the tilt.
//
// A binding button waits for the next key (or pad button) pressed: Escape cancels, Backspace
// empties the slot. A key that another slot already has is refused, with a line naming the action
// that has it; so are reserved keys and a key offered to the pad slot. Every change is written
// and saved at once and drives the truck from the next frame.
//
// The component sits where it is always active (the level's canvas, a root of the menu scene):
// when loaded it applies the stored controls, so a level or the menu drives the player's way
// whichever scene comes first. The rows are made from RowTemplate, RowsPerPage to a page, into
// the objects of RowParents; Pages are shown one at a time with PrevPage and NextPage (the
// steering aids are a page of their own).
//
// Scene fields:
//   Page              object: the page itself (visible while the player is on it)
//   ReturnPage        object: what Close shows again (the menu's page that opens this one)
//   RowTemplate       template of a row: a label "Name" and buttons "Key1", "Key2", "Pad", each
//                     with a label below it
//   RowParents, Pages objects; RowsPerPage, FirstRowY, RowSpacing (reference pixels)
//   PageLabel, Message, Title, ResetLabel, BackLabel   UiLabel
//   OpenLabel         UiLabel: the caption of the button that opens the page
//   Headers           UiLabel: column titles, "KEY", "KEY 2", "GAMEPAD" over and over
//   SensitivitySlider, StickDeadZoneSlider, TiltDeadZoneSlider   UiSlider
//   SensitivityName, StickDeadZoneName, TiltDeadZoneName          UiLabel
//   SensitivityValue, StickDeadZoneValue, TiltDeadZoneValue       UiLabel
//   PlayerLanguage    int: the language read when the store has none (0 English, 1 Russian)

#include <string>
#include <vector>

#include "engine/component.h"
#include "settings/control_bindings.h"

namespace zv {

class UiButton;
class UiLabel;
class UiSlider;

class ControlsRemap : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle Page;
    ObjectHandle ReturnPage;
    std::string RowTemplate = "KeyBindingRow";
    std::vector<ObjectHandle> RowParents;
    std::vector<ObjectHandle> Pages;
    int RowsPerPage = 6;
    float FirstRowY = 200.0f;
    float RowSpacing = 92.0f;
    Ref<UiLabel> PageLabel;
    Ref<UiLabel> Message;
    Ref<UiLabel> Title;
    Ref<UiLabel> ResetLabel;
    Ref<UiLabel> BackLabel;
    Ref<UiLabel> OpenLabel;
    std::vector<Ref<UiLabel>> Headers;
    Ref<UiSlider> SensitivitySlider;
    Ref<UiSlider> StickDeadZoneSlider;
    Ref<UiSlider> TiltDeadZoneSlider;
    Ref<UiLabel> SensitivityName;
    Ref<UiLabel> StickDeadZoneName;
    Ref<UiLabel> TiltDeadZoneName;
    Ref<UiLabel> SensitivityValue;
    Ref<UiLabel> StickDeadZoneValue;
    Ref<UiLabel> TiltDeadZoneValue;
    int PlayerLanguage = 0;

    // State the console reads: the slot waiting for a key (action * 3 + slot), -1 for none, and
    // the page shown.
    int listening = -1;
    int page = 0;

    // Shows the page in place of ReturnPage, and back.
    void Open();
    void Close();
    // A binding button: waits for the key of slot `slot` (action * 3 + slot).
    void Listen(int slot);
    void ResetBindings();
    void NextPage();
    void PrevPage();
    void SensitivityChange();
    void StickDeadZoneChange();
    void TiltDeadZoneChange();

    const ControlBindings& bindings() const { return bindings_; }

    void awake() override;
    void update() override;
    void on_disable() override;

  private:
    struct Row {
        ObjectHandle object;
        Ref<UiLabel> name;
        UiLabel* slots[ControlBindings::kSlots] = {nullptr, nullptr, nullptr};
    };

    void make_rows();
    void take_key(const std::string& name);
    void stop_listening();
    void store_bindings();
    void store_steering();
    void show_page(int index);
    void refresh();
    void say(const std::string& text);
    int language() const;
    std::string action_name(int action) const;

    ControlBindings bindings_;
    SteeringSettings steering_;
    std::vector<Row> rows_;
    bool page_was_visible_ = false;
};

}  // namespace zv
