/*
 * Reads PNG files by name from one folder and encodes bytes as base64. png passes each name
 * through isPlainName before building a path, and reports a refused name, a missing file and an
 * empty file alike as an empty string.
 */
#include "tools/demo-service/DemoPictures.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace demo {

bool DemoPictures::isPlainName(const std::string& name) {
    // Letters, digits, '-', '_' and one extension: never a path out of the folder.
    if (name.size() < 5 || name.size() > 64 || name[0] == '.' ||
        name.compare(name.size() - 4, 4, ".png") != 0)
        return false;
    // The unsigned type matters: isalnum is undefined for negative values. Slashes and backslashes
    // fail here.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.')
            return false;
    return name.find("..") == std::string::npos;
}

std::string DemoPictures::png(const std::string& name) const {
    // Without a folder the path would begin at the root.
    if (folder_.empty() || !isPlainName(name))
        return {};
    std::ifstream in(folder_ + "/" + name, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string DemoPictures::base64(const std::string& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Adding to i avoids size() - 2, which would wrap around for short input.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                     uint8_t(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += alphabet[(v >> k) & 63];
    }
    // One or two bytes remain, padded to four characters: "M" gives "TQ==", "Ma" gives "TWE=".
    if (i < bytes.size()) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace demo
