#include "engine/render/TextureCache.h"

#include "engine/platform/Files.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    // Never destroyed: decoding workers may still fill it while the process's statics go.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

TexturePtr TextureCache::addImage(const std::string& assetName) {
    if (assetName.empty())
        return nullptr;
    std::promise<TexturePtr> promise;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (auto it = textures_.find(assetName); it != textures_.end())
            return it->second;
        if (auto it = loading_.find(assetName); it != loading_.end()) {
            auto pending = it->second;
            lock.unlock();
            return pending.get();
        }
        loading_.emplace(assetName, promise.get_future().share());
    }
    auto bytes = Files::shared()->readBytes(assetName);
    Image image;
    TexturePtr texture;
    if (!bytes.empty() &&
        image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        texture = Texture::create(std::move(image));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loading_.erase(assetName);
        if (texture)
            texture = textures_.emplace(assetName, texture).first->second;
    }
    promise.set_value(texture);
    return texture;
}

TexturePtr TextureCache::addImage(const Image& image, const std::string& key) {
    TexturePtr texture = Texture::create(image);
    if (!texture)
        return nullptr;
    addTexture(texture, key);
    return texture;
}

void TextureCache::addTexture(TexturePtr texture, const std::string& key) {
    if (!texture)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    textures_[key] = std::move(texture);
}

TexturePtr TextureCache::getTextureForKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() {
    std::lock_guard<std::mutex> lock(mutex_);
    textures_.clear();
}

size_t TextureCache::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return textures_.size();
}

}  // namespace engine
