#pragma once
#include <string>
#include <vector>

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
};

}  // namespace engine
