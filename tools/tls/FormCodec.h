#pragma once
// Reading application/x-www-form-urlencoded text (POST bodies and query strings).
#include <string>
#include <utility>
#include <vector>

namespace tls {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// Decodes "+" and "%XX"; a "%" not followed by two hexadecimal digits stays as it is.
std::string formDecode(const std::string& text);
// The name=value pairs joined by "&", decoded, in order; an empty part is skipped and a part without "="
// gives an empty value.
FormPairs parseForm(const std::string& text);
// Like parseForm, but false for text a careful server refuses: a "%" without two hexadecimal digits, a
// part without "=", or an empty name.
bool parseFormStrict(const std::string& text, FormPairs& pairs);

}  // namespace tls
