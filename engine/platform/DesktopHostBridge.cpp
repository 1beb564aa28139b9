#include "engine/platform/DesktopHostBridge.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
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

bool DesktopHostBridge::postEmail(const std::string&, const std::string&, const std::string&) {
    log("HostBridge: e-mail is not available on this host");
    return false;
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
