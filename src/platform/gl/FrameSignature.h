#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {

// A 64-bit digest of everything a frame would draw. Two frames with the same digest produce the
// same image, so the second one need not be drawn or shown.
class FrameSignature {
public:
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        while (size >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            word(w);
            p += 8;
            size -= 8;
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, size);
        word(tail ^ (static_cast<uint64_t>(size) << 56));
    }
    // Scalars and arrays of scalars only: structs may carry padding of any value.
    template <typename T>
    void add(const T& value) {
        static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_array_v<T>);
        bytes(&value, sizeof value);
    }
    uint64_t value() const {
        uint64_t x = h_;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    }

private:
    void word(uint64_t w) {
        h_ ^= w;
        h_ *= 0x9e3779b97f4a7c15ull;
        h_ ^= h_ >> 32;
    }
    uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace platform
