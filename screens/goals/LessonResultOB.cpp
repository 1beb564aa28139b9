/*
 * Shows how a quiz went as a filled bar, a sentence and, where its file exists, a picture of the
 * achievement. init builds the fixed parts with placeholder words; setResult stores a result and
 * updateResult lays it out from the bar downwards, the text placed from the bar and the picture
 * from the text. The button and slideIn both end in doneWithResult, which only calls back, so the
 * owner has to close the panel with OverlayBox::slideIn.
 */
#include "screens/goals/LessonResultOB.h"

#include <string>

#include "core/NodeTools.h"
#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/goals/LessonQuizOB.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<LessonResultOB> LessonResultOB::create(const Size& size, Callback callback) {
    auto box = std::make_shared<LessonResultOB>();
    if (!box->init(size, std::move(callback)))
        return nullptr;
    box->addEvents();
    return box;
}

bool LessonResultOB::init(const Size& size, Callback callback) {
    if (!OverlayBox::init(size))
        return false;
    callback_ = std::move(callback);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("LessonsSpriteSheet.plist");
    const Color3B color = LessonQuizOB::kThemeColor;

    auto frame = NodeTools::frameOrEmpty("Lessons_Progressbar_Border.png");
    const float fw = frame->getContentSize().width;
    // Brings the frame to 95% of the panel's width: a frame 1520 wide in a panel of 800 gets 760 /
    // 1520 = 0.5. The filler and the mark take the same scale so that the three pictures keep
    // fitting together.
    const float a = fw > 0 ? size.width * 0.95f / fw : 1.f;
    frame->setScale(a);
    addChild(frame, 0, "barBackground");

    bar_ = ProgressTimer::create(NodeTools::frameOrEmpty("Lessons_Progressbar_Filler.png"));
    if (!bar_)
        return false;
    bar_->setScale(a);
    bar_->setAnchorPoint({0.f, 0.5f});
    // The anchor is the left edge, so moving it left by half the scaled width centres the bar. At
    // scale 0.5 a filler 1400 wide starts at -350.
    bar_->setPosition(a * bar_->getContentSize().width * -0.5f, size.height * 0.27f);
    bar_->setType(ProgressTimer::Type::BAR);
    bar_->setMidpoint({0.f, 0.5f});
    // Only the width changes with the percentage, and with the midpoint at the left the bar fills
    // from left to right.
    bar_->setBarChangeRate({1.f, 0.f});
    addChild(bar_, 1);
    const float barY = bar_->getPositionY();
    frame->setPosition(0, barY);

    mark_ = NodeTools::frameOrEmpty("Lessons_Progressbar_Marker.png");
    mark_->setScale(a);
    // Four fifths along the bar, where four right answers out of five would end: from -350 with a
    // scaled width of 700 that is 210.
    mark_->setPosition(bar_->getPositionX() + a * bar_->getContentSize().width * 0.8f,
                       barY - a * mark_->getContentSize().height * 0.2f);
    addChild(mark_, 2);

    const float frameHeight = frame->getContentSize().height;
    const float f = size.height * 0.05f;
    title_ = Label::createWithTTF("Lesson Result", "Archer-Semibold.otf", f);
    if (!title_)
        return false;
    title_->setTextColor(Color4B::white());
    title_->enableOutline(Color4B::black(), 1);
    title_->setPosition(0, barY + a * frameHeight * 0.5f + f * 0.5f);
    addChild(title_, 1);

    text_ = Label::createWithTTF("Result content", "Archer-Semibold.otf", size.height * 0.03f,
                                 Size(size.width * 0.95f, 0), TextHAlignment::CENTER);
    if (!text_)
        return false;
    text_->setTextColor(Color4B::white());
    text_->setPosition(0, barY - a * frameHeight * 0.75f - text_->getContentSize().height * 0.55f);
    addChild(text_, 1);

    createHeaderLabelWithBorder("How'd you do?", color);
    createBottomBorder(Color4B(color, 255));

    done_ = GenericButton::create("Done", color, [this](Node* sender) { doneWithResult(sender); });
    if (!done_)
        return false;
    done_->setButtonSize(Size(size.width * 0.75f, size.height * 0.125f));
    done_->setPosition(0, size.height * -0.35f);
    addChild(done_, 1);

    hideChildren();
    return true;
}

void LessonResultOB::setResult(const LessonResult& result, bool redraw) {
    // Without redraw the panel goes on showing the earlier result until updateResult is called.
    result_ = result;
    if (redraw)
        updateResult();
}

std::string LessonResultOB::resultText(const LessonResult& result) {
    const std::string right = std::to_string(result.score), asked = std::to_string(result.questionCount);
    // Most lessons earn no achievement: their sentence names none rather than an empty one.
    std::string name = result.achievementName;
    // Trims both ends. For a name of blanks only, the first erase empties the string; the second
    // search then finds nothing, and npos + 1 wraps round to 0, which is a valid position to erase
    // from.
    name.erase(0, name.find_first_not_of(" \t\n"));
    name.erase(name.find_last_not_of(" \t\n") + 1);
    if (result.score < kPassScore) {
        const std::string goal = name.empty() ? "pass this lesson" : "earn the " + name + " achievement";
        return "You answered " + right + " out of " + asked +
               " questions correctly. But you need at least 4 right to " + goal +
               ". \n\nBetter luck next time!";
    }
    return "Congratulations! You answered " + right + " out of " + asked + " the questions correctly" +
           (name.empty() ? std::string(".") : ", earning you the " + name + " achievement.");
}

void LessonResultOB::updateResult() {
    const int score = result_.score, count = result_.questionCount;
    // The casts prevent an integer division, which would turn 3 of 5 into 0 instead of 60 percent.
    // A result without questions shows an empty bar.
    const float percent = count > 0 ? static_cast<float>(score) / static_cast<float>(count) * 100.f : 0.f;
    bar_->setPercentage(percent);
    title_->setString(result_.titleText + " Results");

    // These values serve only when the frame cannot be found among the children.
    float c = 1.f, halfHeight = 250.f;
    if (auto* frame = getChildByName("barBackground")) {
        c = frame->getScale();
        halfHeight = frame->getContentSize().height * frame->getScaleY() * 0.5f;
    }
    if (score < kPassScore) {
        mark_->setPosition(bar_->getPositionX() + c * bar_->getContentSize().width * 0.8f,
                           bar_->getPositionY() - c * mark_->getContentSize().height * 0.2f);
    } else {
        const Size win = Director::getInstance()->getWinSize();
        // Moved far outside the window instead of hidden, since opening the panel shows its
        // children and would bring a hidden mark back.
        mark_->setPosition(win.width * -5.f, win.height * -10.f);
    }
    text_->setString(resultText(result_));
    // Read after setString, because the number of lines decides where the text and the picture
    // below it go.
    const float textHeight = text_->getContentSize().height;
    text_->setPositionY(bar_->getPositionY() - halfHeight - textHeight * 0.65f);

    if (picture_) {
        // The last result's picture has to go even if this one has none.
        picture_->removeFromParent();
        picture_.reset();
    }
    // Without a downloaded picture of the achievement there is nothing to show.
    const std::string& file = result_.achievementFile;
    if (!file.empty() && Files::shared()->exists(file)) {
        picture_ = Sprite::create(file);
        if (picture_ && picture_->getContentSize().width > 0) {
            const float scale = getPanelSize().width * 0.2f / picture_->getContentSize().width;
            picture_->setScale(scale);
            picture_->setPosition(0, text_->getPositionY() - textHeight * 0.5f -
                                         picture_->getContentSize().height * scale * 0.75f);
            addChild(picture_, 1);
        } else {
            picture_.reset();
        }
    }
    // The children show when the panel opens; an open panel shows the new picture at once.
    if (!getIsOut())
        hideChildren();
}

void LessonResultOB::doneWithResult(Node*) {
    // Keeps the panel alive should the handler let go of it.
    auto hold = self();
    if (callback_) {
        auto call = callback_;
        call(this);
    }
}

void LessonResultOB::slideIn() {
    doneWithResult(this);
}
