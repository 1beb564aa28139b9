#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Sprite;
}

// A picture button that can be shown locked: a lock icon ("Devevuzi_Lock.png", from a sheet the owner
// loads) over the picture and the picture drawn in grey. A locked button still takes touches; the
// owner decides what a press shows. The position is the picture's centre. It takes touches in its
// bounding box whether shown or not, except where a clipping ancestor hides the point.
class TextureButton : public ButtonBase {
  public:
    using Callback = SenderCallback<TextureButton>;
    static std::shared_ptr<TextureButton> create(const engine::TexturePtr& texture, Callback callback);
    static std::shared_ptr<TextureButton> create(const std::string& imageFile, Callback callback);

    // The picture's opacity and the node's own; the lock keeps its own.
    void setOpacity(uint8_t opacity) override;
    virtual bool init(const engine::TexturePtr& texture, Callback callback);
    virtual bool init(const std::string& imageFile, Callback callback);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void pushButton();
    // Shows or hides the lock and greys the picture to match.
    virtual void lockButton(bool locked);
    virtual void makeGrayScale(bool grey);

    engine::Sprite* getButtonSprite() const { return buttonSprite_.get(); }
    engine::Sprite* getLockSprite() const { return lockSprite_.get(); }

    static constexpr const char* kLockFrame = "Devevuzi_Lock.png";

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override {
        return onTouchBegan(touch, event);
    }
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override { onTouchMoved(touch, event); }
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override { onTouchEnded(touch, event); }

  private:
    bool build(std::shared_ptr<engine::Sprite> picture, Callback callback);
    bool inBox(const engine::Touch& touch) const;

    Callback callback_;
    std::shared_ptr<engine::Sprite> buttonSprite_;
    std::shared_ptr<engine::Sprite> lockSprite_;
};
