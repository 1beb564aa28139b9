/*
 * Lays out a string in a font, optionally shrunk or cut to a box, and draws it with shadow, glow,
 * outline and slant. Setters that change the layout end in relayout(), which rebuilds the layout
 * and content size and drops art_; draw() has makeArt() fetch the pictures again when needed and
 * applies colours and offsets itself. Once getLetter() has turned letters on, they are drawn as
 * separate sprites instead of one text picture. Results of the size searches are shared by all
 * labels, and with prepare(), in one map guarded by fitsMutex, so a text measured in advance is
 * not searched again.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/base/WorkerPool.h"
#include "engine/scene/LabelArtCache.h"
#include "engine/scene/LabelLayouts.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Null when the node's own init fails or the font cannot be had, so callers must check the result.
std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, const Size& dimensions, TextHAlignment h,
                                            TextVAlignment v) {
    auto label = std::make_shared<Label>();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, h, v))
        return nullptr;
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2::anchorMiddle());
    text_ = text;
    fontName_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = h;
    vAlign_ = v;
    relayout();
    // relayout() leaves font_ null when the font cache has none for this name and size, and that
    // is what makes the label fail.
    return font_ != nullptr;
}

// Brings everything that depends on text, font, box or alignment up to date. It starts from the
// size and text asked for, not the fitted ones, so a label once shrunk can grow back when its text
// gets shorter.
void Label::relayout() {
    font_ = FontCache::getInstance().getFont(fontName_, fontSize_);
    drawnSize_ = fontSize_;
    drawn_ = text_;
    if (font_) {
        // On success takeKnownFit() has already rebuilt layout_ at the known size. On failure it
        // has changed nothing, so the plain layout and the search go ahead from the font fetched
        // above.
        if (!takeKnownFit()) {
            LabelLayouts::getInstance().build(font_, text_, dimensions_.width, dimensions_, hAlign_, vAlign_,
                                              layout_);
            fitToBox();
        }
        // The layout read only the glyphs' measures: a worker draws the new pictures while the
        // screen goes on building, before the text's own picture needs them.
        if (auto missing = font_->undrawn(layout_.inkedCodepoints()); !missing.empty())
            WorkerPool::shared().submit(
                [font = font_, missing = std::move(missing)] { font->drawPictures(missing); });
    } else {
        // Without a font the content size becomes zero and draw() returns early.
        layout_ = TextLayout();
    }
    // The pictures show the former layout; the next draw makes new ones, so several setters in a
    // row cost one set of pictures.
    art_.reset();
    setContentSize({float(layout_.getWidth()), float(layout_.getHeight())});
    // Replaces the letter sprites, so pointers from an earlier getLetter() must not be kept across
    // a change of text, font, box or alignment.
    if (lettersActive_)
        makeLetters();
}

namespace {
// Writes one code point as one to four bytes. The ellipsis 0x2026 takes the three-byte branch:
// 0xE0 | 2, 0x80 | 0 and 0x80 | 0x26 give E2 80 A6.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Fits found so far, by everything a fit reads, so a label laid out again (or one a worker prepared)
// skips the shrinking. A fit reads only fonts, which do not change; the few hundred a session makes are
// short texts, and the map starts afresh when it is full.
constexpr size_t kKnownFits = 1024;
// Guards the map below, which worker threads use through prepare() while labels are laid out.
std::mutex fitsMutex;
std::unordered_map<std::string, Label::TextFit>& fits() {
    // Allocated once and not freed, so it outlives static destruction and a thread still running
    // at exit can use it.
    static auto* map = new std::unordered_map<std::string, Label::TextFit>();
    return *map;
}

}  // namespace

// Whether fitting applies at all: it needs a floor above zero, a box limited in both directions
// and some text. A floor of 0 turns it off.
bool Label::fitsToBox(const std::string& text, const Size& box, float floor) {
    return floor > 0.f && box.width > 0.f && box.height > 0.f && !text.empty();
}

// The numbers come first as raw bytes of fixed length, so they need no separators. The zero byte
// keeps name and text apart; otherwise "ab" with "c" and "a" with "bc" would give one key.
// Anything new that a fit depends on must be added here.
std::string Label::fitKey(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& box, TextHAlignment h, TextVAlignment v, float floor) {
    const float numbers[] = {fontSize, box.width, box.height, floor, float(int(h)), float(int(v))};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += fontName;
    key += '\0';
    key += text;
    return key;
}

// Returns a copy, because another thread may clear the map as soon as the lock is released.
std::optional<Label::TextFit> Label::knownFit(const std::string& key) {
    std::lock_guard<std::mutex> lock(fitsMutex);
    const auto it = fits().find(key);
    if (it == fits().end())
        return std::nullopt;
    return it->second;
}

void Label::forgetFits() {
    std::lock_guard<std::mutex> lock(fitsMutex);
    fits().clear();
}

void Label::keepFit(const std::string& key, const TextFit& fit) {
    std::lock_guard<std::mutex> lock(fitsMutex);
    if (fits().size() >= kKnownFits)
        fits().clear();
    fits()[key] = fit;
}

// Expects `layout` to be built already from `text` with `font` at `fontSize`. Both are changed in
// place and end up matching the returned size and text.
Label::TextFit Label::fitText(std::shared_ptr<Font>& font, TextLayout& layout, const std::string& text,
                              const std::string& fontName, float fontSize, const Size& box, TextHAlignment h,
                              TextVAlignment v, float floor) {
    TextFit fit{fontSize, text};
    const int boxHeight = static_cast<int>(std::ceil(box.height));
    auto build = [&](const std::string& drawn) {
        fit.drawn = drawn;
        layout.build(*font, drawn, box.width, box, h, v);
    };
    // Smaller, a point at a time, while the lines are taller than the box.
    while (layout.getTextHeight() > boxHeight && fit.size > floor) {
        // The last step is cut to the floor: from 20 with a floor of 17.5 the sizes tried are 19,
        // 18 and 17.5. If a size cannot be opened, the search stays at the last one that could.
        auto smaller = FontCache::getInstance().getFont(fontName, std::max(floor, fit.size - 1.f));
        if (!smaller)
            break;
        fit.size = std::max(floor, fit.size - 1.f);
        font = smaller;
        build(text);
    }
    if (layout.getTextHeight() <= boxHeight)
        return fit;
    // Still too tall at the floor: the lines that fit (at least one), the last ending in an ellipsis.
    const int lines = std::max(1, (boxHeight - font->getHeight()) / std::max(1, font->getLineSkip()) + 1);
    std::vector<uint32_t> cps = TextLayout::decodeUtf8(text);
    size_t keep = cps.size();
    // Entry i of the layout's letters is taken to be code point i, so the first letter on a line
    // past the limit marks where to cut.
    for (size_t i = 0; i < layout.letters().size() && i < cps.size(); ++i)
        if (layout.letters()[i].line >= lines) {
            keep = i;
            break;
        }
    // Trailing blanks go first, so the ellipsis follows a letter. If the ellipsis itself pushes
    // the text onto one line too many, another letter is given up and the layout built again.
    // `keep` falls each round, so the loop ends, at the latest with the ellipsis alone.
    while (true) {
        while (keep > 0 && (cps[keep - 1] == ' ' || cps[keep - 1] == '\n')) --keep;
        std::string drawn;
        for (size_t i = 0; i < keep; ++i) appendUtf8(drawn, cps[i]);
        appendUtf8(drawn, 0x2026);
        build(drawn);
        if (layout.getLineCount() <= lines || keep == 0)
            return fit;
        --keep;
    }
}

// Negative floors count as 0, which switches fitting off and lays the text out at its full size
// again.
void Label::setFitToBox(float minFontSize) {
    minFontSize = std::max(0.f, minFontSize);
    if (minFontSize == fitFloor_)
        return;
    fitFloor_ = minFontSize;
    relayout();
}

bool Label::takeKnownFit() {
    if (!fitsToBox(text_, dimensions_, fitFloor_))
        return false;
    const auto known =
        knownFit(fitKey(text_, fontName_, fontSize_, dimensions_, hAlign_, vAlign_, fitFloor_));
    if (!known)
        return false;
    // At an unchanged size relayout() has already fetched the right font. Otherwise the new one is
    // checked before any member is touched, so returning false leaves the label ready for the
    // normal search.
    if (known->size != fontSize_) {
        auto font = FontCache::getInstance().getFont(fontName_, known->size);
        if (!font)
            return false;
        font_ = std::move(font);
    }
    drawnSize_ = known->size;
    drawn_ = known->drawn;
    // Built from the text as drawn, which may be cut and end in an ellipsis, while text_ keeps the
    // whole string.
    layout_.build(*font_, drawn_, dimensions_.width, dimensions_, hAlign_, vAlign_);
    return true;
}

// Needs layout_ to be freshly built from text_ with font_, since fitText() starts from its height.
void Label::fitToBox() {
    if (!fitsToBox(text_, dimensions_, fitFloor_))
        return;
    const TextFit fit =
        fitText(font_, layout_, text_, fontName_, fontSize_, dimensions_, hAlign_, vAlign_, fitFloor_);
    drawnSize_ = fit.size;
    drawn_ = fit.drawn;
    // Stored under the size asked for, not the one found, because that is what the next label will
    // look up.
    keepFit(fitKey(text_, fontName_, fontSize_, dimensions_, hAlign_, vAlign_, fitFloor_), fit);
}

namespace {
// Font walks share the map with box fits; the "walk" prefix keeps the two kinds of result apart.
std::string walkKey(const std::string& text, const std::string& fontName, float fontSize,
                    const Label::FontFit& fit) {
    const float numbers[] = {fontSize, fit.box.width,   fit.box.height, fit.wrapWidth,
                             fit.step, fit.minFontSize, fit.slack};
    std::string key = "walk";
    key += '\0';
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += fontName;
    key += '\0';
    key += text;
    return key;
}

// The text as laid out at the size its walk found.
Label::TextSpec shrunkSpec(const Label::TextSpec& wanted, float size) {
    Label::TextSpec at = wanted;
    at.fontSize = size;
    at.shrink.reset();
    return at;
}
}  // namespace

// Does a label's costly work without a label: opens the font, stores the walk and the fit, and
// draws missing glyph pictures on the calling thread. A label of the same spec then finds the
// results in the caches.
void Label::prepare(const TextSpec& wanted) {
    if (wanted.shrink) {
        prepare(shrunkSpec(wanted,
                           shrunkFontSize(wanted.text, wanted.fontName, wanted.fontSize, *wanted.shrink)));
        return;
    }
    auto font = FontCache::getInstance().getFont(wanted.fontName, wanted.fontSize);
    if (!font)
        return;
    TextLayout layout;
    layout.build(*font, wanted.text, wanted.dimensions.width, wanted.dimensions, wanted.hAlignment,
                 wanted.vAlignment);
    if (fitsToBox(wanted.text, wanted.dimensions, wanted.fitFloor)) {
        const std::string key = fitKey(wanted.text, wanted.fontName, wanted.fontSize, wanted.dimensions,
                                       wanted.hAlignment, wanted.vAlignment, wanted.fitFloor);
        if (!knownFit(key))
            keepFit(key, fitText(font, layout, wanted.text, wanted.fontName, wanted.fontSize,
                                 wanted.dimensions, wanted.hAlignment, wanted.vAlignment, wanted.fitFloor));
    }
    if (auto missing = font->undrawn(layout.inkedCodepoints()); !missing.empty())
        font->drawPictures(missing);
}

// Only looks things up and measures nothing. A shrinking text needs its walk stored and the text
// at the walked size prepared too. It answers for fonts and fits; glyph pictures may still be
// undrawn.
bool Label::isPrepared(const TextSpec& wanted) {
    if (wanted.shrink) {
        const auto walked = knownFit(walkKey(wanted.text, wanted.fontName, wanted.fontSize, *wanted.shrink));
        return walked && isPrepared(shrunkSpec(wanted, walked->size));
    }
    if (!FontCache::getInstance().isOpen(wanted.fontName, wanted.fontSize))
        return false;
    return !fitsToBox(wanted.text, wanted.dimensions, wanted.fitFloor) ||
           knownFit(fitKey(wanted.text, wanted.fontName, wanted.fontSize, wanted.dimensions,
                           wanted.hAlignment, wanted.vAlignment, wanted.fitFloor));
}

namespace {
// A letter's advance and its kerning are whole pixels rounded from the face's own measures scaled to
// the size, each within half a pixel of that exact share; twice the sum leaves room for a face hinted
// harder than the light hinting the fonts open with.
constexpr float kLetterRounding = 2.f;

// Each line's pen width up to its last letter that draws (a part of the laid-out width) and how many
// letters that takes.
std::vector<std::pair<int, int>> penWidths(const TextLayout& laid) {
    std::vector<std::pair<int, int>> lines(size_t(std::max(0, laid.getLineCount())), {0, 0});
    int index = 0, lineStart = 0, line = -1;
    for (const TextLayout::Letter& letter : laid.letters()) {
        if (letter.line != line) {
            line = letter.line;
            lineStart = index;
        }
        ++index;
        // Blanks are counted but do not set the width, so those at a line's end drop out. In "ab c
        // " the last entry is written at c, with 4 letters, the inner space included. A line of
        // blanks stays at {0, 0}.
        if (letter.codepoint == ' ' || letter.codepoint == '\n' || size_t(line) >= lines.size())
            continue;
        lines[size_t(line)] = {letter.x + letter.advance, index - lineStart};
    }
    return lines;
}
}  // namespace

// Changes the label's own font size for good, unlike setFitToBox(), which searches again from the
// asked size at each layout. A shorter text set later does not grow back.
void Label::shrinkFontToFit(const FontFit& fit) {
    const float size = shrunkFontSize(text_, fontName_, fontSize_, fit);
    if (size != fontSize_)
        setFontSize(size);
}

float Label::shrunkFontSize(const std::string& text, const std::string& fontName, float fontSize,
                            const FontFit& fit) {
    const std::string key = walkKey(text, fontName, fontSize, fit);
    if (const auto walked = knownFit(key))
        return walked->size;
    const float size = walkFontSize(text, fontName, fontSize, fit);
    // The text is stored only to fill the struct; readers of a walk use the size alone.
    keepFit(key, TextFit{size, text});
    return size;
}

float Label::walkFontSize(const std::string& text, const std::string& fontName, float fontSize,
                          const FontFit& fit) {
    // Measured as a label of the text at that size would be, without making one: a layout needs only
    // the glyphs' measures (no pictures, no node). Sizes that round to the same open font lay out the
    // same, so they are measured once.
    std::shared_ptr<Font> measured;
    // Together with `measured` this remembers the last answer. Holding the font keeps it alive, so
    // equal pointers really mean the same font.
    bool measuredFits = true;
    TextLayout laid;
    auto fits = [&](float size) {
        auto font = FontCache::getInstance().getFont(fontName, size);
        // A size that cannot be opened counts as fitting, which ends the walk there.
        if (!font)
            return true;
        if (font == measured)
            return measuredFits;
        measured = std::move(font);
        laid.build(*measured, text, fit.wrapWidth, Size(fit.wrapWidth, 0), TextHAlignment::LEFT,
                   TextVAlignment::TOP);
        // A box side of zero or less sets no limit in that direction, and the slack is allowed on
        // top of either limit.
        measuredFits = (fit.box.width <= 0 || float(laid.getWidth()) <= fit.box.width + fit.slack) &&
                       (fit.box.height <= 0 || float(laid.getHeight()) <= fit.box.height + fit.slack);
        return measuredFits;
    };
    float size = fontSize;
    // A step of 1 or more would never get smaller and the loop below might not end; written as a
    // negation, the test also catches a step that is not a number.
    if (fits(size) || !(fit.step < 1.f) || !(size > 0))
        return size;
    // On its own lines, a line scaled from the first size is wider than the room at the sizes where
    // even its least width (every letter rounded down the most) is: those steps are passed unmeasured.
    // The least width at a size: the font opened at p0 pixels for the first size opens at least at
    // size * (p0 - 1/2) / first - 1/2 pixels for this one.
    std::vector<std::pair<int, int>> lines;
    int firstPixels = 0;
    // With wrapping the line breaks move as the size changes, so the first widths say nothing
    // about later ones. firstPixels then stays 0 and tooWide() rules nothing out.
    if (fit.wrapWidth <= 0 && fit.box.width > 0 && measured) {
        lines = penWidths(laid);
        firstPixels = measured->getSize();
    }
    const float first = size;
    auto tooWide = [&](float at) {
        const float pixels = at * (float(firstPixels) - 0.5f) / first - 0.5f;
        if (firstPixels <= 0 || pixels <= 0)
            return false;
        for (const auto& [width, letters] : lines) {
            const float rounding = kLetterRounding * float(letters);
            if ((float(width) - rounding) * pixels / float(firstPixels) - rounding >
                fit.box.width + fit.slack)
                return true;
        }
        return false;
    };
    // The next size is checked against the minimum before it is taken: from 20 with step 0.9 and
    // minimum 17 the walk reaches 18 and stops, as 16.2 is too small. The last size is returned
    // even if the text still does not fit.
    while (size * fit.step >= fit.minFontSize && size > 0) {
        size *= fit.step;
        if (tooWide(size))
            continue;
        if (fits(size))
            break;
    }
    return size;
}

void Label::shrinkFontToWidth(float width) {
    const float size = fontSizeForWidth(text_, fontName_, fontSize_, width);
    if (size != fontSize_)
        setFontSize(size);
}

// A width of zero or less, or a font that cannot be opened, leaves the size as it is.
float Label::fontSizeForWidth(const std::string& text, const std::string& fontName, float fontSize,
                              float width) {
    // Glyphs do not narrow quite in proportion to their size: a second pass takes what is left over.
    for (int pass = 0; pass < 2 && width > 0; ++pass) {
        auto font = FontCache::getInstance().getFont(fontName, fontSize);
        if (!font)
            return fontSize;
        // As wide as a label of the text on its own lines.
        TextLayout plain;
        plain.build(*font, text, 0.f, Size::zero(), TextHAlignment::LEFT, TextVAlignment::TOP);
        const float natural = float(plain.getWidth());
        if (natural <= width)
            return fontSize;
        // A text 200 wide at size 30 goes to 22.5 for a width of 150. If it then measures 153, the
        // second pass gives about 22.06; that result is not measured again.
        fontSize = fontSize * width / natural;
    }
    return fontSize;
}

// Scales the node and leaves the font alone. `limit` lets a small excess pass: with width 100 and
// limit 120 a text 110 wide at scale 1 is untouched, while one 130 wide gets the scale 100 / 130.
// The new scale replaces the old one.
void Label::scaleDownToWidth(float width, float limit) {
    const float own = getContentSize().width;
    if (own > 0 && own * getScaleX() > (limit > 0 ? limit : width))
        setScale(width / own);
}

void Label::scaleDownToHeight(float height, float limit) {
    const float own = getContentSize().height;
    if (own > 0 && own * getScaleY() > (limit > 0 ? limit : height))
        setScale(height / own);
}

// The equal case returns early because relayout() would throw away the pictures and letter sprites
// for nothing.
void Label::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& fontFile) {
    if (fontFile == fontName_)
        return;
    fontName_ = fontFile;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_)
        return;
    fontSize_ = size;
    relayout();
}

// The pictures carry no colour, so art_ stays. Letter sprites hold their own, so they are all
// overwritten, including any coloured one by one.
void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    for (auto& l : letters_) {
        if (!l)
            continue;
        l->setColor(color.rgb());
        l->setOpacity(color.a);
    }
}

void Label::setDimensions(float width, float height) {
    Size d(std::max(0.f, width), std::max(0.f, height));
    if (d == dimensions_)
        return;
    dimensions_ = d;
    relayout();
}

void Label::setAlignment(TextHAlignment h) {
    setAlignment(h, vAlign_);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_)
        return;
    hAlign_ = h;
    vAlign_ = v;
    relayout();
}

// Only turning the shadow on or changing its blur needs new pictures; colour and offset are
// applied in draw(). The comparison must come before the members are assigned.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    if (!shadow_ || std::clamp(blurRadius, 0, 32) != shadowBlur_)
        art_.reset();
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = std::clamp(blurRadius, 0, 32);
}

void Label::disableShadow() {
    if (shadow_)
        art_.reset();
    shadow_ = false;
}

void Label::enableOutline(const Color4B& color, int width) {
    // A width of 0 still gives an outline of 1; only disableOutline() takes it away.
    width = std::clamp(width, 1, 16);
    if (!outline_ || width != outlineWidth_)
        art_.reset();
    outline_ = true;
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Label::disableOutline() {
    if (outline_)
        art_.reset();
    outline_ = false;
}

// The halo's radius follows from the drawn font size in makeArt(), so a new colour alone keeps the
// pictures.
void Label::enableGlow(const Color4B& color) {
    if (!glow_)
        art_.reset();
    glow_ = true;
    glowColor_ = color;
}

void Label::disableGlow() {
    if (glow_)
        art_.reset();
    glow_ = false;
}

// The slant is a transform applied in draw(), so neither layout nor pictures depend on it.
void Label::enableItalics() {
    italics_ = true;
}

void Label::disableItalics() {
    italics_ = false;
}

void Label::disableEffect() {
    disableShadow();
    disableOutline();
    disableGlow();
    disableItalics();
}

// Makes one entry per letter of the layout, with null for those that draw nothing, so an index
// into the text is also an index here. The sprites are not added as children; draw() paints them
// itself.
void Label::makeLetters() {
    letters_.clear();
    const float h = getContentSize().height;
    for (const auto& L : layout_.letters()) {
        if (!L.drawn()) {
            letters_.push_back(nullptr);
            continue;
        }
        auto sprite = Sprite::createWithTexture(Texture::create(layout_.image(L)));
        if (sprite) {
            // The layout counts down from the top and nodes count up from the bottom: in a label
            // 40 high, a letter at y 10 and 12 high has its centre at 40 - 16 = 24.
            sprite->setPosition(L.x + L.width * 0.5f, h - (L.y + L.height * 0.5f));
            sprite->setColor(textColor_.rgb());
            sprite->setOpacity(textColor_.a);
        }
        letters_.push_back(sprite);
    }
}

// The first call for a valid index switches the label to drawing by letter, so callers can move or
// colour single letters. Null means the index is out of range or that the letter has no sprite,
// such as a space.
Sprite* Label::getLetter(int index) {
    if (index < 0 || index >= getStringLength())
        return nullptr;
    if (!lettersActive_) {
        lettersActive_ = true;
        makeLetters();
    }
    return letters_[size_t(index)].get();
}

void Label::makeArt() {
    // Only effects that are on are filled in, so a leftover blur or width of a disabled one does
    // not lead to a separate cache entry.
    LabelArtCache::Effects e;
    if (shadow_)
        e.shadowBlur = shadowBlur_;
    if (outline_)
        e.outlineWidth = outlineWidth_;
    // The halo grows with the font: about a seventh of its size grown solid, as much again faded.
    if (glow_)
        e.glowRadius = std::clamp(int(std::lround(drawnSize_ * 0.15f)), 2, 12);
    auto& cache = LabelArtCache::getInstance();
    // The key takes the fitted font and text but no colours, so labels that differ only in colour
    // can share pictures.
    art_ =
        cache.get(LabelArtCache::makeKey(*font_, drawn_, dimensions_.width, dimensions_, hAlign_, vAlign_, e),
                  layout_, font_, e);
}

void Label::draw(DrawContext& ctx, const AffineTransform& nodeWorld) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    // The font check also protects makeArt(), which dereferences font_.
    if (!r || !font_ || layout_.getWidth() <= 0 || layout_.getHeight() <= 0)
        return;
    const Color3B tint = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    if (!art_)
        makeArt();
    const LabelArt& art = *art_;
    const Size& cs = getContentSize();
    // Italics lean the whole drawing (effects included) about the box's middle line.
    AffineTransform world = nodeWorld;
    if (italics_) {
        const float k = kItalicSlant;
        // Shifts x by k * (y - height / 2): nothing moves at the middle line, and in a box 40 high
        // the top goes 20k one way and the bottom 20k the other.
        world = nodeWorld * AffineTransform(1.f, 0.f, k, 1.f, -k * cs.height * 0.5f, 0.f);
    }
    // An effect picture grown by `pad` pixels on every side, drawn under the text in its colour.
    auto drawEffect = [&](const Canvas::PendingTexture& t, int pad, const Size& offset, const Color4B& c) {
        if (!t.valid())
            return;
        const float p = float(pad);
        // Growing the box by the padding keeps the effect in register with the text: a 100 by 30
        // label with a pad of 4 draws a 108 by 38 picture from (-4, -4), plus the offset.
        Rect local(offset.width - p, offset.height - p, cs.width + 2 * p, cs.height + 2 * p);
        r->drawTexture(t, Size(float(art.width + 2 * pad), float(art.height + 2 * pad)), world, local,
                       Color4B(c.r, c.g, c.b, uint8_t(c.a * opacity / 255)));
    };
    // Later pictures cover earlier ones, so the shadow lies lowest, then glow, outline and the
    // text. Effects fade with the node's opacity but do not take its colour tint.
    if (shadow_)
        drawEffect(art.shadow, art.shadowPad, shadowOffset_, shadowColor_);
    if (glow_)
        drawEffect(art.glow, art.glowPad, Size(0, 0), glowColor_);
    if (outline_)
        drawEffect(art.outline, art.outlinePad, Size(0, 0), outlineColor_);
    // Adding 127 rounds to the nearest value: 128 * 128 gives 64, and 255 leaves the other factor
    // unchanged.
    auto mul = [](uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); };
    if (!lettersActive_) {
        Color4B m(mul(textColor_.r, tint.r), mul(textColor_.g, tint.g), mul(textColor_.b, tint.b),
                  uint8_t(textColor_.a * opacity / 255));
        r->drawTexture(art.text, Size(float(art.width), float(art.height)), world,
                       Rect(0, 0, cs.width, cs.height), m);
        return;
    }
    for (const auto& l : letters_) {
        if (!l || !l->isVisible() || !l->getTexture())
            continue;
        // The letter's own colour and opacity stand in for textColor_, which makeLetters() and
        // setTextColor() copied into it. The effects beneath still come from the whole text's
        // pictures and do not follow a moved letter.
        const Color3B lc = l->getColor();
        Color4B m(mul(lc.r, tint.r), mul(lc.g, tint.g), mul(lc.b, tint.b),
                  uint8_t(l->getOpacity() * opacity / 255));
        // Built on `world` rather than nodeWorld, so the letters lean along with the italics.
        AffineTransform lw = world * l->getNodeToParentTransform();
        const Size& ls = l->getContentSize();
        r->drawTexture(l->getTexture(), lw, Rect(0, 0, ls.width, ls.height), m);
    }
}

}  // namespace engine
