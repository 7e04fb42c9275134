/*
 * Runs the page where the player chooses keys and sets the steering aids. awake() loads both from
 * the store, hands them to the input model and the vehicle package, and builds the rows. A click
 * on a slot calls Listen(), which starts a capture in the input model; update() waits for the
 * captured name and gives it to take_key(), which binds it and reports the result. The shared
 * state is `listening`, the action times three plus the slot, or -1 when no key is awaited.
 * Accepted changes are stored, saved and applied at once, and refresh() then rewrites the texts.
 */
#include "settings/controls_remap.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/key_codes.h"
#include "engine/op_binding.h"
#include "engine/reflection.h"
#include "engine/template_library.h"
#include "engine/ui_button.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_panel.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"
#include "platform/vehicle_package.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

// One language's texts. They are filled in by position, so a new field needs its string at the
// same place in both entries of kTexts. Pieces that are joined to a key or action name carry their
// own spaces.
struct PageTexts {
    const char* title;
    const char* headers[ControlBindings::kSlots];
    const char* reset;
    const char* back;
    const char* sensitivity;
    const char* stick;
    const char* tilt;
    const char* idle;
    const char* press_key;  // + the action
    const char* press_pad;  // + the action
    const char* keys_hint;
    const char* in_use;    // key + this + action
    const char* reserved;  // key + this
    const char* needs_pad;
    const char* needs_key;
    const char* unknown;
    const char* reset_done;
};

// Indexed by language(), so the order of the entries must match kEnglish and kRussian.
const PageTexts kTexts[] = {
    {"KEYS AND GAMEPAD",
     {"KEY", "KEY 2", "GAMEPAD"},
     "RESET",
     "BACK",
     "STEERING SENSITIVITY",
     "STICK DEAD ZONE",
     "TILT DEAD ZONE",
     "TAP A BUTTON, THEN PRESS THE KEY YOU WANT",
     "PRESS A KEY FOR ",
     "PRESS A GAMEPAD BUTTON FOR ",
     " (ESC CANCELS, BACKSPACE CLEARS)",
     " IS ALREADY USED BY ",
     " IS RESERVED",
     "USE A GAMEPAD BUTTON HERE",
     "USE A KEY HERE",
     "THIS KEY CANNOT BE USED",
     "CONTROLS RESET TO THEIR DEFAULTS"},
    {"КЛАВИШИ И ГЕЙМПАД",
     {"КЛАВИША", "КЛАВИША 2", "ГЕЙМПАД"},
     "СБРОСИТЬ",
     "НАЗАД",
     "ЧУВСТВИТЕЛЬНОСТЬ РУЛЯ",
     "МЁРТВАЯ ЗОНА СТИКА",
     "МЁРТВАЯ ЗОНА НАКЛОНА",
     "НАЖМИТЕ НА КНОПКУ, ЗАТЕМ НА НУЖНУЮ КЛАВИШУ",
     "НАЖМИТЕ КЛАВИШУ: ",
     "НАЖМИТЕ КНОПКУ ГЕЙМПАДА: ",
     " (ESC — ОТМЕНА, BACKSPACE — ОЧИСТИТЬ)",
     " УЖЕ ЗАНЯТА: ",
     " ЗАРЕЗЕРВИРОВАНА",
     "ЗДЕСЬ НУЖНА КНОПКА ГЕЙМПАДА",
     "ЗДЕСЬ НУЖНА КЛАВИША",
     "ЭТУ КЛАВИШУ НЕЛЬЗЯ НАЗНАЧИТЬ",
     "УПРАВЛЕНИЕ СБРОШЕНО"},
};

// The children looked up in a copy of the row template, in slot order; they also end the new names
// the buttons get.
constexpr const char* kSlotNames[ControlBindings::kSlots] = {"Key1", "Key2", "Pad"};
constexpr const char* kWaiting = "...";

// The labels are references filled in from outside the class, and one left unset is simply not
// written.
void set_text(UiLabel* label, const std::string& text) {
    if (label) label->text = text;
}

// snprintf cuts the text at 31 characters, so a huge value gives a shortened text and does not run
// past the buffer.
std::string number(const char* format, float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

void show(Object* o, bool shown) {
    if (o) o->set_active(shown);
}

void play_show(Object* o) {
    if (!o) return;
    auto* panel = o->get_component<UiPanel>();
    // A panel whose show animation has no length appears without one.
    if (panel && panel->animation_length("Show_Panel") > 0.0f) panel->play("Show_Panel");
}

}  // namespace

int ControlsRemap::language() const {
    const int l = key::Perevods.read(engine().prefs(), PlayerLanguage);
    // Any stored number other than Russian counts as English, which keeps the result a valid index
    // into kTexts.
    return l == kRussian ? kRussian : kEnglish;
}

// The index is not checked, so the action must be from 0 to kActions - 1.
std::string ControlsRemap::action_name(int action) const {
    const DrivingAction& a = ControlBindings::actions()[static_cast<std::size_t>(action)];
    return std::string(language() == kRussian ? a.russian : a.english);
}

// --- loading
// -----------------------------------------------------------------------------------------

void ControlsRemap::awake() {
    bindings_ = ControlBindings::read(engine().prefs(), engine().log());
    steering_ = SteeringSettings::read(engine().prefs());
    if (auto* input = engine().find_system<InputModel>()) bindings_.apply(*input);
    if (auto* package = engine().find_system<VehiclePackage>()) {
        steering_.apply(*package);
        // What the package kept of a stored value out of its range.
        steering_ = {package->steer_sensitivity(), package->stick_dead_zone(),
                     package->tilt_dead_zone()};
    }
    make_rows();
    // Set without notifying, so that no change handler runs and stores the values that were just
    // loaded.
    if (SensitivitySlider) SensitivitySlider->set_value_without_notify(steering_.sensitivity);
    if (StickDeadZoneSlider)
        StickDeadZoneSlider->set_value_without_notify(steering_.stick_dead_zone);
    if (TiltDeadZoneSlider) TiltDeadZoneSlider->set_value_without_notify(steering_.tilt_dead_zone);
    show_page(0);
    refresh();
}

// Action a goes under parent a / per_page, in place a % per_page. With six rows a page, action 8
// is the third row of the second parent, at FirstRowY - 2 * RowSpacing.
void ControlsRemap::make_rows() {
    // At least one, since the division and the remainder below would fail on zero.
    const int per_page = std::max(1, RowsPerPage);
    for (int a = 0; a < ControlBindings::kActions; ++a) {
        const std::size_t parent_index = static_cast<std::size_t>(a / per_page);
        // Stops instead of skipping: refresh() takes a row's index in rows_ as its action number,
        // so a gap would shift every later row to the wrong action. The same holds for a row that
        // cannot be made.
        if (parent_index >= RowParents.size() || !RowParents[parent_index]) break;
        Object* row = engine().templates().instantiate(RowTemplate, RowParents[parent_index]);
        if (!row) break;
        const std::string name = "KeyRow" + std::to_string(a);
        row->set_name(name);
        if (auto* rect = row->get_component<UiRect>())
            rect->anchored_position =
                Vec2(0.0f, FirstRowY - RowSpacing * static_cast<float>(a % per_page));
        Row r;
        r.object = row;
        if (Object* label = row->find_child("Name")) {
            // Renamed after the row, so the copies of one template can be told apart by name; the
            // lookup needs the template's name and comes first.
            label->set_name(name + "Name");
            r.name = label->get_component<UiLabel>();
        }
        for (int s = 0; s < ControlBindings::kSlots; ++s) {
            Object* button = row->find_child(kSlotNames[s]);
            // A template may lack one of the buttons; the row is still kept, so the numbering
            // holds.
            if (!button) continue;
            button->set_name(name + kSlotNames[s]);
            r.slots[s] = button->get_component_in_children<UiLabel>();
            if (auto* b = button->get_component<UiButton>()) {
                OpBinding listen;
                listen.target = &object();
                // The click finds its method by these two strings, which must match the names
                // registered in bind().
                listen.component = "ControlsRemap";
                listen.op = "Listen";
                // Action and slot packed in one number, which Listen() and take_key() split again
                // with / and %: the pad slot of action 5 is 5 * 3 + 2 = 17.
                listen.int_arg = a * ControlBindings::kSlots + s;
                b->on_click.push_back(listen);
            }
        }
        rows_.push_back(r);
    }
}

// --- every frame
// -------------------------------------------------------------------------------------

void ControlsRemap::update() {
    // The language may have changed on another page of the menu.
    if (OpenLabel && UiModel::visible(OpenLabel->object()))
        set_text(OpenLabel, kTexts[language()].title);
    const bool visible = Page && UiModel::visible(*Page);
    // Catches the frame in which the page appears, by whatever way it was shown, and redoes its
    // texts in the current language.
    if (visible && !page_was_visible_) {
        show_page(page);
        refresh();
    }
    // A wait must not outlive the page, or the next key pressed elsewhere would be bound unseen.
    if (!visible && listening >= 0) stop_listening();
    page_was_visible_ = visible;
    if (listening < 0) return;
    auto* input = engine().find_system<InputModel>();
    if (!input || !input->captured()) return;
    // Copied before the capture ends, so the name does not depend on what the input model keeps
    // afterwards.
    const std::string key = *input->captured();
    input->end_capture();
    take_key(key);
}

// update() cannot end a wait while the component is off, so it is ended here.
void ControlsRemap::on_disable() { stop_listening(); }

// --- binding
// -----------------------------------------------------------------------------------------

void ControlsRemap::Listen(int slot) {
    if (slot < 0 || slot >= ControlBindings::kActions * ControlBindings::kSlots) return;
    auto* input = engine().find_system<InputModel>();
    // Without an input model no key could ever arrive, so no wait is started.
    if (!input) return;
    input->begin_capture();
    // A click on another slot during a wait moves the wait there; refresh() below gives the first
    // slot its key name back and puts the dots in the new one.
    listening = slot;
    const PageTexts& t = kTexts[language()];
    const bool pad = slot % ControlBindings::kSlots == ControlBindings::kPadSlot;
    say(std::string(pad ? t.press_pad : t.press_key) + action_name(slot / ControlBindings::kSlots) +
        t.keys_hint);
    refresh();
}

// Expects a wait to be on, because the action and slot come from `listening`. The capture itself
// has already been ended by update().
void ControlsRemap::take_key(const std::string& name) {
    const int action = listening / ControlBindings::kSlots;
    const int slot = listening % ControlBindings::kSlots;
    // Cleared before the final refresh(), so the slot shows its key again and not the dots,
    // whatever the outcome.
    listening = -1;
    const PageTexts& t = kTexts[language()];
    const int code = key_codes::code_of(name);
    // Escape and Backspace are taken here, ahead of bind(), which would refuse both as reserved.
    // Of the reserved keys only F11 gets as far as the Reserved answer below.
    if (code == key_codes::code_of("Escape")) {
        say(t.idle);
    } else if (code == key_codes::code_of("Backspace")) {
        bindings_.clear(action, slot);
        store_bindings();
        say(action_name(action) + ": " + key_codes::label_of(key_codes::kNone));
    } else {
        // A name without a code is shown as it came and answered with Unknown; bind() is not
        // asked.
        const std::string label = code ? key_codes::label_of(code) : name;
        switch (code ? bindings_.bind(action, slot, code) : ControlBindings::Bind::Unknown) {
            case ControlBindings::Bind::Done:
                store_bindings();
                say(action_name(action) + ": " + label);
                break;
            case ControlBindings::Bind::InUse:
                // InUse means some slot holds the code, so user_of() returns a real action here
                // and the name lookup stays in range.
                say(label + t.in_use + action_name(bindings_.user_of(code).first));
                break;
            case ControlBindings::Bind::Reserved:
                say(label + t.reserved);
                break;
            case ControlBindings::Bind::NeedsPadButton:
                say(t.needs_pad);
                break;
            case ControlBindings::Bind::NeedsKey:
                say(t.needs_key);
                break;
            case ControlBindings::Bind::Unknown:
                say(t.unknown);
                break;
        }
    }
    refresh();
}

void ControlsRemap::stop_listening() {
    // With no wait on, nothing happens, so closing, turning the page and resetting can all call
    // this without asking first.
    if (listening < 0) return;
    listening = -1;
    if (auto* input = engine().find_system<InputModel>()) input->end_capture();
    refresh();
}

void ControlsRemap::store_bindings() {
    bindings_.write(engine().prefs());
    engine().prefs().save();
    // The whole map is handed over again, not just the changed slot, because a key that was moved
    // or cleared must also lose its old meaning.
    if (auto* input = engine().find_system<InputModel>()) bindings_.apply(*input);
}

void ControlsRemap::ResetBindings() {
    // A wait left on would put the next key pressed into the freshly reset table.
    stop_listening();
    bindings_.reset();
    steering_ = SteeringSettings{};
    store_bindings();
    store_steering();
    // Set without notifying: the values are already stored, and a change handler would save and
    // apply them again.
    if (SensitivitySlider) SensitivitySlider->set_value_without_notify(steering_.sensitivity);
    if (StickDeadZoneSlider)
        StickDeadZoneSlider->set_value_without_notify(steering_.stick_dead_zone);
    if (TiltDeadZoneSlider) TiltDeadZoneSlider->set_value_without_notify(steering_.tilt_dead_zone);
    say(kTexts[language()].reset_done);
    refresh();
}

// --- steering aids
// ------------------------------------------------------------------------------------

void ControlsRemap::store_steering() {
    steering_.write(engine().prefs());
    engine().prefs().save();
    if (auto* package = engine().find_system<VehiclePackage>()) steering_.apply(*package);
    refresh();
}

// Each of the three handlers reads its own slider, copies the value into steering_ and leaves the
// rest to store_steering(). With no slider set, the current value stands.
void ControlsRemap::SensitivityChange() {
    if (!SensitivitySlider) return;
    steering_.sensitivity = SensitivitySlider->value;
    store_steering();
}

void ControlsRemap::StickDeadZoneChange() {
    if (!StickDeadZoneSlider) return;
    steering_.stick_dead_zone = StickDeadZoneSlider->value;
    store_steering();
}

void ControlsRemap::TiltDeadZoneChange() {
    if (!TiltDeadZoneSlider) return;
    steering_.tilt_dead_zone = TiltDeadZoneSlider->value;
    store_steering();
}

// --- pages and texts
// ----------------------------------------------------------------------------------

void ControlsRemap::Open() {
    // The old page goes before the new one comes, so the two are not active together. The texts
    // need no work here: the next update() sees the page appear and refreshes it.
    show(ReturnPage, false);
    show(Page, true);
    play_show(Page);
}

void ControlsRemap::Close() {
    // Ended at once, not on the next update(), so a key pressed in between cannot be bound.
    stop_listening();
    show(Page, false);
    show(ReturnPage, true);
    play_show(ReturnPage);
}

void ControlsRemap::NextPage() { show_page(page + 1); }
void ControlsRemap::PrevPage() { show_page(page - 1); }

// Pages run round: the last one's "next" is the first.
void ControlsRemap::show_page(int index) {
    const int count = static_cast<int>(Pages.size());
    // Without pages the remainder below would divide by zero.
    if (count == 0) return;
    // The awaited slot may lie on the page being left, so turning the page cancels the wait.
    stop_listening();
    // In C++ the remainder of a negative number is negative, hence the added count. With three
    // pages, -1 becomes -1 + 3 = 2, the last page, and 3 becomes 0.
    page = ((index % count) + count) % count;
    for (int i = 0; i < count; ++i) show(Pages[static_cast<std::size_t>(i)], i == page);
    set_text(PageLabel, std::to_string(page + 1) + " / " + std::to_string(count));
    // The hint belongs to the pages of bindings.
    say(static_cast<std::size_t>(page) < RowParents.size() ? kTexts[language()].idle : "");
}

void ControlsRemap::say(const std::string& text) { set_text(Message, text); }

// Writes the texts from bindings_, steering_, `listening` and the language, so it can be called
// after any change to them. The message and the page counter are left alone; say() and show_page()
// write those.
void ControlsRemap::refresh() {
    const PageTexts& t = kTexts[language()];
    set_text(Title, t.title);
    set_text(OpenLabel, t.title);
    set_text(ResetLabel, t.reset);
    set_text(BackLabel, t.back);
    // The headers come in sets of three, in slot order, and the remainder repeats the texts for
    // each set: header 4 gets text 1, the second key's.
    for (std::size_t i = 0; i < Headers.size(); ++i)
        set_text(Headers[i], t.headers[i % ControlBindings::kSlots]);
    set_text(SensitivityName, t.sensitivity);
    set_text(StickDeadZoneName, t.stick);
    set_text(TiltDeadZoneName, t.tilt);
    for (std::size_t a = 0; a < rows_.size(); ++a) {
        set_text(rows_[a].name, action_name(static_cast<int>(a)));
        for (int s = 0; s < ControlBindings::kSlots; ++s) {
            const int index = static_cast<int>(a) * ControlBindings::kSlots + s;
            // The slot being waited for shows dots in place of its key; when `listening` is -1 no
            // index matches.
            set_text(rows_[a].slots[s], index == listening ? std::string(kWaiting)
                                                           : key_codes::label_of(bindings_.code(
                                                                 static_cast<int>(a), s)));
        }
    }
    // The stick's dead zone as a share of its travel, the tilt's as the angle the phone can lean.
    set_text(SensitivityValue, number("x%.2f", steering_.sensitivity));
    set_text(StickDeadZoneValue, number("%.0f %%", steering_.stick_dead_zone * 100.0f));
    // The stored number is the sine of the angle: 0.05 gives about 2.9 degrees, shown as 3°. The
    // clamp keeps it where asin is defined.
    const float tilt = std::asin(std::clamp(steering_.tilt_dead_zone, 0.0f, 1.0f)) * 180.0f /
                       std::numbers::pi_v<float>;
    set_text(TiltDeadZoneValue, number("%.0f°", tilt));
}

void ControlsRemap::bind(TypeRegistry& registry) {
    using C = ControlsRemap;
    // These strings are the names by which data and click bindings reach the members. Renaming
    // "ControlsRemap" or "Listen" means changing make_rows() as well, or the slot buttons would no
    // longer find their method.
    registry.add<C>("ControlsRemap")
        .field("Page", &C::Page)
        .field("ReturnPage", &C::ReturnPage)
        .field("RowTemplate", &C::RowTemplate)
        .field("RowParents", &C::RowParents)
        .field("Pages", &C::Pages)
        .field("RowsPerPage", &C::RowsPerPage)
        .field("FirstRowY", &C::FirstRowY)
        .field("RowSpacing", &C::RowSpacing)
        .field("PageLabel", &C::PageLabel)
        .field("Message", &C::Message)
        .field("Title", &C::Title)
        .field("ResetLabel", &C::ResetLabel)
        .field("BackLabel", &C::BackLabel)
        .field("OpenLabel", &C::OpenLabel)
        .field("Headers", &C::Headers)
        .field("SensitivitySlider", &C::SensitivitySlider)
        .field("StickDeadZoneSlider", &C::StickDeadZoneSlider)
        .field("TiltDeadZoneSlider", &C::TiltDeadZoneSlider)
        .field("SensitivityName", &C::SensitivityName)
        .field("StickDeadZoneName", &C::StickDeadZoneName)
        .field("TiltDeadZoneName", &C::TiltDeadZoneName)
        .field("SensitivityValue", &C::SensitivityValue)
        .field("StickDeadZoneValue", &C::StickDeadZoneValue)
        .field("TiltDeadZoneValue", &C::TiltDeadZoneValue)
        .field("PlayerLanguage", &C::PlayerLanguage)
        .field("listening", &C::listening)
        .field("page", &C::page)
        .op("Open", &C::Open)
        .op("Close", &C::Close)
        .op("Listen", &C::Listen)
        .op("ResetBindings", &C::ResetBindings)
        .op("NextPage", &C::NextPage)
        .op("PrevPage", &C::PrevPage)
        .op("SensitivityChange", &C::SensitivityChange)
        .op("StickDeadZoneChange", &C::StickDeadZoneChange)
        .op("TiltDeadZoneChange", &C::TiltDeadZoneChange);
}

}  // namespace zv
