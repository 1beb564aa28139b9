/*
 * Derives layout sizes from the current window, builds a few preconfigured widgets, and puts named
 * badges on nodes or takes them off. Nothing is cached, so a result kept by a caller goes stale
 * when the window changes. The three calls that turn a badge on work out an offset from the node's
 * anchor and pass it to placeBadge, which names the badge and adds it to the container. The
 * matching calls that turn it off find it again by that name alone.
 */
#include "core/UITools.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"

// These names are the only link between turning a badge on and off, so another child of the same
// container must not carry one of them.
const std::string UITools::checkTag = "grn_chk_mark";
const std::string UITools::boxhighlightTag = "box_light_high";
const std::string UITools::alertTag = "uit_alert_tag";

namespace {
engine::Size window() {
    return engine::Director::getInstance()->getWinSize();
}
}  // namespace

bool UITools::getIsTall() {
    // The height is tested first, so a window without height is not divided by zero and counts as
    // not tall. 1080 x 2400 gives 0.45 and is tall; 1080 x 1920 gives 0.5625 and is not.
    engine::Size w = window();
    return w.height > 0.f && w.width / w.height < 0.55f;
}

engine::Size UITools::getScaleScreen() {
    engine::Size w = window();
    // A tall window keeps its full width and gives up height: 1080 x 2400 yields about 1080 x
    // 1920. Any other keeps its full height and gives up width: 1536 x 2048 yields 1152 x 2048.
    // The min matters for ratios from 0.55 to 0.5625, where the 9:16 width would exceed the
    // window.
    if (getIsTall())
        return {w.width, w.width * 1.7777778f};
    return {std::min(0.5625f * w.height, w.width), w.height};
}

float UITools::getTopBarHeight() {
    return (getIsTall() ? 0.12f : 0.0825f) * window().height;
}

float UITools::getRegularBarHeight() {
    return 0.0825f * window().height;
}

// Only a tall window ends up below its real top: at height 2000 it gives 2000 - 240 + 165 = 1925,
// while elsewhere the two bar heights cancel out and the result is 2000.
float UITools::getTopOfScreen() {
    float h = window().height;
    return h - getTopBarHeight() + 0.0825f * h;
}

std::shared_ptr<engine::EditBox> UITools::getStandardEBConifg(const engine::Size& size,
                                                              const std::string& backgroundImage,
                                                              float fontSize) {
    auto box = engine::EditBox::create(size, backgroundImage, engine::EditBox::TextureResType::LOCAL);
    if (!box)
        return nullptr;
    const float whole = static_cast<float>(static_cast<int>(fontSize));
    box->setFont("fonts/Roboto-Regular.ttf", whole);
    box->setPlaceholderFont("fonts/Roboto-Regular.ttf", whole);
    box->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    box->setFontColor(engine::Color3B::white());
    // The fields are dark slate: a pale hint reads on them, as the white typed text does.
    box->setPlaceholderFontColor(engine::Color4B(205, 210, 214, 255));
    box->setInputFlag(engine::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    box->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    box->setText("");
    return box;
}

std::shared_ptr<engine::ScrollView> UITools::getStandardSVConfig(const engine::Size& viewSize,
                                                                 const engine::Size& innerSize) {
    auto view = engine::ScrollView::create();
    if (!view)
        return nullptr;
    view->setContentSize(viewSize);
    view->setInnerContainerSize(innerSize);
    view->setDirection(engine::ScrollView::Direction::VERTICAL);
    view->setVisible(true);
    view->setTouchEnabled(true);
    view->setBounceEnabled(true);
    view->setEnabled(true);
    view->setName("scrollView");
    return view;
}

std::shared_ptr<engine::ColorLayer> UITools::getHorizontalLine(float width) {
    return engine::ColorLayer::create(engine::Color4B(88, 89, 91, 255), width > 0 ? width : window().width,
                                      1.25f);
}

namespace {

// The badge lands at `offset` from the node; when the container is not the node, the node's own
// position is added so it lands at the same place in the container's space.
void placeBadge(engine::Node* node, engine::Node* container, const std::shared_ptr<engine::Node>& badge,
                engine::Vec2 offset, const std::string& name, int z) {
    if (container != node)
        offset += node->getPosition();
    badge->setPosition(offset);
    badge->setName(name);
    container->addChild(badge, z);
}

std::shared_ptr<engine::Sprite> badgeSprite(const char* file, float width) {
    auto sprite = engine::Sprite::create(file);
    // A sprite without width has no proportion to scale by and is returned as it is. Null passes
    // through, and the callers test for it.
    if (sprite && sprite->getContentSize().width > 0)
        NodeTools::scaleToWidth(*sprite, width);
    return sprite;
}

void removeBadge(engine::Node* container, const std::string& name) {
    if (container && container->getChildByName(name))
        container->removeChildByName(name, true);
}

}  // namespace

void UITools::turnGreenCheckOn(engine::Node* node, float size, engine::Node* container) {
    if (!node || !container)
        return;
    auto check = badgeSprite("GreenCheckMark.png", size);
    if (!check)
        return;
    engine::Vec2 a = node->getAnchorPoint();
    engine::Size b = node->getBoundingBox().size;
    // The badge's position lies half its size inside the top right corner, measured from the
    // anchor. For a 100 x 40 node anchored at its middle and a size of 20 this is (40, 10).
    placeBadge(node, container, check, {b.width * (1 - a.x) - size / 2, b.height * (1 - a.y) - size / 2},
               checkTag, node->getLocalZOrder() + 1);
}

void UITools::turnBoxHighlightOn(engine::Node* node, const engine::Color4B& colour, const engine::Size& size,
                                 engine::Node* container) {
    if (!node || !container)
        return;
    // The margin comes from the width alone and is added to both sides, so the border is equally
    // thick all round: 200 x 60 grows by 10 to 210 x 70.
    float g = 0.05f * size.width;
    engine::Size grown{size.width + g, size.height + g};
    auto box = engine::ColorLayer::create(colour, grown.width, grown.height);
    if (!box)
        return;
    engine::Vec2 a = node->getAnchorPoint();
    // Anchor 0 needs only half the margin, here -5. With a middle anchor the 210 wide box starts
    // at -105, 5 beyond the node's own left edge at -100.
    engine::Vec2 offset{a.x == 0 ? -g / 2 : -(grown.width * a.x), a.y == 0 ? -g / 2 : -(grown.height * a.y)};
    placeBadge(node, container, box, offset, boxhighlightTag, node->getLocalZOrder() - 1);
}

void UITools::turnAlertOn(engine::Node* node, float size, engine::Node* container) {
    if (!node || !container)
        return;
    auto alert = badgeSprite("AlertIcon.png", size);
    if (!alert)
        return;
    engine::Vec2 a = node->getAnchorPoint();
    engine::Size b = node->getBoundingBox().size;
    placeBadge(node, container, alert,
               {0.48f * size - 0.5f * b.width * (1 - a.x), 0.5f * b.height * (1 - a.y) - 0.48f * size},
               alertTag, node->getLocalZOrder() + 1);
}

// Pass the container the badge was added to, which need not be the node. A null container or an
// absent badge is ignored, so this may be called without knowing whether the badge is on.
void UITools::turnGreenCheckOff(engine::Node* container) {
    removeBadge(container, checkTag);
}
void UITools::turnBoxHighlightOff(engine::Node* container) {
    removeBadge(container, boxhighlightTag);
}
void UITools::turnAlertOff(engine::Node* container) {
    removeBadge(container, alertTag);
}
