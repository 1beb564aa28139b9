/*
 * Wraps an image in a shared texture with an id of its own, and derives a grey copy on demand.
 */
#include "engine/render/Texture.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(std::shared_ptr<const Image> image) : image_(std::move(image)), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::create(Image image) {
    return create(std::make_shared<const Image>(std::move(image)));
}

std::shared_ptr<Texture> Texture::create(std::shared_ptr<const Image> image) {
    if (!image || image->empty())
        return nullptr;
    return std::shared_ptr<Texture>(new Texture(std::move(image)));
}

std::shared_ptr<const Texture> Texture::getGreyVersion() const {
    // Concurrent first callers wait here until one has made the copy, so grey_ is set before it is
    // read.
    std::call_once(greyOnce_, [this] {
        Image grey = *image_;
        uint8_t* p = grey.getData();
        // The weights add up to 1000 and the 500 rounds, so white stays 255 and pure red gives 76.
        for (size_t i = 0; i + 3 < grey.getDataLen(); i += 4) {
            // Rec. 601 luma, the weights a grey-scale shader uses.
            unsigned l = (299u * p[i] + 587u * p[i + 1] + 114u * p[i + 2] + 500u) / 1000u;
            p[i] = p[i + 1] = p[i + 2] = static_cast<uint8_t>(l);
        }
        grey_ = create(std::move(grey));
    });
    return grey_;
}

}  // namespace engine
