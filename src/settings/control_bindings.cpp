/*
 * Keeps one key code for each action and slot and turns that table into the map the input model
 * works with. A table starts from the defaults in kActionTable; read() lays the stored codes over
 * it, bind() and clear() edit it, and write() puts it back in the store. A code other than kNone
 * passes check() before it enters a slot, whether it comes from the store or from the player, and
 * bind() also asks that no other slot holds it. SteeringSettings carries three numbers along a
 * similar path, from the store to the vehicle package.
 */
#include "settings/control_bindings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/key_codes.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "platform/vehicle_package.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

// Pad buttons and keys share one range of numbers, so a plain int names either and a slot needs no
// separate mark for the device.
constexpr int kPad = key_codes::kFirstPadButton;

// The action's number is its store key's number: append new actions, never reorder.
const std::array<DrivingAction, ControlBindings::kActions> kActionTable = {{
    {"ACCELERATE", "ГАЗ", {"Up", "W"}, {82, 26, 0}},
    {"BRAKE / REVERSE", "ТОРМОЗ / НАЗАД", {"Down", "S"}, {81, 22, 0}},
    {"STEER LEFT", "РУЛЬ ВЛЕВО", {"Left", "A"}, {80, 4, kPad + 13}},
    {"STEER RIGHT", "РУЛЬ ВПРАВО", {"Right", "D"}, {79, 7, kPad + 14}},
    {"BRAKES", "ТОРМОЗА", {"Space"}, {44, 0, 0}},
    {"HANDBRAKE", "РУЧНИК", {"H", "pad_b"}, {11, 0, kPad + 1}},
    {"GEAR UP", "ПЕРЕДАЧА ВВЕРХ", {"E", "pad_rightshoulder"}, {8, 0, kPad + 10}},
    {"GEAR DOWN", "ПЕРЕДАЧА ВНИЗ", {"Q", "pad_leftshoulder"}, {20, 0, kPad + 9}},
    {"MANUAL / AUTO", "МЕХАНИКА / АВТОМАТ", {"M"}, {16, 0, 0}},
    {"HEADLIGHTS", "ФАРЫ", {"L"}, {15, 0, kPad + 2}},
    {"CAMERA", "КАМЕРА", {"C"}, {6, 0, kPad + 3}},
    {"PAUSE", "ПАУЗА", {"P"}, {19, 0, kPad + 6}},
}};

// Escape steps back (and cancels a wait for a key), Backspace empties the slot being set, F11
// switches full screen.
constexpr int kReserved[] = {41, 42, 68};

// Key names are compared and stored in lower case throughout. The cast to unsigned char is needed
// because std::tolower is undefined for a negative char.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "KeyAlt3" -> slot 1, action 3; false for anything else that starts with a binding prefix.
bool parse_key(std::string_view key, int& slot, int& action, bool& ours) {
    // Tells read() why parsing failed: true for a malformed or outdated binding key, which is
    // logged, false for an entry that has nothing to do with bindings, which is passed over
    // silently.
    ours = false;
    for (int s = 0; s < ControlBindings::kSlots; ++s) {
        const std::string_view prefix = key::kKeyBindingPrefixes[s];
        if (!key.starts_with(prefix)) continue;
        ours = true;
        const std::string_view number = key.substr(prefix.size());
        // Plain decimal without leading zeros, as every numbered key of the store.
        if (number.empty() || (number.size() > 1 && number[0] == '0')) return false;
        int n = -1;
        auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), n);
        // from_chars stops at the first character it cannot use, so "3x" would read as 3 without
        // the test of the end. A number too large for an int comes back as an error.
        if (err != std::errc() || end != number.data() + number.size()) return false;
        // "-1" parses as a number, hence the lower bound.
        if (n < 0 || n >= ControlBindings::kActions) return false;
        slot = s;
        action = n;
        return true;
    }
    return false;
}

}  // namespace

const std::array<DrivingAction, ControlBindings::kActions>& ControlBindings::actions() {
    return kActionTable;
}

bool ControlBindings::is_reserved(int code) {
    return std::find(std::begin(kReserved), std::end(kReserved), code) != std::end(kReserved);
}

ControlBindings::ControlBindings() {
    for (int a = 0; a < kActions; ++a)
        for (int s = 0; s < kSlots; ++s) codes_[a][s] = kActionTable[a].defaults[s];
}

// An index out of range reads as an empty slot, so callers need no check of their own.
int ControlBindings::code(int action, int slot) const {
    if (action < 0 || action >= kActions || slot < 0 || slot >= kSlots) return key_codes::kNone;
    return codes_[action][slot];
}

std::pair<int, int> ControlBindings::user_of(int code) const {
    // Several slots may be empty at once, so kNone has no single user and must not match the first
    // empty slot.
    if (code == key_codes::kNone) return {-1, -1};
    for (int a = 0; a < kActions; ++a)
        for (int s = 0; s < kSlots; ++s)
            if (codes_[a][s] == code) return {a, s};
    return {-1, -1};
}

// The order of the tests decides the answer: a reserved key offered to the pad slot is Reserved,
// not NeedsPadButton.
ControlBindings::Bind ControlBindings::check(int slot, int code) const {
    if (key_codes::name_of(code).empty()) return Bind::Unknown;
    if (is_reserved(code)) return Bind::Reserved;
    const bool pad = key_codes::is_pad_button(code);
    if (slot == kPadSlot && !pad) return Bind::NeedsPadButton;
    if (slot != kPadSlot && pad) return Bind::NeedsKey;
    return Bind::Done;
}

// The table changes only when the code is allowed and free. With the defaults, bind(0, 0, 8)
// answers InUse, because 8 is the first key of action 6; nothing is taken away from that action.
ControlBindings::Bind ControlBindings::bind(int action, int slot, int code) {
    if (action < 0 || action >= kActions || slot < 0 || slot >= kSlots) return Bind::Unknown;
    if (const Bind b = check(slot, code); b != Bind::Done) return b;
    const auto [user_action, user_slot] = user_of(code);
    // Choosing again the key a slot already has is a success, so this must come before the InUse
    // test.
    if (user_action == action && user_slot == slot) return Bind::Done;
    if (user_action >= 0) return Bind::InUse;
    codes_[action][slot] = code;
    return Bind::Done;
}

void ControlBindings::clear(int action, int slot) {
    if (action >= 0 && action < kActions && slot >= 0 && slot < kSlots)
        codes_[action][slot] = key_codes::kNone;
}

ControlBindings ControlBindings::read(const PreferenceStore& prefs, Log& log) {
    ControlBindings b;
    // Walks the stored entries, not the slots: a slot the store does not mention keeps the default
    // it was built with, and leftover keys of unknown actions are noticed.
    for (const auto& [name, value] : prefs.entries()) {
        int slot = 0, action = 0;
        bool ours = false;
        if (!parse_key(name, slot, action, ours)) {
            if (ours)
                log.write("key bindings: the stored key '" + name +
                          "' names no action of the game; it is ignored");
            continue;
        }
        const std::string where = "key bindings: '" + name + "' ";
        // std::get below throws when the value has another type, so the type is tested first.
        if (!std::holds_alternative<std::int32_t>(value)) {
            log.write(where + "is not a whole number; the default is kept");
            continue;
        }
        const int code = std::get<std::int32_t>(value);
        // An empty slot is the player's choice, not a damaged value: it replaces the default and
        // is not logged.
        if (code == key_codes::kNone) {
            b.codes_[action][slot] = key_codes::kNone;
            continue;
        }
        switch (b.check(slot, code)) {
            case Bind::Done:
                b.codes_[action][slot] = code;
                break;
            case Bind::Unknown:
                log.write(where + "holds " + std::to_string(code) +
                          ", which names no key; the default is kept");
                break;
            // check() does not answer InUse, so what lands here is a reserved key or one of the
            // wrong device.
            default:
                log.write(where + "holds " + key_codes::label_of(code) +
                          ", which cannot go in that slot; the default is kept");
                break;
        }
    }
    return b;
}

void ControlBindings::write(PreferenceStore& prefs) const {
    for (int a = 0; a < kActions; ++a) {
        // Slots 0, 1 and 2 go to the main, alternative and pad keys. parse_key() relies on
        // kKeyBindingPrefixes having the same order, or a binding would come back in another slot.
        key::KeyMain(a).write(prefs, codes_[a][0]);
        key::KeyAlt(a).write(prefs, codes_[a][1]);
        key::KeyPad(a).write(prefs, codes_[a][2]);
    }
}

// Maps each bound key's name to the keys its action reads. A key named T in a slot of action 0
// gives "t" the list "up", "w".
InputModel::Remap ControlBindings::remap() const {
    InputModel::Remap out;
    for (int a = 0; a < kActions; ++a)
        for (int s = 0; s < kSlots; ++s) {
            const std::string_view name = key_codes::name_of(codes_[a][s]);
            if (name.empty()) continue;
            auto& keys = out[lower(name)];
            // A key held by two slots collects the reads of both, and the search keeps a read key
            // from being listed twice.
            for (std::string_view k : kActionTable[a].reads)
                if (std::find(keys.begin(), keys.end(), lower(k)) == keys.end())
                    keys.push_back(lower(k));
        }
    return out;
}

// Built from the table and not from codes_, so the set is the same whatever the player chose. A
// default key that was moved away is missing from remap() but still listed here, which is how the
// input model learns that it now stands for nothing.
std::set<std::string> ControlBindings::managed() const {
    std::set<std::string> out;
    for (const DrivingAction& action : kActionTable) {
        for (std::string_view k : action.reads) out.insert(lower(k));
        for (int code : action.defaults)
            if (!key_codes::name_of(code).empty()) out.insert(lower(key_codes::name_of(code)));
    }
    return out;
}

// --- steering aids
// ------------------------------------------------------------------------------------

SteeringSettings SteeringSettings::read(const PreferenceStore& prefs) {
    SteeringSettings s;
    s.sensitivity = key::SteerSensitivity.read(prefs, VehiclePackage::kDefaultSensitivity);
    s.stick_dead_zone = key::StickDeadZone.read(prefs, VehiclePackage::kDefaultStickDeadZone);
    s.tilt_dead_zone = key::TiltDeadZone.read(prefs, VehiclePackage::kDefaultTiltDeadZone);
    // A damaged value falls back to the default; the package keeps the others in range.
    if (!std::isfinite(s.sensitivity)) s.sensitivity = VehiclePackage::kDefaultSensitivity;
    if (!std::isfinite(s.stick_dead_zone))
        s.stick_dead_zone = VehiclePackage::kDefaultStickDeadZone;
    if (!std::isfinite(s.tilt_dead_zone)) s.tilt_dead_zone = VehiclePackage::kDefaultTiltDeadZone;
    return s;
}

// Only sets the values in the store; saving is left to the caller, as it is for the bindings.
void SteeringSettings::write(PreferenceStore& prefs) const {
    key::SteerSensitivity.write(prefs, sensitivity);
    key::StickDeadZone.write(prefs, stick_dead_zone);
    key::TiltDeadZone.write(prefs, tilt_dead_zone);
}

void SteeringSettings::apply(VehiclePackage& package) const {
    package.set_steer_sensitivity(sensitivity);
    package.set_stick_dead_zone(stick_dead_zone);
    package.set_tilt_dead_zone(tilt_dead_zone);
}

}  // namespace zv
