#pragma once
#include <cstddef>
#include <string>

namespace engine {

// The text being typed into an edit box or a text field: kept as UTF-8, limited to a number of
// characters (never cutting a character in two), filtered by what the input accepts, and shown
// masked for passwords.
class TextEntry {
  public:
    enum class Accepts {
        ANYTHING,     // any text, line breaks included
        SINGLE_LINE,  // any text but line breaks
        DIGITS,       // 0-9
        DECIMAL,      // digits, sign and decimal separators
        PHONE,        // digits and the characters of a dialled number
    };

    // Characters, not bytes; 0 or less: no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }
    int getMaxLength() const { return maxLength_; }
    // Bytes of UTF-8, beside the character limit (both apply); a character that would pass it is not
    // taken, never split. 0 or less: no limit.
    void setMaxBytes(int bytes) { maxBytes_ = bytes; }
    int getMaxBytes() const { return maxBytes_; }
    void setAccepts(Accepts accepts) { accepts_ = accepts; }
    Accepts getAccepts() const { return accepts_; }

    const std::string& text() const { return text_; }
    // Replaces the text, cut to the limit but not filtered (the filter is the keyboard's); returns
    // whether it changed.
    bool set(const std::string& text);
    // Appends what the input accepts of `utf8`, as far as the limit allows; returns whether anything
    // was added.
    bool insert(const std::string& utf8);
    // Removes the last character; returns whether there was one.
    bool deleteBackward();
    size_t length() const { return characterCount(text_); }
    // Zeroes the typed bytes before emptying, so a secret does not linger in freed memory.
    void wipe() { wipeString(text_); }
    // Zeroes a string's bytes, then empties it.
    static void wipeString(std::string& text);
    // `mask` repeated once per character.
    std::string masked(const std::string& mask) const;

    // UTF-8 helpers. A byte that does not start a valid sequence counts as one character.
    static size_t characterCount(const std::string& utf8);
    // The first `characters` characters.
    static std::string firstCharacters(const std::string& utf8, size_t characters);
    // The longest run of whole characters at the start that fits in `bytes` bytes.
    static std::string firstBytes(const std::string& utf8, size_t bytes);
    // The byte length of the sequence starting at `i` (1 for a stray byte).
    static size_t sequenceLength(const std::string& utf8, size_t i);

  private:
    std::string filter(const std::string& utf8) const;

    std::string text_;
    int maxLength_ = 0;
    int maxBytes_ = 0;
    Accepts accepts_ = Accepts::ANYTHING;
};

}  // namespace engine
