#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "ui/widgets/buttons/QuickButton.h"

namespace engine {
class Label;
class NineSlice;
class Sprite;
}  // namespace engine

// A wide quick button: a tinted background with a border, an icon at the left end, a bold title above
// the middle line and a description under it.
class DescriptiveQuickButton : public QuickButton {
  public:
    static constexpr const char* kSheet = "CW_DescriptiveQuickButtonSS.plist";

    // Without a size the button is first laid out as a small square, to be sized later.
    static std::shared_ptr<DescriptiveQuickButton> create(const std::string& title,
                                                          const std::string& description,
                                                          const std::string& icon,
                                                          const engine::Color3B& color, Callback callback,
                                                          const engine::Size& size = engine::Size::zero());
    virtual bool init(const std::string& title, const std::string& description, const std::string& icon,
                      const engine::Color3B& color, Callback callback,
                      const engine::Size& size = engine::Size::zero());
    // Lays out ahead, on any thread, the texts a button of this title, description and size shows
    // (fonts opened, glyphs measured and drawn, the description fitted), so creating it on the engine
    // thread finds them ready.
    static void prepare(const std::string& title, const std::string& description, const engine::Size& size);

    void updateButton() override;

    engine::Label* getDescriptionLabel() const { return descriptionLabel_.get(); }
    engine::Sprite* getIconSprite() const { return iconSprite_.get(); }
    engine::NineSlice* getBorder() const { return border_.get(); }

  private:
    using QuickButton::init;

    std::string title_;
    std::string description_;
    std::string icon_;
    engine::Color3B color_;
    std::shared_ptr<engine::Label> descriptionLabel_;
    std::shared_ptr<engine::Sprite> iconSprite_;
    std::shared_ptr<engine::NineSlice> border_;
};
