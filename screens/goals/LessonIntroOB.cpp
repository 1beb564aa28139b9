/*
 * Fills a small panel with a lesson's prompt and tells its owner through one callback how the
 * player left it. setLesson clears both flags; after that either the button or a closing slideIn
 * sets started_, and once it is set slideIn closes without calling back. The owner reads
 * getIsCancelled inside the callback to tell the two cases apart.
 */
#include "screens/goals/LessonIntroOB.h"

#include "api/LessonData.h"
#include "engine/scene/Label.h"
#include "screens/goals/LessonQuizOB.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<LessonIntroOB> LessonIntroOB::create(const Size& size, Callback callback) {
    auto box = std::make_shared<LessonIntroOB>();
    if (!box->init(size, std::move(callback)))
        return nullptr;
    box->addEvents();
    return box;
}

bool LessonIntroOB::init(const Size& size, Callback callback) {
    if (!OverlayBox::init(size))
        return false;
    callback_ = std::move(callback);
    const Color3B color = LessonQuizOB::kThemeColor;
    createHeaderLabelWithBorder("Get ready for the quiz!", color);

    const float f = size.height * 0.05f;
    prompt_ = Label::createWithTTF("Here comes the quiz!", "Archer-Semibold.otf", f,
                                   Size(size.width * 0.85f, 0), TextHAlignment::CENTER);
    if (!prompt_)
        return false;
    prompt_->setTextColor(Color4B::white());
    prompt_->setAnchorPoint({0.5f, 1.f});
    prompt_->setPosition(0, getHighestContentY() - f);
    addChild(prompt_, 1);

    button_ = GenericButton::create("I'm ready!", color, [this](Node* sender) { startQuizCallback(sender); });
    if (!button_)
        return false;
    button_->setButtonSize(Size(size.width * 0.75f, 2 * f));
    addChild(button_, 1);
    placeButton();

    createBottomBorder(Color4B(139, 197, 65, 255));
    hideChildren();
    return true;
}

void LessonIntroOB::placeButton() {
    button_->setPosition(0, prompt_->getPositionY() - prompt_->getBoundingBox().size.height -
                                button_->getContentSize().height * 0.55f);
}

void LessonIntroOB::setLesson(const std::shared_ptr<LessonData>& lesson) {
    if (!lesson)
        return;
    lesson_ = lesson;
    started_ = false;
    cancelled_ = false;
    setHeaderText(lesson_->category);
    prompt_->setString(lesson_->quiz_prompt);
    // The new prompt may wrap to another number of lines, so the button is placed again from the
    // label's new height.
    placeButton();
}

void LessonIntroOB::startQuizCallback(Node*) {
    // The handler may drop the panel or replace callback_ while it runs; hold and the copied
    // function keep both alive until it returns.
    auto hold = self();
    started_ = true;
    if (callback_) {
        auto call = callback_;
        call(this);
    }
}

void LessonIntroOB::slideIn() {
    auto hold = self();
    OverlayBox::slideIn();
    if (getIsOut() && !started_) {
        // Both flags are set before the call because the owner's handler closes its panels again
        // and re-enters this method, which must not report a second cancel.
        started_ = true;
        cancelled_ = true;
        if (callback_) {
            auto call = callback_;
            call(this);
        }
    }
}
