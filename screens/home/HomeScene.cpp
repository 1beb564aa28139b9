/*
 * Builds the signed-in home screen and turns its taps into data requests and scene changes. init
 * sets up the frame and the question panels, then loadData queues what the visit needs; the row of
 * faces is built later, from successResponse. An answer does not say here which request it belongs
 * to, so busy_, parentRequest_ and deletingName_ must be set before the check for that request is
 * scheduled: successResponse and errorResponse read them to tell a parent request, a deletion and
 * the first load apart. The daily fact and the service message are polled for separately once the
 * row stands.
 */
#include "screens/home/HomeScene.h"

#include <chrono>
#include <vector>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/CircleMaths.h"
#include "core/ErrorManager.h"
#include "core/GlobalConfigs.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/home/SyncIssuePrompt.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/AppLogo.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/notices/TipSlideoutBox.h"
#include "ui/overlays/notices/ZovozIdoveBox.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/overlays/panels/ForgotLoginOverlayBox.h"
#include "ui/overlays/panels/PassConfOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/host/ContactButton.h"
#include "ui/widgets/host/DroidRateReminder.h"
#include "ui/widgets/host/ZovozIdoveButton.h"
#include "ui/widgets/selectors/GenericSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

std::shared_ptr<Scene> HomeScene::scene() {
    return engine::sceneHolding<HomeScene>();
}

std::shared_ptr<HomeScene> HomeScene::create() {
    return createNode<HomeScene>();
}

// The time stored in buildRow and the age test in loadData both use this clock, so their
// difference is a true number of seconds.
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
    // The logo takes three quarters of the screen width: with a width of 600 and a picture 900
    // wide the factor is 0.5. The division needs a width above zero, so a picture without one
    // keeps its own scale.
    if (logoWidth > 0)
        logo->setScale(0.75f * s.width / logoWidth);
    logo->setPosition(0.5f * win.width, 0.3f * win.height);
    logo->setName(kLogoName);
    getFrameLayer()->addChild(logo, 6);

    // The three panels fill the space between the bars, so both bounds are needed before the first
    // of them is created.
    const float top = getTopAndBot()->getTopBound();
    const float bot = getTopAndBot()->getBotBound();
    const Size panel(s.width, top - bot);
    // This panel leads on to the parent home, while the second password panel, from
    // buildSyncIssuePrompt, leads to the credential load. They share menuForgotCallback.
    passBox_ = PassConfOverlayBox::create(
        panel, [this](Node* sender) { menuParentCallback(sender); },
        [this](Node* sender) { menuForgotCallback(sender); });
    forgotBox_ = ForgotLoginOverlayBox::create(panel);
    deleteConfirm_ = ConfirmationOverlayBox::create(
        panel, "Confirm Action", "Are you sure you want to DELETE this player and ERASE all associated data?",
        "Yes", "No", sky, [this](GenericButton* button) { deleteResponseCallback(button); });
    if (!passBox_ || !forgotBox_ || !deleteConfirm_)
        return false;
    // A tap on its top strip must not close the question.
    deleteConfirm_->setTouchEnabled(false);
    // A braced list in a range loop needs one element type, hence the casts of the three different
    // pointers to Node.
    for (const std::shared_ptr<Node>& box :
         {std::static_pointer_cast<Node>(passBox_), std::static_pointer_cast<Node>(forgotBox_),
          std::static_pointer_cast<Node>(deleteConfirm_)}) {
        box->setPosition(0.5f * win.width, bot);
        getOverlayLayer()->addChild(box, 15);
    }

    countUseForRatePrompt();
    // The load is put off for 0.2 seconds, so no request is queued while the scene is still being
    // constructed.
    scheduleOnce([this](float dt) { loadData(dt); }, 0.2f, kLoadKey);
    return true;
}

void HomeScene::countUseForRatePrompt() {
    auto settings = Settings::shared();
    const std::string key = DroidRateReminder::numUsesKey();
    // Asked before the counter goes up, so the answer rests on the uses counted so far and not on
    // this one. A counter that was never stored counts as 0 and becomes 1 here.
    const bool due = DroidRateReminder::isDueOnNextHome();
    settings->setInt(key, settings->getInt(key, 0) + 1);
    settings->flush();
    if (due) {
        if (auto prompt = DroidRateReminder::create()) {
            prompt->setPosition(0, 0);
            getOverlayLayer()->addChild(prompt, 100);
        }
    }
}

void HomeScene::loadData(float) {
    auto dm = DataManager::getInstance();
    // Back from a child or the parent section: that player's data goes first.
    if (dm->getCurrentPlayer())
        dm->queueDataAction(DM_ACTION(deleteAllPlayer), {}, 0);
    // The age is in hours with a fraction: 10800 seconds give exactly 3 and reload the bundle,
    // while 9000 seconds give 2.5 and leave the data as it is.
    const float hours = static_cast<float>(nowSeconds() - dm->getLastUpdateTime()) / 60.f / 60.f;
    if (hours >= kReloadHours)
        dm->queueDataAction(DM_ACTION(loadHome), {}, 1);
    // Scheduled whether or not something was queued, because buildRow is reached only through
    // successResponse.
    scheduleCheck();
}

// The order of the tests matters: a pending parent request comes first, then a deletion, and only
// an answer that belongs to neither builds the row.
void HomeScene::successResponse() {
    if (busy_) {
        // The sync password's credential load (with the parent's registration when it was missing),
        // or the parent's own player registered and hidden.
        enterParentSection(parentRequest_ == ParentRequest::Credentials ? &SceneManager::runParentBank
                                                                        : &SceneManager::runParentHome);
        return;
    }
    // The button still carries the old name, since only the record was renamed, so it is found by
    // deletingName_. Clearing that name ends the deletion; the rest of the row stays as it was and
    // is not built again.
    if (!deletingName_.empty()) {
        if (selector_)
            selector_->removeButtonByCaption(deletingName_);
        deletingName_.clear();
        deleteAttempts_ = 0;
        return;
    }
    buildRow();
}

void HomeScene::buildRow() {
    auto dm = DataManager::getInstance();
    // The three hours count from the last build of the row, even when that visit loaded nothing. A
    // row built at 10:00 and again at 12:00 is two hours old at 14:00, so no reload happens then.
    dm->setLastUpdateTime(nowSeconds());
    // The items below name frames such as "AvatarParent.png", so the sheet has to be in the cache
    // before the selector is created from them.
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
        item.callback = [this](GenericSelectorButton* button) { menuAccountCallback(button); };
        // A whole number names a frame of the sheet: "7" becomes "Avatar7.png". Another id stands
        // for a picture kept by DataManager, and its texture node is handed over along with the
        // file name.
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

    // Appended after the children, so it closes the row and the row holds at least two items.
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
    // What follows hangs on the row: without a selector there is no bucket, contact button or
    // polling either.
    if (!selector_)
        return;
    const float top = getTopAndBot()->getTopBound();
    selector_->setPosition(0, top - 0.5f * selector_->getContentSize().height);
    selector_->setName(kSelectorName);
    // The names stand on the row's light frame: dark letters read there.
    for (const auto& button : selector_->getButtons())
        if (auto* name = dynamic_cast<Label*>(button->getChildByName("label")))
            inkDark(*name);
    // The opacity drops to zero before the action starts, so the row is not seen at full strength
    // ahead of the fade.
    selector_->setOpacity(0);
    getFrameLayer()->addChild(selector_, 5);
    selector_->runAction(FadeIn::create(0.5f));

    // Two items are the parent and "New Player", so a count of two means that no child is shown.
    if (items.size() <= 2)
        TipManager::getInstance()->showTipWithKey(TK_NoPlayers, *selector_, TPUB_BELOW);
    if (dm->getNumParentChoreTasks() != 0)
        selector_->setAlertByPlayerName(nickname, true);
    // Must come after the selector was created, because addTrashBucket uses selector_ without
    // testing it.
    addTrashBucket();

    contactButton_ = ContactButton::create(Size(0.07f * s.width, 0.02f * s.height), "Archer-Semibold.otf",
                                           Color3B::white(), "Help With " + SceneManager::getAppName());
    if (contactButton_) {
        contactButton_->setPosition(
            0.07f * s.width, win.height - UITools::getTopBarHeight() + 0.5f * UITools::getRegularBarHeight());
        getFrameLayer()->addChild(contactButton_, 6);
    }
    // The fact and the message come with the home bundle; each poll stops once it found its data.
    schedule([this](float dt) { showQC(dt); }, 0.5f, kQCKey);
    schedule([this](float dt) { showFact(dt); }, 0.5f, kFactKey);
    buildSyncIssuePrompt();
}

// Runs once per built row and acts only when syncing is enabled and the detail status is 0 or 4.
// The password panel is made in advance at the prompt's position, so syncIssueCallback only has to
// slide it out when the first option was chosen.
void HomeScene::buildSyncIssuePrompt() {
    const int status = DataManager::getInstance()->getDetailStatus();
    if (!(status == 0 || status == 4) || !GlobalConfigs::SYNC_ENABLED)
        return;
    syncPrompt_ =
        SyncIssuePrompt::open(*this, kSyncText, [this](FmtConfOB* prompt) { syncIssueCallback(prompt); });
    if (!syncPrompt_)
        return;
    syncPassBox_ = PassConfOverlayBox::create(
        SyncIssuePrompt::panelSize(*this), [this](Node* sender) { syncPWConfirm(sender); },
        [this](Node* sender) { menuForgotCallback(sender); });
    if (!syncPassBox_)
        return;
    syncPassBox_->setPosition(SyncIssuePrompt::panelPosition(*this));
    getOverlayLayer()->addChild(syncPassBox_, SyncIssuePrompt::kZOrder);
}

void HomeScene::syncIssueCallback(FmtConfOB* prompt) {
    if (busy_ || !prompt || !syncPassBox_ || prompt->getSelectedOption() != FirstOption)
        return;
    // Once the prompt has closed.
    syncPassBox_->slideOutWithDelay(syncPassBox_->getSlideSpeed());
}

void HomeScene::syncPWConfirm(Node*) {
    if (busy_)
        return;
    busy_ = true;
    // Set ahead of the check, because successResponse chooses between the parent bank and the
    // parent home by this value.
    parentRequest_ = ParentRequest::Credentials;
    auto dm = DataManager::getInstance();
    // The parent bank needs the parent's own player current: registered first when it never was.
    if (!dm->getParentPlayer())
        queueParentRegistration();
    // Queued behind the registration pair. errorResponse drops the rest of this sequence by action
    // name, so an action added here has to be added to its list as well.
    dm->queueDataAction(DM_ACTION(loadCredentials), {}, 1);
    scheduleCheck();
}

void HomeScene::showFact(float) {
    const std::string fact = DataManager::getInstance()->getDailyFact();
    if (fact.empty())
        return;
    // The poll ends before the box is built, so a box that cannot be created is not tried again
    // every half second.
    unschedule(kFactKey);
    Node* logo = getFrameLayer()->getChildByName(kLogoName);
    // The fallback is the height at which init places the logo, so the fact box lines up the same
    // way without it.
    const float y = logo ? logo->getPositionY() : 0.3f * Director::getInstance()->getWinSize().height;
    const Size s = UITools::getScaleScreen();
    const Size size(0.7f * s.width, 0.6f * 0.4f * s.height);
    factBox_ = TipSlideoutBox::create("Daily Did Ya Know", "DailyTipButtonUnselected.png", "left", size);
    if (!factBox_)
        return;
    // The box rests one full width left of zero and starts half a width further out: with a width
    // of 420 it slides from -630 to -420. The text is its child and moves along.
    factBox_->setPosition(-1.5f * size.width, y);
    getFrameLayer()->addChild(factBox_, 14);
    factBox_->runAction(MoveTo::create(0.5f, Vec2(-size.width, y)));
    // The letters scale with the box: a height of 240 gives 0.1 * 192, a size of 19.2.
    auto text = Label::createWithTTF(fact, "Archer-Semibold.otf", 0.1f * (0.8f * size.height),
                                     Size(0.9f * size.width, 0.8f * size.height), TextHAlignment::CENTER,
                                     TextVAlignment::CENTER);
    if (!text)
        return;
    text->setTextColor(Color4B::white());
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(0.5f * size.width, 0.5f * size.height);
    text->setName("factText");
    factBox_->addChild(text, 2);
}

// Called every half second until a message is there. The button and the box are useful only as a
// pair, so if one cannot be made neither is placed, and the poll has ended by then.
void HomeScene::showQC(float) {
    if (!DataManager::getInstance()->getMessage())
        return;
    unschedule(kQCKey);
    const Size s = UITools::getScaleScreen();
    qcButton_ = ZovozIdoveButton::create(Size(0.1f * s.width, 0.75f * UITools::getRegularBarHeight()),
                                         [this](Node* sender) { showZovozIdoveCallback(sender); });
    qcBox_ = ZovozIdoveBox::create(Size(0.7f * s.width, 0.4f * s.height));
    if (!qcButton_ || !qcBox_)
        return;
    placeServiceMessage(*qcButton_, *qcBox_);
}

void HomeScene::showZovozIdoveCallback(Node*) {
    if (SceneManager::getOverlayOpen() || !qcBox_ || !qcButton_)
        return;
    SoundManager::playSound("menuswipe.mp3");
    // The button works as a switch. Opening passes a point half the box's size left of and below
    // the button: for a button at (500, 900) and a box of 420 by 400 that is (290, 700). Hiding
    // passes the button's own position.
    const Vec2 at = qcButton_->getPosition();
    if (qcBox_->getIsShown())
        qcBox_->hideQC(at);
    else
        qcBox_->showQC(Vec2(at.x - 0.5f * qcBox_->getContentSize().width,
                            at.y - 0.5f * qcBox_->getContentSize().height));
}

// Three outcomes: a failed deletion is tried again, a failure with nothing pending goes to the
// unlock screen, and a failed parent request only frees the screen so that the parent can try once
// more.
void HomeScene::errorResponse() {
    auto dm = DataManager::getInstance();
    dm->getLastError();
    // Also drops the follower of the failed action.
    dm->clearError();
    if (!deletingName_.empty()) {
        doDelete();
        return;
    }
    if (!busy_) {
        SceneManager::runUnlock();
        return;
    }
    // The rest of the parent request would run with nobody waiting for it.
    dropQueuedFollowers({"regPlayer", "updatePlayer", "loadCredentials"});
    busy_ = false;
}

// A tap counts only while nothing lies over the row and no request or launch is under way. Setting
// busy_ also swallows a second tap during the 0.2 seconds before the launch.
void HomeScene::menuAccountCallback(GenericSelectorButton* button) {
    if (SceneManager::getOverlayOpen() || (passBox_ && passBox_->getIsOut()) ||
        (qcBox_ && qcBox_->getIsShown()) || busy_)
        return;
    if (!button)
        return;
    busy_ = true;
    SoundManager::playSound(kClickSound);
    auto dm = DataManager::getInstance();
    // The caption was filled from playername, so it serves as the lookup key. The player has to be
    // current before the delayed launch; a current player is also what makes loadData queue
    // deleteAllPlayer on the next visit.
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

// Only opens the password panel; the way into the parent section continues in menuParentCallback.
void HomeScene::menuPasswordCheck(Node*) {
    if (SceneManager::getOverlayOpen())
        return;
    SoundManager::playSound(kClickSound);
    if (passBox_)
        passBox_->slideOut();
}

void HomeScene::menuParentCallback(Node*) {
    if (busy_)
        return;
    SoundManager::playSound(kClickSound);
    busy_ = true;
    auto dm = DataManager::getInstance();
    const auto login = DataManager::getCurrentLogin();
    const std::string user = login ? login->userid : "";
    // The parent's own player is stored under the login's userid. When it exists the section opens
    // at once; otherwise it is registered first and successResponse opens the section.
    if (dm->getPlayerDataByName(user)) {
        enterParentSection(&SceneManager::runParentHome);
        return;
    }
    parentRequest_ = ParentRequest::Registration;
    queueParentRegistration();
    scheduleCheck();
}

// Appends two actions and leaves the scheduling of the check to the caller. The arguments of
// regPlayer are name, birthday, avatar and age range, with no place for the hidden flag, so
// updatePlayer follows to set it to "True", which keeps the record out of buildRow's row.
void HomeScene::queueParentRegistration() {
    auto dm = DataManager::getInstance();
    const auto login = DataManager::getCurrentLogin();
    const std::string user = login ? login->userid : "";
    dm->queueDataAction(DM_ACTION(regPlayer), {user, "0000-01-01", "Parent", "Parent"}, 1);
    dm->queueDataAction(DM_ACTION(updatePlayer), {user, "", "", "True", "", ""}, 1);
}

void HomeScene::makeParentCurrent() {
    auto dm = DataManager::getInstance();
    const auto login = DataManager::getCurrentLogin();
    auto player = dm->getPlayerDataByName(login ? login->userid : "");
    SceneManager::setIsParentSection(true);
    dm->setCurrentPlayer(player);
}

// The player is made current before the scene changes, so the scene that is entered finds it in
// place.
void HomeScene::enterParentSection(void (*run)()) {
    makeParentCurrent();
    run();
}

// Shared by both password panels. The delay equals the panel's own slide time, which leaves the
// other panel time to move away first.
void HomeScene::menuForgotCallback(Node*) {
    SoundManager::playSound(kClickSound);
    if (forgotBox_)
        forgotBox_->slideOutWithDelay(forgotBox_->getSlideSpeed());
}

void HomeScene::addTrashBucket() {
    const Size win = Director::getInstance()->getWinSize();
    trashBucket_ = NodeTools::pictureOrEmpty("TrashCanButton.png");
    NodeTools::scaleToWidth(*trashBucket_, 0.2f * UITools::getScaleScreen().width);
    trashBucket_->setPosition(0.5f * win.width, 0.5f * win.height);
    // Hidden at first and handed to the selector, which gets deleteAccount as the callback for a
    // button dropped on it.
    trashBucket_->setVisible(false);
    trashBucket_->setName("trashBucket");
    getOverlayLayer()->addChild(trashBucket_, 6);
    selector_->enableDeleteBucket(trashBucket_,
                                  [this](GenericSelectorButton* button) { deleteAccount(button); });
}

void HomeScene::deleteAccount(GenericSelectorButton* button) {
    if (SceneManager::getOverlayOpen())
        return;
    if (!button || !deleteConfirm_)
        return;
    SoundManager::playSound(kClickSound);
    // The subject is more than display text: doDelete reads the name of the player back from it,
    // on retries too.
    deleteConfirm_->setConfirmSubject(button->getSelectorData().caption);
    deleteConfirm_->slideOut();
}

void HomeScene::deleteResponseCallback(GenericButton* button) {
    SoundManager::playSound(kClickSound);
    // Compared with the button's text, so this has to match the "Yes" label given to the panel in
    // init. With another answer nothing is queued and the buttons are put back in place.
    if (button && button->getText() == "Yes") {
        deleteAttempts_ = 0;
        doDelete();
        return;
    }
    if (selector_)
        selector_->repositionButtons();
}

// Starts a deletion and is also the retry step of errorResponse. Ten attempts are sent at most;
// the eleventh call resets the state and shows the message with the support address instead. Only
// deleteResponseCallback, a success or giving up sets the count back to zero.
void HomeScene::doDelete() {
    if (deleteAttempts_ >= kMaxDeleteAttempts) {
        deleteAttempts_ = 0;
        deletingName_.clear();
        if (getErrorMgr())
            getErrorMgr()->showUserMsg(kDeleteGiveUp + GlobalConfigs::SUPPORT_EMAIL, MSG_ERROR);
        return;
    }
    ++deleteAttempts_;
    const std::string name = deleteConfirm_ ? deleteConfirm_->getConfirmSubject() : "";
    // The record stays on the service under another name, hidden.
    const std::string newName =
        name + "-Deleted" + std::to_string(SceneManager::getRandomIntInRange(10000, 99999));
    // Marks the coming answer as belonging to a deletion, so it is set before the check is
    // scheduled. A player "Robin" may be sent as "Robin-Deleted48213", and a retry draws a new
    // number.
    deletingName_ = name;
    DataManager::getInstance()->queueDataAction(DM_ACTION(updatePlayer), {name, newName, "", "True", "", ""},
                                                1);
    scheduleCheck();
}
