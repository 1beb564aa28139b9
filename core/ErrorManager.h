#pragma once
#include <string>
#include <vector>

// One row of a message table: a service error code (or the empty text) and the sentence shown for it.
struct Error {
    const char* key;
    std::string message;
};

// The message banner, and the two tables that turn what the service reports into a sentence.
class ErrorManager {
public:
    // 170 rows: the empty key, then the 169 shared code rows.
    static const std::vector<Error>& knownErrors();
    // 188 rows: 19 own rows, then the same 169 shared code rows.
    static const std::vector<Error>& knownCodes();
    // The message of the first row whose key equals the text exactly; empty when none.
    static std::string lookup(const std::vector<Error>& table, const std::string& text);

    static std::string supportEmail();
};
