#pragma once

// The whole saved game: a flat map from key strings to 32-bit ints and floats. Writes take effect
// at once; save() makes them durable. A read returns its default when the key is absent or holds
// the other type, so a damaged or older save never stops the game.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zv {

// Something about the save that the player must be told, in words the game chooses (and
// translates). The log gets the details for support; this is what the interface shows.
struct StoreNotice {
    enum class Kind {
        restored,      // the save could not be used as it was; the game goes on from its backup
        repaired,      // some entries were bad: each was taken from the backup, or else reset
        started_anew,  // neither the save nor its backup could be used
        not_saving,    // another running game owns the save; this run reads it and never saves
        save_failed,   // a save did not go through; the next one tries again
    };
    Kind kind = Kind::restored;
    std::string kept_as;    // where a copy of the damaged file was kept, "" when none was
    int restored = 0;       // repaired: entries taken from the backup
    int reset = 0;          // repaired and restored: entries dropped, so back to their defaults
    int error = 0;          // save_failed: the errno of the step that failed
    int other_process = 0;  // not_saving: the process id of the game that owns the save, 0 unknown
};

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

    // What the player must be told since the last call, oldest first; each is handed out once.
    std::vector<StoreNotice> take_notices();
    bool has_notices() const { return !notices_.empty(); }

  protected:
    void notify(StoreNotice notice) { notices_.push_back(std::move(notice)); }

    Map entries_;
    int save_count_ = 0;
    std::vector<StoreNotice> notices_;
};

// Keeps everything in memory; what tests and headless runs without --prefs use.
class MemoryPreferenceStore final : public PreferenceStore {
  public:
    bool save() override;
};

}  // namespace zv
