#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class DrawContext;
class EventDispatcher;
class Scene;
class Touch;

// Two-phase creation: allocates a T, calls its init with the given arguments and returns null when
// init fails. Every node is owned through a shared_ptr (a parent owns its children).
template <class T, class... Args>
std::shared_ptr<T> createNode(Args&&... args) {
    auto node = std::make_shared<T>();
    if (!node->init(std::forward<Args>(args)...))
        return nullptr;
    return node;
}

using SchedulerCallback = std::function<void(float)>;

// The base of the scene graph. Children are kept in draw order: local z-order, then the order in
// which they were added (or last reordered).
class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return createNode<Node>(); }
    virtual bool init() { return true; }

    // --- Geometry -------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    // The anchor as a fraction of the content size; (0, 0) for a plain node.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    // When set, the anchor does not shift the node (scenes and layers sit at their origin).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    // The x scale; for a node scaled unevenly, use getScaleX/getScaleY.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- Appearance -----------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    // When enabled, children's displayed opacity/colour are multiplied by this node's displayed one.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- Identity -------------------------------------------------------------------------------
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- Hierarchy ------------------------------------------------------------------------------
    virtual void addChild(const std::shared_ptr<Node>& child);
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder);
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder, const std::string& name);

    Node* getParent() const { return parent_; }
    // Children in draw order (back to front). Copy it before changing the tree while walking it.
    const std::vector<std::shared_ptr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // The first child (in draw order) with the name or tag; null when none.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }

    // Removing with clean-up stops the node's (and its subtree's) actions, schedules and listeners;
    // without it they pause and continue when the node is added to a running scene again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);

    // Where this node registers its listeners (the director's dispatcher).
    EventDispatcher& getEventDispatcher() const;

    // The scene this node is in (null when not under a scene).
    Scene* getScene() const;
    std::shared_ptr<Node> self() { return shared_from_this(); }

    // --- Life cycle -----------------------------------------------------------------------------
    // The director calls these when the node's scene starts and stops running, and the parent when a
    // node joins or leaves a running tree. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's and its subtree's actions and schedules, and drops their listeners.
    virtual void cleanup();
    // True between onEnter and onExit: the node is in the running scene.
    bool isRunning() const { return running_; }

    // Pauses and resumes this node's own schedules, actions and listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- Transforms -----------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, with node coordinates measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch& touch) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // --- Drawing --------------------------------------------------------------------------------
    // Draws this node and its subtree: children with z < 0, then the node itself, then the rest.
    // Invisible nodes draw nothing, nor does their subtree.
    virtual void visit(DrawContext& ctx, const AffineTransform& parentToWorld);
    // Draws the node's own content; `world` maps node coordinates to the scene. A plain node draws nothing.
    virtual void draw(DrawContext& ctx, const AffineTransform& world);

    // --- Schedules ------------------------------------------------------------------------------
    // Repeating every `interval` seconds (0: every frame), the first run one interval from now, under
    // `key`; scheduling a key again replaces it. Schedules run only while the node is in the running
    // scene and not paused.
    void schedule(const SchedulerCallback& callback, float interval, const std::string& key);
    // Runs `repeat + 1` times (kRepeatForever: forever), the first after `delay`.
    void schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unschedule(const std::string& key);
    // Every keyed schedule of this node; the per-frame update stays.
    void unscheduleAll();
    // Every keyed schedule and the per-frame update.
    void unscheduleAllCallbacks();
    // The per-frame update(dt), called each frame before the keyed schedules.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);

    // --- Actions --------------------------------------------------------------------------------
    // Starts an action on this node; its first step is at the next tick. Returns the action.
    Action* runAction(const std::shared_ptr<Action>& action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

  private:
    void insertChild(const std::shared_ptr<Node>& child, int z);
    void detachChild(size_t index, bool cleanup);
    void updateTargetsPaused();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
};

}  // namespace engine
