#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Label.h"

namespace engine {

// Loads sprite sheets on the worker pool, one job per sheet, so the large pictures of a screen decode
// side by side and off the engine thread. A sheet on its way is waited for by whoever asks for it
// next; it is never read twice.
class PicturePreloader {
  public:
    // Starts loading the sheets and returns at once.
    static void preload(const std::vector<std::string>& plists);
    // Starts decoding single pictures (asset names) into the texture cache and returns at once.
    static void preloadPictures(const std::vector<std::string>& assetNames);
    // Loads the sheets (in parallel) and returns when every one is in the sprite frame cache; false
    // when one could not be read.
    static bool load(const std::vector<std::string>& plists);

    // Loads the sheets and pictures on the workers and calls `ready` on the engine thread once every
    // one is in its cache (at a later tick's start), or at once when all of them already are. A
    // failed load still calls `ready`: whoever asks for the picture then logs it as missing.
    static void whenLoaded(const std::vector<std::string>& plists, const std::vector<std::string>& pictures,
                           std::function<void()> ready);
    // The same, with the fonts a screen opens (and the texts it lays out in them) prepared on the
    // workers too, one job a font (Label::prepare), so its builder opens none on the engine thread.
    static void whenLoaded(const std::vector<std::string>& plists, const std::vector<std::string>& pictures,
                           const std::vector<Label::TextSpec>& texts, std::function<void()> ready);
    // Waits until every load `whenLoaded` started has handed its `ready` to the engine thread (a
    // driver that must see the switch at its next tick; the next drain runs them).
    static void settle();
    // The caches' counts of what they were given, taken before a screen is built.
    struct Mark {
        uint64_t frames = 0, textures = 0;
    };
    static Mark mark();
    // Drops the sheets' frames and the pictures nobody holds that were in by `before`, except those
    // of these lists (what the screen just switched to lists): a screen left does not keep its
    // pictures through the next one's visit, and what the new screen loaded itself stays. Engine
    // thread.
    static void dropUnusedExcept(const std::vector<std::string>& plists,
                                 const std::vector<std::string>& pictures, Mark before);
    // Whether every sheet and picture of the lists is already in its cache.
    static bool isLoaded(const std::vector<std::string>& plists, const std::vector<std::string>& pictures);
    // And every text prepared (Label::isPrepared).
    static bool isLoaded(const std::vector<std::string>& plists, const std::vector<std::string>& pictures,
                         const std::vector<Label::TextSpec>& texts);
    // With `atOnce`, `whenLoaded` calls `ready` straight away and leaves the loading to whoever asks
    // for the pictures, so a frame-by-frame driver sees every switch at the moment it is asked for.
    static void setReadyAtOnce(bool atOnce);
    static bool isReadyAtOnce();
};

}  // namespace engine
