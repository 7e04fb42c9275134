#pragma once

// The text of the save file, apart from the files themselves: one JSON object, one member per key,
// each value tagged with its type so an int never comes back as a float or the other way round:
//
//   {
//     "AudioSoundVolume": {"f": 0.8},
//     "Money_all": {"i": 500}
//   }
//
// "i" holds a 32-bit integer. "f" holds a float as a JSON number, written with the fewest digits
// that read back to the very same float (so -0.0, denormals and FLT_MAX survive bit for bit).
// JSON numbers cannot carry infinities or NaN, so those are strings: "inf", "-inf", and
// "nan(0x7fc00000)" with the float's bit pattern so the sign and payload survive too.
//
// Reading is forgiving entry by entry and strict about the whole: an entry that cannot be used
// (a string where a tagged value belongs, a number out of range, a key that is not text, a value
// the JSON reader rejects) is set aside as a problem and the other entries are kept, but a file
// whose outline is broken (cut off, not an object, bytes after the end) is damaged as a whole,
// since nothing in it can be trusted to be what was saved.

#include <string>
#include <string_view>
#include <vector>

#include "engine/preference_store.h"

namespace zv {

struct PrefsFileProblem {
    std::string key;  // the entry's key as read; empty when it could not be read
    bool key_readable = true;
    bool value_kept = false;  // a key given twice: the last value is in use all the same
    std::string what;         // for the log: the key and what is wrong with its value
};

struct DecodedPrefsFile {
    enum class State { good, partial, damaged };
    State state = State::good;
    PreferenceStore::Map entries;
    std::string reason;                      // damaged: why the file as a whole is unusable
    std::vector<PrefsFileProblem> problems;  // partial: one per bad entry
};

DecodedPrefsFile decode_prefs_file(std::string_view bytes);

// Writes `entries` into `text`. Empty on success, otherwise why they cannot be written (a key that
// is not valid UTF-8, which JSON cannot hold); `text` is then unusable.
std::string encode_prefs_file(const PreferenceStore::Map& entries, std::string& text);

// Whether two sets of entries are the same key for key and type for type, floats bit for bit (so
// -0.0 differs from 0.0 and a NaN equals itself): what a write and a read back must give.
bool same_entries(const PreferenceStore::Map& a, const PreferenceStore::Map& b);

// A text quoted for a log line: JSON-style, cut to a readable length at a character boundary.
std::string quoted_for_log(std::string_view text);

}  // namespace zv
