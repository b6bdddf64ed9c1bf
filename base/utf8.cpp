#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace tarvosen {

namespace {

bool Between(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Instrument data is mostly ASCII: eight bytes at a time while no
        // byte has its high bit set.
        std::uint64_t eight = 0;
        while (i + 8 <= bytes.size() &&
               (std::memcpy(&eight, bytes.data() + i, 8), (eight & 0x8080808080808080u) == 0))
            i += 8;
        if (i >= bytes.size()) break;
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (Between(c, 0xC2, 0xDF)) {
            length = 2;
        } else if (Between(c, 0xE0, 0xEF)) {
            length = 3;
            if (c == 0xE0) low = 0xA0;  // no overlong forms
            if (c == 0xED) high = 0x9F;  // no surrogates
        } else if (Between(c, 0xF0, 0xF4)) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        if (!Between(static_cast<unsigned char>(bytes[i + 1]), low, high)) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!Between(static_cast<unsigned char>(bytes[i + k]), 0x80, 0xBF)) return false;
        i += length;
    }
    return true;
}

}  // namespace tarvosen
