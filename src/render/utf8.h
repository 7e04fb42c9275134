#pragma once

// UTF-8 to code points. Bytes that do not form a character (a cut sequence, an overlong form, a
// surrogate) each read as U+FFFD, so a damaged text still shows where it is damaged.

#include <string>
#include <string_view>

namespace zv {

std::u32string decode_utf8(std::string_view text);

}  // namespace zv
