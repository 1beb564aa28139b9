#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/widgets/Keyboard.h"
#include "engine/widgets/TextEntry.h"
#include "engine/widgets/Widget.h"

namespace engine {

class ClippingRectangleNode;
class ColorLayer;
class EditBox;
class Label;
class NineSlice;

// Told about an edit box's editing. When editing ends (return key, a touch elsewhere, the box
// disabled or leaving the screen) the delegate hears editBoxEditingDidEnd and then editBoxReturn;
// inside those two calls EditBox::isEndedByReturnKey tells the return key from the other ways.
class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // After every typed change, with the new text.
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

// A text entry field on a nine-slice background that types through the keyboard. A tap (released on
// the box) while it is enabled starts editing. The input mode decides what can be typed and whether
// the return key ends editing (single-line modes) or breaks the line (ANY); the maximum length
// counts characters; a password box shows one dot per character. The capitalisation flags are a
// hint for the keyboard's shift key (suggestsCapital), not a change to what is typed.
class EditBox : public Widget, public KeyboardTarget {
  public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        NONE,
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    enum class TextureResType { LOCAL, PLIST };

    static std::shared_ptr<EditBox> create(const Size& size, const std::shared_ptr<NineSlice>& normal,
                                           const std::shared_ptr<NineSlice>& pressed = nullptr,
                                           const std::shared_ptr<NineSlice>& disabled = nullptr);
    static std::shared_ptr<EditBox> create(const Size& size, const std::string& normalImage,
                                           TextureResType type = TextureResType::LOCAL);
    virtual bool initWithSize(const Size& size, const std::shared_ptr<NineSlice>& normal,
                              const std::shared_ptr<NineSlice>& pressed,
                              const std::shared_ptr<NineSlice>& disabled);
    ~EditBox() override;

    void setText(const std::string& text);
    // Zeroes the typed text and empties the box, telling no delegate (for secrets once used).
    void wipeText();
    const std::string& getText() const { return entry_.text(); }
    // What the box shows: the text, masked for a password, or the placeholder when empty.
    std::string getDisplayedText() const;

    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
    void setFontColor(const Color4B& color);
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontName(const std::string& fontName);
    void setPlaceholderFontSize(float fontSize);
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
    void setPlaceholderFontColor(const Color4B& color);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return align_; }

    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return mode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return flag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    // Characters; 0 or less: no limit.
    void setMaxLength(int characters);
    int getMaxLength() const { return entry_.getMaxLength(); }
    // Bytes of UTF-8, beside the character limit; typing past it is refused without ending editing.
    // 0 or less: no limit.
    void setMaxBytes(int bytes);
    int getMaxBytes() const { return entry_.getMaxBytes(); }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Editing: a tap starts it; code may start and end it too.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }
    // True only inside the end-of-editing delegate calls, when the return key ended editing.
    bool isEndedByReturnKey() const { return endedByReturnKey_; }
    // Whether the keyboard's shift key should be on for the next character.
    bool suggestsCapital() const;

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;
    void onExit() override;

    void keyboardInsertText(const std::string& utf8) override;
    void keyboardDeleteBackward() override;
    void keyboardReturn() override;
    void keyboardClosed() override;
    bool keyboardOwnsPoint(const Vec2& worldPoint) const override { return hitTest(worldPoint); }

  protected:
    void onTouchEnded(Touch* touch, Event* event) override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

  private:
    void endEditing(bool byReturnKey = false);
    void textChangedByTyping();
    void refresh();
    void showBackground(int slot);

    TextEntry entry_;
    std::shared_ptr<NineSlice> backgrounds_[3];
    std::shared_ptr<ClippingRectangleNode> clip_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> placeholderLabel_;
    std::shared_ptr<ColorLayer> caret_;
    std::string fontName_;
    float fontSize_ = 20.f;
    Color4B fontColor_ = Color4B::white();
    std::string placeholder_;
    std::string placeholderFontName_;
    float placeholderFontSize_ = 20.f;
    Color4B placeholderColor_{170, 170, 170, 255};
    TextHAlignment align_ = TextHAlignment::LEFT;
    InputMode mode_ = InputMode::SINGLE_LINE;
    InputFlag flag_ = InputFlag::NONE;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
    bool endedByReturnKey_ = false;
};

}  // namespace engine
