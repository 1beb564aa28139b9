/*
 * Lays tip pages side by side over a dark veil and turns a finger's drag into page turns or into
 * closing. init builds everything and leaves the node hidden until showMenu. onTouchBegan then
 * records a start point, against which onTouchMoved and onTouchEnded measure through swipeTo.
 * paging_ blocks further turns while two pages slide, and is cleared by a timer or by lifting the
 * finger, whichever comes first. hinted_ keeps a drag to one small nudge of the page.
 */
#include "games/dig/SDHelpMenu.h"

#include <algorithm>

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {
constexpr int kMoveTag = 71;
constexpr const char* kFinishKey = "finishedPaging";
}  // namespace

std::shared_ptr<SDHelpMenu> SDHelpMenu::create(int level) {
    return createNode<SDHelpMenu>(level);
}

bool SDHelpMenu::init(int level) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("SDHelpSpriteSheet.plist");
    level_ = level;
    addEvents();
    currentPage_ = 0;
    const Size s = UITools::getScaleScreen();
    const Size win = Director::getInstance()->getWinSize();
    // The distance that counts as a swipe, sideways or vertical: with a scaled width of 400 the
    // finger has to travel 200.
    swipe_ = 0.5f * s.width;

    // In a window 400 wide, page 1 is centred at 200 and page 2 waits beyond the right edge at
    // 600. A missing frame still gets an empty sprite, because nextPage and prevPage index pages_
    // up to kPages - 1.
    for (int i = 1; i <= kPages; ++i) {
        auto page = Sprite::createWithSpriteFrameName("SDsmashtip" + std::to_string(i) + ".png");
        if (!page)
            page = Sprite::create();
        const float own = page->getContentSize().width;
        if (own > 0)
            page->setScale(0.85f * s.width / own);
        page->setPosition(0.5f * win.width + float(i - 1) * win.width, 0.5f * win.height);
        addChild(page, 1);
        pages_.push_back(page);
    }
    const float ph = pages_[0]->getContentSize().height * pages_[0]->getScaleY();
    setContentSize(Size(0.85f * s.width, ph));

    dim_ = ColorLayer::create(Color4B(0, 0, 0, 155), win.width, win.height);
    dim_->setPosition(0, 0);
    addChild(dim_, 0);

    const float f = 0.03f * s.height;
    const Vec2 page1 = pages_[0]->getPosition();
    auto close = Label::createWithTTF("Swipe Down to Close", "Bryant-RegularAlt.ttf", f);
    close->setAnchorPoint({0.5f, 0.5f});
    close->setTextColor(Color4B::white());
    // Midway between the page and the top of the screen (at least a line above the page): right
    // over the page it stood on the level panel's heading, which the veil lets show.
    const float pageTop = page1.y + 0.5f * ph;
    // With f = 20 and the screen top at 1000, a page ending at 700 gives max(720, 850) = 850; one
    // ending at 970 gives max(990, 985) = 990.
    close->setPosition(0.5f * win.width, std::max(pageTop + f, 0.5f * (pageTop + UITools::getTopOfScreen())));
    addChild(close, 1);
    pageLabel_ = Label::createWithTTF("1/9", "Bryant-RegularAlt.ttf", f);
    pageLabel_->setAnchorPoint({0.5f, 0.5f});
    pageLabel_->setTextColor(Color4B::white());
    // Likewise midway between the page and the window's foot (at least a line below the page): right
    // under the page it stood, with its arrows, on the tiles' amounts.
    const float pageFoot = page1.y - 0.5f * ph;
    pageLabel_->setPosition(0.5f * win.width, std::min(pageFoot - f, 0.5f * pageFoot));
    addChild(pageLabel_, 1);

    for (int side = -1; side <= 1; side += 2) {
        auto arrow = Sprite::createWithSpriteFrameName("SDarrowrightcyan.png");
        if (!arrow)
            continue;
        const float own = arrow->getContentSize().height;
        if (own > 0)
            arrow->setScale(f / own);
        arrow->setFlippedX(side < 0);
        // Taken after scaling, so that the arrow's inner edge lands two line heights from the
        // label's centre.
        const float half = 0.5f * arrow->getContentSize().width * arrow->getScaleX();
        arrow->setPosition(pageLabel_->getPositionX() + float(side) * (2.f * f + half),
                           pageLabel_->getPositionY());
        addChild(arrow, 1);
    }
    setVisible(false);
    return true;
}

// Runs from init and again from onEnter: the listener is built once, and the isRegistered test
// avoids adding it twice.
void SDHelpMenu::addEvents() {
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    }
    if (!listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void SDHelpMenu::onEnter() {
    Node::onEnter();
    addEvents();
}

bool SDHelpMenu::onTouchBegan(Touch* touch, Event*) {
    // The listener stays registered while the menu is hidden, so it has to refuse the touch here
    // or the level beneath would not get it.
    if (!touch || !isVisibleInTree())
        return false;
    start_ = touch->getLocation();
    return true;
}

void SDHelpMenu::swipeTo(const Vec2& at) {
    // Start minus current: a finger moving left gives a positive dx and brings the next page.
    // Sideways is tested first, so with swipe_ at 200 a drag of 210 left and 250 down turns the
    // page. An upward swipe closes too, as the sign of dy is dropped.
    const float dx = start_.x - at.x, dy = start_.y - at.y;
    if (dx >= swipe_)
        nextPage(this);
    else if (dx <= -swipe_)
        prevPage(this);
    else if (std::abs(dy) >= swipe_)
        setVisible(false);
}

void SDHelpMenu::onTouchMoved(Touch* touch, Event*) {
    if (!touch || paging_)
        return;
    const Vec2 at = touch->getLocation();
    // start_ stays put after a turn, so a finger still moving beyond the swipe distance turns
    // another page once the timer has cleared paging_.
    swipeTo(at);
    if (hinted_)
        return;
    const float dx = start_.x - at.x, dy = start_.y - at.y;
    // The slightest sideways drift decides the hint; "down" needs dx to be exactly 0, and a
    // straight upward drag gets no hint.
    if (dx < 0)
        suggestMovement("right");
    else if (dx > 0)
        suggestMovement("left");
    else if (dy > 0)
        suggestMovement("down");
}

void SDHelpMenu::onTouchEnded(Touch* touch, Event*) {
    hinted_ = false;
    if (paging_) {
        // A quick swipe turns one page, however far the finger went.
        paging_ = false;
        return;
    }
    if (touch)
        swipeTo(touch->getLocation());
}

void SDHelpMenu::nextPage(Node*) {
    if (currentPage_ >= kPages - 1 || paging_)
        return;
    paging_ = true;
    const Size win = Director::getInstance()->getWinSize();
    auto& current = pages_[size_t(currentPage_)];
    auto& next = pages_[size_t(currentPage_ + 1)];
    // Ends a nudge or an unfinished slide, which would pull the page against the new move.
    current->stopAllActions();
    // Pages further on were laid out several widths away; starting one width off makes both pages
    // travel the same distance in the same time.
    next->setPosition(1.5f * win.width, 0.5f * win.height);
    current->runAction(MoveTo::create(kTurnSeconds, Vec2(-0.5f * win.width, 0.5f * win.height)));
    next->runAction(MoveTo::create(kTurnSeconds, Vec2(0.5f * win.width, 0.5f * win.height)));
    ++currentPage_;
    updatePageLabel();
    scheduleOnce([this](float dt) { finishedPaging(dt); }, kTurnSeconds, kFinishKey);
}

// Mirror of nextPage: the current page leaves to the right. The check against 0 keeps currentPage_
// - 1 inside pages_.
void SDHelpMenu::prevPage(Node*) {
    if (currentPage_ <= 0 || paging_)
        return;
    paging_ = true;
    const Size win = Director::getInstance()->getWinSize();
    auto& current = pages_[size_t(currentPage_)];
    auto& previous = pages_[size_t(currentPage_ - 1)];
    current->stopAllActions();
    previous->setPosition(-0.5f * win.width, 0.5f * win.height);
    current->runAction(MoveTo::create(kTurnSeconds, Vec2(1.5f * win.width, 0.5f * win.height)));
    previous->runAction(MoveTo::create(kTurnSeconds, Vec2(0.5f * win.width, 0.5f * win.height)));
    --currentPage_;
    updatePageLabel();
    scheduleOnce([this](float dt) { finishedPaging(dt); }, kTurnSeconds, kFinishKey);
}

// Moves the current page a tenth of the swipe distance and back in 0.2 s. Both moves aim at fixed
// points around the window's centre, so the page ends centred wherever it began. An unknown
// direction counts as right.
void SDHelpMenu::suggestMovement(const std::string& direction) {
    hinted_ = true;
    ++nudges_;
    const float d = 0.1f * swipe_;
    Vec2 offset(d, 0);
    if (direction == "left")
        offset = Vec2(-d, 0);
    else if (direction == "up")
        offset = Vec2(0, d);
    else if (direction == "down")
        offset = Vec2(0, -d);
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(0.5f * win.width, 0.5f * win.height);
    auto nudge = Sequence::create(MoveTo::create(0.1f, centre + offset), MoveTo::create(0.1f, centre));
    nudge->setTag(kMoveTag);
    pages_[size_t(currentPage_)]->runAction(nudge);
}

void SDHelpMenu::updatePageLabel() {
    // Index 8 reads "9/9". The total is written out here and in init, so it has to follow kPages.
    pageLabel_->setString(std::to_string(currentPage_ + 1) + "/9");
}

void SDHelpMenu::finishedPaging(float) {
    paging_ = false;
}

void SDHelpMenu::showMenu() {
    setVisible(true);
}

void SDHelpMenu::closeMenu(Node*) {
    setVisible(false);
}
