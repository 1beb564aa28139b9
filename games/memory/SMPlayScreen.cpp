/*
 * Runs the table of the memory game for its subclasses: it builds the pieces, judges taps and lets
 * the player leave. initScreen has to come first, because the add helpers lay out by the window
 * size it stores and addMenus words its entries by the sound switches it reads. A tap goes from
 * onTouchBegan through handleUserTouch to the grid, and once two cards are up the subclass gets
 * correctMove or incorrectMove. Whether a banner or the rules picture is visible is itself the
 * state that decides what the next tap means.
 */
#include "games/memory/SMPlayScreen.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "games/arcade/ArcadeScreen.h"
#include "games/kit/GameMenu.h"
#include "games/memory/SMCard.h"
#include "games/memory/SMCardGrid.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

bool SMPlayScreen::initScreen() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    const Size win = Director::getInstance()->getWinSize();
    W_ = win.width;
    H_ = win.height;
    design_ = UITools::getScaleScreen();
    soundOn_ = SoundManager::getSoundState();
    musicOn_ = SoundManager::getMusicState();
    // Only touch begins count; moving or lifting the finger does nothing.
    ArcadeScreen::addEvents(*this, {[this](Touch* t, Event* e) { return onTouchBegan(t, e); },
                                    [this](Touch* t, Event* e) { onTouchMoved(t, e); },
                                    [this](Touch* t, Event* e) { onTouchEnded(t, e); },
                                    [this](Touch* t, Event* e) { onTouchCancelled(t, e); },
                                    [this](KeyCode key, Event* e) { onKeyReleased(key, e); }});
    return true;
}

void SMPlayScreen::addBackground(const Size& boardSize) {
    background_ = NodeTools::pictureOrEmpty("SMBG.png");
    NodeTools::stretchTo(*background_, W_, H_);
    background_->setPosition(W_ / 2, H_ / 2);
    addChild(background_, 1);
    board_ = NodeTools::pictureOrEmpty("SMgameboard.png");
    NodeTools::stretchTo(*board_, boardSize.width, boardSize.height);
    board_->setPosition(W_ / 2, H_ / 2);
    addChild(board_, 2);
}

void SMPlayScreen::addBanners(const std::string& matchFile, const std::string& missFile, float width) {
    matchBanner_ = NodeTools::pictureOrEmpty(matchFile);
    NodeTools::scaleToWidth(*matchBanner_, width);
    // The miss banner takes over this scale instead of being fitted to the width itself, so the
    // two pictures keep their relative size.
    const float scale = matchBanner_->getScaleX();
    // Half the scaled width past the edge is just out of sight: on a window 1000 wide, a banner
    // scaled to 600 waits with its centre at x = -300, and an equally wide miss banner at 1300.
    matchHome_ = Vec2(-matchBanner_->getContentSize().width * scale / 2, H_ / 2);
    matchBanner_->setPosition(matchHome_);
    matchBanner_->setVisible(false);
    matchBanner_->setName("matchBanner");
    addChild(matchBanner_, kBannerZOrder);

    missBanner_ = NodeTools::pictureOrEmpty(missFile);
    missBanner_->setScale(scale);
    missHome_ = Vec2(W_ + missBanner_->getContentSize().width * scale / 2, H_ / 2);
    missBanner_->setPosition(missHome_);
    missBanner_->setVisible(false);
    missBanner_->setName("missBanner");
    addChild(missBanner_, kBannerZOrder);
}

void SMPlayScreen::addMenus(int menuZOrder, int buttonZOrder) {
    gameMenu_ = GameMenu::create({
        {GameMenuPiece::kKeepPlaying, [this](Node* sender) { toggleMenu(sender); }},
        {GameMenuPiece::soundText(soundOn_), [this](Node* sender) { toggleSound(sender); }},
        {GameMenuPiece::musicText(musicOn_), [this](Node* sender) { toggleMusic(sender); }},
        {"Help me out!", [this](Node* sender) { toggleRules(sender); }},
        {"Exit to Setup", [this](Node* sender) { menuExitCall(sender); }},
    });
    if (gameMenu_)
        addChild(gameMenu_, menuZOrder);

    // The menu's offset from the left and bottom edges: on a window 1000 wide, 100 on a tall
    // screen and 50 otherwise.
    const float m = (UITools::getIsTall() ? 0.1f : 0.05f) * W_;
    if (auto item = MenuItemImage::create("menubtn.png", "menubtn.png",
                                          [this](Node* sender) { toggleMenu(sender); })) {
        if (item->getContentSize().width > 0)
            NodeTools::scaleToWidth(*item, 0.1f * W_);
        auto menu = Menu::create({item});
        menu->setPosition(m, m);
        menu->setName("menuButton");
        menuButton_ = item.get();
        addChild(menu, buttonZOrder);
    }

    if (auto item = MenuItemImage::create("SMrules.png", "SMrules.png",
                                          [this](Node* sender) { toggleRules(sender); })) {
        if (item->getContentSize().width > 0)
            NodeTools::scaleToWidth(*item, 0.9f * W_);
        // The rules picture is itself a button, so tapping it calls toggleRules and closes it
        // again. Z-order 99 puts it over the cards and banners.
        rules_ = Menu::create({item});
        rules_->setPosition(W_ / 2, H_ / 2);
        rules_->setVisible(false);
        rules_->setName("rules");
        addChild(rules_, 99);
    }
}

void SMPlayScreen::addEndButtons() {
    auto exit = MenuItemImage::create("SMgameexitbtn.png", "SMgameexitbtnfade.png",
                                      [this](Node* sender) { menuExitCall(sender); });
    auto replay = MenuItemImage::create("SMreplaybtn.png", "SMreplaybtnfade.png",
                                        [this](Node* sender) { menuContinueCall(sender); });
    if (!exit || !replay)
        return;
    // Both buttons share the scale worked out from the replay picture: 700 wide on a window of
    // 1000 gives 350 / 700 = 0.5. Without a width the scale stays 1, which avoids dividing by
    // zero.
    const float width = replay->getContentSize().width;
    const float scale = width > 0 ? 0.35f * W_ / width : 1.f;
    exit->setScale(scale);
    replay->setScale(scale);
    endButtons_ = Menu::create({exit, replay});
    endButtons_->alignItemsHorizontallyWithPadding(0.1f * W_);
    endButtons_->setPosition(W_ / 2, 0.15f * H_);
    endButtons_->setVisible(false);
    endButtons_->setName("endButtons");
    addChild(endButtons_, 10);
}

bool SMPlayScreen::addGrid(int cards) {
    grid_ = SMCardGrid::create(cards);
    if (!grid_)
        return false;
    addChild(grid_, 10);
    grid_->buildCardGrid();
    return true;
}

void SMPlayScreen::addExplosion(int particles) {
    auto burst = ParticleSystem::createExplosion();
    if (!burst)
        return;
    burst->setSpriteFrame(SMCard::kBack);
    burst->setTotalParticles(particles);
    burst->setStartSize(0.15f * W_);
    burst->setEndSize(0.1f * W_);
    // No member keeps the burst, so it has to remove itself when it is done. Its z-order of 8 is
    // above the board and behind the cards.
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(W_ / 2, H_ / 2);
    burst->setName("explosion");
    addChild(burst, 8);
}

// This class never creates endPanel_ or endLabel_; a subclass that wants them sets them first, and
// a piece that is null is skipped.
void SMPlayScreen::showEndPieces(const std::string& text) {
    if (endPanel_)
        endPanel_->setVisible(true);
    if (endLabel_) {
        endLabel_->setString(text);
        endLabel_->setVisible(true);
    }
    if (endButtons_)
        endButtons_->setVisible(true);
}

void SMPlayScreen::resetBanner(Sprite& banner, const Vec2& home) {
    // Old actions stop before the banner goes home, or an unfinished move would drag it away
    // again.
    banner.stopAllActions();
    banner.setRotation(0);
    banner.setPosition(home);
    banner.setVisible(true);
}

// Nothing hides the banner after its flight: it rests at x = 2 * W_, out of view but still marked
// visible, until a later tap on the board sends it home.
void SMPlayScreen::flyAcross(Sprite& banner, const Vec2& home) {
    resetBanner(banner, home);
    banner.runAction(Sequence::create(MoveTo::create(1.0f, Vec2(W_ / 2, H_ / 2)),
                                      MoveTo::create(1.5f, Vec2(2 * W_, H_ / 2))));
}

void SMPlayScreen::slideInWobbling(Sprite& banner, const Vec2& home, float seconds) {
    resetBanner(banner, home);
    // The slide and the wobble run at the same time. The turns add up to -10 + 20 - 10 = 0, so the
    // banner ends level after about 1.5 s, however long the slide takes.
    banner.runAction(MoveTo::create(seconds, Vec2(W_ / 2, H_ / 2)));
    banner.runAction(Sequence::create(RotateTo::create(0.001f, 0), RotateBy::create(0.5f, -10),
                                      RotateBy::create(0.5f, 20), RotateBy::create(0.5f, -10)));
}

// --- Touches -------------------------------------------------------------------------------------------

bool SMPlayScreen::onTouchBegan(Touch* touch, Event*) {
    // The board sleeps under the pause menu and the rules, and once the screen is left.
    if (!touch || SceneManager::isLeaving(this) || (gameMenu_ && gameMenu_->isMenuShown()) ||
        (rules_ && rules_->isVisible()))
        return true;
    // The two missed cards stay up until this tap. They are turned back before nextTurn, and the
    // return keeps the same tap from picking a card.
    if (missBanner_ && missBanner_->isVisible()) {
        if (grid_)
            grid_->flipCardsDown();
        missBanner_->setVisible(false);
        nextTurn();
        return true;
    }
    // The match banner does not use up the tap: it is cleared away, even in mid-flight, and the
    // tap goes on to the cards.
    if (matchBanner_ && matchBanner_->isVisible()) {
        matchBanner_->stopAllActions();
        matchBanner_->setVisible(false);
        matchBanner_->setPosition(matchHome_);
    }
    handleUserTouch(touch);
    return true;
}

void SMPlayScreen::handleUserTouch(Touch* touch) {
    // A pair is judged only when a touched card brings the number turned up to exactly two; a tap
    // beside the cards or on the first card ends here.
    if (!grid_ || !grid_->checkCardTouched(touch->getLocation()) || grid_->getCardsFlipped() != 2)
        return;
    if (grid_->checkMatch()) {
        // The pair is credited before the cards left are counted, so lastPairFound runs after the
        // last correctMove.
        correctMove();
        if (grid_->getNumCardsLeft() == 0)
            lastPairFound();
    } else {
        incorrectMove();
    }
}

// --- Menu and keys -------------------------------------------------------------------------------------

void SMPlayScreen::toggleMenu(Node* sender) {
    if (gameMenu_)
        gameMenu_->toggle(sender);
}

void SMPlayScreen::toggleSound(Node*) {
    soundOn_ = !soundOn_;
    if (gameMenu_)
        gameMenu_->toggleSound();
}

void SMPlayScreen::toggleMusic(Node*) {
    musicOn_ = !musicOn_;
    if (gameMenu_)
        gameMenu_->toggleMusic(kMusic);
}

void SMPlayScreen::toggleRules(Node*) {
    if (rules_)
        rules_->setVisible(!rules_->isVisible());
}

void SMPlayScreen::menuExitCall(Node*) {
    if (!SceneManager::beginLeaving(this))
        return;
    leave(false);
}

void SMPlayScreen::menuContinueCall(Node*) {
    if (!SceneManager::beginLeaving(this))
        return;
    leave(true);
}

void SMPlayScreen::onKeyReleased(KeyCode key, Event*) {
    // beginLeaving is asked last because it claims the leaving flag. Asked earlier, it would mark
    // the screen as left on any key, or during a transition, with no scene change to follow. The
    // back key does not go through leave.
    if (key != KeyCode::BACK || SceneManager::getIsTransition() || !SceneManager::beginLeaving(this))
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

bool SMPlayScreen::getLeaving() const {
    return SceneManager::isLeaving(this);
}
