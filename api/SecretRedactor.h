#pragma once
#include <string>

// The one redactor of the log sink: masks every secret that a request body, an answer, a request tag
// or a debug text could carry, before anything is written or handed on.
//   - form bodies: the values of password, new_password, token, code (the registration code),
//     credentials (bank credentials) and mfa (challenge answers), and of md5Password and lastToken;
//   - JSON texts: the string values of the members "token", "password", "new_password",
//     "md5Password" and "lastToken";
//   - the app's registration code (GlobalConfigs::REGISTRATION_CODE) wherever it appears.
// A masked value reads "***"; an empty value stays empty.
class SecretRedactor {
  public:
    // Registers the redactor with the log sink once per process; later calls do nothing.
    static void install();
    // Masks the secrets of one text in place.
    static void redact(std::string& text);

    static constexpr const char* kMask = "***";
};
