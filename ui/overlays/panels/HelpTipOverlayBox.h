#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/overlays/panels/TipEntry.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

// The screen frame's help panel: under "Welcome!" a column of short paragraphs, each with an optional
// icon on its left, and an optional link (a projector button with a caption) that opens an address in
// the browser. An icon whose sprite frame is not loaded is laid out as no icon.
class HelpTipOverlayBox : public OverlayBox {
  public:
    static std::shared_ptr<HelpTipOverlayBox> create(const engine::Size& size,
                                                     const std::vector<TipEntry>& entries,
                                                     const std::string& caption, const std::string& address,
                                                     const engine::Color3B& color);
    virtual bool init(const engine::Size& size, const std::vector<TipEntry>& entries,
                      const std::string& caption, const std::string& address, const engine::Color3B& color);
    using OverlayBox::init;

    // The top strip closes the panel; only an open picker refuses it (a tap during a slide is taken
    // and changes nothing).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void slideIn() override;

    void urlCallback(engine::Node* sender);
    std::vector<TipEntry> getTipEntries() const { return entries_; }

    const std::vector<std::shared_ptr<engine::Label>>& getEntryLabels() const { return labels_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getEntryIcons() const { return icons_; }
    engine::Label* getHeading() const { return heading_.get(); }
    // Null without a link.
    engine::Menu* getLinkMenu() const { return link_.get(); }
    // The text size b: 0.03 h, 0.85 of that with more than five entries.
    float getTextSize() const { return b_; }

  private:
    std::string address_;
    std::vector<TipEntry> entries_;
    std::vector<std::shared_ptr<engine::Label>> labels_;
    std::vector<std::shared_ptr<engine::Sprite>> icons_;
    std::shared_ptr<engine::Label> heading_;
    std::shared_ptr<engine::Menu> link_;
    float b_ = 0;
};
