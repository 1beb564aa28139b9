#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
struct LabelArt;

// Text in a TTF/OTF font. Font names resolve through the font map ("fonts.json"). Without
// dimensions the label is as wide as its longest line; with a width it wraps at that width; with a
// width and height the text is aligned inside that box. The content size always reflects the laid
// out text. The text colour is separate from the node's tint (both apply). The rendered text is
// cached until the text, font, size, box or alignment changes.
class Label : public Node {
  public:
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                                float fontSize, const Size& dimensions = Size::zero(),
                                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static std::shared_ptr<Label> create() { return createWithTTF("", "", 12.f); }

    virtual bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    // A width of 0 means no wrapping; a height of 0 follows the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // A drop shadow: colour, offset in points (y up) and blur radius in pixels.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void disableShadow();
    bool isShadowEnabled() const { return shadow_; }
    const Size& getShadowOffset() const { return shadowOffset_; }

    // An outline of the given colour around every glyph, `width` pixels wide (1 to 16), drawn under
    // the text.
    void enableOutline(const Color4B& color, int width = 1);
    void disableOutline();
    bool isOutlineEnabled() const { return outline_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineWidth() const { return outlineWidth_; }

    // A soft halo of the given colour around the text, drawn under it.
    void enableGlow(const Color4B& color);
    void disableGlow();
    bool isGlowEnabled() const { return glow_; }
    const Color4B& getGlowColor() const { return glowColor_; }

    // Slanted text: each line leans right by kItalicSlant of its height, about its middle.
    void enableItalics();
    void disableItalics();
    bool isItalicsEnabled() const { return italics_; }
    static constexpr float kItalicSlant = 0.2f;

    // Removes every text effect (shadow, outline, glow, italics).
    void disableEffect();

    // Fits a text to its box (a width and a height): it wraps at the width; when its lines are still
    // taller than the box, the font shrinks a point at a time down to `minFontSize`; when even that is
    // too tall, the lines that fit are shown and the last of them ends in an ellipsis. 0 turns it off.
    void setFitToBox(float minFontSize);
    bool isFitToBox() const { return fitFloor_ > 0.f; }
    // The size the text is drawn at (below getFontSize once a fit shrank it).
    float getDrawnFontSize() const { return drawnSize_; }
    // The text drawn: the label's own, or its fitted beginning and an ellipsis.
    const std::string& getDrawnString() const { return drawn_; }

    // One-off fits for a text that stays whole (no ellipsis); a text that already fits is left as it is.
    // How the font shrinks while a text is too big for its room.
    struct FontFit {
        // The room; a side of 0 sets no limit that way.
        Size box;
        // The width the text wraps at while it is measured; 0 measures it on its own lines.
        float wrapWidth = 0.f;
        // Each pass multiplies the size by this (below 1).
        float step = 0.95f;
        // No pass takes the size below this.
        float minFontSize = 0.f;
        // Laid-out sizes are whole pixels: how far over the room still fits.
        float slack = 0.f;
    };
    // Lowers the font size a step at a time until the text fits the fit's room or the next step would
    // go below its floor.
    void shrinkFontToFit(const FontFit& fit);
    // The size shrinkFontToFit gives that text in that font from `fontSize`. It reads only fonts, so any
    // thread may ask; a walk once made is kept with the known fits, so a label that asks again after a
    // worker did lays out only at the size found.
    static float shrunkFontSize(const std::string& text, const std::string& fontName, float fontSize,
                                const FontFit& fit);
    // One line: when the text on its own lines is wider than `width`, the size drops in proportion (a
    // second pass takes what glyphs that do not narrow in proportion leave over).
    void shrinkFontToWidth(float width);
    // The size shrinkFontToWidth gives that text in that font from `fontSize`. It reads only fonts, so
    // any thread may ask (a worker sizes a text that the engine thread then lays out once, at its size).
    static float fontSizeForWidth(const std::string& text, const std::string& fontName, float fontSize,
                                  float width);
    // What a label of these settings lays out, done ahead on any thread: its font opened, its glyphs
    // measured and drawn, and its fit to the box found (`fitFloor` as setFitToBox), so a label made with
    // the same settings on the engine thread finds all of it ready.
    struct TextSpec {
        TextSpec(std::string text, std::string fontName, float fontSize, Size dimensions = Size::zero(),
                 TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::TOP,
                 float fitFloor = 0.f)
            : text(std::move(text)),
              fontName(std::move(fontName)),
              fontSize(fontSize),
              dimensions(dimensions),
              hAlignment(h),
              vAlignment(v),
              fitFloor(fitFloor) {}
        std::string text;
        std::string fontName;
        float fontSize = 12.f;
        Size dimensions;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
        float fitFloor = 0.f;
        // A label that lowers its size with shrinkFontToFit(shrink) first: the walk is made ahead too, and
        // the text laid out at the size it finds.
        std::optional<FontFit> shrink;
    };
    static void prepare(const TextSpec& wanted);
    // Whether what prepare() makes is made already: the font open at its size and a fit to the box
    // known (the glyphs' measures stay with their open font).
    static bool isPrepared(const TextSpec& wanted);
    // Forgets every fit found so far (each label then finds its own again), for tests.
    static void forgetFits();
    // The size a fit draws at and the text it draws.
    struct TextFit {
        float size = 0.f;
        std::string drawn;
    };
    // Scales the label (its node, not its font) so its text is drawn `width` wide, when it is drawn
    // wider than `limit` (0: the width itself); a text within the limit keeps the scale it has.
    void scaleDownToWidth(float width, float limit = 0.f);
    // The same for the text's height.
    void scaleDownToHeight(float height, float limit = 0.f);

    int getLineCount() const { return layout_.getLineCount(); }
    // The lines and letter places as drawn (pixels from the top-left of the content box, y down).
    const TextLayout& getLayout() const { return layout_; }
    float getLineHeight() const { return font_ ? float(font_->getLineSkip()) : 0.f; }

    // Letters, one per character of the text. A letter that draws nothing (space, line break) is
    // null. Once a letter is asked for, the label draws letter by letter, so changes to a letter's
    // colour, scale, position or visibility show. A text change makes new letters.
    int getStringLength() const { return static_cast<int>(layout_.letters().size()); }
    Sprite* getLetter(int index);

    void draw(DrawContext& ctx, const AffineTransform& world) override;

  private:
    void relayout();
    // Lays the text out as a fit found before for the same settings has it; false when none is known.
    bool takeKnownFit();
    // Shrinks, then cuts the text (see setFitToBox) until its lines fit the box.
    void fitToBox();
    static bool fitsToBox(const std::string& text, const Size& box, float floor);
    static std::string fitKey(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& box, TextHAlignment h, TextVAlignment v, float floor);
    static std::optional<TextFit> knownFit(const std::string& key);
    // The walk itself, every step measured as a label at that size would be.
    static float walkFontSize(const std::string& text, const std::string& fontName, float fontSize,
                              const FontFit& fit);
    static void keepFit(const std::string& key, const TextFit& fit);
    // The fit of a text whose layout at `fontSize` is `layout`; leaves `font` and `layout` as drawn.
    static TextFit fitText(std::shared_ptr<Font>& font, TextLayout& layout, const std::string& text,
                           const std::string& fontName, float fontSize, const Size& box, TextHAlignment h,
                           TextVAlignment v, float floor);
    void makeLetters();
    // Finds or starts the pictures for the current text and effects.
    void makeArt();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    float fitFloor_ = 0.f;
    float drawnSize_ = 12.f;
    std::string drawn_;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::white();

    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    int shadowBlur_ = 0;

    bool outline_ = false;
    Color4B outlineColor_;
    int outlineWidth_ = 1;
    bool glow_ = false;
    Color4B glowColor_;
    bool italics_ = false;

    std::shared_ptr<Font> font_;
    TextLayout layout_;
    // The text's pictures (white text and its effect alphas), shared by every label of the same
    // text, font, box and effects, and made on a worker while the frame is drawn.
    std::shared_ptr<const LabelArt> art_;
    bool lettersActive_ = false;
    std::vector<std::shared_ptr<Sprite>> letters_;
};

}  // namespace engine
