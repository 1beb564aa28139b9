/*
 * Turns bytes into Base64 text and back through one shared alphabet. Encoding packs three bytes
 * into a 24-bit group and writes it as four 6-bit characters; decoding gathers four characters
 * into the same group and takes the three bytes out again. The reverse table is built at compile
 * time from the alphabet, so the two directions cannot disagree.
 */
#include "core/Base64.h"

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character's value in the alphabet, or -1 for every other byte.
struct DecodeTable {
    signed char values[256];
    constexpr DecodeTable() : values() {
        for (auto& v : values) v = -1;
        for (size_t i = 0; i < kAlphabet.size(); ++i)
            values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    }
};
constexpr DecodeTable kDecode;

}  // namespace

std::string base64_encode(unsigned char const* bytes, uint32_t length) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, padding
    // included.
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    uint32_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += kAlphabet[(group >> 6) & 0x3F];
        out += kAlphabet[group & 0x3F];
    }
    // One or two bytes remain. The single byte 77 gives the values 19 and 16, so the text is
    // "TQ==".
    if (uint32_t left = length - i) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (left == 2)
            group |= uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += left == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string base64_decode(std::string_view text) {
    size_t usable = 0;
    while (usable < text.size() && kDecode.values[static_cast<unsigned char>(text[usable])] >= 0) ++usable;

    std::string out;
    out.reserve(usable / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (size_t i = 0; i < usable; ++i) {
        group = (group << 6) | static_cast<uint32_t>(kDecode.values[static_cast<unsigned char>(text[i])]);
        if (++count == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A final group of two characters gives one byte, of three two bytes; the missing values count as 0.
    if (count == 2) {
        // Two characters hold 12 bits, of which the low 4 are filler: "TQ" gives 19 * 64 + 16 =
        // 1232, and 1232 >> 4 is 77 again.
        out += static_cast<char>(group >> 4);
    } else if (count == 3) {
        out += static_cast<char>(group >> 10);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}
