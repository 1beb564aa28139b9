/*
 * Lays out the summary panel and keeps its texts in step with three stored values: goal amount,
 * balance and target date. init builds empty labels from top to bottom and then fills them through
 * the write methods. Each setter stores its value and calls the write methods of the lines that
 * depend on it, so a new derived line must be added to init and to the setters concerned. The
 * amount left and the weeks left are not stored but worked out when a line is written.
 */
#include "screens/goals/GoalSummaryOverlayBox.h"

#include <cstdio>
#include <vector>

#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "core/NodeTools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {
const Color4B kOrange(250, 175, 64, 255);
const Color4B kGrey(109, 110, 112, 255);
}  // namespace

std::shared_ptr<GoalSummaryOverlayBox> GoalSummaryOverlayBox::create(const std::string& kind,
                                                                     double goalAmount, double currentBalance,
                                                                     GoalDate targetDate, const Size& size,
                                                                     Callback callback) {
    return createNode<GoalSummaryOverlayBox>(kind, goalAmount, currentBalance, targetDate, size,
                                             std::move(callback));
}

bool GoalSummaryOverlayBox::init(const std::string& kind, double goalAmount, double currentBalance,
                                 GoalDate targetDate, const Size& size, Callback callback) {
    if (!OverlayBox::init(size))
        return false;
    // The trophies below are looked up as frames, so the sheet has to be loaded first.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    addEvents();
    setContentSize(size);
    // Stored before the labels are filled, since the write methods read these members and not the
    // parameters.
    kind_ = kind;
    goalAmount_ = goalAmount;
    currentBalance_ = currentBalance;
    targetDate_ = targetDate;
    callback_ = std::move(callback);

    const float W = size.width, H = size.height;
    // h is the text height and s the step from one row to the next: for H = 1000 they are 30 and
    // 40.5.
    const float h = 0.03f * H, s = 1.35f * h;
    const Size rule(0.9f * W, 0.01f * H);

    auto title = Label::createWithTTF(kind + " Goal Summary", kFont, 1.25f * h);
    const float titleY = 0.4f * H;
    if (title) {
        title->setTextColor(Color4B::white());
        title->setPosition(0, titleY);
        addChild(title, 1);
    }
    for (float side : {-1.f, 1.f}) {
        auto trophy = NodeTools::frameOrEmpty(kind + "Trophy.png");
        // Scaled first, because the width read next sets the distance from the edge: for W = 600
        // and a scaled width of 80 the trophies stand at x = -220 and 220.
        NodeTools::scaleToHeight(*trophy, 1.25f * h + s);
        const float width = trophy->getBoundingBox().size.width;
        trophy->setPosition(side * (0.5f * W - width), titleY);
        addChild(trophy, 1);
    }
    // y runs down the panel from here, and each part is placed from where the last one left it.
    // For H = 1000 the first rule is at 400 - 40.5 - 10 = 349.5, the five value rows run from 309
    // to 147, and the next rule is at 96.5.
    float y = titleY - s - 0.01f * H;
    createBorderWithSizeAt(rule, Vec2(-0.45f * W, y), kOrange);

    // Makes an empty row of fixed size at the given height. A label that could not be made comes
    // back null, and its write method then does nothing.
    auto valueLabel = [&](float centreY) {
        auto label =
            Label::createWithTTF("", kFont, h, Size(W, h), TextHAlignment::CENTER, TextVAlignment::TOP);
        if (label) {
            label->setTextColor(Color4B::white());
            label->setPosition(0, centreY);
            addChild(label, 1);
        }
        return label;
    };
    y -= s;
    goalAmountLabel_ = valueLabel(y);
    // y -= s moves down one row and passes on the new height, so the order of these lines is the
    // order on the panel.
    balanceLabel_ = valueLabel(y -= s);
    leftLabel_ = valueLabel(y -= s);
    targetDateLabel_ = valueLabel(y -= s);
    weeksLeftLabel_ = valueLabel(y -= s);
    y = y - s - 0.01f * H;
    createBorderWithSizeAt(rule, Vec2(-0.45f * W, y), kGrey);

    perWeekLabel_ = Label::createWithTTF("", kFont, 1.25f * h);
    y -= s;
    if (perWeekLabel_) {
        perWeekLabel_->setTextColor(Color4B::white());
        perWeekLabel_->setPosition(0, y);
        addChild(perWeekLabel_, 1);
    }
    y = y - s - 0.01f * H;
    createBorderWithSizeAt(rule, Vec2(-0.45f * W, y), kGrey);

    editButton_ = GenericButton::create("Edit", Color3B(250, 175, 64),
                                        [this](Node* sender) { editGoalCallback(sender); });
    // The button is the one part whose absence fails init; a missing label is tolerated.
    if (!editButton_)
        return false;
    editButton_->setButtonSize(Size(0.7f * W, 0.1f * H));
    editButton_->setPosition(0, y - 0.1f * H);
    addChild(editButton_, 1);
    createBorderWithSizeAt(rule, Vec2(-0.45f * W, 0.02f * H - 0.5f * H), kOrange);

    writeGoalAmount();
    writeBalance();
    writeLeft();
    writeTargetDate();
    writeWeeksLeft();
    writePerWeek();
    // Comes last, so that it covers the children added above; the panel starts with them hidden.
    hideChildren();
    return true;
}

int GoalSummaryOverlayBox::weeksFromTodayTo(const GoalDate& target) {
    // A date that is not on the calendar has no day count.
    if (!DateManager::isRealDate(target.month, target.day, target.year))
        return 0;
    const std::vector<int> today = DateManager::parseDateIntoAmJulianFormat(DateManager::getTodaysDateDB());
    if (today.size() < 3)
        return 0;
    // The parsed date is in the order month, day, year, while toDayNumber takes the year first.
    const int64_t from = DateManager::toDayNumber(today[2], today[0], today[1]);
    const int64_t to = DateManager::toDayNumber(target.year, target.month, target.day);
    // Today itself counts as no time left, the same as a past date.
    if (to <= from)
        return 0;
    // Part weeks are dropped: 20 days give 2 weeks, and 6 days give 0.
    return int((to - from) / 7);
}

int GoalSummaryOverlayBox::getNumWeeksLeft() const {
    return weeksFromTodayTo(targetDate_);
}

// A new goal changes the amount left and with it the weekly amount; the date lines do not depend
// on it.
void GoalSummaryOverlayBox::setGoalAmount(double amount) {
    goalAmount_ = amount;
    writeGoalAmount();
    writeBalance();
    writeLeft();
    writePerWeek();
}

void GoalSummaryOverlayBox::setCurrentBalance(double balance) {
    currentBalance_ = balance;
    writeBalance();
    writeLeft();
    writePerWeek();
}

// The weeks follow from the date and the weekly amount from the weeks, so both are written again.
void GoalSummaryOverlayBox::setTargetDate(GoalDate date) {
    targetDate_ = date;
    writeTargetDate();
    writeWeeksLeft();
    writePerWeek();
}

void GoalSummaryOverlayBox::editGoalCallback(Node*) {
    // An empty callback is allowed; the button then has no effect.
    if (callback_)
        callback_(this);
}

void GoalSummaryOverlayBox::writeGoalAmount() {
    if (goalAmountLabel_)
        goalAmountLabel_->setString("Goal Amount: " + MoneyText::withDollarSign(goalAmount_));
}

void GoalSummaryOverlayBox::writeBalance() {
    if (balanceLabel_)
        balanceLabel_->setString("Current Balance: " + MoneyText::withDollarSign(currentBalance_));
}

void GoalSummaryOverlayBox::writeLeft() {
    if (!leftLabel_)
        return;
    const double left = getAmountLeft();
    // Only a balance above the goal gives the reached text; at exactly the goal the amount left is
    // 0 and is printed as money.
    leftLabel_->setString(left < 0 ? std::string("Goal reached!")
                                   : "Left to Goal: " + MoneyText::withDollarSign(left));
}

void GoalSummaryOverlayBox::writeTargetDate() {
    if (!targetDateLabel_)
        return;
    char text[96];
    // Day and month are written without leading zeros.
    std::snprintf(text, sizeof text, "Target Date: %d.%d.%d", targetDate_.month, targetDate_.day,
                  targetDate_.year);
    targetDateLabel_->setString(text);
}

void GoalSummaryOverlayBox::writeWeeksLeft() {
    if (!weeksLeftLabel_)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "Weeks Left: %d", getNumWeeksLeft());
    weeksLeftLabel_->setString(text);
}

void GoalSummaryOverlayBox::writePerWeek() {
    if (!perWeekLabel_)
        return;
    const double left = getAmountLeft();
    const int weeks = getNumWeeksLeft();
    // With less than one full week left the whole remainder is due, which also avoids dividing by
    // 0. Otherwise 100 left over 8 weeks gives 12.50, and a balance above the goal gives 0.
    double perWeek = left;
    if (left < 0)
        perWeek = 0;
    else if (weeks >= 1)
        perWeek = left / weeks;
    perWeekLabel_->setString("Save Per Week: " + MoneyText::withDollarSign(perWeek));
}
