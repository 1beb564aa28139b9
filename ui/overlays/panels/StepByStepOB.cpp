/*
 * Leads the user through a list of pages, one at a time, with a button on each side and a counter
 * between them. currentStep_ ties the parts together: nextStep and prevStep move it, showActStep
 * shows its page and header, and update reads it for the counter and the state of the next button.
 * A page counts as complete through the values written into its Step. Opening goes back to the
 * first page and shows it once the slide is over; finishing the last page calls the callback, and
 * going back from the first closes the panel.
 */
#include "ui/overlays/panels/StepByStepOB.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"

using namespace engine;

namespace {

// Sets the page and its direct children alike, so a child that was hidden on its own account comes
// back whenever its page is shown. Deeper nodes keep their own setting.
void showPage(Node& page, bool shown) {
    page.setVisible(shown);
    for (const auto& child : page.getChildren()) {
        child->setVisible(shown);
        // Only a grid named exactly so stops taking touches with its page.
        if (child->getName() == "SCROLLER") {
            if (auto* grid = dynamic_cast<LabeledIconSelector*>(child.get()))
                grid->setEnabled(shown);
        }
    }
}

}  // namespace

std::shared_ptr<StepByStepOB> StepByStepOB::create(const Size& size, Callback callback,
                                                   const Color3B& color) {
    auto box = std::make_shared<StepByStepOB>();
    if (!box->init(size, std::move(callback), color))
        return nullptr;
    return box;
}

bool StepByStepOB::init(const Size& size, Callback callback, const Color3B& color) {
    if (!OverlayBox::init(size))
        return false;
    auto& frames = SpriteFrameCache::getInstance();
    // The buttons and the shadow below are made from frame names, so the sheets are loaded first.
    frames.addSpriteFramesWithFile(kIconSheet);
    frames.addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    callback_ = std::move(callback);
    panelColor_ = color;

    const float w = size.width, h = size.height;
    const float bw = 0.2f * w, bh = 0.15f * h;
    const Color4B solid(color, 255);

    createHeaderLabelWithBorder("StepByStepDefault", color);
    createBorderWithDefaultSizeAt(Vec2(-0.45f * w, -0.3f * h), solid, "");

    // The row's centre lies at -0.387 h. Using 0.58 of the button height instead of half leaves
    // 0.012 h between the bar at -0.3 h and the buttons' upper edge at -0.312 h.
    const float y = -0.3f * h - 0.58f * bh;
    prevButton_ =
        ColorLabeledButton::createWithSpriteFrame("Cancel", "CW_CancelIcon.png", "CW_CancelIconPressed.png",
                                                  color, [this](Node* sender) { prevStep(sender); });
    prevButton_->setButtonSize(Size(bw, bh));
    prevButton_->setPosition(-0.5f * w + 0.65f * bw, y);
    addChild(prevButton_, 1, "prev");

    nextButton_ =
        ColorLabeledButton::createWithSpriteFrame("Next", "CW_NextIcon.png", "CW_NextIconPressed.png", color,
                                                  [this](Node* sender) { nextStep(sender); });
    nextButton_->setButtonSize(Size(bw, bh));
    nextButton_->setPosition(0.5f * w - 0.65f * bw, y);
    addChild(nextButton_, 1, "next");

    const float s = 0.05f * h;
    stepCounter_ = Label::createWithTTF("1/1", "Archer-Semibold.otf", s);
    stepCounter_->setTextColor(Color4B::white());
    stepCounter_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    // Stands the counter on the buttons' lower edge: -0.387 h + 0.025 h - 0.075 h = -0.437 h, half
    // a text size above -0.462 h.
    stepCounter_->setPosition(0, y + 0.5f * s - 0.5f * bh);
    addChild(stepCounter_, 1);

    shiftPicture(*nextButton_, 0.1f);

    if (auto shadow = Sprite::createWithSpriteFrameName("ShadowForeground.png")) {
        const Size own = shadow->getContentSize();
        if (own.width > 0 && own.height > 0)
            shadow->setScale(0.9f * w / own.width, 0.2f * h / own.height);
        shadow->setAnchorPoint({0.5f, 0.f});
        shadow->setPosition(0, -0.5f * h);
        addChild(shadow, 0);
    }

    scheduleUpdate();
    return true;
}

// --- Pages --------------------------------------------------------------------------------------------

std::vector<std::reference_wrapper<Step>> StepByStepOB::getSteps() {
    // These are references to the panel's own pages, so values written through them count at once.
    // Inserting, removing or replacing pages can leave them dangling; fetch them again afterwards.
    return {steps_.begin(), steps_.end()};
}

void StepByStepOB::setSteps(const std::vector<Step>& steps) {
    steps_ = steps;
    // A new list starts over (an empty one too, so the index never points past it); the labels
    // follow at the next move.
    currentStep_ = 0;
    if (!steps_.empty())
        setHeaderText(steps_[0].prompt);
}

void StepByStepOB::insertStep(const Step& step, int index) {
    // An index outside the list, such as -1 or the current size, appends the page.
    if (index >= 0 && index < static_cast<int>(steps_.size()))
        steps_.insert(steps_.begin() + index, step);
    else
        steps_.push_back(step);
    pagesChanged();
}

void StepByStepOB::removeStep(int index) {
    if (index < 0 || index >= static_cast<int>(steps_.size()))
        return;
    steps_.erase(steps_.begin() + index);
    pagesChanged();
}

void StepByStepOB::pagesChanged() {
    // Removing the last of three pages while it is current turns index 2 into 1. The inner max
    // keeps the upper bound at 0 for an empty list, since clamp needs its bounds in order.
    currentStep_ = std::clamp(currentStep_, 0, std::max(0, static_cast<int>(steps_.size()) - 1));
    if (steps_.empty())
        return;
    if (isLast())
        setRightFinish();
    else
        setRightNext();
    if (currentStep_ == 0)
        setLeftCancel();
    else
        setLeftPrev();
    // An open page list is shown again as it is now; a closed panel shows nothing.
    if (getIsOut() && !getIsSliding())
        showActStep(0);
}

void StepByStepOB::hidePages() {
    for (const auto& step : steps_) {
        if (step.page)
            showPage(*step.page, false);
    }
}

void StepByStepOB::resetSteps() {
    // Going back through prevStep restores the button labels along the way. From index 2 it runs
    // twice, 2 to 1 to 0, and stops there, because one more call would close the panel. Each call
    // also shows a page, which is why the hiding comes after the loop.
    for (int i = currentStep_; i > 0; --i) prevStep(this);
    hideChildren();
}

// --- Buttons ------------------------------------------------------------------------------------------

void StepByStepOB::shiftPicture(ColorLabeledButton& button, float fraction) {
    // The shift is relative to the picture's displayed width: 0.1 moves a picture 40 wide by 4 to
    // the right, and a negative fraction moves it left.
    if (auto* sprite = button.getButtonSprite())
        sprite->setPositionX(sprite->getPositionX() + fraction * sprite->getBoundingBox().size.width);
}

void StepByStepOB::setRightNext() {
    // Leaving early when the label is already right also keeps repeated calls from shifting the
    // picture further each time.
    if (nextButton_->getLabelText() != "Finish")
        return;
    nextButton_->setLabelText("Next");
    nextButton_->setNormalImage("CW_NextIcon.png");
    nextButton_->setSelectedImage("CW_NextIconPressed.png");
    shiftPicture(*nextButton_, 0.1f);
}

void StepByStepOB::setRightFinish() {
    if (nextButton_->getLabelText() == "Finish")
        return;
    nextButton_->setLabelText("Finish");
    nextButton_->setNormalImage("CW_CheckIcon.png");
    nextButton_->setSelectedImage("CW_CheckIconPressed.png");
}

void StepByStepOB::setLeftPrev() {
    if (prevButton_->getLabelText() == "Prev")
        return;
    prevButton_->setLabelText("Prev");
    prevButton_->setNormalImage("CW_PrevIcon.png");
    prevButton_->setSelectedImage("CW_PrevIconPressed.png");
    shiftPicture(*prevButton_, -0.1f);
}

void StepByStepOB::setLeftCancel() {
    if (prevButton_->getLabelText() == "Cancel")
        return;
    prevButton_->setLabelText("Cancel");
    prevButton_->setNormalImage("CW_CancelIcon.png");
    prevButton_->setSelectedImage("CW_CancelIconPressed.png");
}

void StepByStepOB::nextStep(Node*) {
    if (steps_.empty())
        return;
    if (isLast()) {
        // The disabled button is what keeps an incomplete last page from finishing.
        endCallback(this);
        return;
    }
    // Tested here as well as in update, because the button's state is refreshed once a frame and
    // can lag behind the values.
    if (!steps_[currentStep_].isComplete())
        return;
    ++currentStep_;
    showActStep(0);
    if (isLast())
        setRightFinish();
    else
        setRightNext();
    // The left button changes only on leaving the first page; from index 1 onwards it already
    // reads "Prev".
    if (currentStep_ == 1)
        setLeftPrev();
}

void StepByStepOB::prevStep(Node*) {
    if (currentStep_ == 0) {
        slideIn();
        return;
    }
    // A page that has another one after it cannot be the last, so the right button can be set
    // before the index moves.
    setRightNext();
    --currentStep_;
    showActStep(0);
    if (currentStep_ == 0)
        setLeftCancel();
}

void StepByStepOB::endCallback(Node*) {
    // Keeps the panel alive should the callback let go of it.
    auto hold = self();
    if (callback_)
        callback_(this);
}

// The unused parameter lets the scheduler's delta time be passed in; direct callers give 0. Every
// page is set, not just the old and new one, so the result does not depend on what was shown
// before.
void StepByStepOB::showActStep(float) {
    if (steps_.empty())
        return;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i].page)
            showPage(*steps_[i].page, static_cast<int>(i) == currentStep_);
    }
    if (auto* other = getChildByName("OTHERBOX"))
        other->setVisible(false);
    setHeaderText(steps_[currentStep_].prompt);
    SceneManager::setOverlayOpen(true);
}

void StepByStepOB::setPagingButtonsVisible(bool visible) {
    for (ColorLabeledButton* button : {prevButton_.get(), nextButton_.get()}) {
        button->setVisible(visible);
        button->setButtonEnabled(visible);
    }
    // Named "bg", the base's showing and hiding pass them over, so hidden they stay hidden.
    prevButton_->setName(visible ? "prev" : "bg");
    nextButton_->setName(visible ? "next" : "bg");
}

// --- Panel --------------------------------------------------------------------------------------------

void StepByStepOB::slideOut() {
    OverlayBox::slideOut();
    if (steps_.empty())
        return;
    // Runs after the base has started the opening, and leaves no page visible while the panel
    // moves. The delayed showActStep below then brings up the first page when the slide time has
    // passed.
    resetSteps();
    hidePages();
    // A panel on its way down is not brought back: its page would show on a closed panel and the
    // overlay flag would stay up after the closing dropped it.
    if (getIsOut() && !isScheduled("flagInAfterDelay"))
        scheduleOnce([this](float dt) { showActStep(dt); }, getSlideSpeed(), "showActStep");
}

void StepByStepOB::slideIn() {
    OverlayBox::slideIn();
}

// Going through the pages as well switches off their "SCROLLER" grids, which hiding the panel's
// own children would not do by itself.
void StepByStepOB::hideChildren() {
    OverlayBox::hideChildren();
    hidePages();
}

void StepByStepOB::update(float) {
    // With no pages there is no current step to read, so the counter and the button stay as they
    // were.
    if (steps_.empty())
        return;
    // Room for the longest case: two ints of up to 11 characters, the slash and the closing zero
    // make 24.
    char counter[32];
    std::snprintf(counter, sizeof counter, "%d/%d", currentStep_ + 1, static_cast<int>(steps_.size()));
    stepCounter_->setString(counter);
    // Asked anew every frame because values are written straight into the Step, with no call that
    // would tell the panel. On the second of three pages the counter reads "2/3", and the button's
    // icon is dimmed to about half until every field is filled.
    const bool complete = steps_[currentStep_].isComplete();
    nextButton_->setIconOpacity(complete ? 255 : 125);
    nextButton_->setButtonEnabled(complete);
}
