#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/widgets/EditBox.h"

namespace engine {
class Label;
}

// A one-line notes entry with a byte limit and a "length/limit" counter in its lower right corner.
// While not edited it shows a long note cut to the display length with "..."; the whole cleaned note
// stays in getText and is what editing starts from again.
class CharCountTextBox : public engine::Node, public engine::EditBoxDelegate {
  public:
    static std::shared_ptr<CharCountTextBox> create(const engine::Size& boxSize, const engine::Size& editSize,
                                                    const std::string& text);
    virtual bool init(const engine::Size& boxSize, const engine::Size& editSize, const std::string& text);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    void setEnabled(bool enabled);
    void setReturnPoint(const engine::Vec2& point) { returnPoint_ = point; }
    const engine::Vec2& getReturnPoint() const { return returnPoint_; }
    void setText(const std::string& text);
    void setMaxChars(int bytes);
    int getMaxChars() const { return maxChars_; }
    void setCounterVisible(bool visible);
    const std::string& getText() const { return text_; }
    // The first length - 3 bytes and "..." when longer than length bytes, cut at a character start.
    static std::string truncateTextToLength(const std::string& text, int length);
    void textFieldEvent(engine::Node*, int) {}

    engine::EditBox* getEditBox() const { return editBox_.get(); }
    engine::Label* getCounter() const { return counterLabel_.get(); }

    static constexpr const char* kPlaceholder = "Additional notes?";

  private:
    void showCount();

    int displayLength_ = 30;
    std::string text_;
    engine::Size boxSize_;
    engine::Size editSize_;
    engine::Vec2 returnPoint_;
    int maxChars_ = 120;
    std::shared_ptr<engine::EditBox> editBox_;
    std::shared_ptr<engine::Label> counterLabel_;
};
