#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct hb_font_t;

namespace engine {

// The kerning of a face's letter pairs, read through HarfBuzz from the face's positioning table
// (GPOS) as well as from the older kern table: the faces the app uses keep their kerning only in
// GPOS, which SDL_ttf's own pair look-up does not read. One per font file, shared by its sizes.
class PairKerning {
  public:
    // From the face's file as the font cache read it (the bytes stay alive while HarfBuzz reads them);
    // null without bytes or when they are not a face.
    static std::shared_ptr<PairKerning> fromBytes(std::shared_ptr<const std::vector<uint8_t>> file);
    ~PairKerning();
    PairKerning(const PairKerning&) = delete;
    PairKerning& operator=(const PairKerning&) = delete;

    // The change to the pen between `previous` and `codepoint` at a size in pixels per em.
    int pixels(uint32_t previous, uint32_t codepoint, int pixelSize);

  private:
    PairKerning(hb_font_t* font, unsigned unitsPerEm);
    int unitsLocked(uint32_t previous, uint32_t codepoint);

    hb_font_t* font_;
    unsigned unitsPerEm_;
    std::mutex mutex_;
    std::unordered_map<uint64_t, int> units_;  // by pair
};

}  // namespace engine
