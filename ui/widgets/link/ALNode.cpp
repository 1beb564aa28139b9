#include "ui/widgets/link/ALNode.h"

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

using namespace engine;

std::shared_ptr<ALNode> ALNode::create(const Size& size) {
    return createNode<ALNode>(size);
}

bool ALNode::init(const Size& size) {
    if (!Node::init())
        return false;
    setContentSize(size);
    ruleBottom_ = size.height;
    return true;
}

float ALNode::getFontSize() const {
    return 0.05f * getContentSize().height;
}

Size ALNode::getEBSize() const {
    const Size& s = getContentSize();
    return Size(0.8f * s.width, 0.15f * s.height);
}

float ALNode::addVerificationHeader() {
    const Size& s = getContentSize();
    header_ = Label::createWithTTF(kHeaderText, "Archer-Bold-Pro.otf", 1.15f * getFontSize());
    header_->setTextColor(Color4B(kTextColor));
    header_->setAnchorPoint({0.5f, 0.5f});
    const float h = header_->getContentSize().height;
    header_->setPosition(0.5f * s.width, s.height - 0.6f * h);
    addChild(header_);

    auto rule = UITools::getHorizontalLine(0);
    const float headerBottom = header_->getPositionY() - 0.5f * h;
    const float ruleY = headerBottom - 0.1f * h;
    rule->setPosition(0.5f * s.width - 0.5f * rule->getContentSize().width, ruleY);
    addChild(rule);
    ruleBottom_ = ruleY;
    return ruleY;
}
