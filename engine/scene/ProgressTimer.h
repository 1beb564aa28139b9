#pragma once
#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite by a percentage: a bar that grows from its midpoint along the axes of its
// change rate (midpoint (0, 0.5) with rate (1, 0) grows from the left edge), or a radial wipe that
// turns clockwise from twelve o'clock around the midpoint.
class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    static std::shared_ptr<ProgressTimer> create(const std::shared_ptr<Sprite>& sprite);
    virtual bool initWithSprite(const std::shared_ptr<Sprite>& sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // 0 to 100; values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return changeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void setSprite(const std::shared_ptr<Sprite>& sprite);
    const std::shared_ptr<Sprite>& getSprite() const { return sprite_; }

    void draw(DrawContext& ctx, const AffineTransform& world) override;

  private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1.f, 1.f};
    bool reverse_ = false;
};

}  // namespace engine
