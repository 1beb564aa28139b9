#pragma once
// One action request as the demo service reads it: the form fields of the POST body, each name once.
// The readers check what they read and refuse with a DemoError naming the field.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace demo {

class DemoRequest {
  public:
    // Refuses (DemoError, HTTP 400) malformed form encoding, a name given twice, text that is not UTF-8
    // or holds control characters other than tab and line breaks, and a field over 64 KB.
    static DemoRequest parse(const std::string& body);

    const std::string& action() const { return action_; }
    bool has(const std::string& name) const { return fields_.count(name) != 0; }
    // The field's text; "Missing field: <name>" when absent.
    const std::string& text(const std::string& name) const;
    // The field's text, or the fallback when absent.
    std::string optional(const std::string& name, const std::string& fallback = "") const;
    // Present and not empty.
    const std::string& nonEmpty(const std::string& name) const;
    // A money amount ("-5", "2.50"), in cents.
    int64_t cents(const std::string& name) const;
    std::optional<int64_t> optionalCents(const std::string& name) const;
    // A record id: a positive whole number.
    int64_t id(const std::string& name) const;
    // A whole number >= 0.
    int64_t count(const std::string& name) const;
    // A date "YYYY-MM-DD" (a time after a blank is dropped), given back as "YYYY-MM-DD".
    std::string date(const std::string& name) const;
    // A birthday as New Player and Edit Player send it: "0000-00-00" for none, the picker's year-less
    // "0000-MM-DD" (29 February included) or a whole date; given back in the same form.
    std::string birthday(const std::string& name) const;

    static bool isMoney(const std::string& text, int64_t& cents);
    // A month or day may have one digit, as the app's date picker writes them ("2026-03-5").
    static bool isDate(const std::string& text);
    // The "YYYY-MM-DD" form of a valid date; empty when it is not one.
    static std::string normalDate(const std::string& text);
    static bool isBirthday(const std::string& text);
    static bool isWhole(const std::string& text, int64_t& value);

  private:
    std::string action_;
    std::map<std::string, std::string> fields_;
};

// "%.2f" of an amount in cents ("-0.05", "12.50").
std::string money(int64_t cents);

}  // namespace demo
