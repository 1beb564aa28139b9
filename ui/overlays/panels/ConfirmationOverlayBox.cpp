/*
 * Asks a question with two buttons and reports which one was pressed through a single callback.
 * init builds the labels and buttons and hides them with the rest of the children. Both button
 * callbacks lead to answer, which ignores presses while the children are hidden, calls the
 * callback and then closes the panel. The two setters change the wording of a panel that already
 * exists.
 */
#include "ui/overlays/panels/ConfirmationOverlayBox.h"

#include "engine/scene/Label.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Archer-Semibold.otf";
const Color3B kConfirmGreen{0, 120, 70};
const Color3B kDenyRed{224, 32, 39};
// The slate of the panel's body picture.
const Color3B kPanelBody{59, 79, 99};
}  // namespace

std::shared_ptr<ConfirmationOverlayBox> ConfirmationOverlayBox::create(
    const Size& size, const std::string& header, const std::string& text, const std::string& confirmLabel,
    const std::string& denyLabel, const Color3B& color, Callback callback) {
    auto box = std::make_shared<ConfirmationOverlayBox>();
    if (!box->init(size, header, text, confirmLabel, denyLabel, color, std::move(callback)))
        return nullptr;
    // Events are hooked up only once init has succeeded; a failed init returns null instead.
    box->addEvents();
    return box;
}

bool ConfirmationOverlayBox::init(const Size& size, const std::string& header, const std::string& text,
                                  const std::string& confirmLabel, const std::string& denyLabel,
                                  const Color3B& color, Callback callback) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    callback_ = std::move(callback);
    headerText_ = header;
    confirmText_ = text;
    confirmButtonText_ = confirmLabel;
    denyButtonText_ = denyLabel;

    const float w = size.width, h = size.height;
    const float u = 0.1f * h, f = 0.04f * h;
    const Color4B solid(color, 255);

    auto headerLabel = Label::createWithTTF(header, kFont, 1.1f * f);
    headerLabel->setTextColor(Color4B::white());
    headerLabel->setPosition(0, 0.4f * h);
    addChild(headerLabel, 1);
    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h), Vec2(-0.45f * w, 0.4f * h - 0.55f * f - 0.01f * h),
                           solid);
    createBottomBorder(solid);

    // The box is 0.4 h tall and anchored at its bottom edge. For h = 1000 it runs from -100 up to
    // 300, and the text starts at the top of it.
    textLabel_ = Label::createWithTTF(text, kFont, f, Size(0.9f * w, 0.9f * h - 5 * u),
                                      TextHAlignment::CENTER, TextVAlignment::TOP);
    textLabel_->setTextColor(Color4B::white());
    textLabel_->setAnchorPoint({0.5f, 0.f});
    textLabel_->setPosition(0, -(0.5f * h - 4 * u));
    addChild(textLabel_, 1);

    // The height of 0 leaves the label free to grow with its lines, so its content height tells
    // how much room the question takes. setConfirmSubject relies on that.
    subjectLabel_ =
        Label::createWithTTF(kDefaultSubject, kFont, f, Size(0.9f * w, 0), TextHAlignment::CENTER);
    // The subject wears the panel's accent where that reads on the slate body; a dark accent would not.
    subjectLabel_->setTextColor(contrastRatio(color, kPanelBody) >= 4.5 ? solid : Color4B::white());
    subjectLabel_->setAnchorPoint({0.5f, 1.f});
    subjectLabel_->setPosition(textLabel_->getPosition());
    addChild(subjectLabel_, 1);

    // The button's callback holds a plain this pointer. The panel owns the button, so a shared
    // pointer here would form a cycle and the panel would never be freed.
    confirmButton_ = GenericButton::create(confirmLabel, kConfirmGreen,
                                           [this](Node* sender) { confirmMenuCallback(sender); });
    confirmButton_->setButtonSize(Size(0.7f * w, u));
    confirmButton_->setPosition(0, textLabel_->getPositionY() - subjectLabel_->getContentSize().height);
    confirmButton_->setTag(1);
    addChild(confirmButton_, 2);

    denyButton_ =
        GenericButton::create(denyLabel, kDenyRed, [this](Node* sender) { denyMenuCallback(sender); });
    denyButton_->setButtonSize(Size(0.7f * w, u));
    // The buttons are 0.1 h tall and their centres 0.115 h apart, which leaves a gap of 0.015 h.
    denyButton_->setPosition(0, confirmButton_->getPositionY() - 1.15f * u);
    denyButton_->setTag(0);
    addChild(denyButton_, 2);

    hideChildren();
    return true;
}

void ConfirmationOverlayBox::answer(GenericButton* button) {
    // Hidden children mean the panel is still rising or already on its way down.
    if (!confirmButton_ || !confirmButton_->isVisible())
        return;
    // The callback may drop the last outside reference to this panel. The local reference keeps it
    // alive until slideIn has run.
    auto hold = self();
    if (callback_)
        callback_(button);
    // Closing comes after the callback, so the callback still finds the panel open and its texts
    // in place.
    slideIn();
}

void ConfirmationOverlayBox::confirmMenuCallback(Node*) {
    answer(confirmButton_.get());
}

void ConfirmationOverlayBox::denyMenuCallback(Node*) {
    answer(denyButton_.get());
}

void ConfirmationOverlayBox::setConfirmText(const std::string& text) {
    confirmText_ = text;
    // Only the string changes; the text box keeps its size and place.
    textLabel_->setString(text);
}

void ConfirmationOverlayBox::setConfirmSubject(const std::string& text) {
    confirmSubject_ = text;
    subjectLabel_->setString(text);
    // Measured after setString, so it is the height of the new text with all its lines.
    const float lineHeight = subjectLabel_->getContentSize().height;
    // The label hangs from its top edge, so it is raised by its own height plus 5 percent. With
    // the button 100 tall at -150 and a text 40 high, y is -150 + 50 + 42 = -58; the text ends at
    // -98, 2 above the button.
    subjectLabel_->setPositionY(confirmButton_->getPositionY() +
                                0.5f * confirmButton_->getContentSize().height + 1.05f * lineHeight);
}
