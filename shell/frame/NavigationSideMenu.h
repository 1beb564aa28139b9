#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "shell/frame/SideMenuItem.h"

namespace engine {
class ColorLayer;
class Event;
class Menu;
class Touch;
}  // namespace engine

class SettingsMenu;

// The slide-out navigation panel: the app logo on top and one row per record (icon, text). A row
// calls its record's callback; the logo goes home; the panel's top-right corner or a touch outside
// it closes it. While it is out a translucent shadow covers the window and the panel takes every
// touch, so nothing beneath reacts.
class NavigationSideMenu : public engine::Node {
  public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr const char* kSwipeSound = "menuswipe.mp3";

    // `outsideTap` is told of a touch beside the panel (its screen closes the menu then).
    using OutsideTap = std::function<void(NavigationSideMenu*)>;
    // The font its rows' texts are laid out in, for a menu of that many rows.
    static engine::Label::TextSpec rowFont(size_t rows);
    static std::shared_ptr<NavigationSideMenu> create(const std::vector<SideMenuItem>& items,
                                                      OutsideTap outsideTap = {});
    using Node::init;
    virtual bool init(std::vector<SideMenuItem> items);
    void addEvents();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void showMenu();
    void hideMenu();
    // Slides this panel out and the settings menu in at the same moment.
    void hideMenuThenShowMenu(SettingsMenu* settings);
    void finishMoving(float dt);
    bool getIsMoving() const { return isMoving_; }
    bool getGoingHome() const { return goingHome_; }

    const std::vector<SideMenuItem>& getItems() const { return items_; }
    engine::Menu* getLabelMenu() const { return labelMenu_.get(); }
    engine::Menu* getIconMenu() const { return iconMenu_.get(); }
    engine::ColorLayer* getShadowLayer() const { return shadowLayer_.get(); }
    const engine::Size& getRowSize() const { return rowSize_; }

  private:
    OutsideTap outsideTap_;
    void indentItems();
    bool startHiding();

    bool goingHome_ = false;
    bool isMoving_ = false;
    engine::Size rowSize_;
    std::vector<SideMenuItem> items_;
    std::shared_ptr<engine::Menu> labelMenu_;
    std::shared_ptr<engine::Menu> iconMenu_;
    std::shared_ptr<engine::ColorLayer> shadowLayer_;
};
