/*
 * Moves a position through a list of pages and shows the page at that position along with the
 * container its record points at. updateSteps builds the pages and puts the position at -1, so a
 * nextStep must follow before a page shows. nextStep and prevStep change the position and leave
 * the showing to showCurrentStep. Going past either end hides the controller, but only the far end
 * calls the callback.
 */
#include "ui/widgets/bank/StepController.h"

std::shared_ptr<StepController> StepController::create(const std::vector<StepData>& steps,
                                                       Callback callback) {
    return engine::createNode<StepController>(steps, std::move(callback));
}

bool StepController::init(const std::vector<StepData>& steps, Callback callback) {
    if (!Node::init())
        return false;
    callback_ = std::move(callback);
    updateSteps(steps);
    return true;
}

void StepController::updateSteps(const std::vector<StepData>& steps) {
    for (auto& step : steps_) step->removeFromParent();
    steps_.clear();
    position_ = -1;
    for (const auto& data : steps) {
        // A record whose page cannot be created is left out, so the total counts pages and not
        // records.
        auto step = StepObject::create(data);
        if (!step)
            continue;
        step->setPosition(0, 0);
        step->setVisible(false);
        addChild(step);
        steps_.push_back(step);
    }
}

void StepController::nextStep(engine::Node* /*sender*/) {
    // The position stays within -1..count, so a Next after the end neither re-finishes nor reads past it.
    if (position_ >= getTotalSteps())
        return;
    ++position_;
    // With three pages the position runs -1, 0, 1, 2, 3, and the move to 3 finishes.
    if (position_ == getTotalSteps()) {
        setVisible(false);
        if (callback_)
            callback_(this);
        return;
    }
    showCurrentStep();
}

void StepController::prevStep(engine::Node* /*sender*/) {
    const int before = position_;
    // From 2 this goes to 1; from 0 or -1 it gives -1, which closes the wizard.
    position_ = before > 0 ? before - 1 : -1;
    if (before <= 0) {
        setVisible(false);
        return;
    }
    showCurrentStep();
}

void StepController::showCurrentStep() {
    for (int i = 0; i < getTotalSteps(); ++i) {
        const bool current = i == position_;
        auto& step = steps_[static_cast<size_t>(i)];
        step->setVisible(current);
        // The record holds a weak pointer, so a container that its screen has already freed is
        // skipped.
        if (auto content = step->getStepData().node.lock())
            content->setVisible(current);
        // The page tests its values only once started, so without this its done flag would never
        // change.
        if (current)
            step->startUpdate();
    }
}

StepObject* StepController::getCurrentStep() const {
    if (position_ < 0 || position_ >= getTotalSteps())
        return nullptr;
    return steps_[static_cast<size_t>(position_)].get();
}

// Both need a page at the position: a wizard without pages is never on its first or last page.
bool StepController::isOnLastStep() const {
    return getCurrentStep() && position_ == getTotalSteps() - 1;
}

bool StepController::isOnFirstStep() const {
    return getCurrentStep() && position_ == 0;
}

int StepController::getTotalSteps() const {
    return static_cast<int>(steps_.size());
}

int StepController::getCurrentStepPos() const {
    return position_;
}
