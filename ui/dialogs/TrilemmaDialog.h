#pragma once
#include <memory>
#include <string>

#include "ui/dialogs/ConfirmationDialog.h"

// A confirmation dialog with a third button of its own at the bottom, under reject and confirm. The
// third button calls its callback with itself and leaves the dialog up: the callback decides. A tap
// within 0.25 s of its last one is ignored, so a double tap acts once.
class TrilemmaDialog : public ConfirmationDialog {
  public:
    static constexpr float kThirdRestSeconds = 0.25f;

    static std::shared_ptr<TrilemmaDialog> create(const ConfirmationData& data, const std::string& thirdText,
                                                  std::function<void(engine::Node*)> thirdCallback,
                                                  const engine::Color3B& thirdColor);
    virtual bool init(const ConfirmationData& data, const std::string& thirdText,
                      std::function<void(engine::Node*)> thirdCallback, const engine::Color3B& thirdColor);

    void updateView() override;
    float calculateBodyHeight() override;
    float rejectButtonY() override;

    GenericButton* getThirdButton() const { return thirdButton_.get(); }

  private:
    using ConfirmationDialog::init;
    void thirdTapped(engine::Node* sender);

    std::string thirdText_;
    std::function<void(engine::Node*)> thirdCallback_;
    engine::Color3B thirdColor_;
    std::shared_ptr<GenericButton> thirdButton_;
    bool thirdResting_ = false;
};
