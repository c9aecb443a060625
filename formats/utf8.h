#pragma once

#include <string_view>

namespace formats {

// Whether a text is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF
// (what every reader of this folder asks of a line before it reads it).
bool isValidUtf8(std::string_view text);

}  // namespace formats
