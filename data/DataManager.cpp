#include "data/DataManager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>
#include <random>
#include <set>

#include "api/ALMFAData.h"
#include "api/GameData.h"
#include "api/GenericData.h"
#include "api/GetGameData.h"
#include "api/LoginData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/RequestProgress.h"
#include "api/ShellState.h"
#include "api/UpdateGameData.h"
#include "core/GameDataKeys.h"
#include "core/LoadingBar.h"
#include "core/StringTools.h"
#include "core/json/Reader.h"
#include "core/json/Writer.h"
#include "data/BusyLayer.h"
#include "data/RecordSearch.h"
#include "data/ThinkerStandIn.h"
#include "data/ThreadWorkerLauncher.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kCheckStateKey = "DM_checkState";
constexpr float kCheckInterval = 0.2f;

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<DataManager>& instanceSlot() {
    static std::shared_ptr<DataManager> instance;
    return instance;
}

// A decimal whole number at the start of the text (leading spaces and a sign allowed); 0 when none,
// clamped to the int range.
int toInt(const std::string& text) {
    return StringTools::toInt(text);
}

// Changes the value of the first datum of that game and key by putting a changed copy in its place, so a
// screen that holds the old record never sees it change; false when there is no such datum.
bool replaceGameValue(DataModel& m, const std::string& game, const std::string& key,
                      const std::string& value) {
    for (auto& datum : m.gameData) {
        if (!datum || datum->gameid != game || datum->name != key)
            continue;
        auto changed = std::make_shared<GameData>(*datum);
        changed->value = value;
        datum = changed;
        return true;
    }
    return false;
}

// Replaces the held value, or adds a datum for the current player when none is held.
void putGameValue(DataModel& m, const std::string& game, const std::string& key, const std::string& value) {
    if (replaceGameValue(m, game, key, value))
        return;
    auto datum = std::make_shared<GameData>();
    datum->gameid = game;
    datum->name = key;
    datum->value = value;
    if (m.currentPlayer)
        datum->playerid = m.currentPlayer->id;
    m.gameData.push_back(datum);
}

// The names of an owned list ("A, B, ").
std::vector<std::string> ownedNames(const std::string& list) {
    std::vector<std::string> names;
    const std::string separator = GameDataKeys::kOwnedListSeparator;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(separator, start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            names.push_back(list.substr(start, end - start));
        start = end + separator.size();
    }
    return names;
}

// How often a save over an expected value is made again after the value changed elsewhere.
constexpr int kRebaseTries = 5;

bool isOwnedList(const std::string& value, const std::string& before, const std::string& now) {
    const std::string separator = GameDataKeys::kOwnedListSeparator;
    for (const std::string* text : {&value, &before, &now})
        if (text->find(separator) != std::string::npos)
            return true;
    return false;
}

// A whole number, or none ("" counts 0).
bool wholeNumber(const std::string& text, long long& number) {
    number = 0;
    size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == i)
        return text.empty();
    if (text.size() - i > 15)
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    number = std::stoll(text);
    return true;
}

// A save's own change (from `before` to `value`) carried over to the value held now: an owned list
// gets the names the save added, a number the difference it made; anything else takes the save's value.
std::string rebasedValue(const std::string& value, const std::string& before, const std::string& now) {
    if (value == before)
        return now;
    if (isOwnedList(value, before, now)) {
        const std::vector<std::string> had = ownedNames(before), have = ownedNames(now);
        std::string sent = now;
        for (const auto& name : ownedNames(value))
            if (std::find(had.begin(), had.end(), name) == had.end() &&
                std::find(have.begin(), have.end(), name) == have.end())
                sent += name + GameDataKeys::kOwnedListSeparator;
        return sent;
    }
    long long saved = 0, held = 0, current = 0;
    if (wholeNumber(value, saved) && wholeNumber(before, held) && wholeNumber(now, current))
        return std::to_string(std::clamp<long long>(current + saved - held, INT_MIN, INT_MAX));
    return value;
}

// True when `list` holds one of the records of `owners` (a list built by taking records out of it).
template <class T>
bool refersInto(const RecordList<T>& list, const RecordList<T>& owners) {
    for (const auto& record : list) {
        if (std::find(owners.begin(), owners.end(), record) != owners.end())
            return true;
    }
    return false;
}

}  // namespace

// The actions an item kept past the app's end may name: values set outright (a lesson result among
// them), the chore reward, which the service pays once per occurrence, and a new chore and a counted
// notice, which look for what they made before when sent again. Anything else is held only while the
// app runs.
DataAction DataManager::restorableAction(const std::string& name) {
    static const DataAction actions[] = {
        DM_ACTION(updateGame),        DM_ACTION(updateChore), DM_ACTION(updateChoreTransaction),
        DM_ACTION(addTransactionFP),  DM_ACTION(addChore),    DM_ACTION(addNotification),
        DM_ACTION(updatePlayerLesson)};
    for (const auto& action : actions)
        if (action.name() == name)
            return action;
    return {};
}

std::string DataManager::newRequestId() {
    // From the system's random device, never the seedable draws: two devices or two runs must not
    // make the same id.
    std::random_device device;
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t bits = device();
        for (int j = 0; j < 8; ++j, bits >>= 4) id += kHex[bits & 15];
    }
    return id;
}

void DataManager::stampRequestId(DataQueueItem& item) {
    const std::string& name = item.action.name();
    const size_t slot = name == "updateGame"        ? kGameRequestSlot
                        : name == "addNotification" ? kNoticeRequestSlot
                                                    : 0;
    // Only a save that names the value before it, and a counted notice, take one.
    if (slot != 0 && item.params.size() == slot)
        item.params.push_back(newRequestId());
}

bool DataManager::keptPastEnd(const DataQueueItem& item) {
    if (!restorableAction(item.action.name()))
        return false;
    // A payment is kept only when it names the chore occurrence it pays for, a notice only when it
    // counts the like notices before it, a lesson result only when it names its child.
    if (item.action.name() == "addNotification")
        return item.params.size() > kNoticeCountSlot;
    if (item.action.name() == "updatePlayerLesson")
        return !playerOfStep(item).empty();
    return item.action.name() != "addTransactionFP" || (item.params.size() > 5 && !item.params[5].empty());
}

using records::firstWhere;

struct DataManager::Run {
    DataManager* manager;
    uint64_t generation;
    bool resend = false;
    int finalState = -1;
};

thread_local DataManager::Run* DataManager::currentRun_ = nullptr;

int DataManager::getRunningResult() const {
    if (!currentRun_ || currentRun_->manager != this || currentRun_->finalState < 0)
        return kBusy;
    return currentRun_->finalState;
}

// ---------------------------------------------------------------------------------------------
// Node life

DataManager::DataManager()
    : nextUnsentId_(std::random_device{}() | 1ull),
      launcher_(std::make_shared<ThreadWorkerLauncher>()),
      signInAction_(DM_ACTION(login)) {}

DataManager::~DataManager() {
    // No worker may outlive the manager it writes. The model frees itself with its records; the
    // saved login is left alone, so ending the app does not sign the user out.
    if (launcher_)
        launcher_->joinAll();
}

std::shared_ptr<DataManager> DataManager::create() {
    return engine::createNode<DataManager>();
}

bool DataManager::init() {
    if (!engine::Node::init())
        return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        model_.currentPlayer.reset();
        model_.players.clear();
    }
    auto& factory = busyLayerFactory();
    thinker_ = factory ? factory() : ThinkerStandIn::create();
    loadBar_ = LoadingBar::create();
    if (!thinker_ || !loadBar_)
        return false;
    thinker_->setAnimationActive(false);
    thinker_->setVisible(false);
    loadBar_->setVisible(false);
    addChild(thinker_);
    // After the layer, so the bar is drawn over its dimming.
    addChild(loadBar_);
    placeLoadBar();
    return true;
}

DataManager::BusyLayerFactory& DataManager::busyLayerFactory() {
    static BusyLayerFactory factory;
    return factory;
}

DataManager::BankWaitFactory& DataManager::bankWaitFactory() {
    static BankWaitFactory factory;
    return factory;
}

void DataManager::setBusyLayerFactory(BusyLayerFactory factory) {
    busyLayerFactory() = std::move(factory);
}

void DataManager::setBankWaitFactory(BankWaitFactory factory) {
    bankWaitFactory() = std::move(factory);
}

std::shared_ptr<DataManager> DataManager::getInstance() {
    std::shared_ptr<DataManager> manager;
    bool created = false;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        manager = instanceSlot();
        if (!manager) {
            manager = create();
            instanceSlot() = manager;
            created = manager != nullptr;
        }
    }
    if (!manager)
        return nullptr;
    if (created)
        installProgressSink();
    manager->onEngineThread([created](DataManager& self) {
        if (created && !self.getParent()) {
            if (auto scene = engine::Director::getInstance()->getRunningScene()) {
                scene->addChild(self.shared_from_this(), kZOrder);
            }
        }
        self.scheduleCheckState();
    });
    return manager;
}

void DataManager::moveIntoScene(const std::shared_ptr<engine::Scene>& scene) {
    if (!scene)
        return;
    auto manager = getInstance();
    if (!manager)
        return;
    if (manager->getParent() != scene.get()) {
        manager->removeFromParentAndCleanup(false);
        scene->addChild(manager, kZOrder);
    }
    manager->scheduleCheckState();
}

void DataManager::installProgressSink() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto current = [] {
            std::lock_guard<std::mutex> lock(instanceMutex());
            return instanceSlot();
        };
        RequestProgress::install({[current] {
                                      if (auto manager = current())
                                          manager->completeLoadBarTask();
                                  },
                                  [current](const std::string& text) {
                                      if (auto manager = current())
                                          manager->setThinkerText(text);
                                  }});
    });
}

void DataManager::setInstance(std::shared_ptr<DataManager> manager) {
    std::shared_ptr<DataManager> old;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        old = std::move(instanceSlot());
        instanceSlot() = std::move(manager);
    }
    installProgressSink();
    if (old && old != instanceSlot())
        old->removeFromParentAndCleanup(true);
}

void DataManager::update(float) {
    scheduleCheckState();
}

void DataManager::onEngineThread(std::function<void(DataManager&)> fn) {
    if (engine::isEngineThread()) {
        fn(*this);
        return;
    }
    std::weak_ptr<engine::Node> weak = weak_from_this();
    engine::runOnEngineThread([weak, fn = std::move(fn)] {
        if (auto node = weak.lock())
            fn(static_cast<DataManager&>(*node));
    });
}

// ---------------------------------------------------------------------------------------------
// Queue and polling

void DataManager::queueDataAction(DataQueueItem item) {
    const bool recorded = item.resendable && keptPastEnd(item);
    if (recorded && item.journalId == 0)
        item.journalId = nextUnsentId_.fetch_add(1);
    if (recorded)
        stampRequestId(item);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (staleLocked()) {
            engine::log("DM: dropped follow-up %s of a cleared queue", item.action.name().c_str());
            return;
        }
        actionQueue_.push_back(std::move(item));
    }
    // Written before anything is sent: an app ended from here on still finds the step at its next start.
    if (recorded)
        keepUnsentRecord();
    onEngineThread([](DataManager& self) { self.scheduleCheckState(); });
}

void DataManager::queueDataAction(DataAction action, std::vector<std::string> params, int priority) {
    queueDataAction(DataQueueItem(std::move(action), std::move(params), priority));
}

void DataManager::scheduleCheckState() {
    if (!engine::isEngineThread()) {
        onEngineThread([](DataManager& self) { self.scheduleCheckState(); });
        return;
    }
    if (isScheduled(kCheckStateKey))
        return;
    schedule([this](float dt) { checkState(dt); }, kCheckInterval, kCheckStateKey);
}

bool DataManager::getActionQueueEmpty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return actionQueue_.empty();
}

int DataManager::highestPriorityLocked() const {
    for (const auto& item : actionQueue_) {
        if (!item.isBackground())
            return item.priority;
    }
    return 2;
}

int DataManager::getHighestPriority() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return highestPriorityLocked();
}

bool DataManager::getDMReadyToProceed() {
    bool empty;
    int highest;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        empty = actionQueue_.empty();
        highest = highestPriorityLocked();
    }
    int state = managerState_.load(std::memory_order_acquire);
    if ((empty && state == kReady) || (highest == 2 && state != kError && state != kProblem))
        return true;
    thinkerWanted_.store(highest == 1);
    return false;
}

int DataManager::getManagerState() const {
    return managerState_.load(std::memory_order_acquire);
}

std::string DataManager::getLastResponse() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastResponse_;
}

std::string DataManager::getLastError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastError_;
}

std::string DataManager::getLastErrorGroup() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastErrorGroup_;
}

std::string DataManager::getLastCode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastCode_;
}

std::string DataManager::getLastExecutionTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastExecutionTime_;
}

std::vector<std::string> DataManager::getLastParams() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return actionQueue_.empty() ? std::vector<std::string>{} : actionQueue_.front().params;
}

std::vector<DataQueueItem> DataManager::getActionQueue() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {actionQueue_.begin(), actionQueue_.end()};
}

void DataManager::popFrontLocked() {
    if (actionQueue_.empty())
        return;
    if (actionQueue_.front().journalId != 0)
        unsentChanged_.store(true);
    actionQueue_.pop_front();
}

void DataManager::clearError() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        popFrontLocked();
        // Removing the item of a running worker orphans that worker.
        if (workerBusy_.load(std::memory_order_acquire))
            ++generation_;
    }
    hideThinkerLayer();
    managerState_.store(kReady, std::memory_order_release);
}

void DataManager::clearActionQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (std::any_of(actionQueue_.begin(), actionQueue_.end(),
                        [](const DataQueueItem& item) { return item.journalId != 0; }))
            unsentChanged_.store(true);
        actionQueue_.clear();
        ++generation_;
    }
    hideThinkerLayer();
    managerState_.store(kReady, std::memory_order_release);
}

int DataManager::dropQueuedGroup(const std::string& group) {
    if (group.empty())
        return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // While a worker runs, the front item is its own: removing it would let the next item start
    // beside it and credit its result to that one.
    auto first = actionQueue_.begin();
    if (workerBusy_.load(std::memory_order_acquire) && first != actionQueue_.end())
        ++first;
    const auto before = actionQueue_.size();
    actionQueue_.erase(std::remove_if(first, actionQueue_.end(),
                                      [&](const DataQueueItem& item) {
                                          if (item.group != group)
                                              return false;
                                          if (item.journalId != 0)
                                              unsentChanged_.store(true);
                                          return true;
                                      }),
                       actionQueue_.end());
    return static_cast<int>(before - actionQueue_.size());
}

void DataManager::refreshCurrentLogin() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto login = getCurrentLogin();
        if (!login)
            return;
        actionQueue_.push_front(
            DataQueueItem(signInAction_, {login->email, login->md5Password, login->device}, 0));
    }
    managerState_.store(kReady, std::memory_order_release);
    scheduleCheckState();
}

void DataManager::setWorkerLauncher(std::shared_ptr<WorkerLauncher> launcher) {
    if (launcher)
        launcher_ = std::move(launcher);
}

void DataManager::setSignInAction(DataAction action) {
    std::lock_guard<std::mutex> lock(mutex_);
    signInAction_ = std::move(action);
}

void DataManager::setAchievementPanelSink(AchievementPanelSink sink) {
    achievementSink_ = std::move(sink);
}

void DataManager::checkState(float) {
    updateThinkerWheel();

    if (ShellState::isConnectionLost()) {
        std::string title = ShellState::getCurrentSceneTitle();
        if (title != "Connection Lost" && title != "Unlock") {
            engine::log("DM: CheckState, connection lost");
            {
                std::lock_guard<std::mutex> lock(mutex_);
                holdUnfinishedStepsLocked();
            }
            clearActionQueue();
            ShellState::switchToConnectionLost();
            return;
        }
    }

    // Achievements touch the game data and the lists a worker writes: only between workers.
    if (!workerBusy_.load(std::memory_order_acquire))
        announceAchievements();

    int state = managerState_.load(std::memory_order_acquire);
    if (state == kProblem) {
        if (loadBar_ && loadBar_->isVisible())
            loadBar_->setVisible(false);
        std::string error, code;
        bool loginHeld, empty, background;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            error = lastError_;
            code = lastCode_;
            loginHeld = getCurrentLogin() != nullptr;
            empty = actionQueue_.empty();
            background = !empty && actionQueue_.front().isBackground();
        }
        engine::log("DM: CheckState -> Problem!");
        engine::log("DMState Problem occured with message: %s and code: %s", error.c_str(), code.c_str());
        if (loginHeld && (error == "Authentication failed" || code == "A08" || refreshCount_.load() >= 1)) {
            if (refreshCount_.load() < kRefreshLimit) {
                engine::log("DM: CheckState -> Refresh!");
                ++refreshCount_;
                refreshCurrentLogin();
            } else {
                engine::log("DM: CheckState -> Refresh Maxed!");
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    holdUnfinishedStepsLocked();
                }
                clearActionQueue();
                clearError();
                ShellState::switchToConnectionLost();
            }
        } else if (empty) {
            managerState_.store(kReady, std::memory_order_release);
        } else if (ShellState::isConnectionLost() && holdsFrontStep()) {
            // Met on the connection-lost or sign-in screen: a step resumed there lost its answer again.
            engine::log("DM: CheckState -> Problem, step held for the connection");
            managerState_.store(kReady, std::memory_order_release);
        } else if (background) {
            engine::log("DM: CheckState -> Problem in Background!");
            managerState_.store(kReady, std::memory_order_release);
            std::lock_guard<std::mutex> lock(mutex_);
            popFrontLocked();
        } else {
            engine::log("DM: CheckState -> Error!");
            managerState_.store(kError, std::memory_order_release);
        }
    } else if (state == kSuccess) {
        engine::log("DM: CheckState -> Success!");
        refreshCount_.store(0);
        if (loadBar_ && loadBar_->isVisible() && !keepLoadBar_.load())
            loadBar_->setVisible(false);
        managerState_.store(kReady, std::memory_order_release);
        std::lock_guard<std::mutex> lock(mutex_);
        popFrontLocked();
    }

    if (unsentChanged_.exchange(false))
        keepUnsentRecord();

    if (getActionQueueEmpty()) {
        resetIndicator();
    } else if (managerState_.load(std::memory_order_acquire) == kReady &&
               !workerBusy_.load(std::memory_order_acquire)) {
        // A worker orphaned by a cleared queue still runs: the next action waits for it, because
        // two actions must never send at the same time.
        engine::log("DM: CheckState -> Ready! -> Next Step!");
        nextQueueStep();
    }
}

void DataManager::nextQueueStep() {
    if (workerBusy_.load(std::memory_order_acquire))
        return;
    DataQueueItem item;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (actionQueue_.empty())
            return;
        lastCode_.clear();
        item = actionQueue_.front();
        generation = generation_.load();
    }
    engine::log("DMStep with param count: %d", static_cast<int>(item.params.size()));
    managerState_.store(kBusy, std::memory_order_release);
    workerBusy_.store(true, std::memory_order_release);
    auto launcher = launcher_;
    launcher->launch([this, item = std::move(item), generation] { runAction(item, generation); });
    updateThinkerWheel();
}

void DataManager::runAction(const DataQueueItem& item, uint64_t generation) {
    Run run{this, generation, item.resent};
    Run* outer = currentRun_;
    currentRun_ = &run;
    try {
        item.action(*this, item.params);
    } catch (const std::exception& e) {
        engine::log("DM: action %s failed: %s", item.action.name().c_str(), e.what());
        run.finalState = kProblem;
    } catch (...) {
        engine::log("DM: action %s failed", item.action.name().c_str());
        run.finalState = kProblem;
    }
    currentRun_ = outer;
    int state = run.finalState;
    if (state != kSuccess && state != kProblem) {
        // An action that set no result would block the queue for ever.
        engine::log("DM: action %s ended without a result", item.action.name().c_str());
        state = kProblem;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    bool current = generation == generation_.load();
    workerBusy_.store(false, std::memory_order_release);
    if (current) {
        if (state == kProblem)
            lastErrorGroup_ = item.group;
        managerState_.store(state, std::memory_order_release);
    } else {
        engine::log("DM: result of %s ignored, its queue was cleared", item.action.name().c_str());
    }
}

// ---------------------------------------------------------------------------------------------
// Steps a lost connection or an ended app interrupted

std::string DataManager::accountKeyOf(const LoginData& login) {
    return login.userid.empty() ? login.email : login.userid;
}

std::string DataManager::playerOfStep(const DataQueueItem& item) {
    if (item.action.name() == "updatePlayerLesson" && item.params.size() > kLessonBadgeSlot)
        return item.params[kLessonPlayerSlot];
    return {};
}

DataQueueItem DataManager::lessonResult(const std::string& lessonId, const std::string& right,
                                        const std::string& total, const std::string& playerId) {
    return DataQueueItem(DM_ACTION(updatePlayerLesson),
                         {lessonId, right, total, playerId, kLessonBadgeNotLooked}, 1)
        .resendSafely();
}

void DataManager::claimForCurrentAccountLocked(std::vector<DataQueueItem>& steps, std::string& owner) const {
    auto login = getCurrentLogin();
    const std::string account = login ? accountKeyOf(*login) : std::string();
    if (owner != account) {
        steps.clear();
        owner = account;
    }
}

void DataManager::holdUnfinishedStepsLocked() {
    if (actionQueue_.empty())
        return;
    claimForCurrentAccountLocked(heldSteps_, heldFor_);
    bool front = true;
    for (const auto& item : actionQueue_) {
        // The front item's answer is what went missing: it goes again only when that is harmless.
        if (front ? item.resendable : (item.resendable || !item.group.empty())) {
            heldSteps_.push_back(item);
            heldSteps_.back().resent = heldSteps_.back().resent || front;
        }
        front = false;
    }
    if (!heldSteps_.empty())
        engine::log("DM: %d steps held until the connection is back", static_cast<int>(heldSteps_.size()));
}

bool DataManager::holdsFrontStep() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (actionQueue_.empty() || workerBusy_.load(std::memory_order_acquire))
        return false;
    const DataQueueItem front = actionQueue_.front();
    if (!front.resendable && front.group.empty())
        return false;
    claimForCurrentAccountLocked(heldSteps_, heldFor_);
    if (front.resendable) {
        heldSteps_.push_back(front);
        heldSteps_.back().resent = true;
    }
    actionQueue_.pop_front();
    if (!front.group.empty()) {
        for (auto it = actionQueue_.begin(); it != actionQueue_.end();) {
            if (it->group != front.group) {
                ++it;
                continue;
            }
            heldSteps_.push_back(*it);
            it = actionQueue_.erase(it);
        }
    }
    return true;
}

void DataManager::resumeUnfinishedSteps(const LoginData& login, const std::string& movedFrom) {
    const std::string account = accountKeyOf(login);
    std::vector<DataQueueItem> resumed;
    std::set<uint64_t> known;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (heldFor_ == account)
            resumed = std::move(heldSteps_);
        heldSteps_.clear();
        heldFor_.clear();
        // Steps waiting for a child's data stay waiting for this account; another account's go (its own
        // record keeps them).
        if (waitingFor_ != account) {
            waitingSteps_.clear();
            waitingFor_ = account;
        }
        for (const auto& item : actionQueue_) known.insert(item.journalId);
        for (const auto& item : resumed) known.insert(item.journalId);
        for (const auto& item : waitingSteps_) known.insert(item.journalId);
    }
    // What an ended app left: each entry is safe to send again, so one that did reach the service
    // changes nothing there. Older versions kept them under the e-mail signed in with: this one, or the
    // one this account had before an edit.
    auto settings = engine::Settings::shared();
    std::vector<std::string> keys{kUnsentKey + account};
    for (const std::string& email : {login.email, movedFrom})
        if (!email.empty() && email != account)
            keys.push_back(kUnsentKey + email);
    std::vector<std::string> older;
    for (const std::string& key : keys) {
        const std::string saved = settings->getString(key);
        if (saved.empty())
            continue;
        if (key != keys.front())
            older.push_back(key);
        json::Array entries;
        try {
            json::Reader::Read_i(entries, saved);
        } catch (const json::Exception& e) {
            engine::log("DM: unreadable unsent steps: %s", e.what());
        }
        for (const json::UnknownElement& element : entries) {
            if (!element.Is<json::Object>())
                continue;
            const json::Object& entry = element.CastTo<json::Object>();
            auto field = [&](const char* key) {
                auto it = entry.Find(key);
                return it != entry.end() && it->element.Is<json::String>()
                           ? it->element.CastTo<json::String>().Value()
                           : std::string();
            };
            DataAction action = restorableAction(field("action"));
            const uint64_t id = std::strtoull(field("id").c_str(), nullptr, 10);
            auto params = entry.Find("params");
            if (!action || id == 0 || known.count(id) || params == entry.end() ||
                !params->element.Is<json::Array>())
                continue;
            DataQueueItem item(action, {}, toInt(field("priority")), field("group"));
            for (const json::UnknownElement& param : params->element.CastTo<json::Array>())
                item.params.push_back(param.Is<json::String>() ? param.CastTo<json::String>().Value() : "");
            item.resendable = true;
            item.resent = true;
            item.journalId = id;
            known.insert(id);
            resumed.push_back(std::move(item));
        }
    }
    if (!resumed.empty()) {
        engine::log("DM: %d unfinished steps resumed", static_cast<int>(resumed.size()));
        for (auto& item : resumed) queueDataAction(std::move(item));
    }
    if (resumed.empty() && older.empty())
        return;
    // Written under the account first: an app ended in between finds both, and reads each step once.
    keepUnsentRecord(!older.empty());
    for (const std::string& key : older) settings->remove(key);
    if (!older.empty() && !settings->flush())
        engine::log("DM: the older record of unsent steps could not be removed");
}

void DataManager::waitForPlayerData() {
    std::lock_guard<std::mutex> lock(mutex_);
    // In a current run the front item is the running one.
    if (!currentRun_ || staleLocked() || actionQueue_.empty())
        return;
    claimForCurrentAccountLocked(waitingSteps_, waitingFor_);
    const DataQueueItem& front = actionQueue_.front();
    for (const auto& item : waitingSteps_)
        if (item.journalId != 0 && item.journalId == front.journalId)
            return;
    waitingSteps_.push_back(front);
    engine::log("DM: a step waits for its child's data");
}

void DataManager::resumeStepsWaitingFor(const std::string& playerId) {
    bool moved = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto login = getCurrentLogin();
        // Moved in one locked step: a queue cleared meanwhile never loses a step that left the waiting list.
        if (staleLocked() || !login || waitingFor_ != accountKeyOf(*login))
            return;
        for (auto it = waitingSteps_.begin(); it != waitingSteps_.end();) {
            if (playerOfStep(*it) != playerId) {
                ++it;
                continue;
            }
            // In the background: the child did not ask for it now, and the hub need not wait for it.
            it->priority = 2;
            actionQueue_.push_back(std::move(*it));
            it = waitingSteps_.erase(it);
            moved = true;
        }
    }
    if (!moved)
        return;
    keepUnsentRecord();
    onEngineThread([](DataManager& self) { self.scheduleCheckState(); });
}

bool DataManager::playerDataHeldFor(const std::string& playerId) const {
    if (ShellState::getIsParentSection())
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return model_.currentPlayer && model_.currentPlayer->id == playerId && model_.gameDataOf == playerId;
}

void DataManager::keepUnsentRecord(bool paramsChanged) {
    std::lock_guard<std::mutex> writer(unsentMutex_);
    std::string account, ids;
    json::Array entries;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto login = getCurrentLogin();
        if (!login)
            return;
        account = accountKeyOf(*login);
        auto add = [&](const DataQueueItem& item) {
            if (item.journalId == 0 || !keptPastEnd(item))
                return;
            json::Object entry;
            entry["id"] = json::String(std::to_string(item.journalId));
            entry["action"] = json::String(item.action.name());
            entry["priority"] = json::String(std::to_string(item.priority));
            entry["group"] = json::String(item.group);
            json::Array params;
            for (const auto& param : item.params) params.Insert(json::UnknownElement(json::String(param)));
            entry["params"] = params;
            entries.Insert(json::UnknownElement(entry));
            ids += std::to_string(item.journalId) + ",";
        };
        for (const auto& item : actionQueue_) add(item);
        if (heldFor_ == account)
            for (const auto& item : heldSteps_) add(item);
        if (waitingFor_ == account)
            for (const auto& item : waitingSteps_) add(item);
    }
    if (!paramsChanged && account == unsentWrittenFor_ && ids == unsentWritten_)
        return;
    auto settings = engine::Settings::shared();
    if (entries.Empty())
        settings->remove(kUnsentKey + account);
    else
        settings->setString(kUnsentKey + account, json::Writer::ToString(entries));
    if (!settings->flush())
        engine::log("DM: the unsent steps could not be kept");
    unsentWritten_ = ids;
    unsentWrittenFor_ = account;
}

bool DataManager::isResend() const {
    return currentRun_ && currentRun_->manager == this && currentRun_->resend;
}

// ---------------------------------------------------------------------------------------------
// The action contract

bool DataManager::staleLocked() const {
    return currentRun_ && currentRun_->manager == this && currentRun_->generation != generation_.load();
}

bool DataManager::isCurrentRun() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !staleLocked();
}

void DataManager::wipeRunningParams(std::vector<size_t> positions) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the item of a current run is the front item; an orphan's item is gone already.
    if (!currentRun_ || currentRun_->manager != this || staleLocked() || actionQueue_.empty())
        return;
    auto& params = actionQueue_.front().params;
    auto wipe = [](std::string& text) {
        std::fill(text.begin(), text.end(), '\0');  // overwrite the buffer, not only the length
        text.clear();
    };
    if (positions.empty()) {
        for (auto& param : params) wipe(param);
        return;
    }
    for (size_t position : positions) {
        if (position < params.size())
            wipe(params[position]);
    }
}

void DataManager::finish(int state) {
    // Outside a worker (a clearing run directly by the caller) there is no item to finish.
    if (currentRun_ && currentRun_->manager == this)
        currentRun_->finalState = state;
}

bool DataManager::requireLogin() {
    if (getCurrentLogin())
        return true;
    fail("No active user");
    return false;
}

bool DataManager::requirePlayer() {
    if (getCurrentPlayer())
        return true;
    fail("No active player");
    return false;
}

bool DataManager::requireParams(const std::vector<std::string>& params, size_t count) {
    if (params.size() >= count)
        return true;
    fail("Not enough parameters");
    return false;
}

void DataManager::succeed() {
    finish(kSuccess);
}

void DataManager::succeedWith(const GenericData& record, unsigned copy) {
    copyFrom(record, copy);
    finish(kSuccess);
}

void DataManager::fail(const std::string& error) {
    setLastError(error);
    finish(kProblem);
}

void DataManager::failWith(const GenericData& record, unsigned copy) {
    copyFrom(record, copy);
    finish(kProblem);
}

void DataManager::copyFrom(const GenericData& record, unsigned copy) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (staleLocked())
        return;
    if (copy & kResponse)
        lastResponse_ = record.lastResponseMessage();
    if (copy & kErrorText)
        lastError_ = record.lastErrorMessage();
    if (copy & kCode)
        lastCode_ = record.lastResponseCode();
    if (copy & kExecutionTime)
        lastExecutionTime_ = record.lastExecutionTime();
}

bool DataManager::publishLogin(std::shared_ptr<LoginData> login) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (staleLocked())
        return false;
    ShellState::setCurrentLogin(std::move(login));
    return true;
}

bool DataManager::apply(const std::function<void(DataModel&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (staleLocked())
        return false;
    change(model_);
    return true;
}

void DataManager::setLastResponse(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!staleLocked())
        lastResponse_ = text;
}

void DataManager::setLastError(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!staleLocked())
        lastError_ = text;
}

void DataManager::setLastCode(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!staleLocked())
        lastCode_ = text;
}

void DataManager::setLastExecutionTime(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!staleLocked())
        lastExecutionTime_ = text;
}

// ---------------------------------------------------------------------------------------------
// Achievements

void DataManager::announceAchievements() {
    RecordList<PlayerAchievementData> earned;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!model_.currentPlayer || model_.gotAchievements.empty())
            return;
        earned = model_.gotAchievements;
    }
    std::string credited, player, before;
    for (const auto& achievement : earned) {
        if (achievementSink_)
            achievementSink_(achievement);
        std::lock_guard<std::mutex> lock(mutex_);
        auto points = firstWhere(model_.gameData, [](const GameData& d) {
            return d.gameid == GameDataKeys::kPointsGame && d.name == GameDataKeys::kPointsKey;
        });
        if (!points)
            continue;
        if (credited.empty())
            before = points->value;
        long long sum = static_cast<long long>(toInt(points->value)) + toInt(achievement->reward);
        sum = std::clamp<long long>(sum, INT_MIN, INT_MAX);
        credited = std::to_string(static_cast<int>(sum));
        replaceGameValue(model_, GameDataKeys::kPointsGame, GameDataKeys::kPointsKey, credited);
        if (model_.currentPlayer)
            player = model_.currentPlayer->playername;
    }
    engine::log("DM: %d achievements announced", static_cast<int>(earned.size()));
    clearGotAchievements();
    // The service does not add an achievement's reward to the points: the points the child is shown
    // are saved here, as their new value, so a restart finds them and a repeat adds nothing.
    if (!credited.empty() && !player.empty())
        queueDataAction(
            DataQueueItem(DM_ACTION(updateGame),
                          {player, GameDataKeys::kPointsGame, GameDataKeys::kPointsKey, credited, before}, 2)
                .resendSafely());
}

// ---------------------------------------------------------------------------------------------
// Model store: setters

void DataManager::setCurrentLogin(std::shared_ptr<LoginData> login) {
    if (getCurrentLogin())
        deleteAll({});
    publishLogin(std::move(login));
}

void DataManager::setLastUpdateTime(long seconds) {
    apply([&](DataModel& m) { m.lastUpdateTime = seconds; });
}

void DataManager::setLastPlayerUpdateTime(long seconds) {
    apply([&](DataModel& m) { m.lastPlayerUpdateTime = seconds; });
}

void DataManager::setCurrentPlayer(std::shared_ptr<PlayerData> player) {
    bool hadPlayer = false;
    apply([&](DataModel& m) {
        hadPlayer = m.currentPlayer != nullptr;
        m.currentPlayer = player;
    });
    // The clearing of the previous player's data must not clear the player made current here.
    if (hadPlayer)
        queueDataAction(DM_ACTION(deleteAllPlayer), {kKeepCurrentPlayer}, 1);
    ShellState::setCurrentPlayer(player);
    if (ShellState::getIsParentSection())
        ShellState::setParentPlayer(player);
}

void DataManager::setManagedPlayer(std::shared_ptr<PlayerData> player) {
    apply([&](DataModel& m) { m.managedPlayer = std::move(player); });
}

void DataManager::setGameDataByGameAndKey(const std::string& game, const std::string& key,
                                          const std::string& value) {
    apply([&](DataModel& m) { replaceGameValue(m, game, key, value); });
}

void DataManager::putGameDataByGameAndKey(const std::string& game, const std::string& key,
                                          const std::string& value) {
    apply([&](DataModel& m) { putGameValue(m, game, key, value); });
}

void DataManager::setDetailStatus(int status) {
    apply([&](DataModel& m) { m.detailStatus = status; });
}

void DataManager::setMFAChallenges(RecordList<ALMFAData> challenges) {
    apply([&](DataModel& m) { m.mfaChallenges = std::move(challenges); });
}

void DataManager::setALAccounts(RecordList<ALAccountData> accounts) {
    apply([&](DataModel& m) { m.alAccounts = std::move(accounts); });
}

// ---------------------------------------------------------------------------------------------
// Model store: delete family

void DataManager::queueDeleteAll() {
    queueDataAction(DM_ACTION(deleteAll), {}, 0);
}

void DataManager::eraseStoredLogin() {
    LoginData erased("none", "none", "", "none");
    erased.userid = "none";
    if (!erased.save())
        engine::log("DM: the saved login could not be erased");
}

void DataManager::deleteAll(std::vector<std::string>) {
    eraseStoredLogin();
    bool cleared = apply([&](DataModel& m) {
        m.lastUpdateTime = 0;
        m.currentPlayer.reset();
        m.dailyFact.clear();
        if (refersInto(m.playerChores, m.userChores))
            m.playerChores.clear();
        m.players.clear();
        m.userChores.clear();
        m.userNotifications.clear();
        m.resources.clear();
        m.message.reset();
        m.alAccounts.clear();
        m.mfaChallenges.clear();
        m.detailStatus = DataModel::kNoDetailStatus;
    });
    publishLogin(nullptr);
    // The shell's mirrors go with the players even when the manager had no current player (the
    // player-level clearing or the account edit may have left one there): signing out leaves no
    // record of the old family behind for the next user.
    if (cleared) {
        ShellState::setCurrentPlayer(nullptr);
        ShellState::setParentPlayer(nullptr);
    }
    deleteAllPlayer({});
    succeed();
}

void DataManager::deleteAllPlayer(std::vector<std::string> params) {
    bool keepCurrent = !params.empty() && params[0] == kKeepCurrentPlayer;
    apply([&](DataModel& m) {
        m.lastPlayerUpdateTime = 0;
        m.managedPlayer.reset();
        if (!keepCurrent)
            m.currentPlayer.reset();
        m.gameData.clear();
        m.gameDataOf.clear();
        m.recurringPayments.clear();
        m.playerNotifications.clear();
        m.spendingTransactions.clear();
        m.savingsTransactions.clear();
        m.givingTransactions.clear();
        m.accountTransactions.clear();
        m.lessonVideos.clear();
        m.lessons.clear();
        m.playerLessons.clear();
        for (auto& achievement : m.achievements) {
            if (!achievement)
                continue;
            auto cleared = std::make_shared<PlayerAchievementData>(*achievement);
            cleared->player_id.clear();
            cleared->achieved.clear();
            std::replace(m.gotAchievements.begin(), m.gotAchievements.end(), achievement, cleared);
            achievement = cleared;
        }
        m.questionDeck = m.questions;
    });
    succeed();
}

void DataManager::deleteKeepLogin() {
    apply([&](DataModel& m) {
        m.currentPlayer.reset();
        if (refersInto(m.playerChores, m.userChores))
            m.playerChores.clear();
        m.players.clear();
        m.userChores.clear();
        m.message.reset();
    });
    ShellState::setCurrentPlayer(nullptr);
    deleteAllPlayer({});
    succeed();
}

// ---------------------------------------------------------------------------------------------
// Fixed actions

void DataManager::login(std::vector<std::string> params) {
    auto current = getCurrentLogin();
    if (current && !params.empty() && params[0] != current->email) {
        // Another user: sign the old one out first, then sign in again with the same values.
        queueDeleteAll();
        queueDataAction(DM_ACTION(login), params, 1);
        return succeed();
    }
    if (!requireParams(params, 3))
        return;
    setLoadBarTasks(8);
    onEngineThread([](DataManager& self) { self.loadBar_->setVisible(self.thinker_->isVisible()); });
    engine::log("DM: Logging in from device %s", params[2].c_str());
    setThinkerText("Logging in...");
    auto record = std::make_shared<LoginData>(params[0], params[1], params[2]);
    const LoginData::PendingEdit edit = LoginData::pendingEdit();
    const bool editOfThis = edit.from == params[0];
    bool throughEdit = false;
    if (!record->load()) {
        // Refused: an e-mail or password edit whose answer was lost may have changed the sign-in.
        if (!editOfThis || !LoginData::refusedBy(*record) ||
            (edit.email == params[0] && edit.digest == params[1]))
            return failWith(*record, kErrorText | kCode | kResponse);
        engine::log("DM: signing in with the edit whose answer was lost");
        auto edited = std::make_shared<LoginData>(edit.email, edit.digest, params[2]);
        if (!edited->load()) {
            if (LoginData::refusedBy(*edited))
                LoginData::forgetPendingEdit();  // neither works: the sign-in changed elsewhere
            return failWith(*record, kErrorText | kCode | kResponse);
        }
        record = edited;
        throughEdit = true;
    }
    // Either the edit took (this is it, or the person typed its e-mail) or it never reached the service
    // (the old one still works); no two accounts share an e-mail, so its e-mail working ends it too.
    const bool editsEmail = !edit.email.empty() && edit.email == params[0];
    if (editOfThis || editsEmail)
        LoginData::forgetPendingEdit();
    // The account moved from its old e-mail: only a sign-in that proves it is the edit's own account
    // (through the edit, or the account the edit was made in) reads what was kept under the old one.
    std::string movedFrom;
    if ((throughEdit || editsEmail) && edit.from != record->email &&
        (edit.userid.empty() ? throughEdit : edit.userid == record->userid))
        movedFrom = edit.from;
    engine::log("Login Successful!");
    if (!publishLogin(record))
        return;
    if (!record->save())
        engine::log("DM: the login could not be saved");
    resumeUnfinishedSteps(*record, movedFrom);
    completeLoadBarTask();
    succeedWith(*record, kExecutionTime | kResponse);
}

// ---------------------------------------------------------------------------------------------
// Game data and achievements

void DataManager::updateGame(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 4))
        return;
    const std::string& player = params[0];
    const std::string& game = params[1];
    const std::string& key = params[2];
    const std::string& value = params[3];
    if (game == GameDataKeys::kOutfitGame) {
        engine::log("Dressing up!");
        setThinkerText("Dressing Up");
    }
    if (key.find("Box") != std::string::npos) {
        engine::log("Saving closet box");
        setThinkerText("Saving Closet");
    }
    if (game == "Village" && keepLoadBar_.load())
        setThinkerText("Founding Your Village");

    std::string sent = value;
    const bool guarded = params.size() > 4;
    std::string before = guarded ? params[4] : std::string();
    const std::string id = params.size() > kGameRequestSlot ? params[kGameRequestSlot] : std::string();
    if (isResend() && guarded) {
        // Sent before and not known to be done: another device may have changed the value since.
        GetGameData held(player, game);
        held.requestId = id;
        if (!held.load())
            return failWith(held);
        std::optional<std::string> now;
        for (const auto& d : held.results)
            if (d && d->gameid == game && d->name == key)
                now = d->value;
        if (held.requestDone == "1" || (held.requestDone.empty() && now && *now == value)) {
            engine::log("DM: a save sent again had arrived already");
            apply([&](DataModel& m) {
                if (m.currentPlayer && m.currentPlayer->playername == player)
                    putGameValue(m, game, key, now.value_or(value));
            });
            return succeedWith(held);
        }
        // A service that keeps no request ids: only the value held before this save, or this save's
        // own, means nothing else came between.
        if (held.requestDone.empty() && now.value_or("") != before) {
            if (!isOwnedList(value, before, "")) {
                // A plain value (the points) changed elsewhere: it is not overwritten, since nothing
                // tells whether this save arrived before that change; the next load shows the service's.
                engine::log("DM: a value changed elsewhere, a save sent again leaves it");
                return succeedWith(held);
            }
            sent = rebasedValue(value, before, now.value_or(""));
            before = now.value_or("");
            engine::log("DM: a list changed elsewhere, a save sent again adds its own names to it");
        }
    }
    UpdateGameData request(player, game, key, sent);
    if (guarded)
        request.expectedValue = before;
    request.requestId = id;
    for (int tries = 1;; ++tries) {
        if (!request.save())
            return failWith(request);
        if (request.applied)
            break;
        // Changed elsewhere since this save was made: its own change goes onto the value held now.
        if (tries == kRebaseTries)
            return fail("The value changed elsewhere too often; try again.");
        engine::log("DM: a value changed elsewhere, the save carries its change over to it");
        const std::string held = request.value;
        sent = rebasedValue(value, params[4], held);
        request = UpdateGameData(player, game, key, sent);
        request.expectedValue = held;
        request.requestId = id;
    }
    apply([&](DataModel& m) {
        // Only the current player's data are kept; another player's change lives on the service only.
        if (!m.currentPlayer || m.currentPlayer->playername != player)
            return;
        putGameValue(m, game, key, sent);
    });
    onEngineThread([](DataManager& self) {
        if (self.loadBar_->isVisible())
            self.completeLoadBarTask();
    });
    updateAchievements(request.lastAchievement());
    succeedWith(request);
}

void DataManager::updateAchievements(const std::string& text) {
    if (text.empty())
        return;
    json::Array array;
    try {
        json::Reader::Read_i(array, text);
    } catch (const json::Exception& e) {
        engine::log("DM: unreadable achievements: %s", e.what());
        return;
    }
    RecordList<PlayerAchievementData> earned;  // built off the lock
    for (const json::UnknownElement& element : array) {
        // Only objects are achievements; anything else in the array is skipped, the rest kept.
        if (!element.Is<json::Object>())
            continue;
        earned.push_back(std::make_shared<PlayerAchievementData>(element.CastTo<json::Object>()));
    }
    apply([&](DataModel& m) {
        for (const auto& fresh : earned) {
            auto it = std::find_if(
                m.achievements.begin(), m.achievements.end(),
                [&](const std::shared_ptr<PlayerAchievementData>& a) { return a && a->id == fresh->id; });
            if (it == m.achievements.end()) {
                m.achievements.push_back(fresh);
                m.gotAchievements.push_back(fresh);
                continue;
            }
            // The known record, with the new "achieved" and "player_id", replaces the old one everywhere.
            auto known = std::make_shared<PlayerAchievementData>(**it);
            known->achieved = fresh->achieved;
            known->player_id = fresh->player_id;
            std::replace(m.gotAchievements.begin(), m.gotAchievements.end(), *it, known);
            *it = known;
            m.gotAchievements.push_back(known);
        }
    });
    engine::log("DM: %d achievements earned", static_cast<int>(earned.size()));
}
