#include "screens/goals/SpendingGoalOverlayBox.h"

#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "screens/goals/GoalEntryKit.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {
const Color3B kMissingRed(255, 58, 78);
const Color3B kOrange(250, 175, 64);
}  // namespace

std::shared_ptr<SpendingGoalOverlayBox> SpendingGoalOverlayBox::create(const Size& size, Callback callback) {
    return createNode<SpendingGoalOverlayBox>(size, std::move(callback));
}

bool SpendingGoalOverlayBox::init(const Size& size, Callback callback) {
    if (!OverlayBox::init(size))
        return false;
    addEvents();
    setContentSize(size);
    callback_ = std::move(callback);
    const float W = size.width, H = size.height;
    const Size field(0.7f * W, 0.13f * H);

    const float ruleY = GoalEntryKit::addTitle(*this, "Spend Goal", size);
    auto prompt =
        GoalEntryKit::addPrompt(*this,
                                "Set a short term goal for something you want to buy! It could be a "
                                "soccer ball, a bicycle, a videogame, or anything else!",
                                0.95f * W, ruleY, 0.51f, size);
    const float promptY = prompt ? prompt->getPositionY() : ruleY;
    const float promptH = prompt ? prompt->getContentSize().height : 0.f;
    moneyBox_ = GoalEntryKit::addMoneyBox(*this, "SpendBG.png", promptY, promptH, 0.51f, 0.51f, size);
    if (!moneyBox_)
        return false;

    auto box = EditBox::create(field, NineSlice::create("EditBoxBG.png", Rect(0, 0, 466, 105)));
    if (!box)
        return false;
    const float fontSize = float(int(0.3f * field.height));
    box->setFont(kBoxFont, fontSize);
    box->setFontColor(Color3B::white());
    box->setTextHorizontalAlignment(TextHAlignment::CENTER);
    box->setText("");
    box->setPlaceHolder("What are you saving for?");
    box->setPlaceholderFont(kBoxFont, fontSize);
    box->setPlaceholderFontColor(Color3B(200, 200, 200));
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    box->setMaxLength(kMaxNoteLength);
    box->setDelegate(this);
    box->setName(kEditBoxName);
    noteBox_ = box;
    box->setPosition(0, moneyBox_->getPositionY() - 0.1f * H - 0.13f * H);
    box->setVisible(false);
    addChild(box, 1);

    dateButton_ = GenericPickerButton::create(kDatePrompt, "futuredate", {}, kOrange, field);
    if (!dateButton_)
        return false;
    dateButton_->setName(kDateName);
    dateButton_->setPosition(0, box->getPositionY() - 0.6f * field.height - 0.5f * field.height);
    dateButton_->setVisible(false);
    addChild(dateButton_, 2);

    submitButton_ =
        GenericButton::create("Set it!", kOrange, [this](Node* sender) { submitMenuCallback(sender); });
    if (!submitButton_)
        return false;
    submitButton_->setButtonSize(field);
    submitButton_->setPosition(0, dateButton_->getPositionY() - 0.6f * field.height - 0.5f * field.height);
    submitButton_->setName(kSubmitName);
    submitButton_->setVisible(false);
    addChild(submitButton_, 2);

    hideChildren();
    setUpdater(true);
    return true;
}

EditBox* SpendingGoalOverlayBox::getEditBox() const {
    return noteBox_.get();
}

double SpendingGoalOverlayBox::getAmount() {
    if (moneyBox_)
        amount_ = moneyBox_->getAmount();
    return amount_;
}

void SpendingGoalOverlayBox::setAmount(double amount) {
    amount_ = amount;
    if (moneyBox_)
        moneyBox_->setAmount(amount);
}

const std::string& SpendingGoalOverlayBox::getDateSelected() {
    if (dateButton_)
        date_ = dateButton_->getSelectedOption();
    return date_;
}

void SpendingGoalOverlayBox::setDateSelected(const std::string& date) {
    date_ = date;
    if (dateButton_)
        dateButton_->setSelectedOption(date);
}

void SpendingGoalOverlayBox::setNoteSelected(const std::string& note) {
    note_ = note;
    if (auto* box = getEditBox())
        box->setText(note);
}

void SpendingGoalOverlayBox::setFormsDefault() {
    if (dateButton_) {
        dateButton_->setButtonColor(Color3B(225, 225, 225));
        dateButton_->setSelectedOption("");
        dateButton_->setText(kDatePrompt);
    }
    note_.clear();
}

void SpendingGoalOverlayBox::submitMenuCallback(Node*) {
    if (SceneManager::getPickerOpen())
        return;
    SoundManager::playSound("menuclickv3.mp3");
    const bool noDate = !dateButton_ || dateButton_->getSelectedOption().empty();
    if (noDate && dateButton_)
        dateButton_->setButtonColor(kMissingRed);
    if (note_.empty()) {
        if (auto* box = getEditBox())
            box->setColor(kMissingRed);
        return;
    }
    if (noDate)
        return;
    // A panel made without a callback has nobody to hand the goal to.
    if (callback_)
        callback_(this);
}

void SpendingGoalOverlayBox::update(float) {
    GoalEntryKit::dimSubmitFor(submitButton_.get(), getAmount());
}

void SpendingGoalOverlayBox::editBoxEditingDidEnd(EditBox* box) {
    if (box)
        note_ = box->getText();
}

void SpendingGoalOverlayBox::editBoxReturn(EditBox* box) {
    if (!box)
        return;
    box->setText(SceneManager::removeInvalidCharacters(box->getText()));
    // The end of editing came first and took the unfiltered text: the note is what the box shows.
    note_ = box->getText();
}
