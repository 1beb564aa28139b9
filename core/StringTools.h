#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"

// Text helpers every screen uses: money text, colours from text, searching, replacing, splitting, case.
// Text is handled as bytes, except that length cuts never split a UTF-8 sequence.
class StringTools {
  public:
    // "r,g,b" -> colour; at most three parts, each read like atoi and taken modulo 256, missing parts 0.
    static engine::Color3B getColor3BForString(const std::string& text);
    // The first n - 3 bytes and "..." when the text is longer than n bytes, else the text.
    static std::string truncateStringAfter(const std::string& text, int n);
    static std::string formatDollarAmt(const std::string& text);
    static std::string formatDollarFloatToStr(double amount);
    static engine::Color3B getColorForAmountStr(const std::string& text);
    static bool isNegative(const std::string& text);
    // Index of the first element equal to the text, -1 when none.
    static int isStrInVec(const std::string& text, const std::vector<std::string>& list);
    static std::string str_replace(const std::string& search, const std::string& replacement,
                                   const std::string& subject);
    static std::string str_upper(std::string text);
    static std::string str_lower(std::string text);
    static std::vector<std::string> string_split(const std::string& text, char delimiter);

    // Reads a decimal integer the way atoi does (leading white space, optional sign, digits; 0 when no
    // digit comes first), saturating at the int range instead of overflowing.
    static int toInt(const std::string& text);
    // Typed money text in dollars: every "$" removed, then the leading decimal number read as atof
    // reads it (white space, sign, digits, point, exponent); 0 when there is none. Only decimal forms
    // count (no hexadecimal, "inf" or "nan"), and a number too large for a double reads as 0.
    static double readMoneyText(const std::string& text);
    // The largest cut at or below `pos` that does not fall inside a UTF-8 sequence.
    static size_t utf8SafeCut(const std::string& text, size_t pos);
    // Characters (UTF-8 code points) in the first `bytes` bytes; the whole text by default.
    static size_t utf8Length(const std::string& text, size_t bytes = std::string::npos);
    // The format with every "%s" replaced by the name. A name that ends in a full stop ("Marlow.")
    // gives it up where the text goes on with a stop or a comma of its own, so no sentence shows
    // "Marlow.." or "Marlow.,".
    static std::string fillName(const std::string& format, const std::string& name);
};
