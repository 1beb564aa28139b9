#include "screens/home/HomeScene.h"

#include <chrono>
#include <vector>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/CircleMaths.h"
#include "core/TipManager.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/AppLogo.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/overlays/panels/ForgotLoginOverlayBox.h"
#include "ui/overlays/panels/PassConfOverlayBox.h"
#include "ui/widgets/host/ContactButton.h"
#include "ui/widgets/selectors/GenericSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

using namespace engine;

std::shared_ptr<Scene> HomeScene::scene() {
    auto scene = Scene::create();
    auto screen = create();
    if (!scene || !screen)
        return nullptr;
    scene->addChild(screen);
    return scene;
}

std::shared_ptr<HomeScene> HomeScene::create() {
    return createNode<HomeScene>();
}

long HomeScene::nowSeconds() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(Clock::wallNow().time_since_epoch()).count());
}

bool HomeScene::init() {
    const char* foreground = SceneManager::getIsCreditUnion() ? "CUForeground.png" : "BankForeground.png";
    const Color3B sky = DataManager::getInstance()->getSkyColor();
    if (!StyleNode::init(Color4B(88, 89, 91, 255), sky, "", "Select Player", foreground, LOGO_TOP))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    setDisplaySideMenu(false);
    setDisplaySettingsMenu(true);
    setExitType("Log Out");

    const Size win = Director::getInstance()->getWinSize();
    const Size s = UITools::getScaleScreen();
    auto logo = AppLogo::create();
    if (!logo)
        return false;
    const float logoWidth = logo->getContentSize().width;
    if (logoWidth > 0)
        logo->setScale(0.75f * s.width / logoWidth);
    logo->setPosition(0.5f * win.width, 0.3f * win.height);
    logo->setName(kLogoName);
    getFrameLayer()->addChild(logo, 6);

    const float top = getTopAndBot()->getTopBound();
    const float bot = getTopAndBot()->getBotBound();
    const Size panel(s.width, top - bot);
    passBox_ = PassConfOverlayBox::create(
        panel, [this](Node* sender) { menuParentCallback(sender); },
        [this](Node* sender) { menuForgotCallback(sender); });
    forgotBox_ = ForgotLoginOverlayBox::create(panel);
    deleteConfirm_ = ConfirmationOverlayBox::create(
        panel, "Confirm Action", "Are you sure you want to DELETE this player and ERASE all associated data?",
        "Yes", "No", sky, [this](Node* sender) { deleteResponseCallback(sender); });
    if (!passBox_ || !forgotBox_ || !deleteConfirm_)
        return false;
    // A tap on its top strip must not close the question.
    deleteConfirm_->setTouchEnabled(false);
    for (const std::shared_ptr<Node>& box :
         {std::static_pointer_cast<Node>(passBox_), std::static_pointer_cast<Node>(forgotBox_),
          std::static_pointer_cast<Node>(deleteConfirm_)}) {
        box->setPosition(0.5f * win.width, bot);
        getOverlayLayer()->addChild(box, 15);
    }

    scheduleOnce([this](float dt) { loadData(dt); }, 0.2f, kLoadKey);
    return true;
}

void HomeScene::loadData(float) {
    auto dm = DataManager::getInstance();
    // Back from a child or the parent section: that player's data goes first.
    if (dm->getCurrentPlayer())
        dm->queueDataAction(DM_ACTION(deleteAllPlayer), {}, 0);
    const float hours = static_cast<float>(nowSeconds() - dm->getLastUpdateTime()) / 60.f / 60.f;
    if (hours >= kReloadHours)
        dm->queueDataAction(DM_ACTION(loadHome), {}, 1);
    scheduleCheck();
}

void HomeScene::successResponse() {
    if (busy_) {
        // The parent registration; completed with parent access.
        return;
    }
    if (!deletingName_.empty()) {
        // The deletion; completed with child deletion.
        return;
    }
    buildRow();
}

void HomeScene::buildRow() {
    auto dm = DataManager::getInstance();
    dm->setLastUpdateTime(nowSeconds());
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("Avatar.plist");

    const auto login = SceneManager::getCurrentLogin();
    const std::string nickname = login ? login->nickname : "";
    std::vector<GenericSelectorData> items;
    GenericSelectorData parent;
    parent.imageName = "AvatarParent.png";
    parent.imageKind = GenericSelectorData::kSpriteFrame;
    parent.caption = nickname;
    parent.kind = "Parent";
    parent.callback = [this](Node* sender) { menuPasswordCheck(sender); };
    items.push_back(parent);

    for (const auto& player : dm->getAllPlayersForUser()) {
        // Only the exact text counts; the parent's own record is "True" and never shown.
        if (!player || player->hidden != "False")
            continue;
        GenericSelectorData item;
        item.caption = player->playername;
        item.kind = "Player";
        item.callback = [this](Node* sender) { menuAccountCallback(sender); };
        if (CircleMaths::isInteger(player->avatarid)) {
            item.imageName = "Avatar" + player->avatarid + ".png";
            item.imageKind = GenericSelectorData::kSpriteFrame;
        } else {
            auto texture = dm->getAvatarTextureByIDID(player->avatarid);
            if (!texture)
                continue;
            item.imageName = texture->getFileName();
            item.textureNode = texture;
            item.imageKind = GenericSelectorData::kPictureFile;
        }
        items.push_back(item);
    }

    GenericSelectorData newPlayer;
    newPlayer.imageName = "AvatarNew.png";
    newPlayer.imageKind = GenericSelectorData::kSpriteFrame;
    newPlayer.caption = "New Player";
    newPlayer.kind = "New Player";
    newPlayer.callback = [this](Node* sender) { menuNewPlayerCallback(sender); };
    items.push_back(newPlayer);

    const Size win = Director::getInstance()->getWinSize();
    const Size s = UITools::getScaleScreen();
    selector_ = GenericSelector::create(items);
    if (!selector_)
        return;
    const float top = getTopAndBot()->getTopBound();
    selector_->setPosition(0, top - 0.5f * selector_->getContentSize().height);
    selector_->setName(kSelectorName);
    selector_->setOpacity(0);
    getFrameLayer()->addChild(selector_, 5);
    selector_->runAction(FadeIn::create(0.5f));

    if (items.size() <= 2)
        TipManager::getInstance()->showTipWithKey(
            TK_NoPlayers, Vec2(0.5f * win.width, selector_->getPositionY()), TPUB_BELOW);
    if (dm->getNumParentChoreTasks() != 0)
        selector_->setAlertByPlayerName(nickname, true);

    contactButton_ = ContactButton::create(Size(0.07f * s.width, 0.02f * s.height), "Archer-Semibold.otf",
                                           Color3B::white(), "Help With " + SceneManager::getAppName());
    if (contactButton_) {
        contactButton_->setPosition(
            0.07f * s.width, win.height - UITools::getTopBarHeight() + 0.5f * UITools::getRegularBarHeight());
        getFrameLayer()->addChild(contactButton_, 6);
    }
}

void HomeScene::errorResponse() {
    auto dm = DataManager::getInstance();
    dm->getLastError();
    // Also drops the follower of the failed action.
    dm->clearError();
    if (!deletingName_.empty())
        return;  // the retry comes with child deletion
    if (!busy_) {
        SceneManager::runUnlock();
        return;
    }
    busy_ = false;
}

void HomeScene::menuAccountCallback(Node* sender) {
    if (SceneManager::getOverlayOpen() || (passBox_ && passBox_->getIsOut()) || busy_)
        return;
    auto* button = dynamic_cast<GenericSelectorButton*>(sender);
    if (!button)
        return;
    busy_ = true;
    SoundManager::playSound(kClickSound);
    auto dm = DataManager::getInstance();
    dm->setCurrentPlayer(dm->getPlayerDataByName(button->getSelectorData().caption));
    scheduleOnce([this](float dt) { launchPlayerHomeOnDelay(dt); }, 0.2f, kLaunchKey);
}

void HomeScene::launchPlayerHomeOnDelay(float) {
    SceneManager::runPlayerHome();
}

void HomeScene::menuNewPlayerCallback(Node*) {
    if (SceneManager::getOverlayOpen() || busy_)
        return;
    SoundManager::playSound(kClickSound);
    busy_ = true;
    SceneManager::runNewAccount();
}

void HomeScene::menuPasswordCheck(Node*) {
    if (SceneManager::getOverlayOpen())
        return;
    SoundManager::playSound(kClickSound);
    if (passBox_)
        passBox_->slideOut();
}

void HomeScene::menuParentCallback(Node*) {}

void HomeScene::menuForgotCallback(Node*) {
    SoundManager::playSound(kClickSound);
    if (forgotBox_)
        forgotBox_->slideOutWithDelay(forgotBox_->getSlideSpeed());
}

void HomeScene::deleteResponseCallback(Node*) {}
