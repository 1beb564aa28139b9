#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/widgets/Keyboard.h"
#include "engine/widgets/TextEntry.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Label;

// A single line of text typed through the keyboard, drawn without a background: it shows its
// placeholder while empty. A tap attaches it to the keyboard; the return key or a touch elsewhere
// detaches it. With the touch area on, touches are taken in a box of a fixed size centred on the
// field instead of on the text. Events: ATTACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD,
// DETACH_WITH_IME.
class TextField : public Widget, public KeyboardTarget {
  public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(TextField* sender, EventType type)>;

    static std::shared_ptr<TextField> create();
    static std::shared_ptr<TextField> create(const std::string& placeholder, const std::string& fontName,
                                             float fontSize);
    bool init() override;
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return entry_.text(); }
    size_t getStringLength() const { return entry_.length(); }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    // A box for the text; (0, 0) follows the text.
    void setTextAreaSize(const Size& size);

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& mask);

    void setTouchAreaEnabled(bool enabled) { touchArea_ = enabled; }
    void setTouchSize(const Size& size) { touchSize_ = size; }
    const Size& getTouchSize() const { return touchSize_; }
    bool hitTest(const Vec2& worldPoint) const override;

    void attachWithIME();
    void detachWithIME();
    bool getAttachWithIME() const { return attached_; }
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    void setEnabled(bool enabled) override;
    void onExit() override;

    void keyboardInsertText(const std::string& utf8) override;
    void keyboardDeleteBackward() override;
    void keyboardReturn() override { detachWithIME(); }
    void keyboardClosed() override { detachWithIME(); }
    bool keyboardOwnsPoint(const Vec2& worldPoint) const override { return hitTest(worldPoint); }

  protected:
    void onTouchEnded(Touch* touch, Event* event) override;

  private:
    void report(EventType type);
    void refresh();
    void applyMaxLength();

    TextEntry entry_;
    std::shared_ptr<Label> label_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20.f;
    Color4B textColor_ = Color4B::white();
    Color4B placeholderColor_{170, 170, 170, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = 10;
    bool password_ = false;
    std::string mask_ = "*";
    bool touchArea_ = false;
    Size touchSize_;
    bool attached_ = false;
    EventCallback callback_;
};

}  // namespace engine
