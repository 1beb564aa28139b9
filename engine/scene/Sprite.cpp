/*
 * Builds picture nodes and turns their stored region into one draw call. The create functions
 * reach an init method through make, and the file and texture variants all end in initWithTexture,
 * which sets the texture and then the region. A sprite keeps copies of a frame's texture, region,
 * rotation and offset instead of the frame. draw combines these with the content size, so a change
 * of picture shows up at the next draw.
 */
#include "engine/scene/Sprite.h"

#include <mutex>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

// A missing picture is logged once per name, not on every screen that asks for it.
void logMissingOnce(const std::string& file) {
    // The lock guards the shared set when sprites are made on several threads at once.
    static std::mutex m;
    static std::set<std::string> logged;
    std::lock_guard<std::mutex> lock(m);
    if (logged.insert(file).second)
        engine::log("Sprite: picture \"%s\" not found", file.c_str());
}

// The sprite is owned by a shared_ptr before its init runs, so weak_from_this() already works
// there; a failed init drops it and gives null.
template <class F>
std::shared_ptr<Sprite> make(F&& initialise) {
    auto s = std::make_shared<Sprite>();
    if (!initialise(*s))
        return nullptr;
    return s;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::create() {
    return make([](Sprite& s) { return s.init(); });
}
std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    return make([&](Sprite& s) { return s.initWithFile(file); });
}
std::shared_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite& s) { return s.initWithFile(file, rect); });
}
std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}
std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFramePtr& frame) {
    return make([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}
std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& texture) {
    if (!texture)
        return nullptr;
    Size sz = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, sz.width, sz.height));
}
std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& texture, const Rect& rect, bool rotated) {
    return make([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

bool Sprite::init() {
    setAnchorPoint(Vec2::anchorMiddle());
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
    auto texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logMissingOnce(file);
        return false;
    }
    Size sz = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, sz.width, sz.height), false);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    auto texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logMissingOnce(file);
        return false;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(const SpriteFramePtr& frame) {
    if (!frame || !init())
        return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(const TexturePtr& texture, const Rect& rect, bool rotated) {
    if (!texture || !init())
        return false;
    texture_ = texture;
    setTextureRect(rect, rotated);
    return true;
}

void Sprite::setTexture(const TexturePtr& texture) {
    texture_ = texture;
    // An offset left from a trimmed frame would shift the whole texture off centre.
    frameOffset_ = Vec2::zero();
    if (texture) {
        Size sz = texture->getContentSize();
        setTextureRect(Rect(0, 0, sz.width, sz.height));
    } else {
        setTextureRect(Rect());
    }
}

bool Sprite::setTexture(const std::string& file) {
    auto texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logMissingOnce(file);
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    // An empty size means nothing was trimmed, so the region's own size becomes the content size.
    // Setting the content size also undoes an earlier stretch.
    untrimmedSize_ = untrimmedSize.empty() ? rect.size : untrimmedSize;
    setContentSize(untrimmedSize_);
}

void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    if (!frame)
        return;
    texture_ = frame->getTexture();
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame)
        return false;
    setSpriteFrame(frame);
    return true;
}

// Builds a new frame on each call, null without a texture, so compare frames with isFrameDisplayed
// rather than by pointer.
SpriteFramePtr Sprite::getSpriteFrame() const {
    return SpriteFrame::create(texture_, rect_, rotated_, frameOffset_, untrimmedSize_);
}

// The offset and original size are not compared, so frames that differ only in trimming count as
// the same.
bool Sprite::isFrameDisplayed(const SpriteFramePtr& frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_;
}

// For a 100x80 original, a 60x40 region and offset (5, -10), the region starts at (20 + 5, 20 -
// 10) = (25, 10). With the content stretched to 200x80, kx is 2 and the result is x 50, y 10,
// width 120, height 40.
Rect Sprite::drawRect() const {
    const Size& cs = getContentSize();
    // Scale the region with the content box so a stretched content size stretches the picture.
    float kx = untrimmedSize_.width > 0 ? cs.width / untrimmedSize_.width : 1.f;
    float ky = untrimmedSize_.height > 0 ? cs.height / untrimmedSize_.height : 1.f;
    float x = ((untrimmedSize_.width - rect_.size.width) * 0.5f + frameOffset_.x) * kx;
    float y = ((untrimmedSize_.height - rect_.size.height) * 0.5f + frameOffset_.y) * ky;
    return {x, y, rect_.size.width * kx, rect_.size.height * ky};
}

void Sprite::draw(DrawContext& ctx, const AffineTransform& world) {
    // A context that is not a Renderer is skipped without an error.
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!r || !texture_ || rect_.size.empty())
        return;
    Color4B m(getDisplayedColor(), getDisplayedOpacity());
    std::shared_ptr<const Texture> tex = texture_;
    // The grey version is drawn with the same region and rotation, so its layout has to match the
    // texture's.
    if (grey_)
        tex = texture_->getGreyVersion();
    r->drawTexture(tex, rect_, rotated_, world, drawRect(), Renderer::Region{}, m, blend_, flipX_, flipY_);
}

}  // namespace engine
