/*
 * Lays out one wedge along its own x axis and answers where its icon is and whether a point hits
 * it. The caller turns the wedge and its parent. The icon's place is found by adding both
 * rotations by hand, while the wedge test lets the node conversion undo them.
 */
#include "ui/widgets/pickers/SpinnerSelectorWedge.h"

#include <map>

#include "core/CircleMaths.h"
#include "core/NodeTools.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kHalfAngle = 36.f;  // a fifth of the circle either side of the axis

}  // namespace

std::string SpinnerSelectorWedge::iconFileFor(const std::string& name) {
    static const std::map<std::string, std::string> prefixes{
        {"Candy Factory", "SCF"}, {"Dig", "SD"}, {"Memory", "SM"}, {"Village", "SV"}, {"Dash", "DD"}};
    const auto it = prefixes.find(name);
    // "Dig" gives "SDWheelButtonUnselected.png"; a name outside the table gets the file name
    // without a prefix.
    return (it == prefixes.end() ? std::string() : it->second) + "WheelButtonUnselected.png";
}

std::shared_ptr<SpinnerSelectorWedge> SpinnerSelectorWedge::create(float r, const std::string& name,
                                                                   const Color3B& colour) {
    return createNode<SpinnerSelectorWedge>(r, name, colour);
}

bool SpinnerSelectorWedge::init(float r, const std::string& name, const Color3B& colour) {
    if (!Node::init())
        return false;
    radius_ = r;
    game_ = name;
    gameImageString_ = iconFileFor(name);

    slice_ = NodeTools::pictureOrEmpty("GameSpinnerSliceUncolored.png");
    NodeTools::scaleToWidth(*slice_, r);
    // Anchored at the middle of its left edge, so the slice starts at the wheel's centre and turns
    // about it.
    slice_->setAnchorPoint({0, 0.5f});
    slice_->setPosition(0, 0);
    slice_->setColor(colour);
    addChild(slice_, 0);

    iconFrame_ = NodeTools::pictureOrEmpty("GameButtonFrame.png");
    NodeTools::scaleToWidth(*iconFrame_, r / 3);
    // The frame's outer edge meets the rim: with r = 90 it is 30 wide and centred at 75, reaching
    // 90.
    iconFrame_->setPosition(r - r / 6, 0);
    addChild(iconFrame_, 2);

    auto icon = NodeTools::pictureOrEmpty(gameImageString_);
    NodeTools::scaleToWidth(*icon, 0.8f * r / 3);
    icon->setPosition(iconFrame_->getPosition());
    // Turned a quarter clockwise so that the picture stands upright once the wedge points up.
    icon->setRotation(90);
    addChild(icon, 1);
    return true;
}

Vec2 SpinnerSelectorWedge::getIconPoint() const {
    const float disc = getParent() ? getParent()->getRotation() : 0.f;
    // Node rotation grows clockwise and this angle counter-clockwise, hence the minus: a wedge at
    // 72 on a disc at -90 gives 18.
    return CircleMaths::getPointWithAngleAndHypoteneuse(-(getRotation() + disc), Vec2::zero(),
                                                        iconFrame_->getPositionX());
}

bool SpinnerSelectorWedge::getIsPointInIcon(const Vec2& point) const {
    // The disc's parent is the wheel, placed at its centre.
    const Node* disc = getParent();
    const Node* wheel = disc ? disc->getParent() : nullptr;
    const Vec2 centre = (wheel ? wheel->getPosition() : Vec2::zero()) + getIconPoint();
    const Rect box = iconFrame_->getBoundingBox();
    // The area stays level at the frame's unturned size, whatever the wedge's angle.
    const Rect area(centre.x - box.size.width / 2, centre.y - box.size.height / 2, box.size.width,
                    box.size.height);
    return area.containsPoint(point);
}

bool SpinnerSelectorWedge::getIsPointInWedge(const Vec2& worldPoint) const {
    const float angle =
        CircleMaths::getAngleBetweenPoints(slice_->getPosition(), convertToNodeSpace(worldPoint));
    // Only direction counts, not distance, so a point beyond the rim can pass.
    return angle >= -kHalfAngle && angle <= kHalfAngle;
}

Color3B SpinnerSelectorWedge::getWedgeColor() const {
    return slice_->getColor();
}

void SpinnerSelectorWedge::setWedgeColor(const Color3B& colour) {
    slice_->setColor(colour);
}

void SpinnerSelectorWedge::setRadius(float r) {
    radius_ = r;
    slice_->setAnchorPoint({0.5f, 0});
    const float own = slice_->getContentSize().height;
    if (own > 0)
        slice_->setScale(r / own);
    // Read after scaling, which the bounding box includes.
    const float frameWidth = slice_->getBoundingBox().size.width / 3;
    NodeTools::scaleToWidth(*iconFrame_, frameWidth);
    iconFrame_->setPosition(0, r - 0.65f * frameWidth);
}
