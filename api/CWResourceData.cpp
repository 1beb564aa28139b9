/*
 * Reads one resource from JSON and turns its base64 picture into a file on the device. The load
 * fills the texts first, since writePicture takes both the id and the picture text from the
 * fields. A picture that fails at some step is logged and skipped; the load still returns true and
 * the resource keeps its texts.
 */
#include "api/CWResourceData.h"

#include "core/Base64.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"

CWResourceData::CWResourceData(const json::Object& resource) {
    CWResourceData::handleLoadResponse(resource);
}

bool CWResourceData::handleLoadResponse(const json::Object& resource) {
    walkKeysSkippingMistyped(resource, {{"id", id},
                                        {"title", title},
                                        {"description", description},
                                        {"url1", url1},
                                        {"url2", url2},
                                        {"email", email},
                                        {"image", image}});
    if (!image.empty()) {
        writePicture();
    }
    return true;
}

bool CWResourceData::isSafeFileId(const std::string& id) {
    if (id.empty()) {
        return false;
    }
    // Checked byte by byte, so "card_7" passes, while "../a" fails at its first dot and a
    // non-ASCII letter at its first byte.
    for (unsigned char c : id) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        if (!safe) {
            return false;
        }
    }
    return true;
}

void CWResourceData::writePicture() {
    // The id comes from the service: it must not be able to point the file outside the folder.
    if (!isSafeFileId(id)) {
        engine::log("CWResourceData: resource id unusable as a file name, picture not written");
        return;
    }
    const std::string bytes = base64_decode(image);
    engine::Image picture;
    if (!picture.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        engine::log("CWResourceData: picture of resource %s could not be decoded", id.c_str());
        return;
    }
    // The id is the whole file name before ".png", so a later picture for the same id goes to the
    // same path.
    const std::string path = engine::Files::shared()->writablePath() + id + ".png";
    if (!picture.saveToFile(path)) {
        engine::log("CWResourceData: picture of resource %s could not be saved", id.c_str());
        return;
    }
    // Set last, so each failure above leaves it unchanged.
    imagePath = path;
}
