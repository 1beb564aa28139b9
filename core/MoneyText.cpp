#include "core/MoneyText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string MoneyText::dollars(double amount) {
    // The widest double in "%.2f" is 309 digits, the point and two decimals.
    char text[320];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

std::string MoneyText::withDollarSign(double amount) {
    return "$" + dollars(amount);
}

std::string MoneyText::storedWithDollarSign(const std::string& amount) {
    if (amount.empty())
        return withDollarSign(0);
    char* end = nullptr;
    const double value = std::strtod(amount.c_str(), &end);
    const bool number =
        end && *end == '\0' && std::isfinite(value) && amount.find_first_of("xXnNiI") == std::string::npos;
    return number ? withDollarSign(value) : "$" + amount;
}

std::string MoneyText::cents(int64_t cents) {
    // The magnitude as unsigned, so the most negative amount does not overflow.
    const uint64_t magnitude =
        cents < 0 ? uint64_t(0) - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    std::string out = cents < 0 ? "-" : "";
    out.append(digits, 0, digits.size() - 2);
    out += '.';
    out.append(digits, digits.size() - 2, 2);
    return out;
}
