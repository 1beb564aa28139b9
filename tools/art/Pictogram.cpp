/*
 * Opens one emoji font and turns the first drawable code point of a sequence into a trimmed
 * picture. Font calls and cache access run under the lock shared through Caption. When the font
 * did not open, lookups answer false and rendering gives an empty image.
 */
#include "tools/art/Pictogram.h"

#include "tools/art/Caption.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

using engine::Color4B;
using engine::Image;

namespace art {

Pictogram::Pictogram(std::string fontFile, int pointSize) : file_(std::move(fontFile)) {
    std::lock_guard<std::mutex> lock(Caption::fontLock());
    if (!TTF_WasInit() && TTF_Init() != 0)
        return;
    font_ = TTF_OpenFont(file_.c_str(), pointSize);
}

Pictogram::~Pictogram() {
    std::lock_guard<std::mutex> lock(Caption::fontLock());
    if (font_)
        TTF_CloseFont(font_);
}

uint32_t Pictogram::baseOf(const std::vector<uint32_t>& cps) {
    // Only the first code point is drawn: a following variation selector (FE0F) asks for the
    // colour form, which is the only form this font has.
    for (uint32_t c : cps)
        if (c != 0xFE0F && c != 0xFE0E && c != 0x200D)
            return c;
    // Zero means nothing drawable was left; has() and render() both treat it as a missing glyph.
    return 0;
}

bool Pictogram::has(const std::vector<uint32_t>& cps) {
    const uint32_t cp = baseOf(cps);
    std::lock_guard<std::mutex> lock(Caption::fontLock());
    return font_ && cp && TTF_GlyphIsProvided32(font_, cp);
}

Image Pictogram::render(const std::vector<uint32_t>& cps) {
    const uint32_t cp = baseOf(cps);
    std::lock_guard<std::mutex> lock(Caption::fontLock());
    if (!font_ || !cp || !TTF_GlyphIsProvided32(font_, cp))
        return Image();
    // The cache is keyed by the base code point alone, so sequences that share their first
    // drawable code point share one picture.
    if (auto it = cache_.find(cp); it != cache_.end())
        return it->second;
    Image out;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            SDL_LockSurface(rgba);
            // Trim to the drawn pixels, so every pictogram is centred on what it shows.
            int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
            for (int y = 0; y < rgba->h; ++y) {
                // Rows are found by pitch, since a surface may pad them; in RGBA32 the fourth byte
                // of a pixel is its alpha.
                const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x)
                    if (row[x * 4 + 3] > 8) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            }
            // If no pixel passed the alpha test, x1 is still -1 and the image stays empty. Drawn
            // columns 3 to 7 give a width of 5.
            if (x1 >= x0 && out.initWithColor(x1 - x0 + 1, y1 - y0 + 1, Color4B::transparent())) {
                for (int y = y0; y <= y1; ++y)
                    std::memcpy(out.getData() + size_t(y - y0) * out.getWidth() * 4,
                                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch + x0 * 4,
                                size_t(out.getWidth()) * 4);
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
    }
    cache_[cp] = out;
    return out;
}

}  // namespace art
