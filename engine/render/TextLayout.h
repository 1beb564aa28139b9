#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/platform/Image.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Lines and letter places of a text in one font: word wrap at a width, alignment in a box.
// Coordinates are pixels from the top-left of the text's box, y downwards.
class TextLayout {
  public:
    struct Letter {
        uint32_t codepoint = 0;
        int x = 0, y = 0;           // top-left of the glyph image (drawn letters) or pen position
        int width = 0, height = 0;  // glyph image size; 0 for letters that draw nothing
        int advance = 0;
        int line = 0;
        const Glyph* glyph = nullptr;  // owned by the font; its picture may not be drawn yet
        bool drawn() const { return glyph && glyph->ink; }
    };

    // maxWidth <= 0 wraps only at line breaks; a box dimension <= 0 follows the text. Only the glyphs'
    // measures are read: their pictures are drawn when the text is rendered (the font must outlive
    // the layout's use).
    void build(Font& font, const std::string& utf8, float maxWidth, Size box, TextHAlignment h,
               TextVAlignment v);

    const std::vector<Letter>& letters() const { return letters_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The lines' own height (ascent to descent of the first to the last); the box may be taller.
    int getTextHeight() const { return textHeight_; }
    int getLineCount() const { return lineCount_; }

    // White text with coverage alpha, the box's size; empty when the box is empty. Draws the glyphs'
    // pictures not drawn yet (on the thread that calls it).
    Image render() const;
    // A drawn letter's glyph picture (drawn now when it was not yet); null for the others.
    std::shared_ptr<const Image> image(const Letter& letter) const;
    // The code points whose pictures the text needs, once each.
    std::vector<uint32_t> inkedCodepoints() const;
    Font* getFont() const { return font_; }

    static std::vector<uint32_t> decodeUtf8(const std::string& s);

  private:
    Font* font_ = nullptr;
    std::vector<Letter> letters_;
    int width_ = 0, height_ = 0, lineCount_ = 0, textHeight_ = 0;
};

// Blurs the alpha of an image in place with a box filter of the given radius (repeated, close to
// a Gaussian); the image grows by the radius on every side first so the blur is not cut off.
Image blurAlpha(const Image& src, int radius);

// White with the alpha of `src` grown by `radius` pixels (a disc around every pixel, the maximum
// taken); the image grows by the radius on every side, as blurAlpha's does.
Image dilateAlpha(const Image& src, int radius);

}  // namespace engine
