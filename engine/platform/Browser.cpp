/*
 * Checks an address before handing it to the browser's launch(), and holds the process-wide
 * browser in a mutex-guarded slot. openUrl() is the gate: it runs isOpenableUrl() first and stops
 * there on a refusal. shared() fills the slot on first use, and again after install(nullptr).
 */
#include "engine/platform/Browser.h"

#include <cctype>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/XdgBrowser.h"

namespace engine {
namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Browser>& sharedSlot() {
    static std::shared_ptr<Browser> slot;
    return slot;
}

// `prefix` must be lower case, since only the characters of `s` are folded.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower((unsigned char)s[i]) != prefix[i])
            return false;
    return true;
}

}  // namespace

bool Browser::isOpenableUrl(const std::string& url) {
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Unsigned, so bytes from 0x80 up, as in UTF-8 text, are let through instead of comparing as
    // negative numbers.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    // A host must follow: not empty, not starting a path or query.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool Browser::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log("Browser: refused to open a non-web address");
        return false;
    }
    return launch(url);
}

std::shared_ptr<Browser> Browser::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<XdgBrowser>();
    return slot;
}

std::shared_ptr<Browser> Browser::install(std::shared_ptr<Browser> browser) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto previous = std::move(sharedSlot());
    sharedSlot() = std::move(browser);
    return previous;
}

}  // namespace engine
