#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/widgets/selectors/GenericSelectorData.h"

namespace engine {
class Sprite;
}  // namespace engine

// A circular avatar: the record's picture inside a ring, the caption above it and two badges (alert
// at the upper right, missed chores at the upper left) the owner switches on. It takes no touches:
// the rows that hold it decide which avatar a touch hits (isPointWithinBounds) and call
// buttonSelected.
class GenericSelectorButton : public engine::Node {
  public:
    // Null when the record's picture cannot be had or its image kind is unknown.
    static std::shared_ptr<GenericSelectorButton> create(GenericSelectorData data);

    void setOpacity(uint8_t opacity) override;
    using Node::init;
    virtual bool init(const GenericSelectorData& data);

    void setButtonSize(const engine::Size& size);
    // Picture and ring only; caption and badges stay as they are.
    void setButtonSizeNoLabel(const engine::Size& size);
    // Picture, ring and caption; the badges keep theirs.
    void setButtonOpacity(int opacity);
    // The picture and its ring only, the caption left as it is.
    void setPictureOpacity(int opacity);
    void setAlertState(bool on);
    void setMissedState(bool on);
    engine::Size getButtonSize() const { return getContentSize(); }
    // A window point inside the ring's box.
    bool isPointWithinBounds(const engine::Vec2& worldPoint) const;
    GenericSelectorData getSelectorData() const { return selectorData_; }
    const std::string& getCaption() const { return selectorData_.caption; }
    // The record's callback with this button, unless a picker is open.
    void buttonSelected();

    engine::Sprite* getAlertIcon() const { return alertIcon_.get(); }
    engine::Sprite* getMissedIcon() const { return missedIcon_.get(); }

    static constexpr const char* kFont = "Archer-Semibold.otf";
    // The caption as it is first laid out, over a picture that tall (its size follows the button's).
    static engine::Label::TextSpec captionText(const std::string& caption, float pictureHeight);

  private:
    std::shared_ptr<engine::Sprite> makePicture() const;

    GenericSelectorData selectorData_;
    std::shared_ptr<engine::Sprite> alertIcon_;
    std::shared_ptr<engine::Sprite> missedIcon_;
};
