#pragma once

// The diagnostic log: plain lines, no level, no category. The app decides where they go (stderr
// windowed, JSON lines under the automation console); tests read them back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    void write(std::string_view line);
    void set_sink(Sink sink) { sink_ = std::move(sink); }
    // The most recent lines, oldest first; bounded so a long run does not grow without end.
    const std::vector<std::string>& recent() const { return recent_; }
    bool contains(std::string_view line) const;
    void clear_recent() { recent_.clear(); }

private:
    static constexpr std::size_t kKeep = 1024;
    Sink sink_;
    std::vector<std::string> recent_;
};

}  // namespace zv
