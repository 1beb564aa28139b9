#pragma once
#include <memory>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Label;

// Text that can take touches: a label in a widget of the label's size. Touch is off until
// setTouchEnabled(true); then it reports its touches like any widget.
class Text : public Widget {
  public:
    static std::shared_ptr<Text> create(const std::string& text, const std::string& fontName, float fontSize);
    virtual bool initWithText(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& font);
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    // A box to wrap and align the text in; (0, 0) follows the text.
    void setTextAreaSize(const Size& size);
    Label* getLabel() const { return label_.get(); }

  private:
    void fit();

    std::shared_ptr<Label> label_;
};

}  // namespace engine
