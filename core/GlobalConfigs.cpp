#include "core/GlobalConfigs.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace {

constexpr const char* kApiUrl = "https://app.coinwick.com/api/";
constexpr const char* kServerUrl = "https://app.coinwick.com/";
constexpr const char* kCloudHost = "s3.amazonaws.com";
constexpr const char* kSupportEmail = "support@coinwick.com";
constexpr const char* kRegistrationCode = "6C1D-43A9-B25E-07F8";
constexpr const char* kOwnerId = "79";
constexpr const char* kDocsUrl = "";  // empty: the service's own root
constexpr const char* kStoreUrl = "https://play.google.com/store/apps/details?id=com.coinwick.app";

struct Setting {
    const char* key;
    const char* env;
    std::string* value;
    const char* builtIn;
};

Setting* settingsTable(size_t& count) {
    static Setting table[] = {
        {"api_url", "COINWICK_API_URL", &GlobalConfigs::API_URL, kApiUrl},
        {"server_url", "COINWICK_SERVER_URL", &GlobalConfigs::SERVER_URL, kServerUrl},
        {"cloud_host", "COINWICK_CLOUD_HOST", &GlobalConfigs::CLOUD_HOST, kCloudHost},
        {"support_email", "COINWICK_SUPPORT_EMAIL", &GlobalConfigs::SUPPORT_EMAIL, kSupportEmail},
        {"registration_code", "COINWICK_REGISTRATION_CODE", &GlobalConfigs::REGISTRATION_CODE,
         kRegistrationCode},
        {"owner_id", "COINWICK_OWNER_ID", &GlobalConfigs::OWNER_ID, kOwnerId},
        {"docs_url", "COINWICK_DOCS_URL", &GlobalConfigs::DOCS_URL, kDocsUrl},
        {"store_url", "COINWICK_STORE_URL", &GlobalConfigs::STORE_URL, kStoreUrl},
    };
    count = sizeof(table) / sizeof(table[0]);
    return table;
}

// The service's addresses carry the login in every request: only https is taken.
bool isHttps(const std::string& url) {
    static const std::string kScheme = "https://";
    if (url.size() <= kScheme.size())
        return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i])
            return false;
    }
    return true;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string GlobalConfigs::API_URL = kApiUrl;
std::string GlobalConfigs::SERVER_URL = kServerUrl;
std::string GlobalConfigs::CLOUD_HOST = kCloudHost;
std::string GlobalConfigs::SUPPORT_EMAIL = kSupportEmail;
std::string GlobalConfigs::REGISTRATION_CODE = kRegistrationCode;
std::string GlobalConfigs::OWNER_ID = kOwnerId;
std::string GlobalConfigs::DOCS_URL = kDocsUrl;

std::string GlobalConfigs::docsUrl() {
    std::string url = DOCS_URL;
    if (url.empty()) {
        // The scheme and host of the service's address, without its path.
        url = SERVER_URL;
        const size_t scheme = url.find("://");
        const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
        if (path != std::string::npos)
            url.erase(path);
    }
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
std::string GlobalConfigs::STORE_URL = kStoreUrl;

std::map<std::string, std::string> GlobalConfigs::parseSettingsText(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = trim(line.substr(0, eq));
        if (!key.empty())
            out[key] = trim(line.substr(eq + 1));
    }
    return out;
}

bool GlobalConfigs::apply(const std::map<std::string, std::string>& values) {
    size_t count = 0;
    Setting* table = settingsTable(count);
    bool allKnown = true;
    bool apiGiven = false, serverGiven = false;
    for (const auto& [key, value] : values) {
        bool known = false;
        for (size_t i = 0; i < count; ++i) {
            if (key != table[i].key)
                continue;
            known = true;
            const bool address = key == "api_url" || key == "server_url";
            if (address && !isHttps(value)) {
                // The value itself is not logged: an address may carry a user name and password.
                engine::log("GlobalConfigs: the setting %s is not an https address; using the built-in %s",
                            table[i].key, table[i].builtIn);
                *table[i].value = table[i].builtIn;
                continue;
            }
            *table[i].value = value;
            apiGiven |= key == "api_url";
            serverGiven |= key == "server_url";
        }
        if (!known) {
            engine::log("GlobalConfigs: unknown setting %s ignored", key.c_str());
            allKnown = false;
        }
    }
    if (serverGiven && !apiGiven) {
        if (!SERVER_URL.empty() && SERVER_URL.back() != '/')
            SERVER_URL += '/';
        API_URL = SERVER_URL + "api/";
    }
    return allKnown;
}

bool GlobalConfigs::loadAtStartup() {
    bool ok = true;
    if (const char* file = std::getenv("COINWICK_CONFIG"); file && *file) {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            apply(parseSettingsText(text.str()));
        } else {
            engine::log("GlobalConfigs: cannot read settings file %s", file);
            ok = false;
        }
    }
    size_t count = 0;
    Setting* table = settingsTable(count);
    std::map<std::string, std::string> fromEnv;
    for (size_t i = 0; i < count; ++i) {
        if (const char* v = std::getenv(table[i].env); v && *v)
            fromEnv[table[i].key] = v;
    }
    apply(fromEnv);
    return ok;
}

void GlobalConfigs::restoreDefaults() {
    size_t count = 0;
    Setting* table = settingsTable(count);
    for (size_t i = 0; i < count; ++i) *table[i].value = table[i].builtIn;
    SYNC_ENABLED.store(false);
}
