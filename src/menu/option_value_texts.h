#pragma once

// The value labels of the settings pages: what T_OptUP slot N shows for a setting's value, in
// English (language 0) or Russian (1). A value without an entry, or any other language, has no
// text, and the label keeps what it showed before (vertical sync 2, a damaged store).
//
//   slot  setting                      slot  setting
//   0     quality preset               8     bloom
//   1     view distance                9     vertical sync
//   2     texture size                 10    menu music
//   3     anisotropic filtering        11    game sound (also SOUND_TEXT slot 4)
//   4     sun shadows                  12    gear-shift buttons
//   5     reflection light             13    camera return time
//   6     grass                        14    side mirrors
//   7     colour filter

#include <optional>
#include <string_view>

namespace zv {

struct OptionValueTexts {
    static constexpr int kSlots = 15;
    static constexpr int kGameSoundSlot = 11;

    static std::optional<std::string_view> text(int slot, int value, int language);
};

}  // namespace zv
