#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Image.h"

struct _TTF_Font;

namespace art {

// Colour pictograms from the emoji font. The font has a single bitmap size, so it is opened at that
// size and each glyph's picture is scaled by the caller.
class Pictogram {
  public:
    Pictogram(std::string fontFile, int pointSize);
    ~Pictogram();
    Pictogram(const Pictogram&) = delete;
    Pictogram& operator=(const Pictogram&) = delete;

    bool isOpen() const { return font_ != nullptr; }
    const std::string& fontFile() const { return file_; }
    // True when the font draws the pictogram (variation selectors and joiners aside).
    bool has(const std::vector<uint32_t>& codePoints);
    // The glyph in colour, trimmed to its drawn pixels; empty when the font lacks it.
    engine::Image render(const std::vector<uint32_t>& codePoints);

  private:
    static uint32_t baseOf(const std::vector<uint32_t>& codePoints);

    std::string file_;
    _TTF_Font* font_ = nullptr;
    std::map<uint32_t, engine::Image> cache_;
};

}  // namespace art
