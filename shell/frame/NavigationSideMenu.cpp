/*
 * Builds a panel from one list of records as two parallel menus, texts and icons, and slides it by
 * its x position. The sign of x is the open state: below zero the panel is away, from zero up it
 * is in view. isMoving_ bars a second slide until finishMoving, scheduled for the length of the
 * slide, clears it. Touches come through the listener that create adds after init, and
 * onTouchBegan decides between closing, going home and telling the owner.
 */
#include "shell/frame/NavigationSideMenu.h"

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/MenuItemLabel.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/AppLogo.h"
#include "shell/frame/SettingsMenu.h"
#include "shell/frame/SlideOutPanel.h"

using namespace engine;

std::shared_ptr<NavigationSideMenu> NavigationSideMenu::create(const std::vector<SideMenuItem>& items,
                                                               OutsideTap outsideTap) {
    auto menu = createNode<NavigationSideMenu>(items);
    if (menu) {
        // Set before addEvents, so the handler is in place by the time touches can arrive.
        menu->outsideTap_ = std::move(outsideTap);
        menu->addEvents();
    }
    return menu;
}

// Works without a menu instance. With a panel 1000 high and 5 rows, each row gets 0.7 * 1000 / 5 =
// 140 and the font size is 42; zero rows give a height of 0 instead of a division by zero.
Label::TextSpec NavigationSideMenu::rowFont(size_t rows) {
    // The rows share seven tenths of the panel's height.
    const Size P = SlideOutPanel::panelSize();
    const float r = rows == 0 ? 0.f : 0.7f * P.height / static_cast<float>(rows);
    return {"",
            "Archer-Semibold.otf",
            0.3f * r,
            Size(0.5f * P.width, r),
            TextHAlignment::LEFT,
            TextVAlignment::CENTER};
}

bool NavigationSideMenu::init(std::vector<SideMenuItem> items) {
    if (!Node::init())
        return false;
    items_ = std::move(items);
    labelMenu_ = Menu::create();
    iconMenu_ = Menu::create();

    const Size P = SlideOutPanel::build(*this, "coinwickLogo");

    // An empty list shows the logo and no rows.
    const Label::TextSpec row = rowFont(items_.size());
    const float r = row.dimensions.height;
    const Size T = row.dimensions;
    // indentItems takes its shift from this height, so it has to be set before that call.
    rowSize_ = Size(0.2f * P.width, r);
    for (const auto& item : items_) {
        auto label =
            Label::createWithTTF(item.label, row.fontName, row.fontSize, T, row.hAlignment, row.vAlignment);
        label->setTextColor(Color4B(88, 89, 91, 255));
        label->setOpacity(255);
        auto text = MenuItemLabel::create(label, item.callback);
        text->setName(item.label);
        labelMenu_->addChild(text);
        auto icon = MenuItemImage::createWithSpriteFrameNames(item.image, item.selectedImage, item.callback);
        // Scales the icon to the row height: a frame 70 high in a row of 140 gets scale 2. A frame
        // without height keeps its scale, which avoids dividing by zero.
        const float h = icon->getContentSize().height;
        if (h > 0)
            icon->setScale(r / h);
        icon->setName(item.label);
        icon->setOpacity(255);
        iconMenu_->addChild(icon);
    }
    labelMenu_->alignItemsVertically();
    labelMenu_->setPosition(r, -0.1f * P.height);
    addChild(labelMenu_, 3);
    iconMenu_->alignItemsVertically();
    // Puts the icons left of the texts. For a panel 600 by 1000 with 5 rows, the texts sit at x
    // 140 and the icons at 140 - 150 - 84 = -94.
    iconMenu_->setPosition(labelMenu_->getPositionX() - 0.5f * T.width - 0.6f * r, -0.1f * P.height);
    addChild(iconMenu_, 2);

    shadowLayer_ = SlideOutPanel::addShadow(*this);

    indentItems();
    return true;
}

// Shifts every row except three top-level ones right by half a row height, in both columns so that
// text and icon stay together. The rows are told apart by the exact label stored as node name, so
// renaming "Home" would indent it. The shift adds to the current x: run this once, after the rows
// are aligned.
void NavigationSideMenu::indentItems() {
    for (Menu* column : {labelMenu_.get(), iconMenu_.get()}) {
        for (const auto& entry : column->getChildren()) {
            const std::string& name = entry->getName();
            if (name == "Change Player" || name == "Home" || name == "Options")
                continue;
            entry->setPositionX(entry->getPositionX() + 0.5f * rowSize_.height);
        }
    }
}

void NavigationSideMenu::addEvents() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void NavigationSideMenu::showMenu() {
    if (getPositionX() >= 0.f || isMoving_)
        return;
    SoundManager::playSound(kSwipeSound);
    isMoving_ = true;
    setVisible(true);
    runAction(MoveTo::create(kSlideSeconds, Vec2(0.5f * getContentSize().width, getPositionY())));
    scheduleOnce([this](float dt) { finishMoving(dt); }, kSlideSeconds, "finishMoving");
}

// Returns true only if a slide really began, which hideMenuThenShowMenu relies on. The closing
// Hide makes the panel invisible, and onTouchBegan then lets touches through.
bool NavigationSideMenu::startHiding() {
    if (getPositionX() < 0.f || isMoving_)
        return false;
    shadowLayer_->setVisible(false);
    isMoving_ = true;
    const float w = Director::getInstance()->getWinSize().width;
    runAction(Sequence::create(MoveTo::create(kSlideSeconds, Vec2(-w, getPositionY())), Hide::create()));
    scheduleOnce([this](float dt) { finishMoving(dt); }, kSlideSeconds, "finishMoving");
    return true;
}

void NavigationSideMenu::hideMenu() {
    // Repeats the test of startHiding so that the sound plays only when a slide will follow.
    if (getPositionX() < 0.f || isMoving_)
        return;
    SoundManager::playSound(kSwipeSound);
    startHiding();
}

// Plays no swipe of its own, as the settings menu plays one when it opens.
void NavigationSideMenu::hideMenuThenShowMenu(SettingsMenu* settings) {
    if (!startHiding())
        return;
    if (settings)
        settings->showMenu(this);
}

// Runs after slides in both directions, so it must work out from the panel's state whether the
// shadow belongs on screen.
void NavigationSideMenu::finishMoving(float) {
    isMoving_ = false;
    SlideOutPanel::coverWindow(*this, *shadowLayer_);
    // The hide's last step may still be due in this frame: a menu on its way out shows no shadow.
    shadowLayer_->setVisible(isVisible() && getPositionX() >= 0.f);
}

// False lets the touch go on; true claims it, and the swallowing listener keeps it from those
// below.
bool NavigationSideMenu::onTouchBegan(Touch* touch, Event*) {
    if (goingHome_ || !isVisible())
        return false;
    const Size size = getContentSize();
    const Vec2 at = convertTouchToNodeSpace(*touch);
    if (Rect(0.3f * size.width, 0.4f * size.height, 0.2f * size.width, 0.1f * size.height)
            .containsPoint(at)) {
        hideMenu();
        return true;
    }
    if (auto logo = getChildByName("coinwickLogo")) {
        if (logo->getBoundingBox().containsPoint(at)) {
            // Set before the scene change so that a second tap cannot start another one; it is not
            // cleared again.
            goingHome_ = true;
            SceneManager::runHome();
            return true;
        }
    }
    // Without a background there is no telling inside from outside, so the touch is kept and
    // nothing closes.
    auto bg = getChildByName("bg");
    if (!bg)
        return true;
    if (bg->getBoundingBox().containsPoint(at))
        return true;
    // The panel does not close itself here; with no callback the touch is just swallowed.
    if (outsideTap_)
        outsideTap_(this);
    return true;
}
