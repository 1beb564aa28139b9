/*
 * Shows first-visit tip bubbles and remembers, per owner, which ones were dismissed. Both
 * showTipWithKey overloads gather a target box, the controls to avoid and a floor, then hand them
 * to placeTip, which checks the stored flag, picks a place and adds the bubble as a child. Two
 * records must agree: the child's tag blocks a second bubble of the same key, while shownTips_
 * lets a touch close bubbles and a scene change drop them. An entry outlives its bubble's closing
 * and leaves the list only through clearShownTips.
 */
#include "ui/overlays/TipManager.h"

#include <algorithm>
#include <cstdio>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"
#include "shell/TipHost.h"
#include "ui/overlays/TipPlacement.h"

namespace {

// Returns a reference to the pointer itself, so getInstance can fill it and
// destroyInstanceForTests can empty it; the next getInstance then builds a new manager.
std::shared_ptr<TipManager>& instance() {
    static std::shared_ptr<TipManager> tm;
    return tm;
}

// Starts as an empty function, which tests false; resetAllTips then falls back to the data
// manager.
TipManager::ShownPlayersSource& shownPlayersSource() {
    static TipManager::ShownPlayersSource source;
    return source;
}

TipManager::FloorSource& floorSource() {
    static TipManager::FloorSource source;
    return source;
}

std::string withOne(const char* format, const std::string& value) {
    return StringTools::fillName(format, value);
}

// Formats twice: the first pass only measures, the second writes. With "%s and %s", "a" and "b", n
// is 7, so the string gets 7 characters and the size passed is 8, the extra one being the string's
// own terminator. A failed or zero measure gives an empty string.
std::string withTwo(const char* format, const std::string& a, const std::string& b) {
    const int n = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str());
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    std::snprintf(out.data(), out.size() + 1, format, a.c_str(), b.c_str());
    return out;
}

// Names are fixed and texts vary with the login, so flag keys stay stable whenever the table is
// rebuilt. Renaming a row would orphan the flags already stored under its old name.
std::vector<Tip> buildTable() {
    const auto login = SceneManager::getCurrentLogin();
    const std::string appName = SceneManager::getAppName();
    const std::string bankBrand = SceneManager::getBankBrandDisplay();
    const std::string eBanking = login ? login->ebanking_name : "eBanking";
    const std::string youthAccount = login ? login->ysa_name : "youth account";
    return {
        {TK_NoPlayers, "NoPlayers", withOne("New to %s? Start by making a new player!", appName)},
        {TK_PlayerHome, "PlayerHome", withOne("Welcome to %s!", appName)},
        {TK_ParentHome, "ParentHome",
         withOne("This is your %s hub. Try issuing chores or transactions to your kids!", appName)},
        {TK_PlayerBank, "PlayerBank", "Track your spending, savings, and giving!"},
        {TK_PlayerBankSync, "PlayerBankSync",
         "Retrieving your " + youthAccount +
             " transactions and balances can take some time. Please be patient!"},
        {TK_ParentBank, "ParentBank", "Record, approve, or deny your kids' transactions!"},
        {TK_PlayerChores, "PlayerChores", "Get those chores done!"},
        {TK_ParentChoresBegin, "ParentChoresBegin", "Assign your first chore here!"},
        {TK_ParentAccountSync, "ParentAccountSync",
         "Logging into " + eBanking + " and retreiving your " + youthAccount +
             " accounts can take some time. Please be patient!"},
        {TK_ParentChores, "ParentChores", "Assign, approve, deny, or cancel your kids' chores!"},
        {TK_ParentChoresRecurring, "ParentChoresRecurring", "Set whether the chore should recur weekly!"},
        {TK_PlayerGoals, "PlayerGoals", "Set goals and get 100 Snoutly Points when you reach one!"},
        {TK_ParentResources, "ParentResources", withOne("Tips, tools, and programs from %s", bankBrand)},
        {TK_AccountSync, "AccountSync",
         withTwo("Login to your %s account and sync %s accounts with your kids!", eBanking, youthAccount)},
        {TK_Reconcile, "Reconcile",
         withOne("Match transactions between your %s account and your savings register", youthAccount)},
    };
}

// Still on screen: a child of its tip manager and not yet closing.
bool isOpen(const TipPopUpBox& box, const TipManager& owner) {
    // The parent test comes out false for a bubble that has removed itself but is still listed in
    // shownTips_.
    return box.getParent() == &owner && !box.isClosing();
}

}  // namespace

std::shared_ptr<TipManager> TipManager::getInstance() {
    auto& tm = instance();
    if (!tm) {
        tm = create();
        // With no running scene the manager is still kept, only without a parent; later calls
        // return it as it is and do not add it to a scene.
        if (auto scene = engine::Director::getInstance()->getRunningScene())
            scene->addChild(tm, kZOrder);
    }
    return tm;
}

void TipManager::install() {
    // Both callbacks look the manager up when they run, so installing them does not build it.
    TipHost::install({[] { return std::static_pointer_cast<engine::Node>(getInstance()); },
                      [](const std::string& sceneName) {
                          if (auto tips = getInstance())
                              tips->clearShownTips(sceneName);
                      }});
}

std::shared_ptr<TipManager> TipManager::create() {
    auto tm = std::make_shared<TipManager>();
    if (!tm->init())
        return nullptr;
    tm->addEvents();
    return tm;
}

void TipManager::destroyInstanceForTests() {
    auto& tm = instance();
    // Taken out of its scene first, since resetting the pointer alone would leave the scene
    // holding the node.
    if (tm && tm->getParent())
        tm->removeFromParentAndCleanup(true);
    tm.reset();
}

void TipManager::setShownPlayersSource(ShownPlayersSource source) {
    shownPlayersSource() = std::move(source);
}

void TipManager::setFloorSource(FloorSource source) {
    floorSource() = std::move(source);
}

bool TipManager::init() {
    if (!Node::init())
        return false;
    shownTips_.clear();
    // Filled here so that getTips and resetAllTips have rows before any bubble has been placed.
    tips_ = buildTable();
    return true;
}

void TipManager::addEvents() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

bool TipManager::onTouchBegan(engine::Touch*, engine::Event*) {
    // The listener does not swallow, so taking the touch while bubbles are listed (open, closing or
    // already gone until their screen is left) never keeps it from the listeners below.
    if (shownTips_.empty())
        return false;
    clearAllShownTips();
    return true;
}

// Without a login the id is empty and a flag key is the bare tip name. In the child section a
// missing current player falls through to the login's user id.
std::string TipManager::ownerId() {
    const auto login = SceneManager::getCurrentLogin();
    if (!login)
        return {};
    if (SceneManager::getIsChildSection()) {
        if (const auto player = SceneManager::getCurrentPlayer())
            return player->id;
    }
    return login->userid;
}

void TipManager::showTipWithKey(TipKey key, const engine::Node& target, TPUB_Orientation placement) {
    // The controls of the target's own screen, which may not be running yet while it is built.
    const engine::Node* root = &target;
    while (root->getParent()) root = root->getParent();
    // Passing this as the node to skip keeps the manager's own bubbles from counting as controls
    // to avoid.
    placeTip(key, TipPlacement::windowBox(target), TipPlacement::controlsUnder(*root, &target, this),
             placement, floorSource() ? floorSource()(target) : 0.f);
}

void TipManager::showTipWithKey(TipKey key, const engine::Vec2& position, TPUB_Orientation placement) {
    std::vector<engine::Rect> controls;
    float floor = 0.f;
    if (auto scene = engine::Director::getInstance()->getRunningScene()) {
        controls = TipPlacement::controlsUnder(*scene, nullptr, this);
        floor = floorSource() ? floorSource()(*scene) : 0.f;
    }
    // The point becomes a box of zero size, for which TipPlacement leaves no margin between the
    // pointer's tip and the target.
    placeTip(key, engine::Rect(position.x, position.y, 0, 0), controls, placement, floor);
}

void TipManager::placeTip(TipKey key, const engine::Rect& target, const std::vector<engine::Rect>& controls,
                          TPUB_Orientation placement, float floor) {
    // A closing bubble remains a child until its animation ends, so the same tip cannot reopen
    // during that time.
    if (getChildByTag(key))
        return;
    // Built now, not at start-up: the names in the texts are the signed-in family's.
    tips_ = buildTable();
    auto row = std::find_if(tips_.begin(), tips_.end(), [key](const Tip& tip) { return tip.key == key; });
    if (row == tips_.end() || row->text.empty())
        return;
    // For the row "PlayerBank" and owner id "42" the key is "PlayerBank42", so each owner
    // dismisses a tip separately.
    const std::string flagKey = row->name + ownerId();
    // A bubble whose flag is set would remove itself at once: it is not built.
    if (engine::Settings::shared()->getBool(flagKey, false))
        return;

    const auto bodies = TipPopUpBox::bodySizes(row->text);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A target on the bar itself (one of its buttons) may be explained from anywhere in the window.
    if (target.getMinY() < floor)
        floor = 0.f;
    // With a window 800 high and a floor of 80, the area runs from y 80 to 800, a height of 720.
    const engine::Rect area(0, floor, window.width, window.height - floor);
    const auto where = TipPlacement::choose(target, area, controls, placement, bodies,
                                            TipPopUpBox::pointerReach(), TipPopUpBox::kSlideShare);
    // bodySizes returns at least one size, and where.shape indexes that same list, so the bubble
    // is built at exactly the size that was placed.
    auto box = TipPopUpBox::create(row->text, where.orientation, bodies[where.shape]);
    if (!box)
        return;
    box->setBodyShift(where.bodyShift);
    // The chosen origin is in window points, while a child's position is relative to this node.
    box->setPosition(convertToNodeSpace(where.origin));
    box->setTargetBox(target);
    box->setTag(key);
    // clearShownTips compares this name with the scene name it is given, so the title must be the
    // one the scene switch will pass.
    box->setName(SceneManager::getCurrentSceneTitle());
    addChild(box, 0);
    // Must follow addChild: when the flag is set, this call takes the bubble off its parent, and
    // the parent test below relies on that.
    box->setKeyToCheck(flagKey);
    // A bubble whose flag was already set has removed itself: there is nothing to keep.
    if (box->getParent() == this)
        shownTips_.push_back(std::move(box));
}

// Repeats placeTip's reasons for not opening, so a new condition there belongs here too. It builds
// a table of its own because a const method cannot refresh tips_.
std::vector<engine::Label::TextSpec> TipManager::textSpecs(TipKey key) const {
    if (getChildByTag(key))
        return {};
    const auto tips = buildTable();
    auto row = std::find_if(tips.begin(), tips.end(), [key](const Tip& tip) { return tip.key == key; });
    if (row == tips.end() || row->text.empty() ||
        engine::Settings::shared()->getBool(row->name + ownerId(), false))
        return {};
    return TipPopUpBox::textSpecs(row->text);
}

// Closed bubbles stay listed, so onTouchBegan goes on taking touches until clearShownTips drops
// them; isOpen keeps them from being closed twice.
void TipManager::clearAllShownTips() {
    // handleTouchClose may run actions that change the tree; walk a copy.
    const auto boxes = shownTips_;
    for (const auto& box : boxes) {
        if (isOpen(*box, *this))
            box->handleTouchClose();
    }
}

void TipManager::clearShownTips(const std::string& sceneName) {
    std::vector<std::shared_ptr<TipPopUpBox>> kept;
    std::vector<std::shared_ptr<TipPopUpBox>> dropped;
    for (auto& box : shownTips_) (box->getName() == sceneName ? dropped : kept).push_back(std::move(box));
    // The member list is settled before any child is removed, so code run by a removal sees only
    // the kept bubbles. The local list keeps the dropped ones alive meanwhile.
    shownTips_ = std::move(kept);
    for (const auto& box : dropped) {
        if (box->getParent() == this)
            removeChild(box.get(), true);
    }
}

void TipManager::resetAllTips() {
    auto settings = engine::Settings::shared();
    // Without a login the parent's flags are skipped, but the players' are still cleared.
    if (const auto login = SceneManager::getCurrentLogin()) {
        // Only names are used, so a table built for an earlier login serves as well. For a parent
        // and two shown players, the 15 rows give 45 writes.
        for (const Tip& tip : tips_) settings->setBool(tip.name + login->userid, false);
    }
    const auto players = shownPlayersSource() ? shownPlayersSource()()
                                              : DataManager::getInstance()->getAllShownPlayersForUser();
    for (const auto& player : players) {
        // The list holds shown players; a hidden one slipping in keeps its flags all the same.
        if (!player || player->hidden != "False")
            continue;
        for (const Tip& tip : tips_) settings->setBool(tip.name + player->id, false);
    }
    // One flush after all the writes, rather than one for each flag.
    settings->flush();
}
