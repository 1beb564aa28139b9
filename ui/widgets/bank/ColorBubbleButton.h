#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "ui/widgets/bank/PigPieItem.h"
#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One row of the spending legend: a coloured bubble (the frame colour name + "Bubble.png" from
// "PieBubbleSS.plist"), the category's name and, right-aligned, a text such as its amount. It keeps a
// copy of its category and hands copies back. Once sized (W, H) the bubble ends at the origin and the
// texts run W to its right; the row takes touches on all of that, bubble to amount, on the row's
// centre line, except where a clipping ancestor hides the point or the row is hidden.
class ColorBubbleButton : public ButtonBase {
  public:
    using Callback = SenderCallback<ColorBubbleButton>;
    static std::shared_ptr<ColorBubbleButton> create(const std::string& colorName, const PigPieItem& item,
                                                     const std::string& text, Callback callback);
    virtual bool init(const std::string& colorName, const PigPieItem& item, const std::string& text,
                      Callback callback);

    void setButtonSize(const engine::Size& size);
    // The texts a row of these settings lays out, made and then sized to a face `faceHeight` tall, for
    // laying them out ahead on a worker.
    static std::vector<engine::Label::TextSpec> textSpecs(const std::string& colorName,
                                                          const PigPieItem& item, const std::string& text,
                                                          float faceHeight);
    // The hit area's height, when taller than the face (a legend row a finger tall); the face stays
    // centred in it.
    void setTouchHeight(float height);
    PigPieItem getItem() const { return item_; }
    const std::string& getColor() const { return colorName_; }
    const std::string& getLabelText() const { return item_.name; }
    const std::string& getTotal() const { return totalText_; }
    // The hit area in the button's own space: the face's width, the taller of the face and the touch
    // height.
    engine::Rect getTouchRect() const;

    engine::Sprite* getBubble() const { return bubble_.get(); }
    engine::Label* getNameLabel() const { return nameLabel_.get(); }
    engine::Label* getTotalLabel() const { return totalLabel_.get(); }

    static constexpr const char* kSheet = "PieBubbleSS.plist";

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    std::string colorName_;
    std::string totalText_;
    PigPieItem item_;
    Callback callback_;
    float touchHeight_ = 0.f;
    engine::Rect face_;  // what the row draws, in its own space
    std::shared_ptr<engine::Sprite> bubble_;
    std::shared_ptr<engine::Label> nameLabel_;
    std::shared_ptr<engine::Label> totalLabel_;
};
