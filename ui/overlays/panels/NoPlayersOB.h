#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "ui/overlays/panels/OverlayBox.h"

class ColorLabeledButton;

// Opened by the parent's landing screen while the account has no child profile: it explains that the
// bank (or accounts) and chores sections need one and offers "New Player", which switches to the
// screen that creates it (once).
class NoPlayersOB : public OverlayBox {
  public:
    static std::shared_ptr<NoPlayersOB> create(const engine::Size& size, const engine::Color3B& color);
    virtual bool init(const engine::Size& size, const engine::Color3B& color);
    using OverlayBox::init;
    virtual void menuNewPlayerCallback(engine::Node* sender);

    // The message with the section word filled in.
    static std::string messageFor(bool creditUnion);
    // What a box of that size lays out, for laying it out ahead on a worker.
    static std::vector<engine::Label::TextSpec> textSpecs(const engine::Size& size);
    engine::Label* getMessageLabel() const { return message_.get(); }
    ColorLabeledButton* getNewPlayerButton() const { return button_.get(); }
    bool getPressed() const { return pressed_; }

  private:
    bool pressed_ = false;
    engine::Color3B panelColor_ = engine::Color3B::white();
    std::shared_ptr<engine::Label> message_;
    std::shared_ptr<ColorLabeledButton> button_;
};
