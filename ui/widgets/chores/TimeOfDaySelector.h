#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Sprite;
}

// Two toggle buttons, "AM" and "PM", saying when chores are due. Each toggles on its own; one button
// on reads as its name, none or both read as "ANY" (the three values of a chore's time of day).
// The selector's position is its centre; the buttons sit at its two ends, half a height in.
class TimeOfDaySelector : public ButtonBase {
  public:
    using Callback = SenderCallback<TimeOfDaySelector>;
    static std::shared_ptr<TimeOfDaySelector> create(const engine::Size& size);
    using Node::init;
    virtual bool init(const engine::Size& size);

    // "AM" or "PM" when exactly that one is on, else "ANY".
    std::string getOptionSelected() const;
    // "ANY" switches both on, "" both off, a button's name only that one on (another text only
    // switches the others off). The callback is not told.
    void setOptionSelected(const std::string& option);
    bool isSelected(const std::string& name) const;
    void removeOptionFromSelected(const std::string& name);
    // Told after every tap that toggles a button.
    void setCallbackFunction(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool on) { enabled_ = on; }
    bool getEnabled() const { return enabled_; }

    const std::vector<std::string>& getSelectedOptions() const { return selectedOptions_; }
    engine::Sprite* getButton(const std::string& name) const;

    static constexpr const char* kSheet = "ChoresUISpriteSheet.plist";
    static constexpr const char* kAny = "ANY";

  protected:
    RefusalRules refusalRules() const override;
    bool isEnabledForTouch() const override { return enabled_; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    void switchOn(engine::Sprite& button);
    void switchOff(engine::Sprite& button);
    static std::string frameOf(const std::string& name, bool on);

    bool enabled_ = true;
    std::vector<std::string> selectedOptions_;
    Callback callback_;
    std::vector<std::shared_ptr<engine::Sprite>> buttons_;  // AM, then PM
};
