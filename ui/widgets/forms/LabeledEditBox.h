#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/widgets/EditBox.h"

namespace engine {
class Label;
}

// A one-line text entry with its caption above it, all sized from one font size f: caption 0.4 f
// wrapping at 6 f, box 6 f by 1.5 f with text at 0.6 f. The origin is the top centre (y = 0 is the
// caption's top); the widget hangs down from it. While typing it keeps the text cleaned of
// characters the service does not accept; when editing ends it keeps the box's text as typed, and a
// text of 19 bytes or more switches the box to a smaller font.
class LabeledEditBox : public engine::Node, public engine::EditBoxDelegate {
  public:
    static constexpr const char* kPromptFont = "Archer-Semibold.otf";
    static constexpr const char* kBoxFont = "fonts/Roboto-Regular.ttf";
    static constexpr const char* kBoxPicture = "EditBoxBG.png";
    static constexpr size_t kLongText = 18;  // bytes; longer texts get the small font

    static std::shared_ptr<LabeledEditBox> create(const std::string& prompt, const std::string& placeHolder,
                                                  float fontSize);
    using Node::init;
    virtual bool init(const std::string& prompt, const std::string& placeHolder, float fontSize);

    void setPrompt(const std::string& text);
    void setPlaceHolder(const std::string& text);
    void setFontSize(float size);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setText(const std::string& text);
    std::string getPrompt() const { return prompt_; }
    std::string getPlaceHolder() const { return placeHolder_; }
    std::string getText() const { return text_; }
    float getFontSize() const { return fontSize_; }
    using Node::setScale;
    void setScale(float scale) override;

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override {}

    engine::EditBox* getEditBox() const { return editBox_.get(); }
    engine::Label* getPromptLabel() const { return promptLabel_.get(); }

  private:
    void layout(float f);

    float fontSize_ = 0.f;
    bool enabled_ = true;
    std::string prompt_;
    std::string placeHolder_;
    std::string text_;
    std::shared_ptr<engine::EditBox> editBox_;
    std::shared_ptr<engine::Label> promptLabel_;
};
