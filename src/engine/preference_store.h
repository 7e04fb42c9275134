#pragma once

// The whole saved game: a flat map from key strings to 32-bit ints and floats. Writes take effect
// at once; save() makes them durable. A read returns its default when the key is absent or holds
// the other type, so a damaged or older save never stops the game.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zv {

class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float>;
    using Map = std::map<std::string, Value, std::less<>>;

    virtual ~PreferenceStore() = default;

    std::int32_t get_int(std::string_view key, std::int32_t fallback) const;
    float get_float(std::string_view key, float fallback) const;
    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    bool has_key(std::string_view key) const;
    const Map& entries() const { return entries_; }

    // Makes every write so far durable. False (with a log line from the backend) when it could not.
    virtual bool save() = 0;
    int save_count() const { return save_count_; }

protected:
    Map entries_;
    int save_count_ = 0;
};

// Keeps everything in memory; what tests and headless runs without --prefs use.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool save() override;
};

}  // namespace zv
