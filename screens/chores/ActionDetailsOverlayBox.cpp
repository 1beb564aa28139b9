/*
 * Shows one list row's details and walks the user from a first choice, Approve or Decline, to a
 * Yes or No question. The choice is held in two flags that showQuestion sets and resetState
 * clears; Yes hands the panel to the callback, which can read them there, and No slides the panel
 * back in. The row is held weakly and its texts are copied into labels. Opening the panel in a
 * mode runs one of these same steps after the slide, so a row can lead straight to either
 * question.
 */
#include "screens/chores/ActionDetailsOverlayBox.h"

#include <cmath>
#include <cstdlib>

#include "core/MoneyText.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lists/DynamicListData.h"
#include "ui/widgets/lists/DynamicListItem.h"
#include "ui/widgets/lists/DynamicScrollView.h"

using namespace engine;

namespace {

constexpr const char* kClick = "menuclickv3.mp3";
constexpr const char* kTitle = "Transaction Details";
const Color4B kBlue(38, 169, 210, 255);
const Color4B kGrey(109, 110, 112, 255);

}  // namespace

// Events are added only to a panel whose init succeeded.
std::shared_ptr<ActionDetailsOverlayBox> ActionDetailsOverlayBox::create(const Size& size,
                                                                         DynamicListItem* item,
                                                                         Callback callback) {
    auto panel = createNode<ActionDetailsOverlayBox>(size, item, std::move(callback));
    if (panel)
        panel->addEvents();
    return panel;
}

// Lays the panel out around its centre, from the title downwards and from the bottom bar upwards.
// For a height of 1000 the title is at 400, the three detail rows at 315, 205 and 95, the prompt
// at -2.5, and the two button places at -245 and -388.75.
bool ActionDetailsOverlayBox::init(const Size& size, DynamicListItem* row, Callback done) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    callback_ = std::move(done);
    const float w = size.width, h = size.height;
    const float f = 0.05f * h;
    const Size bar(0.9f * w, 0.01f * h);

    // A top-aligned line box f high cuts off its descenders: the box reaches lower by 0.3 f, its top
    // edge staying where it was.
    auto label = [&](const std::string& font, float fontSize, const Size& box, TextVAlignment v, float y) {
        // With a box 50 high the drawn box is 65 high and its centre moves down by 7.5, so its top
        // edge stays 25 above y.
        const bool top = v == TextVAlignment::TOP;
        const Size drawn(box.width, top ? 1.3f * box.height : box.height);
        auto l = Label::createWithTTF("", font, fontSize, drawn, TextHAlignment::CENTER, v);
        if (l) {
            l->setTextColor(Color4B(255, 255, 255, 255));
            l->setPosition(0, top ? y - 0.15f * box.height : y);
            addChild(l, 1);
        }
        return l;
    };
    const Size box(0.7f * w, f);
    titleLabel_ = label("Archer-Bold-Pro.otf", f, box, TextVAlignment::TOP, 0.4f * h);
    if (titleLabel_)
        titleLabel_->setString(kTitle);
    float barY = 0.4f * h - 0.5f * f - 0.01f * h;
    // The x coordinate is the bar's left edge: starting at -0.45 w, a bar 0.9 w wide is centred on
    // the panel.
    createBorderWithSizeAt(bar, Vec2(-0.45f * w, barY), kBlue);
    // barY carries the position from row to row: each label hangs one line height below the last
    // bar, and each new bar goes below its label. The prompt is then placed under the last bar.
    for (auto* target : {&whoLabel_, &whatLabel_, &amountLabel_}) {
        const float y = barY - f;
        *target = label("Archer-Semibold.otf", f, box, TextVAlignment::TOP, y);
        barY = y - f - 0.01f * h;
        createBorderWithSizeAt(bar, Vec2(-0.45f * w, barY), kGrey);
    }
    promptLabel_ = label("Archer-Semibold.otf", 0.5f * f, Size(0.7f * w, 0.075f * h), TextVAlignment::CENTER,
                         barY - 0.5f * 0.075f * h);
    createBorderWithSizeAt(bar, Vec2(-0.45f * w, -0.48f * h), kBlue);

    const Size buttonSize(0.7f * w, 0.125f * h);
    // Measured up from the bottom bar, with the upper place 1.15 button heights above the lower
    // one, which leaves a gap of 15 % of a button.
    const float declineY = -0.48f * h + 0.01f * h + 0.65f * 0.125f * h;
    const float approveY = declineY + 1.15f * 0.125f * h;
    auto button = [&](const std::string& text, const Color3B& colour, const std::string& decal, float y,
                      void (ActionDetailsOverlayBox::*action)(Node*)) {
        auto b =
            GenericButton::create(text, colour, [this, action](Node* sender) { (this->*action)(sender); });
        if (!b)
            return b;
        b->setButtonSize(buttonSize);
        if (!decal.empty())
            b->setDecal(decal);
        b->setPosition(0, y);
        addChild(b, 1);
        return b;
    };
    using Self = ActionDetailsOverlayBox;
    declineButton_ = button("Decline", Color3B(224, 32, 39), "WhiteXMark.png", declineY, &Self::denyCallback);
    approveButton_ =
        button("Approve", Color3B(0, 120, 70), "WhiteCheckMark.png", approveY, &Self::approveCallback);
    // No takes Decline's place and Yes takes Approve's, so the two pairs must not be visible
    // together; showQuestion and resetState switch between them.
    noButton_ = button("No", Color3B(38, 169, 210), "", declineY, &Self::noCallback);
    yesButton_ = button("Yes", Color3B(38, 169, 210), "", approveY, &Self::yesCallback);
    // All four buttons are required because showQuestion and resetState use them untested. The
    // labels may be missing and are tested wherever they are used.
    if (!declineButton_ || !approveButton_ || !noButton_ || !yesButton_)
        return false;

    // The row has to be set before the prompt is composed, since the sentence is read from the
    // labels and from the row.
    setItem(row);
    if (promptLabel_)
        promptLabel_->setString(getStringFormattedFor("Approve"));
    hideChildren();
    return true;
}

// Null when no row was set, when the row has been destroyed, or when the node is not a
// DynamicListItem.
DynamicListItem* ActionDetailsOverlayBox::getItem() const {
    return dynamic_cast<DynamicListItem*>(item_.lock().get());
}

// 1 and 2 pick the first and second text, and any other number picks the third. Without a row the
// result is empty.
std::string ActionDetailsOverlayBox::column(int which) const {
    const DynamicListItem* row = getItem();
    if (!row)
        return {};
    const DynamicListData data = row->getListData();
    return which == 1 ? data.firstText : which == 2 ? data.secondText : data.thirdText;
}

std::string ActionDetailsOverlayBox::labelText(const Label* label) const {
    return label ? label->getString() : std::string();
}

// The row is stored first because column reads through it. A null row therefore empties the
// labels. The second label takes column 3 and the amount label column 2, so the order on the panel
// differs from the order in the row.
void ActionDetailsOverlayBox::setItem(DynamicListItem* row) {
    item_ = row ? row->weak_from_this() : std::weak_ptr<Node>();
    if (whoLabel_)
        whoLabel_->setString(column(1));
    if (whatLabel_)
        whatLabel_->setString(column(3));
    if (amountLabel_)
        amountLabel_->setString(column(2));
}

// Composes the question for a key. For "Approve", Save and Give add a closing phrase, Withdraw
// ends after the amount, and any other type is worded as spending. A key other than "Approve" and
// "Decline" gives just the opening words.
std::string ActionDetailsOverlayBox::getStringFormattedFor(const std::string& key) const {
    const std::string what = labelText(whatLabel_.get());
    if (key == "Approve") {
        std::string sentence = "Confirm that you have helped " + column(1);
        if (what == "Save" || what == "Give" || what == "Withdraw") {
            sentence += " " + column(3) + " " + labelText(amountLabel_.get());
            if (what == "Save")
                sentence += " at " + SceneManager::getBankBrand();
            else if (what == "Give")
                sentence += " to their favorite cause";
            return sentence + ".";
        }
        // Spending: the amount bought for, whatever its sign and its "$".
        std::string amount;
        // The "$" is removed because strtod stops at it and would return 0. "-$5.25" becomes
        // "-5.25", is read as -5.25 and enters the sentence as a positive amount.
        for (char c : column(2))
            if (c != '$')
                amount += c;
        return sentence + " Spend " +
               MoneyText::withDollarSign(std::fabs(std::strtod(amount.c_str(), nullptr))) + " on " + what +
               ".";
    }
    if (key == "Decline")
        return "Are you sure? A note will be sent to " + labelText(whoLabel_.get()) +
               " and this transaction will be deleted.";
    return "Confirm that you ";
}

// Swaps the first pair of buttons for Yes and No and records which question is being asked. The
// prompt is composed anew each time, so it follows the row now set.
void ActionDetailsOverlayBox::showQuestion(bool approve) {
    SoundManager::playSound(kClick);
    declineButton_->setVisible(false);
    approveButton_->setVisible(false);
    yesButton_->setVisible(true);
    noButton_->setVisible(true);
    if (promptLabel_) {
        promptLabel_->setVisible(true);
        promptLabel_->setString(getStringFormattedFor(approve ? "Approve" : "Decline"));
    }
    if (titleLabel_)
        titleLabel_->setString(approve ? "Confirmation" : "Decline");
    // Exactly one flag is true while a question is showing, and both are false after resetState.
    approved_ = approve;
    denied_ = !approve;
}

void ActionDetailsOverlayBox::approveCallback(Node*) {
    showQuestion(true);
}

void ActionDetailsOverlayBox::denyCallback(Node*) {
    showQuestion(false);
}

// Acts on neither flag and does not close the panel; both are left to the callback, which receives
// the panel itself.
void ActionDetailsOverlayBox::yesCallback(Node*) {
    SoundManager::playSound(kClick);
    // Without a handler there is nobody to act on the choice: the panel stays as it is.
    if (callback_)
        callback_(this);
}

// The flags and the question's buttons stay as they are while the panel slides in. The next
// opening through slideOutWithDisabledScrollInMode sets or clears them.
void ActionDetailsOverlayBox::noCallback(Node*) {
    SoundManager::playSound(kClick);
    slideIn();
}

// Returns to the first choice: flags cleared, prompt and question buttons hidden, original title
// back. The row and its labels are left alone.
void ActionDetailsOverlayBox::resetState() {
    approved_ = false;
    denied_ = false;
    if (promptLabel_)
        promptLabel_->setVisible(false);
    yesButton_->setVisible(false);
    noButton_->setVisible(false);
    if (titleLabel_)
        titleLabel_->setString(kTitle);
    declineButton_->setVisible(true);
    approveButton_->setVisible(true);
}

// Takes the same path as a press, click sound included.
void ActionDetailsOverlayBox::approveOnDelay(float) {
    approveCallback(this);
}

void ActionDetailsOverlayBox::denyOnDelay(float) {
    denyCallback(this);
}

void ActionDetailsOverlayBox::resetOnDelay(float) {
    resetState();
}

// Any mode other than "deny" and "approve" opens on the details with the first pair of buttons.
void ActionDetailsOverlayBox::slideOutWithDisabledScrollInMode(const std::shared_ptr<DynamicScrollView>& list,
                                                               const std::string& mode) {
    slideOutWithDisabledScroll(list);
    void (ActionDetailsOverlayBox::*step)(float) = &ActionDetailsOverlayBox::resetOnDelay;
    if (mode == "deny")
        step = &ActionDetailsOverlayBox::denyOnDelay;
    else if (mode == "approve")
        step = &ActionDetailsOverlayBox::approveOnDelay;
    // The step runs just after the slide time has passed: a slide of 0.3 s gives a delay of 0.31
    // s. Until then the panel shows whatever state it was left in.
    scheduleOnce([this, step](float dt) { (this->*step)(dt); }, getSlideSpeed() + 0.01f, kModeKey);
}
