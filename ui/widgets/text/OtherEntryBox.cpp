/*
 * Lays a dimmed layer, an edit box and two buttons over the window and collects one free text.
 * editBoxTextChanged keeps the cleaned text in text_, editBoxEditingDidEnd copies it into the box,
 * and getText reads the box. The Done button and the return key both end in doneCallback, which
 * runs the owner's callback; Cancel hides the box without calling it, and state_ tells the two
 * endings apart.
 */
#include "ui/widgets/text/OtherEntryBox.h"

#include <cmath>

#include "core/UITools.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "shell/SceneManager.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<OtherEntryBox> OtherEntryBox::create(const Color3B& colour, Callback callback) {
    auto box = createNode<OtherEntryBox>(colour, std::move(callback));
    if (box)
        box->addEvents();
    return box;
}

bool OtherEntryBox::init(const Color3B& colour, Callback callback) {
    if (!Node::init())
        return false;
    text_ = "Other";
    callback_ = std::move(callback);
    const Size win = Director::getInstance()->getWinSize();
    const float h = 0.099f * win.height;
    const Size boxSize(0.75f * UITools::getScaleScreen().width, h);

    editBox_ = EditBox::create(boxSize, NineSlice::create("EditBoxBG.png", Rect(0, 0, 466, 105)));
    if (!editBox_)
        return false;
    editBox_->setDelegate(this);
    editBox_->setPlaceHolder("Other");
    editBox_->setText("");
    editBox_->setFont("fonts/Roboto-Regular.ttf", std::floor(0.4f * h));
    editBox_->setPlaceholderFont("fonts/Roboto-Regular.ttf", std::floor(0.4f * h));
    editBox_->setTextHorizontalAlignment(TextHAlignment::CENTER);
    editBox_->setFontColor(Color3B::white());
    editBox_->setPlaceholderFontColor(Color3B::white());
    editBox_->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    editBox_->setInputMode(EditBox::InputMode::SINGLE_LINE);
    editBox_->setReturnType(EditBox::KeyboardReturnType::DONE);
    // The window's centre is converted once, so a node moved later takes the whole layout with it.
    const Vec2 centre = convertToNodeSpace(Vec2(win.width / 2, win.height / 2));
    editBox_->setPosition(centre);
    addChild(editBox_, 1);

    cancelButton_ = GenericButton::create("Cancel", colour, [this](Node* b) { cancelCallback(b); });
    doneButton_ = GenericButton::create("Done", colour, [this](Node* b) { doneCallback(b); });
    if (!cancelButton_ || !doneButton_)
        return false;
    cancelButton_->setButtonSize(Size(boxSize.width, 0.7f * h));
    doneButton_->setButtonSize(Size(boxSize.width, 0.7f * h));
    // Half the box plus half a button makes the edges touch: with h 100, Cancel lies 85 below the
    // centre and Done 155 below, since each button is 70 high.
    cancelButton_->setPosition(centre.x, centre.y - (0.5f * h + 0.35f * h));
    doneButton_->setPosition(centre.x, cancelButton_->getPositionY() - 0.7f * h);
    addChild(cancelButton_, 1);
    addChild(doneButton_, 1);

    dimLayer_ = ColorLayer::create(Color4B(0, 0, 0, 155), win.width, win.height);
    if (!dimLayer_)
        return false;
    dimLayer_->setPosition(convertToNodeSpace(Vec2::zero()));
    addChild(dimLayer_, 0);
    return true;
}

bool OtherEntryBox::getIsOther(const std::string& text) {
    // The comparison is exact and case-sensitive, so "other" is false.
    return text == "Other" || text == "Something";
}

void OtherEntryBox::setPlaceHolderText(const std::string& text) {
    editBox_->setPlaceHolder(text);
}

std::string OtherEntryBox::getPlaceHolderText() const {
    return editBox_->getPlaceHolder();
}

void OtherEntryBox::setText(const std::string& text) {
    editBox_->setText(text);
    text_ = text;
}

std::string OtherEntryBox::getText() const {
    return editBox_->getText();
}

void OtherEntryBox::cancelCallback(Node*) {
    text_ = "Other";
    state_ = BOX_STATE_CANCELLED;
    setVisible(false);
}

void OtherEntryBox::doneCallback(Node*) {
    // The callback may drop the last outside reference to this box; hold keeps it alive until
    // setVisible has run. state_ is set before the call so that the callback can already read it.
    auto hold = self();
    state_ = BOX_STATE_DONE;
    fire(callback_);
    setVisible(false);
}

bool OtherEntryBox::handleTouchBegan(Touch* touch, Event*) {
    // While shown it swallows every touch its own edit box and buttons did not take.
    return !refusesTouch(*touch);
}

void OtherEntryBox::editBoxTextChanged(EditBox* box, const std::string& text) {
    const std::string cleaned = SceneManager::removeInvalidCharacters(text);
    const float height = box->getContentSize().height;
    float size = box->getFontSize();
    // The sizes go by the bytes of the cleaned text. In a box 100 high, 18 bytes leave the font
    // alone, 19 to 30 ask for size 30, and 31 or more for size 20.
    if (cleaned.size() > 30)
        size = std::floor(0.2f * height);
    else if (cleaned.size() > 18)
        size = std::floor(0.3f * height);
    // A font reached by a long text stays: deleting back never grows it again.
    if (size < box->getFontSize())
        box->setFontSize(size);
    text_ = cleaned;
}

void OtherEntryBox::editBoxEditingDidEnd(EditBox* box) {
    // The cleaned text reaches the box only here, not while typing. If nothing was typed or set,
    // text_ is still "Other" from init, and that is what appears.
    box->setText(text_);
}

void OtherEntryBox::editBoxReturn(EditBox* box) {
    // Editing also ends on a tap elsewhere (Cancel among them) or when the screen goes away; only
    // the return key is an answer to hand to the owner.
    if (!isRunning() || !box->isEndedByReturnKey())
        return;
    doneCallback(box);
}
