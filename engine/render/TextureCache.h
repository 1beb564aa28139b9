#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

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
    // The same for what was kept by `mark` (addedMark() then), but what is kept under one of these
    // keys stays (the pictures the screen just switched to lists, drawn yet or not).
    void removeUnusedTexturesExcept(const std::vector<std::string>& kept, uint64_t mark);
    // Counts the textures kept: a mark taken now is passed by every texture kept later.
    uint64_t addedMark() const;
    void removeAllTextures();
    size_t size() const;

    // What nobody else holds is kept only within this many bytes of pixels (four a pixel): past it,
    // those pictures go, the longest kept first. What is in use stays however large and does not
    // count; a picture just decoded for a screen about to be built is the newest, so it goes last.
    static constexpr size_t kBudgetBytes = 48u << 20;
    // The pixels' bytes of everything kept, in use or not; a texture kept under several keys counts once.
    size_t bytes() const;

    // Told the asset name of every picture decoded from its file on the engine thread (a screen's
    // entry or a frame held up by it), so the benchmarks and tests can name what a list missed. Any
    // thread may set it; it is called outside the cache's lock.
    using DecodeObserver = std::function<void(const std::string& assetName)>;
    static void setEngineThreadDecodeObserver(DecodeObserver observer);

  private:
    struct Entry {
        TexturePtr texture;
        uint64_t added = 0;
    };
    // Under the lock: keeps the texture under the key, then trims to the budget.
    TexturePtr keepLocked(const std::string& key, TexturePtr texture, bool replace);
    void eraseLocked(std::unordered_map<std::string, Entry>::iterator it);
    // Counts a key more or less for the texture; its bytes come with its first key and go with its last.
    void countKeyLocked(const Texture& texture, bool added);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> textures_;
    size_t bytes_ = 0;
    std::unordered_map<const Texture*, unsigned> keysOf_;
    uint64_t addedClock_ = 0;
    std::unordered_map<std::string, std::shared_future<TexturePtr>> loading_;
};

}  // namespace engine
