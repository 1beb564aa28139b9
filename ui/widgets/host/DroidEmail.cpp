#include "ui/widgets/host/DroidEmail.h"

#include <string>

#include "engine/platform/HostBridge.h"

namespace {

std::string text(const char* s) {
    return s ? std::string(s) : std::string();
}

}  // namespace

void DroidEmail::openURLEmail(const char* recipient, const char* subject, const char* body) {
    if (auto bridge = engine::HostBridge::shared())
        bridge->postEmail(text(recipient), text(subject), text(body));
}

void DroidEmail::saveImageNamed(const char* fullPath, const char* fileName) {
    if (auto bridge = engine::HostBridge::shared())
        bridge->savePictureToPhotos(text(fullPath), text(fileName));
}
