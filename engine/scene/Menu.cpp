/*
 * Runs a group of touchable items as one touch target. A touch that begins on an enabled, visible
 * item is claimed and tracked until it ends or is cancelled, or the menu leaves the scene; moving
 * it shifts the selection, and lifting it activates the item selected at that moment. The tracking
 * flag and the selected item carry this state between the callbacks, and the align methods place
 * the children around the menu's origin.
 */
#include "engine/scene/Menu.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingArea.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/MenuItem.h"

namespace engine {

std::shared_ptr<Menu> Menu::create() {
    return createWithArray({});
}

std::shared_ptr<Menu> Menu::create(std::initializer_list<std::shared_ptr<MenuItem>> items) {
    return createWithArray(std::vector<std::shared_ptr<MenuItem>>(items));
}

std::shared_ptr<Menu> Menu::createWithArray(const std::vector<std::shared_ptr<MenuItem>>& items) {
    auto menu = std::make_shared<Menu>();
    if (!menu->init() || !menu->initWithArray(items))
        return nullptr;
    return menu;
}

bool Menu::init() {
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::anchorMiddle());
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    return true;
}

bool Menu::initWithArray(const std::vector<std::shared_ptr<MenuItem>>& items) {
    int z = 0;
    // Null items are skipped and use up no z value; each later item gets a higher one.
    for (const auto& item : items)
        if (item)
            addChild(item, z++);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::onEnter() {
    // A menu removed with clean-up lost its listener; back in a scene it takes touches again.
    if (listener_ && !listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    Node::onEnter();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Widths of 100 and 50 with
    // padding 10 give 160, so x starts at -80 and the slot middles fall at -30 and 55. Hidden
    // children take up room too.
    float width = -padding;
    for (const auto& c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.f;
    for (const auto& c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2.f, 0.f);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (const auto& c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    // The first child gets the greatest y. Heights of 40 and 20 with padding 10 total 70, which
    // puts the children at 15 and -25.
    float y = height / 2.f;
    for (const auto& c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0.f, y - h / 2.f);
        y -= h + padding;
    }
}

MenuItem* Menu::getItemForTouch(const Touch& touch) const {
    const Vec2 at = touch.getLocation();
    const auto& children = getChildren();
    // Walked from last to first, so where items overlap the later child wins. Hidden and disabled
    // items let the touch through to those before them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        if (item->containsWorldPoint(at))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selectedItem_.get())
        return;
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = item ? std::static_pointer_cast<MenuItem>(item->self()) : nullptr;
    if (selectedItem_)
        selectedItem_->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked. Tracking starts only once an item is hit,
    // so a refused touch changes nothing.
    if (tracking_ || !enabled_ || !isVisibleInTree())
        return false;
    if (!ClippingArea::isPointVisibleThroughAncestors(*this, touch->getLocation()))
        return false;
    MenuItem* item = getItemForTouch(*touch);
    if (!item)
        return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_)
        return;
    // Sliding off the items, or into a clipped area, clears the selection but keeps tracking, so
    // sliding back selects again.
    MenuItem* item = ClippingArea::isPointVisibleThroughAncestors(*this, touch->getLocation())
                         ? getItemForTouch(*touch)
                         : nullptr;
    select(item);
}

void Menu::onTouchEnded(Touch*) {
    if (!tracking_)
        return;
    // The state is cleared before the item's code runs, because activate may remove this menu or
    // the item: onExit then finds no touch to undo, and the two local references keep both objects
    // alive until the call returns. A touch lifted off every item activates nothing.
    tracking_ = false;
    auto hold = self();
    std::shared_ptr<MenuItem> item = std::move(selectedItem_);
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*) {
    if (!tracking_)
        return;
    tracking_ = false;
    select(nullptr);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The selection must not keep a removed item alive or activate it later. Tracking goes on, so
    // the same touch can still select another item.
    if (selectedItem_ && child == selectedItem_.get())
        selectedItem_.reset();
    Node::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Without this a touch cut short by leaving the scene could leave tracking_ set, and
    // onTouchBegan would refuse later touches.
    if (tracking_) {
        tracking_ = false;
        select(nullptr);
    }
    Node::onExit();
}

}  // namespace engine
