/*
 * Builds the trophy case in init and reuses a single detail card for its buttons. init sets up the
 * styled frame, makes the hidden card, has updateAchievementButtons fill the shelves, then places
 * the background against the bottom shelf. Each button carries its achievement's id as its name,
 * and selectAchievement uses that name to look the record up again and load it into the card. With
 * no achievements, the card and the shelves stay null.
 */
#include "screens/goals/AchievementScene.h"

#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "core/ContentNames.h"
#include "core/ErrorManager.h"
#include "core/NodeTools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/AchievementScroller.h"
#include "ui/widgets/buttons/TextureButton.h"
#include "ui/widgets/cards/AchievementPanel.h"

using namespace engine;

std::shared_ptr<Scene> AchievementScene::scene() {
    return engine::sceneHolding<AchievementScene>();
}

std::shared_ptr<AchievementScene> AchievementScene::create() {
    return createNode<AchievementScene>();
}

bool AchievementScene::init() {
    auto dm = DataManager::getInstance();
    auto player = dm ? dm->getCurrentPlayer() : nullptr;
    if (!StyleNode::init(Color4B(255, 204, 51, 255), Color3B(255, 204, 51), player ? player->playername : "",
                         "Devevuzi", "ShadowForeground.png", LOGO_BOTTOM))
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("LessonsSpriteSheet.plist");
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("GoalsSpriteSheet.plist");

    const RecordList<PlayerAchievementData> achievements =
        dm ? dm->getAllAchievements() : RecordList<PlayerAchievementData>{};
    // A missing DataManager also ends up here, as an empty list. Returning true keeps the framed
    // screen alive without a case and leaves detailCard_ null, which selectAchievement checks for.
    if (achievements.empty()) {
        if (auto* banner = getErrorMgr())
            banner->showUserMsg(kNoneMessage, MSG_ERROR);
        return true;
    }

    const Size W = Director::getInstance()->getWinSize();
    // The first record just gives the card something to be built from; selectAchievement loads the
    // touched one.
    detailCard_ = AchievementPanel::create(achievements.front());
    if (detailCard_) {
        detailCard_->setPosition(W.width * 0.5f, W.height * 0.5f);
        // Hidden without the card's dismissal, which would lower the overlay flag.
        detailCard_->Node::setVisible(false);
        getOverlayLayer()->addChild(detailCard_);
    }
    updateAchievementButtons();
    // bottomShelf_ is null when one of the three shelves could not be made. In a window 1000 high,
    // with the bottom shelf at 200 and 56 high, y is 200 - 9.52 - 70 = 120.48. The scape height is
    // set before getTopOfScape is read, so the silhouette is placed from the new value.
    if (bottomShelf_) {
        const float y = bottomShelf_->getPositionY() - bottomShelf_->getBoundingBox().size.height * 0.17f -
                        W.height * 0.07f;
        getTopAndBot()->setScapeHeight(y);
        getScapeBG()->setSilhouettePosition(Vec2(W.width * 0.5f, getTopAndBot()->getTopOfScape()));
    }
    return true;
}

std::string AchievementScene::pictureFileFor(const PlayerAchievementData& achievement) {
    // No picture, or a download that failed: the placeholder stands in.
    if (achievement.picture) {
        const std::string file = achievement.picture->getFileName();
        if (!file.empty() && Files::shared()->exists(file))
            return file;
    }
    return AchievementPanel::kPlaceholderIcon;
}

std::shared_ptr<TextureButton> AchievementScene::makeButton(const PlayerAchievementData& achievement) {
    auto onTouch = [this](Node* sender) { selectAchievement(sender); };
    auto button = TextureButton::create(pictureFileFor(achievement), onTouch);
    // A file that exists may still yield no button, so the placeholder gets a try; if that fails
    // too, the caller skips the achievement.
    if (!button)
        button = TextureButton::create(AchievementPanel::kPlaceholderIcon, onTouch);
    return button;
}

void AchievementScene::updateAchievementButtons() {
    const Size W = Director::getInstance()->getWinSize();
    std::vector<std::shared_ptr<TextureButton>> trophyButtons, lessonButtons, otherButtons;
    // Needs a DataManager; init gets here with a non-empty list, which implies one.
    for (const auto& achievement : DataManager::getInstance()->getAllAchievements()) {
        if (!achievement)
            continue;
        auto button = makeButton(*achievement);
        if (!button)
            continue;
        button->setName(achievement->id);
        if (!AchievementPanel::isEarned(*achievement))
            button->lockButton(true);
        if (achievement->type == ContentNames::kTrophy)
            trophyButtons.push_back(button);
        else if (achievement->type == ContentNames::kLesson)
            lessonButtons.push_back(button);
        else
            otherButtons.push_back(button);
    }
    trophies_ = AchievementScroller::create("TrophyCaseTopShelf.png", "Trophies", trophyButtons);
    lessons_ = AchievementScroller::create("TrophyCaseRegularShelf.png", "Lessons", lessonButtons);
    others_ = AchievementScroller::create("TrophyCaseRegularShelf.png", "Other", otherButtons);
    // Unless all three shelves exist, none is added to the scene and bottomShelf_ stays unset,
    // which makes init skip the background step.
    if (!trophies_ || !lessons_ || !others_)
        return;
    const float top = W.height * 0.728f;
    // The trophy shelf's height is the step for all three: with a window 1000 high and a shelf 200
    // high, the y positions are 728, 528 and 328.
    const float h = trophies_->getContentSize().height;
    trophies_->setPosition(W.width * 0.5f, top);
    lessons_->setPosition(W.width * 0.5f, top - h);
    others_->setPosition(W.width * 0.5f, top - 2 * h);

    bottomShelf_ = NodeTools::frameOrEmpty(kBottomShelfFrame);
    bottomShelf_->setAnchorPoint({0.f, 0.5f});
    const Size otherSize = others_->getContentSize();
    bottomShelf_->setScaleX(others_->getBGScale());
    const float spriteHeight = bottomShelf_->getContentSize().height;
    // An empty sprite has no height to divide by. Otherwise the scaled height is 28% of a shelf:
    // for a shelf 200 high and a frame 80 high, the scale is 0.7 and the result 56.
    if (spriteHeight > 0)
        bottomShelf_->setScaleY(otherSize.height * 0.28f / spriteHeight);
    // The left-middle anchor makes x the shelf's left edge. Scaling has to come first, as the
    // bounding box includes it: 328 - 100 - 28 = 200 puts the top edge right against the shelf
    // above.
    bottomShelf_->setPosition(others_->getPositionX() - otherSize.width * 0.5f,
                              others_->getPositionY() - otherSize.height * 0.5f -
                                  bottomShelf_->getBoundingBox().size.height * 0.5f);
    // Over the frame's bars but under its overlay layer, so that the menus and cards slide over the case.
    addChild(bottomShelf_, 1);
    for (const auto& shelf : {trophies_, lessons_, others_}) addChild(shelf, 1);
}

void AchievementScene::selectAchievement(Node* sender) {
    if (!sender || !detailCard_)
        return;
    if (auto achievement = DataManager::getInstance()->getAchievementForID(sender->getName()))
        detailCard_->setAchievementData(achievement);
    // This is the card's own setVisible, unlike the Node call in init that bypasses it.
    detailCard_->setVisible(true);
}
