#include "ui/widgets/host/DroidRateReminder.h"

#include <cstdio>

#include "core/GlobalConfigs.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

constexpr const char* kFont = "Archer-Semibold.otf";
constexpr const char* kPanelPicture = "DroidRateReminderBG.png";
constexpr const char* kButtonPicture = "DRRButtonUnselected.png";
constexpr const char* kButtonPressedPicture = "DRRButtonSelected.png";

std::string withEdition(const char* format) {
    return StringTools::fillName(format, DroidRateReminder::kEdition);
}

}  // namespace

std::string DroidRateReminder::numUsesKey() {
    return std::string(kDoneKey) + "NumUses";
}

bool DroidRateReminder::isDueOnNextHome() {
    auto settings = Settings::shared();
    return settings->getInt(numUsesKey(), 0) > 1 && !settings->getBool(kDoneKey, false);
}

std::vector<std::string> DroidRateReminder::pictures() {
    return {kPanelPicture, kButtonPicture, kButtonPressedPicture};
}

std::shared_ptr<DroidRateReminder> DroidRateReminder::create() {
    return createNode<DroidRateReminder>();
}

bool DroidRateReminder::init() {
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    const Size box = UITools::getScaleScreen();
    const Size P(0.85f * box.width, 0.5f * box.height);
    const Vec2 centre(0.5f * win.width, 0.5f * win.height);

    dimLayer_ = ColorLayer::create(Color4B(0, 0, 0, 125), win.width, win.height);
    if (!dimLayer_)
        return false;
    dimLayer_->setPosition(0, 0);
    addChild(dimLayer_, 0);

    panel_ = Sprite::create(kPanelPicture);
    if (!panel_)
        panel_ = Sprite::create();
    const Size own = panel_->getContentSize();
    if (own.width > 0 && own.height > 0)
        panel_->setScale(P.width / own.width, P.height / own.height);
    panel_->setPosition(centre);
    addChild(panel_, 1);

    const float t = 0.08f * P.height;
    auto title = Label::createWithTTF(withEdition("Rate %s"), kFont, t);
    if (!title)
        return false;
    title->setTextColor(Color4B::white());
    title->enableShadow(Color4B::black(), Size(2, -2), 0);
    title->setPosition(centre.x, centre.y + 0.5f * P.height - t);
    addChild(title, 2);
    texts_.push_back(title);

    const float b = 0.15f * P.height;
    auto body = Label::createWithTTF(
        withEdition(
            "If you enjoy using %s, would you mind taking a moment to rate it? Thanks for your support!"),
        kFont, 0.04f * P.height, Size(0.85f * P.width, b), TextHAlignment::LEFT, TextVAlignment::TOP);
    if (!body)
        return false;
    body->setTextColor(Color4B(225, 225, 225, 255));
    body->setPosition(title->getPositionX(), title->getPositionY() - 0.5f * t - 0.55f * b);
    addChild(body, 2);
    texts_.push_back(body);

    const std::string labels[] = {withEdition("Sure! Rate %s"), "Remind me later.", "No, thanks."};
    void (DroidRateReminder::*choices[])(Node*) = {&DroidRateReminder::menuYesCallback,
                                                   &DroidRateReminder::menuLaterCallback,
                                                   &DroidRateReminder::menuNoCallback};
    for (int k = 0; k < 3; ++k) {
        auto button = Button::create(kButtonPicture, kButtonPressedPicture);
        if (!button)
            return false;
        const float ownHeight = button->getContentSize().height;
        if (ownHeight > 0)
            button->setScale(b / ownHeight);
        button->setTitleFontName(kFont);
        button->setTitleFontSize(0.35f * (ownHeight > 0 ? ownHeight : b));
        button->setTitleColor(Color3B::white());
        button->setTitleText(labels[k]);
        button->setPosition({body->getPositionX(), body->getPositionY() - 1.3f * b - 1.1f * b * float(k)});
        auto choice = choices[k];
        // A choice acts on the press; the move, release or cancel of the same touch do nothing more.
        button->addTouchEventListener([this, choice](Node* sender, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::BEGAN)
                (this->*choice)(sender);
        });
        addChild(button, 2);
        buttons_.push_back(button);
    }

    // Behind its buttons, the prompt takes every other touch until it is gone.
    shield_ = EventListenerTouchOneByOne::create();
    shield_->setSwallowTouches(true);
    shield_->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(shield_, this);
    return true;
}

void DroidRateReminder::onEnter() {
    if (shield_ && !shield_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(shield_, this);
    Node::onEnter();
}

void DroidRateReminder::choose(bool neverAgain, bool resetCount, bool openStore) {
    // One choice per prompt, even if two fingers land on two buttons at once.
    if (dismissing_)
        return;
    auto settings = Settings::shared();
    settings->setBool(kDoneKey, neverAgain);
    if (resetCount)
        settings->setInt(numUsesKey(), 0);
    settings->flush();
    dismissWindow(0);
    if (openStore)
        if (auto bridge = HostBridge::shared())
            bridge->openStorePage(GlobalConfigs::STORE_URL);
}

void DroidRateReminder::menuYesCallback(Node*) {
    choose(true, false, true);
}

void DroidRateReminder::menuLaterCallback(Node*) {
    choose(false, true, false);
}

void DroidRateReminder::menuNoCallback(Node*) {
    choose(true, false, false);
}

void DroidRateReminder::dismissWindow(float) {
    if (dismissing_)
        return;
    dismissing_ = true;
    for (auto& button : buttons_) button->setVisible(false);
    for (auto& text : texts_) text->setVisible(false);
    dimLayer_->setVisible(false);
    const float sx = panel_->getScaleX(), sy = panel_->getScaleY();
    panel_->runAction(Sequence::create(EaseIn::create(ScaleTo::create(0.2f, sx, 0.01f * sy), 2.f),
                                       ScaleTo::create(0.2f, 0.f, 0.01f * sy)));
    runAction(Sequence::create(DelayTime::create(kDismissSeconds), RemoveSelf::create(true)));
}
