#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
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
    std::call_once(once, [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
#if defined(__GLIBC__)
        // Pictures are decoded on several threads: with glibc's sliding threshold a freed sheet's
        // buffer would stay in a thread's arena; a fixed one keeps every large pixel buffer mapped
        // on its own and given back to the system when it is freed.
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    });
}

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > src->size - src->at)
        png_error(png, "truncated");
    std::memcpy(out, src->data + src->at, count);
    src->at += count;
}

void quietPngWarning(png_structp, png_const_charp) {}

// Decodes an 8-bit RGB or RGBA picture without a transparency chunk straight into `out` (width x
// height x 4, rows top down, RGB given full alpha): no surface of the decoder's beside ours. Any
// other kind (palette, grey, 16-bit, a colour key) returns false untouched, for the general decoder,
// as does a picture whose header differs from the announced size, or one libpng finds broken. Holds
// no C++ object: libpng leaves by longjmp on a fault.
bool decodePlainPng(const uint8_t* data, size_t size, uint8_t* out, uint32_t width, uint32_t height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_bytep* volatile rows = nullptr;  // read again after a longjmp
    PngSource source{data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_free(png, rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    if (depth != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_valid(png, info, PNG_INFO_tRNS) || png_get_image_width(png, info) != width ||
        png_get_image_height(png, info) != height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (type == PNG_COLOR_TYPE_RGB)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    rows = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * height));
    for (uint32_t y = 0; y < height; ++y) rows[y] = out + size_t(y) * width * 4;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_free(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool endsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    }
    return true;
}

// Wraps our pixels as an SDL surface without copying.
SDL_Surface* wrapSurface(const Image& img) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.getData()), img.getWidth(),
                                              img.getHeight(), 32, img.getWidth() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t be16(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}

std::atomic<uint64_t>& maxPixelsSlot() {
    static std::atomic<uint64_t> limit{Image::kDefaultMaxPixels};
    return limit;
}

thread_local Image::DecodeReport tLastDecode;

// Deflate cannot pack more than 1032 bytes into one; a little more for the zlib frame's own bytes.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kDeflateSlack = 64;

// The size a picture's header announces, read before decoding, and whether the data can hold it.
struct Announced {
    uint32_t width = 0;
    uint32_t height = 0;
};

std::string checkSize(const Announced& a) {
    if (a.width == 0 || a.height == 0)
        return "no picture size";
    if (a.width > uint32_t(Image::kMaxSide) || a.height > uint32_t(Image::kMaxSide))
        return "a side larger than " + std::to_string(Image::kMaxSide) + " pixels";
    if (uint64_t(a.width) * a.height > Image::maxPixels())
        return "more than " + std::to_string(Image::maxPixels()) + " pixels";
    return {};
}

// Walks every chunk of a PNG: each must lie inside the data, IHDR first, IDAT present, IEND last; the
// compressed picture must be large enough to inflate to the rows the header announces.
std::string checkPng(const uint8_t* data, size_t size, Announced& a) {
    size_t pos = 8;
    bool header = false, end = false;
    uint64_t idatBytes = 0;
    unsigned bitsPerPixel = 0;
    while (pos < size && !end) {
        if (size - pos < 12)
            return "a chunk cut short";
        const uint32_t length = be32(data + pos);
        if (length > 0x7FFFFFFFu || uint64_t(length) + 12 > size - pos)
            return "a chunk of " + std::to_string(length) + " bytes runs past the data";
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = data + pos + 8;
        if (!header) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return "no header chunk first";
            header = true;
            a.width = be32(body);
            a.height = be32(body + 4);
            const unsigned depth = body[8];
            const unsigned colour = body[9];
            const unsigned channels = colour == 0   ? 1
                                      : colour == 2 ? 3
                                      : colour == 3 ? 1
                                      : colour == 4 ? 2
                                      : colour == 6 ? 4
                                                    : 0;
            if (channels == 0 || depth == 0 || depth > 16)
                return "an unknown pixel format";
            bitsPerPixel = channels * depth;
            if (std::string size = checkSize(a); !size.empty())
                return size;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idatBytes += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        }
        pos += 12 + size_t(length);
    }
    if (!header)
        return "no header chunk";
    if (!end)
        return "no end chunk (cut short)";
    if (idatBytes == 0)
        return "no picture data";
    // Each row is a filter byte and its packed pixels (interlacing only adds bytes).
    const uint64_t rawBytes = uint64_t(a.height) * ((uint64_t(a.width) * bitsPerPixel + 7) / 8 + 1);
    if (rawBytes > idatBytes * kMaxDeflateRatio + kDeflateSlack)
        return std::to_string(idatBytes) + " bytes of picture data cannot hold " + std::to_string(a.width) +
               " x " + std::to_string(a.height) + " pixels";
    return {};
}

// Walks the JPEG markers up to the first scan: the frame header gives the size, a scan must follow, and
// for Huffman-coded frames every 8x8 block of the first scan takes at least one bit.
std::string checkJpeg(const uint8_t* data, size_t size, Announced& a) {
    size_t pos = 2;
    bool frame = false, huffman = false;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF)
            return "a marker expected";
        const uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        const uint32_t len = be16(data + pos + 2);
        if (len < 2)
            return "a segment of no length";
        if (pos + 2 + len > size)
            return "a segment runs past the data";
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (len < 7)
                return "a frame header cut short";
            a.height = be16(data + pos + 5);
            a.width = be16(data + pos + 7);
            if (std::string size = checkSize(a); !size.empty())
                return size;
            frame = true;
            huffman = marker <= 0xC2;
        } else if (marker == 0xDA) {
            if (!frame)
                return "picture data before any frame header";
            const uint64_t blocks = ((uint64_t(a.width) + 7) / 8) * ((uint64_t(a.height) + 7) / 8);
            const uint64_t scanBytes = size - (pos + 2 + len);
            if (huffman && scanBytes * 8 < blocks)
                return std::to_string(scanBytes) + " bytes of picture data cannot hold " +
                       std::to_string(a.width) + " x " + std::to_string(a.height) + " pixels";
            return {};
        } else if (marker == 0xD9) {
            return "the end before any picture data";
        }
        pos += 2 + len;
    }
    return frame ? "no picture data (cut short)" : "no frame header";
}

}  // namespace

Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0)
        return Format::PNG;
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return Format::JPEG;
    return Format::Unknown;
}

void Image::setMaxPixels(uint64_t pixels) {
    maxPixelsSlot().store(pixels);
}

uint64_t Image::maxPixels() {
    return maxPixelsSlot().load();
}

Image::DecodeReport Image::lastDecode() {
    return tLastDecode;
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    width_ = height_ = 0;
    pixels_.clear();
    format_ = Format::Unknown;
    tLastDecode = DecodeReport{};
    Format fmt = detectFormat(data, size);
    if (fmt == Format::Unknown || size > size_t(INT32_MAX)) {
        tLastDecode.refusal = "not a PNG or JPEG picture";
        return false;
    }
    Announced announced;
    std::string refusal =
        fmt == Format::PNG ? checkPng(data, size, announced) : checkJpeg(data, size, announced);
    if (!refusal.empty()) {
        tLastDecode.refusal = refusal;
        return false;
    }
    tLastDecode.decoderBytes = uint64_t(announced.width) * announced.height * 4;
    initCodecs();
    if (fmt == Format::PNG) {
        pixels_.resize(size_t(announced.width) * announced.height * 4);
        if (decodePlainPng(data, size, pixels_.data(), announced.width, announced.height)) {
            width_ = int(announced.width);
            height_ = int(announced.height);
            format_ = fmt;
            return true;
        }
        // Another kind of picture, or a broken one: the general decoder has the last word.
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw)
        return false;
    // The format's own decoder only: SDL_image's general loader probes every format it knows (SVG,
    // XCF, ...) and would hand bytes that merely fail the JPEG check to those parsers.
    SDL_Surface* decoded = fmt == Format::PNG ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) {
        tLastDecode.refusal = "the decoder failed";
        return false;
    }
    bool ok = false;
    if (decoded->w > 0 && decoded->h > 0 && uint32_t(decoded->w) == announced.width &&
        uint32_t(decoded->h) == announced.height) {
        // Most pictures decode as RGBA already: they are copied once, not converted first.
        SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32
                                ? decoded
                                : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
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
            if (rgba != decoded)
                SDL_FreeSurface(rgba);
            format_ = fmt;
            ok = true;
        }
    }
    SDL_FreeSurface(decoded);
    if (!ok)
        tLastDecode.refusal = "the decoder failed";
    return ok;
}

bool Image::initWithImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return initWithImageData(bytes);
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    width_ = width;
    height_ = height;
    format_ = Format::Unknown;
    pixels_.assign(rgba, rgba + size_t(width) * height * 4);
    return true;
}

bool Image::initWithColor(int width, int height, Color4B fill) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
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
    if (empty() || path.empty())
        return false;
    initCodecs();
    SDL_Surface* s = wrapSurface(*this);
    if (!s)
        return false;
    int rc;
    if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg")) {
        rc = IMG_SaveJPG(s, path.c_str(), 90);
    } else {
        rc = IMG_SavePNG(s, path.c_str());
    }
    SDL_FreeSurface(s);
    if (rc != 0)
        engine::log("Image: could not write %s: %s", path.c_str(), SDL_GetError());
    return rc == 0;
}

std::vector<uint8_t> Image::encodePNG() const {
    std::vector<uint8_t> out;
    if (empty())
        return out;
    initCodecs();
    SDL_Surface* s = wrapSurface(*this);
    if (!s)
        return out;
    // Grow a memory stream through SDL's dynamic RWops is not available; write to a bounded buffer
    // large enough for any PNG of these pixels (stored, never larger than raw + headers).
    std::vector<uint8_t> buf(pixels_.size() + size_t(height_) * 64 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
        Sint64 n = SDL_RWtell(rw);
        if (n > 0)
            out.assign(buf.begin(), buf.begin() + n);
    }
    if (rw)
        SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

bool Image::hasTransparency() const {
    for (size_t i = 3; i < pixels_.size(); i += 4) {
        if (pixels_[i] != 255)
            return true;
    }
    return false;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color4B::transparent();
    const uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace engine
