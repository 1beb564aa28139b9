#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "api/ALMFAType.h"
#include "data/DataModel.h"
#include "data/DataQueueItem.h"
#include "data/WorkerLauncher.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

class BankWaitBox;
class BusyLayer;
class GenericData;
class LoadingBar;
class WebTextureNode;

namespace engine {
class Scene;
}

// The one place every screen reads and writes family data. Screens queue data actions and poll;
// the manager runs the front action on a worker, follows the state it leaves, renews an expired
// sign-in, reacts to a lost connection and turns earned achievements into pop-ups and points.
//
// Threads: the engine thread runs checkState, the screens' calls and everything that touches a
// node; one worker at a time runs an action. The queue, the model and the manager's texts are
// guarded by one mutex, taken only for short copies and swaps; the state, the busy flag and the
// generation are atomics. A worker never touches the scheduler or a node: it posts to the engine
// thread. Clearing the queue starts a new generation, and a worker of an older generation can
// change nothing any more (no model change, no text, no state, no follow-up).
class DataManager : public engine::Node {
  public:
    enum State : int { kBusy = 0, kSuccess = 1, kError = 2, kProblem = 3, kReady = 4 };
    static constexpr int kZOrder = 10000;
    static constexpr int kRefreshLimit = 10;
    static constexpr const char* kWorking = "Working...";
    // Parameter of the player-level clearing that setCurrentPlayer queues: it clears what belonged
    // to the player being replaced but keeps the player that call made current.
    static constexpr const char* kKeepCurrentPlayer = "keepCurrentPlayer";

    // ---- Node life ----
    // The manager; the first call creates it, keeps it for the life of the app and adds it to the
    // running scene at z-order 10000; every call re-arms the state check.
    static std::shared_ptr<DataManager> getInstance();
    static std::shared_ptr<DataManager> create();
    DataManager();
    ~DataManager() override;
    // Engine thread: moves the manager's node into `scene` at z-order 10000 and re-arms the state check.
    static void moveIntoScene(const std::shared_ptr<engine::Scene>& scene);

    bool init() override;
    void update(float dt) override;

    // ---- Queue and polling ----
    virtual void queueDataAction(DataQueueItem item);
    void queueDataAction(DataAction action, std::vector<std::string> params, int priority);
    void scheduleCheckState();
    void checkState(float dt = 0);
    void nextQueueStep();
    bool getActionQueueEmpty() const;
    virtual int getHighestPriority() const;
    bool getDMReadyToProceed();
    virtual int getManagerState() const;
    std::string getLastResponse() const;
    std::string getLastError() const;
    // The group of the item that failed last (empty when it had none, or before any failure).
    std::string getLastErrorGroup() const;
    std::string getLastCode() const;
    std::string getLastExecutionTime() const;
    std::vector<std::string> getLastParams() const;
    // Inside a running action, for an action that wraps another: the result set so far (kSuccess or
    // kProblem), kBusy while none is set or outside a worker.
    int getRunningResult() const;
    virtual void clearError();
    virtual void clearActionQueue();
    // Removes the waiting items of one group; an item that a worker is running stays. An empty
    // group removes nothing. Returns how many items went.
    int dropQueuedGroup(const std::string& group);
    // Puts a sign-in with the current login's own values in front of the queue (no login: nothing).
    void refreshCurrentLogin();
    // A copy of the queue, front first (tests, diagnostics).
    std::vector<DataQueueItem> getActionQueue() const;
    // True while a worker runs, including one whose queue was cleared.
    bool isWorkerBusy() const { return workerBusy_.load(std::memory_order_acquire); }

    // ---- Seams ----
    // Replaces how workers start (default: a thread per action, joined when the manager goes).
    void setWorkerLauncher(std::shared_ptr<WorkerLauncher> launcher);
    WorkerLauncher& getWorkerLauncher() const { return *launcher_; }
    // Where earned achievements go as pop-ups (the achievement pop-up manager registers itself).
    using AchievementPanelSink = std::function<void(std::shared_ptr<PlayerAchievementData>)>;
    void setAchievementPanelSink(AchievementPanelSink sink);

    // ---- Model store: setters (engine thread) ----
    virtual void setCurrentLogin(std::shared_ptr<LoginData> login);
    virtual void setLastUpdateTime(long seconds);
    virtual void setLastPlayerUpdateTime(long seconds);
    virtual void setCurrentPlayer(std::shared_ptr<PlayerData> player);
    virtual void setManagedPlayer(std::shared_ptr<PlayerData> player);
    virtual void setGameDataByGameAndKey(const std::string& game, const std::string& key,
                                         const std::string& value);
    // As setGameDataByGameAndKey, adding the datum (for the current player) when none is held.
    virtual void putGameDataByGameAndKey(const std::string& game, const std::string& key,
                                         const std::string& value);
    virtual void setDetailStatus(int status);
    virtual void setMFAChallenges(RecordList<ALMFAData> challenges);
    virtual void setALAccounts(RecordList<ALAccountData> accounts);

    // ---- Model store: delete family ----
    virtual void queueDeleteAll();
    virtual void eraseStoredLogin();
    virtual void deleteAll(std::vector<std::string> params);
    virtual void deleteKeepLogin();
    virtual void deleteAllPlayer(std::vector<std::string> params);

    // ---- Queries (DataManagerQueries.cpp: copies, or shared records, taken under the lock) ----
    // The current login: the one record the shell publishes (ShellState); none while signed out.
    static std::shared_ptr<LoginData> getCurrentLogin();
    virtual long getLastUpdateTime() const;
    virtual long getLastPlayerUpdateTime() const;
    virtual std::shared_ptr<PlayerData> getCurrentPlayer() const;
    virtual std::shared_ptr<PlayerData> getParentPlayer() const;
    virtual std::shared_ptr<PlayerData> getManagedPlayer() const;
    virtual std::shared_ptr<PlayerData> getPlayerDataByName(const std::string& name) const;
    virtual std::shared_ptr<PlayerData> getPlayerDataByID(const std::string& id) const;
    virtual RecordList<CWResourceData> getResources() const;
    virtual RecordList<GameData> getGameData() const;
    virtual RecordList<GameData> getAllDataForGame(const std::string& game) const;
    virtual std::string getGameDataByGameAndKey(const std::string& game, const std::string& key) const;
    // Null when no question is loaded.
    virtual std::shared_ptr<QuestionData> getRandomQuestion();
    // How many questions are loaded (the deck's full size).
    virtual size_t getQuestionCount() const;
    virtual std::string getDailyFact() const;
    virtual std::vector<std::string> getRecentFacts() const;
    virtual std::shared_ptr<MessageData> getMessage() const;
    virtual RecordList<PlayerData> getAllPlayersForUser() const;
    virtual RecordList<PlayerData> getAllShownPlayersForUser() const;
    virtual RecordList<ALCredentialData> getCredentialData() const;
    virtual int getDetailStatus() const;
    virtual RecordList<ALMFAData> getMFAChallenges() const;
    // The only challenge when exactly one is held (whatever its type), else the first of `type`.
    virtual std::shared_ptr<ALMFAData> getMFADataFor(ALMFAType type) const;
    virtual RecordList<ALAccountData> getALAccounts() const;
    virtual int getUserHasTasks() const;
    virtual RecordList<ChoreData> getAllChoresForUser() const;
    virtual RecordList<ChoreData> getAllChoresForPlayer() const;
    virtual RecordList<ChoreData> getAllChoresForPlayerName(const std::string& name) const;
    virtual std::shared_ptr<ChoreData> getChoreByID(const std::string& id) const;
    virtual std::shared_ptr<ChoreTransactionData> getChoreTransactionByID(const std::string& id) const;
    virtual RecordList<ChoreTransactionData> getAllChoreTsForUser() const;
    virtual RecordList<ChoreTransactionData> getAllTransactionsForList(
        const std::vector<std::string>& ids) const;
    virtual int getNumParentChoreTasks() const;
    virtual RecordList<NotificationData> getAllNotifsForPlayer() const;
    virtual RecordList<NotificationData> getAllNotifsForUser() const;
    virtual std::string getAllNotifsTIDsForUser() const;
    virtual bool checkForNewIncomeFP() const;
    virtual int getNumParentNotifs() const;
    virtual RecordList<TransactionData> getAllSpendingForPlayer() const;
    virtual RecordList<TransactionData> getAllSavingsForPlayer() const;
    virtual RecordList<TransactionData> getAllGivingForPlayer() const;
    virtual RecordList<TransactionData> getAllSyncForPlayer() const;
    virtual RecordList<TransactionData> getAllBankForPlayer() const;
    virtual std::string getBankBalanceForPlayer() const;
    virtual std::shared_ptr<TransactionData> getTransactionByID(const std::string& id,
                                                                const std::string& accountName) const;
    virtual std::shared_ptr<TransactionData> getTransactionOnlyID(const std::string& id) const;
    virtual RecordList<TransactionData> getTransactionsByMonthAndYear(int month, int year,
                                                                      const std::string& accountName) const;
    virtual bool isTransInAcct(const std::string& id, const RecordList<TransactionData>& list) const;
    virtual RecordList<RecurringData> getAllRecursForPlayer() const;
    virtual RecordList<LessonData> getAllLessons() const;
    virtual RecordList<LessonVideoData> getAllLessonVideos() const;
    virtual RecordList<PlayerLessonData> getAllPlayerLessons() const;
    virtual std::vector<std::map<std::string, std::string>> getAllPlayerVideos() const;
    virtual std::shared_ptr<LessonData> getLessonForLID(const std::string& id) const;
    virtual std::shared_ptr<LessonVideoData> getLessonVideoForVID(const std::string& id) const;
    virtual std::shared_ptr<PlayerLessonData> getPlayerLessonForLID(const std::string& id) const;
    virtual RecordList<LessonData> getAllLessonsForCategory(const std::string& category) const;
    virtual RecordList<PlayerLessonData> getAllPlayerLessonsForCategory(const std::string& category) const;
    virtual RecordList<PlayerAchievementData> getGotAchievements() const;
    virtual RecordList<PlayerAchievementData> getAllAchievements() const;
    virtual void clearGotAchievements();
    virtual std::shared_ptr<PlayerAchievementData> getAchievementForID(const std::string& id) const;
    virtual std::shared_ptr<WebTextureNode> getAvatarTextureByKey(const std::string& key) const;
    virtual std::shared_ptr<WebTextureNode> getAvatarTextureByIDID(const std::string& idid) const;
    virtual std::string getAvatarIDIDByKey(const std::string& key) const;
    virtual engine::Color3B getSkyColor() const;
    virtual engine::Color3B getPrimColor() const;
    virtual std::shared_ptr<WebTextureNode> getClosetTextureByID(const std::string& id) const;
    virtual RecordList<ClosetItemData> getAllClosetItems() const;
    virtual std::shared_ptr<ClosetItemData> getClosetItemByID(const std::string& id) const;
    virtual RecordList<ClosetItemData> getAllCLosetItemsForType(const std::string& type) const;
    virtual RecordList<SubOwnerData> getSubOwners() const;
    virtual std::shared_ptr<SubOwnerData> getSubOwnerByDisplayName(const std::string& name) const;
    virtual std::shared_ptr<SubOwnerData> getSubOwnerByBankName(const std::string& name) const;
    static std::vector<std::string> parseIntoVecOnCommas(const std::string& text);
    static bool isStrInVec(const std::string& text, const std::vector<std::string>& list);

    // ---- Account names (DataManagerQueries.cpp) ----
    virtual std::string getTransferNameFor(const std::string& name) const;
    virtual std::vector<std::string> getGiveNameVec() const;
    virtual std::vector<std::string> getSaveNameVec() const;
    virtual std::vector<std::string> getWalletNameVec() const;
    virtual std::vector<std::string> getSyncNameVec() const;

    // ---- Busy indicator and load bar (DataManagerBusy.cpp) ----
    // Worker calls are handed to the engine thread; the text is guarded.
    virtual void showThinkerWithText(const std::string& text);
    virtual void setThinkerText(const std::string& text);
    virtual void hideThinker();
    virtual void setThinkerStyle(int style);
    virtual void setLoadBarTasks(int count);
    virtual void showLoadBar();
    virtual void completeLoadBarTask();
    void updateThinkerWheel();
    // Where a new manager gets its busy layer and its bank-wait pop-up; the shell installs its own at
    // start-up. Without a layer factory the manager keeps a stand-in; without a pop-up factory it
    // shows no pop-up. Engine thread, before the manager is made.
    using BusyLayerFactory = std::function<std::shared_ptr<BusyLayer>()>;
    using BankWaitFactory = std::function<std::shared_ptr<BankWaitBox>()>;
    static void setBusyLayerFactory(BusyLayerFactory factory);
    static void setBankWaitFactory(BankWaitFactory factory);

    // ---- Fixed actions ----
    void login(std::vector<std::string> params);

    // ---- Sign-in and registration (DataManagerSignIn.cpp) ----
    // Engine thread: queues the saved sign-in at priority 0; false when nothing usable is saved.
    bool recoverSavedLogin();
    void loadSubOwners(std::vector<std::string> params);
    void regUser(std::vector<std::string> params);
    void regPlayer(std::vector<std::string> params);

    // ---- Home and list loads (DataManagerLoads.cpp) ----
    virtual void loadHome(std::vector<std::string> params);
    virtual void loadPlayerHome(std::vector<std::string> params);
    virtual void loadGameData(std::vector<std::string> params);
    virtual void loadMessageForUser(std::vector<std::string> params);
    virtual void loadFact(std::vector<std::string> params);
    virtual void loadPlayersForUser(std::vector<std::string> params);
    virtual void loadChoresForUser(std::vector<std::string> params);
    virtual void loadChoresForPlayer(std::vector<std::string> params);
    virtual void loadChoreTsForUser(std::vector<std::string> params);
    virtual void parseChoresForPlayer(std::vector<std::string> params);
    virtual void loadNotificationsForPlayer(std::vector<std::string> params);
    virtual void loadNotificationsForUser(std::vector<std::string> params);
    virtual void loadRecurringForPlayer(std::vector<std::string> params);
    virtual void loadTransactionsForPlayer(std::vector<std::string> params);
    virtual void loadTransactionsForUser(std::vector<std::string> params);
    virtual void loadQuestionData(std::vector<std::string> params);
    virtual void loadResourceData(std::vector<std::string> params);
    virtual void loadLessonsData(std::vector<std::string> params);
    virtual void loadAchievementData(std::vector<std::string> params);

    // ---- Account link (DataManagerLink.cpp) ----
    // Polls in a row while the service answers "still working"; the last one ends in a problem.
    static constexpr int kMaxLinkPolls = 30;
    static constexpr std::chrono::milliseconds kLinkPollPause{1500};
    static constexpr const char* kLinkPollsExhausted = "The bank is taking too long to answer.";
    void loadCredentials(std::vector<std::string> params);
    void loginAccountLink(std::vector<std::string> params);
    void pollAL(std::vector<std::string> params);
    void requestALMFA(std::vector<std::string> params);
    void submitALMFA(std::vector<std::string> params);
    void loadALAccounts(std::vector<std::string> params);
    void loadSyncBalance(std::vector<std::string> params);

    // ---- Money, recurring payments, account, profile, password and goal saves (DataManagerMoney.cpp) ----
    virtual void addTransactionFP(std::vector<std::string> params);
    virtual void addTransferFP(std::vector<std::string> params);
    virtual void addTransWithSyncFP(std::vector<std::string> params);
    // Links a found bank account to a player (queued by address, not through a virtual slot).
    void addAccountSyncFP(std::vector<std::string> params);
    virtual void removeTransaction(std::vector<std::string> params);
    virtual void updateTransaction(std::vector<std::string> params);
    virtual void updateTransactionNote(std::vector<std::string> params);
    virtual void addRecurring(std::vector<std::string> params);
    virtual void updateRecurringPmt(std::vector<std::string> params);
    virtual void removeRecur(std::vector<std::string> params);
    // Pays the due periods of the current player's recurring payments as income notifications.
    virtual void updateRecurringPmtsFP(std::vector<std::string> params);
    virtual void updateAccount(std::vector<std::string> params);
    virtual void resetPassword(std::vector<std::string> params);
    virtual void updateUser(std::vector<std::string> params);
    virtual void updatePlayer(std::vector<std::string> params);
    virtual void resetGoal(std::vector<std::string> params);
    // ---- end of money and profile saves ----

    // ---- Game data and achievements ----
    virtual void updateGame(std::vector<std::string> params);
    // updateGame's optional 5th parameter is the value held before the save (it is then saved only
    // over the service's value, and a value changed elsewhere gets this save's own change); a save
    // kept past the end also carries the request id the service may remember it by.
    static constexpr size_t kGameRequestSlot = 5;
    // Files the achievements text of an answer (a JSON array) as newly earned; no state change.
    virtual void updateAchievements(const std::string& text);

    // ---- Chores, notifications, lessons, points and the navigation log (DataManagerChores.cpp) ----
    virtual void addChore(std::vector<std::string> params);
    virtual void addChoreTrans(std::vector<std::string> params);
    virtual void updateRecurringChores(std::vector<std::string> params);
    virtual void updateChore(std::vector<std::string> params);
    virtual void updateChoreAndActives(std::vector<std::string> params);
    virtual void updateChoreTransaction(std::vector<std::string> params);
    virtual void addNotification(std::vector<std::string> params);
    virtual void updateNotification(std::vector<std::string> params);
    virtual void clearNotifications(std::vector<std::string> params);
    virtual void updatePlayerLesson(std::vector<std::string> params);
    virtual void updatePlayerLessonVideo(std::vector<std::string> params);
    virtual void addSnoutlyPointsFP(std::vector<std::string> params);
    virtual void addOwnerLog(std::vector<std::string> params);
    // Where addChore keeps its progress in its own queued item when it stops part-way: the new
    // chore's id, and the occurrence id saved for each day (empty for a day still to save), so that
    // repeating the item (a re-login, or a screen queuing getLastParams() again) resumes instead of
    // making the chore twice.
    static constexpr size_t kChoreIdSlot = 10;
    static constexpr size_t kSavedOccurrencesSlot = 11;
    // addNotification's optional 7th parameter: the like notices held before it was first sent
    // (kNoticeNotCounted until counted); a notice that has it may be sent again and kept past the end.
    static constexpr size_t kNoticeCountSlot = 6;
    static constexpr const char* kNoticeNotCounted = "?";
    // The request id of a notice kept past the end (see kGameRequestSlot).
    static constexpr size_t kNoticeRequestSlot = 7;
    // updatePlayerLesson's optional 4th and 5th parameters: the child whose result it is, and the
    // lesson's badge this result may award (empty: none, the child holds it already or it was credited;
    // kLessonBadgeNotLooked until looked at before the first send). A result that has them is kept past
    // the app's end and, sent again, waits until that child is chosen and their own data are loaded, so
    // a badge its lost answer carried pops up and is credited to them, once.
    static constexpr size_t kLessonPlayerSlot = 3;
    static constexpr size_t kLessonBadgeSlot = 4;
    static constexpr const char* kLessonBadgeNotLooked = "?";
    // The lessons screen's save of a quiz result of `playerId`, set outright and so safe to send again.
    static DataQueueItem lessonResult(const std::string& lessonId, const std::string& right,
                                      const std::string& total, const std::string& playerId);

    // ---- Steps a lost connection or an ended app interrupted ----
    // Settings key (followed by the account's user id) of the items that are safe to send again and not
    // known to be done: an app ended part-way through a step finds them at its next sign-in. The user id
    // stays when the parent edits the e-mail; older versions kept them under the e-mail signed in with,
    // which a sign-in still reads (and moves).
    static constexpr const char* kUnsentKey = "_cw_unsent_";

  protected:
    // Replaces the parameters of the running action's queued item (refused on a stale worker).
    void keepRunningParams(std::vector<std::string> params);
    // Inside a running action: whether its item is being sent again after its answer was lost.
    bool isResend() const;

  protected:
    // ---- The action contract ----
    // Every action runs on a worker with its own copy of the parameters and follows this shape:
    //
    //   void DataManager::loadSomething(std::vector<std::string> params) {
    //       if (!requireLogin() || !requirePlayer() || !requireParams(params, 2)) return;  // state 3
    //       setThinkerText("Loading...");
    //       GetSomethingData request(params[0], params[1]);      // built and sent off the lock
    //       if (!request.load()) return failWith(request);       // error + code copied, state 3
    //       apply([&](DataModel& m) { m.something = std::move(request.results); });  // one locked step
    //       queueDataAction(DM_ACTION(loadOther), {params[0]}, 2);   // follow-ups run after this item
    //       updateAchievements(request.lastAchievement());       // earned ones pop up at the next check
    //       succeedWith(request);                                // execution time copied, state 1
    //   }
    //
    // The preconditions go in that order, each only where the action needs it. The final state is
    // published when the action returns (the last call of succeed/fail wins), after its texts and
    // model changes. Results are built off the lock; apply() holds the lock only for the swap, so
    // never send a request or call the shell inside it. A record that screens may hold is not
    // changed in place: put a changed copy in its place inside apply() (as updateGame does), and
    // when a list is replaced, empty what refers into it (current player, deck, earned list) in the
    // same apply(). A worker whose queue was cleared meanwhile is stale: apply(), publishLogin() and
    // the text setters refuse, its follow-ups are dropped and its state is ignored.
    enum Copy : unsigned { kResponse = 1, kErrorText = 2, kCode = 4, kExecutionTime = 8 };
    bool requireLogin();
    bool requirePlayer();
    bool requireParams(const std::vector<std::string>& params, size_t count);
    void succeed();
    void succeedWith(const GenericData& record, unsigned copy = kExecutionTime);
    void fail(const std::string& error);
    void failWith(const GenericData& record, unsigned copy = kErrorText | kCode);
    void copyFrom(const GenericData& record, unsigned copy);
    bool apply(const std::function<void(DataModel&)>& change);
    // Publishes the current login whole (none signs out); refused on a stale worker.
    bool publishLogin(std::shared_ptr<LoginData> login);
    template <class F>
    auto read(F&& reader) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return reader(static_cast<const DataModel&>(model_));
    }
    void setLastResponse(const std::string& text);
    void setLastError(const std::string& text);
    void setLastCode(const std::string& text);
    void setLastExecutionTime(const std::string& text);
    // False on a worker whose queue was cleared after it started.
    bool isCurrentRun() const;
    // Blanks the given parameter positions of the running action's queued item (all when none are
    // given), so secrets such as bank credentials do not stay in the queue once the action used them.
    void wipeRunningParams(std::vector<size_t> positions = {});

  private:
    // ---- Test seams: only the test kit's DataManagerTestPeer calls these ----
    friend class DataManagerTestPeer;
    // Installs `manager` as the instance (none drops it); tests start each case on a fresh one.
    static void setInstance(std::shared_ptr<DataManager> manager);
    // The sign-in queued by the re-login (default: DM_ACTION(login)).
    void setSignInAction(DataAction action);
    // Replaces the worker's pause before a poll that waits on the service (tests count instead).
    void setLinkPollPause(std::function<void()> pause);

    struct Run;
    static thread_local Run* currentRun_;

    static void installProgressSink();
    void runAction(const DataQueueItem& item, uint64_t generation);
    void finish(int state);
    void announceAchievements();
    void popFrontLocked();
    // Keeps, for the next sign-in, what a cleared queue would lose of a step: the front item when it is
    // safe to send again (its answer is what went missing) and every item behind it that belongs to a
    // step or is safe to send again.
    void holdUnfinishedStepsLocked();
    // After the sign-in of `login`: queues the held items again, and those an ended app left unsent;
    // `movedFrom`: the e-mail this account signed in with before an edit it made (its older record).
    void resumeUnfinishedSteps(const LoginData& login, const std::string& movedFrom);
    // Whose kept steps the current login's are: its user id (its e-mail when it has none).
    static std::string accountKeyOf(const LoginData& login);
    // Makes `steps` the current account's: emptied first when they belong to another (`owner`).
    void claimForCurrentAccountLocked(std::vector<DataQueueItem>& steps, std::string& owner) const;
    // Inside a running action: keeps its item until its child's own data are loaded (waitingSteps_).
    void waitForPlayerData();
    // After the home load of `playerId`'s own data: queues the steps that waited for them.
    void resumeStepsWaitingFor(const std::string& playerId);
    // True when `playerId` is current, in the child's part of the app, with their own data loaded.
    bool playerDataHeldFor(const std::string& playerId) const;
    // The child a kept step belongs to (empty: any).
    static std::string playerOfStep(const DataQueueItem& item);
    // Writes the items that are safe to send again and still to do (queued or held) to the settings.
    // `paramsChanged`: an item's parameters changed in place (the same ids, other content).
    void keepUnsentRecord(bool paramsChanged = false);
    // Holds the failed front item's step when a lost connection is met where the queue goes on: true
    // when the front item was one.
    bool holdsFrontStep();
    static DataAction restorableAction(const std::string& name);
    // A new client-made id a service may keep a write by, so the write sent again changes nothing there.
    static std::string newRequestId();
    // Gives a write kept past the end its request id, once, before anything is sent.
    static void stampRequestId(DataQueueItem& item);
    static bool keptPastEnd(const DataQueueItem& item);
    int highestPriorityLocked() const;
    void resetIndicator();
    std::string getThinkerText() const;
    // Tasks completed since the bar was last set up (readable from any thread).
    int getLoadBarTasksDone() const { return loadBarTasksDone_.load(std::memory_order_acquire); }
    void hideThinkerLayer();
    bool staleLocked() const;
    void onEngineThread(std::function<void(DataManager&)> fn);
    RecordList<TransactionData> transactionsForAccountLocked(const std::string& accountName) const;
    std::shared_ptr<PlayerData> playerByIdLocked(const std::string& id) const;
    engine::Color3B colorFromLogin(bool sky) const;

    mutable std::mutex mutex_;  // the queue, the model and the texts below
    std::deque<DataQueueItem> actionQueue_;
    std::vector<DataQueueItem> heldSteps_;     // waiting for the connection to come back
    std::string heldFor_;                      // the account they belong to (accountKeyOf)
    std::vector<DataQueueItem> waitingSteps_;  // waiting for their child's own data
    std::string waitingFor_;                   // the account they belong to
    DataModel model_;
    std::string lastResponse_;
    std::string lastError_;
    std::string lastErrorGroup_;
    std::string lastCode_;
    std::string lastExecutionTime_;
    std::string thinkerText_ = kWorking;

    std::atomic<int> managerState_{kReady};
    std::atomic<bool> workerBusy_{false};
    std::atomic<uint64_t> generation_{0};
    std::atomic<int> refreshCount_{0};
    std::atomic<bool> thinkerWanted_{false};
    std::atomic<bool> keepLoadBar_{false};
    std::atomic<int> thinkerStyle_{0};
    std::atomic<int> loadBarTasksDone_{0};
    std::atomic<bool> unsentChanged_{false};  // an item of the unsent record left the queue
    std::atomic<uint64_t> nextUnsentId_;
    std::mutex unsentMutex_;     // one writer of the unsent record at a time; guards the two below
    std::string unsentWritten_;  // the ids last written
    std::string unsentWrittenFor_;

    std::shared_ptr<WorkerLauncher> launcher_;
    DataAction signInAction_;
    AchievementPanelSink achievementSink_;
    std::shared_ptr<BusyLayer> thinker_;
    std::shared_ptr<LoadingBar> loadBar_;
    std::shared_ptr<BankWaitBox> bankWait_;
    static BusyLayerFactory& busyLayerFactory();
    static BankWaitFactory& bankWaitFactory();
    void placeLoadBar();
    void popBankWaitOut();
    void popBankWaitIn();

    // ---- Loads and account link ----
    void showLoadBarUnkept();
    void pauseBeforeLinkPoll();
    // Queues the poll that follows a "still working" answer; a chain started anew counts from zero.
    void queueLinkPoll(bool continuesChain);
    // Wipes the credentials of the action's own copy and of its queued item (kept for a re-login repeat).
    void wipeUsedSecrets(std::vector<std::string>& params, bool failed);
    std::atomic<int> loadBarTaskCount_{1};  // the bar's task count as last set, readable by a worker
    std::atomic<int> linkPolls_{0};
    std::function<void()> linkPollPause_;
};
