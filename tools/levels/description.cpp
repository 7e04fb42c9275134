/*
 * Turns the text of a level description into a list of entries, then hands out each entry's values
 * with type and range checks. Reading a file leads into the line parser, which stamps every entry
 * with its file and line so that later faults can name the place. A reader wraps one entry and
 * records which options and flag words its caller asked for. The closing check compares that
 * record with what was written, so it must run after all the other reads.
 */
#include "description.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zvl {

std::string Entry::where() const { return file + ":" + std::to_string(line) + ": "; }

void Entry::fail(const std::string& message) const { throw DescError(where() + message); }

// Requires strtod to stop exactly at the end of the text: "12.5" passes, "12.5m" stops at the m
// and fails. Infinity and NaN are refused too. `out` may be overwritten even when the result is
// false.
bool parse_number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// The index counts flag words as well, since they share `args` with the values: in "5 dry 7" the 7
// has index 2.
double EntryReader::number(std::size_t index, const char* what) const {
    if (index >= e_.args.size()) e_.fail("'" + e_.keyword + "' needs " + what);
    double v = 0.0;
    if (!parse_number(e_.args[index], v))
        e_.fail("'" + e_.keyword + "': " + what + " must be a number, not '" + e_.args[index] +
                "'");
    return v;
}

const std::string& EntryReader::word(std::size_t index, const char* what) const {
    if (index >= e_.args.size()) e_.fail("'" + e_.keyword + "' needs " + what);
    return e_.args[index];
}

bool EntryReader::flag(const char* word) {
    for (std::size_t i = 0; i < e_.args.size(); ++i)
        if (e_.args[i] == word) {
            used_flags_.insert(i);
            return true;
        }
    return false;
}

double EntryReader::option(const char* option, double fallback) {
    // Recorded before the lookup, so an option the entry leaves out still appears in the list of
    // known options that finish() prints.
    used_options_.insert(option);
    auto it = e_.options.find(option);
    if (it == e_.options.end()) return fallback;
    double v = 0.0;
    if (!parse_number(it->second, v))
        e_.fail("'" + e_.keyword + "': " + option + " must be a number, not '" + it->second + "'");
    return v;
}

double EntryReader::option_in(const char* option, double fallback, double lo, double hi) {
    double v = this->option(option, fallback);
    // Both bounds are allowed, and the fallback is checked against them as well.
    if (v < lo || v > hi) {
        std::ostringstream m;
        m << "'" << e_.keyword << "': " << option << " must be from " << lo << " to " << hi
          << ", not " << v;
        e_.fail(m.str());
    }
    return v;
}

std::string EntryReader::option_word(const char* option, const std::string& fallback,
                                     const std::vector<std::string>& allowed) {
    used_options_.insert(option);
    auto it = e_.options.find(option);
    if (it == e_.options.end()) return fallback;
    for (const std::string& a : allowed)
        if (a == it->second) return a;
    std::string list;
    for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
    // fail() throws and never returns, so no return value is needed here.
    e_.fail("'" + e_.keyword + "': " + option + " must be one of " + list + ", not '" + it->second +
            "'");
}

std::string EntryReader::option_text(const char* option, const std::string& fallback) {
    used_options_.insert(option);
    auto it = e_.options.find(option);
    return it == e_.options.end() ? fallback : it->second;
}

void EntryReader::finish(std::size_t max_args) {
    for (const auto& [key, value] : e_.options)
        if (!used_options_.count(key)) {
            std::string known;
            for (const std::string& k : used_options_) known += (known.empty() ? "" : ", ") + k;
            e_.fail("'" + e_.keyword + "' has no option '" + key + "'" +
                    (known.empty() ? " (it takes none)" : " (options: " + known + ")"));
        }
    // Reading a value leaves no mark, so surplus ones are found by count: three args with one used
    // flag leave 2, which passes when `max_args` is 2.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < e_.args.size(); ++i)
        if (!used_flags_.count(i)) ++plain;
    if (plain > max_args)
        e_.fail("'" + e_.keyword + "' has more values than it takes ('" + e_.args.back() + "')");
}

std::vector<Entry> parse_description(const std::string& text, const std::string& file) {
    std::vector<Entry> entries;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Without a '#', find gives npos and substr keeps the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string t; words >> t;) tokens.push_back(t);
        // Blank and comment-only lines are skipped after being counted, which keeps the reported
        // line numbers right.
        if (tokens.empty()) continue;

        Entry e;
        e.file = file;
        e.line = number;
        std::size_t first = 0;
        if (!indented) {
            e.keyword = tokens[0];
            first = 1;
        }
        for (std::size_t i = first; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            // Splits at the first '=', so "a=b=c" gives option a the value "b=c".
            auto eq = t.find('=');
            if (eq == std::string::npos) {
                e.args.push_back(t);
                continue;
            }
            std::string key = t.substr(0, eq), value = t.substr(eq + 1);
            if (key.empty() || value.empty()) e.fail("'" + t + "' must be written option=value");
            if (e.options.count(key)) e.fail("option '" + key + "' is given twice");
            e.options[key] = value;
        }
        if (indented) {
            if (entries.empty()) e.fail("an indented line must follow the entry it belongs to");
            // A point borrows its parent's keyword for messages, such as "road point" under
            // "road".
            e.keyword = entries.back().keyword + " point";
            entries.back().points.push_back(std::move(e));
        } else {
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

std::vector<Entry> read_description(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DescError(path + ": cannot read the level description");
    std::stringstream text;
    text << in.rdbuf();
    return parse_description(text.str(), path);
}

}  // namespace zvl
