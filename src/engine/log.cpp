/*
 * Makes each line valid UTF-8, remembers it in a bounded list, and hands it to the sink or queues
 * it until one is attached.
 */
#include "engine/log.h"

#include <algorithm>

#include "engine/text_utf8.h"

namespace zv {

void Log::keep(std::vector<std::string>& lines, std::string line) {
    // At 1024 lines the oldest 512 go in one erase, so the shift is not paid on every write.
    if (lines.size() >= kKeep) lines.erase(lines.begin(), lines.begin() + kKeep / 2);
    lines.push_back(std::move(line));
}

void Log::write(std::string_view line) {
    std::string text = escape_invalid_utf8(line);
    keep(recent_, text);
    if (sink_) {
        sink_(text);
    } else {
        keep(waiting_, std::move(text));
    }
}

void Log::set_sink(Sink sink) {
    sink_ = std::move(sink);
    if (!sink_) return;
    std::vector<std::string> lines;
    lines.swap(waiting_);
    for (const std::string& line : lines) sink_(line);
}

bool Log::contains(std::string_view line) const {
    return std::find(recent_.begin(), recent_.end(), line) != recent_.end();
}

}  // namespace zv
