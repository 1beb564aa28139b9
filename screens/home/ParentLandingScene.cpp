/*
 * Runs the parent's hub: it loads the family's data when none has been loaded yet, counts the new
 * notifications, collects the shown children and builds the menu buttons. The work goes from
 * loadData to successResponse, then to a worker that prepares the texts, and back to the engine
 * thread for buildButtons. successResponse and errorResponse answer two different requests, the
 * hub's own load and the bank link's credentials, and awaitingCredentials_ tells them apart.
 * Callbacks that switch screens check a leaving mark kept by SceneManager, so a second tap during
 * a switch is ignored.
 */
#include "screens/home/ParentLandingScene.h"

#include <algorithm>
#include <chrono>

#include "api/ChoreTransactionData.h"
#include "api/LoginData.h"
#include "api/NotificationData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/GlobalConfigs.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/notices/ZovozIdoveBox.h"
#include "ui/overlays/panels/NoPlayersOB.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/widgets/buttons/DescriptiveQuickButton.h"
#include "ui/widgets/host/ZovozIdoveButton.h"

using namespace engine;

namespace {

// Wall-clock seconds, so tests can move "now".
long nowSeconds() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(Clock::wallNow().time_since_epoch()).count());
}

std::string nickname() {
    const auto login = SceneManager::getCurrentLogin();
    return login ? login->nickname : "";
}

// Replaces only the first "%s", as plain text, so a percent sign inside the word has no effect.
// "Assign your %s's chores here!" with "child" gives "Assign your child's chores here!", and a
// format without "%s" comes back unchanged.
std::string withWord(const char* format, const std::string& word) {
    std::string out = format;
    const auto at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, word);
    return out;
}

}  // namespace

std::shared_ptr<Scene> ParentLandingScene::scene() {
    auto scene = Scene::create();
    auto screen = create();
    if (!scene || !screen)
        return nullptr;
    scene->addChild(screen);
    return scene;
}

std::shared_ptr<ParentLandingScene> ParentLandingScene::create() {
    return createNode<ParentLandingScene>();
}

bool ParentLandingScene::init() {
    const std::string name = nickname();
    if (!StyleNode::init(Color4B(88, 89, 91, 255), Color3B(167, 169, 172), "Hi, " + name + "!",
                         name + " Home", "HomeForeground.png", LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    // On the first tick of the shown screen: a load failing while the screen switch still waits for
    // the data manager would be cleared by the switch, and the hub would build on half its data.
    scheduleOnce([this](float) { loadData(); }, 0.f, kLoadKey);
    return true;
}

void ParentLandingScene::loadData() {
    auto dm = DataManager::getInstance();
    // An update time of 0 means that no load has succeeded yet; successResponse stores the current
    // time, so later visits skip the requests.
    if (dm->getLastPlayerUpdateTime() == 0) {
        dm->queueDataAction(DM_ACTION(loadGameData), {}, 1);
        dm->queueDataAction(DM_ACTION(loadTransactionsForUser), {dm->getAllNotifsTIDsForUser()}, 1);
    }
    // Needed even when nothing was queued, because the buttons are built only by way of
    // successResponse.
    scheduleCheck();
}

void ParentLandingScene::successResponse() {
    if (awaitingCredentials_) {
        // The bank-link credential descriptions are in.
        SceneManager::runParentBank();
        return;
    }
    auto dm = DataManager::getInstance();
    dm->setLastPlayerUpdateTime(nowSeconds());

    const auto notifs = dm->getAllNotifsForUser();
    const auto players = dm->getAllPlayersForUser();
    // The list is refilled below, so an answer arriving again must not leave the same child in it
    // twice.
    shownPlayerIds_.clear();

    notifCount_ = 0;
    // A notification counts only if it is "New" and its child is known and not hidden. Given a new
    // one for a shown child, a new one for a hidden child and an older one for a shown child, the
    // count is 1.
    for (const auto& notif : notifs) {
        if (!notif || notif->status != "New")
            continue;
        const auto player = std::find_if(players.begin(), players.end(),
                                         [&](const auto& p) { return p && p->id == notif->playerid; });
        if (player != players.end() && (*player)->hidden == "False") {
            ++notifCount_;
            hasNotifs_ = true;
        }
    }
    engine::log("User has %d notifications! Has notifs = %d", notifCount_, hasNotifs_ ? 1 : 0);

    // These ids must be in place before buttonTexts() is called further down, which picks "child"
    // or "children" by their number.
    for (const auto& player : players)
        if (player && player->hidden == "False")
            shownPlayerIds_.push_back(player->id);
    // Decides both whether the Chores button gets its alert and which chores screen a tap on it
    // opens.
    hasTasks_ = dm->getNumParentChoreTasks() != 0;
    // The buttons' texts are laid out on a worker (fonts opened, the descriptions fitted to their
    // faces), and so are the first-visit tip's and the no-child box's; the buttons are built at the
    // tick after, from what it found.
    std::vector<Label::TextSpec> more = TipManager::getInstance()->textSpecs(TK_ParentHome);
    for (auto& text : NoPlayersOB::textSpecs(noPlayersSize())) more.push_back(std::move(text));
    // The hub may be gone before the worker finishes, so only a weak reference travels with the
    // job. The texts and sizes are copied in beforehand, and the worker itself never touches the
    // hub.
    std::weak_ptr<Node> weak = self();
    WorkerPool::shared().submit([weak, texts = buttonTexts(), size = buttonSize(), more = std::move(more)] {
        for (const auto& text : texts) DescriptiveQuickButton::prepare(text.title, text.description, size);
        for (const auto& text : more) Label::prepare(text);
        runOnEngineThread([weak] {
            // The reference is locked only here, on the engine thread; if the hub has been
            // destroyed meanwhile, no buttons are built.
            if (auto hub = std::static_pointer_cast<ParentLandingScene>(weak.lock()))
                hub->buildButtons();
        });
    });
}

// Used both for preparing the texts and for creating the buttons; the two must agree, or the
// prepared layouts would not fit the faces. A 1000 by 2000 screen gives buttons of 920 by 300.
engine::Size ParentLandingScene::buttonSize() {
    const Size s = UITools::getScaleScreen();
    return Size(0.92f * s.width, 0.15f * s.height);
}

// The room between the top and bottom bars at full width, shared by the text preparation and the
// box itself for the same reason as buttonSize().
engine::Size ParentLandingScene::noPlayersSize() const {
    return Size(UITools::getScaleScreen().width,
                getTopAndBot()->getTopBound() - getTopAndBot()->getBotBound());
}

// The order is fixed as accounts, chores, resources, since buildButtons picks the entries by
// index. With no shown child the wording falls back to the singular.
std::vector<ParentLandingScene::ButtonText> ParentLandingScene::buttonTexts() const {
    const std::string kids = shownPlayerIds_.size() > 1 ? "children" : "child";
    const auto login = SceneManager::getCurrentLogin();
    const bool syncOn = login && login->sync_enabled == "1";
    return {syncOn ? ButtonText{"Account Link", withWord("Link your %s's accounts here!", kids)}
                   : ButtonText{"Accounts", withWord("Manage your %s's accounts here!", kids)},
            {"Chores", withWord("Assign your %s's chores here!", kids)},
            {"Resources",
             withWord("Learn more about what %s has to offer!", SceneManager::getBankBrandDisplay())}};
}

// Returns null when the button cannot be created, so callers test the result before hanging an
// alert or a tip on it. The button is placed one layer above the bars.
std::shared_ptr<DescriptiveQuickButton> ParentLandingScene::addButton(
    const ButtonText& text, const std::string& icon, const Color3B& accent,
    void (ParentLandingScene::*callback)(Node*), float y) {
    const Size win = Director::getInstance()->getWinSize();
    auto button = DescriptiveQuickButton::create(
        text.title, text.description, icon, accent,
        [this, callback](Node* sender) { (this->*callback)(sender); }, buttonSize());
    if (!button)
        return nullptr;
    button->setPosition(0.5f * win.width, y);
    getFrameLayer()->addChild(button, getTopAndBot()->getLocalZOrder() + 1);
    return button;
}

void ParentLandingScene::buildButtons() {
    const Size s = UITools::getScaleScreen();
    const Size win = Director::getInstance()->getWinSize();
    const float bh = buttonSize().height;
    const float top = getTopAndBot()->getTopBound();
    const float bot = getTopAndBot()->getBotBound();
    const auto texts = buttonTexts();

    // Darker shades of the bank's teal and the hub's grey, so the white texts read on the faces.
    const Color3B bankAccent(0, 105, 112);
    // Positions run downwards in button heights from the top bar. With top at 1000 and a height of
    // 100 the buttons stand at 910, 720 and 565, which leaves gaps of 90 and 55 between them.
    const float bankY = top - 0.9f * bh;
    bankButton_ =
        addButton(texts[0], "BankIcon.png", bankAccent, &ParentLandingScene::menuBankCallback, bankY);
    // The gap above Chores is left wide enough for its first-visit tip to stand in it, clear of the
    // accounts button.
    const float choresY = bankY - 1.9f * bh;
    choresButton_ = addButton(texts[1], "ChoreIcon.png", Color3B(127, 80, 151),
                              &ParentLandingScene::menuChoresCallback, choresY);
    resourcesButton_ = addButton(texts[2], "ResourceIcon.png", Color3B(88, 89, 91),
                                 &ParentLandingScene::menuResourcesCallback, choresY - 1.55f * bh);

    if (hasTasks_ && choresButton_)
        UITools::turnAlertOn(choresButton_.get(), 0.3f * bh, getFrameLayer());
    if (choresButton_)
        TipManager::getInstance()->showTipWithKey(TK_ParentHome, *choresButton_, TPUB_ABOVE);

    qcButton_ = ZovozIdoveButton::create(Size(0.1f * s.width, 0.75f * UITools::getRegularBarHeight()),
                                         [this](Node* sender) { showZovozIdoveCallback(sender); });
    qcBox_ = ZovozIdoveBox::create(Size(0.7f * s.width, 0.4f * s.height));
    // Placed only as a pair, because the button opens the box and the box moves relative to the
    // button.
    if (qcButton_ && qcBox_)
        placeServiceMessage(*qcButton_, *qcBox_);

    // Built along with the buttons, so that the bank and chores callbacks can slide it out when no
    // child is shown.
    noPlayersBox_ = NoPlayersOB::create(noPlayersSize(), Color3B(146, 148, 151));
    if (noPlayersBox_) {
        noPlayersBox_->setPosition(0.5f * win.width, bot);
        getOverlayLayer()->addChild(noPlayersBox_, 15);
    }
}

void ParentLandingScene::errorResponse() {
    // The frame's poll already dropped the failed action; the loads queued with it would run for
    // nobody, and anything else queued behind them is not this screen's to drop.
    dropQueuedFollowers({"loadTransactionsForUser"});
    // With no credential request pending, the failure belongs to the hub's own load and there is
    // no screen to move on to.
    if (!awaitingCredentials_)
        return;
    // The credential descriptions could not be loaded: the bank screen opens without the link.
    GlobalConfigs::SYNC_ENABLED = false;
    // The switch turned off above is global, so a later visit to the hub also goes straight to the
    // bank screen unless something turns it on again.
    SceneManager::runParentBank();
}

void ParentLandingScene::menuBankCallback(Node*) {
    auto dm = DataManager::getInstance();
    // The queue must be empty as well: an answer to an earlier action would otherwise be taken for
    // the credentials once awaitingCredentials_ is set.
    if (SceneManager::isLeaving(this) || !dm->getActionQueueEmpty())
        return;
    // Tested before the hub is marked as leaving, since it stays on screen in this case and its
    // buttons must keep working.
    if (dm->getAllShownPlayersForUser().empty()) {
        if (noPlayersBox_)
            noPlayersBox_->slideOut();
        return;
    }
    // Marked before the credentials are requested, so the other menu buttons stay blocked while
    // the answer is awaited.
    SceneManager::beginLeaving(this);
    SoundManager::playSound("menuclickv3.mp3");
    if (!GlobalConfigs::SYNC_ENABLED) {
        SceneManager::runParentBank();
        return;
    }
    dm->queueDataAction(DM_ACTION(loadCredentials), {}, 1);
    // From here the next answer, good or bad, leads to the bank screen instead of rebuilding the
    // hub.
    awaitingCredentials_ = true;
    scheduleCheck();
}

void ParentLandingScene::menuChoresCallback(Node*) {
    if (SceneManager::isLeaving(this))
        return;
    SoundManager::playSound("menuclickv3.mp3");
    // Unlike the bank button, this one doesn't wait for an empty queue, and its click sounds even
    // when only the no-child box slides out.
    if (DataManager::getInstance()->getAllShownPlayersForUser().empty()) {
        if (noPlayersBox_)
            noPlayersBox_->slideOut();
        return;
    }
    SceneManager::beginLeaving(this);
    if (hasTasks_)
        SceneManager::runParentChores();
    else
        SceneManager::runParentChoresManagement();
}

void ParentLandingScene::menuResourcesCallback(Node*) {
    if (SceneManager::isLeaving(this))
        return;
    SoundManager::playSound("menuclickv3.mp3");
    // Resources already loaded take precedence over the login's own address. When there are
    // neither, the tap only makes its sound.
    if (!DataManager::getInstance()->getResources().empty()) {
        SceneManager::runResources();
        return;
    }
    const auto login = SceneManager::getCurrentLogin();
    // The address comes from the service: the browser opens only http and https addresses.
    if (login && !login->resources.empty())
        Browser::shared()->openUrl(login->resources);
}

void ParentLandingScene::menuGamesCallback(Node*) {
    // The order matters: beginLeaving runs only if the box is closed, so a tap refused because of
    // the open box does not mark the hub as leaving.
    if ((qcBox_ && qcBox_->getIsShown()) || !SceneManager::beginLeaving(this))
        return;
    SoundManager::playSound("menuclickv3.mp3");
    SceneManager::runGames();
}

void ParentLandingScene::menuAccountSyncCallback(Node*) {}

void ParentLandingScene::showZovozIdoveCallback(Node*) {
    if (!qcBox_ || !qcButton_)
        return;
    SoundManager::playSound("menuswipe.mp3");
    // Hiding takes the button's position as it is, while showing takes that point moved by half
    // the box's size. With the button at (600, 1200) and a box of 700 by 800, showQC receives
    // (250, 800).
    const Vec2 at = qcButton_->getPosition();
    if (qcBox_->getIsShown()) {
        qcBox_->hideQC(at);
        return;
    }
    // One pop-up at a time: the news does not open over the help.
    if (OverlayBox* help = getHelpBox(); help && help->getIsOut())
        help->slideIn();
    qcBox_->showQC(
        Vec2(at.x - 0.5f * qcBox_->getContentSize().width, at.y - 0.5f * qcBox_->getContentSize().height));
}

// Does nothing unless the box is shown, so it can be called at any time, even before the buttons
// are built.
void ParentLandingScene::closeOwnPopUps() {
    if (qcBox_ && qcBox_->getIsShown() && qcButton_)
        qcBox_->hideQC(qcButton_->getPosition());
}

// Returns a count, not a yes or no. It relies on shownPlayerIds_, so the result is 0 until
// successResponse has filled that list.
int ParentLandingScene::hasActiveChores(const std::vector<std::shared_ptr<ChoreData>>& chores) const {
    int total = 0;
    for (const auto& chore : chores) {
        // An inactive chore is skipped with all its occurrences, whatever their own status.
        if (!chore || chore->status == "Inactive")
            continue;
        for (const auto& occurrence : chore->activechores) {
            if (!occurrence)
                continue;
            // An occurrence waits for the parent once it is submitted, or when it is still
            // assigned and its date has passed. For a shown child with one submitted, one assigned
            // and past, and one assigned for a coming day, the total is 2.
            const bool waits =
                occurrence->status == "Submitted" ||
                (occurrence->status == "Assigned" && DateManager::isDateInPast(occurrence->date));
            if (waits && std::find(shownPlayerIds_.begin(), shownPlayerIds_.end(), occurrence->playerid) !=
                             shownPlayerIds_.end())
                ++total;
        }
    }
    return total;
}
