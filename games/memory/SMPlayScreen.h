#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/Event.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Menu;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace engine
class GameMenu;
class SMCardGrid;
class SMPlayer;

// What the two memory games share: the background and board, the two banners that wait off-screen,
// the pause menu and its button, the rules picture, the end panel's buttons, the explosion, and the
// touch rule: while the miss banner shows, a tap only turns the two cards back; otherwise a tap hides
// the match banner and turns the card under it. The screen leaves once, by exit, replay or back key.
class SMPlayScreen : public engine::Node {
  public:
    static constexpr const char* kMusic = "Go Cart.mp3";
    static constexpr const char* kFont = "Bryant-Bold.ttf";
    static constexpr int kBannerZOrder = 11;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
    virtual void onTouchCancelled(engine::Touch*, engine::Event*) {}
    virtual void handleUserTouch(engine::Touch* touch);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    virtual void correctMove() = 0;
    virtual void incorrectMove() = 0;
    virtual void nextTurn() = 0;

    void toggleMenu(engine::Node* sender);
    void toggleSound(engine::Node* sender);
    void toggleMusic(engine::Node* sender);
    void toggleRules(engine::Node* sender);
    void menuExitCall(engine::Node* sender);
    void menuContinueCall(engine::Node* sender);

    // What tests and the screen's owner read.
    SMCardGrid* getGrid() const { return grid_.get(); }
    const std::vector<std::shared_ptr<SMPlayer>>& getPlayers() const { return players_; }
    SMPlayer* getCurrentPlayer() const { return currentPlayer_; }
    engine::Sprite* getMatchBanner() const { return matchBanner_.get(); }
    engine::Sprite* getMissBanner() const { return missBanner_.get(); }
    const engine::Vec2& getMatchBannerHome() const { return matchHome_; }
    const engine::Vec2& getMissBannerHome() const { return missHome_; }
    engine::Sprite* getBoard() const { return board_.get(); }
    engine::Sprite* getEndPanel() const { return endPanel_.get(); }
    engine::Label* getEndLabel() const { return endLabel_.get(); }
    engine::Menu* getEndButtons() const { return endButtons_.get(); }
    engine::Menu* getRules() const { return rules_.get(); }
    GameMenu* getGameMenu() const { return gameMenu_.get(); }
    engine::Node* getMenuButton() const { return menuButton_; }
    bool getLeaving() const;
    bool getEnded() const { return ended_; }

  protected:
    // Node init, the window sizes, the sound switches, the touch and key listeners.
    bool initScreen();
    // "SMBG.png" over the window and the board stretched to the size, both centred.
    void addBackground(const engine::Size& boardSize);
    // The two banners scaled to the width, the match banner waiting off the left edge and the miss
    // banner off the right, both hidden.
    void addBanners(const std::string& matchFile, const std::string& missFile, float width);
    // The pause menu, its button and the rules picture.
    void addMenus(int menuZOrder, int buttonZOrder);
    // Exit and replay in one row under the end panel, hidden.
    void addEndButtons();
    // The grid at z-order 10, dealt.
    bool addGrid(int cards);
    // A burst of card backs from the window's centre.
    void addExplosion(int particles);
    // Shows the end panel's buttons and label with the text.
    void showEndPieces(const std::string& text);

    // The match banner: from its waiting place to the centre in 1 s, then off to the right in 1.5 s.
    void flyAcross(engine::Sprite& banner, const engine::Vec2& home);
    // A banner from its waiting place to the centre in `seconds`, wobbling, where it stays.
    void slideInWobbling(engine::Sprite& banner, const engine::Vec2& home, float seconds);
    // The banner stopped, at its waiting place, shown.
    void resetBanner(engine::Sprite& banner, const engine::Vec2& home);
    // Called after a pair was found with no cards left.
    virtual void lastPairFound() = 0;
    // Exit (false) or replay (true), after the leaving flag was set.
    virtual void leave(bool replay) = 0;

    float W_ = 0, H_ = 0;
    engine::Size design_;
    bool soundOn_ = true, musicOn_ = true;
    bool ended_ = false;
    std::shared_ptr<SMCardGrid> grid_;
    std::vector<std::shared_ptr<SMPlayer>> players_;
    SMPlayer* currentPlayer_ = nullptr;
    std::shared_ptr<engine::Sprite> background_, board_;
    std::shared_ptr<engine::Sprite> matchBanner_, missBanner_;
    engine::Vec2 matchHome_, missHome_;
    std::shared_ptr<engine::Sprite> endPanel_;
    std::shared_ptr<engine::Label> endLabel_;
    std::shared_ptr<engine::Menu> endButtons_;
    std::shared_ptr<engine::Menu> rules_;
    std::shared_ptr<GameMenu> gameMenu_;
    engine::Node* menuButton_ = nullptr;
};
