#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/kit/GameMenuPiece.h"
#include "shell/ScreenPictures.h"

namespace engine {
class ColorLayer;
class Label;
class Menu;
class Sprite;
}  // namespace engine

// The pause menu of the mini-games: a dimmed backdrop, a box that grows out of the menu button to
// the window's centre, the title "Menu" and one text button per entry. Opening and closing take
// 0.25 s each; requests that do not fit the state (or come while it moves) are ignored.
class GameMenu : public engine::Node {
  public:
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr const char* kTitle = "Menu";
    static constexpr const char* kFont = "Bryant-RegularAlt.ttf";

    static std::shared_ptr<GameMenu> create(const std::vector<GameMenuPiece>& pieces);
    // The pictures a menu is made of, for the screens that open one.
    static ScreenPictures pictures();
    using Node::init;
    virtual bool init(const std::vector<GameMenuPiece>& pieces);

    // Opens from `point` (where the box comes from and goes back to).
    void showMenu(const engine::Vec2& point);
    // Closes back to the point of the last opening; the argument is not used.
    void hideMenu(const engine::Vec2& point = engine::Vec2());
    bool isMenuShown() const { return shown_; }
    // The pause button's move: shows the menu from the place of the menu that holds `sender` (the
    // button pressed), or hides it back there.
    void toggle(const engine::Node* sender);
    bool getIsMoving() const { return moving_; }

    // Relabels the entry with that index (the stored piece keeps its text).
    void setElementAtIndex(const std::string& text, int index);
    // Flip a switch and relabel its entry, found by the piece's stored text.
    void toggleSound();
    void toggleMusic(const std::string& musicFile);

    void showShaderLayer(float dt);
    void finishMoving(float dt);

    // Layout, as computed at creation.
    engine::Size getBoxSize() const { return boxSize_; }
    engine::Size getEntrySize() const { return entrySize_; }
    float getFontSize() const { return fontSize_; }
    float getContentHeight() const { return contentHeight_; }
    const engine::Vec2& getOrigin() const { return origin_; }
    engine::ColorLayer* getBackdrop() const { return backdrop_.get(); }
    engine::Sprite* getBox() const { return box_.get(); }
    engine::Node* getItemsNode() const {
        ensureItems();
        return items_.get();
    }
    engine::Menu* getButtonMenu() const {
        ensureItems();
        return buttons_.get();
    }
    engine::Label* getTitleLabel() const {
        ensureItems();
        return title_.get();
    }
    // The label of entry `index`; null out of range.
    engine::Label* getEntryLabel(int index) const;

  private:
    // The title, entries and their buttons, built once before their first use.
    void ensureItems() const;
    void buildItems();
    // The first piece whose stored text is one of the two, or -1.
    int findPiece(const char* on, const char* off) const;

    mutable bool itemsBuilt_ = false;
    bool shown_ = false;
    bool moving_ = false;
    std::vector<GameMenuPiece> pieces_;
    engine::Vec2 origin_;
    std::shared_ptr<engine::Node> items_;
    std::shared_ptr<engine::Menu> buttons_;
    std::shared_ptr<engine::ColorLayer> backdrop_;
    std::shared_ptr<engine::Sprite> box_;
    std::shared_ptr<engine::Label> title_;
    std::vector<std::shared_ptr<engine::Label>> labels_;
    engine::Size boxSize_, entrySize_;
    float fontSize_ = 0, contentHeight_ = 0;
};
