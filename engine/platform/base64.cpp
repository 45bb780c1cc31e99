/*
 * Converts between raw bytes and padded Base64 text, and checks or repairs UTF-8. The decoder is
 * strict: whitespace, foreign characters and misplaced padding all make it fail. Both UTF-8
 * functions step through the text with one shared sequence parser, so they agree on what is well
 * formed.
 */
#include "engine/platform/base64.h"

#include <cstdint>

namespace engine {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Adding to i instead of subtracting from the unsigned size keeps inputs shorter than two
    // bytes from wrapping around.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts stop bytes above 0x7f from being sign-extended over their neighbours where
        // char is signed.
        std::uint32_t v =
            (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t v = std::uint8_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        // Two bytes fill 16 of the 18 bits in three characters, the rest being zero: "Hi" becomes
        // "SGk=".
        std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool Base64Decode(std::string_view text, std::string& bytes) {
    bytes.clear();
    // Empty text passes and yields no bytes. On a later failure, bytes keeps the groups decoded so
    // far.
    if (text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (c == '=') {
                // Padding only at the very end, in the last one or two places.
                if (i + 4 != text.size() || k < 2) return false;
                // A zero lets padded groups share the shifts below; pad then decides how many
                // bytes are kept.
                v[k] = 0;
                ++pad;
            } else {
                // Rejects data after padding, as in "AB=C".
                if (pad) return false;
                v[k] = ValueOf(c);
                if (v[k] < 0) return false;
            }
        }
        std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        bytes += static_cast<char>((n >> 16) & 0xff);
        if (pad < 2) bytes += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1) bytes += static_cast<char>(n & 0xff);
    }
    return true;
}

namespace {
// The length of the well-formed UTF-8 sequence that starts at s[i], or 0.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
    std::uint8_t c = s[i];
    // The leading bits give the length; a stray continuation byte (0x80 to 0xbf) gets 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is rejected before its missing bytes are read.
    if (len == 0 || i + len > s.size()) return 0;
    std::uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
    for (size_t k = 1; k < len; ++k) {
        std::uint8_t cc = s[i + k];
        if ((cc >> 6) != 2) return 0;
        cp = (cp << 6) | (cc & 0x3f);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range. The bytes C0 AF decode
    // to 0x2f, which fits in one byte, so they fail.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10ffff ||
        (cp >= 0xd800 && cp <= 0xdfff))
        return 0;
    return len;
}
}  // namespace

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t len = Utf8SequenceAt(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string ToValidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t len = Utf8SequenceAt(s, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for each byte that starts no well-formed sequence
            // Moving on by a single byte keeps valid text after a broken start: E2 41 becomes
            // U+FFFD followed by "A".
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace engine
