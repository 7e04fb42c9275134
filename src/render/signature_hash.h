#pragma once

// A 64-bit hash of what a picture is made from (the interface's quads, the scene's objects), so
// the renderer can tell cheaply whether a frame would look exactly like the one on screen. Not for
// anything an adversary chooses: a collision would only keep an old picture a frame longer.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace zv {

class SignatureHash {
  public:
    void add_bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            mix(word);
        }
        std::uint64_t tail = 0;
        if (size > i)
            std::memcpy(&tail, p + i, size - i);  // (an empty list may have no data at all)
        mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    // Plain values (numbers, pointers, small structs of them), by their bytes.
    template <typename T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        add_bytes(&value, sizeof(T));
    }
    std::uint64_t value() const { return state_ ^ (state_ >> 29); }

  private:
    void mix(std::uint64_t word) {
        // One round of a multiply-xorshift mixer per word: fast, and every bit reaches the state.
        state_ = (state_ ^ word) * 0x9E3779B97F4A7C15ull;
        state_ ^= state_ >> 32;
    }
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace zv
