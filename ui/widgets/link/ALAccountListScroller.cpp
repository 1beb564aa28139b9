/*
 * Lists accounts as rows in a scroll view, keeps the chosen one and offers a help link below them.
 * init stacks everything downwards from the top of the content, then attaches the help link's
 * listener. A tapped row calls selectCallback, which stores its account, tells the owner and
 * recolours the rows. Scroll events switch rows and the help link on or off as they cross the
 * view's edges.
 */
#include "ui/widgets/link/ALAccountListScroller.h"

#include <algorithm>

#include "api/ALAccountData.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "ui/widgets/link/ALAccountListItem.h"

using namespace engine;

std::shared_ptr<ALAccountListScroller> ALAccountListScroller::create(
    const Size& size, const std::vector<std::shared_ptr<ALAccountData>>& accounts, Callback selectCallback,
    Callback helpCallback) {
    return createNode<ALAccountListScroller>(size, accounts, std::move(selectCallback),
                                             std::move(helpCallback));
}

bool ALAccountListScroller::init(const Size& size,
                                 const std::vector<std::shared_ptr<ALAccountData>>& accounts,
                                 Callback selectCallback, Callback helpCallback) {
    if (!ALNode::init(size))
        return false;
    selectCallback_ = std::move(selectCallback);
    helpCallback_ = std::move(helpCallback);
    accounts_ = accounts;
    const float ruleBottom = addVerificationHeader();

    // The list fills the space from y 0 up to the value the header returned; a negative value
    // gives an empty view and not a negative height.
    const Size visible(size.width, std::max(0.f, ruleBottom));
    const Size row(0.88f * visible.width, 0.26f * visible.height);
    const float gap = 0.05f * visible.height;
    const float n = static_cast<float>(accounts_.size());
    // One slot is a gap plus a row. The extra 1.5 slots hold the help link and some space below
    // it. With a view 1000 high, a slot is 310, so three accounts need 310 * 4.5 = 1395; one
    // account needs 775 and is raised to 1000 to fill the view.
    const float contentH = std::max((gap + row.height) * (n + 1.5f), visible.height);

    scrollView_ = UITools::getStandardSVConfig(visible, Size(visible.width, contentH));
    scrollView_->setAnchorPoint({0, 0});
    scrollView_->setPosition(0, 0);
    scrollView_->addEventListener(
        [this](Node* sender, ScrollView::EventType type) { scrollViewListener(sender, type); });
    addChild(scrollView_);

    // y is the top edge of the next slot's row. With three accounts in the example it starts at
    // 1345, the first row is centred at 1215, and after the rows y is 415, which centres the help
    // link at 285.
    float y = contentH - gap;
    for (const auto& account : accounts_) {
        // `this->` is required: the parameter named selectCallback hides the method, and its value
        // has already been moved into the member.
        auto item = ALAccountListItem::create(
            row, account, [this](ALAccountListItem* chosen) { this->selectCallback(chosen); });
        // A row that could not be made is skipped without using up a slot, so indexes in rows_
        // need not match those in accounts_.
        if (!item)
            continue;
        item->setPosition(0.5f * visible.width, y - 0.5f * row.height);
        scrollView_->addChild(item);
        rows_.push_back(item);
        y -= gap + row.height;
    }

    help_ = Label::createWithTTF(kHelpText, "Roboto-Regular.ttf", 0.12f * row.height, Size(row.width, 0),
                                 TextHAlignment::CENTER);
    help_->setTextColor(Color4B(kTextColor));
    help_->setAnchorPoint({0.5f, 0.5f});
    help_->setPosition(0.5f * visible.width, y - 0.5f * row.height);
    scrollView_->addChild(help_);

    // Must follow the creation of help_, because the listener is registered on that label.
    addEvents();
    scrollView_->scrollToTop(0.1f, true);
    return true;
}

void ALAccountListScroller::selectCallback(ALAccountListItem* chosen) {
    if (!chosen)
        return;
    // Stored before the owner is called, so that getSelectedData already returns the new account
    // inside the callback.
    selected_ = chosen->getData();
    if (selectCallback_)
        selectCallback_(this);
    // Going over all the rows also restores the one chosen before. The grey used here equals a new
    // row's default font colour.
    for (const auto& row : rows_) {
        const bool picked = row.get() == chosen;
        row->setBGColor(picked ? kSelectedColor : Color3B::white());
        row->setFontColor(picked ? Color4B::white() : Color4B(88, 89, 91, 255));
    }
}

void ALAccountListScroller::addEvents() {
    // The listener is created once and registered again only when it is not registered, so init
    // and onEnter can both call this without doubling it.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(false);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    }
    if (!listener_->isRegistered() && help_)
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, help_.get());
}

void ALAccountListScroller::onEnter() {
    ALNode::onEnter();
    addEvents();
}

bool ALAccountListScroller::onHelp(const Touch& touch) const {
    Node* content = scrollView_->getInnerContainer();
    // The label lies in the scrolled container, so the touch is converted to that container's
    // space; the test then follows the scroll position.
    return help_->getBoundingBox().containsPoint(content->convertTouchToNodeSpace(touch));
}

bool ALAccountListScroller::onTouchBegan(Touch* touch, Event*) {
    return touch && NodeTools::isVisible(this) && NodeTools::isVisible(help_.get()) && onHelp(*touch);
}

void ALAccountListScroller::onTouchEnded(Touch* touch, Event*) {
    // Visibility is tested again because scrolling may have hidden the link since the touch began.
    if (touch && NodeTools::isVisible(help_.get()) && onHelp(*touch) && helpCallback_)
        helpCallback_(this);
}

void ALAccountListScroller::scrollViewListener(Node*, ScrollView::EventType) {
    const Size view = scrollView_->getContentSize();
    // The edges are reduced to their middle points in world space, where they can be compared with
    // nodes from inside the scrolled content.
    const Vec2 top = scrollView_->convertToWorldSpace(Vec2(0.5f * view.width, view.height));
    const Vec2 bottom = scrollView_->convertToWorldSpace(Vec2(0.5f * view.width, 0));
    // A node drawn centred on its position: more than half of it on the hidden side of an edge.
    auto halfHidden = [&](Node& node) {
        const Rect box = node.getBoundingBox();
        const Vec2 corner = node.getParent()->convertToWorldSpace(box.origin);
        const float w = box.size.width, h = box.size.height;
        const Rect upper(corner.x - 0.5f * w, corner.y, w, 0.5f * h);
        const Rect lower(corner.x - 0.5f * w, corner.y - 0.5f * h, w, 0.5f * h);
        // The view's bottom edge inside the upper half means the lower half is cut off, and the
        // reverse holds at the top. With the bottom edge at y 100, an upper half from 90 to 120
        // contains it and counts as hidden; one from 110 to 140 does not.
        return upper.containsPoint(bottom) || lower.containsPoint(top);
    };
    for (const auto& row : rows_) row->setEnabled(!halfHidden(*row));
    if (help_)
        help_->setVisible(!halfHidden(*help_));
}
