/*
 * Checks a text one sequence at a time: the lead byte sets the length and top bits, continuation
 * bytes add the rest, and the finished code point is range-checked.
 */
#include "formats/utf8.h"

#include <cstdint>

namespace formats {

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t code = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07;
        } else {
            // Stray continuation bytes end here, as do C0 and C1, which could only start overlong
            // pairs, so length 2 needs no check below.
            return false;
        }
        // Keeps text[i + k] in bounds when the text ends mid-sequence.
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace formats
