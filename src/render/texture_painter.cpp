/*
 * Paints pictures on a worker thread and hands each over by move. A kind goes from queue_ to
 * on_the_brush_ to painted_, and taking it removes it. One mutex guards these and the flags;
 * painting runs outside it, so callers wait only for a kind in progress.
 */
#include "render/texture_painter.h"

#include <algorithm>

namespace zv {

TexturePainter::TexturePainter(int size, std::vector<std::string> kinds)
    : size_(size), queue_(std::move(kinds)) {
    // The worker pops from the back: {a, b, c} is stored as {c, b, a}, so a comes first.
    std::reverse(queue_.begin(), queue_.end());
}

void TexturePainter::start() {
    if (worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set before the thread exists, so repaint() doesn't take a worker about to run for an
        // ended one.
        working_ = true;
    }
    worker_ = std::thread([this] { work(); });
}

void TexturePainter::repaint(const std::vector<std::string>& kinds) {
    bool idle = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& kind : kinds) {
            const bool waiting = kind == on_the_brush_ || painted_.contains(kind) ||
                                 std::find(queue_.begin(), queue_.end(), kind) != queue_.end();
            if (!waiting) queue_.insert(queue_.begin(), kind);  // after those already listed
        }
        idle = !working_;
    }
    // A worker that has gone through its list has ended: a new one paints these.
    if (idle) {
        // An ended thread stays joinable until joined, and start() would return at once.
        if (worker_.joinable()) worker_.join();
        start();
    }
}

std::optional<TextureImage> TexturePainter::take_if_painted(const std::string& kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = painted_.find(kind);
    if (it == painted_.end()) return std::nullopt;
    TextureImage image = std::move(it->second);
    painted_.erase(it);
    // Zero width marks a name that gave no picture.
    if (image.width == 0) return std::nullopt;
    return image;
}

TexturePainter::~TexturePainter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    // A picture in progress is finished first.
    if (worker_.joinable()) worker_.join();
}

void TexturePainter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_ && !queue_.empty()) {
        on_the_brush_ = queue_.back();
        queue_.pop_back();
        lock.unlock();
        TextureImage image = synthesize_texture(on_the_brush_, size_).value_or(TextureImage{});
        lock.lock();
        painted_[on_the_brush_] = std::move(image);
        on_the_brush_.clear();
        done_.notify_all();
    }
    // Same lock hold as the empty-queue check, so repaint() can't add a kind that nobody paints.
    working_ = false;
}

std::optional<TextureImage> TexturePainter::take(const std::string& kind) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return on_the_brush_ != kind; });
    if (auto it = painted_.find(kind); it != painted_.end()) {
        TextureImage image = std::move(it->second);
        painted_.erase(it);
        if (image.width == 0) return std::nullopt;
        return image;
    }
    // Not reached yet: painted here, and taken off the worker's list.
    std::erase(queue_, kind);
    // Lets the worker continue while this thread paints.
    lock.unlock();
    return synthesize_texture(kind, size_);
}

}  // namespace zv
