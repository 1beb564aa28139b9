/*
 * Runs the memory game for a single player, with points, a move counter and a high score kept
 * through DataManager. init() loads the best score before it builds the labels, then creates the
 * player panel and lastly the grid, which is told whose moves it reports. Each pair or miss
 * changes the score and moves_ in correctMove() or incorrectMove(). endGameSequence() shows the
 * result once, adds the score to the pig points and saves a new best.
 */
#include "games/memory/SMOnePlayer.h"

#include <cstdio>

#include "api/GenericData.h"
#include "api/PlayerData.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "data/DataQueueItem.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "games/arcade/ArcadeScreen.h"
#include "games/kit/GameMenu.h"
#include "games/memory/SMCardGrid.h"
#include "games/memory/SMPlayer.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

std::shared_ptr<Scene> SMOnePlayer::scene() {
    return engine::sceneHolding<SMOnePlayer>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<SMOnePlayer> SMOnePlayer::create() {
    return createNode<SMOnePlayer>();
}

// Gives an empty string when there is no manager or no player. In the parent section the parent's
// player is used in place of the current one.
std::string SMOnePlayer::playerName() {
    auto manager = DataManager::getInstance();
    if (!manager)
        return "";
    auto player =
        SceneManager::getIsParentSection() ? manager->getParentPlayer() : manager->getCurrentPlayer();
    return player ? player->playername : "";
}

void SMOnePlayer::saveHighScore(int score) {
    auto manager = DataManager::getInstance();
    if (!manager)
        return;
    // Sixteen characters are enough for a 32-bit int: at most ten digits, a sign and the closing
    // zero.
    char value[16];
    std::snprintf(value, sizeof value, "%d", score);
    manager->queueDataAction(
        DataQueueItem(DM_ACTION(updateGame), {playerName(), kGame, kHighScoreKey, value}, 2));
}

// The stored value wins over the one on the device, even when it is lower: "120" stored and 300 on
// the device give 120. The device's score counts only if nothing is stored.
void SMOnePlayer::loadHighScore() {
    auto settings = Settings::shared();
    const int local = settings ? settings->getInt(kHighScoreKey, 0) : 0;
    auto manager = DataManager::getInstance();
    const std::string stored =
        manager ? manager->getGameDataByGameAndKey(kGame, kHighScoreKey) : std::string();
    if (!stored.empty()) {
        highScore_ = GenericData::leadingInt(stored);
    } else if (local != 0) {
        // A best score kept on the device before the service held one moves up once.
        saveHighScore(local);
        highScore_ = local;
    } else {
        highScore_ = 0;
    }
}

bool SMOnePlayer::init() {
    if (!initScreen())
        return false;
    moves_ = 0;
    cardCount_ = SceneManager::getSMCards();
    loadHighScore();

    addBackground(Size(design_.width, 0.68f * design_.height));
    // 0 stands for no best score yet, and no label is made for it.
    if (highScore_ != 0) {
        highScoreLabel_ =
            Label::createWithTTF("High Score: " + std::to_string(highScore_), kFont, 0.03f * design_.height);
        if (highScoreLabel_) {
            highScoreLabel_->setTextColor(Color4B(255, 186, 0, 255));
            highScoreLabel_->setPosition(0.75f * W_, UITools::getTopOfScreen() - 0.03f * design_.height);
            addChild(highScoreLabel_, 4);
        }
    }
    addBanners("SMplusfifteenpts.png", "SMminusfourpts.png", 0.75f * W_);

    endLabel_ = Label::createWithTTF("", kFont, 0.06f * design_.height);
    if (endLabel_) {
        endLabel_->setAlignment(TextHAlignment::LEFT);
        endLabel_->setTextColor(Color4B::white());
        endLabel_->setPosition(W_ / 2, H_ / 2);
        endLabel_->setVisible(false);
        // One level above the end panel at 10, so the result text is drawn over it.
        addChild(endLabel_, 11);
    }
    endPanel_ = NodeTools::pictureOrEmpty("SMplanetBG1.png");
    NodeTools::scaleToWidth(*endPanel_, 0.95f * W_);
    endPanel_->setPosition(W_ / 2, H_ / 2);
    endPanel_->setVisible(false);
    addChild(endPanel_, 10);
    addEndButtons();
    addMenus(98, 3);

    // The panels come before the grid here, because setUpGame() passes the first player on to the
    // grid it has just built.
    if (setPlayers())
        setUpGame();
    return true;
}

void SMOnePlayer::setUpGame(float) {
    setBoard();
    if (grid_ && !players_.empty())
        grid_->setActivePlayer(players_.front().get());
}

bool SMOnePlayer::setBoard() {
    return addGrid(cardCount_);
}

// Returns true even when there are no names. The board is then still built, and setUpGame() skips
// setting an active player.
bool SMOnePlayer::setPlayers() {
    players_.clear();
    currentPlayer_ = nullptr;
    const auto names = SceneManager::getSMNames();
    for (size_t i = 0; i < names.size(); ++i) addPlayer(int(i) + 1, names[i]);
    return true;
}

void SMOnePlayer::addPlayer(int number, const std::string& name) {
    auto player = SMPlayer::create(name, number);
    if (!player)
        return;
    const float boardY = board_ ? board_->getPositionY() : H_ / 2;
    const float boardHalf = board_ ? board_->getContentSize().height * board_->getScaleY() / 2 : 0.34f * H_;
    // Places the panel against the board's edge and not at a fixed height. With a board 600 high
    // and a panel 100 high the offset is 300 + 55, so a centred panel clears the board by 5.
    // Without a board, the middle of the screen and 0.34 H_ stand in.
    const float offset = boardHalf + 0.55f * player->getContentSize().height;
    const bool right = number == 2 || number == 4;
    const bool low = number == 3 || number == 4;
    player->setPosition(W_ * (right ? 0.75f : 0.25f), low ? boardY - offset : boardY + offset);
    addChild(player, 6);
    players_.push_back(player);
    if (number == 1) {
        currentPlayer_ = player.get();
        player->toggleTurn();
    }
}

void SMOnePlayer::correctMove() {
    SoundManager::playSound("gotit.mp3");
    // A move is one pair of cards turned, so hits and misses both count.
    ++moves_;
    if (currentPlayer_)
        currentPlayer_->incrementScoreFifteen();
    if (grid_ && grid_->getNumCardsLeft() > 0 && matchBanner_)
        flyAcross(*matchBanner_, matchHome_);
}

void SMOnePlayer::incorrectMove() {
    SoundManager::playSound("laser1.wav");
    ++moves_;
    if (currentPlayer_)
        currentPlayer_->decrementScoreThree();
    if (!missBanner_)
        return;
    // Put back at its starting place before the score is looked at, so the banner is ready there
    // whether or not it slides in.
    resetBanner(*missBanner_, missHome_);
    // At 0 the banner stays just off the edge: unseen, but the next tap still only turns the cards back.
    if (currentPlayer_ && currentPlayer_->getScore() > 0)
        slideInWobbling(*missBanner_, missHome_, 1.5f);
}

// There is nobody to pass the turn to, so ending a turn only clears both banners away.
void SMOnePlayer::nextTurn() {
    if (missBanner_)
        missBanner_->setVisible(false);
    if (matchBanner_)
        matchBanner_->setVisible(false);
}

// A score of 90 in 14 moves with a best of 120 gives four lines, the last being "High Score: 120".
// With a best of 0 that line is left out.
std::string SMOnePlayer::endText(int score, int moves, int highScore) {
    std::string text =
        "Victory!\nFinal Score: " + std::to_string(score) + "\nMoves Made: " + std::to_string(moves);
    if (highScore != 0)
        text += "\nHigh Score: " + std::to_string(highScore);
    return text;
}

void SMOnePlayer::endGameSequence() {
    if (ended_)
        return;
    // Guards more than the display: a second run would add the score to the pig points again.
    ended_ = true;
    SoundManager::playSound("trumpets.wav");
    const int score = currentPlayer_ ? currentPlayer_->getScore() : 0;
    pointsLabel_ = SnoutlyPointsLabel::create(score);
    if (pointsLabel_ && endPanel_) {
        const Size panel(endPanel_->getContentSize().width * endPanel_->getScaleX(),
                         endPanel_->getContentSize().height * endPanel_->getScaleY());
        pointsLabel_->setSPSize(Size(panel.width / 2, panel.height / 10));
        pointsLabel_->alignLeft();
        // The label is half as wide as the panel, so a centre one quarter of the panel to the
        // right makes it fill the right half, near the top.
        pointsLabel_->setPosition(W_ / 2 + panel.width / 4, endPanel_->getPositionY() + 0.35f * panel.height);
        addChild(pointsLabel_, 11);
    }
    // highScore_ still holds the value loaded by init(), so the text shows the best score from
    // before this game.
    showEndPieces(endText(score, moves_, highScore_));
    addExplosion(2 * cardCount_);
    SceneManager::setPigPoints(SceneManager::getPigPoints() + score);
    SceneManager::savePigPoints();
    // Only a higher score is saved. Equalling the best queues nothing.
    if (score > highScore_)
        saveHighScore(score);
}

void SMOnePlayer::leave(bool replay) {
    if (replay)
        SceneManager::runSMOnePlayer();
    else
        SceneManager::runSMSetup();
}

// Lists this screen's own pictures and appends those of the shared game menu, so a change to the
// menu needs no edit here.
ScreenPictures SMOnePlayer::pictures() {
    ScreenPictures list{{"SMcards.plist"},
                        {"SMBG.png", "SMplanetBG1.png", "SMgameboard.png", "SMrules.png", "SMreplaybtn.png",
                         "SMreplaybtnfade.png", "SMgameexitbtn.png", "SMgameexitbtnfade.png",
                         "SMplusfifteenpts.png", "SMminusfourpts.png", "menubtn.png"}};
    return list.add(GameMenu::pictures());
}
