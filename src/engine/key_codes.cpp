/*
 * Translates between numeric key codes, input names and button labels by searching one constant
 * table. Lookups by code go through entry_of, whose null result each caller turns into its own
 * fallback: an empty name, a dash, or false. Lookup by name scans the same table without regard to
 * case. Nothing here changes after start-up, so calls need no set order.
 */
#include "engine/key_codes.h"

#include <algorithm>
#include <cctype>

namespace zv::key_codes {

namespace {

// One row serves both directions, so codes must be unique, and names unique even when case is
// ignored; with duplicates the first row would win. Row order otherwise has no effect on lookups.
struct Entry {
    int code;
    std::string_view name;   // as the input model names it
    std::string_view label;  // as a binding button shows it ("" the name in capitals)
};

// USB HID usage codes of the keys SDL can name on a US keyboard, then the pad's buttons.
constexpr Entry kKeys[] = {
    {4, "A", ""},
    {5, "B", ""},
    {6, "C", ""},
    {7, "D", ""},
    {8, "E", ""},
    {9, "F", ""},
    {10, "G", ""},
    {11, "H", ""},
    {12, "I", ""},
    {13, "J", ""},
    {14, "K", ""},
    {15, "L", ""},
    {16, "M", ""},
    {17, "N", ""},
    {18, "O", ""},
    {19, "P", ""},
    {20, "Q", ""},
    {21, "R", ""},
    {22, "S", ""},
    {23, "T", ""},
    {24, "U", ""},
    {25, "V", ""},
    {26, "W", ""},
    {27, "X", ""},
    {28, "Y", ""},
    {29, "Z", ""},
    {30, "1", ""},
    {31, "2", ""},
    {32, "3", ""},
    {33, "4", ""},
    {34, "5", ""},
    {35, "6", ""},
    {36, "7", ""},
    {37, "8", ""},
    {38, "9", ""},
    {39, "0", ""},
    {40, "Return", "ENTER"},
    {41, "Escape", "ESC"},
    {42, "Backspace", ""},
    {43, "Tab", ""},
    {44, "Space", ""},
    {45, "-", ""},
    {46, "=", ""},
    {47, "[", ""},
    {48, "]", ""},
    {49, "\\", ""},
    {51, ";", ""},
    {52, "'", ""},
    {53, "`", ""},
    {54, ",", ""},
    {55, ".", ""},
    {56, "/", ""},
    {57, "CapsLock", "CAPS LOCK"},
    {58, "F1", ""},
    {59, "F2", ""},
    {60, "F3", ""},
    {61, "F4", ""},
    {62, "F5", ""},
    {63, "F6", ""},
    {64, "F7", ""},
    {65, "F8", ""},
    {66, "F9", ""},
    {67, "F10", ""},
    {68, "F11", ""},
    {69, "F12", ""},
    {70, "PrintScreen", "PRINT SCREEN"},
    {71, "ScrollLock", "SCROLL LOCK"},
    {72, "Pause", ""},
    {73, "Insert", ""},
    {74, "Home", ""},
    {75, "PageUp", "PAGE UP"},
    {76, "Delete", ""},
    {77, "End", ""},
    {78, "PageDown", "PAGE DOWN"},
    {79, "Right", ""},
    {80, "Left", ""},
    {81, "Down", ""},
    {82, "Up", ""},
    {83, "Numlock", "NUM LOCK"},
    {84, "Keypad /", "NUM /"},
    {85, "Keypad *", "NUM *"},
    {86, "Keypad -", "NUM -"},
    {87, "Keypad +", "NUM +"},
    {88, "Keypad Enter", "NUM ENTER"},
    {89, "Keypad 1", "NUM 1"},
    {90, "Keypad 2", "NUM 2"},
    {91, "Keypad 3", "NUM 3"},
    {92, "Keypad 4", "NUM 4"},
    {93, "Keypad 5", "NUM 5"},
    {94, "Keypad 6", "NUM 6"},
    {95, "Keypad 7", "NUM 7"},
    {96, "Keypad 8", "NUM 8"},
    {97, "Keypad 9", "NUM 9"},
    {98, "Keypad 0", "NUM 0"},
    {99, "Keypad .", "NUM ."},
    {224, "Left Ctrl", ""},
    {225, "Left Shift", ""},
    {226, "Left Alt", ""},
    {227, "Left GUI", "LEFT WIN"},
    {228, "Right Ctrl", ""},
    {229, "Right Shift", ""},
    {230, "Right Alt", ""},
    {231, "Right GUI", "RIGHT WIN"},
    {kFirstPadButton + 0, "pad_a", "PAD A"},
    {kFirstPadButton + 1, "pad_b", "PAD B"},
    {kFirstPadButton + 2, "pad_x", "PAD X"},
    {kFirstPadButton + 3, "pad_y", "PAD Y"},
    {kFirstPadButton + 4, "pad_back", "PAD BACK"},
    {kFirstPadButton + 5, "pad_guide", "PAD GUIDE"},
    {kFirstPadButton + 6, "pad_start", "PAD START"},
    {kFirstPadButton + 7, "pad_leftstick", "PAD L3"},
    {kFirstPadButton + 8, "pad_rightstick", "PAD R3"},
    {kFirstPadButton + 9, "pad_leftshoulder", "PAD LB"},
    {kFirstPadButton + 10, "pad_rightshoulder", "PAD RB"},
    {kFirstPadButton + 11, "pad_dpup", "PAD UP"},
    {kFirstPadButton + 12, "pad_dpdown", "PAD DOWN"},
    {kFirstPadButton + 13, "pad_dpleft", "PAD LEFT"},
    {kFirstPadButton + 14, "pad_dpright", "PAD RIGHT"},
};

// The size test must come first: std::equal is given no end for b and would read past it if b were
// shorter. The casts matter because std::tolower is undefined for negative char values, which
// bytes outside ASCII can be.
bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The result points into the constant table, so it stays valid for the whole run. Gaps in the
// numbering, such as 50 or 100 to 223, give null, as does kNone.
const Entry* entry_of(int code) {
    for (const Entry& e : kKeys)
        if (e.code == code) return &e;
    return nullptr;
}

}  // namespace

// The view refers to a string literal and may be kept without copying.
std::string_view name_of(int code) {
    const Entry* e = entry_of(code);
    return e ? e->name : std::string_view();
}

// Only names are matched, not labels: "return" gives 40, while "ENTER" gives kNone. An empty name
// also gives kNone, since no row has one.
int code_of(std::string_view name) {
    for (const Entry& e : kKeys)
        if (same(e.name, name)) return e.code;
    return kNone;
}

// The range test alone would accept codes past the last button: 1014 passes, 1015 has no row and
// is refused.
bool is_pad_button(int code) { return code >= kFirstPadButton && entry_of(code) != nullptr; }

std::string label_of(int code) {
    const Entry* e = entry_of(code);
    // Returned before the capitals loop, which works byte by byte and is meant for the table's
    // ASCII text.
    if (!e) return "—";
    // Code 225 has no label, so its name "Left Shift" becomes "LEFT SHIFT"; code 40 uses its label
    // "ENTER" instead of "Return".
    std::string text(e->label.empty() ? e->name : e->label);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace zv::key_codes
