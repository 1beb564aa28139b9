#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "ui/widgets/buttons/ControlButtonData.h"

class LabeledButton;

// The row of labelled buttons along the bottom of a screen. Its origin goes at the window's
// horizontal centre, at the middle of a strip 0.15 of the design height; the buttons stand on the
// strip's bottom line and fill 85 % of it. Buttons are found, enabled and disabled by label.
class ControlButtonSet : public engine::Node {
  public:
    static constexpr int kDisabledOpacity = 155;

    static std::shared_ptr<ControlButtonSet> create(const std::vector<ControlButtonData>& items);
    virtual bool init(const std::vector<ControlButtonData>& items);

    // Rebuilds the row from the records; the argument is not used.
    virtual void updateButtons(float = 0.f);
    virtual LabeledButton* getButtonByLabel(const std::string& label);
    virtual void disableButton(const std::string& label);
    virtual void enableButton(const std::string& label);

    // Captions in this colour and without their shadow, for a row standing on a light panel where
    // white captions would be faint; kept when the row is rebuilt.
    void setCaptionInk(const engine::Color4B& ink);

    const std::vector<std::shared_ptr<LabeledButton>>& getButtons() const { return buttons_; }

  private:
    using engine::Node::init;

    std::vector<ControlButtonData> items_;
    std::vector<std::shared_ptr<LabeledButton>> buttons_;
    bool inked_ = false;
    engine::Color4B ink_;
};
