#pragma once

// The level description's line format, read into entries before anything is interpreted.
//
//   keyword value value option=value ...     one entry per line; '#' starts a comment
//     x z [word] [option=value]              an indented line is a point of the entry above it
//
// Entry knows its file and line, so every later check can name them in its message.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common.h"

namespace zvl {

struct Entry {
    std::string file;
    int line = 0;
    std::string keyword;
    std::vector<std::string> args;               // positional values and bare words
    std::map<std::string, std::string> options;  // option=value
    std::vector<Entry> points;                   // indented lines below it

    // "Level_3.lvl:12: " - the start of every message about this entry.
    std::string where() const;
    [[noreturn]] void fail(const std::string& message) const;
};

// Reads one entry's values and checks that everything written was used.
class EntryReader {
  public:
    explicit EntryReader(const Entry& e) : e_(e) {}

    std::size_t arg_count() const { return e_.args.size(); }
    double number(std::size_t index, const char* what) const;
    const std::string& word(std::size_t index, const char* what) const;
    // A bare word among the values ("bridge", "dry"); true when present (and marks it used).
    bool flag(const char* word);

    bool has(const char* option) const { return e_.options.count(option) > 0; }
    double option(const char* option, double fallback);
    double option_in(const char* option, double fallback, double lo, double hi);
    std::string option_word(const char* option, const std::string& fallback,
                            const std::vector<std::string>& allowed);
    // "a-b" positions along a road (fractions 0..1, or metres with an 'm' suffix).
    std::string option_text(const char* option, const std::string& fallback);

    // Fails when positional values beyond `max_numbers` or options were never read.
    void finish(std::size_t max_args);

    const Entry& entry() const { return e_; }

  private:
    const Entry& e_;
    std::set<std::string> used_options_;
    std::set<std::size_t> used_flags_;
};

// Splits a description into entries; fails on a malformed line.
std::vector<Entry> read_description(const std::string& path);
std::vector<Entry> parse_description(const std::string& text, const std::string& file);

// Parses "12.5" strictly: the whole text must be a finite number.
bool parse_number(const std::string& text, double& out);

}  // namespace zvl
