#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;

namespace engine {
class Label;
}

// The yes/no question as a panel: a header, a body text, a coloured question line and two text
// buttons, a green confirm (tag 1) above a red deny (tag 0). Either button calls the one callback with
// itself as sender and then closes the panel; the top strip closes it without an answer.
class ConfirmationOverlayBox : public OverlayBox {
  public:
    // Receives the button answered with.
    using Callback = std::function<void(GenericButton*)>;

    static std::shared_ptr<ConfirmationOverlayBox> create(const engine::Size& size, const std::string& header,
                                                          const std::string& text,
                                                          const std::string& confirmLabel,
                                                          const std::string& denyLabel,
                                                          const engine::Color3B& color, Callback callback);
    virtual bool init(const engine::Size& size, const std::string& header, const std::string& text,
                      const std::string& confirmLabel, const std::string& denyLabel,
                      const engine::Color3B& color, Callback callback);
    using OverlayBox::init;

    // Answers only while the panel's children are shown.
    void confirmMenuCallback(engine::Node* sender);
    void denyMenuCallback(engine::Node* sender);

    void setConfirmText(const std::string& text);
    const std::string& getConfirmText() const { return confirmText_; }
    // The question line, moved to sit just above the confirm button however many lines it takes.
    void setConfirmSubject(const std::string& text);
    const std::string& getConfirmSubject() const { return confirmSubject_; }

    GenericButton* getConfirmButton() const { return confirmButton_.get(); }
    GenericButton* getDenyButton() const { return denyButton_.get(); }
    engine::Label* getTextLabel() const { return textLabel_.get(); }
    engine::Label* getSubjectLabel() const { return subjectLabel_.get(); }

    static constexpr const char* kDefaultSubject = "Are you sure?";

  private:
    void answer(GenericButton* button);

    Callback callback_;
    std::string headerText_;
    std::string confirmText_;
    std::string confirmSubject_;
    std::string confirmButtonText_;
    std::string denyButtonText_;
    std::shared_ptr<engine::Label> textLabel_;
    std::shared_ptr<engine::Label> subjectLabel_;
    std::shared_ptr<GenericButton> confirmButton_;
    std::shared_ptr<GenericButton> denyButton_;
};
