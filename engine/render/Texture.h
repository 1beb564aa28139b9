#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/base/Size.h"
#include "engine/platform/Image.h"

namespace engine {

// Pixels ready to draw. Immutable once made, so a worker may make one and hand it to the engine
// thread; the renderer uploads it on first use and keys the upload by `getId`.
class Texture {
  public:
    static std::shared_ptr<Texture> create(Image image);
    static std::shared_ptr<Texture> create(std::shared_ptr<const Image> image);

    int getPixelsWide() const { return image_->getWidth(); }
    int getPixelsHigh() const { return image_->getHeight(); }
    // One texture pixel is one point.
    Size getContentSize() const { return {float(getPixelsWide()), float(getPixelsHigh())}; }
    const Image& getImage() const { return *image_; }
    uint64_t getId() const { return id_; }

    // The luminance of every pixel (alpha kept), made on first use for grey-scale drawing.
    std::shared_ptr<const Texture> getGreyVersion() const;

  private:
    explicit Texture(std::shared_ptr<const Image> image);

    std::shared_ptr<const Image> image_;
    uint64_t id_;
    mutable std::once_flag greyOnce_;
    mutable std::shared_ptr<const Texture> grey_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
