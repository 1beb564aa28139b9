/*
 * Turns urlencoded form text into name and value pairs, with one pass shared by a lenient and a
 * strict mode. The text is split at "&" and "=" first and only then decoded, so an encoded
 * separator such as %26 is data and does not split a pair. No state is kept between calls.
 */
#include "tools/tls/FormCodec.h"

namespace tls {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes one name or value; false on a broken escape when strict.
bool decode(const std::string& s, std::string& out, bool strict) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            // Both digits are known to be valid here: "%4a" gives 4 * 16 + 10 = 74, the letter J.
            out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else if (s[i] == '%' && strict) {
            return false;
        } else {
            out += s[i];
        }
    }
    return true;
}

bool parse(const std::string& text, FormPairs& pairs, bool strict) {
    pairs.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        // Only the first "=" separates, so "a=b=c" gives the name "a" and the value "b=c".
        size_t eq = part.find('=');
        std::string name, value;
        if (eq == std::string::npos) {
            if (strict)
                return false;
            decode(part, name, false);
        } else if (!decode(part.substr(0, eq), name, strict) || !decode(part.substr(eq + 1), value, strict)) {
            return false;
        }
        if (strict && name.empty())
            return false;
        pairs.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

}  // namespace

std::string formDecode(const std::string& text) {
    std::string out;
    decode(text, out, false);
    return out;
}

FormPairs parseForm(const std::string& text) {
    FormPairs pairs;
    parse(text, pairs, false);
    return pairs;
}

// On false, pairs still holds the parts read before the refused one.
bool parseFormStrict(const std::string& text, FormPairs& pairs) {
    return parse(text, pairs, true);
}

}  // namespace tls
