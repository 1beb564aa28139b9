#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "shell/frame/SettingsMenuItem.h"

namespace engine {
class ColorLayer;
class Label;
class MenuItemImage;
class MenuItemLabel;
class Event;
class Menu;
class Touch;
}  // namespace engine

// The slide-out settings panel: the sound and music switches, help, the frame's own entries, resetting
// the tips and the exit entry ("Log Out" or "Change User"). Help and exit hand over to the frame through
// two callbacks; an entry whose callback is empty only logs. While it is out the panel takes every
// touch: its empty area keeps it open, its top-right corner or anything outside closes it.
class SettingsMenu : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr const char* kShadowKey = "showShadowLayer";

    static std::shared_ptr<SettingsMenu> create(const std::vector<SettingsMenuItem>& items,
                                                Callback helpCallback, Callback exitCallback);
    using Node::init;
    virtual bool init(std::vector<SettingsMenuItem> items, Callback helpCallback, Callback exitCallback);
    void addEvents();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void showMenu(engine::Node* sender);
    void hideMenu(engine::Node* sender);
    void showShadowLayer(float dt);

    void setExitType(const std::string& type);
    std::string getExitType() const { return exitType_; }
    void setMusic(const std::string& music) { music_ = music; }
    const std::string& getMusic() const { return music_; }
    void setItemWithIndex(const std::string& text, int index);

    void toggleSound(engine::Node* sender);
    void toggleMusic(engine::Node* sender);
    void openHelp(engine::Node* sender);
    void resetTips(engine::Node* sender);
    void logOutOfAccount(engine::Node* sender);

    const std::vector<SettingsMenuItem>& getItems() const { return items_; }
    engine::Menu* getLabelMenu() const { return labelMenu_.get(); }
    engine::Menu* getIconMenu() const { return iconMenu_.get(); }
    engine::ColorLayer* getShadowLayer() const { return shadowLayer_.get(); }
    float getRowHeight() const { return rowHeight_; }

  private:
    int findEntry(const char* a, const char* b) const;

    std::vector<SettingsMenuItem> items_;
    std::string music_;
    std::string exitType_ = "Log Out";
    Callback helpCallback_;
    Callback exitCallback_;
    float rowHeight_ = 0.f;
    std::shared_ptr<engine::Menu> labelMenu_;
    std::shared_ptr<engine::Menu> iconMenu_;
    // Each entry's text, its item and its icon, in the entries' order.
    std::vector<std::shared_ptr<engine::Label>> texts_;
    std::vector<std::shared_ptr<engine::MenuItemLabel>> textItems_;
    std::vector<std::shared_ptr<engine::MenuItemImage>> icons_;
    std::shared_ptr<engine::ColorLayer> shadowLayer_;
};
