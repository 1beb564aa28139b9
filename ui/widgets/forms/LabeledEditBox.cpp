/*
 * Stacks a prompt label on an edit box, both hanging down from the node's origin at the top
 * centre. All measures are multiples of one font size, and the prompt's measured height decides
 * where the box goes. The node is the edit box's delegate, so typing and the end of editing update
 * text_. init must have succeeded before the text setters and setEnabled are used, as they reach
 * the children unchecked.
 */
#include "ui/widgets/forms/LabeledEditBox.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "shell/SceneManager.h"
#include "ui/widgets/lists/ListTools.h"

using namespace engine;

std::shared_ptr<LabeledEditBox> LabeledEditBox::create(const std::string& prompt,
                                                       const std::string& placeHolder, float fontSize) {
    return createNode<LabeledEditBox>(prompt, placeHolder, fontSize);
}

namespace {
float whole(float v) {
    return std::floor(v);
}
}  // namespace

bool LabeledEditBox::init(const std::string& prompt, const std::string& placeHolder, float fontSize) {
    if (!Node::init())
        return false;
    fontSize_ = fontSize;
    prompt_ = prompt;
    placeHolder_ = placeHolder;
    const float f = fontSize;

    // A height of 0 leaves the label as high as its wrapped text needs, which is why layout
    // measures it afterwards.
    promptLabel_ = ListTools::shadowedLabel(prompt, kPromptFont, 0.4f * f, Size(6 * f, 0),
                                            TextHAlignment::CENTER, TextVAlignment::TOP);
    if (!promptLabel_)
        return false;
    addChild(promptLabel_, 1);

    // The box's picture is the 466 by 105 area of the file.
    auto background = NineSlice::create(kBoxPicture, Rect(0, 0, 466, 105));
    editBox_ = EditBox::create(Size(6 * f, 1.5f * f), background);
    if (!editBox_)
        return false;
    editBox_->setPlaceHolder(placeHolder);
    editBox_->setFont(kBoxFont, whole(0.6f * f));
    editBox_->setPlaceholderFont(kBoxFont, whole(0.6f * f));
    editBox_->setFontColor(Color3B::white());
    editBox_->setPlaceholderFontColor(Color3B::white());
    editBox_->setDelegate(this);
    editBox_->setInputMode(EditBox::InputMode::SINGLE_LINE);
    editBox_->setInputFlag(EditBox::InputFlag::SENSITIVE);
    editBox_->setTextHorizontalAlignment(TextHAlignment::CENTER);
    addChild(editBox_, 1);
    layout(f);
    return true;
}

void LabeledEditBox::layout(float f) {
    const float promptHeight = promptLabel_->getContentSize().height;
    const float promptY = -promptHeight / 2;
    promptLabel_->setPosition(0, promptY);
    // 0.75 f is half the box's height and 0.3 f the gap under the prompt. With f at 100 and a
    // prompt 40 high, the box's centre is at -145 and it spans -70 to -220.
    editBox_->setPosition(0, promptY - promptHeight / 2 - 0.75f * f - 0.3f * f);
    // The height reported is less than what is drawn, 130 against 220 in that example.
    // DynamicEditBoxScroller adds one more font size below each box, which puts its rule at 230,
    // just under the box.
    setContentSize({editBox_->getBoundingBox().size.width, promptHeight + 0.9f * f});
}

void LabeledEditBox::setPrompt(const std::string& text) {
    prompt_ = text;
    promptLabel_->setString(text);
}

void LabeledEditBox::setPlaceHolder(const std::string& text) {
    placeHolder_ = text;
    editBox_->setPlaceHolder(text);
}

void LabeledEditBox::setText(const std::string& text) {
    text_ = text;
    editBox_->setText(text);
}

void LabeledEditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    editBox_->setEnabled(enabled);
}

// The edit box is scaled, not rebuilt: made at font size 100 it is 150 high, so an x of 50 gives
// scale 0.5. fontSize_ keeps the size from init, since the box's own font is set in unscaled
// units.
void LabeledEditBox::setFontSize(float x) {
    if (!promptLabel_ || !editBox_)
        return;
    promptLabel_->setFontSize(0.4f * x);
    promptLabel_->setDimensions(6 * x, 0);
    const float boxHeight = editBox_->getContentSize().height;
    if (boxHeight > 0)
        editBox_->setScale(1.5f * x / boxHeight);
    // Read only after the new font size and width are set, because both can change how the prompt
    // wraps.
    const float promptHeight = promptLabel_->getContentSize().height;
    const float promptY = -promptHeight / 2;
    promptLabel_->setPosition(0, promptY);
    editBox_->setPosition(0, promptY - promptHeight / 2 - 0.75f * x - 0.3f * x);
    setContentSize({6 * x, promptHeight + 0.9f * x});
}

// The box exists only once init has made it; before that just the node's scale is set. Afterwards
// this also puts the normal font back after a long text had shrunk it.
void LabeledEditBox::setScale(float scale) {
    Node::setScale(scale);
    if (!editBox_)
        return;
    editBox_->setFont(kBoxFont, whole(0.6f * fontSize_));
    editBox_->setPlaceholderFont(kBoxFont, whole(0.6f * fontSize_));
}

void LabeledEditBox::editBoxTextChanged(EditBox* box, const std::string&) {
    if (box)
        text_ = SceneManager::removeInvalidCharacters(box->getText());
}

void LabeledEditBox::editBoxEditingDidEnd(EditBox* box) {
    if (!box)
        return;
    // The box is 1.5 font sizes high, so at font size 100 the text drops from 60 to 45. A shorter
    // text later does not undo it here.
    if (box->getText().size() > kLongText)
        box->setFont(kBoxFont, whole(0.3f * box->getContentSize().height));
    text_ = box->getText();
}
