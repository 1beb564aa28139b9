#include "ui/widgets/host/ZovozIdoveButton.h"

#include "core/NodeTools.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<ZovozIdoveButton> ZovozIdoveButton::create(const Size& size, Callback callback) {
    auto button = std::make_shared<ZovozIdoveButton>();
    if (!button->init(size, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

bool ZovozIdoveButton::init(const Size& size, Callback callback) {
    if (!Node::init())
        return false;
    callback_ = std::move(callback);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);

    bubble_ = NodeTools::frameOrEmpty("ZovozIdove_Bub.png");
    const float own = bubble_->getContentSize().height;
    if (own > 0)
        bubble_->setScale(size.height / own);
    bubble_->setPosition(0, 0);
    bubble_->setColor(restingColor());
    addChild(bubble_, 2);

    letterMark_ = NodeTools::frameOrEmpty("ZovozIdove_Q.png");
    letterMark_->setScale(bubble_->getScaleX());
    letterMark_->setPosition(0, 0);
    addChild(letterMark_, 3);

    setContentSize(bubble_->getBoundingBox().size);
    return true;
}

Color3B ZovozIdoveButton::restingColor() const {
    return DataManager::getInstance()->getPrimColor();
}

ButtonBase::RefusalRules ZovozIdoveButton::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::WholeTree;
    return rules;
}

bool ZovozIdoveButton::inBubble(const Touch& touch) const {
    return hits(bubble_->getBoundingBox(), convertTouchToNodeSpace(touch));
}

bool ZovozIdoveButton::onTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch) || !inBubble(*touch))
        return false;
    bubble_->setColor(GenericButton::kPressedGrey);
    return true;
}

void ZovozIdoveButton::onTouchEnded(Touch* touch, Event*) {
    bubble_->setColor(restingColor());
    if (!inBubble(*touch))
        return;
    if (glow_) {
        removeChild(glow_.get(), true);
        glow_ = nullptr;
    }
    fire(callback_);
}

void ZovozIdoveButton::addGlowEffect(const Color3B& color, const Size& size) {
    if (glow_) {
        removeChild(glow_.get(), true);
        glow_ = nullptr;
    }
    auto glow = Sprite::create("ZovozIdoveGlowSprite.png");
    if (!glow)
        return;  // the loader has logged the missing picture
    glow->setColor(color);
    glow->setPosition(bubble_->getPosition());
    const float own = glow->getContentSize().width;
    if (own > 0)
        glow->setScale(size.width / own);
    glow->setRotation(bubble_->getRotation());
    glow->setAdditiveBlending(true);
    addChild(glow, 1);
    const float scale = glow->getScaleX();
    glow->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.9f, scale), ScaleTo::create(0.9f, 0.75f * scale))));
    glow_ = glow;
}
