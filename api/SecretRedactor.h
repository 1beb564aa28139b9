#pragma once
#include <string>

class LoginData;

// The one redactor of the log sink: masks every secret that a request body, an answer, a request tag
// or a debug text could carry, before anything is written or handed on.
//   - form bodies: the values of password, new_password, token, code (the registration code),
//     credentials (bank credentials), mfa (challenge answers), md5Password, lastToken, hashkey and
//     sync_pin;
//   - JSON texts: the values of the members "token", "password", "new_password", "md5Password",
//     "lastToken", "hashkey" and "sync_pin", also when the colon is missing or the document ends inside
//     the value;
//   - by value, wherever they appear: the app's registration code, the secrets of every login the
//     process handled (token, password digest, hashkey, sync_pin) and every value found under a secret
//     key above, so that a reader error quoting a piece of a broken answer cannot carry them;
//   - e-mail addresses ("ann@example.com", or "ann%40example.com" in a form body) keep the first
//     letter of their local part only: "a***@example.com".
// A masked value reads "***"; an empty value stays empty.
class SecretRedactor {
  public:
    // Registers the redactor with the log sink once per process; later calls do nothing.
    static void install();
    // Masks the secrets of one text in place.
    static void redact(std::string& text);
    // Masks this value wherever it appears from now on (values shorter than kMinValueLength, and
    // "none", are too common to mask by value and are left to the key rules).
    static void addSecretValue(const std::string& value);
    // The token, password digest, hashkey and sync_pin of a login.
    static void addLoginSecrets(const LoginData& login);

    static constexpr const char* kMask = "***";
    static constexpr size_t kMinValueLength = 4;
};
