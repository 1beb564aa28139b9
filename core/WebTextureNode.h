#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// A picture the family service names by address, found in three places in turn: the texture cache
// (keyed by the address; the texture is kept under its file's path too, so a sprite made from the
// file name shows it without decoding the file again on the engine thread), a file in the writable folder,
// and a download over HTTPS, which is kept in both. The settings store remembers which address each picture
// id was last loaded from, so that a changed address for the same id replaces the old file. All work happens
// in init, on the calling thread (the download blocks it); the texture cache is safe to use from the worker.
//
//   auto badge = WebTextureNode::create(url, "ACH7");   // null for an empty address or id
//   if (badge && !badge->getFileName().empty()) sprite = ... badge->getFileName() ...
class WebTextureNode : public engine::Node {
  public:
    static std::shared_ptr<WebTextureNode> create(const std::string& url, const std::string& id);
    using Node::init;
    virtual bool init(const std::string& url, const std::string& id);

    // The local path of the picture; empty when it is not there (the download failed).
    std::string getFileName() const { return fileName_; }
    // The picture's texture (made when it arrived, else from the local file); null when it cannot be
    // loaded.
    engine::TexturePtr getTexture() const;
    const std::string& getId() const { return id_; }
    const std::string& getUrl() const { return url_; }

    // The completion callback of the download.
    void imageLoadComplete(engine::HttpClient* client, engine::HttpResponse* response);

    // The last part of the address (after its last "/"), with ".png" appended when it has no "."; "."
    // and ".." count as empty.
    static std::string getSubString(const std::string& url);
    // The name of the local file of an address: the MD5 of the whole address and the extension of its
    // last part (".png" when it has none), so two addresses never share a file.
    static std::string localFileName(const std::string& url);
    // The settings-store key under which the address of a picture id is kept.
    static std::string settingsKey(const std::string& id) { return kSettingsPrefix + id; }
    // The address actually fetched: pictures on the cloud storage host go through the service's proxy.
    static std::string requestUrl(const std::string& url);

    static constexpr const char* kSettingsPrefix = "_cw_pic_";

  private:
    std::string localPath(const std::string& url) const;

    std::string id_;
    std::string url_;
    engine::TexturePtr texture_;
    std::string fileName_;
};
