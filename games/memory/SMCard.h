#pragma once
#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
class ColorLayer;
}  // namespace engine

// One memory card: a sprite that shows its back or its face, turns over, and once matched flies to
// its finder's corner, fading out. Two cards pair when their values are equal.
class SMCard : public engine::Sprite {
  public:
    static constexpr const char* kBack = "SMcardback.png";
    static constexpr const char* kFlipSound = "cardflip.mp3";
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.5f;

    // Null when the back picture is not in the frame cache.
    static std::shared_ptr<SMCard> createCard(const std::string& value);
    // A card drawn as a plain square of `side`, for when the card pictures are missing: it plays as a
    // real one and shows its value when face up.
    static std::shared_ptr<SMCard> createPlaceholder(const std::string& value, float side);
    virtual bool initCard(const std::string& value);

    // Turns the card over, with its sound. The number is not used.
    void cardFlip(int player);
    // Marks the card matched and sends it to the player's corner (once).
    void cardMatch(int player);
    // Where a matched card of that player goes, in window points.
    static engine::Vec2 cornerFor(int player);

    bool getFlipped() const { return flipped_; }
    bool getMatched() const { return matched_; }
    std::string getCardValue() const { return value_; }
    const std::string& getFacePicture() const { return face_; }
    bool isPlaceholder() const { return placeholder_ != nullptr; }
    // The card's box in its parent's space, scale included.
    engine::Rect getTouchArea() const { return getBoundingBox(); }

  private:
    bool matched_ = false;
    bool flipped_ = false;
    std::string value_;
    std::string back_ = kBack;
    std::string face_ = kBack;
    std::shared_ptr<engine::ColorLayer> placeholder_;
    std::shared_ptr<engine::Label> placeholderText_;
};
