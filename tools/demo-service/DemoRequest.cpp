/*
 * Turns a form-encoded POST body into named text fields and lets an action read each one as text,
 * money, an id, a count, a date or a birthday. parse checks the shape of the whole body first and
 * refuses with status 400; the typed readers run later, one field at a time, and throw the refusal
 * that fits the kind of value. The static checks hold the rules without throwing, so most readers
 * only add the field's name to the message. Amounts are whole cents from isMoney on, and money
 * writes them back as text.
 */
#include "tools/demo-service/DemoRequest.h"

#include <cctype>
#include <cstdio>

#include "tools/demo-service/DemoError.h"
#include "tools/tls/FormCodec.h"

namespace demo {
namespace {

// Counted in bytes, not characters; a value of exactly 65536 bytes still passes.
constexpr size_t kMaxField = 64 * 1024;

// Well-formed UTF-8 without control characters (tab, CR and LF allowed): no overlong forms, no encoded
// surrogate halves (U+D800..U+DFFF), nothing past U+10FFFF.
bool isCleanText(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f)
                return false;
            ++i;
            continue;
        }
        // The high bits of the lead byte tell how many bytes follow; -1 marks a stray continuation
        // byte or a lead of 0xF8 and up.
        int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // The length test comes before the loop below reads ahead: a three-byte lead at index 4 of
        // a 6-byte text would need index 6, so it is refused.
        if (extra < 0 || c == 0xC0 || c == 0xC1 || c > 0xF4 || i + size_t(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + size_t(k)]) & 0xC0) != 0x80)
                return false;
        }
        // The second byte's range is narrower after these lead bytes.
        const unsigned char second = static_cast<unsigned char>(s[i + 1]);
        // For example E0 80 80 would be an overlong form, and ED A0 80 would encode U+D800.
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second > 0x8F))
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the array, so callers check that it is 1 to 12 before they call.
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

DemoRequest DemoRequest::parse(const std::string& body) {
    tls::FormPairs pairs;
    if (!tls::parseFormStrict(body, pairs))
        throw DemoError(Refusal::MalformedRequest, "Malformed request: the form encoding is broken.", 400);
    DemoRequest request;
    for (auto& [name, value] : pairs) {
        if (request.fields_.count(name))
            throw DemoError(Refusal::MalformedRequest,
                            "Malformed request: the field " + name + " is given twice.", 400);
        if (value.size() > kMaxField || name.size() > 64)
            throw DemoError(Refusal::MalformedRequest,
                            "Malformed request: the field " + name.substr(0, 64) + " is too long.", 400);
        if (!isCleanText(name) || !isCleanText(value))
            throw DemoError(Refusal::MalformedRequest,
                            "Malformed request: text must be UTF-8 without control characters.", 400);
        // The moves empty the pair, so this stays after every check and message that reads the
        // name or value.
        request.fields_.emplace(std::move(name), std::move(value));
    }
    // An absent action and an empty one both come back as empty text, so one test refuses both.
    request.action_ = request.optional("action");
    if (request.action_.empty())
        throw DemoError(Refusal::NoAction, "Malformed request: no action.", 400);
    return request;
}

// The reference points into fields_, so it is valid only as long as the request lives.
const std::string& DemoRequest::text(const std::string& name) const {
    auto it = fields_.find(name);
    if (it == fields_.end())
        throw DemoError(Refusal::MissingField, "Missing field: " + name);
    return it->second;
}

std::string DemoRequest::optional(const std::string& name, const std::string& fallback) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? fallback : it->second;
}

const std::string& DemoRequest::nonEmpty(const std::string& name) const {
    const std::string& value = text(name);
    if (value.empty())
        throw DemoError(Refusal::MissingField, "Missing field: " + name);
    return value;
}

// Takes an optional sign, up to nine whole digits and up to two decimals: "-2.5" gives whole 2 and
// fraction 50, so -250. ".5" and "5." pass, while "", "-" and "." have no digit and fail. cents is
// written only on success.
bool DemoRequest::isMoney(const std::string& text, int64_t& cents) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t whole = 0;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        if (++digits > 9)
            return false;
        whole = whole * 10 + (text[i++] - '0');
    }
    int64_t fraction = 0;
    size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            if (++fractionDigits > 2)
                return false;
            fraction = fraction * 10 + (text[i++] - '0');
        }
        if (fractionDigits == 1)
            fraction *= 10;
    }
    if (i != text.size() || (digits == 0 && fractionDigits == 0))
        return false;
    cents = whole * 100 + fraction;
    // The sign goes on last because "-0.05" has a whole part of 0, which cannot carry a minus.
    if (negative)
        cents = -cents;
    return true;
}

namespace {

struct Ymd {
    int y = 0, m = 0, d = 0;
};

// "Y-M-D" with a year of four digits and a month and day of one or two; nothing else.
bool splitDate(const std::string& text, Ymd& out) {
    int* parts[] = {&out.y, &out.m, &out.d};
    // Smallest and largest digit count for the year, the month and the day.
    const size_t widths[][2] = {{4, 4}, {1, 2}, {1, 2}};
    size_t i = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= text.size() || text[i] != '-')
                return false;
            ++i;
        }
        size_t digits = 0;
        *parts[k] = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            *parts[k] = *parts[k] * 10 + (text[i++] - '0');
            ++digits;
        }
        if (digits < widths[k][0] || digits > widths[k][1])
            return false;
    }
    return i == text.size();
}

std::string joined(const Ymd& d) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.y, d.m, d.d);
    return out;
}

}  // namespace

std::string DemoRequest::normalDate(const std::string& full) {
    Ymd d;
    // Without a blank, find gives npos and substr keeps the whole text. "2026-03-5 10:00" becomes
    // "2026-03-05".
    if (!splitDate(full.substr(0, full.find(' ')), d))
        return {};
    // The month's range is tested before daysInMonth uses it as an index.
    if (d.y < 1900 || d.y > 2200 || d.m < 1 || d.m > 12 || d.d < 1 || d.d > daysInMonth(d.y, d.m))
        return {};
    return joined(d);
}

bool DemoRequest::isDate(const std::string& text) {
    return !normalDate(text).empty();
}

bool DemoRequest::isBirthday(const std::string& text) {
    Ymd d;
    if (!splitDate(text, d))
        return false;
    // A whole date must also fall in the years 1900 to 2200. The split above has already refused a
    // time after the day, which isDate alone would accept.
    if (d.y != 0)
        return isDate(text);
    // Year zero: no birthday at all, or a month and day with no year (so 29 February is a day).
    return (d.m == 0 && d.d == 0) || (d.m >= 1 && d.m <= 12 && d.d >= 1 && d.d <= daysInMonth(2000, d.m));
}

bool DemoRequest::isWhole(const std::string& text, int64_t& value) {
    // Fifteen digits keep the value below 10^15, far inside int64_t. Signs, blanks and points fail
    // in the loop.
    if (text.empty() || text.size() > 15)
        return false;
    value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

int64_t DemoRequest::cents(const std::string& name) const {
    int64_t value = 0;
    if (!isMoney(text(name), value))
        throw DemoError(Refusal::BadAmount, "Invalid amount in " + name + ".");
    return value;
}

std::optional<int64_t> DemoRequest::optionalCents(const std::string& name) const {
    // Absent and empty both mean no amount; "0" is an amount of zero, and unreadable text is still
    // refused.
    if (optional(name).empty())
        return std::nullopt;
    return cents(name);
}

int64_t DemoRequest::id(const std::string& name) const {
    int64_t value = 0;
    if (!isWhole(text(name), value) || value <= 0)
        throw DemoError(Refusal::BadValue, "Invalid " + name + ".");
    return value;
}

int64_t DemoRequest::count(const std::string& name) const {
    int64_t value = 0;
    if (!isWhole(text(name), value))
        throw DemoError(Refusal::BadValue, "Invalid " + name + ".");
    return value;
}

std::string DemoRequest::date(const std::string& name) const {
    const std::string normal = normalDate(text(name));
    if (normal.empty())
        throw DemoError(Refusal::BadDate, "Invalid date in " + name + ".");
    return normal;
}

std::string DemoRequest::birthday(const std::string& name) const {
    const std::string& value = text(name);
    if (!isBirthday(value))
        throw DemoError(Refusal::BadDate, "Invalid date in " + name + ".");
    Ymd d;
    // Cannot fail here, as isBirthday has just split the same text.
    splitDate(value, d);
    return joined(d);
}

std::string money(int64_t cents) {
    char text[32];
    // The sign is printed on its own because -5 / 100 is 0 and would lose it; -5 comes out as
    // "-0.05".
    const int64_t magnitude = cents < 0 ? -cents : cents;
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return text;
}

}  // namespace demo
