/*
 * Asks a random set of questions one page at a time and counts the right answers. setQuiz builds a
 * choice widget and a step for each question; a chosen answer goes through answerChosen, which
 * stores it and raises the feedback layer, and the next touch lets onTouchBegan turn the page.
 * Widgets and questions are matched by the question's number, kept as the widget's name. The
 * callback runs from endCallback after the last page, or from slideIn when the quiz is closed
 * unfinished.
 */
#include "screens/goals/LessonQuizOB.h"

#include <cstdio>

#include "core/GlobalConfigs.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/forms/MultipleChoice.h"

using namespace engine;

namespace {
constexpr const char* kCorrectFrame = "Lessons_CorrectAnswer.png";
constexpr const char* kWrongFrame = "Lessons_WrongAnswer.png";
}  // namespace

std::shared_ptr<LessonQuizOB> LessonQuizOB::create(const Size& size, Callback callback) {
    auto box = std::make_shared<LessonQuizOB>();
    if (!box->init(size, std::move(callback)))
        return nullptr;
    box->addEvents();
    return box;
}

bool LessonQuizOB::init(const Size& size, Callback callback) {
    // The base's completion callback stays empty: this panel calls its own once it has scored.
    if (!StepByStepOB::init(size, nullptr, kThemeColor))
        return false;
    setPagingButtonsVisible(false);
    callback_ = std::move(callback);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("LessonsSpriteSheet.plist");

    const Size win = Director::getInstance()->getWinSize();
    const Size S = UITools::getScaleScreen();
    // Named "bg", the panel's showing and hiding of its children pass over it.
    feedback_ = Node::create();
    // The high order keeps the layer above the question pages, which are added at order 1.
    addChild(feedback_, 10000, "bg");
    feedback_->addChild(ColorLayer::create(Color4B(0, 0, 0, 175), win.width, win.height), 0);

    feedbackPicture_ = NodeTools::frameOrEmpty(kCorrectFrame);
    const float pw = feedbackPicture_->getContentSize().width;
    // Scales the picture to a fifth of the scale screen's width: 400 wide on a screen of 1000
    // gives 0.5. A picture without width keeps 1 and avoids a division by zero.
    restScale_ = pw > 0 ? S.width * 0.2f / pw : 1.f;
    restPosition_ = Vec2(win.width * 0.5f, win.height * 0.65f);
    feedbackPicture_->setScale(restScale_);
    feedbackPicture_->setPosition(restPosition_);
    feedback_->addChild(feedbackPicture_, 2);

    const float f = win.height * 0.04f;
    feedbackText_ = Label::createWithTTF("The correct answer goes here", "Archer-Semibold.otf", f,
                                         Size(win.width * 0.65f, 0), TextHAlignment::CENTER);
    if (!feedbackText_)
        return false;
    feedbackText_->setTextColor(Color4B::white());
    // Anchored at its top edge, the text grows downwards when a long answer wraps and never climbs
    // into the picture.
    feedbackText_->setAnchorPoint({0.5f, 1.f});
    feedbackText_->setPosition(win.width * 0.5f, feedbackPicture_->getBoundingBox().getMinY() - 1.5f * f);
    feedback_->addChild(feedbackText_, 2);
    feedbackCard_ = ColorLayer::create(Color4B(kChosenColor, 250), win.width * 0.8f, win.height * 0.3f);
    feedback_->addChild(feedbackCard_, 1);

    feedback_->setVisible(false);
    // The per-frame update stays off until setQuiz has built pages.
    unscheduleUpdate();
    hideChildren();
    return true;
}

// Goes straight to OverlayBox, so an override in StepByStepOB, if there is one, is passed over for
// this panel.
void LessonQuizOB::addEvents() {
    OverlayBox::addEvents();
}

void LessonQuizOB::update(float dt) {
    StepByStepOB::update(dt);
}

// --- The draw -----------------------------------------------------------------------------------------

void LessonQuizOB::setQuiz(const std::vector<Question>& questions) {
    clearQuiz();
    // With finished_ false again, closing the open panel counts as a cancel once more.
    finished_ = false;
    cancelled_ = false;
    score_ = 0;

    // A lesson of fewer questions than a quiz asks gives a shorter quiz rather than a draw from nothing.
    std::vector<Question> pool = questions;
    for (int i = 0; i < GlobalConfigs::MAX_LESSON_QUESTIONS && !pool.empty(); ++i) {
        const int k = SceneManager::getRandomIntInRange(0, static_cast<int>(pool.size()) - 1);
        questions_.push_back(pool[static_cast<size_t>(k)]);
        // Taking the drawn entry out of the pool keeps it from being drawn twice. A list of three
        // entries empties the pool after three rounds and ends the loop there.
        pool.erase(pool.begin() + k);
    }

    const float panelHeight = getPanelSize().height;
    std::vector<Step> steps;
    for (size_t i = 0; i < questions_.size(); ++i) {
        const Question& q = questions_[i];
        std::vector<std::string> answers = q.wrong;
        // The correct answer always joins at the end of the list, so its place would give it away
        // without the shuffleAnswers call below.
        answers.push_back(q.correct);
        auto choice = MultipleChoice::create(q.question, answers, kThemeColor,
                                             [this](MultipleChoice* choice) { answerChosen(choice); });
        if (!choice)
            continue;
        choice->setSelectedColor(kChosenColor);
        choice->setPosition(0, panelHeight * 0.05f);
        const float ch = choice->getContentSize().height;
        // Fits the widget to 61% of the panel's height: 1220 high in a panel of 1000 gets the
        // scale 0.5.
        if (ch > 0)
            choice->setScale(panelHeight * 0.61f / ch);
        // This name is the key with which answerChosen and scoreQuiz find the question again.
        choice->setName(q.number);
        addChild(choice, 1);
        choice->shuffleAnswers();
        choices_.push_back(choice);
        char prompt[32];
        std::snprintf(prompt, sizeof prompt, "Question #%d", static_cast<int>(i) + 1);
        steps.push_back(Step{choice, prompt, {"answer"}, {""}});
    }
    setSteps(steps);
    resetSteps();
    scheduleUpdate();
    hideChildren();
}

void LessonQuizOB::clearQuiz() {
    questions_.clear();
    // The widgets are children of the panel as well, so emptying the vector alone would leave the
    // old pages in it.
    for (const auto& choice : choices_) choice->removeFromParent();
    choices_.clear();
    setSteps({});
    feedback_->setVisible(false);
}

// --- Answers ------------------------------------------------------------------------------------------

std::string LessonQuizOB::getAnswerForQID(const std::string& id) const {
    for (const auto& q : questions_)
        if (q.number == id)
            return MultipleChoice::displayedAnswer(q.correct);
    return "";
}

// The answer must be in the form the buttons show, because the stored one is converted before
// comparing. An unknown id gives false and so scores nothing.
bool LessonQuizOB::checkAnswerForQID(const std::string& id, const std::string& answer) const {
    for (const auto& q : questions_)
        if (q.number == id)
            return answer == MultipleChoice::displayedAnswer(q.correct);
    return false;
}

MultipleChoice* LessonQuizOB::currentChoice() const {
    const int i = getCurrentStep();
    if (i < 0 || i >= static_cast<int>(choices_.size()))
        return nullptr;
    return choices_[static_cast<size_t>(i)].get();
}

void LessonQuizOB::submitAnswer(Node*) {
    auto* choice = currentChoice();
    auto steps = getSteps();
    // A negative step turns into a huge index here and is caught by the size check below.
    const size_t i = static_cast<size_t>(getCurrentStep());
    if (!choice || i >= steps.size())
        return;
    // The list is local, but its entries refer to the panel's own steps, so the write lands in the
    // real step.
    Step& step = steps[i].get();
    step.values.resize(1);
    step.values[0] = choice->getSelected();
}

// Only stores the answer. The page is turned in onTouchBegan, which calls the base's nextStep by
// its qualified name, so the feedback cannot be skipped through this method.
void LessonQuizOB::nextStep(Node* sender) {
    submitAnswer(sender);
}

void LessonQuizOB::answerChosen(MultipleChoice* choice) {
    submitAnswer(choice);
    if (!choice)
        return;
    const std::string correct = getAnswerForQID(choice->getName());
    showFeedback(correct == choice->getSelected(), correct);
    // Locks the answer while the feedback shows; onTouchBegan unlocks it.
    choice->setButtonsEnabled(false);
}

void LessonQuizOB::showFeedback(bool right, const std::string& correct) {
    const Size win = Director::getInstance()->getWinSize();
    auto& picture = *feedbackPicture_;
    // The flight starts from the resting place, not from wherever an unfinished one left the picture.
    picture.stopAllActions();
    picture.setRotation(0);
    if (right) {
        SoundManager::playSound("gotit.mp3");
        picture.setSpriteFrame(std::string(kCorrectFrame));
        feedbackText_->setString("Correct!");
        picture.setScale(0.2f);
        picture.setPosition(0, win.height * 0.5f);
        auto path = Sequence::create(
            EaseOut::create(MoveTo::create(0.25f, Vec2(win.width * 0.15f, win.height * 0.65f)), 2.f),
            EaseIn::create(MoveTo::create(0.2f, Vec2(win.width * 0.3f, win.height * 0.5f)), 2.f),
            EaseOut::create(MoveTo::create(0.25f, restPosition_), 2.f));
        // The path takes 0.25 + 0.2 + 0.25 = 0.7 seconds and the growth 0.5, so the picture
        // reaches full size before it lands.
        picture.runAction(Spawn::create(ScaleTo::create(0.5f, restScale_), path));
    } else {
        SoundManager::playSound("Oof.wav");
        picture.setSpriteFrame(std::string(kWrongFrame));
        feedbackText_->setString("Oops! The correct answer was \"" + correct + "\"");
        picture.setScale(0.f);
        picture.setPosition(win.width * 0.5f, win.height);
        // Two full turns of 360 degrees, so the picture lands upright.
        picture.runAction(Spawn::create(RotateBy::create(0.5f, 720.f), ScaleTo::create(0.5f, restScale_),
                                        MoveTo::create(0.5f, restPosition_)));
    }
    // The card spans the picture at rest and the words under it, with a margin of the text's size.
    const float margin = feedbackText_->getFontSize();
    // Measured after the text is set, since its height decides the card's. With a window 1000 high
    // and a picture 200 high at rest, the text is 40 in size and hangs from 490; if it is 80 high,
    // the card runs from 370 to 790.
    const float top = restPosition_.y + 0.5f * restScale_ * picture.getContentSize().height + margin;
    const float bottom = feedbackText_->getPositionY() - feedbackText_->getContentSize().height - margin;
    feedbackCard_->setContentSize(Size(win.width * 0.8f, top - bottom));
    feedbackCard_->setPosition(win.width * 0.1f, bottom);
    // The layer's own coordinates become window coordinates.
    feedback_->setPosition(convertToNodeSpace(Vec2::zero()));
    feedback_->setVisible(true);
}

bool LessonQuizOB::onTouchBegan(Touch*, Event*) {
    if (!feedback_->isVisible())
        return false;
    auto hold = self();  // the last page's callback may close the quiz and open the result
    feedback_->setVisible(false);
    // This has to come before nextStep, because currentChoice goes by the current step and would
    // then find the next page's widget.
    if (auto* choice = currentChoice())
        choice->setButtonsEnabled(true);
    StepByStepOB::nextStep(this);
    return true;
}

void LessonQuizOB::prevStep(Node* sender) {
    StepByStepOB::prevStep(sender);
}

void LessonQuizOB::scoreQuiz() {
    // Counting starts from zero, so a second call gives the same score; the lessons screen does
    // call it again after endCallback.
    score_ = 0;
    for (const auto& choice : choices_)
        if (checkAnswerForQID(choice->getName(), choice->getSelected()))
            ++score_;
}

void LessonQuizOB::endCallback(Node*) {
    auto hold = self();
    scoreQuiz();
    // Set before the callback, whose handler slides this panel in; otherwise that closing would be
    // reported as a cancel.
    finished_ = true;
    if (callback_) {
        auto call = callback_;
        call(this);
    }
}

void LessonQuizOB::slideIn() {
    auto hold = self();
    StepByStepOB::slideIn();
    // The base's hiding passes over a child named "bg", so the dark layer has to be hidden here.
    feedback_->setVisible(false);
    if (getIsOut() && !finished_) {
        finished_ = true;
        cancelled_ = true;
        if (callback_) {
            auto call = callback_;
            call(this);
        }
    }
}
