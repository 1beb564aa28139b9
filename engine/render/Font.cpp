#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/PairKerning.h"

namespace engine {
namespace {

constexpr const char* kDefaultFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool ensureTtf() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = TTF_Init() == 0; });
    return ok;
}

// FreeType shares one library between all faces: opening and closing faces must not overlap, and a
// worker drawing text can drop the last reference to a font while the engine thread opens another.
std::mutex& faceLibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// The bytes of every font's kept glyph pictures, and the clock that orders their use.
constinit std::atomic<size_t> gGlyphBytes{0};
constinit std::atomic<uint64_t> gGlyphClock{0};
constinit std::atomic<size_t> gEngineThreadMeasures{0};

size_t pictureBytes(const Glyph& g) {
    return g.image ? size_t(g.image->getWidth()) * size_t(g.image->getHeight()) * 4 : 0;
}

std::mutex openObserverMutex;
FontCache::OpenObserver openObserver;

void noteEngineThreadOpen(const std::string& path, int px) {
    if (!isEngineThread())
        return;
    FontCache::OpenObserver observer;
    {
        std::lock_guard<std::mutex> lock(openObserverMutex);
        observer = openObserver;
    }
    if (observer)
        observer(path, px);
}

bool fileExists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

}  // namespace

Font::Font(_TTF_Font* ttf, std::shared_ptr<const std::vector<uint8_t>> file,
           std::shared_ptr<PairKerning> kerning, std::string path, int size, float ascentEm)
    : ttf_(ttf), file_(std::move(file)), path_(std::move(path)), size_(size), kerning_(std::move(kerning)) {
    ascent_ = faceAscent_ = TTF_FontAscent(ttf_);
    height_ = faceHeight_ = TTF_FontHeight(ttf_);
    lineSkip_ = TTF_FontLineSkip(ttf_);
    if (ascentEm > 0.f) {
        // Rendered glyphs keep the face's own ascent; their top rows are cut to match.
        cropTop_ =
            std::clamp(ascent_ - static_cast<int>(std::lround(ascentEm * float(size))), 0, height_ - 1);
        ascent_ -= cropTop_;
        height_ -= cropTop_;
        lineSkip_ -= cropTop_;
    }
}

Font::~Font() {
    gGlyphBytes -= pictureBytes_;
    if (ttf_) {
        std::lock_guard<std::mutex> lock(faceLibraryMutex());
        TTF_CloseFont(ttf_);
    }
}

Glyph& Font::measureLocked(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end())
        return it->second;
    if (isEngineThread())
        ++gEngineThreadMeasures;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf_, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
        g.offsetX = std::min(0, minx);
    }
    bool blank = cp < 0x21 || cp == 0x7F || cp == 0xA0 || maxx <= minx;
    if (!blank) {
        // The picture spans the glyph's ink across, from the pen at 0 or the ink left of it, and from
        // the line's top to its bottom or the ink beyond them, as the renderer draws a one-glyph line
        // (whose surface also runs on to the advance: those columns are blank and left out). Asking the
        // renderer for the size would shape the glyph as a text, which on a size just opened builds
        // the face's whole shaping plan on the engine thread.
        const int top = faceAscent_ - maxy;  // the ink's top row below the line's top
        const int w = std::max(0, maxx) - std::min(0, minx);
        const int h = std::max(faceHeight_, top + (maxy - miny)) - std::min(0, top);
        if (w > 0 && h > 0) {
            g.width = w;
            g.height = h - std::min(cropTop_, h - 1);
            g.ink = true;
        }
    }
    g.drawn = !g.ink;
    return glyphs_.emplace(cp, std::move(g)).first->second;
}

void Font::drawLocked(uint32_t cp, Glyph& g) {
    if (g.drawn)
        return;
    g.drawn = true;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf_, cp, SDL_Color{255, 255, 255, 255});
    if (!s)
        return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba)
        return;
    Image img;
    const int top = std::min(cropTop_, rgba->h - 1);
    // As wide as measured: the surface's columns past the ink are blank.
    const int across = std::min(rgba->w, g.width);
    if (g.width > 0 && img.initWithColor(g.width, rgba->h - top, Color4B::transparent())) {
        SDL_LockSurface(rgba);
        for (int y = 0; y < img.getHeight(); ++y) {
            std::memcpy(img.getData() + size_t(y) * g.width * 4,
                        static_cast<uint8_t*>(rgba->pixels) + size_t(y + top) * rgba->pitch,
                        size_t(across) * 4);
        }
        SDL_UnlockSurface(rgba);
        if (!img.empty()) {
            g.image = std::make_shared<const Image>(std::move(img));
            g.used = ++gGlyphClock;
            const size_t bytes = pictureBytes(g);
            pictureBytes_ += bytes;
            gGlyphBytes += bytes;
        }
    }
    SDL_FreeSurface(rgba);
}

void Font::trimIfOver() {
    if (gGlyphBytes.load(std::memory_order_relaxed) > FontCache::kGlyphBytes)
        FontCache::getInstance().trimGlyphs();
}

size_t Font::dropPictures(const std::vector<std::pair<uint32_t, uint64_t>>& oldest) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t freed = 0;
    for (const auto& [cp, used] : oldest) {
        auto it = glyphs_.find(cp);
        // One used again since the trim looked is kept.
        if (it == glyphs_.end() || !it->second.image || it->second.used != used)
            continue;
        freed += pictureBytes(it->second);
        it->second.image.reset();
        it->second.drawn = false;
    }
    if (freed) {
        pictureBytes_ -= freed;
        gGlyphBytes -= freed;
        // SDL_ttf keeps its own copy of the glyphs it drew; setting the hinting empties it.
        TTF_SetFontHinting(ttf_, TTF_GetFontHinting(ttf_));
    }
    return freed;
}

Glyph Font::glyph(uint32_t cp) {
    Glyph copy;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Glyph& g = measureLocked(cp);
        drawLocked(cp, g);
        g.used = ++gGlyphClock;
        copy = g;
    }
    trimIfOver();
    return copy;
}

size_t Font::engineThreadMeasures() {
    return gEngineThreadMeasures.load();
}

const Glyph& Font::measure(uint32_t cp) {
    std::lock_guard<std::mutex> lock(mutex_);
    return measureLocked(cp);
}

std::shared_ptr<const Image> Font::image(uint32_t cp) {
    std::shared_ptr<const Image> picture;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Glyph& g = measureLocked(cp);
        drawLocked(cp, g);
        g.used = ++gGlyphClock;
        picture = g.image;
    }
    trimIfOver();
    return picture;
}

std::vector<uint32_t> Font::undrawn(const std::vector<uint32_t>& codepoints) {
    std::vector<uint32_t> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (uint32_t cp : codepoints)
        if (!measureLocked(cp).drawn)
            out.push_back(cp);
    return out;
}

void Font::drawPictures(const std::vector<uint32_t>& codepoints) {
    for (uint32_t cp : codepoints) {
        // One glyph at a time, so a layout measuring on the engine thread waits for one at most.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            Glyph& g = measureLocked(cp);
            drawLocked(cp, g);
        }
        trimIfOver();
    }
}

int Font::kerning(uint32_t previous, uint32_t cp) {
    if (!previous)
        return 0;
    if (kerning_)
        return kerning_->pixels(previous, cp, size_);
    std::lock_guard<std::mutex> lock(mutex_);
    return TTF_GetFontKerningSizeGlyphs32(ttf_, previous, cp);
}

int Font::measureWidth(const std::string& utf8) {
    if (utf8.empty())
        return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    int w = 0, h = 0;
    return TTF_SizeUTF8(ttf_, utf8.c_str(), &w, &h) == 0 ? w : 0;
}

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

void FontCache::loadMapLocked() {
    if (mapLoaded_)
        return;
    mapLoaded_ = true;
    fallback_ = kDefaultFallback;
    auto bytes = Files::shared()->readBytes("fonts.json");
    if (bytes.empty()) {
        engine::log("FontCache: fonts.json not found, every font uses %s", fallback_.c_str());
        return;
    }
    auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::log("FontCache: fonts.json is not valid JSON");
        return;
    }
    if (auto f = doc.find("fallback"); f != doc.end() && f->is_string())
        fallback_ = f->get<std::string>();
    if (auto fonts = doc.find("fonts"); fonts != doc.end() && fonts->is_object()) {
        for (auto& [name, file] : fonts->items()) {
            if (file.is_string())
                map_[name] = file.get<std::string>();
        }
    }
    if (auto tuned = doc.find("metrics"); tuned != doc.end() && tuned->is_object()) {
        for (auto& [file, m] : tuned->items()) {
            if (!m.is_object())
                continue;
            Metrics& one = metrics_[file];
            if (auto v = m.find("scale"); v != m.end() && v->is_number() && v->get<float>() > 0.f)
                one.scale = v->get<float>();
            if (auto v = m.find("ascent"); v != m.end() && v->is_number() && v->get<float>() > 0.f)
                one.ascent = v->get<float>();
            // How its glyphs meet the pixel grid: "normal", "light" (unless said), "mono", "none".
            if (auto v = m.find("hinting"); v != m.end() && v->is_string()) {
                const std::string mode = v->get<std::string>();
                one.hinting = mode == "normal" ? TTF_HINTING_NORMAL
                              : mode == "mono" ? TTF_HINTING_MONO
                              : mode == "none" ? TTF_HINTING_NONE
                                               : TTF_HINTING_LIGHT;
            }
        }
    }
}

std::string FontCache::resolveLocked(const std::string& fontName) {
    if (auto it = resolved_.find(fontName); it != resolved_.end())
        return it->second;
    loadMapLocked();
    std::string path;
    auto lookup = [&](const std::string& key) -> std::string {
        auto it = map_.find(key);
        if (it == map_.end())
            return {};
        if (fileExists(it->second))
            return it->second;
        return Files::shared()->fullPathFor(it->second);
    };
    path = lookup(fontName);
    if (path.empty()) {
        // "fonts/X.ttf" and "X.ttf" name the same face.
        std::string base = std::filesystem::path(fontName).filename().string();
        if (base != fontName)
            path = lookup(base);
    }
    if (path.empty())
        path = Files::shared()->fullPathFor(fontName);
    if (path.empty()) {
        engine::log("FontCache: no font file for \"%s\", using %s", fontName.c_str(), fallback_.c_str());
        path = fallback_;
    }
    resolved_[fontName] = path;
    return path;
}

std::string FontCache::resolveFontFile(const std::string& fontName) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string p = resolveLocked(fontName);
    return fileExists(p) ? p : std::string();
}

FontCache::Wanted FontCache::wantedLocked(const std::string& fontName, float size) {
    Wanted wanted;
    wanted.path = resolveLocked(fontName);
    if (auto it = metrics_.find(wanted.path); it != metrics_.end())
        wanted.tuned = it->second;
    const int px = static_cast<int>(std::lround(std::isfinite(size) ? size * wanted.tuned.scale : 1.f));
    wanted.px = std::clamp(px, 1, 2048);
    wanted.key = wanted.path + "#" + std::to_string(wanted.px);
    return wanted;
}

bool FontCache::isOpen(const std::string& fontName, float size) {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_.count(wantedLocked(fontName, size).key) > 0;
}

std::shared_ptr<Font> FontCache::getFont(const std::string& fontName, float size) {
    if (!ensureTtf())
        return nullptr;
    Wanted wanted;
    std::string fallback;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted = wantedLocked(fontName, size);
        if (auto it = open_.find(wanted.key); it != open_.end()) {
            it->second.used = ++useClock_;
            return it->second.font;
        }
        fallback = fallback_;
    }
    auto font = open(wanted.path, wanted.px, wanted.tuned);
    if (!font && wanted.path != fallback)
        font = open(fallback, wanted.px, Metrics{});
    if (!font) {
        engine::log("FontCache: cannot open %s: %s", wanted.path.c_str(), TTF_GetError());
        return nullptr;
    }
    noteEngineThreadOpen(font->getPath(), wanted.px);
    std::lock_guard<std::mutex> lock(mutex_);
    // Opened by another thread meanwhile: that one is everybody's, this one goes once the lock is let go.
    if (auto it = open_.find(wanted.key); it != open_.end()) {
        it->second.used = ++useClock_;
        return it->second.font;
    }
    // A label animating its size would open every size on the way: the oldest go, in one sweep.
    constexpr size_t kMaxOpen = 256;
    if (open_.size() >= kMaxOpen) {
        std::vector<uint64_t> ages;
        ages.reserve(open_.size());
        for (auto& [k, open] : open_) ages.push_back(open.used);
        std::nth_element(ages.begin(), ages.begin() + kMaxOpen / 4, ages.end());
        const uint64_t cut = ages[kMaxOpen / 4];
        std::erase_if(open_, [cut](const auto& entry) { return entry.second.used <= cut; });
    }
    open_[wanted.key] = OpenFont{font, ++useClock_};
    made_.push_back(font);
    return font;
}

void FontCache::setEngineThreadOpenObserver(OpenObserver observer) {
    std::lock_guard<std::mutex> lock(openObserverMutex);
    openObserver = std::move(observer);
}

size_t FontCache::glyphBytes() {
    return gGlyphBytes.load();
}

void FontCache::trimGlyphs() {
    std::unique_lock<std::mutex> trimming(trimMutex_, std::try_to_lock);
    if (!trimming.owns_lock())
        return;  // another thread is at it
    std::vector<std::shared_ptr<Font>> fonts;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(made_, [](const std::weak_ptr<Font>& font) { return font.expired(); });
        for (const auto& made : made_)
            if (auto font = made.lock())
                fonts.push_back(std::move(font));
    }
    struct Kept {
        uint64_t used;
        size_t font;
        uint32_t codepoint;
        size_t bytes;
    };
    std::vector<Kept> kept;
    for (size_t i = 0; i < fonts.size(); ++i) {
        std::lock_guard<std::mutex> lock(fonts[i]->mutex_);
        for (const auto& [cp, g] : fonts[i]->glyphs_)
            if (g.image)
                kept.push_back(Kept{g.used, i, cp, pictureBytes(g)});
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    // Down to three quarters, so the next few new glyphs do not each start a sweep.
    size_t total = gGlyphBytes.load();
    std::vector<std::vector<std::pair<uint32_t, uint64_t>>> oldest(fonts.size());
    for (const Kept& k : kept) {
        if (total <= kGlyphBytes / 4 * 3)
            break;
        total -= std::min(total, k.bytes);
        oldest[k.font].emplace_back(k.codepoint, k.used);
    }
    for (size_t i = 0; i < fonts.size(); ++i)
        if (!oldest[i].empty())
            fonts[i]->dropPictures(oldest[i]);
}

FontCache::FaceFile FontCache::file(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = files_.find(path); it != files_.end())
            return it->second;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0)
        return {};
    auto bytes = std::make_shared<std::vector<uint8_t>>(size);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    const size_t got = std::fread(bytes->data(), 1, bytes->size(), f);
    std::fclose(f);
    if (got != bytes->size())
        return {};
    std::shared_ptr<const std::vector<uint8_t>> shared = std::move(bytes);
    auto kerning = PairKerning::fromBytes(shared);
    std::lock_guard<std::mutex> lock(mutex_);
    // Read by two threads at once: the first kept is every size's.
    return files_.emplace(path, FaceFile{std::move(shared), std::move(kerning)}).first->second;
}

std::shared_ptr<Font> FontCache::open(const std::string& path, int px, const Metrics& tuned) {
    const FaceFile face = file(path);
    if (!face.bytes)
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes->data(), int(face.bytes->size()));
    if (!rw)
        return nullptr;
    TTF_Font* ttf = nullptr;
    {
        std::lock_guard<std::mutex> lock(faceLibraryMutex());
        ttf = TTF_OpenFontRW(rw, 1, px);  // closes the reader, never the bytes
    }
    if (!ttf)
        return nullptr;
    TTF_SetFontKerning(ttf, 1);
    // Light hinting snaps only the vertical stems' heights to the pixel grid: small captions stay
    // crisp and the letters keep their designed spacing, where full hinting bunches a face's
    // unhinted outlines ("outthe").
    TTF_SetFontHinting(ttf, tuned.hinting >= 0 ? tuned.hinting : TTF_HINTING_LIGHT);
    return std::shared_ptr<Font>(new Font(ttf, face.bytes, face.kerning, path, px, tuned.ascent));
}

void FontCache::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    mapLoaded_ = false;
    map_.clear();
    metrics_.clear();
    resolved_.clear();
    open_.clear();
    files_.clear();
}

}  // namespace engine
