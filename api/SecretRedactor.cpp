/*
 * Masks secrets and mail addresses in log text, in place. Values are first found by their key in
 * form and JSON text and put in a shared, bounded list; the listed values are then masked wherever
 * else they occur, and mail addresses come last. Secrets known beforehand can be added to the same
 * list directly. Once install has run, the log hands its text to redact.
 */
#include "api/SecretRedactor.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

#include "api/LoginData.h"
#include "core/FormEncode.h"
#include "core/GlobalConfigs.h"
#include "engine/base/Log.h"

namespace {

constexpr std::string_view kFormKeys[] = {"password",    "new_password", "token",       "code",
                                          "credentials", "mfa",          "md5Password", "lastToken",
                                          "hashkey",     "sync_pin",     "devicekey"};
constexpr std::string_view kJsonKeys[] = {"token",     "password", "new_password", "md5Password",
                                          "lastToken", "hashkey",  "sync_pin",     "devicekey"};
// The values masked by value; old ones drop out so the list stays short.
constexpr size_t kMaxValues = 64;

// Guards secretValues. The mutex is not recursive, and rememberAll and maskKnownValues lock it
// themselves, so their callers must not hold it.
std::mutex& valuesMutex() {
    static std::mutex m;
    return m;
}
std::deque<std::string>& secretValues() {
    static std::deque<std::string> values;
    return values;
}

// Very short values and the word "none" are still masked beside their key but not listed, since
// masking them by value would also hit ordinary text.
void remember(std::vector<std::string>& found, std::string value) {
    if (value.size() >= SecretRedactor::kMinValueLength && value != "none")
        found.push_back(std::move(value));
}

void rememberAll(const std::vector<std::string>& found) {
    if (found.empty())
        return;
    std::lock_guard<std::mutex> lock(valuesMutex());
    auto& values = secretValues();
    for (const std::string& value : found) {
        // A value seen again moves to the back, so the front is the one seen longest ago: A, B, C
        // and then A again gives B, C, A. A 65th value pushes the front one out.
        auto it = std::find(values.begin(), values.end(), value);
        if (it != values.end())
            values.erase(it);
        values.push_back(value);
        if (values.size() > kMaxValues)
            values.pop_front();
    }
}

bool isFormKey(std::string_view key) {
    return std::find(std::begin(kFormKeys), std::end(kFormKeys), key) != std::end(kFormKeys);
}

// "key=value" pairs start the text or follow '&' or '?'; a value runs to the next '&'.
void maskFormValues(std::string& text, std::vector<std::string>& found) {
    size_t pos = 0;
    // In "a=1&token=abcd" the first '=' gives key "a", which is passed over; the second, at index
    // 9, gives key "token" from index 4 and the value from 10 up to 14.
    while ((pos = text.find('=', pos)) != std::string::npos) {
        size_t keyStart = pos;
        while (keyStart > 0 && text[keyStart - 1] != '&' && text[keyStart - 1] != '?' &&
               text[keyStart - 1] != ' ' && text[keyStart - 1] != '\n') {
            --keyStart;
        }
        // A view into text, valid only until the replace below, so the key has to be tested before
        // it.
        std::string_view key(text.data() + keyStart, pos - keyStart);
        size_t valueStart = pos + 1;
        size_t valueEnd = text.find_first_of("& \n", valueStart);
        if (valueEnd == std::string::npos)
            valueEnd = text.size();
        if (isFormKey(key) && valueEnd > valueStart) {
            remember(found, text.substr(valueStart, valueEnd - valueStart));
            text.replace(valueStart, valueEnd - valueStart, SecretRedactor::kMask);
            // The mask and the value can differ in length, so the end is worked out anew; the
            // search then goes on behind the mask.
            valueEnd = valueStart + std::strlen(SecretRedactor::kMask);
        }
        pos = valueEnd;
    }
}

// A fixed set of characters, free of the locale and of the unsigned char cast that std::isspace
// would need.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "key" <spaces> [:] <spaces> "value" (or a bare number), the value's escapes honoured; a value that
// runs to the end of a cut-off text is masked to the end. The colon may be missing: a broken answer
// still carries the secret.
void maskJsonValues(std::string& text, std::vector<std::string>& found) {
    for (auto key : kJsonKeys) {
        // The quotes belong to the search text, so "password" is not found inside "new_password".
        std::string quoted = "\"" + std::string(key) + "\"";
        size_t pos = 0;
        while ((pos = text.find(quoted, pos)) != std::string::npos) {
            size_t i = pos + quoted.size();
            while (i < text.size() && isSpace(text[i])) ++i;
            if (i < text.size() && text[i] == ':') {
                ++i;
                while (i < text.size() && isSpace(text[i])) ++i;
            }
            if (i >= text.size()) {
                // Nothing follows the key; a search from the end of the text finds nothing and
                // ends the loop.
                pos = i;
                continue;
            }
            size_t valueStart, valueEnd;
            if (text[i] == '"' || text[i] == '\'') {
                const char quote = text[i];
                valueStart = i + 1;
                size_t j = valueStart;
                while (j < text.size() && text[j] != quote) j += text[j] == '\\' ? 2 : 1;
                // A backslash skips two characters, so an escaped quote does not end the value.
                // When the text breaks off right after a backslash, j lands one past the end and
                // is brought back here.
                valueEnd = std::min(j, text.size());
            } else if (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') {
                valueStart = i;
                valueEnd = i + 1;
                // Letters, dots and minus signs are taken too, so a number such as 1.5e-7 is
                // masked whole.
                while (valueEnd < text.size() && (std::isalnum(static_cast<unsigned char>(text[valueEnd])) ||
                                                  text[valueEnd] == '.' || text[valueEnd] == '-'))
                    ++valueEnd;
            } else {
                // Values such as null, true or a nested object are left as they are; the search
                // goes on from there and can still find keys inside the object.
                pos = i;
                continue;
            }
            if (valueEnd > valueStart) {
                remember(found, text.substr(valueStart, valueEnd - valueStart));
                text.replace(valueStart, valueEnd - valueStart, SecretRedactor::kMask);
                valueEnd = valueStart + std::strlen(SecretRedactor::kMask);
            }
            pos = valueEnd;
        }
    }
}

void maskLiteral(std::string& text, const std::string& secret) {
    // An empty search text matches at every position, so the loop below would insert masks without
    // end.
    if (secret.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(secret, pos)) != std::string::npos) {
        text.replace(pos, secret.size(), SecretRedactor::kMask);
        // Stepping over the mask keeps the loop finite even if the secret occurs within the mask
        // itself.
        pos += std::strlen(SecretRedactor::kMask);
    }
}

void maskKnownValues(std::string& text) {
    std::vector<std::string> values;
    {
        std::lock_guard<std::mutex> lock(valuesMutex());
        // Works on a copy: the lock is held only briefly, and sorting by length leaves the shared
        // list in its order of age.
        values.assign(secretValues().begin(), secretValues().end());
    }
    // Longer first, so a value holding a shorter one is masked whole.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const std::string& value : values) {
        maskLiteral(text, value);
        // In a request body a value can appear form-encoded, for instance with a slash written as
        // %2F, so that spelling is masked as well when it differs.
        const std::string encoded = formEncode(value);
        if (encoded != value)
            maskLiteral(text, encoded);
    }
}

bool isLocalChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._%+-!#$&'*/=?^`{|}~", c) != nullptr;
}
// The cast matters: std::isalnum is undefined for the negative values a plain char can have for
// non-ASCII bytes.
bool isDomainChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// name@domain.tld or name%40domain.tld: the local part becomes its first letter and "***". A domain
// needs a dot, so "a@b" style texts that are not addresses stay.
void maskEmails(std::string& text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t at = text.find('@', pos);
        size_t encodedAt = text.find("%40", pos);
        size_t sepLen = 1;
        // Takes whichever separator comes first; sepLen is 1 for '@' and 3 for "%40", and the
        // offsets below depend on it.
        if (encodedAt != std::string::npos && (at == std::string::npos || encodedAt < at)) {
            at = encodedAt;
            sepLen = 3;
        }
        if (at == std::string::npos)
            return;
        size_t domainEnd = at + sepLen;
        while (domainEnd < text.size() && isDomainChar(text[domainEnd])) ++domainEnd;
        while (domainEnd > at + sepLen && text[domainEnd - 1] == '.') --domainEnd;  // a full stop after it
        std::string_view domain(text.data() + at + sepLen, domainEnd - at - sepLen);
        size_t localStart = at;
        // In a form body the local part ends at the value's start ('=' or '&').
        while (localStart > 0 && isLocalChar(text[localStart - 1]) && text[localStart - 1] != '=' &&
               text[localStart - 1] != '&')
            --localStart;
        // The order of the tests matters: front() may be called only on a domain that is not
        // empty, which the found dot guarantees.
        const bool address =
            localStart < at && domain.find('.') != std::string_view::npos && domain.front() != '.';
        // An address already masked is left alone, so redacting a text twice does not change it
        // further. '*' counts as a local character, which lets the masked part be recognised
        // whole.
        if (!address || text.compare(localStart + 1, at - localStart - 1, SecretRedactor::kMask) == 0) {
            pos = at + sepLen;
            continue;
        }
        text.replace(localStart + 1, at - localStart - 1, SecretRedactor::kMask);
        // The replace may have moved the text's storage, so only the size of domain may be used
        // from here on.
        pos = localStart + 1 + std::strlen(SecretRedactor::kMask) + sepLen + domain.size();
    }
}

}  // namespace

void SecretRedactor::redact(std::string& text) {
    std::vector<std::string> found;
    if (text.find('=') != std::string::npos)
        maskFormValues(text, found);
    if (text.find('"') != std::string::npos)
        maskJsonValues(text, found);
    // Listed before maskKnownValues runs, so a secret found beside its key is also masked where
    // this same text repeats it without one.
    rememberAll(found);
    // Masked on its own rather than through the list, from which newer values could push it out.
    maskLiteral(text, GlobalConfigs::REGISTRATION_CODE);
    maskKnownValues(text);
    // Comes last: shortening an address earlier would alter a listed value that contains one, and
    // it would no longer match.
    maskEmails(text);
}

void SecretRedactor::addSecretValue(const std::string& value) {
    std::vector<std::string> found;
    // The rules of remember apply here too, so a value that is too short or "none" is ignored.
    remember(found, value);
    rememberAll(found);
}

void SecretRedactor::addLoginSecrets(const LoginData& login) {
    std::vector<std::string> found;
    // Pointers avoid copying the strings into the list; remember makes its own copy of each.
    for (const std::string* value : {&login.token, &login.md5Password, &login.hashkey, &login.sync_pin})
        remember(found, *value);
    rememberAll(found);
}

void SecretRedactor::install() {
    static std::once_flag once;
    // Registers the hook a single time however often, or from however many threads, install is
    // called.
    std::call_once(once, [] { engine::addLogRedactor([](std::string& text) { redact(text); }); });
}
