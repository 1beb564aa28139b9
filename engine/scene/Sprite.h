#pragma once
#include <memory>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A picture: an image file, a sprite-sheet frame or a texture. Its content size is the picture's
// own size; the anchor is its centre. The picture can be replaced in place.
class Sprite : public Node {
  public:
    // An empty sprite (draws nothing until given a picture).
    static std::shared_ptr<Sprite> create();
    // From an image file (an asset name or a full path); null, logged once per name, when missing.
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> create(const std::string& file, const Rect& rect);
    // From a frame of a loaded sprite sheet; null when the cache has no such frame.
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(const SpriteFramePtr& frame);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& texture);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& texture, const Rect& rect,
                                                     bool rotated = false);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(const SpriteFramePtr& frame);
    virtual bool initWithTexture(const TexturePtr& texture, const Rect& rect, bool rotated);

    // Replaces the picture by a whole texture (content size follows it).
    virtual void setTexture(const TexturePtr& texture);
    // Replaces the picture by an image file; false (picture unchanged) when it cannot be loaded.
    bool setTexture(const std::string& file);
    const TexturePtr& getTexture() const { return texture_; }
    // The region of the texture shown, in texture pixels from its top-left corner.
    virtual void setTextureRect(const Rect& rect, bool rotated = false,
                                const Size& untrimmedSize = Size::zero());
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    virtual void setSpriteFrame(const SpriteFramePtr& frame);
    // False (picture unchanged) when the cache has no such frame.
    bool setSpriteFrame(const std::string& frameName);
    SpriteFramePtr getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFramePtr& frame) const;

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    // Additive blending (glows, sparks).
    void setAdditiveBlending(bool on) { blend_ = on ? BlendMode::Additive : BlendMode::Normal; }
    // Draws the picture in grey (luminance), keeping its alpha and the node's tint.
    void setGrayScale(bool on) { grey_ = on; }
    bool isGrayScale() const { return grey_; }

    void draw(DrawContext& ctx, const AffineTransform& world) override;

  protected:
    // Where the texture region lies inside the content box (trimmed frames sit off centre).
    Rect drawRect() const;

    TexturePtr texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    Size untrimmedSize_;
    bool flipX_ = false, flipY_ = false;
    bool grey_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
