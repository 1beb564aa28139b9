/*
 * Parses, formats and cuts short texts, working on bytes with UTF-8 care where a cut or a length
 * needs it. Number readers do not throw: they take the leading number and give 0 when there is
 * none. The money formatters build on one another, formatDollarFloatToStr spelling the amount
 * through MoneyText and then passing it to formatDollarAmt.
 */
#include "core/StringTools.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/MoneyText.h"

// Reads the leading digits after spaces and a sign: "12abc" gives 12, "abc" gives 0, and values
// out of range stop at the int limits.
int StringTools::toInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at INT_MAX + 1 after each digit, so no length of text overflows value. The extra 1
        // lets "-2147483648" come out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Drops dollar signs wherever they stand, so "$-12.50" gives -12.5. The number is scanned by hand
// first, so strtod never sees the hexadecimal, "inf" or "nan" forms it would accept.
double StringTools::readMoneyText(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != '$')
            s += c;
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const size_t start = i;
    // Moves i past a run of digits and returns how many there were.
    auto digits = [&] {
        size_t from = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0.0;
    // The exponent counts only when digits follow it: "2e3" gives 2000, while "5e" ends before the
    // e and gives 5.
    size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    const double value = std::strtod(s.substr(start, end - start).c_str(), nullptr);
    // A huge exponent such as "1e999" overflows to infinity and is returned as 0.
    return std::isfinite(value) ? value : 0.0;
}

// Moves a cut back to the start of the character it would split: in "aé", three bytes, a cut at 2
// becomes 1.
size_t StringTools::utf8SafeCut(const std::string& text, size_t pos) {
    if (pos >= text.size())
        return text.size();
    // A byte 10xxxxxx continues a sequence; cutting before it would leave half a character.
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
    return pos;
}

// Reads "r,g,b"; missing parts stay 0 and parts after the third are ignored.
engine::Color3B StringTools::getColor3BForString(const std::string& text) {
    int parts[3] = {0, 0, 0};
    std::vector<std::string> pieces = string_split(text, ',');
    for (size_t i = 0; i < pieces.size() && i < 3; ++i) parts[i] = toInt(pieces[i]);
    // Wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
    auto mod256 = [](int v) { return static_cast<uint8_t>(static_cast<unsigned>(v) & 0xFFu); };
    return {mod256(parts[0]), mod256(parts[1]), mod256(parts[2])};
}

std::string StringTools::truncateStringAfter(const std::string& text, int n) {
    if (n < 0)
        n = 0;
    if (text.size() <= static_cast<size_t>(n))
        return text;
    // Too small a limit for any text before the dots: as many dots as fit.
    if (n <= 3)
        return std::string(static_cast<size_t>(n), '.');
    // The limit is in bytes and includes the dots: "abcdefgh" with 6 gives "abc...". Moving the
    // cut back can make the result shorter than n.
    return text.substr(0, utf8SafeCut(text, static_cast<size_t>(n - 3))) + "...";
}

std::string StringTools::formatDollarAmt(const std::string& input) {
    std::string text = input.empty() ? "0" : input;
    if (text.size() > 2 && text.find(".00") != std::string::npos)
        text = text.substr(0, text.find('.'));
    size_t dash = text.find('-');
    // Puts the sign before the dollar: "-3.50" becomes "-$3.50". Text before the dash is dropped.
    if (dash != std::string::npos)
        return "-$" + text.substr(dash + 1);
    return "$" + text;
}

std::string StringTools::formatDollarFloatToStr(double amount) {
    return formatDollarAmt(MoneyText::dollars(amount));
}

engine::Color3B StringTools::getColorForAmountStr(const std::string& text) {
    return isNegative(text) ? engine::Color3B(170, 60, 70) : engine::Color3B(100, 160, 67);
}

bool StringTools::isNegative(const std::string& text) {
    // Text without a leading number reads as 0 and is not negative; neither is "-0.00".
    return std::atof(text.c_str()) < 0.0;
}

int StringTools::isStrInVec(const std::string& text, const std::vector<std::string>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

std::string StringTools::str_replace(const std::string& search, const std::string& replacement,
                                     const std::string& subject) {
    // An empty search text would match at from without moving it on, and the loop would never end.
    if (search.empty())
        return subject;
    std::string out;
    out.reserve(subject.size());
    size_t from = 0;
    // Resumes after the match in the subject, so inserted text is not searched again: replacing
    // "a" by "aa" ends, and "aa" by "b" in "aaa" gives "ba".
    for (size_t at; (at = subject.find(search, from)) != std::string::npos; from = at + search.size()) {
        out.append(subject, from, at - from);
        out += replacement;
    }
    out.append(subject, from, std::string::npos);
    return out;
}

std::string StringTools::str_upper(std::string text) {
    // The cast matters: toupper is undefined for negative char values other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string StringTools::str_lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> StringTools::string_split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == delimiter) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // An empty last piece is dropped but inner ones stay: "a,,b," gives "a", "" and "b", and an
    // empty text gives no pieces.
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

// Counts the bytes that start a character, so one whose first byte lies before the limit counts
// even if the limit splits it.
size_t StringTools::utf8Length(const std::string& text, size_t bytes) {
    const size_t end = std::min(bytes, text.size());
    size_t count = 0;
    for (size_t i = 0; i < end; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string StringTools::fillName(const std::string& format, const std::string& name) {
    std::string out;
    for (size_t at = 0; at < format.size();) {
        const size_t mark = format.find("%s", at);
        if (mark == std::string::npos) {
            out += format.substr(at);
            break;
        }
        out += format.substr(at, mark - at);
        at = mark + 2;
        const bool stopFollows = at < format.size() && std::strchr(".,;:!?", format[at]) != nullptr;
        // Avoids a doubled stop: "Hello %s." with "Jr." gives "Hello Jr." Other marks in the list
        // also replace the name's final dot.
        if (stopFollows && !name.empty() && name.back() == '.')
            out += name.substr(0, name.size() - 1);
        else
            out += name;
    }
    return out;
}
