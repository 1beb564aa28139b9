#pragma once
#include <memory>
#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {

class Label;

// Tappable text: a menu item showing a label (or any node). While selected it grows to 1.2 times its
// scale; while disabled the label is tinted grey.
class MenuItemLabel : public MenuItem {
  public:
    using Callback = SenderCallback<MenuItemLabel>;
    static std::shared_ptr<MenuItemLabel> create(const std::shared_ptr<Node>& label,
                                                 Callback callback = nullptr);
    virtual bool initWithLabel(const std::shared_ptr<Node>& label, Callback callback);

    Node* getLabel() const { return label_.get(); }
    void setLabel(const std::shared_ptr<Node>& label);
    // Replaces the text of a Label and fits the item to it.
    void setString(const std::string& text);
    // The item is never smaller than `size` (a finger's reach around a short text); the label stays
    // centred in it. Kept through later labels and texts.
    void setMinimumSize(const Size& size);
    const Size& getMinimumSize() const { return minimumSize_; }
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    static constexpr int kZoomActionTag = 0xC0C1;
    void fitToLabel();

    std::shared_ptr<Node> label_;
    Color3B colorBackup_ = Color3B::white();
    Color3B disabledColor_{126, 126, 126};
    float originalScale_ = 1.f;
    Size minimumSize_ = Size::zero();
};

}  // namespace engine
