/*
 * Scrolls by moving an inner container, which holds the content, behind a window the size of the
 * view. Drags arrive by two paths, the view's own touch or a watch listener that takes the finger
 * over from an item, and both go through beginDrag(), dragBy() and release(). A release may start
 * a timed scroll for a bounce or a glide, which update() then runs in the same way as scrolls
 * asked for by code. The container's lowest y shows the top of the content and y = 0 the bottom,
 * while x = 0 shows the left end.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Tolerance in points when a position is compared with an edge, so float rounding does not hide an
// arrival.
constexpr float kEdgeSlack = 0.01f;
constexpr float kBounceBackSeconds = 0.3f;
constexpr double kVelocityWindow = 0.1;    // seconds of moves that give the release speed
constexpr float kInertiaMinSpeed = 100.f;  // points per second
constexpr float kInertiaSeconds = 0.6f;
constexpr float kInertiaReach = 0.25f;  // seconds of the release speed the glide covers
// How far a finger that landed on an item moves along the view before the view takes the drag: a
// tap's jitter stays the item's.
constexpr float kTakeOverDistance = 10.f;
// Before every node-bound listener, after the keyboard's watch for touches outside it.
constexpr int kWatchPriority = -1000;

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() {
    return createNode<ScrollView>();
}

bool ScrollView::init() {
    if (!Widget::init())
        return false;
    container_ = Node::create();
    container_->setAnchorPoint(Vec2::zero());
    Node::addChild(container_, 0);  // qualified: the overrides would put it into itself
    setTouchEnabled(true);
    return true;
}

ScrollView::~ScrollView() {
    // The listener's callbacks capture this view, so it must not stay registered once the view is
    // gone.
    if (watch_ && watch_->isRegistered())
        getEventDispatcher().removeEventListener(watch_);
}

void ScrollView::onEnter() {
    Widget::onEnter();
    if (!isUpdateScheduled())
        scheduleUpdate();
    if (!watch_) {
        watch_ = EventListenerTouchOneByOne::create();
        watch_->onTouchBegan = [this](Touch* t, Event*) { return watchBegan(t); };
        watch_->onTouchMoved = [this](Touch* t, Event*) { watchMoved(t); };
        watch_->onTouchEnded = [this](Touch*, Event*) { watchEnded(); };
        watch_->onTouchCancelled = [this](Touch*, Event*) { watchEnded(); };
    }
    // A fixed-priority listener is not tied to the node, so the view registers it on entering and
    // removes it on leaving.
    if (!watch_->isRegistered())
        getEventDispatcher().addEventListenerWithFixedPriority(watch_, kWatchPriority);
}

void ScrollView::onExit() {
    if (watch_ && watch_->isRegistered())
        getEventDispatcher().removeEventListener(watch_);
    // -1 stands for no watched touch. Without the reset, a touch cut off by leaving would make
    // watchBegan() refuse new ones after the view enters again.
    watchedTouch_ = -1;
    takenOver_ = false;
    Widget::onExit();
}

// --- Geometry -------------------------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Until init() makes the container there is nothing to fit. Afterwards the inner size is
    // applied again, which widens it to the new view if needed and brings the position back in
    // range.
    if (container_)
        setInnerContainerSize(container_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // The container is at least as large as the view, so short content leaves no range to scroll.
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the container's top-left corner where it was relative to the view's top-left.
    float top = container_->getPositionY() + container_->getContentSize().height;
    container_->setContentSize(inner);
    Vec2 p = container_->getPosition();
    // Growth goes downwards: in a view 100 high, an inner height of 300 at y = -200 has its top at
    // 100; growing to 400 moves y to -300 and the top stays at 100.
    p.y = top - inner.height;
    if (top < view.height || container_->getContentSize().height == 0.f)
        p.y = view.height - inner.height;
    container_->setPosition(clamp(p));
}

const Size& ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    container_->setPosition(position);
}
const Vec2& ScrollView::getInnerContainerPosition() const {
    return container_->getPosition();
}

// The far end of the range: a view 200 high over content 500 high gives y = -300, which shows the
// top. An axis on which the content fits gives 0.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clamp(const Vec2& p) const {
    Vec2 lo = minPosition(), hi = maxPosition();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

// Drops the part of a move the view does not scroll along. With NONE nothing is left, and dragBy()
// then ignores the move.
Vec2 ScrollView::axisMask(const Vec2& v) const {
    switch (direction_) {
        case Direction::VERTICAL:
            return {0.f, v.y};
        case Direction::HORIZONTAL:
            return {v.x, 0.f};
        case Direction::BOTH:
            return v;
        case Direction::NONE:
            break;
    }
    return Vec2::zero();
}

// --- Children -------------------------------------------------------------------------------------

void ScrollView::addChild(const std::shared_ptr<Node>& child) {
    container_->addChild(child);
}
void ScrollView::addChild(const std::shared_ptr<Node>& child, int localZOrder) {
    container_->addChild(child, localZOrder);
}
void ScrollView::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
    container_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(const std::shared_ptr<Node>& child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The content lives in the container, so a caller's child is looked for there first. The
    // container itself is refused, as the rest of the class uses it without a null check.
    if (child && child->getParent() == container_.get())
        container_->removeChild(child, cleanup);
    else if (child != container_.get())
        Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    container_->removeAllChildrenWithCleanup(cleanup);
}

// --- Drawing --------------------------------------------------------------------------------------

bool ScrollView::clipsInWorldPoint(const Vec2& worldPoint) const {
    if (!clipping_)
        return true;
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(worldPoint));
}

void ScrollView::visit(DrawContext& ctx, const AffineTransform& parentToWorld) {
    // Clipping needs a Renderer; with another kind of context the view is drawn unclipped. The
    // clip pushed below must be popped after the children, or it would go on cutting what is drawn
    // next.
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!isVisible() || !clipping_ || !r) {
        Widget::visit(ctx, parentToWorld);
        return;
    }
    const Size& s = getContentSize();
    r->pushClip(parentToWorld * getNodeToParentTransform(), Rect(0, 0, s.width, s.height));
    Widget::visit(ctx, parentToWorld);
    r->popClip();
}

// --- Events ---------------------------------------------------------------------------------------

void ScrollView::report(EventType type) {
    if (!eventCallback_)
        return;
    // The callback may drop the last outside reference to the view or set another callback; the
    // held pointer and the copy keep both alive until it returns.
    auto hold = self();
    auto cb = eventCallback_;
    cb(this, type);
}

// Reports an edge on arrival, not while resting on it. With lo.y = -300, a move from -299 to -300
// reports the top, and one from -300 to -310 reports nothing. An axis with no range reports no
// edges.
void ScrollView::reportEdges(const Vec2& before, const Vec2& after) {
    Vec2 lo = minPosition();
    if (direction_ == Direction::VERTICAL || direction_ == Direction::BOTH) {
        if (lo.y < 0.f && after.y <= lo.y + kEdgeSlack && before.y > lo.y + kEdgeSlack)
            report(EventType::SCROLL_TO_TOP);
        if (lo.y < 0.f && after.y >= -kEdgeSlack && before.y < -kEdgeSlack)
            report(EventType::SCROLL_TO_BOTTOM);
    }
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH) {
        if (lo.x < 0.f && after.x >= -kEdgeSlack && before.x < -kEdgeSlack)
            report(EventType::SCROLL_TO_LEFT);
        if (lo.x < 0.f && after.x <= lo.x + kEdgeSlack && before.x > lo.x + kEdgeSlack)
            report(EventType::SCROLL_TO_RIGHT);
    }
}

// The shared step of drags and timed scrolls, which sends the events. Jumps and
// setInnerContainerPosition() place the container directly and so report nothing.
void ScrollView::moveContainer(const Vec2& position) {
    Vec2 before = container_->getPosition();
    if (before == position)
        return;
    container_->setPosition(position);
    report(EventType::SCROLLING);
    reportEdges(before, position);
}

// --- Timed scrolls ---------------------------------------------------------------------------------

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated, bool afterDrag,
                                 bool bounce) {
    // A scroll already running is replaced where it stands, without its ended events.
    auto_ = AutoScroll{};
    auto_.active = true;
    auto_.from = container_->getPosition();
    auto_.to = target;
    auto_.seconds = seconds;
    auto_.attenuated = attenuated;
    auto_.afterDrag = afterDrag;
    auto_.bounce = bounce;
    // Ends within this call when there is no time to run, which also keeps update() from dividing
    // by zero.
    if (seconds <= 0.f)
        finishAutoScroll();
}

void ScrollView::finishAutoScroll() {
    // The callbacks below may start another scroll and overwrite auto_. Working from a copy, with
    // the active flag cleared beforehand, leaves that new scroll intact.
    AutoScroll done = auto_;
    auto_.active = false;
    moveContainer(done.to);
    if (done.bounce) {
        Vec2 lo = minPosition();
        // Judged by where the bounce started, since the container is back inside by now: from y =
        // -340 with lo.y = -300 it is a bounce at the top.
        if (done.from.y < lo.y)
            report(EventType::BOUNCE_TOP);
        if (done.from.y > 0.f)
            report(EventType::BOUNCE_BOTTOM);
        if (done.from.x > 0.f)
            report(EventType::BOUNCE_LEFT);
        if (done.from.x < lo.x)
            report(EventType::BOUNCE_RIGHT);
    }
    report(EventType::AUTOSCROLL_ENDED);
    report(EventType::SCROLLING_ENDED);
}

// Leaves the container where it is, even past an edge, and sends no events.
void ScrollView::stopAutoScroll() {
    auto_.active = false;
}

void ScrollView::update(float dt) {
    // Runs on without a timed scroll too, because dragBy() stamps moves with this clock.
    clock_ += dt;
    if (!auto_.active)
        return;
    auto_.elapsed += dt;
    // A little slack, so that frames adding up to the time end it.
    float t = std::min(1.f, auto_.elapsed / auto_.seconds);
    if (auto_.elapsed + 1e-4f >= auto_.seconds) {
        finishAutoScroll();
        return;
    }
    // Fast at first, then slowing: at half the time, 1 - 0.5^3 = 0.875 of the way is done.
    float e = auto_.attenuated ? 1.f - std::pow(1.f - t, 3.f) : t;
    moveContainer(auto_.from + (auto_.to - auto_.from) * e);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0.f, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPercentVertical(100.f, seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    scrollToPercentHorizontal(0.f, seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
    scrollToPercentHorizontal(100.f, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    // Percent counts from the top, where y is lowest: with a minimum of -300, 25 percent gives
    // -225. The x target is the present x, so a sideways scroll in progress stops there.
    Vec2 target(container_->getPositionX(), minPosition().y * (1.f - f));
    startAutoScroll(target, seconds, attenuated, false, false);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    // Left is x = 0, so the fraction is not inverted here: with a minimum of -300, 25 percent
    // gives -75.
    Vec2 target(minPosition().x * f, container_->getPositionY());
    startAutoScroll(target, seconds, attenuated, false, false);
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0.f);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100.f);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0.f);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100.f);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Otherwise the next update() would pull the container back onto the old scroll's path.
    auto_.active = false;
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    container_->setPositionY(minPosition().y * (1.f - f));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    auto_.active = false;
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    container_->setPositionX(minPosition().x * f);
}

// --- Touches --------------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event))
        return false;
    beginDrag();
    return true;
}

void ScrollView::beginDrag() {
    // A finger on the content catches a glide or bounce in flight.
    auto_.active = false;
    dragging_ = false;
    scrolledThisTouch_ = false;
    // Moves left from an earlier drag must not count towards this one's release speed.
    recentMoves_.clear();
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (!isTracking())
        return;
    Widget::onTouchMoved(touch, event);
    dragBy(touch->getDelta());
}

void ScrollView::dragBy(const Vec2& fingerDelta) {
    Vec2 delta = axisMask(fingerDelta);
    if (delta == Vec2::zero())
        return;
    // The beginning is reported once per touch, at its first move along a scrolling axis, so a
    // plain tap reports none.
    if (!dragging_) {
        dragging_ = true;
        scrolledThisTouch_ = true;
        report(EventType::SCROLLING_BEGAN);
    }
    recentMoves_.emplace_back(clock_, delta);
    while (!recentMoves_.empty() && clock_ - recentMoves_.front().first > kVelocityWindow)
        recentMoves_.pop_front();

    Vec2 pos = container_->getPosition();
    Vec2 lo = minPosition(), hi = maxPosition();
    Vec2 next = pos + delta;
    auto axis = [&](float p, float d, float n, float low, float high) {
        // Decides for one axis from its position p, move d and wished position n. With low = -300,
        // a move of -20 from -300 ends at -310 with bounce and at -300 without. Moving back
        // towards the range is not halved.
        bool outward = (n < low && d < 0.f) || (n > high && d > 0.f);
        if (!outward)
            return bounce_ ? n : std::clamp(n, low, high);
        if (!bounce_)
            return std::clamp(n, low, high);
        return p + d * 0.5f;  // pulled past an edge: the container follows half as far
    };
    next.x = axis(pos.x, delta.x, next.x, lo.x, hi.x);
    next.y = axis(pos.y, delta.y, next.y, lo.y, hi.y);
    moveContainer(next);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    if (!isTracking())
        return;
    Widget::onTouchEnded(touch, event);
    release();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    if (!isTracking())
        return;
    Widget::onTouchCancelled(touch, event);
    release();
}

void ScrollView::release() {
    bool scrolled = scrolledThisTouch_;
    dragging_ = false;
    scrolledThisTouch_ = false;
    Vec2 pos = container_->getPosition();
    Vec2 inside = clamp(pos);
    // Past an edge the bounce back comes before any glide. This also serves a tap that caught a
    // bounce midway, which would otherwise leave the content outside its range.
    if (!(inside == pos)) {
        startAutoScroll(inside, kBounceBackSeconds, true, true, true);
        return;
    }
    if (inertia_ && !recentMoves_.empty()) {
        // Measured up to now, not to the last move, so a finger that rests before lifting gives a
        // lower speed. The floor of one sixtieth of a second avoids dividing by zero when the
        // moves share a frame.
        double span = std::max(clock_ - recentMoves_.front().first, 1.0 / 60.0);
        Vec2 sum;
        for (auto& [t, d] : recentMoves_) sum = sum + d;
        Vec2 velocity = sum * float(1.0 / span);
        float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
        if (speed > kInertiaMinSpeed) {
            // Moves of 60 points over 0.1 seconds make 600 points per second and a glide of 150
            // points. The clamp makes it stop at the edge instead of bouncing.
            Vec2 target = clamp(pos + velocity * kInertiaReach);
            if (!(target == pos)) {
                recentMoves_.clear();
                startAutoScroll(target, kInertiaSeconds, true, true, false);
                return;
            }
        }
    }
    recentMoves_.clear();
    // A bounce or glide returned above and reports its end when it finishes; a touch that did not
    // scroll reports none.
    if (scrolled)
        report(EventType::SCROLLING_ENDED);
}

// --- Drags that begin on an item ------------------------------------------------------------------

bool ScrollView::watchBegan(Touch* touch) {
    // One finger is watched at a time; a second is ignored until the first ends.
    if (watchedTouch_ >= 0 || !canTakeTouch() || isPaused() || !hitTest(touch->getLocation()))
        return false;
    // The listener is not bound to a scene, so a view whose scene is not the running one has to
    // turn touches down itself.
    auto running = Director::getInstance()->getRunningScene();
    if (!running || getScene() != running.get())
        return false;
    watchedTouch_ = touch->getId();
    takenOver_ = false;
    watch_->setSwallowTouches(false);
    return true;  // watched, not swallowed: the item under the finger takes it as usual
}

// On a single axis the move must be long enough and lean that way: (4, 12) scrolls a vertical
// view, (12, 12) does not. With BOTH the straight distance counts, so (6, 8) is just enough.
bool ScrollView::scrollsAlong(const Vec2& offset) const {
    const float dx = std::fabs(offset.x), dy = std::fabs(offset.y);
    switch (direction_) {
        case Direction::VERTICAL:
            return dy >= kTakeOverDistance && dy > dx;
        case Direction::HORIZONTAL:
            return dx >= kTakeOverDistance && dx > dy;
        case Direction::BOTH:
            return std::sqrt(dx * dx + dy * dy) >= kTakeOverDistance;
        case Direction::NONE:
            break;
    }
    return false;
}

// Climbs from the claimer until it meets this view, which proves the claimer lies inside. The
// climb starts at the claimer itself, so an inner scroll view holding the touch can refuse as
// well; one that scrolls the other way lets the drag through.
bool ScrollView::mayTakeFrom(Node* claimer, const Vec2& offset) const {
    for (Node* n = claimer; n; n = n->getParent()) {
        if (n == this)
            return claimer != this;
        // A view nearer the item that scrolls this way too takes the drag itself.
        if (auto* inner = dynamic_cast<ScrollView*>(n); inner && inner->scrollsAlong(offset))
            return false;
    }
    return false;  // not one of ours
}

void ScrollView::watchMoved(Touch* touch) {
    if (touch->getId() != watchedTouch_)
        return;
    if (takenOver_) {
        dragBy(touch->getDelta());
        return;
    }
    if (isTracking())
        return;  // the view's own drag
    // Measured from where the finger landed, so slow moves add up: five of 2 points reach the
    // distance of 10.
    const Vec2 offset = touch->getLocation() - touch->getStartLocation();
    if (!scrollsAlong(offset))
        return;
    auto& dispatcher = getEventDispatcher();
    const auto claimers = dispatcher.getTouchClaimers(touch->getId());
    bool mine = false;
    for (Node* claimer : claimers) {
        if (claimer == this)
            continue;  // the watch's own listener is not node-bound; this is the view's
        // One claimer that may not be taken from leaves the touch with all of them.
        if (!mayTakeFrom(claimer, offset))
            return;
        mine = true;
    }
    if (!mine)
        return;
    // Keeps the view alive through the handover and the callbacks that dragBy() runs.
    auto hold = self();
    dispatcher.handOverTouch(touch, *watch_);
    takenOver_ = true;
    watch_->setSwallowTouches(true);
    // Must come before dragBy(), since it clears the flags and moves that the drag fills in.
    beginDrag();
    // The content catches up with the finger from where it landed.
    dragBy(offset);
}

void ScrollView::watchEnded() {
    // Serves both an end and a cancel. The id is cleared before release(), whose callbacks may run
    // other code, and a touch that stayed with its item finishes here without scroll events.
    watchedTouch_ = -1;
    watch_->setSwallowTouches(false);
    if (!takenOver_)
        return;
    takenOver_ = false;
    release();
}

}  // namespace engine
