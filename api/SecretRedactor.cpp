#include "api/SecretRedactor.h"

#include <cstring>
#include <mutex>
#include <string_view>

#include "engine/base/Log.h"
#include "shell/GlobalConfigs.h"

namespace {

constexpr std::string_view kFormKeys[] = {"password",    "new_password", "token",       "code",
                                          "credentials", "mfa",          "md5Password", "lastToken"};
constexpr std::string_view kJsonKeys[] = {"token", "password", "new_password", "md5Password", "lastToken"};

bool isFormKey(std::string_view key) {
    for (auto k : kFormKeys) {
        if (k == key)
            return true;
    }
    return false;
}

// "key=value" pairs start the text or follow '&' or '?'; a value runs to the next '&'.
void maskFormValues(std::string& text) {
    size_t pos = 0;
    while ((pos = text.find('=', pos)) != std::string::npos) {
        size_t keyStart = pos;
        while (keyStart > 0 && text[keyStart - 1] != '&' && text[keyStart - 1] != '?' &&
               text[keyStart - 1] != ' ' && text[keyStart - 1] != '\n') {
            --keyStart;
        }
        std::string_view key(text.data() + keyStart, pos - keyStart);
        size_t valueStart = pos + 1;
        size_t valueEnd = text.find_first_of("& \n", valueStart);
        if (valueEnd == std::string::npos)
            valueEnd = text.size();
        if (isFormKey(key) && valueEnd > valueStart) {
            text.replace(valueStart, valueEnd - valueStart, SecretRedactor::kMask);
            valueEnd = valueStart + std::strlen(SecretRedactor::kMask);
        }
        pos = valueEnd;
    }
}

// "key" <spaces> : <spaces> "value" with the value's escapes honoured.
void maskJsonValues(std::string& text) {
    for (auto key : kJsonKeys) {
        std::string quoted = "\"" + std::string(key) + "\"";
        size_t pos = 0;
        while ((pos = text.find(quoted, pos)) != std::string::npos) {
            size_t i = pos + quoted.size();
            while (i < text.size() &&
                   (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
                ++i;
            if (i >= text.size() || text[i] != ':') {
                pos += quoted.size();
                continue;
            }
            ++i;
            while (i < text.size() &&
                   (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
                ++i;
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
                pos = i;
                continue;
            }
            const char quote = text[i];
            size_t valueStart = i + 1;
            size_t j = valueStart;
            while (j < text.size() && text[j] != quote) j += text[j] == '\\' ? 2 : 1;
            size_t valueEnd = j < text.size() ? j : text.size();
            if (valueEnd > valueStart) {
                text.replace(valueStart, valueEnd - valueStart, SecretRedactor::kMask);
                valueEnd = valueStart + std::strlen(SecretRedactor::kMask);
            }
            pos = valueEnd;
        }
    }
}

void maskLiteral(std::string& text, const std::string& secret) {
    if (secret.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(secret, pos)) != std::string::npos) {
        text.replace(pos, secret.size(), SecretRedactor::kMask);
        pos += std::strlen(SecretRedactor::kMask);
    }
}

}  // namespace

void SecretRedactor::redact(std::string& text) {
    if (text.find('=') != std::string::npos)
        maskFormValues(text);
    if (text.find('"') != std::string::npos)
        maskJsonValues(text);
    maskLiteral(text, GlobalConfigs::REGISTRATION_CODE);
}

void SecretRedactor::install() {
    static std::once_flag once;
    std::call_once(once, [] { engine::addLogRedactor([](std::string& text) { redact(text); }); });
}
