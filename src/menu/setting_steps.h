#pragma once

// How the settings arrows of the menu move a value. Each arrow button passes 1 or 0; which arrow
// carries which is the scene's choice.
//
//   clamped   the arrow that raises adds one, the other subtracts one, and a value outside the
//             range (a press beyond an end, or a damaged store) is put back to the nearer end
//   wrapped   a two-state setting: either arrow flips it (below 0 becomes 1, above 1 becomes 0)
//
// Any other argument leaves the value as it was before the range is enforced; the handler still
// applies, stores and saves it.

namespace zv {

enum class Raise { WithOne, WithZero };

inline int step_clamped(int value, int arg, int lowest, int highest, Raise raise = Raise::WithOne) {
    const int up = raise == Raise::WithOne ? 1 : 0;
    const int down = 1 - up;
    if (arg == up)
        ++value;
    else if (arg == down)
        --value;
    if (value < lowest) return lowest;
    if (value > highest) return highest;
    return value;
}

// `adds_with` is the argument that adds one; the other subtracts one. With two states both flip.
inline int step_wrapped(int value, int arg, int adds_with = 1) {
    if (arg == adds_with)
        ++value;
    else if (arg == 1 - adds_with)
        --value;
    if (value < 0) return 1;
    if (value > 1) return 0;
    return value;
}

// The same for the sound switches, which are kept as floats holding 0 or 1.
inline float step_switch(float value, int arg) {
    if (arg == 1)
        value += 1.0f;
    else if (arg == 0)
        value -= 1.0f;
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

}  // namespace zv
