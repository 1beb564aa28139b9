/*
 * Stacks a base, a pole and a read-only money box to fit the node's size. Setting the size, which
 * init also does, runs updateView, where the base and pole sprites are kept and stretched while
 * the money box is replaced. The pole is measured last, because it fills whatever lies between the
 * other two.
 */
#include "ui/widgets/goals/GoalStandNode.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

std::shared_ptr<GoalStandNode> GoalStandNode::create() {
    return createNode<GoalStandNode>();
}

bool GoalStandNode::init() {
    if (!Node::init())
        return false;
    const Size S = UITools::getScaleScreen();
    setContentSize(Size(0.98f * S.width, 0.65f * S.height));
    return true;
}

void GoalStandNode::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateView(0);
}

void GoalStandNode::updateView(float) {
    const float w = getContentSize().width, h = getContentSize().height;
    const Size B(0.8f * w, 0.2f * h);
    if (moneyBox_) {
        moneyBox_->removeFromParentAndCleanup(true);
        moneyBox_ = nullptr;
    }
    if (!base_) {
        base_ = NodeTools::frameOrEmpty(kBaseFrame);
        addChild(base_, 1);
    }
    if (!pole_) {
        pole_ = NodeTools::frameOrEmpty(kPoleFrame);
        addChild(pole_, 0);
    }

    moneyBox_ = MoneyEditBox::create(B, kMoneyBoxPicture);
    float boxY = 0.5f * h - 0.5f * B.height;
    if (moneyBox_) {
        moneyBox_->setEditBoxEnabled(false);
        moneyBox_->setQDEnabled(false);
        moneyBox_->setContentSize(B);
        moneyBox_->setAvailableTextVisible(false);
        moneyBox_->setMinAndMax(0, kMaxAmount);
        moneyBox_->setPosition(0, boxY);
        addChild(moneyBox_, 1);
    }

    NodeTools::stretchTo(*base_, w, 0.08f * h);
    const float baseHeight = base_->getBoundingBox().size.height;
    base_->setPosition(0, -0.5f * h + 0.5f * baseHeight);

    const float baseTop = base_->getPositionY() + 0.5f * baseHeight;
    // For a height of 1000 the box is 200 high and centred at 400, so its lower edge is at 300.
    // The base is 80 high with its top at -420. The gap is 720, and the pole's centre lies at -420
    // + 360 = -60.
    const float gap = (boxY - 0.5f * B.height) - baseTop;
    NodeTools::stretchTo(*pole_, 0.1f * w, gap > 0 ? gap : 0.f);
    pole_->setPosition(0, baseTop + 0.5f * gap);
}

// The amount lives in the money box alone, so with no box it is dropped, and a later layout does
// not bring it back.
void GoalStandNode::setAmount(float dollars) {
    if (moneyBox_)
        moneyBox_->setAmount(dollars);
}

float GoalStandNode::getTopOfScale() {
    if (!base_)
        return getPositionY();
    const Rect box = base_->getBoundingBox();
    return getPositionY() + box.getMinY() + box.size.height;
}

Rect GoalStandNode::getMoneyBoxRect() {
    if (!moneyBox_)
        return Rect();
    const Size B = moneyBox_->getContentSize();
    const Vec2 p = moneyBox_->getPosition();
    // The box's position is its centre, so half the size is taken off to get the corner. At scale
    // 1, an 800 by 200 box at (0, 400) gives a corner of (-400, 300).
    return Rect(p.x - B.width * 0.5f * getScaleX(), p.y - B.height * 0.5f * getScaleY(),
                B.width * getScaleX(), B.height * getScaleY());
}
