#include "ui/dialogs/BankThinkerPUB.h"

#include <algorithm>

#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"

using namespace engine;

void BankThinkerPUB::install() {
    DataManager::setBankWaitFactory([] { return std::static_pointer_cast<BankWaitBox>(create()); });
}

std::shared_ptr<BankThinkerPUB> BankThinkerPUB::create() {
    return createNode<BankThinkerPUB>();
}

bool BankThinkerPUB::init() {
    if (!BlankPopUpBox::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    updateView();
    return true;
}

void BankThinkerPUB::updateView() {
    // The texts name the institution of the moment, so each layout starts from the full size.
    textScale_ = 1.f;
    laidOut_ = false;
    layOut();
}

void BankThinkerPUB::layOut() {
    const Size screen = UITools::getScaleScreen();
    for (;;) {
        BlankPopUpBox::updateView();
        const Size g = getBGGraySize();
        const float c = 0.04f * screen.height * textScale_;
        Node* box = getBGGray();

        const std::string brand = SceneManager::getBankBrandDisplay();
        if (!title_) {
            title_ = Label::createWithTTF("", kFont, c, Size(0.95f * g.width, 0), TextHAlignment::CENTER);
            title_->setTextColor(Color4B::white());
            title_->setAnchorPoint({0.5f, 0.5f});
            box->addChild(title_, 3);
        } else {
            title_->setFontSize(c);
        }
        title_->setString("Waiting on " + brand);
        const Size titleSize = title_->getContentSize();
        title_->setPosition(0.5f * g.width, g.height - 0.75f * titleSize.height);
        const float titleBottom = title_->getPositionY() - 0.5f * titleSize.height;

        const float barW = std::min(1.35f * titleSize.width, 0.98f * g.width);
        const float barH = 0.01f * g.height;
        if (!underline_) {
            underline_ = ColorLayer::create(Color4B(27, 187, 194, 255), barW, barH);
            box->addChild(underline_, 3);
        }
        underline_->setContentSize(Size(barW, barH));
        underline_->setPosition(title_->getPositionX() - 0.5f * barW, titleBottom - barH);
        const float underlineBottom = titleBottom - barH;

        if (picture_)
            picture_->removeFromParent();
        picture_ = Sprite::create(kPicture);
        if (!picture_)
            picture_ = Sprite::create();
        const float ownH = picture_->getContentSize().height;
        if (ownH > 0)
            picture_->setScale(0.45f * g.height / ownH);
        const float picH = ownH * picture_->getScaleY();
        picture_->setPosition(title_->getPositionX(), underlineBottom - 0.55f * picH);
        box->addChild(picture_, 3);
        const float pictureBottom = picture_->getPositionY() - 0.5f * picH;

        for (auto& pip : pips_) pip->removeFromParent();
        pips_.clear();
        const float p = 0.4f * c;
        const float pipY = pictureBottom - p;
        for (int i = 0; i < kPipCount; ++i) {
            auto pip = Sprite::createWithSpriteFrameName(kPipOff);
            if (!pip)
                pip = Sprite::create();
            const float ownW = pip->getContentSize().width;
            if (ownW > 0)
                pip->setScale(p / ownW);
            pip->setPosition(0.5f * g.width - 1.5f * p * float(kPipCount / 2) + 1.5f * p * float(i), pipY);
            box->addChild(pip, 3);
            pips_.push_back(pip);
        }
        pipActive_ = activeFor(pipStep_);

        if (body_)
            body_->removeFromParent();
        body_ = Label::createWithTTF("We are retrieving your account information from " + brand + ".", kFont,
                                     0.7f * c, Size(0.95f * g.width, 0), TextHAlignment::CENTER);
        body_->setTextColor(Color4B::white());
        body_->setAnchorPoint({0.5f, 0.5f});
        const float bodyH = body_->getContentSize().height;
        body_->setPosition(0.5f * g.width, pipY - 0.65f * p - 0.65f * bodyH);
        box->addChild(body_, 3);

        const float bodyBottom = body_->getPositionY() - 0.5f * bodyH;
        // Shrinking stops at a floor: each pass takes a tenth, and the scale must never reach zero.
        if (bodyBottom < 0.01f * screen.width && textScale_ - kScaleStep >= kMinTextScale - 1e-4f) {
            textScale_ -= kScaleStep;
            continue;
        }
        laidOut_ = true;
        break;
    }
    showPips();
}

void BankThinkerPUB::popIn(Node* sender) {
    // A sign-in since the last time may have changed the institution.
    updateView();
    leaving_ = false;
    BlankPopUpBox::popIn(sender);
    scheduleUpdate();
}

void BankThinkerPUB::popOut(Node* sender) {
    leaving_ = true;
    BlankPopUpBox::popOut(sender);
    unscheduleUpdate();
}

void BankThinkerPUB::hideSelf(Node* sender) {
    BlankPopUpBox::hideSelf(sender);
    leaving_ = false;
}

std::vector<bool> BankThinkerPUB::activeFor(int step) {
    // Fill from the left, then empty from the left: none, 1, 2, 3, last two, last one.
    std::vector<bool> active(kPipCount, false);
    for (int i = 0; i < kPipCount; ++i)
        active[size_t(i)] = i < step && (step <= kPipCount || step - 1 - i < 3);
    return active;
}

void BankThinkerPUB::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ < kPipSeconds)
        return;
    // A screen change may have purged the sheet's frames.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    elapsed_ = 0.f;
    pipStep_ = pipStep_ + 1 >= 2 * kPipCount ? 0 : pipStep_ + 1;
    pipActive_ = activeFor(pipStep_);
    showPips();
}

void BankThinkerPUB::showPips() {
    if (pipActive_.size() != pips_.size())
        pipActive_.assign(pips_.size(), false);
    for (size_t i = 0; i < pips_.size(); ++i) {
        const float w = pips_[i]->getContentSize().width * pips_[i]->getScaleX();
        pips_[i]->setSpriteFrame(pipActive_[i] ? kPipOn : kPipOff);
        const float own = pips_[i]->getContentSize().width;
        if (own > 0 && w > 0)
            pips_[i]->setScale(w / own);
    }
}

std::vector<bool> BankThinkerPUB::getActivePips() const {
    return pipActive_;
}
