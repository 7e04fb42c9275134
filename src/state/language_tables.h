#pragma once

// The pick of a text table by the stored language ("Perevods"). Each text table comes in English
// and Russian; any other value picks none, and the caller then leaves its texts as they are.

#include "state/key_catalogue.h"

namespace zv {

template <class Texts>
const Texts* pick_language(int language, const Texts& english, const Texts& russian) {
    if (language == kEnglish) return &english;
    if (language == kRussian) return &russian;
    return nullptr;
}

}  // namespace zv
