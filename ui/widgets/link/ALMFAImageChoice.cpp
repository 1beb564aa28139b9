#include "ui/widgets/link/ALMFAImageChoice.h"

#include "api/ALMFAData.h"
#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/LabeledImageButton.h"

using namespace engine;

std::shared_ptr<ALMFAImageChoice> ALMFAImageChoice::create(const Size& size,
                                                           std::shared_ptr<ALMFAData> challenge,
                                                           Callback callback) {
    return createNode<ALMFAImageChoice>(size, std::move(challenge), std::move(callback));
}

bool ALMFAImageChoice::init(const Size& size, std::shared_ptr<ALMFAData> challenge, Callback callback) {
    if (!ALNode::init(size))
        return false;
    challenge_ = std::move(challenge);
    callback_ = std::move(callback);
    const float W = size.width;
    const float f = getFontSize();
    const float ruleBottom = addVerificationHeader();

    auto prompt = Label::createWithTTF(challenge_ ? challenge_->label : std::string(), "Archer-Semibold.otf",
                                       f, Size(0.9f * W, 0), TextHAlignment::CENTER);
    prompt->setTextColor(Color4B(kTextColor));
    prompt->setAnchorPoint({0.5f, 0.5f});
    const float ph = prompt->getContentSize().height;
    prompt->setPosition(0.5f * W, ruleBottom - 0.55f * ph);
    addChild(prompt);
    const float promptBottom = prompt->getPositionY() - 0.5f * ph;

    if (!challenge_)
        return true;
    const float t = 0.3f * W;
    const float g = 0.25f * t;
    float x = 0.5f * t;
    float top = promptBottom - g;
    // The map is ordered by label, which is the order the tiles follow.
    for (const auto& [label, picture] : challenge_->getImageOptions()) {
        if (x > W - 0.5f * t) {
            x = 0.5f * t;
            top -= t + g;
        }
        auto tile = LabeledImageButton::create("", picture, [this](Node* sender) { buttonCallback(sender); });
        if (tile) {
            tile->setContentSize(Size(t, t));
            tile->setPosition(x, top - t);
            tile->setName(label);
            addChild(tile, 1);
            tiles_.push_back(tile);
        }
        x += t + g;
    }
    return true;
}

void ALMFAImageChoice::buttonCallback(Node* sender) {
    if (!sender)
        return;
    selected_ = sender->getName();
    UITools::turnGreenCheckOff(this);
    UITools::turnBoxHighlightOff(this);
    const Size box = sender->getContentSize();
    UITools::turnGreenCheckOn(sender, 0.25f * box.width, this);
    UITools::turnBoxHighlightOn(sender, Color4B(kSelectedColor), box, this);
    if (callback_)
        callback_(this);
}
