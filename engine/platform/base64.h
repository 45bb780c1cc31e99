#pragma once

#include <string>
#include <string_view>

namespace engine {

// RFC 4648 alphabet with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: false for any character outside the alphabet, bad padding or a bad length.
bool Base64Decode(std::string_view text, std::string& bytes);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
// The bytes with U+FFFD in place of every byte that is not part of well-formed UTF-8.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace engine
