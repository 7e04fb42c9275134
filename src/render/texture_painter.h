#pragma once

// Paints the procedural textures (texture_synth.h) on a thread of its own, every kind in turn from
// the moment start() is called, so that a level's first frame finds its ground, roads and metal
// ready instead of painting them then (a tenth of a second or two on a phone's core). The owner
// starts it once the first picture is on screen, which then does not share the cores with it.
// take() hands a kind's picture over: at once when it is done, painted right there when the
// worker has not got to it yet (or was never started), after a short wait when it is on the brush.
// repaint() puts kinds handed over before back on the worker's list (the textures are made again at
// another size); take_if_painted() hands a picture over only once it is done, never waiting.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "render/texture_synth.h"

namespace zv {

class TexturePainter {
  public:
    // `size` texels a side; the kinds in the order they are painted.
    TexturePainter(int size, std::vector<std::string> kinds);
    ~TexturePainter();
    TexturePainter(const TexturePainter&) = delete;
    TexturePainter& operator=(const TexturePainter&) = delete;

    // Starts the worker; later calls do nothing. Called from the thread that owns the painter.
    void start();
    // The picture of `kind` (nullopt for no kind); each kind is handed over once.
    std::optional<TextureImage> take(const std::string& kind);
    // Paints these kinds again on the worker (starting it if need be); kinds already waiting on
    // its list or done are left as they are.
    void repaint(const std::vector<std::string>& kinds);
    // The picture of `kind` when it is done; nullopt while it is not (or for no kind).
    std::optional<TextureImage> take_if_painted(const std::string& kind);

  private:
    void work();

    const int size_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::string> queue_;  // not started yet, next at the back
    std::string on_the_brush_;
    std::map<std::string, TextureImage> painted_;  // empty for a name of no kind
    bool stop_ = false;
    bool working_ = false;  // the worker is running through its list
    std::thread worker_;
};

}  // namespace zv
