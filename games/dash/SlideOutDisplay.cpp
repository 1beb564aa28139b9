/*
 * Builds the score panel once in init, then refills its labels and entries_ from the stored game
 * data on each loadScores. slideDown reloads before showing, while checkIfHighScore and
 * insertHighScore work on entries_ as the last load or insert left it. Saves go out through
 * queueSave as one key and value at a time, for the player that playerName picks at that moment.
 * Places count from 1 in the keys, but rows, labels and entries are indexed from 0.
 */
#include "games/dash/SlideOutDisplay.h"

#include <cstdio>

#include "api/PlayerData.h"
#include "core/GameDataKeys.h"
#include "core/NodeTools.h"
#include "data/DataManager.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "ui/widgets/buttons/PictureButton.h"

using namespace engine;

namespace {

constexpr const char* kPanelPicture = "DDInfoBG.png";
constexpr const char* kHeaderPicture = "DDHighScoreBG.png";
constexpr const char* kTitleFont = "Archer-Bold-Pro.otf";
constexpr const char* kRowFont = "Archer-Semibold.otf";
const Color4B kTitleColour(250, 175, 64, 255);
const Color4B kRowColour(88, 89, 91, 255);
// Indexed by row, so the coin branch in init must stay within the first three rows.
const char* const kCoins[3] = {"snoutlycoin.png", "snoutlycoinsilver.png", "snoutlycoinbronze.png"};

std::string placePrefix(int place) {
    // Room for any 32-bit place: the longest text, "-2147483648. ", takes 13 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d. ", place);
    return text;
}

}  // namespace

std::shared_ptr<SlideOutDisplay> SlideOutDisplay::create() {
    return createNode<SlideOutDisplay>();
}

std::string SlideOutDisplay::nameKey(int place) {
    return GameDataKeys::dashNameKey(place);
}

std::string SlideOutDisplay::scoreKey(int place) {
    return GameDataKeys::dashScoreKey(place);
}

bool SlideOutDisplay::init() {
    if (!Node::init())
        return false;
    winSize_ = Director::getInstance()->getWinSize();
    // The panel is sized from a 9:16 column of the window's height, so a wider window does not
    // enlarge it: a height of 1600 gives a column of 900 and a panel 675 wide.
    const float aw = 0.5625f * winSize_.height;

    panel_ = NodeTools::pictureOrEmpty(kPanelPicture);
    NodeTools::scaleToWidth(*panel_, 0.75f * aw);
    addChild(panel_, 1);
    // The panel's size as drawn, after scaling; everything below is laid out as a fraction of it,
    // around the node's origin.
    const float PW = panel_->getContentSize().width * panel_->getScaleX();
    const float PH = panel_->getContentSize().height * panel_->getScaleY();
    setContentSize({PW, PH});

    const float hs = 0.17f * PH;
    header_ = NodeTools::pictureOrEmpty(kHeaderPicture);
    NodeTools::scaleToHeight(*header_, hs);
    // For a panel 1000 high the header is 170 high and centred at 450 - 170 = 280. The two title
    // words are then set against its left and right edges, each shifted by half its own width.
    const Vec2 headerAt(-0.25f * hs, 0.45f * PH - hs);
    header_->setPosition(headerAt);
    addChild(header_, 2);
    const float hw = header_->getContentSize().width * header_->getScaleX();

    auto high = Label::createWithTTF("High", kTitleFont, 0.5f * hs);
    high->setTextColor(kTitleColour);
    high->setPosition(headerAt.x - 0.5f * hw - 0.5f * high->getContentSize().width, headerAt.y);
    addChild(high, 2);
    auto scores = Label::createWithTTF("Scores", kTitleFont, 0.5f * hs);
    scores->setTextColor(kTitleColour);
    scores->setPosition(headerAt.x + 0.5f * hw + 0.5f * scores->getContentSize().width, headerAt.y);
    addChild(scores, 2);

    const float rh = 0.09f * PH;
    const Size rowBox(0.7f * PW, rh);
    const float nameX = -0.1f * PW;
    for (int i = 0; i < HighScore::kPlaces; ++i) {
        // With the same panel, rows are 90 high and the first is centred at 280 - 85 - 45 = 150,
        // the fifth at 150 - 360 = -210.
        const float y = headerAt.y - 0.5f * hs - 0.5f * rh - float(i) * rh;
        auto name = Label::createWithTTF("", kRowFont, 0.7f * rh, rowBox, TextHAlignment::LEFT,
                                         TextVAlignment::CENTER);
        name->setTextColor(kRowColour);
        name->setPosition(nameX, y);
        addChild(name, 2);
        nameLabels_.push_back(name);
        auto score = Label::createWithTTF("", kRowFont, 0.7f * rh, rowBox, TextHAlignment::RIGHT,
                                          TextVAlignment::CENTER);
        score->setTextColor(kRowColour);
        // Name and score share one box and position; only their left and right alignment keeps
        // them apart.
        score->setPosition(nameX, y);
        addChild(score, 2);
        scoreLabels_.push_back(score);
        if (i < 3) {
            auto coin = NodeTools::pictureOrEmpty(kCoins[i]);
            const Size cs = coin->getContentSize();
            // A picture wider than high is fitted to 0.09 of the panel's width, any other to the
            // row height. One without a size matches neither branch, which avoids a division by
            // zero.
            if (cs.width > cs.height)
                coin->setScale(0.09f * PW / cs.width);
            else if (cs.height > 0)
                coin->setScale(rh / cs.height);
            // The row box ends at -0.1 + 0.35 = 0.25 of the panel's width; the coin is centred
            // 0.09 beyond that, at 0.34.
            coin->setPosition(nameX + 0.35f * PW + 0.09f * PW, y);
            addChild(coin, 2);
        }
    }
    // Has to come last, as it writes to the labels created in the loop above.
    loadScores();
    return true;
}

// Takes a 0-based row, so place 1 is row 0; a row out of range gives null.
Label* SlideOutDisplay::getNameLabel(int row) const {
    return row >= 0 && row < int(nameLabels_.size()) ? nameLabels_[size_t(row)].get() : nullptr;
}

Label* SlideOutDisplay::getScoreLabel(int row) const {
    return row >= 0 && row < int(scoreLabels_.size()) ? scoreLabels_[size_t(row)].get() : nullptr;
}

// Empty without a data manager, without a player or when the player's name is empty. Callers take
// empty as "do not save".
std::string SlideOutDisplay::playerName() const {
    auto dm = DataManager::getInstance();
    if (!dm)
        return {};
    auto player = SceneManager::getIsParentSection() ? dm->getParentPlayer() : dm->getCurrentPlayer();
    return player ? player->playername : std::string();
}

// Uses the data manager without a check; callers get here only after playerName returned a name,
// which needs a data manager.
void SlideOutDisplay::queueSave(const std::string& player, const std::string& key,
                                const std::string& value) const {
    DataManager::getInstance()->queueDataAction(DM_ACTION(updateGame), {player, kGame, key, value},
                                                kSavePriority);
}

void SlideOutDisplay::loadScores() {
    auto dm = DataManager::getInstance();
    std::vector<std::string> names(HighScore::kPlaces), scores(HighScore::kPlaces);
    bool anyStored = false;
    for (int n = 1; n <= HighScore::kPlaces; ++n) {
        if (!dm)
            break;
        scores[size_t(n - 1)] = dm->getGameDataByGameAndKey(kGame, scoreKey(n));
        names[size_t(n - 1)] = dm->getGameDataByGameAndKey(kGame, nameKey(n));
        // One non-empty name or score is enough to count as a stored board. It is then shown as it
        // stands, with blanks for the missing values, and no blank board is saved over it.
        anyStored = anyStored || !scores[size_t(n - 1)].empty() || !names[size_t(n - 1)].empty();
    }
    // Either branch below refills the list with one entry per place, in place order, so index i is
    // place i + 1.
    entries_.clear();
    if (anyStored) {
        for (int n = 1; n <= HighScore::kPlaces; ++n) {
            const auto i = size_t(n - 1);
            entries_.push_back({names[i], scores[i], n});
            nameLabels_[i]->setString(placePrefix(n) + names[i]);
            scoreLabels_[i]->setString(scores[i]);
        }
        return;
    }
    for (int n = 1; n <= HighScore::kPlaces; ++n) {
        const auto i = size_t(n - 1);
        // The rows read "Empty"; the places hold the blank name stored for them, which an insert saves.
        entries_.push_back({kBlankName, "0", n});
        nameLabels_[i]->setString(placePrefix(n) + kEmptyName);
        scoreLabels_[i]->setString("0");
    }
    // The blank board is already on show and in entries_ at this point; without a player only the
    // saving is left out.
    const std::string player = playerName();
    if (player.empty()) {
        log("SlideOutDisplay: no player to store a blank board for");
        return;
    }
    for (int n = 1; n <= HighScore::kPlaces; ++n) {
        queueSave(player, nameKey(n), kBlankName);
        queueSave(player, scoreKey(n), "0");
    }
}

void SlideOutDisplay::slideDown(PictureButton& toggle) {
    // Ends a slide still under way, so that a quick second toggle does not leave two moves running
    // on the board.
    stopAllActions();
    loadScores();
    if (auto* holder = getParent()) {
        // Removes a veil that is already there, so repeated calls do not stack several and darken
        // the window further.
        holder->removeChildByName(kDarkLayerName);
        holder->addChild(ColorLayer::create(Color4B(0, 0, 0, 155), winSize_.width, winSize_.height),
                         getLocalZOrder() - 1, kDarkLayerName);
    }
    toggle.setSelectedImage("DDBackButtonSelected.png");
    toggle.setUnselectedImage("DDBackButtonUnselected.png");
    runAction(MoveTo::create(kSlideSeconds, {0.5f * winSize_.width, 0.6f * winSize_.height}));
}

void SlideOutDisplay::slideUp(PictureButton& toggle) {
    stopAllActions();
    if (auto* holder = getParent())
        holder->removeChildByName(kDarkLayerName);
    toggle.setSelectedImage("DDScoresButtonSelected.png");
    toggle.setUnselectedImage("DDScoresButtonUnselected.png");
    runAction(MoveTo::create(kSlideSeconds, restingPosition()));
}

Vec2 SlideOutDisplay::restingPosition() const {
    return {0.5f * winSize_.width, 1.5f * winSize_.height};
}

// Compares with the entries in memory and reads nothing from storage, so it is only as fresh as
// the last load or insert.
bool SlideOutDisplay::checkIfHighScore(const HighScore& candidate) const {
    return HighScore::qualifies(entries_, candidate);
}

// entries_ changes even when there is no player to save for; the next loadScores then replaces it
// with what is stored.
void SlideOutDisplay::insertHighScore(const HighScore& candidate) {
    HighScore::insertInto(entries_, candidate);
    const std::string player = playerName();
    if (player.empty()) {
        log("SlideOutDisplay: no player to save the board for");
        return;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The key follows from the position in the list, not from the entry's own place number:
        // index 2 is saved as place 3. All places are written because an insert can shift the ones
        // below it.
        const int n = int(i) + 1;
        queueSave(player, scoreKey(n), entries_[i].score);
        queueSave(player, nameKey(n), entries_[i].name);
    }
}
