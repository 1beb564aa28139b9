#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// A decoded picture: RGBA, 8 bits a channel, straight alpha, rows from the top.
// A value type; decoding and saving are safe on any thread.
class Image {
  public:
    enum class Format { Unknown, PNG, JPEG };

    // Pictures larger than this on either side are refused, so a hostile header cannot make us
    // allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    // Decoding refuses a picture of more pixels than this (width x height), whatever each side is.
    static constexpr uint64_t kDefaultMaxPixels = 16ull * 1024 * 1024;
    static void setMaxPixels(uint64_t pixels);
    static uint64_t maxPixels();

    // What the last initWithImageData on this thread did, for diagnosis: the pixel bytes the decoder was
    // let allocate (0 when the data was refused before decoding) and why it was refused ("" when it
    // decoded).
    struct DecodeReport {
        uint64_t decoderBytes = 0;
        std::string refusal;
    };
    static DecodeReport lastDecode();

    Image() = default;

    // Decodes PNG or JPEG; the format is taken from the data, never from a name. Malformed or
    // truncated data leave the image empty and return false. Before the decoder sees the data, the
    // PNG chunk list or the JPEG markers are walked: a chunk running past the data, a missing end,
    // too many pixels, or too few bytes to hold the announced picture refuse it, so no hostile file
    // makes the decoder allocate a large picture.
    bool initWithImageData(const uint8_t* data, size_t size);
    bool initWithImageData(const std::vector<uint8_t>& bytes) {
        return initWithImageData(bytes.data(), bytes.size());
    }
    bool initWithImageFile(const std::string& path);
    // Copies w*h RGBA pixels.
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // A picture of the given size filled with one colour.
    bool initWithColor(int width, int height, Color4B fill);

    // Writes PNG (alpha kept) or, for a ".jpg"/".jpeg" name, JPEG. False when the image is empty or
    // the file cannot be written.
    bool saveToFile(const std::string& path) const;
    // The picture as PNG bytes (empty on failure).
    std::vector<uint8_t> encodePNG() const;

    static Format detectFormat(const uint8_t* data, size_t size);

    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Format getFormat() const { return format_; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    // True when any pixel is not fully opaque.
    bool hasTransparency() const;

    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);

  private:
    // Growing the pixels leaves them as they were: every way of making a picture writes each byte
    // itself, and zero-filling a large picture first costs a tenth of its decode.
    template <typename T>
    struct UninitializedAllocator : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = UninitializedAllocator<U>;
        };
        UninitializedAllocator() = default;
        template <typename U>
        UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
        template <typename U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <typename U, typename... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };

    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Unknown;
    std::vector<uint8_t, UninitializedAllocator<uint8_t>> pixels_;
};

}  // namespace engine
