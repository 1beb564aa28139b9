#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

void initCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

bool endsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    }
    return true;
}

// Wraps our pixels as an SDL surface without copying.
SDL_Surface* wrapSurface(const Image& img) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.getData()), img.getWidth(),
                                              img.getHeight(), 32, img.getWidth() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

// The pixel size a PNG or JPEG header announces, read before decoding so that a small hostile file
// cannot make the decoder allocate an enormous picture. False when the header cannot be read.
bool announcedSize(Image::Format fmt, const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
    if (fmt == Image::Format::PNG) {
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        w = be32(data + 16);
        h = be32(data + 20);
        return true;
    }
    size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF) return false;
        uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        uint32_t len = be16(data + pos + 2);
        if (len < 2) return false;
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (pos + 9 > size) return false;
            h = be16(data + pos + 5);
            w = be16(data + pos + 7);
            return true;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // image data before any frame header
        pos += 2 + len;
    }
    return false;
}

}  // namespace

Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::PNG;
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::JPEG;
    return Format::Unknown;
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    width_ = height_ = 0;
    pixels_.clear();
    format_ = Format::Unknown;
    Format fmt = detectFormat(data, size);
    if (fmt == Format::Unknown || size > size_t(INT32_MAX)) return false;
    uint32_t announcedW = 0, announcedH = 0;
    if (!announcedSize(fmt, data, size, announcedW, announcedH) || announcedW == 0 || announcedH == 0 ||
        announcedW > uint32_t(kMaxSide) || announcedH > uint32_t(kMaxSide)) {
        return false;
    }
    initCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    // The format's own decoder only: SDL_image's general loader probes every format it knows (SVG,
    // XCF, ...) and would hand bytes that merely fail the JPEG check to those parsers.
    SDL_Surface* decoded = fmt == Format::PNG ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) return false;
    bool ok = false;
    if (decoded->w > 0 && decoded->h > 0 && decoded->w <= kMaxSide && decoded->h <= kMaxSide) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            width_ = rgba->w;
            height_ = rgba->h;
            pixels_.resize(size_t(width_) * height_ * 4);
            SDL_LockSurface(rgba);
            for (int y = 0; y < height_; ++y) {
                std::memcpy(pixels_.data() + size_t(y) * width_ * 4,
                            static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                            size_t(width_) * 4);
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            format_ = fmt;
            ok = true;
        }
    }
    SDL_FreeSurface(decoded);
    return ok;
}

bool Image::initWithImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return initWithImageData(bytes);
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    width_ = width;
    height_ = height;
    format_ = Format::Unknown;
    pixels_.assign(rgba, rgba + size_t(width) * height * 4);
    return true;
}

bool Image::initWithColor(int width, int height, Color4B fill) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    width_ = width;
    height_ = height;
    format_ = Format::Unknown;
    pixels_.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (empty() || path.empty()) return false;
    initCodecs();
    SDL_Surface* s = wrapSurface(*this);
    if (!s) return false;
    int rc;
    if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg")) {
        rc = IMG_SaveJPG(s, path.c_str(), 90);
    } else {
        rc = IMG_SavePNG(s, path.c_str());
    }
    SDL_FreeSurface(s);
    if (rc != 0) engine::log("Image: could not write %s: %s", path.c_str(), SDL_GetError());
    return rc == 0;
}

std::vector<uint8_t> Image::encodePNG() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    initCodecs();
    SDL_Surface* s = wrapSurface(*this);
    if (!s) return out;
    // Grow a memory stream through SDL's dynamic RWops is not available; write to a bounded buffer
    // large enough for any PNG of these pixels (stored, never larger than raw + headers).
    std::vector<uint8_t> buf(pixels_.size() + size_t(height_) * 64 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
        Sint64 n = SDL_RWtell(rw);
        if (n > 0) out.assign(buf.begin(), buf.begin() + n);
    }
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

bool Image::hasTransparency() const {
    for (size_t i = 3; i < pixels_.size(); i += 4) {
        if (pixels_[i] != 255) return true;
    }
    return false;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::transparent();
    const uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace engine
