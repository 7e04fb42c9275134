#pragma once

// A preference-store key together with the one type its value is always kept in.
//
// The store answers a read of a key that holds the other type with the reader's default, without a
// word, so reading "AudioSoundVolume" as an int would quietly ignore the player's setting. Each key
// therefore carries its type, and reading or writing it with the wrong one does not compile.
//
//     int coins = key::Money_all.read(engine.prefs(), 0);
//     key::Money_all.write(engine.prefs(), coins + reward);
//     engine.prefs().save();
//
// Keys are built once at run time (they hold their name as a std::string), so do not use the
// catalogue's constants from another namespace-scope initialiser.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/preference_store.h"

namespace zv {

template <class T>
class PrefKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>,
                  "the store keeps 32-bit ints and floats only");

  public:
    explicit PrefKey(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // The stored value, or `fallback` when the key is absent.
    T read(const PreferenceStore& store, T fallback) const {
        if constexpr (std::is_same_v<T, int>)
            return store.get_int(name_, fallback);
        else
            return store.get_float(name_, fallback);
    }
    // Takes effect at once for every later read; durable only after the store's next save().
    void write(PreferenceStore& store, T value) const {
        if constexpr (std::is_same_v<T, int>)
            store.set_int(name_, value);
        else
            store.set_float(name_, value);
    }

    bool operator==(const PrefKey&) const = default;

  private:
    std::string name_;
};

}  // namespace zv
