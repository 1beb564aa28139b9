/*
 * Wraps an edit box around a note that may be longer than the box displays. text_ holds the whole
 * note, while the box shows a cut form except during editing. Beginning an edit puts the whole
 * note into the box, each change stores a cleaned copy and updates the counter, and ending the
 * edit stores the final text before the cut form returns. Code that needs the note must therefore
 * use text_, not the box.
 */
#include "ui/widgets/text/CharCountTextBox.h"

#include <cmath>

#include "core/StringTools.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<CharCountTextBox> CharCountTextBox::create(const Size& boxSize, const Size& editSize,
                                                           const std::string& text) {
    return createNode<CharCountTextBox>(boxSize, editSize, text);
}

bool CharCountTextBox::init(const Size& boxSize, const Size& editSize, const std::string&) {
    if (!Node::init())
        return false;
    boxSize_ = boxSize;
    editSize_ = editSize;
    returnPoint_ = Vec2(editSize.width / 2, editSize.height / 2);
    setContentSize(boxSize);
    const float H = boxSize.height;

    editBox_ = EditBox::create(boxSize, NineSlice::create("EditBoxBG.png", Rect(0, 0, 466, 105)));
    if (!editBox_)
        return false;
    editBox_->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    editBox_->setInputMode(EditBox::InputMode::SINGLE_LINE);
    // The limit is in bytes and the counter uses the same unit, so the two agree.
    editBox_->setMaxBytes(maxChars_);
    editBox_->setPlaceHolder(kPlaceholder);
    editBox_->setText("");
    editBox_->setFont("fonts/Roboto-Regular.ttf", std::floor(0.26f * H));
    editBox_->setPlaceholderFont("fonts/Roboto-Regular.ttf", std::floor(0.26f * H));
    editBox_->setTextHorizontalAlignment(TextHAlignment::CENTER);
    editBox_->setFontColor(Color3B::white());
    editBox_->setPlaceholderFontColor(Color3B(225, 225, 225));
    editBox_->setDelegate(this);
    addChild(editBox_, 2);

    counterLabel_ = Label::createWithTTF("0/" + std::to_string(maxChars_), "Archer-Semibold.otf", 0.169f * H);
    if (!counterLabel_)
        return false;
    counterLabel_->setTextColor(Color4B(225, 225, 225, 255));
    counterLabel_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    // The y works out at -0.19 of the height, so the counter sits below the node's origin: -19 for
    // a box 100 high.
    counterLabel_->setPosition(0.5f * boxSize.width - counterLabel_->getContentSize().width,
                               0.26f * H - 0.45f * H);
    addChild(counterLabel_, 3);
    return true;
}

std::string CharCountTextBox::truncateTextToLength(const std::string& text, int length) {
    return StringTools::truncateStringAfter(text, length);
}

// size() counts bytes, not letters: in UTF-8 text an "é" adds two.
void CharCountTextBox::showCount() {
    counterLabel_->setString(std::to_string(text_.size()) + "/" + std::to_string(maxChars_));
}

// Only the box gets the shortened form; the counter still shows the length of the whole note.
void CharCountTextBox::setText(const std::string& text) {
    text_ = text;
    editBox_->setText(truncateTextToLength(text_, displayLength_));
    showCount();
}

// Needs a successful init, as it uses the box and the label. A note already stored is not
// shortened.
void CharCountTextBox::setMaxChars(int bytes) {
    maxChars_ = bytes;
    editBox_->setMaxBytes(bytes);
    showCount();
}

void CharCountTextBox::setEnabled(bool enabled) {
    editBox_->setEnabled(enabled);
}

void CharCountTextBox::setCounterVisible(bool visible) {
    counterLabel_->setVisible(visible);
}

void CharCountTextBox::editBoxEditingDidBegin(EditBox* box) {
    // A note equal to the placeholder counts as no note, so typing starts in an empty box.
    if (text_ == kPlaceholder)
        text_.clear();
    // Editing starts from the whole note, not from its cut display form, so ending an edit never
    // stores the "..." cut in its place.
    box->setText(text_);
    SoundManager::playSound("menuclickv3.mp3");
}

// The cleaned text is not written back to the box here, so while typing the counter follows the
// stored note, which can be shorter than what the box shows.
void CharCountTextBox::editBoxTextChanged(EditBox*, const std::string& text) {
    text_ = SceneManager::removeInvalidCharacters(text);
    showCount();
}

void CharCountTextBox::editBoxEditingDidEnd(EditBox* box) {
    // The box must be read before the next line overwrites it with the cut form, or the end of a
    // long note would be lost.
    text_ = SceneManager::removeInvalidCharacters(box->getText());
    box->setText(truncateTextToLength(text_, displayLength_));
}

void CharCountTextBox::editBoxReturn(EditBox* box) {
    // The box shows the cleaned note's display form; the counter counts the note itself.
    box->setText(truncateTextToLength(text_, displayLength_));
    showCount();
}
