#include "menu/option_value_texts.h"

#include <array>
#include <vector>

namespace zv {

namespace {

using Texts = std::vector<std::string_view>;

struct SlotTexts {
    Texts english;
    Texts russian;
};

const Texts kOffOnEnglish{"OFF", "ON"};
const Texts kOffOnRussian{"ВЫКЛ", "ВКЛ"};

// Seconds before the orbit camera swings back; the last step never returns it.
const Texts kReturnTimes{"1", "2", "4", "6", "8", "10", "12", "14", "16", "20"};

Texts with_last(Texts texts, std::string_view last) {
    texts.push_back(last);
    return texts;
}

const std::array<SlotTexts, OptionValueTexts::kSlots> kSlotTexts{{
    {{"VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH", "ULTRA"},
     {"ОЧЕНЬ НИЗКОЕ", "НИЗКОЕ", "СРЕДНИЕ", "ВЫСОКИЕ", "ОЧЕНЬ ВЫСОКИЕ", "УЛЬТРА"}},
    {{"VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH", "ULTRA"},
     {"ОЧЕНЬ НИЗКАЯ", "НИЗКАЯ", "СРЕДНИЯ", "ВЫСОКАЯ", "ОЧЕНЬ ВЫСОКАЯ", "УЛЬТРА"}},
    // Texture size counts down from full-size textures.
    {{"HIGH", "MEDIUM", "LOW", "VERY LOW"}, {"ВЫСОКОЕ", "СРЕДНИЕ", "НИЗКОЕ", "ОЧЕНЬ НИЗКОЕ"}},
    {{"OFF", "ON", "ALL"}, {"ВЫКЛ", "ВКЛ", "ПОЛНАЯ"}},
    {kOffOnEnglish, kOffOnRussian},
    {kOffOnEnglish, kOffOnRussian},
    {kOffOnEnglish, kOffOnRussian},
    {kOffOnEnglish, kOffOnRussian},
    {kOffOnEnglish, kOffOnRussian},
    // Vertical sync: "wait" for the display in Russian; the count 2 has no text of its own.
    {{"OFF", "ON"}, {"ВЫКЛ", "ОЖИДАТЬ"}},
    {kOffOnEnglish, kOffOnRussian},
    {kOffOnEnglish, kOffOnRussian},
    {kOffOnEnglish, kOffOnRussian},
    {with_last(kReturnTimes, "INFINITELY"), with_last(kReturnTimes, "бесконечно")},
    {kOffOnEnglish, kOffOnRussian},
}};

}  // namespace

std::optional<std::string_view> OptionValueTexts::text(int slot, int value, int language) {
    if (slot < 0 || slot >= kSlots || (language != 0 && language != 1)) return std::nullopt;
    const Texts& texts = language == 0 ? kSlotTexts[slot].english : kSlotTexts[slot].russian;
    if (value < 0 || value >= static_cast<int>(texts.size())) return std::nullopt;
    return texts[value];
}

}  // namespace zv
