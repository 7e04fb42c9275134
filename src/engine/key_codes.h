#pragma once

// Whole-number codes for keys and gamepad buttons, so that a player's key bindings can live in
// the preference store, which keeps ints and floats only.
//
//   0             no key
//   4 .. 231      a keyboard key: the USB HID usage code of the key that carries this name on a
//                 US keyboard (A 4 .. Z 29, 1 30 .. 0 39, Return 40, Escape 41, Space 44,
//                 F1 58 .. F12 69, Right 79, Left 80, Down 81, Up 82, keypad 84 .. 99,
//                 Left Ctrl 224 .. Right GUI 231). SDL numbers its scancodes the same way.
//   1000 .. 1014  a gamepad button: 1000 + its number in the common controller layout
//                 (a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder,
//                 rightshoulder, dpup, dpdown, dpleft, dpright)
//
// Keys are named as the input model names them (SDL's key names, "pad_" and the button's name
// for a pad), compared without case. The codes are part of the save format: never renumber.

#include <string>
#include <string_view>

namespace zv::key_codes {

inline constexpr int kNone = 0;
inline constexpr int kFirstPadButton = 1000;

// The input model's name of a code; "" for 0 and for codes that name nothing.
std::string_view name_of(int code);
// The code of a key name (any case); 0 when the game has no code for it.
int code_of(std::string_view name);
bool is_pad_button(int code);
// What a player reads on a binding button: "SPACE", "LEFT SHIFT", "PAD A", "PAD LB"; "—" for 0.
std::string label_of(int code);

}  // namespace zv::key_codes
