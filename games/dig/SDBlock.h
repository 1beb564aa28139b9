#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/json/Elements.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/dig/SDRules.h"

class SDBlockBorder;
namespace engine {
class ColorLayer;
class Label;
class Sprite;
}  // namespace engine

// One tile of a dig level, built from its object in the level file: its picture (drawn at random
// from its world's pictures), its kind's decoration, its price label, an optional topper standing on
// it, a red tint when burning, and its edge frame. Drawn centred on its position.
class SDBlock : public engine::Node {
  public:
    // A draw in [lo, hi]: the tile's picture and mirror choices. Tests hand in scripted draws.
    using Draw = std::function<int(int lo, int hi)>;
    // What a Part's rand() spans: the picture draws are taken modulo the list's length.
    static constexpr int kRandMax = 2147483647;
    static Draw defaultDraw();

    static std::shared_ptr<SDBlock> create(const json::Object& tile, Draw draw = defaultDraw());
    using Node::init;
    virtual bool init(const json::Object& tile, Draw draw);

    std::string getType() const { return type_; }
    float getValue() const { return static_cast<float>(value_); }
    bool isDiggable() const { return diggable_; }
    bool isDug() const { return dug_; }
    bool isBurning() const { return burning_; }
    int getCoordinateX() const { return coordX_; }
    int getCoordinateY() const { return coordY_; }
    int getLevel() const { return level_; }
    void setCoordinateValues(int column, int row);
    void setDug() { dug_ = true; }

    void setTileSize(const engine::Size& size);
    void setStartingBorders(const std::vector<std::string>& shown);
    void updateBorders(const std::vector<std::shared_ptr<SDBlock>>& neighbours);
    bool typePassCheck(const engine::Vec2& from, const engine::Vec2& to, float dx, float dy,
                       int unused) const;
    void fadeOut(float seconds);
    // Shows the decoration and sends it to the point (in the tile's parent's coordinates).
    void fireDecal(const engine::Vec2& point);
    // Mirrors the picture with probability one half.
    void flipper(int unused);
    static std::string insertDecimal(int cents) { return SDRules::insertDecimal(cents); }

    engine::Sprite* getPicture() const { return picture_.get(); }
    const std::string& getPictureName() const { return pictureName_; }
    engine::Node* getOverlay() const { return overlay_.get(); }
    engine::Sprite* getTopper() const { return topper_.get(); }
    engine::Label* getValueLabel() const { return valueLabel_.get(); }
    engine::ColorLayer* getBurningTint() const { return burningTint_.get(); }
    SDBlockBorder* getBorder() const { return border_.get(); }
    const SDRules::Kind& getKind() const { return kind_; }

  private:
    void layOutOverlay(const engine::Size& cell);

    Draw draw_;
    std::shared_ptr<engine::Sprite> picture_;
    std::shared_ptr<engine::Sprite> topper_;
    std::shared_ptr<engine::Node> overlay_;  // a sprite, or the animated kinds' batch holding one
    std::shared_ptr<engine::Sprite> overlaySprite_;
    std::shared_ptr<engine::Label> valueLabel_;
    std::shared_ptr<engine::ColorLayer> burningTint_;
    std::shared_ptr<SDBlockBorder> border_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    int value_ = 0;
    std::string pictureName_;
    std::string type_;
    SDRules::Kind kind_;
    bool diggable_ = true;
    bool dug_ = false;
    bool burning_ = false;
    int level_ = 0;
    int coordX_ = 0;
    int coordY_ = 0;
};
