/*
 * Implements the scene tree: geometry, inherited appearance, life cycle, transforms and drawing,
 * with schedules and actions handed to the director's services. A parent owns its children by
 * shared pointer, while a child points back with a plain parent_ that is cleared on removal. The
 * child list stays sorted by z order, then by arrival, and visit relies on that. Life cycle walks
 * run over copies of the list, because handlers may add or remove children.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Director& director() {
    return *Director::getInstance();
}

}  // namespace

Node::Node() = default;

// Schedules and actions targeting this node are removed before its address becomes invalid.
// Children may live on through other shared pointers, so their parent_ must not keep pointing
// here.
Node::~Node() {
    Director& d = director();
    d.getScheduler().unscheduleAllForTarget(this, true);
    d.getActionManager().removeAllActionsFromTarget(this);
    d.nodeDestroyed(this);
    for (auto& child : children_) child->parent_ = nullptr;
}

// --- Geometry -----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}
void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// --- Appearance ---------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    visible_ = visible;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}
void Node::setColor(const Color3B& color) {
    color_ = color;
}

// The parent's flag decides, not this node's, and the recursion ends at the first parent that
// doesn't cascade. Dividing by 255 keeps full opacity neutral: 128 under a parent shown at 128
// gives 16384 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_)
        return opacity_;
    return uint8_t(unsigned(opacity_) * parent_->getDisplayedOpacity() / 255u);
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_)
        return color_;
    Color3B p = parent_->getDisplayedColor();
    return {uint8_t(unsigned(color_.r) * p.r / 255u), uint8_t(unsigned(color_.g) * p.g / 255u),
            uint8_t(unsigned(color_.b) * p.b / 255u)};
}

// --- Hierarchy ----------------------------------------------------------------------------------

void Node::addChild(const std::shared_ptr<Node>& child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder) {
    if (!child) {
        log("Node: addChild with a null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node: child '%s' already has a parent; addChild ignored", child->name_.c_str());
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused too. A cycle would make
    // shared pointers own each other and upward walks such as getScene never end.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            log("Node: addChild would make a cycle; ignored");
            return;
        }
    }
    insertChild(child, localZOrder);
    child->parent_ = this;
    // The link is set before onEnter, so the child can already reach its parent there. Under a
    // node that is not running, the child enters later, with this node's own onEnter.
    if (running_) {
        child->onEnter();
        if (transitionFinished_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
    if (child)
        child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, const std::string& name) {
    if (child)
        child->name_ = name;
    addChild(child, localZOrder);
}

// Needs children_ sorted by z and keeps it so: a new 0 among -1, 0, 0, 3 goes to index 3, just
// before the 3. Adds and reorders both come through here.
void Node::insertChild(const std::shared_ptr<Node>& child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival();
    // The newcomer has the latest arrival, so it goes after every sibling of the same z.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const std::shared_ptr<Node>& c) { return zz < c->localZOrder_; });
    children_.insert(pos, child);
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag)
            return c.get();
    return nullptr;
}

// Exit and cleanup run with the child still linked, so its handlers can use the parent. The link
// is cut last.
void Node::detachChild(size_t index, bool cleanup) {
    // Keep the child alive until its exit and clean-up are done.
    std::shared_ptr<Node> child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // onExit may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        children_.erase(it);
    child->parent_ = nullptr;
}

// Removal by tag, by name and from the child's side ends here, so a class that overrides this sees
// those too. A node that is not a direct child is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name))
        removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is taken out first, so handlers see a parent without children, and a child they add
    // goes into the fresh list and stays.
    auto children = std::move(children_);
    children_.clear();
    for (auto& child : children) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup)
            child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

// A parent must move the child within its sorted list, so the change goes through it; without a
// parent the value is stored for a later addChild that names no z.
void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

// Takes the child out and inserts it anew, without exit or enter. It gets a new arrival, so even
// an unchanged z moves it after its equals: A, B, C at 0 become B, C, A when A is set to 0 again.
void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::shared_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end())
        return;
    std::shared_ptr<Node> keep = *it;
    children_.erase(it);
    insertChild(keep, localZOrder);
}

EventDispatcher& Node::getEventDispatcher() const {
    return director().getEventDispatcher();
}

// Null when the topmost node is not a Scene, as in a tree not yet attached to one.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- Life cycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set first, so a child added by a handler enters at once through addChild. The tests in the
    // loop skip copied children that were removed or have already entered.
    running_ = true;
    updateTargetsPaused();
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this && !c->running_)
            c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this)
            c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this)
            c->onExitTransitionDidStart();
}

void Node::onExit() {
    running_ = false;
    transitionFinished_ = false;
    updateTargetsPaused();
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this && c->running_)
            c->onExit();
}

// Ends the actions and schedules of the whole subtree but itself leaves parent links and running
// flags alone.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    director().nodeCleanedUp(this);
    auto children = children_;
    for (auto& c : children) c->cleanup();
}

void Node::pause() {
    paused_ = true;
    updateTargetsPaused();
}

void Node::resume() {
    paused_ = false;
    updateTargetsPaused();
}

// running_ and paused_ are kept apart and combined here, so a node paused by hand stays paused
// when it leaves and enters again. Children are not touched.
void Node::updateTargetsPaused() {
    Scheduler& s = director().getScheduler();
    if (running_ && !paused_)
        s.resumeTarget(this);
    else
        s.pauseTarget(this);
}

// --- Transforms ---------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 ap = getAnchorPointInPoints();
    Vec2 pos = position_;
    // Adding the offset cancels the last shift for an unscaled, unrotated node, so position then
    // places the corner; scale and rotation still work about the anchor.
    if (ignoreAnchor_)
        pos += ap;
    // Factors apply from right to left: the anchor moves to the origin, then come scale, rotation
    // and position. With an anchor offset of (50, 20), position (200, 100) and scale 2, the corner
    // (0, 0) becomes (-50, -20), then (-100, -40), then (100, 60).
    AffineTransform t = AffineTransform::translation(pos.x, pos.y);
    if (rotation_ != 0.f)
        t = t * AffineTransform::rotationClockwise(rotation_);
    if (scaleX_ != 1.f || scaleY_ != 1.f)
        t = t * AffineTransform::scaling(scaleX_, scaleY_);
    if (ap.x != 0.f || ap.y != 0.f)
        t = t * AffineTransform::translation(-ap.x, -ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent goes on the left, so it acts after what is below it. Nothing is cached here; the
    // chain is rebuilt on each call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}
Vec2 Node::convertTouchToNodeSpaceAR(const Touch& touch) const {
    return convertToNodeSpaceAR(touch.getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- Drawing ------------------------------------------------------------------------------------

void Node::visit(DrawContext& ctx, const AffineTransform& parentToWorld) {
    if (!visible_)
        return;
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    // Children with negative z are drawn before the node, the rest after it: with -2, -1, 0, 5 the
    // node comes third. One index serves both loops, which works because the list is sorted.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(ctx, world);
    draw(ctx, world);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, world);
}

void Node::draw(DrawContext&, const AffineTransform&) {}

// --- Schedules ----------------------------------------------------------------------------------

void Node::schedule(const SchedulerCallback& callback, float interval, const std::string& key) {
    director().getScheduler().schedule(this, key, callback, interval, kRepeatForever, 0.f);
}

void Node::schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    director().getScheduler().schedule(this, key, callback, interval, repeat, delay);
}

void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    director().getScheduler().schedule(this, key, callback, 0.f, 0, delay);
}

bool Node::isScheduled(const std::string& key) const {
    return director().getScheduler().isScheduled(this, key);
}
void Node::unschedule(const std::string& key) {
    director().getScheduler().unschedule(this, key);
}
// Differs from unscheduleAllCallbacks only in the flag; cleanup and the destructor pass true.
void Node::unscheduleAll() {
    director().getScheduler().unscheduleAllForTarget(this, false);
}
void Node::unscheduleAllCallbacks() {
    director().getScheduler().unscheduleAllForTarget(this, true);
}
void Node::scheduleUpdate() {
    director().getScheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    director().getScheduler().unscheduleUpdate(this);
}
bool Node::isUpdateScheduled() const {
    return director().getScheduler().isUpdateScheduled(this);
}
void Node::update(float) {}

// --- Actions ------------------------------------------------------------------------------------

Action* Node::runAction(const std::shared_ptr<Action>& action) {
    if (!action)
        return nullptr;
    director().getActionManager().addAction(action, this);
    return action.get();
}

// Only the action is passed on, so this node does not narrow the removal as it does in the
// versions by tag.
void Node::stopAction(Action* action) {
    director().getActionManager().removeAction(action);
}
void Node::stopAllActions() {
    director().getActionManager().removeAllActionsFromTarget(this);
}
void Node::stopActionByTag(int tag) {
    director().getActionManager().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    director().getActionManager().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return director().getActionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return director().getActionManager().getNumberOfRunningActionsInTarget(this);
}

}  // namespace engine
