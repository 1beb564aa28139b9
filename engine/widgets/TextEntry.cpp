/*
 * Edits a UTF-8 string in whole characters, where a character is one code point or one stray byte.
 * All counting, cutting and deleting steps through sequenceLength, so they agree on where
 * characters begin. Typed text goes through filter and then both limits, while set applies the
 * limits alone.
 */
#include "engine/widgets/TextEntry.h"

#include <cstring>

namespace engine {

size_t TextEntry::sequenceLength(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray
    // continuation byte falls through to 1.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string counts as a single byte, so callers never step
    // past the end.
    if (i + n > s.size())
        return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

size_t TextEntry::characterCount(const std::string& s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += sequenceLength(s, i)) ++count;
    return count;
}

std::string TextEntry::firstCharacters(const std::string& s, size_t characters) {
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < characters; ++n) i += sequenceLength(s, i);
    return s.substr(0, i);
}

std::string TextEntry::firstBytes(const std::string& s, size_t bytes) {
    size_t i = 0;
    while (i < s.size()) {
        size_t n = sequenceLength(s, i);
        // With "a" and a three-byte character in a limit of 3, 1 + 3 exceeds 3, so only "a" is
        // kept.
        if (i + n > bytes)
            break;
        i += n;
    }
    return s.substr(0, i);
}

std::string TextEntry::filter(const std::string& s) const {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceLength(s, i);
        const char c = s[i];
        bool keep = true;
        switch (accepts_) {
            case Accepts::ANYTHING:
                break;
            case Accepts::SINGLE_LINE:
                keep = c != '\n' && c != '\r';
                break;
            case Accepts::DIGITS:
                keep = c >= '0' && c <= '9';
                break;
            case Accepts::DECIMAL:
                keep = (c >= '0' && c <= '9') || std::strchr(".,-+", c);
                break;
            case Accepts::PHONE:
                keep = (c >= '0' && c <= '9') || std::strchr("+*#()-. /,;", c);
                break;
        }
        // strchr also matches the terminating zero of its list, so a zero byte would pass DECIMAL
        // and PHONE without this.
        if (c == '\0')
            keep = false;
        if (keep)
            out.append(s, i, n);
        i += n;
    }
    return out;
}

void TextEntry::wipeString(std::string& text) {
    // explicit_bzero is used because a plain memset before the clear could be optimised away.
    if (!text.empty())
        explicit_bzero(text.data(), text.size());
    text.clear();
}

bool TextEntry::set(const std::string& text) {
    // Text set by code is taken as it is (a money box shows "$"); only the limit applies.
    std::string next = text;
    if (maxLength_ > 0)
        next = firstCharacters(next, size_t(maxLength_));
    if (maxBytes_ > 0)
        next = firstBytes(next, size_t(maxBytes_));
    if (next == text_)
        return false;
    text_ = std::move(next);
    return true;
}

bool TextEntry::insert(const std::string& utf8) {
    std::string add = filter(utf8);
    if (maxLength_ > 0) {
        size_t have = length();
        // Checked before the subtraction below, which is unsigned and would wrap if the text were
        // already over the limit.
        if (have >= size_t(maxLength_))
            return false;
        add = firstCharacters(add, size_t(maxLength_) - have);
    }
    // Only the remaining room counts: with a limit of 5 and 3 bytes held, a three-byte character
    // does not fit in the 2 left and is dropped.
    if (maxBytes_ > 0)
        add = text_.size() >= size_t(maxBytes_) ? std::string()
                                                : firstBytes(add, size_t(maxBytes_) - text_.size());
    if (add.empty())
        return false;
    text_ += add;
    return true;
}

bool TextEntry::deleteBackward() {
    if (text_.empty())
        return false;
    size_t last = 0;
    // Walks from the front to find where the last character starts, so malformed bytes are split
    // just as they are when counted.
    for (size_t i = 0; i < text_.size(); i += sequenceLength(text_, i)) last = i;
    text_.erase(last);
    return true;
}

std::string TextEntry::masked(const std::string& mask) const {
    std::string out;
    for (size_t n = length(); n > 0; --n) out += mask;
    return out;
}

}  // namespace engine
