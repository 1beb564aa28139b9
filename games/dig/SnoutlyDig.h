/*
 * Holds the state of a level in play and declares the steps a move goes through.
 * moveSnoutlyToBlock() starts a move: it locks input, digs the tile, settles its price with the
 * meter and starts the walk. Timers then run the effects that belong to the arrival, and
 * finishMoving() unlocks input and tests for a loss. The steps pass little to each other and share
 * currentTile_ and direction_ instead, so these must be up to date before a timer reads them.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/dig/SDBlock.h"
#include "shell/ScreenPictures.h"

class GameMenu;
class MagicArrow;
class SDGameInfo;
class SDHelpMenu;
class SDLevelBuilder;
class Snoutly;
namespace engine {
class Event;
class Menu;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace engine

// One dig level being played ("Dig"): the mascot digs from the surface down to the artifact within
// the level's budget. The moves and special tiles live in SnoutlyDigMoves.cpp.
class SnoutlyDig : public engine::Node {
  public:
    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<SnoutlyDig> create();
    using Node::init;
    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
    virtual void onTouchCancelled(engine::Touch*, engine::Event*) {}
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    virtual void proceedToNextLev(float dt);

    void showGameMenu(engine::Node* sender);
    void showHelpMenu(engine::Node* sender);
    // Shows the help pages, built the first time (null from getHelpMenu() until then).
    void openHelpMenu();
    void toggleSound(engine::Node* sender);
    void toggleMusic(engine::Node* sender);
    void menuResetCallback(engine::Node* sender);
    void menuNextCallback(engine::Node* sender);
    void menuExitCallback(engine::Node* sender);
    void placeArtifact(float dt);
    void addEvents();

    void gameWon(float dt);
    void wonRound(float dt);
    void displayBonusMenu(float dt);
    bool isGameLost(float dt);
    void gameLost(float dt);
    void stampAnimation(bool won);
    void displayLoseMenu(float dt);
    static std::string insertDecimal(int cents) { return SDBlock::insertDecimal(cents); }

    // Moves and special tiles.
    void moveSnoutlyToBlock(SDBlock* tile);
    // Gathers the facts about the tile, the mascot and the meter and leaves the verdict to
    // SDPlayRules. It does not look at inputEnabled_; moveSnoutlyToBlock() tests that itself.
    bool isTileDiggable(SDBlock* tile);
    // Both tiles must be non-null, since their coordinates are read without a check.
    static std::string getDirection(SDBlock* from, SDBlock* to);
    void digBlock(SDBlock* tile);
    // Flies the coins from the current tile to the meter; moleThief() flies them the other way.
    // Neither changes the balance.
    void goldBlock(float seconds);
    void animateSnoutlySurfaceWalkTo(float seconds);
    void animateSnoutlyStandardWalkTo(float seconds);
    void orientSnoutlyToBlock(SDBlock* tile);
    void moleThief(float seconds);
    // The argument of magmaMutton(), penguinHelper(), wormHole() and finishMoving() is ignored;
    // their timing comes from the timer that calls them.
    void magmaMutton(float dt);
    void penguinHelper(float dt);
    void wormHole(float dt);
    void finishMoving(float dt);
    void smokeBitsAtLocation(const engine::Vec2& point);
    void dirtBits(float seconds);
    void updateAdjBlockEdges(SDBlock* tile);
    void moveMagicArrow(int step);
    void removeMagicArrow();

    // Draws of the dirt bits' offsets; tests hand in scripted draws.
    static void setDraw(SDBlock::Draw draw);

    // For tests and the host's checks.
    static constexpr const char* kLoadFailedText = "This level could not be loaded.";
    static constexpr const char* kMeterName = "SDInfo";
    static constexpr const char* kPauseButtonName = "pauseButton";
    Snoutly* getSnoutly() const { return snoutly_.get(); }
    SDLevelBuilder* getLevelBuilder() const { return builder_.get(); }
    SDGameInfo* getGameInfo() const;
    SDBlock* getCurrentTile() const { return currentTile_; }
    engine::Sprite* getArtifact() const { return artifact_.get(); }
    engine::Menu* getApprovedStamp() const { return approved_.get(); }
    engine::Menu* getBonusStamp() const { return bonus_.get(); }
    engine::Menu* getCancelledStamp() const { return cancelled_.get(); }
    engine::Sprite* getBigStamp() const { return bigStamp_.get(); }
    GameMenu* getGameMenu() const { return gameMenu_.get(); }
    SDHelpMenu* getHelpMenu() const { return helpMenu_.get(); }
    int getLevelNum() const { return level_; }
    bool isWon() const { return won_; }
    bool isLost() const { return lost_; }
    bool isLeaving() const;
    bool isAllDone() const { return allDone_; }
    bool isInputEnabled() const { return inputEnabled_; }
    int getTutorialStep() const { return tutorialStep_; }
    const std::string& getLastDirection() const { return direction_; }

  private:
    void showLoadFailure(float W, float H);
    std::shared_ptr<engine::Menu> stampButton(const std::string& frame, void (SnoutlyDig::*callback)(Node*));
    void wobble(float step);
    std::string musicFile() const;
    int world() const;

    std::shared_ptr<Snoutly> snoutly_;
    // False from an accepted move until finishMoving(), so a second tap cannot start a move while
    // one is running.
    bool inputEnabled_ = true;
    std::shared_ptr<SDLevelBuilder> builder_;
    std::shared_ptr<engine::Sprite> artifact_;
    // One sprite serves every dig, so digBlock() stops its actions and restores its opacity first.
    std::shared_ptr<engine::Sprite> shovel_;
    // Shared by goldBlock() and moleThief(), so a new flight replaces one still under way.
    std::shared_ptr<engine::Sprite> coins_;
    std::shared_ptr<engine::ParticleSystem> glow_;
    std::shared_ptr<engine::Menu> approved_;
    std::shared_ptr<engine::Menu> bonus_;
    std::shared_ptr<engine::Menu> cancelled_;
    std::shared_ptr<engine::Sprite> bigStamp_;
    std::shared_ptr<GameMenu> gameMenu_;
    std::shared_ptr<SDHelpMenu> helpMenu_;
    std::shared_ptr<SDGameInfo> gameInfo_;
    // The two pointers of the tutorial, named "topArrow" and "botArrow".
    std::shared_ptr<MagicArrow> topArrow_;
    std::shared_ptr<MagicArrow> botArrow_;
    int level_ = 1;
    bool won_ = false;
    bool lost_ = false;
    bool allDone_ = false;
    SDBlock* currentTile_ = nullptr;  // a tile of builder_'s grid, which outlives every use
    // Holds "start" only until orientSnoutlyToBlock() turns it into "down"; penguinHelper() reads
    // it later to choose its target.
    std::string direction_;
    // 1000 means that taps are not compared with the tutorial; other values are the step whose
    // target is awaited.
    int tutorialStep_ = 1000;
    // A grid column in x and a row in y, not a position on screen.
    engine::Vec2 tutorialTarget_;
    float W_ = 0, H_ = 0, sw_ = 0, sh_ = 0;
};
