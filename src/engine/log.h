#pragma once

// The diagnostic log: plain lines, no level, no category. The app decides where they go (stderr
// windowed, JSON lines under the automation console); tests read them back.
//
// Every line is valid UTF-8 (bytes that are not are written as \xHH), so a sink that writes JSON
// never meets text it cannot write. Lines written while no sink is attached, such as what the
// save's loader found before the app set up its output, wait and go to the next sink attached.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Log {
  public:
    using Sink = std::function<void(std::string_view)>;

    void write(std::string_view line);
    // Attaches the sink (nullptr detaches) and hands it every line that was waiting for one.
    void set_sink(Sink sink);
    // The most recent lines, oldest first; bounded so a long run does not grow without end.
    const std::vector<std::string>& recent() const { return recent_; }
    bool contains(std::string_view line) const;
    void clear_recent() { recent_.clear(); }

  private:
    static constexpr std::size_t kKeep = 1024;
    static void keep(std::vector<std::string>& lines, std::string line);

    Sink sink_;
    std::vector<std::string> recent_;
    std::vector<std::string> waiting_;
};

}  // namespace zv
