#include "games/kit/ScrollingNode.h"

#include <algorithm>
#include <cmath>

#include "core/UITools.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
const char* const kSwipeSound = "menuswipe.mp3";
}

std::shared_ptr<ScrollingNode> ScrollingNode::create(TapCallback callback) {
    auto node = std::make_shared<ScrollingNode>();
    if (!node->init(std::move(callback)))
        return nullptr;
    node->listener_ = EventListenerTouchOneByOne::create();
    node->listener_->setSwallowTouches(false);
    ScrollingNode* self = node.get();
    node->listener_->onTouchBegan = [self](Touch* t, Event* e) { return self->onTouchBegan(t, e); };
    node->listener_->onTouchMoved = [self](Touch* t, Event* e) { self->onTouchMoved(t, e); };
    node->listener_->onTouchEnded = [self](Touch* t, Event* e) { self->onTouchEnded(t, e); };
    node->listener_->onTouchCancelled = [self](Touch* t, Event* e) { self->onTouchEnded(t, e); };
    node->getEventDispatcher().addEventListenerWithSceneGraphPriority(node->listener_, node.get());
    return node;
}

bool ScrollingNode::init(TapCallback callback) {
    if (!Node::init())
        return false;
    tapCallback = std::move(callback);
    swipeThreshold = 0.02f * UITools::getScaleScreen().width;
    lastTouch = Vec2(0, 0);
    scrollLayer = Node::create();
    addChild(scrollLayer, 1);
    tiles.clear();
    return true;
}

void ScrollingNode::setScrollerSize(const Size& size) {
    setContentSize(size);
    addChild(ColorLayer::create(Color4B(255, 255, 255, 255), size.width, size.height), 0);
    minX = Director::getInstance()->getWinSize().width - size.width;
    maxX = 0.f;
}

void ScrollingNode::setMinAndMaxX(float min, float max) {
    minX = min;
    maxX = max;
}

void ScrollingNode::setTileSize(const Size& ts) {
    tileSize = ts;
    const float gap = 0.1f * ts.width;
    const Size& shelf = getContentSize();
    rows = (ts.height + gap) > 0 ? int(std::floor(shelf.height / (ts.height + gap))) : 0;
    cols = (ts.width + gap) > 0 ? int(std::floor(shelf.width / (ts.width + gap))) : 0;
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    for (int i = 0; i < cols; ++i) {
        std::vector<std::unique_ptr<ScrollingTile>> column;
        for (int j = 0; j < rows; ++j)
            column.push_back(std::make_unique<ScrollingTile>(
                Vec2(gap + (ts.width + gap) * float(i), gap + (ts.height + gap) * float(j)), j, i));
        tiles.push_back(std::move(column));
    }
}

const ScrollingTile* ScrollingNode::tileAt(int col, int row) const {
    if (col < 0 || row < 0 || size_t(col) >= tiles.size() || size_t(row) >= tiles[size_t(col)].size())
        return nullptr;
    return tiles[size_t(col)][size_t(row)].get();
}

Vec2 ScrollingNode::claimRun(int width) {
    // The grid may have been appended to, so the columns held are the bound, not `cols` alone.
    const int held = int(tiles.size());
    for (int i = 0; i < held; ++i) {
        for (size_t j = 0; j < tiles[size_t(i)].size(); ++j) {
            if (i > held - width)
                return Vec2(0, 0);
            bool free = true;
            for (int k = 0; k < width && free; ++k) {
                const auto& column = tiles[size_t(i + k)];
                free = j < column.size() && !column[j]->getOccupied();
            }
            if (!free)
                continue;
            for (int k = 0; k < width; ++k) tiles[size_t(i + k)][j]->setOccupied(true);
            return tiles[size_t(i)][j]->getPosition();
        }
    }
    return Vec2(0, 0);
}

Vec2 ScrollingNode::getNextEmptyTile() {
    return claimRun(1);
}

Vec2 ScrollingNode::getNextEmptyDoubleTile() {
    return claimRun(2);
}

Vec2 ScrollingNode::getNextEmptyTripleTile() {
    return claimRun(3);
}

void ScrollingNode::freeAllTiles() {
    for (auto& column : tiles)
        for (auto& tile : column) tile->setOccupied(false);
}

bool ScrollingNode::onTouchBegan(Touch* touch, Event*) {
    if (!touch)
        return false;
    const Vec2 at = touch->getLocation();
    const float y = convertToWorldSpace(Vec2(0, 0)).y;
    const float h = getContentSize().height;
    if (at.y < y - h || at.y > y + h)
        return false;
    for (const auto& child : scrollLayer->getChildren())
        if (child->getTag() == kBusyTag)
            return false;
    scrollLayer->stopAllActions();
    lastTouch = at;
    touchStart = at;
    return true;
}

void ScrollingNode::onTouchMoved(Touch* touch, Event*) {
    if (!touch)
        return;
    const Vec2 at = touch->getLocation();
    const float d = lastTouch.x - at.x;
    if (std::fabs(d) > swipeThreshold) {
        lastTouch = at;
        setToPosition(d);
    }
}

void ScrollingNode::onTouchEnded(Touch* touch, Event*) {
    if (!touch)
        return;
    const Vec2 at = touch->getLocation();
    if (std::fabs(touchStart.x - at.x) < swipeThreshold) {
        lastTouch = at;
        // The travelled steps of a touch that came back are not a fling.
        accumulated = 0.f;
        if (tapCallback)
            tapCallback(this);
    } else {
        finishMoving(0.f);
        lastTouch = Vec2(0, 0);
    }
    swipeSoundPlayed = false;
}

void ScrollingNode::setToPosition(float d) {
    if (!swipeSoundPlayed) {
        SoundManager::playSound(kSwipeSound);
        swipeSoundPlayed = true;
    }
    accumulated -= d;
    const float x = std::clamp(scrollLayer->getPositionX() - d, std::min(minX, maxX), maxX);
    scrollLayer->setPosition(x, 0.f);
}

void ScrollingNode::finishMoving(float) {
    const float fling = accumulated * 0.6f;
    const float x = scrollLayer->getPositionX();
    float move = fling;
    if (x + fling > maxX)
        move = maxX - x;
    else if (x + fling < minX)
        move = minX - x;
    // An empty range has no speed to scale by: the shortest fling then.
    const float half = (maxX - minX) * 0.5f;
    float duration = half != 0.f ? std::fabs(move / half * 4.f) : 0.f;
    duration = std::max(duration, 0.2f);
    lastFlingSeconds_ = duration;
    scrollLayer->runAction(
        EaseOut::create(MoveTo::create(duration, Vec2(x + move, scrollLayer->getPositionY())), 2.f));
    accumulated = 0.f;
}

void ScrollingNode::scrollBy(float dx, float duration) {
    SoundManager::playSound(kSwipeSound);
    const float target = std::clamp(scrollLayer->getPositionX() - dx, std::min(minX, maxX), maxX);
    scrollLayer->runAction(MoveTo::create(duration, Vec2(target, 0.f)));
}

void ScrollingNode::scrollByWithItem(float dx, float duration, Node* item) {
    scrollBy(dx, duration);
    if (item)
        item->runAction(MoveTo::create(duration, Vec2(item->getPositionX() + dx, item->getPositionY())));
}

void ScrollingNode::bounce(Node& layer, float width, float direction) {
    layer.runAction(
        Sequence::create(EaseOut::create(MoveBy::create(0.2f, Vec2(direction * 0.1f * width, 0)), 2.f),
                         EaseIn::create(MoveBy::create(0.2f, Vec2(-direction * 0.05f * width, 0)), 2.f)));
}

void ScrollingNode::nudgeRight() {
    bounce(*scrollLayer, getContentSize().width, 1.f);
}

void ScrollingNode::nudgeLeft() {
    bounce(*scrollLayer, getContentSize().width, -1.f);
}
