/*
 * Turns queued key and pointer events into the input state that holds for one frame. Queue calls
 * only append; begin_frame clears the last frame's presses and releases, installs a waiting remap,
 * then plays the key events in order through press and release. Both translate the physical key
 * with stands_for and count holders per resulting key, so the held set changes only when a count
 * leaves or reaches zero. Key and axis names are lowercased on the way in and on lookup.
 */
#include "engine/input_model.h"

#include <algorithm>
#include <cctype>

namespace zv {

std::string InputModel::normal(std::string_view key) {
    std::string out(key);
    // tolower is undefined for a negative char, hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void InputModel::queue_key(std::string_view key, bool down) {
    queued_keys_.push_back({normal(key), down});
}

void InputModel::queue_tap(std::string_view key) {
    queued_keys_.push_back({normal(key), true});
    next_frame_keys_.push_back({normal(key), false});
}

void InputModel::queue_pointer(const PointerEvent& e) { queued_pointer_.push_back(e); }

bool InputModel::key(std::string_view k) const { return held_.count(normal(k)) > 0; }
bool InputModel::key_down(std::string_view k) const { return down_.count(normal(k)) > 0; }
bool InputModel::key_up(std::string_view k) const { return up_.count(normal(k)) > 0; }

void InputModel::set_axis(std::string_view name, float value) {
    std::string n = normal(name);
    for (auto& [k, v] : axes_)
        if (k == n) {
            v = value;
            return;
        }
    axes_.emplace_back(n, value);
}

float InputModel::axis(std::string_view name) const {
    std::string n = normal(name);
    for (auto& [k, v] : axes_)
        if (k == n) return v;
    return 0.0f;
}

void InputModel::set_remap(const Remap& remap, const std::set<std::string>& managed) {
    Remap normal_remap;
    for (const auto& [pressed, keys] : remap) {
        auto& out = normal_remap[normal(pressed)];
        for (const std::string& k : keys) out.push_back(normal(k));
    }
    std::set<std::string> normal_managed;
    for (const std::string& k : managed) normal_managed.insert(normal(k));
    next_remap_.emplace(std::move(normal_remap), std::move(normal_managed));
}

// Queues an empty remap for the next frame; resetting next_remap_ would instead leave the current
// one in force.
void InputModel::clear_remap() { next_remap_.emplace(); }

void InputModel::begin_capture() {
    capturing_ = true;
    captured_.reset();
}

void InputModel::end_capture() {
    // swallowed_ is left alone, so a captured key still held down has its later release absorbed
    // too.
    capturing_ = false;
    captured_.reset();
}

std::vector<std::string> InputModel::stands_for(const std::string& pressed) const {
    // The remap is asked before the managed set, so a key in both follows its remap entry.
    if (auto it = remap_.find(pressed); it != remap_.end()) return it->second;
    if (managed_.count(pressed)) return {};
    return {pressed};
}

// Events are taken in order, so a key pressed and released within one frame is both pressed and
// released in that frame; a key two pressed keys stand for goes down once and up with the last.
void InputModel::press(const std::string& pressed) {
    // A repeated down for a key already pressed stops here; counting it would leave a holder that
    // the single release could not undo.
    if (!pressed_.insert(pressed).second) return;
    if (capturing_) {
        swallowed_.insert(pressed);
        if (!captured_) captured_ = pressed;
        return;
    }
    for (const std::string& k : stands_for(pressed))
        if (holders_[k]++ == 0) {
            down_.insert(k);
            held_.insert(k);
        }
}

void InputModel::release(const std::string& pressed) {
    if (!pressed_.erase(pressed)) return;
    // A swallowed press added no holders, so its release must not take any away.
    if (swallowed_.erase(pressed)) return;
    for (const std::string& k : stands_for(pressed)) {
        auto it = holders_.find(k);
        if (it == holders_.end() || it->second == 0) continue;
        if (--it->second == 0) {
            held_.erase(k);
            up_.insert(k);
        }
    }
}

void InputModel::rebuild_from_pressed() {
    holders_.clear();
    held_.clear();
    for (const std::string& p : pressed_) {
        if (swallowed_.count(p)) continue;
        for (const std::string& k : stands_for(p))
            if (holders_[k]++ == 0) held_.insert(k);
    }
}

void InputModel::begin_frame(Engine&) {
    down_.clear();
    up_.clear();
    if (next_remap_) {
        remap_ = std::move(next_remap_->first);
        managed_ = std::move(next_remap_->second);
        next_remap_.reset();
        // Runs before this frame's events, because release looks keys up in the new remap and the
        // counts must match it.
        rebuild_from_pressed();
    }
    std::vector<KeyEvent> events;
    events.swap(queued_keys_);
    // A tap's release belongs to the frame after its press.
    queued_keys_.swap(next_frame_keys_);
    for (auto& e : events) {
        if (e.down)
            press(e.key);
        else
            release(e.key);
    }
    pointer_events_.clear();
    pointer_events_.swap(queued_pointer_);
}

}  // namespace zv
