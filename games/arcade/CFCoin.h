#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A coin of the candy factory games: one picture (front or back) from the factory's sprite sheet,
// which the games pick up, drag, put down, send back and blow up. Kinds 0 to 3 are the penny,
// nickel, dime and quarter; 4 is the bonus piece, which shows a treat picture.
//
// Each short animation takes 0.2 s; a pick or a drop asked for while another runs is retried every
// 0.01 s until the coin is ready. Engine thread only; the owning game keeps the coin in its scene.
class CFCoin : public engine::Node {
  public:
    enum Motion : int { Returning = 0, Picking = 1, Dropping = 2, Ready = 3 };
    static constexpr int kBonus = 4;
    static constexpr float kStepSeconds = 0.2f;
    static constexpr float kRetrySeconds = 0.01f;
    static constexpr float kTouchFactor = 1.25f;
    static constexpr const char* kSheet = "SCFSpriteSheet.plist";
    static constexpr const char* kGlob = "SCFglob.png";
    static constexpr const char* kPickSound = "coinpickup.wav";
    // A whole number in [lo, hi] (the treat picture of a bonus coin).
    using Draw = std::function<int(int lo, int hi)>;

    // A kind above 4 gives the bonus piece. `draw` defaults to the shell's ranged draw.
    static std::shared_ptr<CFCoin> create(int kind, const std::string& side, Draw draw = {});
    using Node::init;
    virtual bool init(int kind, const std::string& side);
    virtual void setCoinReady(float dt = 0);
    virtual void tryResettingCoin(float dt = 0);
    virtual void tryPickingCoin(float dt = 0);
    virtual void tryDroppingCoin(float dt = 0);

    // The picture's frame name: name [+ "back"] + ".png"; a treat picture for the bonus piece.
    std::string getCoinString();
    const std::string& getCoinName() const;
    int getCoinNum() const { return kind_; }
    const std::string& getCoinSide() const { return side_; }
    // The treat a coin buys ("" for the bonus piece) and its picture (a random one for the bonus).
    std::string getTreat() const;
    std::string getTreatFileName();
    void setCoinNum(int kind);
    void setCoinSide(const std::string& side);
    void setReturnPoint(const engine::Vec2& point) { returnPoint_ = point; }
    const engine::Vec2& getReturnPoint() const { return returnPoint_; }
    // Centred on the coin's position, 1.25 times its size (in the parent's space).
    engine::Rect getTouchArea() const;
    void setActivated(bool on) { activated_ = on; }
    bool getIsActivated() const { return activated_; }
    void setExploded(bool on) { exploded_ = on; }
    bool getIsExploded() const { return exploded_; }
    bool getIsPicked() const { return picked_; }
    Motion getMotion() const { return motion_; }
    void setDrawFunction(Draw draw);

    // Shows the picture again after an explosion.
    void resetCoin();
    // Clears the picked mark (the end of a drop).
    void setDropped(float dt = 0);
    void pickCoin();
    void dropCoin();
    void goToReturnPoint();
    void playExplodeCoin();

    engine::Sprite* getPicture() const { return picture_.get(); }
    // The side of the square the coin is sized to: 0.2 of the design width times the kind's factor.
    float baseSize() const;

    static const std::string& coinName(int kind);
    static float sizeFactor(int kind);
    // The treat of kinds 0 to 3 and its picture.
    static const char* treatName(int kind);
    static const char* treatPicture(int kind);

  private:
    // Makes or replaces the picture and sizes the coin to it.
    void showPicture();

    int kind_ = 0;
    Motion motion_ = Ready;
    bool picked_ = false;
    bool exploded_ = false;
    std::string side_;
    engine::Vec2 returnPoint_;
    bool activated_ = false;
    Draw draw_;
    std::shared_ptr<engine::Sprite> picture_;
};
