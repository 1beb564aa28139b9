/*
 * Runs one prompt at a time: setQuestion clears the old rows and flags, touches highlight and pick
 * a row, and the pick goes to the callback given with that prompt. In mode 0 two flags steer the
 * touches: the pick itself sets answeredCorrectly_, a timer sets answersRevealed_ later, and both
 * last until the next setQuestion. The swoops move the whole pad, and hit boxes are worked out
 * from its current position. init has to come first, since setQuestion writes to the label and
 * uses the pad size made there.
 */
#include "games/dash/QuestionNotePad.h"

#include <algorithm>

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/dash/NotePadAnswer.h"

std::shared_ptr<QuestionNotePad> QuestionNotePad::create() {
    return engine::createNode<QuestionNotePad>();
}

// The lists are function statics, so the returned references stay valid. A list's length also caps
// the rows setQuestion builds: four in mode 0, two in modes 1 and 2, one otherwise.
const std::vector<std::string>& QuestionNotePad::rowPictures(int mode) {
    static const std::vector<std::string> answers = {"DDAnswerA.png", "DDAnswerB.png", "DDAnswerC.png",
                                                     "DDAnswerD.png"};
    static const std::vector<std::string> tryOrPay = {"DDTryAgainButtonUnselected.png",
                                                      "DDPayButtonUnselected.png"};
    static const std::vector<std::string> confirm = {"DDOkayButtonUnselected.png",
                                                     "DDBackButtonUnselected.png"};
    static const std::vector<std::string> outOfTries = {"DDPayButtonUnselected.png"};
    switch (mode) {
        case 0:
            return answers;
        case 1:
            return tryOrPay;
        case 2:
            return confirm;
        default:
            return outOfTries;
    }
}

bool QuestionNotePad::init() {
    if (!Node::init())
        return false;
    const engine::Size box = UITools::getScaleScreen();
    padSize_ = engine::Size(0.9f * box.width, 0.7f * box.height);
    if (auto background = engine::Sprite::create(kBackground)) {
        // Each axis gets its own scale, so the picture is stretched to the pad size whatever its
        // proportions; a picture without a size is left unscaled.
        const engine::Size cs = background->getContentSize();
        if (cs.width > 0 && cs.height > 0)
            background->setScale(padSize_.width / cs.width, padSize_.height / cs.height);
        addChild(background, 0, std::string("Background"));
    }
    questionLabel_ =
        engine::Label::createWithTTF("", kFont, 0.023f * box.height, engine::Size(0.9f * padSize_.width, 0),
                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    questionLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    questionLabel_->setPosition(0, 0.3f * padSize_.height);
    addChild(questionLabel_, 1);

    // Not swallowing: the screen's menu button and game menu still see their touches.
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

// pickedChoiceOne_ is not reset here: it keeps the last prompt's choice until another row is
// picked in a mode other than 0.
void QuestionNotePad::setQuestion(int mode, Callback callback, int correctIndex,
                                  const std::vector<std::string>& texts) {
    mode_ = mode;
    answerCallback_ = std::move(callback);
    for (auto& row : rows_) row->removeFromParentAndCleanup(true);
    rows_.clear();
    answeredCorrectly_ = false;
    answersRevealed_ = false;
    // A reveal timer still running from the previous question would otherwise set answersRevealed_
    // on the new one and lock its rows against touches.
    unschedule("answersRevealed");
    questionLabel_->setString(texts.empty() ? std::string() : texts[0]);
    const auto& pictures = rowPictures(mode);
    const float pitch = NotePadAnswer::kRowPitch * UITools::getScaleScreen().height;
    // Stops at the shorter of texts and pictures: five texts in mode 1 give rows for texts[1] and
    // texts[2] only. n is the 0-based row that correctIndex refers to, so -1 marks no row as
    // right.
    for (size_t i = 1; i < texts.size() && i - 1 < pictures.size(); ++i) {
        const int n = static_cast<int>(i - 1);
        auto row = NotePadAnswer::create(n == correctIndex, texts[i], pictures[i - 1]);
        if (!row)
            continue;
        row->setPosition(0.05f * padSize_.width, 0.1f * padSize_.height - pitch * static_cast<float>(n));
        addChild(row, 1);
        rows_.push_back(row);
    }
}

// With a window 1000 high, a pad of 700 rests at max(350, 350 + 20) = 370, its lower edge 20 above
// the bottom; a pad of 600 rests at max(350, 320) = 350.
float QuestionNotePad::restingY() const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return std::max(0.35f * win.height, 0.5f * padSize_.height + 0.02f * win.height);
}

void QuestionNotePad::swoopUp(float) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Both swoops share one tag, so a new swoop replaces the one under way and starts from
    // wherever the pad is; otherwise two moves would pull at the same position.
    stopActionByTag(kSwoopTag);
    auto move = engine::MoveTo::create(swoopDuration_, engine::Vec2(0.5f * win.width, restingY()));
    move->setTag(kSwoopTag);
    runAction(move);
}

void QuestionNotePad::swoopDown(float) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    stopActionByTag(kSwoopTag);
    auto move = engine::Sequence::create(
        engine::MoveTo::create(swoopDuration_, engine::Vec2(0.5f * win.width, -1.35f * win.height)),
        engine::DelayTime::create(swoopDuration_));
    move->setTag(kSwoopTag);
    runAction(move);
}

// Shows the marks without a pick. answeredCorrectly_ stays as it was, so if it is false, touches
// do nothing once the timer fires, until the next setQuestion.
void QuestionNotePad::revealCorrectAnswer(float) {
    for (auto& row : rows_) row->revealAnswer(0);
    scheduleOnce([this](float dt) { answersRevealed(dt); }, kRevealSeconds, "answersRevealed");
}

void QuestionNotePad::answersRevealed(float) {
    answersRevealed_ = true;
}

engine::Rect QuestionNotePad::hitBoxOf(const NotePadAnswer& row) const {
    // The bar and the letter standing out at its end: a press on the letter picks its row.
    engine::Rect box = row.getDrawnRect();
    // Adds only the row's and the pad's positions, so the result is in window points only while
    // the pad is unscaled and its parent sits at the window's origin.
    box.origin = box.origin + row.getPosition() + getPosition();
    return box;
}

void QuestionNotePad::highlightAt(const engine::Vec2& location) {
    for (auto& row : rows_) {
        if (hitBoxOf(*row).containsPoint(location))
            row->setSelected();
        else
            row->removeSelected();
    }
}

// Returns true on every path, so the pad keeps receiving the moves and the end of the touch even
// when the press itself is ignored.
bool QuestionNotePad::onTouchBegan(engine::Touch* touch) {
    if (answeredCorrectly_) {
        if (answersRevealed_ && triggeredExit_)
            triggeredExit_(this);
        return true;
    }
    if (answersRevealed_)
        return true;
    const double now = engine::Clock::monotonicSeconds();
    // A press within 0.1 seconds of the last accepted one does not highlight; its release is still
    // judged in onTouchEnded.
    if (now - lastTouchBegan_ < kTouchDebounceSeconds)
        return true;
    lastTouchBegan_ = now;
    highlightAt(touch->getLocation());
    return true;
}

void QuestionNotePad::onTouchMoved(engine::Touch* touch) {
    if (answeredCorrectly_ || answersRevealed_)
        return;
    highlightAt(touch->getLocation());
}

void QuestionNotePad::onTouchEnded(engine::Touch* touch) {
    if (answeredCorrectly_ || answersRevealed_)
        return;
    const engine::Vec2 location = touch->getLocation();
    // The owner may load the next prompt from the callback, which replaces the rows.
    const auto rows = rows_;
    for (const auto& row : rows) {
        if (!hitBoxOf(*row).containsPoint(location)) {
            row->removeSelected();
            continue;
        }
        row->setSelected();
        if (mode_ != 0) {
            // For prompts the "correct" row only means choice one: no marks are shown and
            // answeredCorrectly_ stays false. It is set before the callback so the owner can read
            // didPickChoiceOne() there.
            pickedChoiceOne_ = row->checkCorrect();
        } else {
            for (auto& each : rows) each->revealAnswer(0);
            scheduleOnce([this](float dt) { answersRevealed(dt); }, kRevealSeconds, "answersRevealed");
            answeredCorrectly_ = row->checkCorrect();
        }
        // Called through a copy because setQuestion, if called from inside it, assigns
        // answerCallback_ and would destroy the function while it runs.
        auto callback = answerCallback_;
        if (callback)
            callback(this);
        // One release picks at most one row, the first hit in row order.
        return;
    }
}
