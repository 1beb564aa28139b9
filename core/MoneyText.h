#pragma once
#include <cstdint>
#include <string>

// The one spelling of an amount, from the entry box to the request: dollars are "%.2f" of the double
// itself (never narrowed to float), whole cents are written exactly from the integer.
class MoneyText {
  public:
    // "%.2f" of the amount: "12.50", "-3.00"; rounded from the binary value, so 1.005 (just below)
    // gives "1.00". A value that is not finite gives the C library's text ("inf", "nan"): a caller
    // that cannot send one checks first.
    static std::string dollars(double amount);
    // "$" and dollars(amount): "$12.50", "$-3.00".
    static std::string withDollarSign(double amount);
    // An amount as the service stores it ("2", "1.5", "12.00", "-3") as "$" and its dollars with two
    // decimals ("$2.00", "$1.50", "$12.00", "$-3.00"), so every row of a list reads alike; a text
    // that is not wholly a finite number is kept as it is, after the "$"; no text counts as 0.
    static std::string storedWithDollarSign(const std::string& amount);
    // Whole cents as dollars with two decimals: 1250 gives "12.50", -5 gives "-0.05", 0 gives "0.00".
    static std::string cents(int64_t cents);
};
