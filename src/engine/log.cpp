#include "engine/log.h"

#include <algorithm>

namespace zv {

void Log::write(std::string_view line) {
    if (recent_.size() >= kKeep) recent_.erase(recent_.begin(), recent_.begin() + kKeep / 2);
    recent_.emplace_back(line);
    if (sink_) sink_(line);
}

bool Log::contains(std::string_view line) const {
    return std::find(recent_.begin(), recent_.end(), line) != recent_.end();
}

}  // namespace zv
