#include "render/texture_painter.h"

#include <algorithm>

namespace zv {

TexturePainter::TexturePainter(int size, std::vector<std::string> kinds)
    : size_(size), queue_(std::move(kinds)) {
    std::reverse(queue_.begin(), queue_.end());
}

void TexturePainter::start() {
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
}

TexturePainter::~TexturePainter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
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
    lock.unlock();
    return synthesize_texture(kind, size_);
}

}  // namespace zv
