/*
 * Runs a form field with two faces, a button and an edit box, of which toggleEditBox shows one.
 * init builds both once, along with the back menu and a hidden "Done!". Opening adds the dark
 * layer, white box, bar and list to the host and blocks the field's own inputs; closing undoes
 * that, reads the list's choice into selectedOption_ and picks the face from it. pickerOpen_
 * guards both directions and tells cleanup whether there is a panel to take down. The host is held
 * weakly, so it is locked before use.
 */
#include "ui/widgets/pickers/SelectorEditBoxButton.h"

#include "core/NodeTools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NineSlice.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/ListPickerDroid.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {

constexpr const char* kFont = "fonts/Roboto-Regular.ttf";
constexpr int kDarkZ = 3;
constexpr int kBarZ = 4;
// openPersonPicker derives the other depths from this one: 5 - 2 = 3 for the dark layer and 5 - 1
// = 4 for the bar, so "Done!" draws over both.
constexpr int kDoneZ = 5;

}  // namespace

std::shared_ptr<SelectorEditBoxButton> SelectorEditBoxButton::create(Node* host, const Size& size,
                                                                     const std::string& prompt,
                                                                     const std::vector<std::string>& options,
                                                                     const Color3B& color) {
    auto button = createNode<SelectorEditBoxButton>(host, size, prompt, options, color);
    if (button)
        button->addEvents();
    return button;
}

bool SelectorEditBoxButton::init(Node* host, const Size& size, const std::string& prompt,
                                 const std::vector<std::string>& options, const Color3B& color) {
    if (!PickerField::init() || !host)
        return false;
    hostNode_ = host->weak_from_this();
    setContentSize(size);
    promptText_ = prompt;
    options_ = options;
    doneColor_ = color;
    const float w = size.width, h = size.height;
    // The callbacks below are stored in buttons this field owns, so a strong pointer in them would
    // form a cycle. Locking the weak one also keeps the field alive until the handler returns.
    std::weak_ptr<Node> weak = self();
    auto open = [this, weak](Node* sender) {
        if (auto hold = weak.lock())
            openPersonPicker(sender);
    };

    mainButton_ = GenericButton::create(promptText_, kGrey, open);
    if (!mainButton_)
        return false;
    mainButton_->setButtonSize(size);
    mainButton_->setPosition(0, 0);
    mainButton_->setDarken(true);
    // White is faint on the light grey button.
    mainButton_->setTextColor(kDarkTextInk);
    addChild(mainButton_, 1);

    // The edit box leaves a square of side h at the right for the back button. With w = 400 and h
    // = 60 it is 340 wide and centred at x = -30, spanning -200 to 140, and the back menu lands at
    // -30 + 170 + 30 = 170, the middle of what remains.
    otherBox_ = EditBox::create(Size(w - h, h), NineSlice::create("EditBoxBG.png", Rect(0, 0, 466, 105)));
    if (!otherBox_)
        return false;
    otherBox_->setDelegate(this);
    // Cut down to a whole size: h = 55 gives 16.5, hence 16.
    const float fontSize = float(int(0.3f * h));
    otherBox_->setFont(kFont, fontSize);
    otherBox_->setPlaceholderFont(kFont, fontSize);
    otherBox_->setTextHorizontalAlignment(TextHAlignment::CENTER);
    otherBox_->setFontColor(Color3B::white());
    otherBox_->setText(kOther);
    otherBox_->setPlaceHolder(kOther);
    otherBox_->setPlaceholderFontColor(Color3B(200, 200, 200));
    otherBox_->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    otherBox_->setInputMode(EditBox::InputMode::SINGLE_LINE);
    otherBox_->setMaxLength(12);
    otherBox_->setPosition(-h / 2, 0);
    otherBox_->setVisible(false);
    otherBox_->setName("_otherBox");
    addChild(otherBox_, 1);

    auto back = MenuItemImage::create("WhiteBackButtonUnselected.png", "WhiteBackButtonSelected.png", open);
    if (!back)
        return false;
    if (back->getContentSize().height > 0)
        NodeTools::scaleToHeight(*back, h / 2);
    backMenu_ = Menu::create({back});
    backMenu_->alignItemsHorizontally();
    backMenu_->setPosition(otherBox_->getPositionX() + otherBox_->getContentSize().width / 2 + h / 2, 0);
    backMenu_->setVisible(false);
    addChild(backMenu_, 1);

    doneButton_ = GenericButton::create("Done!", doneColor_, [this, weak](Node* sender) {
        if (auto hold = weak.lock())
            closePersonPicker(sender);
    });
    if (!doneButton_)
        return false;
    doneButton_->setButtonSize(PickerPanel::doneButtonSize());
    doneButton_->setPosition(Director::getInstance()->getWinSize().width / 2, 0);
    doneButton_->setVisible(false);
    doneButton_->setDarken(true);
    // "Done!" is a child of the host, like the panel pieces, so its depth and position compare
    // directly with theirs. It stays there hidden between openings.
    host->addChild(doneButton_, kDoneZ);
    return true;
}

// --- Opening and closing ----------------------------------------------------------------------------

void SelectorEditBoxButton::openPersonPicker(Node*) {
    SoundManager::playSound(kClick);
    auto host = hostNode_.lock();
    if (pickerOpen_ || !host)
        return;
    pickerOpen_ = true;
    SceneManager::setPickerOpen(true);
    doneButton_->setVisible(true);
    // While the panel is up neither face takes input. closePersonPicker and cleanup both give it
    // back, so whatever is disabled here must be enabled again in both.
    otherBox_->setEnabled(false);
    mainButton_->setButtonEnabled(false);

    createDarkBG(doneButton_->getLocalZOrder() - 2);
    // The white box has to be in the host before the bar, which is placed on top of it, and before
    // "Done!" is moved, which reads the box's position and height.
    createWhiteBox(host.get());
    createDoneBarAt(Color4B(doneColor_, 255), doneButton_->getLocalZOrder() - 1);
    if (auto box = panel_.whiteBox())
        doneButton_->setPosition(
            doneButton_->getPositionX(),
            box->getPositionY() + PickerPanel::doneCentreY(box->getContentSize().height));
    // The list opens where it starts by itself: the value held is not preselected.
    if (auto picker = ListPickerDroid::create(options_, PickerPanel::whiteBoxSize())) {
        picker->setPosition(0, 0);
        picker->setName("listPicker");
        host->addChild(picker, PickerPanel::kWhiteBoxZ + 1);
        // Kept weakly because the host owns the list; closing finds out by locking whether it
        // still exists.
        picker_ = picker;
    }
}

void SelectorEditBoxButton::closePersonPicker(Node*) {
    SoundManager::playSound(kClick);
    if (!pickerOpen_)
        return;
    pickerOpen_ = false;
    SceneManager::notePickerClosed();
    takeDownPanel();
    doneButton_->setVisible(false);
    otherBox_->setEnabled(true);
    mainButton_->setButtonEnabled(true);
    // The choice is read before the list leaves its parent, since removal may drop its last owner.
    // If the list is already gone, selectedOption_ keeps its earlier value and the field shows
    // that.
    if (auto* picker = dynamic_cast<ListPickerDroid*>(picker_.lock().get())) {
        selectedOption_ = picker->getSelectedOption();
        picker->removeFromParent();
    }
    picker_.reset();
    mainButton_->setText(selectedOption_);
    // Picking "Other" brings up the edit box, and the value is the word "Other" itself until
    // editing ends. A different choice shows the button.
    toggleEditBox(selectedOption_ != kOther);
}

void SelectorEditBoxButton::takeDownPanel() {
    destroyDarkBG();
    destroyDoneBar();
    destroyWhiteBox(hostNode_.lock().get());
}

// Closes without a choice: unlike closePersonPicker it leaves the list unread, the value and the
// shown face as they were, and plays no click. The base cleanup runs last, after the panel and the
// flag are down.
void SelectorEditBoxButton::cleanup() {
    if (pickerOpen_) {
        pickerOpen_ = false;
        takeDownPanel();
        if (auto picker = picker_.lock())
            picker->removeFromParent();
        picker_.reset();
        doneButton_->setVisible(false);
        otherBox_->setEnabled(true);
        mainButton_->setButtonEnabled(true);
        SceneManager::notePickerClosed();
    }
    PickerField::cleanup();
}

// --- Values -------------------------------------------------------------------------------------------

void SelectorEditBoxButton::setOptionSelected(const std::string& option) {
    // The button is shown even for "Other", where a close would bring up the edit box.
    mainButton_->setText(option);
    toggleEditBox(true);
    selectedOption_ = option;
}

void SelectorEditBoxButton::setText(const std::string& text) {
    mainButton_->setText(text);
    toggleEditBox(true);
}

void SelectorEditBoxButton::toggleEditBox(bool showButton) {
    mainButton_->setVisible(showButton);
    otherBox_->setVisible(!showButton);
    backMenu_->setVisible(otherBox_->isVisible());
}

void SelectorEditBoxButton::setButtonColor(const Color3B& color) {
    // The edit box takes the colour only while it is showing; the button takes it either way.
    if (otherBox_->isVisible())
        otherBox_->setColor(color);
    mainButton_->setButtonColor(color);
}

// --- Panel pieces, in the host's own space ----------------------------------------------------------

void SelectorEditBoxButton::createDarkBG(int z) {
    auto host = hostNode_.lock();
    if (!host)
        return;
    panel_.addDarkLayer(*host, Vec2::zero(), z, darkLayerHandler());
}

void SelectorEditBoxButton::createDoneBarAt(const Color4B& color, int z) {
    if (auto host = hostNode_.lock())
        panel_.addDoneBar(*host, color, z);
}

void SelectorEditBoxButton::createWhiteBox(Node* node) {
    if (node)
        panel_.addWhiteBox(*node, Vec2::zero());
}

void SelectorEditBoxButton::destroyDarkBG() {
    panel_.removeDarkLayer();
}

void SelectorEditBoxButton::destroyDoneBar() {
    panel_.removeDoneBar();
}

void SelectorEditBoxButton::destroyWhiteBox(Node* node) {
    panel_.removeWhiteBox(node);
}

// --- Taps -----------------------------------------------------------------------------------------------

bool SelectorEditBoxButton::closesOnTap(const Vec2& windowPoint) const {
    // Only this field's own panel counts, not any dark layer another field put into the host.
    return pickerOpen_ && PickerPanel::isAboveDone(*doneButton_, windowPoint);
}

// --- Typing ---------------------------------------------------------------------------------------------

void SelectorEditBoxButton::editBoxEditingDidBegin(EditBox*) {}

void SelectorEditBoxButton::editBoxEditingDidEnd(EditBox* box) {
    if (!box)
        return;
    const std::string cleaned = SceneManager::removeInvalidCharacters(box->getText());
    // The value and the box get the same cleaned text, so what is shown agrees with what
    // getOptionSelected returns.
    selectedOption_ = cleaned;
    box->setText(cleaned);
}

void SelectorEditBoxButton::editBoxTextChanged(EditBox*, const std::string&) {}

void SelectorEditBoxButton::editBoxReturn(EditBox* box) {
    if (!box)
        return;
    // Return only tidies the text on show; selectedOption_ is set when editing ends.
    const std::string cleaned = SceneManager::removeInvalidCharacters(box->getText());
    box->setText(cleaned);
    // size() counts bytes, not characters. The font size is worked out as in init, from the box's
    // own height.
    if (cleaned.size() > 18)
        box->setFont(kFont, float(int(0.3f * box->getContentSize().height)));
}
