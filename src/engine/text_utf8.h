#pragma once

// Outside text (a save file's keys, a console line, a scene file) may hold any bytes, but what the
// game writes as JSON must be UTF-8: the JSON writer refuses anything else and would take the game
// down with it. These keep such text readable instead.

#include <cstddef>
#include <string>
#include <string_view>

namespace zv {

// Where the first byte that does not start a well-formed UTF-8 character sits (an overlong form,
// a surrogate, past U+10FFFF, a cut sequence); npos when the whole text is valid.
std::size_t first_invalid_utf8(std::string_view text);
inline bool is_valid_utf8(std::string_view text) {
    return first_invalid_utf8(text) == std::string_view::npos;
}

// The text with each byte that is not part of a well-formed character written as the four
// characters \xHH, so the damage stays visible ("Mon\xFF") and the result is valid UTF-8.
std::string escape_invalid_utf8(std::string_view text);

}  // namespace zv
