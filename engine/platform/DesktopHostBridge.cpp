#include "engine/platform/DesktopHostBridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Files.h"

extern char** environ;

namespace engine {
namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The address of "Name <address>" or of a bare address; empty when it is not a plain address (the
// text comes from the service, so it must not turn into a program option or more URI fields).
std::string mailAddressOf(const std::string& recipient) {
    std::string address = recipient;
    const auto open = recipient.find('<');
    if (open != std::string::npos) {
        const auto close = recipient.find('>', open);
        if (close == std::string::npos)
            return {};
        address = recipient.substr(open + 1, close - open - 1);
    }
    const auto at = address.find('@');
    if (address.empty() || address[0] == '-' || at == 0 || at == std::string::npos ||
        at + 1 == address.size() || address.find('@', at + 1) != std::string::npos)
        return {};
    for (unsigned char c : address) {
        if (!std::isalnum(c) && !std::strchr(".!#$*+-/=^_`{|}~@", c))
            return {};
    }
    return address;
}

std::string percentEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Starts the program with its arguments, no shell between. 0 when it started (and, waiting, exited
// with 0); ENOENT when it is not installed; another error number else.
int spawnProgram(std::vector<std::string> args, bool wait) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
        return rc;
    auto reap = [pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    };
    if (wait) {
        const int status = reap();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : ECHILD;
    }
    // The opener returns quickly; reap it off the engine thread so no zombie is left.
    std::thread(reap).detach();
    return 0;
}

}  // namespace

DesktopHostBridge::DesktopHostBridge(std::string picturesFolder) : folder_(std::move(picturesFolder)) {}

std::string DesktopHostBridge::picturesFolder() const {
    if (!folder_.empty())
        return withSlash(folder_);
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg == '/')
        return withSlash(xdg);
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return withSlash(home) + "Pictures/Coinwick/";
    return {};
}

bool DesktopHostBridge::postEmail(const std::string& recipient, const std::string& subject,
                                  const std::string& body) {
    const std::string address = mailAddressOf(recipient);
    if (address.empty()) {
        log("HostBridge: not a plain e-mail address; e-mail not composed");
        return false;
    }
    // One mailto: address for both openers: the texts travel percent-encoded, never as options.
    const std::string uri =
        "mailto:" + address + "?subject=" + percentEncoded(subject) + "&body=" + percentEncoded(body);
    int rc = spawnProgram({"xdg-email", uri}, waitForMailer_);
    if (rc == ENOENT)
        rc = spawnProgram({"xdg-open", uri}, waitForMailer_);
    if (rc == ENOENT) {
        log("HostBridge: e-mail is not available on this host (neither xdg-email nor xdg-open is installed)");
        return false;
    }
    if (rc != 0) {
        log("HostBridge: the mail program could not be opened: %s", std::strerror(rc));
        return false;
    }
    return true;
}

bool DesktopHostBridge::savePictureToPhotos(const std::string& fullPath, const std::string& fileName) {
    const std::string folder = picturesFolder();
    if (folder.empty()) {
        log("HostBridge: no pictures folder; picture not saved");
        return false;
    }
    const std::string target = Files::safeJoin(folder, fileName);  // logs a name that is not plain
    if (target.empty())
        return false;
    auto files = Files::shared();
    if (fullPath.empty() || fullPath[0] != '/' || !files->existsNotEmpty(fullPath)) {
        log("HostBridge: no picture to save");
        return false;
    }
    const std::vector<char> bytes = files->readBytes(fullPath);
    if (bytes.empty() || !Files::makeFolders(folder) ||
        !files->writeBytes(target, bytes.data(), bytes.size())) {
        log("HostBridge: cannot save the picture into %s", folder.c_str());
        return false;
    }
    return true;
}

bool DesktopHostBridge::openStorePage(const std::string& address) {
    return Browser::shared()->openUrl(address);
}

}  // namespace engine
