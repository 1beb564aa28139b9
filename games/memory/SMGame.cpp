/*
 * Builds the shared-device memory game and tracks whose turn it is. init() lays out the screen,
 * then the card grid, then one panel per name held by SceneManager, because setPlayers() hands the
 * first player to a grid that must already exist. During play, correctMove() and incorrectMove()
 * give the sound and the banner, nextTurn() moves turn_, currentPlayer_ and nextPlayer_ together,
 * and lastPairFound() schedules the end sequence. The two player pointers are plain pointers to
 * panels held in players_, so they must be reset whenever that list is.
 */
#include "games/memory/SMGame.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "games/arcade/ArcadeScreen.h"
#include "games/kit/GameMenu.h"
#include "games/kit/GameTimers.h"
#include "games/memory/SMCardGrid.h"
#include "games/memory/SMPlayer.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using namespace engine;

namespace {
const Color4B kShadow(88, 89, 91, 225);
}

std::shared_ptr<Scene> SMGame::scene() {
    return engine::sceneHolding<SMGame>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<SMGame> SMGame::create() {
    return createNode<SMGame>();
}

bool SMGame::init() {
    if (!initScreen())
        return false;
    turn_ = 1;
    playerCount_ = SceneManager::getSMPlayers();
    cardCount_ = SceneManager::getSMCards();

    addBackground(Size(W_, 0.7f * H_));
    addBanners("SMrefueled.png", "SMtapfornext.png", 0.75f * design_.width);
    // The corner buttons draw over the third and fourth players' panels, which reach into the
    // bottom corners.
    addMenus(98, kCornerButtonZOrder);

    endPanel_ = NodeTools::pictureOrEmpty("SMoneplayerBG.png");
    // The picture is turned by 90 degrees, so its width runs up the screen. That is why the width
    // is scaled against H_ and not W_.
    NodeTools::scaleToWidth(*endPanel_, 0.95f * H_);
    endPanel_->setRotation(-90);
    endPanel_->setPosition(W_ / 2, H_ / 2);
    endPanel_->setVisible(false);
    addChild(endPanel_, 10);
    addEndButtons();

    const float m = (UITools::getIsTall() ? 0.1f : 0.05f) * W_;
    restart_ = SingleTouchButton::create("resetArrow.png", "resetArrow.png",
                                         [this](Node* sender) { menuContinueCall(sender); });
    if (restart_) {
        restart_->setButtonSize(Size(0.1f * W_, 0.1f * W_));
        restart_->setPosition(0.95f * W_, m);
        addChild(restart_, kCornerButtonZOrder);
    }

    addGrid(cardCount_);
    if (setPlayers()) {
        // The name labels wait for setPlayers(), since they read the names of the current and the
        // next player. With a single player there is no next one, and the miss banner gets no
        // name.
        if (matchBanner_)
            matchName_ = bannerLabel(*matchBanner_, currentPlayer_->getPName(), Vec2(0.6f, 0.35f), 1);
        if (missBanner_ && nextPlayer_)
            nextName_ = bannerLabel(*missBanner_, nextPlayer_->getPName(), Vec2(0.5f, 0.65f), 2);
        SoundManager::playSound("dealcards.mp3");
    } else {
        // Nobody to play: back to the setup once the screen is up.
        SceneManager::beginLeaving(this);
        scheduleOnce([](float) { SceneManager::runSMSetup(); }, 0.f, "noPlayers");
    }
    return true;
}

// `at` is a fraction of the banner's own picture, and the label is the banner's child, so it
// travels with the banner. For a picture 200 high the font size is 40, and at.y = 0.35 puts the
// label at 70. The lower limit of 1 keeps the font size positive when the picture has no height.
std::shared_ptr<Label> SMGame::bannerLabel(Sprite& banner, const std::string& text, const Vec2& at,
                                           int number) {
    const Size picture = banner.getContentSize();
    auto label = Label::createWithTTF(text, kFont, std::max(1.f, 0.2f * picture.height),
                                      Size(0.9f * picture.width, 0.2f * picture.height),
                                      TextHAlignment::CENTER, TextVAlignment::TOP);
    if (!label)
        return nullptr;
    const Color3B color = SMPlayer::colorFor(number);
    label->setTextColor(Color4B(color.r, color.g, color.b, 255));
    label->enableShadow(kShadow, Size(1, -1), 1);
    label->setPosition(at.x * picture.width, at.y * picture.height);
    banner.addChild(label, 2);
    return label;
}

// Drops the plain pointers along with the list that holds their panels. The result is false when
// no panel could be made, and init() then returns to the setup.
bool SMGame::setPlayers() {
    players_.clear();
    currentPlayer_ = nextPlayer_ = nullptr;
    const auto names = SceneManager::getSMNames();
    for (size_t i = 0; i < names.size(); ++i) addPlayer(int(i) + 1, names[i]);
    if (players_.empty())
        return false;
    if (grid_)
        grid_->setActivePlayer(currentPlayer_);
    return true;
}

// `number` counts from 1 and picks the corner: 1 top left, 2 top right, 3 bottom left, 4 bottom
// right. Player 1 starts with the turn and player 2 is the first to be announced as next.
void SMGame::addPlayer(int number, const std::string& name) {
    auto player = SMPlayer::create(name, number);
    if (!player)
        return;
    const bool right = number == 2 || number == 4;
    const bool low = number == 3 || number == 4;
    player->setPosition(W_ * (right ? 0.75f : 0.25f), H_ * (low ? 0.08f : 0.92f));
    addChild(player, 6);
    players_.push_back(player);
    if (number == 2)
        nextPlayer_ = player.get();
    if (number == 1) {
        currentPlayer_ = player.get();
        player->toggleTurn();
    }
}

void SMGame::correctMove() {
    SoundManager::playSound("gotit.mp3");
    // The banner flies only while cards remain, so it does not cross the end sequence after the
    // last pair. The turn is left alone here, which is what gives the finder another go.
    if (grid_ && grid_->getNumCardsLeft() > 0 && matchBanner_)
        flyAcross(*matchBanner_, matchHome_);
}

void SMGame::incorrectMove() {
    SoundManager::playSound("laser1.wav");
    if (missBanner_)
        slideInWobbling(*missBanner_, missHome_, 1.5f);
}

void SMGame::nextTurn() {
    if (players_.empty())
        return;
    // With a single player the turn stays where it is.
    if (players_.size() < 2)
        return;
    const int count = int(players_.size());
    // turn_ counts from 1 while players_ is indexed from 0. With three players, turn 3 wraps to 1.
    turn_ = turn_ >= count ? 1 : turn_ + 1;
    // toggleTurn() has to reach the outgoing player before currentPlayer_ is replaced, and then
    // the incoming one, so that just one panel is marked.
    if (currentPlayer_)
        currentPlayer_->toggleTurn();
    currentPlayer_ = players_[size_t(turn_ - 1)].get();
    currentPlayer_->toggleTurn();
    if (grid_)
        grid_->setActivePlayer(currentPlayer_);
    // turn_ is already the index of the following player, and the remainder wraps it: with three
    // players, turn 2 gives index 2 (the third player) and turn 3 gives index 0 (the first).
    nextPlayer_ = players_[size_t(turn_ % count)].get();
    refreshBannerNames();
}

// Either banner label may be missing, and so may the next player, so each pair is checked before
// painting. The colour follows the player's own number, not the banner.
void SMGame::refreshBannerNames() {
    auto paint = [](Label* label, SMPlayer* player) {
        if (!label || !player)
            return;
        label->setString(player->getPName());
        const Color3B color = SMPlayer::colorFor(player->getTurn());
        label->setTextColor(Color4B(color.r, color.g, color.b, 255));
    };
    paint(matchName_.get(), currentPlayer_);
    paint(nextName_.get(), nextPlayer_);
}

void SMGame::lastPairFound() {
    GameTimers::scheduleOnce(
        *this, [this](float dt) { endGameSequence(dt); }, kEndDelay, "endGameSequence");
}

// For Ann 3, Bob 5 and Cy 5 the best is 5 and the text is "Bob and Cy have tied!". Three winners
// are joined as "Ann, Bob and Cy": a comma before each middle name and "and" before the last.
std::string SMGame::resultText(const std::vector<std::pair<std::string, int>>& scores) {
    int best = 0;
    for (const auto& s : scores) best = std::max(best, s.second);
    std::vector<std::string> winners;
    for (const auto& s : scores)
        if (s.second == best)
            winners.push_back(s.first);
    std::string text;
    for (size_t i = 0; i < winners.size(); ++i) {
        if (i > 0)
            text += i + 1 == winners.size() ? " and " : ", ";
        text += winners[i];
    }
    return text + (winners.size() == 1 ? " won! Good game!" : " have tied!");
}

void SMGame::endGameSequence(float) {
    if (ended_)
        return;
    // Set before any work, so a second call cannot add another label or repeat the fanfare.
    ended_ = true;
    SoundManager::playSound("trumpets.wav");
    // Width and height change places because the panel is shown turned by 90 degrees. Without a
    // panel the text is laid out against the whole screen.
    const Size panel = endPanel_ ? Size(endPanel_->getContentSize().height * endPanel_->getScaleY(),
                                        endPanel_->getContentSize().width * endPanel_->getScaleX())
                                 : Size(W_, H_);
    endLabel_ = Label::createWithTTF("", "Bryant-RegularAlt.ttf", 0.06f * H_ * 0.75f,
                                     Size(panel.width / 2, 0), TextHAlignment::CENTER, TextVAlignment::TOP);
    if (endLabel_) {
        endLabel_->setTextColor(Color4B(27, 187, 194, 255));
        endLabel_->enableShadow(kShadow, Size(1, -1), 1);
        // The text hangs from the top of a panel-high box centred at 0.24 H; the label is only as tall as
        // its text, so nothing of it reaches outside the window.
        endLabel_->setAnchorPoint(Vec2(0.5f, 1.f));
        // If the panel is 0.95 H high on screen, the top of the text lies at 0.24 H + 0.475 H =
        // 0.715 H. The limit of H_ matters only for a taller panel.
        endLabel_->setPosition(W_ / 2, std::min(0.24f * H_ + panel.height / 2, H_));
        endLabel_->setVisible(false);
        addChild(endLabel_, 20);
    }
    std::vector<std::pair<std::string, int>> scores;
    for (const auto& p : players_) scores.emplace_back(p->getPName(), p->getScore());
    showEndPieces(resultText(scores));
    addExplosion(cardCount_);
}

// The flush comes first, so that settings are written before the scene is replaced, whichever way
// the player leaves.
void SMGame::leave(bool replay) {
    if (auto settings = Settings::shared())
        settings->flush();
    if (replay)
        SceneManager::runSMGame();
    else
        SceneManager::runSMSetup();
}
