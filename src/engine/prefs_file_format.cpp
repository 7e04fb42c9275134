#include "engine/prefs_file_format.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/text_utf8.h"

namespace zv {

namespace {

using nlohmann::json;

// Halfway between FLT_MAX and 2^128: a double below this in magnitude rounds to a finite float.
constexpr double kFloatOverflowEdge = 0x1.ffffffp127;
constexpr std::uint32_t kDefaultNanBits = 0x7fc00000u;
// A value quoted in a log line is cut at this length so one huge string cannot flood the log.
constexpr std::size_t kMaxQuoted = 60;
// A good value is {"i": n} or {"f": x}, two levels deep. Anything far deeper is bad whatever it
// holds and is not handed to the JSON reader, whose writer (used to quote it) recurses.
constexpr int kMaxValueDepth = 8;

// At most `max` bytes of `text`, cut before a character rather than inside one.
std::string_view cut_at_character(std::string_view text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string shortened(std::string out, std::string_view ending) {
    if (out.size() <= kMaxQuoted) return out;
    return std::string(cut_at_character(out, kMaxQuoted - ending.size())) + std::string(ending);
}

std::string shown(const json& value) {
    return shortened(value.dump(-1, ' ', false, json::error_handler_t::replace), "...");
}

std::string with_article(std::string_view type_name) {
    const bool vowel = !type_name.empty() &&
                       std::string_view("aeiou").find(type_name[0]) != std::string_view::npos;
    return std::string(vowel ? "an " : "a ") + std::string(type_name);
}

// The JSON reader's own wording without its "[json.exception.parse_error.101] " prefix.
std::string reader_message(const json::exception& e) {
    std::string what = e.what();
    const auto bracket = what.find("] ");
    if (bracket != std::string::npos) what = what.substr(bracket + 2);
    return shortened(escape_invalid_utf8(what), "...");
}

// ---- Floats -------------------------------------------------------------------------------------

std::optional<float> narrow_to_float(double d) {
    if (std::isnan(d)) return std::nullopt;
    const double magnitude = std::fabs(d);
    if (magnitude > FLT_MAX) {
        if (magnitude < kFloatOverflowEdge) return d < 0 ? -FLT_MAX : FLT_MAX;
        return std::nullopt;
    }
    return static_cast<float>(d);
}

bool same_bits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Reads a number the way the loader will: to double first (the JSON reader's only float type).
bool reads_back_as(std::string_view text, float f) {
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    auto narrowed = narrow_to_float(d);
    return narrowed && same_bits(*narrowed, f);
}

std::string nan_token(std::uint32_t bits) {
    char hex[9] = {};
    std::to_chars(hex, hex + 8, bits, 16);
    std::string digits(hex);
    return "nan(0x" + std::string(8 - digits.size(), '0') + digits + ")";
}

void append_float(std::string& out, float f) {
    if (std::isnan(f)) {
        out += '"' + nan_token(std::bit_cast<std::uint32_t>(f)) + '"';
        return;
    }
    if (std::isinf(f)) {
        out += f > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    // The shortest digits that give back this float read nicely ("0.8", not
    // "0.800000011920929"). They pass through a double on the way in, so check that reading them
    // that way really lands on the same float; if not, the double's own shortest digits are exact.
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    if (!reads_back_as(std::string_view(buf, end - buf), f)) {
        end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f)).ptr;
    }
    std::string_view text(buf, end - buf);
    out += text;
    // "-0" would read back as the integer 0 and lose its sign; a fraction keeps it a float.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// The string forms of "f" for values JSON numbers cannot hold.
std::optional<float> float_from_token(const std::string& token) {
    if (token == "inf") return std::numeric_limits<float>::infinity();
    if (token == "-inf") return -std::numeric_limits<float>::infinity();
    if (token == "nan") return std::bit_cast<float>(kDefaultNanBits);
    constexpr std::string_view prefix = "nan(0x";
    if (token.size() != prefix.size() + 9 || token.compare(0, prefix.size(), prefix) != 0 ||
        token.back() != ')') {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    const char* first = token.data() + prefix.size();
    auto [end, ec] = std::from_chars(first, first + 8, bits, 16);
    if (ec != std::errc() || end != first + 8) return std::nullopt;
    const float f = std::bit_cast<float>(bits);
    if (!std::isnan(f)) return std::nullopt;
    return f;
}

// ---- One entry's value --------------------------------------------------------------------------

constexpr const char* kExpected = "expected {\"i\": integer} or {\"f\": number}";

// Empty when the value is usable (and stored in `out`), otherwise what is wrong with it.
std::string decode_value(const json& value, PreferenceStore::Value& out) {
    if (!value.is_object()) return with_article(value.type_name()) + ", " + kExpected;
    if (value.size() != 1) {
        if (value.empty()) return std::string("an empty object, ") + kExpected;
        return "an object with " + std::to_string(value.size()) + " members, " + kExpected;
    }
    const auto member = value.begin();
    const json& held = member.value();
    if (member.key() == "i") {
        if (held.is_number_integer()) {
            // Unsigned and signed both land here; compare in the widest type of each.
            const bool fits = held.is_number_unsigned()
                                  ? held.get<std::uint64_t>() <= std::uint64_t{INT32_MAX}
                                  : held.get<std::int64_t>() >= INT32_MIN &&
                                        held.get<std::int64_t>() <= INT32_MAX;
            if (!fits) return "\"i\" is " + shown(held) + ", outside the 32-bit range";
            out = static_cast<std::int32_t>(held.get<std::int64_t>());
            return {};
        }
        return "\"i\" is " + shown(held) + ", not an integer";
    }
    if (member.key() == "f") {
        if (held.is_number()) {
            auto f = narrow_to_float(held.get<double>());
            if (!f) return "\"f\" is " + shown(held) + ", outside the float range";
            out = *f;
            return {};
        }
        if (held.is_string()) {
            if (auto f = float_from_token(held.get_ref<const std::string&>())) {
                out = *f;
                return {};
            }
        }
        return "\"f\" is " + shown(held) + ", not a number, \"inf\", \"-inf\" or \"nan(0x...)\"";
    }
    return "has the unknown tag " + quoted_for_log(member.key()) + ", " + kExpected;
}

// The JSON reader keeps the last of two equal keys without a word; this finds a tag given twice
// inside one value ({"i": 1, "i": 2}) so no value is chosen silently.
struct RepeatedTags {
    bool repeated = false;
    int depth = 0;
    std::set<std::string, std::less<>> tags;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return ++depth, true; }
    bool end_object() { return --depth, true; }
    bool start_array(std::size_t) { return ++depth, true; }
    bool end_array() { return --depth, true; }
    bool key(json::string_t& key) {
        if (depth == 1 && !tags.insert(key).second) repeated = true;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }
};

// Empty when `token` (one JSON value) holds a usable value, stored in `out`.
std::string decode_value_text(std::string_view token, int depth, PreferenceStore::Value& out) {
    if (depth > kMaxValueDepth) return "a value nested " + std::to_string(depth) + " levels deep";
    json value;
    try {
        value = json::parse(token);
    } catch (const json::exception& e) {
        // A number no double can hold, a string that is not UTF-8, a misspelt literal.
        return "not readable (" + reader_message(e) + ")";
    }
    if (value.is_object()) {
        RepeatedTags repeated;
        json::sax_parse(token, &repeated);
        if (repeated.repeated) return "a tag appears twice in one entry";
    }
    return decode_value(value, out);
}

// ---- The file's outline -------------------------------------------------------------------------

// Walks the outline of the file: the braces, brackets, strings, commas and colons, checking that
// they nest and follow each other as JSON's do, without judging what a string or a number holds
// (each entry's own text goes to the JSON reader on its own). Never recurses, so no file can
// exhaust the stack.
class Outline {
  public:
    explicit Outline(std::string_view text) : text_(text) {}

    std::size_t at() const { return i_; }
    bool at_end() const { return i_ >= text_.size(); }
    char peek() const { return text_[i_]; }
    void skip_bom() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    }
    void skip_space() {
        while (i_ < text_.size() &&
               (text_[i_] == ' ' || text_[i_] == '\t' || text_[i_] == '\n' || text_[i_] == '\r')) {
            ++i_;
        }
    }
    bool take(char c) {
        skip_space();
        if (at_end() || text_[i_] != c) return false;
        ++i_;
        return true;
    }
    // A string token from its opening quote to its closing one.
    bool string(std::string_view& token) {
        skip_space();
        if (at_end() || text_[i_] != '"') return false;
        const std::size_t start = i_++;
        while (i_ < text_.size() && text_[i_] != '"') i_ += text_[i_] == '\\' ? 2 : 1;
        if (i_ >= text_.size()) return false;
        ++i_;
        token = text_.substr(start, i_ - start);
        return true;
    }
    // One whole value; `depth` is how deep its brackets and braces go.
    bool value(std::string_view& token, int& depth) {
        skip_space();
        const std::size_t start = i_;
        std::string closers;  // what each open bracket or brace waits for
        depth = 0;
        for (;;) {
            if (!single(closers, depth)) return false;
            // After a value: close what ends here, or go on to the next member.
            for (;;) {
                if (closers.empty()) {
                    token = text_.substr(start, i_ - start);
                    return true;
                }
                if (take(closers.back())) {
                    closers.pop_back();
                    continue;
                }
                if (!take(',')) return false;
                if (closers.back() == '}' && !member_name()) return false;
                break;
            }
        }
    }

  private:
    // A string, a literal or number, or an opening bracket or brace (with its first member's
    // name, or closed at once when empty).
    bool single(std::string& closers, int& depth) {
        for (;;) {
            skip_space();
            if (at_end()) return false;
            const char c = text_[i_];
            if (c == '"') {
                std::string_view ignored;
                return string(ignored);
            }
            if (c == '{' || c == '[') {
                ++i_;
                const char closer = c == '{' ? '}' : ']';
                if (take(closer)) {
                    depth = std::max(depth, static_cast<int>(closers.size()) + 1);
                    return true;
                }
                closers.push_back(closer);
                depth = std::max(depth, static_cast<int>(closers.size()));
                if (c == '{' && !member_name()) return false;
                continue;
            }
            const std::size_t start = i_;
            while (i_ < text_.size() && literal_char(text_[i_])) ++i_;
            return i_ > start;
        }
    }
    bool member_name() {
        std::string_view ignored;
        return string(ignored) && take(':');
    }
    static bool literal_char(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '+' || c == '-' || c == '.';
    }

    std::string_view text_;
    std::size_t i_ = 0;
};

std::string outline_fault(const Outline& outline, std::string_view text) {
    if (outline.at() >= text.size()) {
        return "cut off: the file ends at byte " + std::to_string(text.size()) +
               " in the middle of an entry";
    }
    const auto byte = static_cast<unsigned char>(text[outline.at()]);
    std::string shown_byte;
    if (byte >= 0x20 && byte < 0x7F) {
        shown_byte = std::string("'") + static_cast<char>(byte) + "'";
    } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", byte);
        shown_byte = std::string("the byte ") + hex;
    }
    return "not valid JSON: unexpected " + shown_byte + " at byte " + std::to_string(outline.at());
}

std::string top_level_kind(char c) {
    switch (c) {
        case '[':
            return "a list";
        case '"':
            return "a string";
        case 't':
        case 'f':
            return "a boolean";
        case 'n':
            return "null";
        default:
            return (c == '-' || (c >= '0' && c <= '9')) ? "a number" : "";
    }
}

DecodedPrefsFile damaged(std::string reason) {
    DecodedPrefsFile result;
    result.state = DecodedPrefsFile::State::damaged;
    result.reason = std::move(reason);
    return result;
}

void add_entry(DecodedPrefsFile& result, std::set<std::string, std::less<>>& seen,
               std::string_view key_token, std::string_view value_token, int depth) {
    PrefsFileProblem problem;
    try {
        problem.key = json::parse(key_token).get<std::string>();
    } catch (const json::exception& e) {
        problem.key_readable = false;
        problem.what = shortened(escape_invalid_utf8(key_token), "...\"") +
                       ": the key is not valid text (" + reader_message(e) + ")";
        result.problems.push_back(std::move(problem));
        return;
    }
    const bool repeated = !seen.insert(problem.key).second;
    PreferenceStore::Value value;
    std::string wrong = decode_value_text(value_token, depth, value);
    if (!wrong.empty()) {
        // The last of a repeated key is the one in force, so a bad last one leaves the key bad.
        result.entries.erase(problem.key);
        problem.what = quoted_for_log(problem.key) + ": " + wrong;
        result.problems.push_back(std::move(problem));
        return;
    }
    result.entries.insert_or_assign(problem.key, value);
    if (repeated) {
        problem.value_kept = true;
        problem.what = quoted_for_log(problem.key) + ": appears more than once, the last is used";
        result.problems.push_back(std::move(problem));
    }
}

}  // namespace

bool same_entries(const PreferenceStore::Map& a, const PreferenceStore::Map& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second.index() != value.index()) return false;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            if (*i != std::get<std::int32_t>(it->second)) return false;
        } else if (!same_bits(std::get<float>(value), std::get<float>(it->second))) {
            return false;
        }
    }
    return true;
}

std::string quoted_for_log(std::string_view text) {
    return shortened(json(escape_invalid_utf8(text)).dump(), "...\"");
}

DecodedPrefsFile decode_prefs_file(std::string_view bytes) {
    if (bytes.empty()) return damaged("empty, 0 bytes");
    Outline outline(bytes);
    outline.skip_bom();
    outline.skip_space();
    if (outline.at_end()) return damaged("holds nothing but blank space");
    if (!outline.take('{')) {
        const std::string kind = top_level_kind(outline.peek());
        if (!kind.empty()) return damaged(kind + " at the top level, not an object");
        return damaged(outline_fault(outline, bytes));
    }

    DecodedPrefsFile result;
    std::set<std::string, std::less<>> seen;
    if (!outline.take('}')) {
        for (;;) {
            std::string_view key, value;
            int depth = 0;
            if (!outline.string(key) || !outline.take(':') || !outline.value(value, depth)) {
                return damaged(outline_fault(outline, bytes));
            }
            add_entry(result, seen, key, value, depth);
            if (outline.take(',')) continue;
            if (outline.take('}')) break;
            return damaged(outline_fault(outline, bytes));
        }
    }
    outline.skip_space();
    if (!outline.at_end()) {
        return damaged("not valid JSON: more follows the end of the object at byte " +
                       std::to_string(outline.at()));
    }
    if (result.problems.empty()) return result;
    if (result.entries.empty()) {
        // Nothing at all usable: more likely some other file than our save with a few bad values.
        return damaged("no usable entry (" + result.problems.front().what + ")");
    }
    result.state = DecodedPrefsFile::State::partial;
    return result;
}

std::string encode_prefs_file(const PreferenceStore::Map& entries, std::string& text) {
    text.clear();
    text.reserve(entries.size() * 40 + 4);
    text += "{";
    bool first = true;
    char buf[16];
    for (const auto& [key, value] : entries) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        // JSON can only hold UTF-8; refusing the save keeps the previous file intact.
        if (!is_valid_utf8(key)) return "the key " + quoted_for_log(key) + " is not valid UTF-8";
        text += json(key).dump();
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            text += ": {\"i\": ";
            text.append(buf, std::to_chars(buf, buf + sizeof buf, *i).ptr);
        } else {
            text += ": {\"f\": ";
            append_float(text, std::get<float>(value));
        }
        text += "}";
    }
    text += first ? "}\n" : "\n}\n";
    return {};
}

}  // namespace zv
