#pragma once
#include <atomic>
#include <map>
#include <string>

// Build settings of the app. Each value starts with its built-in default and may be overridden once at
// start-up (GlobalConfigs::loadAtStartup) from a settings file and then from the environment:
//
//   file (COINWICK_CONFIG names it; lines "key = value", '#' starts a comment)   environment
//   api_url            https://app.coinwick.com/api/                              COINWICK_API_URL
//   server_url         https://app.coinwick.com/                                  COINWICK_SERVER_URL
//   cloud_host         s3.amazonaws.com (pictures on this host go through the     COINWICK_CLOUD_HOST
//                      service's picture proxy)
//   support_email      support@coinwick.com                                       COINWICK_SUPPORT_EMAIL
//   registration_code  the app's own registration code                            COINWICK_REGISTRATION_CODE
//   owner_id           79                                                         COINWICK_OWNER_ID
//   docs_url           the document host (agreements); empty: the root of         COINWICK_DOCS_URL
//                      server_url
//   store_url          the app's page in the store (the rate prompt opens it)     COINWICK_STORE_URL
//
// When only the server address is given, the API address is derived from it ("api/" appended). Both
// addresses must be https: any other is refused with a log line naming the setting, and the built-in
// address stays.
// The values are written before any worker starts and only read afterwards; tests set them through
// apply() before they send anything. The registration code is a secret of the deployment: the log
// redactor masks it and nothing logs it.
class GlobalConfigs {
  public:
    static std::string API_URL;
    static std::string SERVER_URL;
    static std::string CLOUD_HOST;
    static std::string SUPPORT_EMAIL;
    static std::string REGISTRATION_CODE;
    static std::string OWNER_ID;
    static std::string DOCS_URL;
    // The document host without a trailing slash: DOCS_URL, or the scheme and host of SERVER_URL.
    static std::string docsUrl();
    static std::string STORE_URL;

    // The app's version, sent with every sign-in.
    static constexpr const char* APP_VERSION = "4.2.6";
    static constexpr int MAX_POINTS = 1000000;
    static constexpr int MAX_LESSON_QUESTIONS = 5;

    // The bank-sync switch: false at start, set by the sign-in answer on the worker, read by screens.
    static inline std::atomic<bool> SYNC_ENABLED{false};

    // Reads the settings file named by COINWICK_CONFIG (when set) and then the environment variables
    // above; unknown keys are logged and ignored. Returns false when a named file cannot be read.
    static bool loadAtStartup();

    // Applies settings by their file keys ("api_url", ...); returns false when a key is unknown (the
    // known ones are still applied).
    static bool apply(const std::map<std::string, std::string>& values);

    // Parses the text of a settings file into key/value pairs.
    static std::map<std::string, std::string> parseSettingsText(const std::string& text);

    // Restores every built-in default (tests).
    static void restoreDefaults();
};
