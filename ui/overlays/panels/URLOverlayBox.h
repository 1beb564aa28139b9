#pragma once
#include <memory>
#include <string>

#include "ui/overlays/panels/OverlayBox.h"

namespace engine {
class Label;
class MenuItemLabel;
}  // namespace engine

// A general "Notice" panel: a paragraph and one link that shows the busy indicator for half a
// second and then opens its address in the browser. It has no top-strip tap.
class URLOverlayBox : public OverlayBox {
  public:
    static std::shared_ptr<URLOverlayBox> create(const engine::Size& size, const std::string& text,
                                                 const std::string& linkText, const std::string& address);
    virtual bool init(const engine::Size& size, const std::string& text, const std::string& linkText,
                      const std::string& address);
    using OverlayBox::init;

    void menuURLCallback(engine::Node* sender);
    void setText(const std::string& text);
    void setURLText(const std::string& linkText);
    void setURL(const std::string& address) { address_ = address; }
    std::string getText() const { return text_; }
    std::string getURLText() const { return linkText_; }
    std::string getURL() const { return address_; }

    engine::Label* getTextLabel() const { return textLabel_.get(); }
    engine::MenuItemLabel* getLink() const { return link_.get(); }

    static constexpr float kBusySeconds = 0.5f;
    static constexpr const char* kOpenKey = "openURL";

  private:
    std::string text_;
    std::string linkText_;
    std::string address_;
    std::shared_ptr<engine::Label> textLabel_;
    std::shared_ptr<engine::MenuItemLabel> link_;
};
