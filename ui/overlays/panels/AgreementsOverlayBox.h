#pragma once
#include <memory>
#include <string>

#include "ui/overlays/panels/OverlayBox.h"

namespace engine {
class Label;
}

// The settings menu's agreements: names the edition and offers "Terms of Service" and "Privacy
// Policy", which open the service's documents in the browser; the release point decides which.
// The link boxes are the whole text boxes. The top strip closes the panel.
class AgreementsOverlayBox : public OverlayBox {
  public:
    static std::shared_ptr<AgreementsOverlayBox> create(const engine::Size& size);
    bool init(const engine::Size& size) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void slideIn() override;

    // The document addresses on the document host, for the configured owner.
    static std::string termsAddress();
    static std::string privacyAddress();

    engine::Label* getHeading() const { return heading_.get(); }
    engine::Label* getIntroLabel() const { return intro_.get(); }
    engine::Label* getTermsLabel() const { return terms_.get(); }
    engine::Label* getPrivacyLabel() const { return privacy_.get(); }

  private:
    bool onLink(const engine::Label& link, const engine::Touch& touch) const;

    std::shared_ptr<engine::Label> heading_;
    std::shared_ptr<engine::Label> intro_;
    std::shared_ptr<engine::Label> terms_;
    std::shared_ptr<engine::Label> privacy_;
};
