#include "ui/widgets/link/ALMFAChallenges.h"

#include "api/ALMFAData.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<ALMFAChallenges> ALMFAChallenges::create(
    const Size& size, const std::string& prompt, const std::vector<std::shared_ptr<ALMFAData>>& challenges,
    Callback callback) {
    return createNode<ALMFAChallenges>(size, prompt, challenges, std::move(callback));
}

bool ALMFAChallenges::init(const Size& size, const std::string& prompt,
                           const std::vector<std::shared_ptr<ALMFAData>>& challenges, Callback callback) {
    if (!ALNode::init(size))
        return false;
    challenges_ = challenges;
    callback_ = std::move(callback);
    const float W = size.width;
    auto label = Label::createWithTTF(prompt, "Archer-Semibold.otf", getFontSize(), Size(W, 0),
                                      TextHAlignment::CENTER);
    label->setTextColor(Color4B::white());
    label->setAnchorPoint({0.5f, 1.f});
    label->setPosition(0.5f * W, size.height);
    addChild(label);
    const float promptBottom = size.height - label->getContentSize().height;

    const Size button = getEBSize();
    float y = promptBottom - 0.75f * button.height;
    for (const auto& challenge : challenges_) {
        if (!challenge)
            continue;
        auto b = GenericButton::create(challenge->getTypeDesc(), kUnselectedColor,
                                       [this](GenericButton* button) { buttonCallback(button); });
        if (!b)
            continue;
        b->setButtonSize(button);
        b->setPosition(0.5f * W, y);
        b->setName(challenge->guid);
        addChild(b);
        y -= 1.25f * button.height;
    }
    return true;
}

void ALMFAChallenges::buttonCallback(GenericButton* button) {
    if (!button)
        return;
    for (const auto& challenge : challenges_)
        if (challenge && challenge->guid == button->getName())
            selected_ = challenge;
    button->setDarken(true);
    if (callback_)
        callback_(this);
}
