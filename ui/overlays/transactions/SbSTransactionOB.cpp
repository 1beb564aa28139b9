/*
 * Money movements are collected here through widgets on page nodes, then mirrored into the
 * wizard's step records. Construction runs from initChildPanel, through the subclass's own first
 * page, to finishChildPanel, which turns the pages into steps. After that, copyAmountAndDate and
 * copyChoice carry widget values into the records, while the getters look the widgets up by name.
 * type_ and typeChanged_ are the shared state that tells a subclass whether its pages need to
 * change.
 */
#include "ui/overlays/transactions/SbSTransactionOB.h"

#include <algorithm>

#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/GameDictionary.h"
#include "core/LabelTools.h"
#include "core/MoneyText.h"
#include "core/StringTools.h"
#include "core/json/Elements.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LIData.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"
#include "ui/widgets/text/OtherEntryBox.h"

using namespace engine;

std::shared_ptr<SbSTransactionOB> SbSTransactionOB::create(const Size& size, Callback callback,
                                                           const Color3B& color) {
    auto panel = std::make_shared<SbSTransactionOB>();
    if (!panel->init(size, std::move(callback), color))
        return nullptr;
    return panel;
}

bool SbSTransactionOB::init(const Size& size, Callback callback, const Color3B& color) {
    if (!StepByStepOB::init(size, std::move(callback), color))
        return false;
    // The panel owns the box, so a strong pointer in the box's callback would tie the two into a
    // cycle. With the weak one, a callback arriving after the panel is gone does nothing.
    std::weak_ptr<Node> weak = self();
    otherBox_ = OtherEntryBox::create(color, [weak](Node* sender) {
        if (auto me = weak.lock())
            static_cast<SbSTransactionOB*>(me.get())->otherBoxCallback(sender);
    });
    if (!otherBox_)
        return false;
    otherBox_->setPosition(0, 0);
    otherBox_->setVisible(false);
    addChild(otherBox_, kOtherBoxZOrder, kOtherBoxName);
    addEvents();
    return true;
}

// --- Type ---------------------------------------------------------------------------------------------

void SbSTransactionOB::setType(TransType value) {
    // The carrier node lives only until this method returns, so an override of chooseType must not
    // keep the sender.
    auto carrier = Node::create();
    carrier->setTag(static_cast<int>(value));
    chooseType(carrier.get());
}

void SbSTransactionOB::chooseType(Node* sender) {
    if (!sender)
        return;
    const auto chosen = static_cast<TransType>(sender->getTag());
    // Compared before type_ is overwritten. From None, choosing Deposit gives true; choosing
    // Deposit again gives false, which subclasses use to leave their pages alone.
    typeChanged_ = chosen != type_;
    type_ = chosen;
}

// --- Values by widget name ----------------------------------------------------------------------------

void SbSTransactionOB::setAmount(double amount) {
    if (auto* box = findPageWidget<MoneyEditBox>(kMoneyBoxName))
        box->setAmount(amount);
}

double SbSTransactionOB::getAmount() const {
    const auto* box = findPageWidget<MoneyEditBox>(kMoneyBoxName);
    return box ? box->getAmount() : 0.0;
}

std::string SbSTransactionOB::getDate() const {
    const auto* picker = findPageWidget<GenericPickerButton>(kDatePickerName);
    return picker ? picker->getSelectedOption() : DateManager::getTodaysDateDB();
}

std::string SbSTransactionOB::getActivity() const {
    const auto* grid = findPageWidget<LabeledIconSelector>(kActivityName);
    return grid ? grid->getSelectedItem() : "Other";
}

void SbSTransactionOB::otherBoxCallback(Node*) {
    const std::string text = otherBox_->getText();
    // The grid is updated before nextStep because an override there may read the selection for its
    // confirmation sentence. An empty text leaves the earlier choice, such as "Other", in place.
    if (auto* grid = findPageWidget<LabeledIconSelector>(kActivityName)) {
        if (!text.empty() && text != grid->getSelectedItem())
            grid->setSelectedItem(text);
    }
    nextStep(this);
}

// --- Wizard -------------------------------------------------------------------------------------------

void SbSTransactionOB::resetSteps() {
    StepByStepOB::resetSteps();
    // With the type back at None, choosing the kind used before the reset counts as a change
    // again, so a subclass prepares its pages anew.
    type_ = TransType::None;
    otherBox_->setState(BOX_STATE_NONE);
    otherBox_->setText("");
    otherBox_->setVisible(false);
}

void SbSTransactionOB::nextStep(Node* sender) {
    StepByStepOB::nextStep(sender);
}

void SbSTransactionOB::prevStep(Node* sender) {
    StepByStepOB::prevStep(sender);
}

void SbSTransactionOB::endCallback(Node* sender) {
    StepByStepOB::endCallback(sender);
}

void SbSTransactionOB::update(float dt) {
    StepByStepOB::update(dt);
}

double SbSTransactionOB::balanceOf(const std::shared_ptr<AccountData>& account) {
    return account ? StringTools::readMoneyText(account->balance) : 0.0;
}

void SbSTransactionOB::colourFirstOccurrences(Label& label, const std::vector<std::string>& phrases,
                                              const Color3B& accent) {
    const std::string& text = label.getString();
    // The whole text is repainted first; otherwise letters coloured by an earlier call could keep
    // the accent.
    LabelTools::labelColorCharacters(&label, 0, label.getStringLength(), label.getTextColor().rgb());
    std::vector<int> starts, counts;
    for (const auto& phrase : phrases) {
        const size_t at = phrase.empty() ? std::string::npos : text.find(phrase);
        if (at == std::string::npos)
            continue;
        // find counts bytes, the label counts letters.
        starts.push_back(static_cast<int>(StringTools::utf8Length(text, at)));
        // In "You got $5.00 from Café." the word "Café" starts at byte 19 and takes 5 bytes but
        // only 4 letters, so the pair stored is 19 and 4. A phrase that is not found adds to
        // neither list, which keeps starts and counts parallel.
        counts.push_back(static_cast<int>(StringTools::utf8Length(phrase)));
    }
    if (starts.size() == 1)
        LabelTools::labelColorCharacters(&label, starts[0], counts[0], accent);
    else if (!starts.empty())
        LabelTools::labelColorMulti(&label, starts, counts, std::vector<Color3B>(starts.size(), accent));
}

void SbSTransactionOB::showColoured(Label& label, const std::string& text,
                                    const std::vector<std::string>& phrases, const Color3B& accent) {
    label.setString(text);
    colourFirstOccurrences(label, phrases, accent);
}

// --- Page building ------------------------------------------------------------------------------------

bool SbSTransactionOB::initChildPanel(const Size& size, Callback callback, const std::string& background,
                                      double max, const std::string& summary, ChildPanelParts& parts) {
    // The qualified call runs this class's init even if a subclass overrides the three-argument
    // form, so a subclass can call initChildPanel from its own init without looping.
    if (!SbSTransactionOB::init(size, std::move(callback), kTeal))
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kChoicesSheet);
    // The picker works with the display form of a date, while the step records hold the database
    // form; finishChildPanel therefore asks for today's date again without this formatting.
    parts.startDateText = DateManager::formatDateForDisplay(DateManager::getTodaysDateDB());
    parts.firstPage = addPage();
    parts.amountPage = addPage();
    parts.confirmationPage = addPage();
    // The money box comes before the date picker, whose position is worked out from the box. When
    // either is missing the result is false and parts may be only partly filled, so the caller
    // must give up on it.
    parts.moneyBox = addMoneyBox(*parts.amountPage, background, max);
    if (!parts.moneyBox)
        return false;
    parts.datePicker = addDatePicker(*parts.amountPage, *parts.moneyBox, parts.startDateText);
    parts.summaryLabel = addConfirmationTexts(*parts.confirmationPage, summary);
    return parts.datePicker && parts.summaryLabel;
}

void SbSTransactionOB::finishChildPanel(const ChildPanelParts& parts, const std::string& firstPrompt,
                                        const std::string& firstValue, const std::string& amountPrompt) {
    // The order fixes the indices the panels rely on: choice 0, amount 1, confirmation 2. The
    // amount page starts with two values, date then amount, and resetSteps in the subclasses
    // depends on the second one being there.
    setSteps({
        {parts.firstPage, firstPrompt, {firstValue}, {""}},
        {parts.amountPage, amountPrompt, {"Date", "Amount"}, {DateManager::getTodaysDateDB(), ""}},
        {parts.confirmationPage, "Make sure it's right!", {}, {}},
    });
    createBottomBorder(Color4B(kTeal, 255));
    hideChildren();
}

std::shared_ptr<LabeledButton> SbSTransactionOB::addTagButton(
    Node& page, const std::string& label, const std::string& frame, TransType tag, float fx, float fy,
    std::function<void(SbSTransactionOB&, Node*)> action) {
    // The panel is held weakly here too, since the button ends up inside one of its pages. The
    // action is copied into the callback and so outlives this call.
    std::weak_ptr<Node> weak = self();
    auto button = LabeledButton::createWithSpriteFrame(label, frame, frame, [weak, action](Node* b) {
        if (auto me = weak.lock())
            action(static_cast<SbSTransactionOB&>(*me), b);
    });
    if (!button)
        return nullptr;
    const Size& size = getPanelSize();
    button->setButtonSize(Size(0.3f * size.width, 0.25f * size.height));
    button->setIconOpacity(125);
    // chooseType reads the kind back from this tag, so a type button's action can pass the button
    // on as the sender.
    button->setTag(static_cast<int>(tag));
    button->setPosition(fx * size.width, fy * size.height);
    page.addChild(button);
    return button;
}

void SbSTransactionOB::finishAndClose(Node* sender) {
    // The completion callback may drop the last outside reference to the panel; this one keeps it
    // alive until slideIn has been called.
    auto hold = self();
    // Qualified, so that an endCallback override may call finishAndClose without coming back here.
    // It runs before the panel closes, so the callback can still read the entered values.
    SbSTransactionOB::endCallback(sender);
    slideIn();
}

std::shared_ptr<Node> SbSTransactionOB::addPage(int zOrder) {
    auto page = Node::create();
    page->setPosition(0, 0);
    page->setVisible(false);
    addChild(page, zOrder);
    return page;
}

std::shared_ptr<MoneyEditBox> SbSTransactionOB::addMoneyBox(Node& page, const std::string& background,
                                                            double max) {
    const Size& size = getPanelSize();
    auto box = MoneyEditBox::create(Size(0.35f * size.width, 0.1f * size.height), background);
    if (!box)
        return nullptr;
    box->enableButtons();
    box->setQDEnabled(true);
    // A negative maximum, as from an overdrawn account, becomes 0, which keeps the range from
    // having its upper end below its lower one.
    box->setMinAndMax(0, std::max(0.0, max));
    box->setPosition(0, 0.15f * size.height);
    // The name is what setAmount and getAmount search for; without it they would find no box, and
    // the amount would read as 0.
    box->setName(kMoneyBoxName);
    page.addChild(box);
    return box;
}

std::shared_ptr<GenericPickerButton> SbSTransactionOB::addDatePicker(Node& page, const MoneyEditBox& box,
                                                                     const std::string& date, int zOrder) {
    const Size& size = getPanelSize();
    const Size pickerSize(0.75f * size.width, 0.15f * size.height);
    auto picker = GenericPickerButton::create("Date", "pastdate", {}, kTeal, pickerSize);
    if (!picker)
        return nullptr;
    // Going down from the box, this takes off the box's height and half the picker's. In a panel
    // 300 high the box is at 45 and the picker is 45 high; with a box height of 30, y is 45 - 30 -
    // 22.5 = -7.5.
    picker->setPosition(0, box.getPositionY() - box.getContentSize().height - 0.5f * pickerSize.height);
    picker->setSelectedOption(date);
    picker->setName(kDatePickerName);
    page.addChild(picker, zOrder);
    return picker;
}

std::shared_ptr<LabeledIconSelector> SbSTransactionOB::addActivityGrid(Node& page) {
    // Loaded here as well as in initChildPanel, so the helper also works for a panel that does not
    // use that method. The frames have to be known before the grid is built from their names.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kChoicesSheet);
    std::vector<LIData> items;
    // If the file gives no dictionary the list stays empty, and the grid is still requested with
    // no items.
    if (auto choices = GameDictionary::create(kChoicesFile)) {
        for (const auto& member : choices->getDataVector()) {
            const json::Object item = member->getMemberObject();
            // A key that is absent or holds something other than a string yields an empty text, so
            // one incomplete entry does not stop the rest from loading.
            auto text = [&](const char* key) {
                auto found = item.Find(key);
                return found != item.end() && found->element.Is<json::String>()
                           ? found->element.CastTo<json::String>().Value()
                           : std::string();
            };
            auto found = item.Find("Type");
            // A missing or non-numeric "Type" becomes 0, which is also the number of the
            // withdrawal kind. A fraction is cut off, so 1.9 becomes 1.
            const int tag = found != item.end() && found->element.Is<json::Number>()
                                ? static_cast<int>(found->element.CastTo<json::Number>().Value())
                                : 0;
            items.push_back(LIData{text("DisplayName"), text("Icon"), tag});
        }
    }
    auto grid = LabeledIconSelector::createWithSpriteFrames(items, 2);
    if (!grid)
        return nullptr;
    const Size& size = getPanelSize();
    const float own = grid->getContentSize().height;
    // A grid of height 330 in a panel of 300 is scaled by 198 / 330 = 0.6. The check avoids
    // dividing by zero for a grid without height, which keeps its own scale.
    if (own > 0)
        grid->setScale(0.66f * size.height / own);
    // Read after setScale, because half of the scaled width is what centres the grid. The height
    // places its lower edge at -0.29 of the panel's, so a grid scaled to 0.66 reaches up to 0.37,
    // below the header.
    grid->setPosition(-0.5f * grid->getContentSize().width * grid->getScaleX(),
                      0.37f * size.height - 0.66f * size.height);
    grid->setName(kActivityName);
    page.addChild(grid);
    return grid;
}

std::shared_ptr<Label> SbSTransactionOB::addText(Node& page, const std::string& text, float fontSize,
                                                 float y) {
    // Only the width is fixed; the height of 0 leaves room for a long sentence to wrap onto more
    // lines.
    auto label = Label::createWithTTF(text, kFont, fontSize, Size(0.92f * getPanelSize().width, 0),
                                      TextHAlignment::CENTER);
    label->setPosition(0, y);
    page.addChild(label);
    return label;
}

std::shared_ptr<Label> SbSTransactionOB::addConfirmationTexts(Node& page, const std::string& summary) {
    const float h = getPanelSize().height;
    const float f = 0.05f * h;
    auto summaryLabel = addText(page, summary, f, 0.2f * h);
    // Each text is placed relative to the one above. With a panel height of 300, f is 15: the
    // summary sits at 60, the question at 60 - 45 = 15 and the reminder at 15 - 30 = -15.
    auto question = addText(page, "Is that correct?", f, summaryLabel->getPositionY() - 3.f * f);
    auto login = DataManager::getCurrentLogin();
    const std::string points = "5 Snoutly Points";
    auto reminder = addText(page,
                            "Don't forget to have " + (login ? login->nickname : std::string()) +
                                " approve this for " + points + "!!",
                            0.75f * f, question->getPositionY() - 2.f * f);
    // Hung from its top edge, so a second line grows away from the question.
    reminder->setAnchorPoint({0.5f, 1.f});
    // The panels award no points themselves: the parent's approval does.
    colourFirstOccurrences(*reminder, {points}, kPointsColor);
    return summaryLabel;
}

double SbSTransactionOB::currentChildBalance(TransType account) {
    auto child = DataManager::getInstance()->getCurrentPlayer();
    if (!child)
        return 0.0;
    // Any account type other than Savings reads the spending record. With no current child the
    // result is 0, which as a limit allows no withdrawal.
    return balanceOf(account == TransType::Savings ? child->savingsAccount : child->spendingAccount);
}

void SbSTransactionOB::setLimits(MoneyEditBox& box, double max, const std::string& caption) {
    box.setMinAndMax(0, std::max(0.0, max));
    box.setAvailableText(caption);
}

// --- Pages by index -----------------------------------------------------------------------------------

Step* SbSTransactionOB::stepAt(int index) {
    auto steps = getSteps();
    if (index < 0 || index >= static_cast<int>(steps.size()))
        return nullptr;
    // getSteps hands out references to the records, so the pointer leads to the wizard's own
    // record and not into the local list. Look a page up again after insertStep or removeStep,
    // since the same index may then mean another page.
    return &steps[static_cast<size_t>(index)].get();
}

bool SbSTransactionOB::isPageAt(int index, const std::string& prompt) {
    const Step* step = stepAt(index);
    // The comparison is exact, including upper and lower case, so two pages that must be told
    // apart need different prompts.
    return step && step->prompt == prompt;
}

void SbSTransactionOB::refreshHeader() {
    // Does nothing while the panel is not out, so a kind can be set earlier without touching the
    // header.
    if (const Step* current = stepAt(getCurrentStep()); current && getIsOut())
        setHeaderText(current->prompt);
}

// --- Per frame ----------------------------------------------------------------------------------------

void SbSTransactionOB::copyAmountAndDate(Step& amountPage, const MoneyEditBox& box,
                                         const GenericPickerButton& picker) {
    // Both slots must exist before they are compared or written: 0 is the date and 1 the amount.
    if (amountPage.values.size() < 2)
        amountPage.values.resize(2);
    const double amount = box.getAmount();
    // Compared as formatted text, so 12.5 is stored once as "12.50" and then left alone. Because a
    // zero is skipped, code that resets the box has to clear this slot itself.
    if (amount != 0 && MoneyText::dollars(amount) != amountPage.values[1])
        amountPage.values[1] = MoneyText::dollars(amount);
    amountPage.values[0] = DateManager::formatDateForDB(picker.getSelectedOption());
}

void SbSTransactionOB::copyChoice(Step& choicePage, const LabeledIconSelector& grid) {
    const std::string item = grid.getSelectedItem();
    if (choicePage.values.empty())
        choicePage.values.resize(1);
    // Stopping on an unchanged item makes the "Other" box open once per choice: the first frame
    // stores "Other" and opens it, the next finds the same text and returns. Without this the box
    // would be shown again on every frame while "Other" stays selected.
    if (item.empty() || item == choicePage.values[0])
        return;
    choicePage.values[0] = item;
    if (OtherEntryBox::getIsOther(item))
        showOtherBox();
}

void SbSTransactionOB::showOtherBox() {
    // Worked out at each opening, because the panel's place on the screen, and with it the
    // screen's origin in panel coordinates, can change as it slides.
    otherBox_->setPosition(convertToNodeSpace(Vec2::zero()));
    otherBox_->setVisible(true);
}
