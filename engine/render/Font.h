#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Image.h"

struct _TTF_Font;

namespace engine {

class PairKerning;

// One glyph drawn white with its coverage as alpha, ready to be tinted. Its measures are known as
// soon as it is measured; its picture may be drawn later, on a worker (see Font::measure).
struct Glyph {
    // Null for glyphs that draw nothing (space, control), and until the picture is drawn: read it
    // through Font::glyph or Font::image, which draw it first.
    std::shared_ptr<const Image> image;
    int offsetX = 0;  // left edge of the image relative to the pen position
    int advance = 0;
    int width = 0, height = 0;  // the picture's size, known before it is drawn
    bool ink = false;           // it has a picture
    bool drawn = false;         // the picture was drawn (or found to be empty)
    uint64_t used = 0;          // when its picture was last drawn or read (see FontCache::kGlyphBytes)
};

// One font file opened at one pixel size. Safe to use from one thread at a time per font; the
// glyph cache has its own lock. Its glyphs' measures are kept for good; their pictures within the
// cache's byte budget (FontCache::kGlyphBytes), so one dropped is drawn again when next needed.
class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int getSize() const { return size_; }
    int getAscent() const { return ascent_; }
    int getHeight() const { return height_; }      // ascent + descent
    int getLineSkip() const { return lineSkip_; }  // baseline to baseline
    const std::string& getPath() const { return path_; }

    // The glyph with its picture, drawn now when it was not yet (a copy: a worker may drop the
    // kept picture to stay within the budget).
    Glyph glyph(uint32_t codepoint);
    // The glyph's measures and picture size only: laying a text out needs no pixels, and drawing a
    // face's glyphs is most of a new screen's first frame. The pictures follow through image() or
    // drawPictures(), on whatever thread draws the text.
    const Glyph& measure(uint32_t codepoint);
    std::shared_ptr<const Image> image(uint32_t codepoint);
    // Draws the pictures of the glyphs not drawn yet (a worker does this for a label just laid out).
    void drawPictures(const std::vector<uint32_t>& codepoints);
    // Those of the code points whose pictures are not drawn yet.
    std::vector<uint32_t> undrawn(const std::vector<uint32_t>& codepoints);
    int kerning(uint32_t previous, uint32_t codepoint);
    // The width of one line of text from the glyphs' metrics, without drawing any of them.
    int measureWidth(const std::string& utf8);
    // How many glyphs any font has measured on the engine thread so far (a screen whose texts a worker
    // laid out ahead measures none when it builds them).
    static size_t engineThreadMeasures();

  private:
    friend class FontCache;
    // `ascentEm` above 0 lowers the line's top to that fraction of the size (see FontCache).
    Font(_TTF_Font* ttf, std::shared_ptr<const std::vector<uint8_t>> file,
         std::shared_ptr<PairKerning> kerning, std::string path, int size, float ascentEm);

    Glyph& measureLocked(uint32_t codepoint);
    void drawLocked(uint32_t codepoint, Glyph& glyph);
    // After a picture was kept, outside the font's lock (a trim locks each font in turn).
    static void trimIfOver();
    // Drops the pictures of the code points whose pictures were last used at the times given.
    size_t dropPictures(const std::vector<std::pair<uint32_t, uint64_t>>& oldest);

    _TTF_Font* ttf_;
    std::shared_ptr<const std::vector<uint8_t>> file_;  // the face's bytes, shared by every size
    std::string path_;
    int size_;
    int ascent_ = 0, height_ = 0, lineSkip_ = 0;
    int cropTop_ = 0;                      // rows of each rendered glyph above the line's top
    int faceAscent_ = 0, faceHeight_ = 0;  // the face's own, before the crop
    std::mutex mutex_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    size_t pictureBytes_ = 0;  // of the pictures kept in glyphs_
    std::shared_ptr<PairKerning> kerning_;
};

// Opens fonts by the names the screens use. "fonts.json" (an asset) maps each name to a file;
// a name it lacks is tried as an asset path, then the fallback face is used and the miss is logged
// once per name. Its "metrics" object may tune a file so it stands in for the face it replaces:
// "scale" multiplies the size it is opened at (a display face whose glyphs fill the whole em), and
// "ascent" (a fraction of the size) lowers a line top that leaves more room above the capitals than
// the text boxes were made for.
class FontCache {
  public:
    static FontCache& getInstance();

    // Font sizes are rounded to whole pixels (at least 1). A size not open yet is opened outside the
    // cache's lock, so a worker opening one never holds up a thread asking for another.
    std::shared_ptr<Font> getFont(const std::string& fontName, float size);
    // Whether that font is open at that size already (getFont would open nothing).
    bool isOpen(const std::string& fontName, float size);
    // The file a font name resolves to; empty when none is found.
    std::string resolveFontFile(const std::string& fontName);
    // Forgets the map and the open fonts (tests point the locator elsewhere).
    void reset();

    // The glyph pictures of every font, open or still held by a label, are kept within this many
    // bytes (four a pixel): a label stepping through sizes or a text of many scripts would otherwise
    // keep every glyph it ever drew. Once over, the least recently used go, down to three quarters.
    static constexpr size_t kGlyphBytes = 4u << 20;
    // The bytes of the glyph pictures kept now.
    static size_t glyphBytes();

    // Told the file and pixel size of every font opened on the engine thread (a screen's entry held up
    // by it), so the tests can name what a screen's list missed. Any thread may set it; it is called
    // outside the cache's lock.
    using OpenObserver = std::function<void(const std::string& path, int pixels)>;
    static void setEngineThreadOpenObserver(OpenObserver observer);

  private:
    FontCache() = default;
    void loadMapLocked();
    std::string resolveLocked(const std::string& fontName);
    struct Metrics {
        float scale = 1.f;
        float ascent = 0.f;
        int hinting = -1;  // a TTF_HINTING_* mode; below 0 the default
    };
    // The path, tuning and pixel size a name and size open as, and the key of that open font.
    struct Wanted {
        std::string path;
        Metrics tuned;
        int px = 1;
        std::string key;
    };
    Wanted wantedLocked(const std::string& fontName, float size);
    // Opens outside the cache's lock (reading the face's file first when no size of it is open).
    std::shared_ptr<Font> open(const std::string& path, int px, const Metrics& tuned);
    friend class Font;
    // Drops the least recently used glyph pictures until they fit the budget again.
    void trimGlyphs();
    // A face's file read once, with the kerning read from the same bytes; both shared by every size.
    struct FaceFile {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        std::shared_ptr<PairKerning> kerning;
    };
    FaceFile file(const std::string& path);

    std::mutex mutex_;
    bool mapLoaded_ = false;
    std::unordered_map<std::string, std::string> map_;
    std::unordered_map<std::string, Metrics> metrics_;  // by file
    std::string fallback_;
    std::unordered_map<std::string, std::string> resolved_;
    // Each face's file read once; every size opens from these bytes.
    std::unordered_map<std::string, FaceFile> files_;
    // Open sizes with their glyph pictures, kept across screens; the least recently asked goes first
    // once there are too many.
    struct OpenFont {
        std::shared_ptr<Font> font;
        uint64_t used = 0;
    };
    std::unordered_map<std::string, OpenFont> open_;
    uint64_t useClock_ = 0;
    // Every font made, open or not, whose glyph pictures the budget covers.
    std::vector<std::weak_ptr<Font>> made_;
    std::mutex trimMutex_;  // one trim at a time; never held with the cache's own lock
};

}  // namespace engine
