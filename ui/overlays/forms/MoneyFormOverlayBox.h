#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;
class GenericPickerButton;
class MoneyEditBox;

namespace engine {
class Label;
}

// What the money form panels (recurring payment, parent deposit, savings and spending) do alike: the
// send button that only takes an amount other than zero, the required pickers that turn red while
// empty, their reset, and, for the panels that queue their own data actions, the poll that waits
// for the data manager to drain its queue or report an error.
//
// The form's widgets are its children, hidden until the panel opens; positions are relative to the
// panel's centre as for every OverlayBox.
class MoneyFormOverlayBox : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;

    static constexpr float kPollSeconds = 0.2f;
    static constexpr int kDimmedOpacity = 155;
    static constexpr const char* kTitleFont = "Archer-Bold-Pro.otf";
    static constexpr const char* kClickSound = "menuclickv3.mp3";
    static constexpr const char* kSuccessSound = "coins.wav";
    static inline const engine::Color3B kMissingRed{255, 58, 78};
    static inline const engine::Color3B kDefaultGrey{225, 225, 225};
    static inline const engine::Color3B kTeal{27, 187, 194};
    static inline const engine::Color3B kBlue{38, 169, 210};

    // Enabled at full opacity for an amount other than zero; refused and drawn at 155 for zero.
    static void dimSendButton(GenericButton* button, double amount);
    // True when nothing is picked; the picker then turns `red`.
    static bool markIfEmpty(GenericPickerButton* picker, const engine::Color3B& red);
    // Drops the pick and shows `prompt` again.
    static void resetPicker(GenericPickerButton* picker, const std::string& prompt);

    // The send button follows the amount.
    void update(float dt) override;
    // Whether a poll for the data manager is running.
    bool isPolling() const;

    MoneyEditBox* getMoneyBox() const { return moneyBox_.get(); }
    GenericPickerButton* getNotePicker() const { return notePicker_.get(); }
    GenericPickerButton* getDatePicker() const { return datePicker_.get(); }
    GenericButton* getSubmitButton() const { return submitButton_.get(); }

  protected:
    // The per-frame amount the send button follows (the money box's).
    virtual double formAmount() const;

    // Polls every 0.2 s under `key`: an empty queue with the manager ready is a success; the error
    // state stops the poll, clears the error and shows its code's message in the panel's banner.
    void startSubmitPoll(const std::string& key);
    void stopSubmitPoll();
    // One step of that poll.
    void pollSubmit();
    virtual void submitSucceeded() {}
    virtual void submitFailed() {}

    // Builders: each widget is named, placed, hidden and added at `z`.
    std::shared_ptr<engine::Label> addTitle(const std::string& text, float fontSize, float y, int z);
    std::shared_ptr<MoneyEditBox> addMoneyBox(const std::string& name, const engine::Size& size,
                                              const std::string& picture, float y, int z);
    std::shared_ptr<GenericPickerButton> addPicker(const std::string& name, const std::string& prompt,
                                                   const std::string& type,
                                                   const std::vector<std::string>& options,
                                                   const engine::Color3B& color, const engine::Size& size,
                                                   float y, int z);
    std::shared_ptr<GenericButton> addSendButton(const std::string& text, const engine::Color3B& color,
                                                 const engine::Size& size, float y, int z, Callback callback);

    // The form's widgets (a form without a note picker leaves it empty).
    std::shared_ptr<MoneyEditBox> moneyBox_;
    std::shared_ptr<GenericPickerButton> notePicker_;
    std::shared_ptr<GenericPickerButton> datePicker_;
    std::shared_ptr<GenericButton> submitButton_;

  private:
    std::string pollKey_;
};
