#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

// The top bar's contact picture: opens the e-mail composer addressed to the service's support, with
// the header as subject. A press on the strip between the window's left edge and the picture (three
// widths wide, two heights above and below) opens it at once; the picture itself fires on release.
// While the button or an ancestor is hidden it takes no touch.
class ContactButton : public ButtonBase {
  public:
    static std::shared_ptr<ContactButton> create(const engine::Size& size, const std::string& font,
                                                 const engine::Color3B& color, const std::string& header);
    virtual bool init(const engine::Size& size, const std::string& font, const engine::Color3B& color,
                      const std::string& header);

    void menuContactCallback(engine::Node* sender);

    // The smallest side of the picture, in points: a finger's width.
    static constexpr float kMinSide = 44.f;

    void setFont(const std::string& font) { font_ = font; }
    const std::string& getFont() const { return font_; }
    // setColor and getColor keep the colour given at creation (the button shows no text).
    // Later e-mails take the new subject.
    void setHeader(const std::string& header) { header_ = header; }
    const std::string& getHeader() const { return header_; }

    // The app's display name, " Support <", the support address and ">".
    static std::string supportRecipient();
    // The strip that opens the e-mail on press, in window coordinates.
    engine::Rect getPressStrip() const;
    engine::MenuItemImage* getImageButton() const { return item_.get(); }

    static constexpr const char* kBody = "Let us know how we can help:";

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;

  private:
    std::string font_;
    std::string header_;
    std::shared_ptr<engine::Menu> menu_;
    std::shared_ptr<engine::MenuItemImage> item_;
};
