#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class ChoreTransactionData;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One paper ticket of the child's chore row: the picture of the chore's kind with its name above.
// It has no touch handling of its own; the row places, fades, crumples and selects it, and carries
// a flick's strength and sideways movement through it to the screen that throws it.
class ChoreButton : public engine::Node {
  public:
    // Receives the ticket itself.
    using Callback = std::function<void(ChoreButton*)>;

    static std::shared_ptr<ChoreButton> create(std::shared_ptr<const ChoreTransactionData> occurrence,
                                               Callback callback);
    using Node::init;
    virtual bool init(std::shared_ptr<const ChoreTransactionData> occurrence, Callback callback);

    // The picture's kind for the occurrence's name: one of the fifteen kinds (the pet kinds without
    // their dash), "Other" for any other text.
    std::string getChoreNameFixed() const;
    void setButtonSize(const engine::Size& size);
    void setButtonSizeNoLabel(const engine::Size& size);
    engine::Size getButtonSize() const { return getContentSize(); }
    void setButtonOpacity(int opacity);
    int getButtonOpacity() const;
    void setCrumpled(bool crumpled);
    bool getIsCrumpled() const { return isCrumpled_; }
    void setVelocity(float v) { velocity_ = v; }
    float getVelocity() const { return velocity_; }
    void setHorizontalMovement(float m) { horizontalMovement_ = m; }
    float getHorizontalMovement() const { return horizontalMovement_; }
    // A window point on the picture.
    bool isPointWithinBounds(const engine::Vec2& worldPoint) const;
    // Tells the callback, unless a picker is open.
    void buttonSelected();
    void setAlertState(bool) {}

    const std::shared_ptr<const ChoreTransactionData>& getChoreData() const { return choreData_; }
    std::string getChoreID() const;
    std::string getChoreName() const;
    std::string getTimeOfDay() const;
    std::string getDay() const;
    std::string getDate() const;
    // The reward in dollars; 0 for a text that is no number.
    float getReward() const;
    bool getIsRejected() const;

    engine::Sprite* getImage() const { return image_.get(); }
    engine::Label* getLabel() const { return label_.get(); }

    static constexpr const char* kSheet = "ChoreIcons.plist";
    static constexpr const char* kCrumpledFrame = "CrumpledPaper.png";
    static constexpr int kSpinTag = 4321;

  private:
    void fitPicture();

    Callback callback_;
    float velocity_ = 0.f;
    float horizontalMovement_ = 0.f;
    bool isCrumpled_ = false;
    std::shared_ptr<const ChoreTransactionData> choreData_;
    std::shared_ptr<engine::Sprite> image_;
    std::shared_ptr<engine::Label> label_;
};
