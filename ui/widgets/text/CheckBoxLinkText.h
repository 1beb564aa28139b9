#pragma once
#include <memory>
#include <string>

#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Label;
class Menu;
class MenuItemToggle;
}  // namespace engine

// A check bubble at the left end and a line of text that opens a web address, laid out around the
// widget's origin. A tap on the bubble flips it and calls the callback with the toggle item; a tap
// released on the text opens the link. Neither reacts while the widget or an ancestor is hidden, or
// where a clipping ancestor hides the point.
class CheckBoxLinkText : public ButtonBase {
  public:
    // Handed to the check toggle, a menu item: receives that item.
    using Callback = std::function<void(engine::Node*)>;
    static std::shared_ptr<CheckBoxLinkText> create(const engine::Size& size, const std::string& text,
                                                    Callback callback, const std::string& link);
    virtual bool init(const engine::Size& size, const std::string& text, Callback callback,
                      const std::string& link);

    engine::MenuItemToggle* getToggle() const { return toggle_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::Label* getLabel() const { return label_.get(); }
    bool isChecked() const;
    const std::string& getLink() const { return link_; }

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    using engine::Node::init;
    bool onLabel(const engine::Touch& touch) const;

    Callback callback_;
    std::string text_;
    std::string link_;
    std::shared_ptr<engine::Label> label_;
    std::shared_ptr<engine::Menu> menu_;
    std::shared_ptr<engine::MenuItemToggle> toggle_;
};
