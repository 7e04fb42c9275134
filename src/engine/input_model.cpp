#include "engine/input_model.h"

#include <algorithm>
#include <cctype>

namespace zv {

std::string InputModel::normal(std::string_view key) {
    std::string out(key);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void InputModel::queue_key(std::string_view key, bool down) { queued_keys_.push_back({normal(key), down}); }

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

void InputModel::begin_frame(Engine&) {
    down_.clear();
    up_.clear();
    std::vector<KeyEvent> events;
    events.swap(queued_keys_);
    // A tap's release belongs to the frame after its press.
    queued_keys_.swap(next_frame_keys_);
    for (auto& e : events) {
        if (e.down) {
            if (!held_.count(e.key)) down_.insert(e.key);
            held_.insert(e.key);
        } else if (held_.erase(e.key)) {
            up_.insert(e.key);
        }
    }
    pointer_events_.clear();
    pointer_events_.swap(queued_pointer_);
}

}  // namespace zv
