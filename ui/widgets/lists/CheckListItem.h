#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "ui/widgets/lists/CheckListData.h"
#include "ui/widgets/touch/PassingListener.h"

namespace engine {
class CheckBox;
class ColorLayer;
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// One line of a check list: a selector bubble at the left, one text column per field of its record,
// optional icons after the last column, and three colour layers behind the text (check shade, touch
// highlight, background tint). Its origin is its centre; a wrapped column makes it taller.
//
// Its touch listener does not swallow, so the list behind still scrolls with the same finger; a
// touch that moves more than half the row's height is a scroll, not a tap. A tap reports through the
// row-tap callback, or toggles the check in single-check mode. The bubble handles its own touches.
class CheckListItem : public engine::Node {
  public:
    // Receives the row itself.
    using Callback = std::function<void(CheckListItem*)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kIconSheet = "ChoresUISpriteSheet.plist";
    static constexpr const char* kBubbleOff = "SelectorBubbleInactive.png";
    static constexpr const char* kBubbleOn = "SelectorBubbleActive.png";
    static constexpr const char* kClickSound = "menuclickv3.mp3";
    static constexpr const char* kKeyNotFound = "Key not found";

    static std::shared_ptr<CheckListItem> create(const CheckListData& data, const engine::Size& size,
                                                 Callback checkedCallback, Callback rowTapCallback);
    using Node::init;
    virtual bool init(const CheckListData& data, const engine::Size& size, Callback checkedCallback,
                      Callback rowTapCallback);
    void addEvents();
    void onEnter() override;

    // Byte lengths; a cut never splits a UTF-8 character.
    static std::string truncateToNumChars(const std::string& text, size_t numChars, bool addDots);
    // The column rule of a key: "Day" its first 3 bytes, "Chore" 8 and "..." past 11, others whole.
    static std::string textForKey(const std::string& key, const std::string& value);

    void selectorBubCallback(engine::Node* sender, int eventType);
    void setBubChecked(bool checked);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBubEnabled(bool enabled);
    void setSingleCheck(bool single) { singleCheck_ = single; }
    bool getSingleCheck() const { return singleCheck_; }
    void repositionFields();
    void setFieldVisibleByKey(const std::string& key, bool visible);
    std::string getValueForKey(const std::string& key) const;
    void setBGShader(bool show, const engine::Color4B& color);
    engine::Color3B getBGShaderColor() const;
    bool getSelectorBubState() const;
    CheckListData getListData() const { return listData_; }

    const std::vector<engine::Label*>& getFieldLabels() const { return fieldLabels_; }
    engine::CheckBox* getSelectorBub() const { return selectorBub_.get(); }
    engine::ColorLayer* getCheckShade() const { return checkShade_.get(); }
    engine::ColorLayer* getTouchHighlight() const { return touchHighlight_.get(); }
    engine::ColorLayer* getBGShader() const { return bgShader_.get(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& getIconSprites() const { return iconSprites_; }
    const engine::Size& getRowSize() const { return size_; }

  private:
    struct Measures {
        float F, Fw, S;
    };
    Measures measuresFor(size_t columns) const;
    float bubbleX() const;
    bool isShown() const;
    bool inTouchArea(const engine::Vec2& local) const;
    // The width of column i of `count`: Fw, or what remains for a free last column.
    float columnWidth(const std::string& key, size_t i, size_t count, float usedBefore,
                      const Measures& m) const;
    void placeIcons(float lastLabelX, const Measures& m);
    float fieldHeight(const Measures& m) const;
    static float columnGap(const Measures& m);
    static constexpr float kFieldFloor = 0.6f;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::Size size_;
    bool enabled_ = true;
    bool singleCheck_ = false;
    engine::Vec2 touchStart_;
    CheckListData listData_;
    Callback checkedCallback_;
    Callback rowTapCallback_;
    std::shared_ptr<engine::CheckBox> selectorBub_;
    std::vector<engine::Label*> fieldLabels_;  // owned as children
    std::shared_ptr<engine::ColorLayer> checkShade_;
    std::shared_ptr<engine::ColorLayer> touchHighlight_;
    std::shared_ptr<engine::ColorLayer> bgShader_;
    std::vector<std::shared_ptr<engine::Sprite>> iconSprites_;
    PassingListener listener_;
};
