/*
 * Sizes, builds, places and removes the pieces of a picker's bottom panel: white box, bar and dark
 * layer. Sizes come from the window at the time of each call. The handles do not own the pieces
 * and are locked before use, so a piece already gone is skipped. The white box goes in before the
 * bar, which is placed by it.
 */
#include "ui/widgets/pickers/PickerPanel.h"

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

Size window() {
    return Director::getInstance()->getWinSize();
}

}  // namespace

Size PickerPanel::whiteBoxSize() {
    const Size w = window();
    // A 1080 x 1920 window gives 0.5625, so the box is 0.4 of the height, 768; 1200 x 1920 gives
    // 0.625, so 0.25 and 480. A zero height counts as ratio 0.
    const double ratio = w.height > 0 ? double(w.width) / double(w.height) : 0.0;
    return {w.width, (ratio > 0.57 ? 0.25f : 0.4f) * w.height};
}

Size PickerPanel::doneBarSize() {
    return {window().width, 0.11f * window().height};
}

Size PickerPanel::doneButtonSize() {
    return {0.35f * UITools::getScaleScreen().width, 0.11f * 0.65f * window().height};
}

// Half the bar's height above the box: with a 768 box in a 1920 window, 768 + 105.6 = 873.6.
float PickerPanel::doneCentreY(float whiteBoxHeight) {
    return whiteBoxHeight + 0.11f * 0.5f * window().height;
}

std::shared_ptr<ColorLayer> PickerPanel::makeWhiteBox() {
    const Size size = whiteBoxSize();
    auto box = ColorLayer::create(kSheetColor, size.width, size.height);
    box->setName(kWhiteBox);
    return box;
}

std::shared_ptr<ColorLayer> PickerPanel::makeDoneBar(const Color4B& color) {
    const Size size = doneBarSize();
    auto bar = ColorLayer::create(color, size.width, size.height);
    bar->setName(kDoneBar);
    return bar;
}

std::shared_ptr<PickerDarkLayer> PickerPanel::makeDarkLayer(PickerDarkLayer::TouchHandler onTouch) {
    return PickerDarkLayer::create(std::move(onTouch));
}

bool PickerPanel::isAboveDone(const GenericButton& done, const Vec2& windowPoint) {
    const Node* parent = done.getParent();
    if (!parent)
        return false;
    // The button's position is in its parent's space, so the point is brought there before
    // comparing.
    const Vec2 p = parent->convertToNodeSpace(windowPoint);
    return p.y > done.getPositionY() + done.getContentSize().height / 2;
}

void PickerPanel::addWhiteBox(Node& node, const Vec2& lowerLeft) {
    auto box = makeWhiteBox();
    box->setPosition(lowerLeft);
    node.addChild(box, kWhiteBoxZ);
    whiteBox_ = box;
}

void PickerPanel::addDoneBar(Node& host, const Color4B& color, int z) {
    auto bar = makeDoneBar(color);
    auto box = whiteBox_.lock();
    // Only a box under the same host shares the bar's coordinates; otherwise the bar keeps its
    // default position.
    if (box && box->getParent() == &host)
        bar->setPosition(box->getPosition() + Vec2(0, box->getContentSize().height));
    host.addChild(bar, z);
    doneBar_ = bar;
}

void PickerPanel::addDarkLayer(Node& host, const Vec2& lowerLeft, int z,
                               PickerDarkLayer::TouchHandler onTouch) {
    auto layer = makeDarkLayer(std::move(onTouch));
    layer->setPosition(lowerLeft);
    host.addChild(layer, z);
    darkLayer_ = layer;
}

void PickerPanel::removeWhiteBox(Node* node) {
    auto box = whiteBox_.lock();
    // A box under another node stays, and so does the handle to it.
    if (box && node && box->getParent() == node) {
        box->removeFromParent();
        whiteBox_.reset();
    }
}

void PickerPanel::removeDarkLayer() {
    if (auto layer = darkLayer_.lock())
        layer->dismiss();
    darkLayer_.reset();
}

void PickerPanel::removeDoneBar() {
    if (auto bar = doneBar_.lock())
        bar->removeFromParent();
    doneBar_.reset();
}
