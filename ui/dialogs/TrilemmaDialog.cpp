#include "ui/dialogs/TrilemmaDialog.h"

#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<TrilemmaDialog> TrilemmaDialog::create(const ConfirmationData& data,
                                                       const std::string& thirdText,
                                                       std::function<void(Node*)> thirdCallback,
                                                       const Color3B& thirdColor) {
    auto dialog = createNode<TrilemmaDialog>(data, thirdText, std::move(thirdCallback), thirdColor);
    return dialog;
}

bool TrilemmaDialog::init(const ConfirmationData& data, const std::string& thirdText,
                          std::function<void(Node*)> thirdCallback, const Color3B& thirdColor) {
    thirdText_ = thirdText;
    thirdCallback_ = std::move(thirdCallback);
    thirdColor_ = thirdColor;
    return ConfirmationDialog::init(data);
}

float TrilemmaDialog::rejectButtonY() {
    return 3.f * ConfirmationDialog::rejectButtonY();
}

float TrilemmaDialog::calculateBodyHeight() {
    const float winH = Director::getInstance()->getWinSize().height;
    return getBGGraySize().height - 0.05f * winH - underlineHeight() - 3.35f * budgetButtonSize().height;
}

void TrilemmaDialog::updateView() {
    ConfirmationDialog::updateView();
    if (!thirdButton_) {
        thirdButton_ =
            GenericButton::create(thirdText_, thirdColor_, [this](Node* sender) { thirdTapped(sender); });
        bgGray_->addChild(thirdButton_);
    }
    thirdButton_->setButtonColor(thirdColor_);
    thirdButton_->setButtonSize(budgetButtonSize());
    thirdButton_->setPosition(0.5f * getBGGraySize().width, ConfirmationDialog::rejectButtonY());
}

void TrilemmaDialog::thirdTapped(Node* sender) {
    if (thirdResting_)
        return;
    if (!thirdCallback_) {
        log("TrilemmaDialog: no callback for \"%s\"; the tap does nothing", thirdText_.c_str());
        return;
    }
    thirdResting_ = true;
    scheduleOnce([this](float) { thirdResting_ = false; }, kThirdRestSeconds, "thirdButtonRest");
    auto hold = self();
    auto callback = thirdCallback_;
    callback(sender);
}
