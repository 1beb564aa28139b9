#pragma once
#include <memory>
#include <string>

#include "ui/overlays/panels/OverlayBox.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

// The settings menu's credits: what the build's music, sounds, typefaces and libraries are and their
// licences, scrolling in its box, and a developer line (both from the asset "credits.json"), and the
// application version. The top strip closes it.
class CreditsOverlayBox : public OverlayBox {
  public:
    static std::shared_ptr<CreditsOverlayBox> create(const engine::Size& size);
    bool init(const engine::Size& size) override;
    // The top strip closes the panel; only an open picker refuses it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void slideIn() override;

    engine::Label* getHeading() const { return heading_.get(); }
    engine::Label* getCreditLabel() const { return credit_.get(); }
    engine::ScrollView* getCreditView() const { return creditView_.get(); }
    engine::Label* getDeveloperLabel() const { return developer_.get(); }
    engine::Label* getVersionLabel() const { return version_.get(); }

    // "Version: " and the app's version, size 0.03 h, near the panel's lower edge (also used by the
    // agreements panel).
    static std::shared_ptr<engine::Label> addVersionLabel(OverlayBox& panel);
    // A white text of size 0.03 h in a box, centred across and aligned to the box's top, at (0, y).
    static std::shared_ptr<engine::Label> addTextBox(OverlayBox& panel, const std::string& text,
                                                     const engine::Size& box, float y);
    // The lines stored under `key` in "credits.json", joined by line breaks.
    static std::string creditText(const std::string& key);

    static constexpr const char* kCreditsFile = "credits.json";
    static constexpr engine::Color3B kSeparatorGrey{109, 110, 112};

  private:
    std::shared_ptr<engine::Label> heading_;
    std::shared_ptr<engine::Label> credit_;
    std::shared_ptr<engine::ScrollView> creditView_;
    std::shared_ptr<engine::Label> developer_;
    std::shared_ptr<engine::Label> version_;
};
