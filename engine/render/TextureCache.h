#pragma once
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/platform/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// Textures by key: an asset name for pictures loaded from files, any text (an address) for pictures
// made from downloaded or decoded bytes. Every operation takes the cache's lock, so a worker may
// fill it while the engine thread draws; decoding happens outside the lock.
class TextureCache {
  public:
    static TextureCache& getInstance();

    // The texture of an asset picture, loaded and cached under its name on first use; null when the
    // file is missing or is not a picture. A picture another thread is decoding is waited for, not
    // decoded twice.
    TexturePtr addImage(const std::string& assetName);
    // Makes a texture of the image and keeps it under the key (replacing any texture there).
    TexturePtr addImage(const Image& image, const std::string& key);
    // Keeps an existing texture under the key.
    void addTexture(TexturePtr texture, const std::string& key);

    TexturePtr getTextureForKey(const std::string& key) const;
    bool hasTexture(const std::string& key) const { return getTextureForKey(key) != nullptr; }
    void removeTextureForKey(const std::string& key);
    // Drops the textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, TexturePtr> textures_;
    std::unordered_map<std::string, std::shared_future<TexturePtr>> loading_;
};

}  // namespace engine
