/*
 * Typed access to the in-memory entry map and the hand-over of queued notices, with a save() that
 * only counts its calls.
 */
#include "engine/preference_store.h"

namespace zv {

std::int32_t PreferenceStore::get_int(std::string_view key, std::int32_t fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::get_float(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

void PreferenceStore::set_int(std::string_view key, std::int32_t value) {
    // Replaces value and type together: after set_int on a key that held 0.5f, get_float returns
    // its fallback.
    entries_.insert_or_assign(std::string(key), Value{value});
}

void PreferenceStore::set_float(std::string_view key, float value) {
    entries_.insert_or_assign(std::string(key), Value{value});
}

bool PreferenceStore::has_key(std::string_view key) const {
    // True for either type, so get_int can still return its fallback.
    return entries_.find(key) != entries_.end();
}

std::vector<StoreNotice> PreferenceStore::take_notices() {
    std::vector<StoreNotice> out;
    // The swap leaves notices_ empty for the next notify().
    out.swap(notices_);
    return out;
}

bool MemoryPreferenceStore::save() {
    ++save_count_;
    return true;
}

}  // namespace zv
