/*
 * Drags and flings a scroll layer sideways and hands out places on its grid. A touch that is
 * accepted stops a running fling; its moved steps shift the layer through setToPosition and add up
 * in accumulated_, and its end either reports a tap or turns that sum into a fling. minX_ and
 * maxX_ bound the layer's x in drags, flings and scrollBy, but not in the nudges. setScrollerSize
 * has to come before setTileSize, which divides the content size into tiles, and the claim methods
 * find nothing until that grid exists.
 */
#include "games/kit/ScrollingNode.h"

#include <algorithm>
#include <cmath>

#include "core/UITools.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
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
    // The node owns the listener, so the callbacks hold a plain pointer; a shared one would form a
    // cycle and keep the node alive.
    ScrollingNode* self = node.get();
    node->listener_->onTouchBegan = [self](Touch* t, Event* e) { return self->onTouchBegan(t, e); };
    node->listener_->onTouchMoved = [self](Touch* t, Event* e) { self->onTouchMoved(t, e); };
    node->listener_->onTouchEnded = [self](Touch* t, Event* e) { self->onTouchEnded(t, e); };
    // A cancelled touch ends like any other, so the accumulated steps and the sound flag are
    // reset.
    node->listener_->onTouchCancelled = [self](Touch* t, Event* e) { self->onTouchEnded(t, e); };
    node->getEventDispatcher().addEventListenerWithSceneGraphPriority(node->listener_, node.get());
    return node;
}

bool ScrollingNode::init(TapCallback callback) {
    if (!Node::init())
        return false;
    tapCallback_ = std::move(callback);
    swipe_.setThreshold(0.02f * UITools::getScaleScreen().width);
    scrollLayer_ = Node::create();
    addChild(scrollLayer_, 1);
    tiles_.clear();
    return true;
}

void ScrollingNode::setScrollerSize(const Size& size) {
    setContentSize(size);
    addChild(ColorLayer::create(Color4B(255, 255, 255, 255), size.width, size.height), 0);
    // For a window of 1000 and a shelf of 1600 the layer may move between -600 and 0.
    minX_ = Director::getInstance()->getWinSize().width - size.width;
    maxX_ = 0.f;
}

void ScrollingNode::setMinAndMaxX(float min, float max) {
    minX_ = min;
    maxX_ = max;
}

void ScrollingNode::setTileSize(const Size& ts) {
    tileSize_ = ts;
    // The gap is a tenth of the tile's width on both axes. A tile of 100 by 150 on a shelf of 1600
    // by 330 gives a gap of 10, 330 / 160 = 2 rows and 1600 / 110 = 14 columns; column 1, row 1
    // lies at (120, 170).
    const float gap = 0.1f * ts.width;
    const Size& shelf = getContentSize();
    rows_ = (ts.height + gap) > 0 ? int(std::floor(shelf.height / (ts.height + gap))) : 0;
    cols_ = (ts.width + gap) > 0 ? int(std::floor(shelf.width / (ts.width + gap))) : 0;
    rows_ = std::max(rows_, 0);
    cols_ = std::max(cols_, 0);
    for (int i = 0; i < cols_; ++i) {
        std::vector<std::unique_ptr<ScrollingTile>> column;
        for (int j = 0; j < rows_; ++j)
            column.push_back(std::make_unique<ScrollingTile>(
                Vec2(gap + (ts.width + gap) * float(i), gap + (ts.height + gap) * float(j)), j, i));
        tiles_.push_back(std::move(column));
    }
}

// Checks against the tiles held, because cols_ and rows_ describe only the grid built last.
const ScrollingTile* ScrollingNode::tileAt(int col, int row) const {
    if (col < 0 || row < 0 || size_t(col) >= tiles_.size() || size_t(row) >= tiles_[size_t(col)].size())
        return nullptr;
    return tiles_[size_t(col)][size_t(row)].get();
}

Vec2 ScrollingNode::claimRun(int width) {
    // The grid may have been appended to, so the columns held are the bound, not `cols` alone.
    const int held = int(tiles_.size());
    for (int i = 0; i < held; ++i) {
        for (size_t j = 0; j < tiles_[size_t(i)].size(); ++j) {
            // No run can start this far right: with 14 columns and a width of 3 the last start is
            // column 11. The check also keeps i + k inside the grid below.
            if (i > held - width)
                return Vec2(0, 0);
            bool free = true;
            for (int k = 0; k < width && free; ++k) {
                const auto& column = tiles_[size_t(i + k)];
                // Columns from different grids can differ in height, so the row has to exist in
                // each column of the run.
                free = j < column.size() && !column[j]->getOccupied();
            }
            if (!free)
                continue;
            for (int k = 0; k < width; ++k) tiles_[size_t(i + k)][j]->setOccupied(true);
            return tiles_[size_t(i)][j]->getPosition();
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
    for (auto& column : tiles_)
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
    for (const auto& child : scrollLayer_->getChildren())
        if (child->getTag() == kBusyTag)
            return false;
    scrollLayer_->stopAllActions();
    swipe_.begin(at);
    return true;
}

void ScrollingNode::onTouchMoved(Touch* touch, Event*) {
    if (!touch)
        return;
    if (const float d = swipe_.step(touch->getLocation()))
        setToPosition(d);
}

void ScrollingNode::onTouchEnded(Touch* touch, Event*) {
    if (!touch)
        return;
    const Vec2 at = touch->getLocation();
    if (swipe_.isTap(at)) {
        // Stored before the callback, which can then read the tap's place through getLastTouch.
        swipe_.setLast(at);
        // The travelled steps of a touch that came back are not a fling.
        accumulated_ = 0.f;
        if (tapCallback_)
            tapCallback_(this);
    } else {
        finishMoving(0.f);
        swipe_.setLast(Vec2(0, 0));
    }
    swipeSoundPlayed_ = false;
}

void ScrollingNode::setToPosition(float d) {
    if (!swipeSoundPlayed_) {
        SoundManager::playSound(kSwipeSound);
        swipeSoundPlayed_ = true;
    }
    accumulated_ -= d;
    // std::clamp needs a low bound that is not above the high one. For a shelf narrower than the
    // window minX_ is positive, and std::min then pins the layer at 0.
    const float x = std::clamp(scrollLayer_->getPositionX() - d, std::min(minX_, maxX_), maxX_);
    scrollLayer_->setPosition(x, 0.f);
}

void ScrollingNode::finishMoving(float) {
    // With a range of -600 to 0, x at -100 and 300 travelled left, the fling is -180 and takes 180
    // / 300 * 4 = 2.4 seconds. From x at -550 the move is cut to -50, and the time shrinks with it
    // to about 0.67.
    const float fling = accumulated_ * 0.6f;
    const float x = scrollLayer_->getPositionX();
    float move = fling;
    if (x + fling > maxX_)
        move = maxX_ - x;
    else if (x + fling < minX_)
        move = minX_ - x;
    // An empty range has no speed to scale by: the shortest fling then.
    const float half = (maxX_ - minX_) * 0.5f;
    float duration = half != 0.f ? std::fabs(move / half * 4.f) : 0.f;
    duration = std::max(duration, 0.2f);
    lastFlingSeconds_ = duration;
    scrollLayer_->runAction(
        EaseOut::create(MoveTo::create(duration, Vec2(x + move, scrollLayer_->getPositionY())), 2.f));
    accumulated_ = 0.f;
}

void ScrollingNode::scrollBy(float dx, float duration) {
    SoundManager::playSound(kSwipeSound);
    const float target = std::clamp(scrollLayer_->getPositionX() - dx, std::min(minX_, maxX_), maxX_);
    scrollLayer_->runAction(MoveTo::create(duration, Vec2(target, 0.f)));
}

void ScrollingNode::scrollByWithItem(float dx, float duration, Node* item) {
    scrollBy(dx, duration);
    if (item)
        item->runAction(MoveTo::create(duration, Vec2(item->getPositionX() + dx, item->getPositionY())));
}

// A width of 1000 gives 100 out and 50 back, so the layer comes to rest 50 from where it was.
void ScrollingNode::bounce(Node& layer, float width, float direction) {
    layer.runAction(
        Sequence::create(EaseOut::create(MoveBy::create(0.2f, Vec2(direction * 0.1f * width, 0)), 2.f),
                         EaseIn::create(MoveBy::create(0.2f, Vec2(-direction * 0.05f * width, 0)), 2.f)));
}

void ScrollingNode::nudgeRight() {
    bounce(*scrollLayer_, getContentSize().width, 1.f);
}

void ScrollingNode::nudgeLeft() {
    bounce(*scrollLayer_, getContentSize().width, -1.f);
}
