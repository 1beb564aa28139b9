#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Label;

// A push button: pictures for the normal, pressed and disabled states (the normal one stands in for
// a missing one) and an optional title centred on it. Its size is the normal picture's until set;
// a set size stretches the pictures, as nine-slices when scale-9 is on. With the pressed action on,
// a button without a pressed picture grows by the zoom scale while pressed.
class Button : public Widget {
  public:
    enum class TextureResType { LOCAL, PLIST };

    static std::shared_ptr<Button> create();
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "",
                                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    void setContentSize(const Size& size) override;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Label* getTitleLabel() const { return title_.get(); }

    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // The node showing the current state's picture (null without pictures).
    Node* getRendererNormal() const { return images_[0].node.get(); }
    Node* getRendererClicked() const { return images_[1].node.get(); }
    Node* getRendererDisabled() const { return images_[2].node.get(); }

  protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

  private:
    struct Image {
        std::string name;
        TextureResType type = TextureResType::LOCAL;
        std::shared_ptr<Node> node;
    };

    void load(int slot, const std::string& name, TextureResType type);
    void layoutImages();
    void showState(int slot);

    Image images_[3];
    std::shared_ptr<Label> title_;
    std::string titleFont_;
    float titleFontSize_ = 14.f;
    Color3B titleColor_ = Color3B::white();
    bool scale9_ = false;
    bool sizeSet_ = false;
    Rect capInsets_;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    int shown_ = 0;
};

}  // namespace engine
