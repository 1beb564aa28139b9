/*
 * Keeps decoded textures by key, so threads asking for the same asset share one decode. addImage
 * looks for a kept texture, then for a load under way, and only then reads and decodes, outside
 * the lock. New entries go through keepLocked, which updates the byte count and drops unused
 * textures over the budget. One mutex guards the maps, the count and the clock that numbers
 * entries; the methods ending in Locked expect it to be held.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/base/EngineThread.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

std::mutex observerMutex;
TextureCache::DecodeObserver decodeObserver;

void noteDecode(const std::string& assetName) {
    if (!isEngineThread())
        return;
    // Called through a copy, outside the lock, so an observer may itself call
    // setEngineThreadDecodeObserver without deadlock.
    TextureCache::DecodeObserver observer;
    {
        std::lock_guard<std::mutex> lock(observerMutex);
        observer = decodeObserver;
    }
    if (observer)
        observer(assetName);
}

}  // namespace

void TextureCache::setEngineThreadDecodeObserver(DecodeObserver observer) {
    std::lock_guard<std::mutex> lock(observerMutex);
    decodeObserver = std::move(observer);
}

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
            return it->second.texture;
        if (auto it = loading_.find(assetName); it != loading_.end()) {
            auto pending = it->second;
            // The decoding thread needs this mutex to finish, so waiting with it held would
            // deadlock.
            lock.unlock();
            return pending.get();
        }
        // Registered under the same lock as the two lookups, so a single thread decodes the name
        // and later callers find its future.
        loading_.emplace(assetName, promise.get_future().share());
    }
    noteDecode(assetName);
    auto bytes = Files::shared()->readBytes(assetName);
    Image image;
    TexturePtr texture;
    if (!bytes.empty() &&
        image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        texture = Texture::create(std::move(image));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loading_.erase(assetName);
        // If another texture was added under this name during the decoding, it stays and is what
        // this caller and the waiters get. A failed decode leaves no entry, so a later call tries
        // again.
        if (texture)
            texture = keepLocked(assetName, texture, false);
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
    keepLocked(key, std::move(texture), true);
}

namespace {

size_t bytesOf(const Texture& texture) {
    return 4 * size_t(texture.getPixelsWide()) * size_t(texture.getPixelsHigh());
}

}  // namespace

TexturePtr TextureCache::keepLocked(const std::string& key, TexturePtr texture, bool replace) {
    auto [it, added] = textures_.try_emplace(key);
    if (!added && !replace)
        return it->second.texture;
    // The old texture is counted out before the assignment may free it, since keysOf_ is keyed by
    // its address.
    if (!added)
        countKeyLocked(*it->second.texture, false);
    it->second = Entry{std::move(texture), ++addedClock_};
    countKeyLocked(*it->second.texture, true);
    TexturePtr kept = it->second.texture;
    if (bytes_ <= kBudgetBytes)
        return kept;
    // Held only here (the one just kept is held by `kept` too), the longest kept first.
    std::vector<std::unordered_map<std::string, Entry>::iterator> unused;
    size_t unusedBytes = 0;
    for (auto at = textures_.begin(); at != textures_.end(); ++at) {
        // A texture kept under two keys has a count of at least 2, so it is not taken as unused
        // here.
        if (at->second.texture.use_count() == 1) {
            unused.push_back(at);
            unusedBytes += bytesOf(*at->second.texture);
        }
    }
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.added < b->second.added; });
    // Only unused bytes are measured against the budget, so textures in use can hold bytes_ above
    // it without forcing evictions.
    for (auto at : unused) {
        if (unusedBytes <= kBudgetBytes)
            break;
        unusedBytes -= bytesOf(*at->second.texture);
        eraseLocked(at);
    }
    return kept;
}

// Bytes are counted per texture, not per key: a 512x512 one under two keys adds 1048576 once, and
// leaves the total when its last key goes.
void TextureCache::countKeyLocked(const Texture& texture, bool added) {
    auto it = keysOf_.try_emplace(&texture, 0u).first;
    if (added) {
        if (it->second++ == 0)
            bytes_ += bytesOf(texture);
        return;
    }
    if (--it->second == 0) {
        bytes_ -= bytesOf(texture);
        keysOf_.erase(it);
    }
}

void TextureCache::eraseLocked(std::unordered_map<std::string, Entry>::iterator it) {
    countKeyLocked(*it->second.texture, false);
    textures_.erase(it);
}

TexturePtr TextureCache::getTextureForKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = textures_.find(key); it != textures_.end())
        eraseLocked(it);
}

void TextureCache::removeUnusedTextures() {
    removeUnusedTexturesExcept({}, UINT64_MAX);
}

uint64_t TextureCache::addedMark() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return addedClock_;
}

void TextureCache::removeUnusedTexturesExcept(const std::vector<std::string>& kept, uint64_t mark) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        // With a mark of 5, an entry numbered 6 stays even when unused, as it was added after the
        // mark was taken.
        if (it->second.texture.use_count() == 1 && it->second.added <= mark &&
            std::find(kept.begin(), kept.end(), it->first) == kept.end())
            eraseLocked(it);
        it = next;
    }
}

void TextureCache::removeAllTextures() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Loads under way stay in loading_, so their textures may still arrive after the clearing.
    textures_.clear();
    keysOf_.clear();
    bytes_ = 0;
}

size_t TextureCache::bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

size_t TextureCache::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return textures_.size();
}

}  // namespace engine
