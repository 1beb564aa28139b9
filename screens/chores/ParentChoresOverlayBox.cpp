/*
 * Builds the panel in which a parent gives a new chore or edits one, checks the input and hands
 * the work to the data manager. The widgets are made once in init and reused, so setPCOBType has
 * to run before the panel opens: it clears the old input, picks assigning or editing and stores
 * the callback for the end. Submitting copies the widgets' values into members, queues one or more
 * actions and starts a poll of the data manager. When the queue has run, the poll calls the
 * callback and closes the panel, unless an action failed. The child and the recurrence flag are
 * kept up to date by their own callbacks, while the other inputs are read at submission.
 */
#include "screens/chores/ParentChoresOverlayBox.h"

#include <cstdlib>

#include "api/ChoreData.h"
#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SoundManager.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/chores/DaySelector.h"
#include "ui/widgets/chores/TimeOfDaySelector.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"
#include "ui/widgets/selectors/PageSelector.h"
#include "ui/widgets/text/CharCountTextBox.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {

const Color3B kAccent(127, 80, 151);
const Color3B kErrorRed(224, 32, 39);
constexpr const char* kClick = "menuclickv3.mp3";
constexpr const char* kAssignText = "Assign it!";
constexpr const char* kUpdateText = "Update it!";
constexpr const char* kRecurringOff = "RecurringButtonInactive.png";
constexpr const char* kRecurringOn = "RecurringButtonActive.png";

// The y of a widget of height `own` placed below `above` with a gap.
float below(const Node& above, float own, float gap) {
    // Both nodes are taken as anchored at their centres, with y growing upwards. With `above` at y
    // 100 and 40 high, an own height of 20 and a gap of 5, the result is 100 - 20 - 10 - 5 = 65.
    return above.getPositionY() - above.getContentSize().height / 2 - own / 2 - gap;
}

}  // namespace

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. Submission sends the chosen text itself, not its index.
const std::vector<std::string>& ParentChoresOverlayBox::choreList() {
    static const std::vector<std::string> list = {"Sweep",    "Mop",      "Vacuum",    "Bathroom",  "Bedroom",
                                                  "Pet-Feed", "Pet-Walk", "Pet-Waste", "Dishes",    "Garbage",
                                                  "Iron",     "Laundry",  "Windows",   "Recycling", "Other"};
    return list;
}

std::shared_ptr<ParentChoresOverlayBox> ParentChoresOverlayBox::create(
    const Size& size, const std::string& selectedPlayer, const std::vector<std::string>& playerNames,
    Node* pickerParent) {
    auto panel = createNode<ParentChoresOverlayBox>(size, selectedPlayer, playerNames, pickerParent);
    if (panel)
        panel->addEvents();
    return panel;
}

// Lays the rows out from top to bottom, each placed from the one before, so a widget has to be
// created, sized and positioned before the next one. A widget that can't be made ends init with
// false, except the recurrence toggle: the panel works without it, and later code has to check it
// for null.
bool ParentChoresOverlayBox::init(const Size& size, const std::string& selectedPlayer,
                                  const std::vector<std::string>& playerNames, Node* pickerParent) {
    if (!OverlayBox::init(size))
        return false;
    // The frames must be in the cache before widgets look them up by name, as the toggle does with
    // PLIST.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    setContentSize(size);
    selectedPlayer_ = selectedPlayer;
    playerNames_ = playerNames;
    // The input widgets hang under this node rather than directly under the panel, which is why
    // hideChildren and showChildren walk its children as well.
    content_ = Node::create();
    addChild(content_, 10);

    const float w = size.width, h = size.height;
    const Size row(0.7f * w, 0.0975f * h);
    // The gaps scale with the row: a panel 1000 high has rows of 97.5 and a g of about 2.4.
    const float g = 0.025f * row.height;

    // A finger wide: the names are the strip's buttons.
    const float selectorH = 0.06f * h;
    playerSelector_ = PageSelector::create(
        playerNames_, [this](Node* sender) { playerSelectorCallback(sender); }, Size(0.96f * w, selectorH));
    if (!playerSelector_)
        return false;
    // The x is minus half the strip's width, which centres a strip laid out from its left edge.
    playerSelector_->setPosition(-0.48f * w, 0.37f * h);
    playerSelector_->setName("playerSelector");
    playerSelector_->selectOption(selectedPlayer_);
    content_->addChild(playerSelector_, 1);
    const float selectorY = playerSelector_->getPositionY();

    rewardBox_ = MoneyEditBox::create(Size(0.4f * w, 0.1f * h), "AssignBG.png");
    if (!rewardBox_)
        return false;
    rewardBox_->enableButtons();
    rewardBox_->setMinAndMax(0, 1000);
    rewardBox_->setQDEnabled(false);
    rewardBox_->setAvailableTextVisible(false);
    rewardBox_->setPosition(0, selectorY - selectorH - rewardBox_->getContentSize().height / 2);
    rewardBox_->setName("rewardBox");
    content_->addChild(rewardBox_, 1);

    const float headerFont = 0.039f * h;
    header_ = Label::createWithTTF("Assign", "Archer-Bold-Pro.otf", headerFont);
    header_->setTextColor(Color4B(255, 255, 255, 255));
    header_->setPosition(0, selectorY + selectorH / 2 + headerFont);
    header_->setName("headerLabel");
    content_->addChild(header_, 1);

    chorePicker_ = SelectorEditBoxButton::create(pickerParent, row, kPrompt, choreList(), kAccent);
    if (!chorePicker_)
        return false;
    chorePicker_->setPosition(0, below(*rewardBox_, row.height, 2 * g));
    chorePicker_->setName("chorePickerButton");
    // The high z order draws the picker over the rows below it, the note box at 99 included.
    content_->addChild(chorePicker_, 100);

    daySelector_ = DaySelector::create(Size(0.95f * w, 0));
    if (!daySelector_)
        return false;
    // The selector was given a height of 0, so its real height is read back from the finished
    // widget.
    daySelector_->setPosition(0, below(*chorePicker_, daySelector_->getContentSize().height, g));
    daySelector_->setName("daySelector");
    content_->addChild(daySelector_, 2);

    // The time selector and the toggle share one row. For a row of 400 by 100 the selector is 250
    // wide and centred at -75, so it spans -200 to 50, flush with the row's left edge. The toggle
    // is centred at 150 and, if square, spans 100 to 200, flush with the right edge.
    const Size timeSize(row.width / 2 + row.height / 2, row.height);
    timeSelector_ = TimeOfDaySelector::create(timeSize);
    if (!timeSelector_)
        return false;
    timeSelector_->setOptionSelected("Any");  // matches neither button: no time chosen
    // Room over the time row for the recurrence toggle's first-visit tip: a one-line bubble as wide as
    // the window, standing between the day buttons and the toggle rather than over either.
    const float tipRoom = 0.45f * TipPopUpBox::bodySide();
    timeSelector_->setPosition((timeSize.height - timeSize.width) / 2,
                               below(*daySelector_, timeSize.height, g + tipRoom));
    timeSelector_->setName("timeSelector");
    content_->addChild(timeSelector_, 2);

    recurringToggle_ = CheckBox::create(kRecurringOff, kRecurringOff, kRecurringOn, kRecurringOff,
                                        kRecurringOff, CheckBox::TextureResType::PLIST);
    if (recurringToggle_) {
        const float own = recurringToggle_->getContentSize().height;
        // Scales the toggle to the row's height; an image without height would mean a division by
        // zero and keeps its scale.
        if (own > 0)
            recurringToggle_->setScale(row.height / own);
        recurringToggle_->setPosition(timeSize.width - timeSize.height, timeSelector_->getPositionY());
        recurringToggle_->setName("recurringToggle");
        recurringToggle_->addEventListener(
            [this](Node* sender, CheckBox::EventType type) { toggleRecurring(sender, type); });
        content_->addChild(recurringToggle_, 2);
    }

    noteBox_ = CharCountTextBox::create(row, Size(0.7f * w, 0.4f * h), "");
    if (!noteBox_)
        return false;
    noteBox_->setPosition(0, below(*timeSelector_, row.height, g));
    // Has to follow setPosition, since it stores the position the box has at this moment.
    noteBox_->setReturnPoint(noteBox_->getPosition());
    // The box takes input only while the panel is open: slideOut enables it and slideIn disables
    // it again.
    noteBox_->setEnabled(false);
    content_->addChild(noteBox_, 99);

    submitButton_ =
        GenericButton::create(kAssignText, kAccent, [this](Node* sender) { menuSubmitCallback(sender); });
    if (!submitButton_)
        return false;
    submitButton_->setButtonSize(row);
    submitButton_->setPosition(0, below(*noteBox_, row.height, 2 * g));
    submitButton_->setName("submitButton");
    content_->addChild(submitButton_, 2);

    createBottomBorder(Color4B(127, 80, 151, 255));
    // Comes last because it hides the children content_ has by now; a widget added later would
    // stay visible.
    hideChildren();
    return true;
}

// Prepares the panel for one use. The type and mode are set before resetAllOptions, which picks
// the button text by mode, and an edited chore's values are filled in after it, or the reset would
// wipe them. The reset also allows submitting again after an earlier submission.
void ParentChoresOverlayBox::setPCOBType(int type, std::shared_ptr<ChoreData> chore, Callback done) {
    type_ = type;
    if (type == PCOB_ASSIGN) {
        mode_ = 0;
        resetAllOptions();
        playerSelector_->setVisible(true);
        content_->setPosition(0, 0);
        submitButton_->setText(kAssignText);
        header_->setString("Assign");
        done_ = std::move(done);
    } else if (type == PCOB_EDIT) {
        mode_ = 1;
        resetAllOptions();
        // The model replaces a changed chore with a copy: take the one it holds now.
        if (chore) {
            // If the model no longer finds the id, the chore passed in is kept. A null chore
            // leaves the fields blank, and submitting then queues nothing.
            if (auto held = DataManager::getInstance()->getChoreByID(chore->id))
                chore = held;
        }
        editedChore_ = std::move(chore);
        done_ = std::move(done);
        playerSelector_->setVisible(false);
        submitButton_->setText(kUpdateText);
        header_->setString("Edit");
        updateFieldsFromChores();
    }
}

// Sets selectedPlayer_ directly instead of relying on the strip's callback. The name isn't checked
// against the strip's options.
void ParentChoresOverlayBox::setPlayerSelected(const std::string& name) {
    playerSelector_->selectOption(name);
    selectedPlayer_ = name;
}

// Clears the input and the submission state but keeps the chosen child, the type, the callback and
// the edited chore.
void ParentChoresOverlayBox::resetAllOptions() {
    reward_ = "0.00";
    choreName_ = "None";
    note_.clear();
    dayCodes_.clear();
    timeOfDay_ = "ANY";
    submitting_ = false;
    failed_ = false;
    rewardBox_->setAmount(0);
    setDays({});
    chorePicker_->setOptionSelected("");
    // The prompt is put back after the option is cleared; menuSubmitCallback treats both an empty
    // option and the prompt as no choice.
    chorePicker_->setText(kPrompt);
    chorePicker_->setButtonColor(SelectorEditBoxButton::kGrey);
    noteBox_->setText("");
    daySelector_->setErrorState(false);
    submitButton_->setText(mode_ == 1 ? kUpdateText : kAssignText);
    if (recurringToggle_)
        recurringToggle_->setSelected(false);
    // The toggle's look and this flag are separate and have to be set together, because
    // toggleRecurring only flips the flag.
    recurring_ = false;
    timeSelector_->setOptionSelected("");
}

void ParentChoresOverlayBox::setRewardAmount(float amount) {
    rewardBox_->setAmount(amount);
}

float ParentChoresOverlayBox::getRewardAmount() const {
    return static_cast<float>(rewardBox_->getAmount());
}

// Replaces the selection rather than adding to it, so an empty list clears all days.
void ParentChoresOverlayBox::setDays(const std::vector<std::string>& dayNames) {
    daySelector_->setAllDaysUnselected();
    for (const auto& day : dayNames) daySelector_->setDaySelectedState(day, true);
}

std::vector<std::string> ParentChoresOverlayBox::getDays() const {
    return daySelector_->getSelectedDays();
}

void ParentChoresOverlayBox::setTime(const std::string& timeOfDay) {
    timeSelector_->setOptionSelected(timeOfDay);
}

std::string ParentChoresOverlayBox::getTime() const {
    return timeSelector_->getOptionSelected();
}

void ParentChoresOverlayBox::setChore(const std::string& chore) {
    chorePicker_->setOptionSelected(chore);
}

std::string ParentChoresOverlayBox::getChore() const {
    return chorePicker_->getOptionSelected();
}

void ParentChoresOverlayBox::setAdditionalNote(const std::string& note) {
    noteBox_->setText(note);
}

void ParentChoresOverlayBox::setPlayerSelectorEnabled(bool) {
    playerSelector_->setVisible(false);
}

bool ParentChoresOverlayBox::isStrInVec(const std::string& text, const std::vector<std::string>& list) {
    for (const auto& entry : list)
        if (entry == text)
            return true;
    return false;
}

// Takes a snapshot of the widgets for the queued actions. The child and the recurrence flag are
// missing here because their callbacks already keep them.
void ParentChoresOverlayBox::takeInputs() {
    reward_ = MoneyText::dollars(rewardBox_->getAmount());
    choreName_ = chorePicker_->getOptionSelected();
    note_ = noteBox_->getText();
    timeOfDay_ = timeSelector_->getOptionSelected();
    dayCodes_ = daySelector_->getSelectedDaysNumCode();
    // The strip's present options are the list that "All Kids" is later spread over.
    playerNames_ = playerSelector_->getOptions();
}

// Checks the task first and then the days, showing one message at a time on the button itself. A
// failed check clears submitting_ so the parent can correct the input and press again; after a
// successful one the flag stays set, so a second press queues nothing.
void ParentChoresOverlayBox::menuSubmitCallback(Node*) {
    if (submitting_)
        return;
    SoundManager::playSound(kClick);
    submitting_ = true;
    takeInputs();
    if (choreName_.empty() || choreName_ == kPrompt) {
        chorePicker_->setButtonColor(kErrorRed);
        submitting_ = false;
        submitButton_->setText("Select Task!");
        return;
    }
    if (dayCodes_.empty()) {
        daySelector_->setErrorState(true);
        submitting_ = false;
        submitButton_->setText("Select Day(s)!");
        return;
    }
    if (type_ == PCOB_ASSIGN)
        assignNewChore();
    else if (type_ == PCOB_EDIT)
        updateExistingChores();
}

// Every code is followed by a comma, the last one too: codes 1 and 3 give "1,3,".
std::string ParentChoresOverlayBox::daysText() const {
    std::string text;
    for (const auto& code : dayCodes_) text += code + ",";
    return text;
}

// failed_ is cleared first so that it speaks only for the submission now starting.
void ParentChoresOverlayBox::beginPolling() {
    failed_ = false;
    schedule([this](float dt) { checkState(dt); }, 0.2f, kPollKey);
}

// Queues one addChore per receiving child, with the start date worked out from today and the first
// chosen day. It needs at least one day code, which menuSubmitCallback has checked.
void ParentChoresOverlayBox::assignNewChore() {
    const std::string today = DateManager::getTodaysDateDB();
    const std::vector<int> mdy = DateManager::parseDateIntoAmJulianFormat(today);
    const int weekday = mdy.size() >= 3 ? DateManager::getDayOfWeek(mdy[1], mdy[0], mdy[2]) : 0;
    const std::string recurring = recurring_ ? "1" : "0";

    std::vector<std::string> receivers;
    if (selectedPlayer_ != kAllKids) {
        receivers.push_back(selectedPlayer_);
    } else {
        // "All Kids" is itself an option of the strip and has to be skipped: a strip with it and
        // two children gives two receivers.
        for (const auto& name : playerNames_)
            if (name != kAllKids)
                receivers.push_back(name);
    }
    // Days from today to the first chosen day. With today as weekday 5 and code 2, -3 becomes 4,
    // so the chore starts four days from now; equal numbers give 0, which is today.
    int ahead = std::atoi(dayCodes_.front().c_str()) - weekday;
    if (ahead < 0)
        ahead += 7;
    const std::string start = DateManager::getDBDateFromPlus(today, ahead);
    const std::string days = daysText();

    auto dm = DataManager::getInstance();
    for (const auto& child : receivers) {
        dm->queueDataAction(
            DataQueueItem(DM_ACTION(addChore),
                          {child, days, recurring, start, note_, reward_, "", choreName_, timeOfDay_}, 1)
                .resendSafely());
    }
    beginPolling();
}

void ParentChoresOverlayBox::updateExistingChores() {
    // Without a chore nothing is queued and no poll starts, so submitting_ has to be cleared here
    // or the button would stay dead until the next set-up.
    if (!editedChore_) {
        submitting_ = false;
        return;
    }
    auto dm = DataManager::getInstance();
    const std::string choreId = editedChore_->id;
    // One action covers the edit. Its values go by position too, with blanks holding the places
    // this panel has no value for.
    dm->queueDataAction(DataQueueItem(DM_ACTION(updateChoreAndActives),
                                      {selectedPlayer_, choreId, "", daysText(), recurring_ ? "1" : "0", "",
                                       note_, reward_, "", "", choreName_, timeOfDay_, "", "", ""},
                                      1));
    beginPolling();
}

void ParentChoresOverlayBox::checkState(float) {
    auto dm = DataManager::getInstance();
    if (dm->getManagerState() == DataManager::kError) {
        // The failed action is reported, the others of this submission still run: keep polling.
        dm->getLastError();
        // The code is read before clearError, while the error is still held. Clearing it lets the
        // next poll go on to the readiness check.
        const std::string code = dm->getLastCode();
        dm->clearError();
        failed_ = true;
        showErrorMessage(code);
        return;
    }
    if (!dm->getDMReadyToProceed())
        return;
    // Polling stops before the callback, so the end of a submission is handled once.
    unschedule(kPollKey);
    // The callback may drop the owner's last reference to the panel; this one keeps it alive until
    // the function returns.
    auto hold = std::static_pointer_cast<ParentChoresOverlayBox>(shared_from_this());
    if (done_)
        done_(this);
    // After a failure the panel stays open with its message; submitting stays set until the next
    // set-up, so the same chore is not given twice.
    if (!failed_)
        slideIn();
}

// Copies the edited chore into the widgets. It expects fields that were just reset and does
// nothing without a chore.
void ParentChoresOverlayBox::updateFieldsFromChores() {
    if (!editedChore_)
        return;
    const ChoreData& chore = *editedChore_;
    selectedPlayer_ = chore.playername;
    if (type_ == PCOB_EDIT)
        header_->setString("Edit Chore for " + selectedPlayer_);
    rewardBox_->setAmount(std::strtod(chore.amount.c_str(), nullptr));
    timeSelector_->setOptionSelected(chore.timeofday);
    // The chore's note holds the task's name for the picker, while its description holds the text
    // for the note box.
    chorePicker_->setOptionSelected(chore.note);
    noteBox_->setText(chore.description);
    recurring_ = chore.recurring == "1";
    if (recurringToggle_)
        recurringToggle_->setSelected(recurring_);
    std::vector<std::string> names;
    // The chore stores its days as number texts, but setDays takes names, so each code is
    // converted first.
    for (const auto& code : chore.daylist)
        names.push_back(DateManager::convertIntDayToString(std::atoi(code.c_str())));
    setDays(names);
}

// selectedPlayer_ is updated before the callback runs, so the callback already sees the new child.
void ParentChoresOverlayBox::playerSelectorCallback(Node*) {
    SoundManager::playSound("menuswipe.mp3");
    selectedPlayer_ = playerSelector_->getSelected();
    log("PCOB: PlayerSelected changed to: %s", selectedPlayer_.c_str());
    if (pageSelectorCB_)
        pageSelectorCB_(this);
}

// Flips the flag without looking at the event, so it is right only while the flag and the toggle's
// look agree.
void ParentChoresOverlayBox::toggleRecurring(Node*, CheckBox::EventType) {
    SoundManager::playSound(kClick);
    recurring_ = !recurring_;
}

void ParentChoresOverlayBox::setChoreInactive(ChoreTransactionData*) {}

void ParentChoresOverlayBox::slideOut() {
    OverlayBox::slideOut();
    noteBox_->setEnabled(true);
}

void ParentChoresOverlayBox::slideOutWithDisabledScroll(const std::shared_ptr<CoverableList>& list) {
    OverlayBox::slideOutWithDisabledScroll(list);  // opens through slideOut
}

void ParentChoresOverlayBox::slideIn() {
    OverlayBox::slideIn();
    noteBox_->setEnabled(false);
}

void ParentChoresOverlayBox::finishSliding(float dt) {
    OverlayBox::finishSliding(dt);
    if (!recurringToggle_ || !getIsOut())
        return;
    // The slide's last step is taken after this call, in the same frame: the tip points at the toggle
    // where it comes to rest, on the next frame.
    scheduleOnce(
        [this](float) {
            // Checked again because the panel may have started to close since the tip was
            // scheduled.
            if (!recurringToggle_ || !getIsOut())
                return;
            if (auto tips = TipManager::getInstance())
                tips->showTipWithKey(TK_ParentChoresRecurring, *recurringToggle_, TPUB_ABOVE);
        },
        0.f, "recurringTip");
}

// The base class call does not replace the loop: content_'s widgets are one level deeper and are
// hidden one by one.
void ParentChoresOverlayBox::hideChildren() {
    OverlayBox::hideChildren();
    for (const auto& child : content_->getChildren()) child->setVisible(false);
}

void ParentChoresOverlayBox::showChildren(float dt) {
    OverlayBox::showChildren(dt);
    for (const auto& child : content_->getChildren()) child->setVisible(true);
    // Has to follow the loop, which shows the strip as well. An edited chore already has its
    // child, so the strip appears only when assigning.
    playerSelector_->setVisible(type_ == PCOB_ASSIGN);
}
