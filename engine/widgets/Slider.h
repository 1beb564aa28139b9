#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

class Sprite;

// A horizontal slider: a bar, a progress bar over its left part and a thumb, at a whole percent from
// 0 to 100. A touch on the bar (or the thumb) moves the thumb there and drags it; each change of the
// percent by touch reports ON_PERCENTAGE_CHANGED. setPercent reports nothing.
class Slider : public Widget {
  public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    enum class TextureResType { LOCAL, PLIST };
    using EventCallback = std::function<void(Slider* sender, EventType type)>;

    static std::shared_ptr<Slider> create();
    static std::shared_ptr<Slider> create(const std::string& bar, const std::string& thumb,
                                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    bool hitTest(const Vec2& worldPoint) const override;
    // Where a touch takes the slider, in its own space: the bar, and the thumb at either end, as tall
    // as the taller of the two.
    Rect getHitArea() const;
    Node* getRendererNormal() const;
    Node* getRendererPressed() const;

  protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onPressStateChangedToNormal() override { showThumb(0); }
    void onPressStateChangedToPressed() override { showThumb(1); }
    void onPressStateChangedToDisabled() override { showThumb(2); }

  private:
    void replace(std::shared_ptr<Sprite>& slot, const std::string& name, TextureResType type, int z);
    void layout();
    void showThumb(int slot);
    int percentAt(const Vec2& worldPoint) const;
    void dragTo(const Vec2& worldPoint);
    void report(EventType type);

    std::shared_ptr<Sprite> bar_, progress_;
    std::shared_ptr<Sprite> thumbs_[3];
    int percent_ = 0;
    EventCallback callback_;
};

}  // namespace engine
