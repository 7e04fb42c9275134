/*
 * Decodes byte by byte: the lead byte tells the length, the continuation bytes add six bits each,
 * and the finished number is checked before it is kept.
 */
#include "render/utf8.h"

namespace zv {

std::u32string decode_utf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};  // by continuation bytes
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int extra = (lead & 0xE0) == 0xC0   ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : 0;
        // The last continuation byte must lie inside the text, which keeps the loop below in
        // bounds.
        bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < text.size();
        // The mask leaves the lead's payload bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = lead & (0x3F >> extra);
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // An overlong form shows by its value: C0 80 decodes to 0, below the 0x80 that two bytes
        // must reach.
        if (!ok || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // One replacement per bad lead byte; its continuation bytes are read as bad leads next.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace zv
