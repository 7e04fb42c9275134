#pragma once

// The OpenAL device and its one context: the system's sound output, or a loopback device that mixes
// only when asked. Loopback needs no sound card and mixes exactly as much as it is told, which is
// how headless runs and tests hear the game in step with its frames.

#include <string>
#include <vector>

namespace zv {

class OpenAlDevice {
  public:
    OpenAlDevice() = default;
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // The named output ("" the system's default); "" when open, else why there is none.
    std::string open_output(const std::string& name);
    // A stereo float mix at `sample_rate`, rendered by render().
    std::string open_loopback(int sample_rate);
    void close();

    bool is_open() const { return context_ != nullptr; }
    bool is_loopback() const { return loopback_; }
    int sample_rate() const { return sample_rate_; }
    std::string name() const;

    // Makes this device's context the current one (several engines may live in one process).
    void make_current() const;
    // Loopback only: mixes the next `frames` stereo frames into `out`, interleaved left, right.
    void render(int frames, std::vector<float>& out);

  private:
    std::string finish_open(const std::string& what);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    void* render_fn_ = nullptr;
    bool loopback_ = false;
    int sample_rate_ = 0;
};

}  // namespace zv
