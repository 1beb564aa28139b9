#include "core/WebTextureNode.h"

#include <cctype>
#include <vector>

#include "core/FormEncode.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "core/ServiceCertificate.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Image.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"

namespace {

// Decodes bytes into a texture; null when they are not a picture.
engine::TexturePtr textureFromBytes(const std::vector<char>& bytes) {
    engine::Image image;
    if (bytes.empty() ||
        !image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        return nullptr;
    }
    return engine::Texture::create(std::move(image));
}

// A service picture is kept under its address and under its file's path, since screens show it by
// either: the two keys always change together.
void keepPicture(const engine::TexturePtr& texture, const std::string& url, const std::string& path) {
    auto& cache = engine::TextureCache::getInstance();
    cache.addTexture(texture, url);
    cache.addTexture(texture, path);
}

void dropPicture(const std::string& url, const std::string& path) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeTextureForKey(url);
    cache.removeTextureForKey(path);
}

}  // namespace

std::shared_ptr<WebTextureNode> WebTextureNode::create(const std::string& url, const std::string& id) {
    // Pictures of the sign-in answer are made on the worker, and the records holding them may be dropped
    // there too; a node's destructor talks to the engine's scheduler, so it always runs on the engine
    // thread.
    std::shared_ptr<WebTextureNode> node(new WebTextureNode, [](WebTextureNode* n) {
        if (engine::isEngineThread()) {
            delete n;
        } else {
            engine::runOnEngineThread([n] { delete n; });
        }
    });
    if (!node->init(url, id))
        return nullptr;
    return node;
}

std::string WebTextureNode::getSubString(const std::string& url) {
    size_t slash = url.rfind('/');
    std::string part = slash == std::string::npos ? url : url.substr(slash + 1);
    if (part == "." || part == "..")
        part.clear();
    std::string result = part;
    if (part.empty() || part.find('.') == std::string::npos)
        result += ".png";
    engine::log("WebTextureNode::getSubString(%s) -> %s", url.c_str(), result.c_str());
    return result;
}

std::string WebTextureNode::localFileName(const std::string& url) {
    const std::string part = getSubString(url);
    // The extension only picks the saved format's name; anything odd in it (a query) falls back to png.
    std::string extension = "png";
    size_t dot = part.rfind('.');
    if (dot != std::string::npos) {
        std::string candidate = part.substr(dot + 1);
        bool plain = !candidate.empty() && candidate.size() <= 5;
        for (unsigned char c : candidate) plain = plain && std::isalnum(c);
        if (plain)
            extension = candidate;
    }
    return md5(url) + "." + extension;
}

std::string WebTextureNode::requestUrl(const std::string& url) {
    const std::string& host = GlobalConfigs::CLOUD_HOST;
    if (url.find("https") != std::string::npos && !host.empty() && url.find(host) != std::string::npos) {
        return GlobalConfigs::API_URL + "?action=gets3asset&url=" + formEncode(url);
    }
    return url;
}

std::string WebTextureNode::localPath(const std::string& url) const {
    return engine::Files::shared()->writablePath() + localFileName(url);
}

bool WebTextureNode::init(const std::string& url, const std::string& id) {
    if (!Node::init())
        return false;
    url_ = url;
    id_ = id;
    if (url.empty() || id.empty())
        return false;

    auto files = engine::Files::shared();
    auto settings = engine::Settings::shared();
    auto& cache = engine::TextureCache::getInstance();

    const std::string oldUrl = settings->getString(settingsKey(id));
    engine::log("Comparing OLDURL: %s to NEWURL: %s", oldUrl.c_str(), url.c_str());
    if (!oldUrl.empty() && oldUrl != url) {
        const std::string oldPath = localPath(oldUrl);
        engine::log("WebTextureNode::init looking for old asset: %s", oldPath.c_str());
        if (files->exists(oldPath)) {
            engine::log("URLs differ for ID %s, removing old file!", id.c_str());
            files->remove(oldPath);
        }
    }

    const std::string path = localPath(url);
    engine::log("checking for texture by url key");
    auto cached = cache.getTextureForKey(url);
    if (cached && !files->existsNotEmpty(path)) {
        // The file went away (another id that had this address moved on and removed it): the cached
        // texture alone would name a file that is not there.
        dropPicture(url, path);
        cached = nullptr;
    }
    if (cached) {
        engine::log("existing texture found, no need to redownload");
        texture_ = cached;
        fileName_ = path;
        keepPicture(cached, url, path);
        return true;
    }

    engine::log("existing texture not found, looking for local file %s", path.c_str());
    if (files->existsNotEmpty(path)) {
        if (auto texture = textureFromBytes(files->readBytes(path))) {
            engine::log("existing file found, no need to redownload");
            texture_ = texture;
            fileName_ = path;
            keepPicture(texture, url, path);
            if (settings->getString(settingsKey(id)) != url) {
                engine::log("Saving to defaults for id %s", id.c_str());
                settings->setString(settingsKey(id), url);
                settings->flush();
            }
            return true;
        }
    }

    engine::log("no existing texture found");
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Get;
    request.url = requestUrl(url);
    request.tag = "WebTextureNode Load";
    request.callback = [this](engine::HttpClient* c, engine::HttpResponse* r) { imageLoadComplete(c, r); };
    engine::log("starting %s texture load", request.url.c_str());
    useServiceCertificate();
    engine::HttpClient::shared()->sendImmediate(request);
    engine::log("end of texture init reached");
    return true;
}

void WebTextureNode::imageLoadComplete(engine::HttpClient*, engine::HttpResponse* response) {
    engine::log("WebTextureNode::imageLoadComplete BEGIN");
    if (!response) {
        engine::log("WebTextureNode::imageLoadComplete - No Response");
        return;
    }
    engine::log("WebTextureNode::imageLoadComplete - Response code: %lu",
                static_cast<unsigned long>(response->statusCode));
    if (!response->succeeded || response->statusCode > 299) {
        engine::log("WebTextureNode::imageLoadComplete - Response failed");
        engine::log("WebTextureNode::imageLoadComplete - Error buffer: %s", response->errorText.c_str());
        return;
    }
    auto texture = textureFromBytes(response->body);
    if (!texture) {
        engine::log("WebTextureNode::imageLoadFailed");
        return;
    }
    texture_ = texture;
    // The downloaded bytes are the picture itself: keep them as they came rather than re-encoding.
    const std::string path = localPath(url_);
    if (!engine::Files::shared()->writeBytes(path, response->body.data(), response->body.size())) {
        // No file, so no file name, no stored address and no cache entry that a later node would take
        // for a file on disk: the next showing downloads again.
        engine::log("WebTextureNode::imageLoadComplete - could not write %s", path.c_str());
        return;
    }
    engine::log("Downloaded image to %s", path.c_str());
    fileName_ = path;
    auto settings = engine::Settings::shared();
    settings->setString(settingsKey(id_), url_);
    settings->flush();
    engine::log("WebTextureNode::imageLoadComplete %f",
                static_cast<double>(texture->getPixelsWide()) * texture->getPixelsHigh());
    keepPicture(texture, url_, path);
}

engine::TexturePtr WebTextureNode::getTexture() const {
    if (fileName_.empty())
        return nullptr;
    // Decoded where the picture arrived (the data manager's worker for the family's pictures), so a
    // screen showing it does not decode it again on the engine thread.
    if (texture_)
        return texture_;
    return textureFromBytes(engine::Files::shared()->readBytes(fileName_));
}
