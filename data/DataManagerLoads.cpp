// Load actions of the data manager: the parent's home bundle, a child's home bundle and the loads of
// single lists. Each builds its records off the lock and swaps them into the model in one locked step;
// replacing a list empties, in that same step, every reference into the records it drops.
#include <algorithm>
#include <map>
#include <optional>

#include "api/CWResourceData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/ClosetItemData.h"
#include "api/GameData.h"
#include "api/GetChoreData.h"
#include "api/GetChoreTransactionData.h"
#include "api/GetDailyTip.h"
#include "api/GetGameData.h"
#include "api/GetGenericData.h"
#include "api/GetLessonsData.h"
#include "api/GetLessonsVideoData.h"
#include "api/GetMessageData.h"
#include "api/GetNotificationData.h"
#include "api/GetPlayerLessonData.h"
#include "api/GetQuestionData.h"
#include "api/GetRecurringData.h"
#include "api/GetResourceData.h"
#include "api/GetTransactionsData.h"
#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "api/LoginData.h"
#include "api/MessageData.h"
#include "api/NotificationData.h"
#include "api/OwnerData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/PlayerLessonData.h"
#include "api/QuestionData.h"
#include "api/RecurringData.h"
#include "api/ShellState.h"
#include "api/TipData.h"
#include "api/TransactionData.h"
#include "core/GlobalConfigs.h"
#include "core/LoadingBar.h"
#include "core/json/Reader.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"

namespace {

using Row = std::map<std::string, std::string>;

// The service's answer when an account has no chores: an empty list, not a failed load.
constexpr const char* kNoChoresFound = "No chores found";

// The JSON text of a row's member; none when the row has no such member.
const std::string* memberOf(const Row& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? nullptr : &it->second;
}

// Reads a section's text as an array and builds one record per element (an element that is not an
// object gives a record with empty fields). A section that does not read (null, a text, a lesson
// without its quiz) is logged and yields nothing, so its list stays as it was.
template <class T>
std::optional<RecordList<T>> recordsOf(const std::string& text, const char* section) {
    try {
        json::Array array;
        json::Reader::Read_i(array, text);
        RecordList<T> records;
        records.reserve(array.Size());
        for (const json::UnknownElement& element : array)
            records.push_back(std::make_shared<T>(GenericData::objectOf(element)));
        return records;
    } catch (const json::Exception& e) {
        engine::log("DM: the %s section could not be read: %s", section, e.what());
        return std::nullopt;
    }
}

template <class T>
std::optional<RecordList<T>> sectionOf(const Row& row, const char* section) {
    const std::string* text = memberOf(row, section);
    return text ? recordsOf<T>(*text, section) : std::nullopt;
}

template <class T>
bool holdsAny(const RecordList<T>& list, const RecordList<T>& owners) {
    return std::any_of(list.begin(), list.end(), [&](const std::shared_ptr<T>& record) {
        return std::find(owners.begin(), owners.end(), record) != owners.end();
    });
}

// The occurrences of the chores, chore by chore, each chore's in its own order.
RecordList<ChoreTransactionData> occurrencesOf(const RecordList<ChoreData>& chores) {
    RecordList<ChoreTransactionData> occurrences;
    for (const auto& chore : chores) {
        if (chore)
            occurrences.insert(occurrences.end(), chore->activechores.begin(), chore->activechores.end());
    }
    return occurrences;
}

// Replacing the players drops the current and the managed player, and the shell's copies of them.
void replacePlayers(DataModel& m, RecordList<PlayerData> players) {
    m.players = std::move(players);
    m.currentPlayer.reset();
    m.managedPlayer.reset();
    ShellState::setCurrentPlayer(nullptr);
    ShellState::setParentPlayer(nullptr);
}

void replaceUserChores(DataModel& m, RecordList<ChoreData> chores) {
    if (holdsAny(m.playerChores, m.userChores))
        m.playerChores.clear();
    m.userChores = std::move(chores);
    m.choreTransactions = occurrencesOf(m.userChores);
}

void replaceQuestions(DataModel& m, RecordList<QuestionData> questions) {
    m.questions = std::move(questions);
    m.questionDeck.clear();
}

void replaceAchievements(DataModel& m, RecordList<PlayerAchievementData> achievements) {
    m.achievements = std::move(achievements);
    m.gotAchievements.clear();
}

}  // namespace

void DataManager::showLoadBarUnkept() {
    onEngineThread([](DataManager& self) { self.loadBar_->setVisible(true); });
}

// ---------------------------------------------------------------------------------------------
// Home bundles

void DataManager::loadHome(std::vector<std::string>) {
    if (!requireLogin())
        return;
    setThinkerText("Finding Friends");
    setLoadBarTasks(11);
    showLoadBarUnkept();

    GetGenericData request("gethome", {}, "data");
    if (!request.load())
        return failWith(request, kResponse | kCode | kExecutionTime | kErrorText);
    completeLoadBarTask();
    GenericData::logAnswer("GetHomeData successful! %s", request.lastResponseMessage());
    // An answer without a first row is one without sections.
    const Row row = request.getRows().empty() ? Row{} : request.getRows().front();

    auto players = sectionOf<PlayerData>(row, "players");
    completeLoadBarTask();
    auto chores = sectionOf<ChoreData>(row, "chores");
    completeLoadBarTask();
    auto notifications = sectionOf<NotificationData>(row, "notifications");
    completeLoadBarTask();
    const std::string* tip = memberOf(row, "tip");  // kept as its JSON text, quotes and all
    completeLoadBarTask();
    std::shared_ptr<MessageData> message;
    if (const std::string* text = memberOf(row, "zovozidove")) {
        try {
            json::Object object;
            json::Reader::Read_i(object, *text);
            message = std::make_shared<MessageData>(object);
        } catch (const json::Exception& e) {
            engine::log("DM: the zovozidove section could not be read: %s", e.what());
        }
    }
    completeLoadBarTask();
    auto questions = sectionOf<QuestionData>(row, "questions");
    completeLoadBarTask();
    auto resources = sectionOf<CWResourceData>(row, "resources");
    completeLoadBarTask();
    auto achievements = sectionOf<PlayerAchievementData>(row, "achievements");
    completeLoadBarTask();
    auto closetItems = sectionOf<ClosetItemData>(row, "closetitems");
    completeLoadBarTask();

    apply([&](DataModel& m) {
        if (players)
            replacePlayers(m, std::move(*players));
        if (chores)
            replaceUserChores(m, std::move(*chores));
        if (notifications)
            m.userNotifications = std::move(*notifications);
        if (tip)
            m.dailyFact = *tip;
        if (message)
            m.message = message;
        if (questions)
            replaceQuestions(m, std::move(*questions));
        if (resources)
            m.resources = std::move(*resources);
        if (achievements)
            replaceAchievements(m, std::move(*achievements));
        if (closetItems)
            m.closetItems = std::move(*closetItems);
    });

    auto login = getCurrentLogin();
    if (login && !login->mx_userid.empty() && GlobalConfigs::SYNC_ENABLED.load())
        queueDataAction(DM_ACTION(pollAL), {"noerror"}, 1);
    succeedWith(request, kCode | kResponse | kExecutionTime);
}

void DataManager::loadPlayerHome(std::vector<std::string> params) {
    if (!requireLogin() || !requirePlayer() || !requireParams(params, 1))
        return;
    const std::string playerId = getCurrentPlayer() ? getCurrentPlayer()->id : std::string();
    setThinkerText("Building Your Home");
    setLoadBarTasks(8);
    showLoadBarUnkept();

    GetGenericData request("getplayerhome", {{"playerid", params[0]}}, "data");
    if (!request.load())
        return failWith(request, kCode | kResponse | kErrorText | kExecutionTime);
    completeLoadBarTask();
    const Row row = request.getRows().empty() ? Row{} : request.getRows().front();

    auto games = sectionOf<GameData>(row, "games");
    completeLoadBarTask();
    auto notifications = sectionOf<NotificationData>(row, "notifications");
    completeLoadBarTask();
    auto videos = sectionOf<LessonVideoData>(row, "videos");
    completeLoadBarTask();
    auto lessons = sectionOf<LessonData>(row, "lessons");
    completeLoadBarTask();
    auto playerLessons = sectionOf<PlayerLessonData>(row, "player_lessons");
    completeLoadBarTask();

    // The achievements are merged by id into the catalogue; only unknown ids become new records,
    // built here, off the lock (a record fetches its badge picture).
    std::optional<json::Array> reached;
    if (const std::string* text = memberOf(row, "achievements")) {
        try {
            json::Array array;
            json::Reader::Read_i(array, *text);
            reached = std::move(array);
        } catch (const json::Exception& e) {
            engine::log("DM: the achievements section could not be read: %s", e.what());
        }
    }
    std::map<std::string, std::shared_ptr<PlayerAchievementData>> unknown;  // by id, first element
    if (reached) {
        for (const json::UnknownElement& element : *reached) {
            const json::Object& object = GenericData::objectOf(element);
            std::string id = GenericData::textOf(object, "id");
            if (!unknown.count(id) && !getAchievementForID(id))
                unknown.emplace(id, std::make_shared<PlayerAchievementData>(object));
        }
    }
    completeLoadBarTask();

    apply([&](DataModel& m) {
        if (games) {
            m.gameData = std::move(*games);
            m.gameDataOf = params[0];
        }
        if (notifications)
            m.playerNotifications = std::move(*notifications);
        if (videos)
            m.lessonVideos = std::move(*videos);
        if (lessons)
            m.lessons = std::move(*lessons);
        if (playerLessons)
            m.playerLessons = std::move(*playerLessons);
        if (!reached)
            return;
        // Changed copies take the place of the catalogue's records, so one a screen holds stays whole.
        for (auto& achievement : m.achievements) {
            if (!achievement)
                continue;
            auto cleared = std::make_shared<PlayerAchievementData>(*achievement);
            cleared->achieved.clear();
            cleared->player_id.clear();
            std::replace(m.gotAchievements.begin(), m.gotAchievements.end(), achievement, cleared);
            achievement = cleared;
        }
        for (const json::UnknownElement& element : *reached) {
            const json::Object& object = GenericData::objectOf(element);
            const std::string id = GenericData::textOf(object, "id");
            auto found = std::find_if(m.achievements.begin(), m.achievements.end(),
                                      [&](const auto& a) { return a && a->id == id; });
            if (found != m.achievements.end()) {
                engine::log("Existing Achievement found, updating relevant fields");
                (*found)->achieved = GenericData::textOf(object, "achieved");
                (*found)->player_id = playerId;
                continue;
            }
            engine::log("NO Existing Achievement found. Creating new");
            auto fresh = unknown.find(id);
            m.achievements.push_back(
                fresh != unknown.end() ? fresh->second : std::make_shared<PlayerAchievementData>(object));
        }
    });
    updateAchievements(request.lastAchievement());
    // A step kept for this child (a lesson result whose answer was lost) can credit them now.
    if (games && playerDataHeldFor(params[0]))
        resumeStepsWaitingFor(params[0]);
    succeedWith(request, kCode | kResponse | kExecutionTime);
}

// ---------------------------------------------------------------------------------------------
// Single-list loads

void DataManager::loadGameData(std::vector<std::string>) {
    auto player = ShellState::getIsParentSection() ? getParentPlayer() : getCurrentPlayer();
    if (!player)
        return fail("No active player");
    apply([](DataModel& m) {
        m.gameData.clear();
        m.gameDataOf.clear();
    });
    GetGameData request(player->playername);
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) {
        m.gameData = std::move(request.results);
        m.gameDataOf = player->id;
    });
    succeedWith(request);
}

void DataManager::loadMessageForUser(std::vector<std::string>) {
    apply([](DataModel& m) { m.message.reset(); });
    GetMessageData request(ShellState::getBankBrand());
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.message = request.message; });
    succeedWith(request);
}

void DataManager::loadFact(std::vector<std::string>) {
    if (!requireLogin())
        return;
    GetDailyTip request;
    if (!request.load())
        return failWith(request);
    std::string fact = request.tip ? request.tip->note : std::string();
    apply([&](DataModel& m) { m.dailyFact = std::move(fact); });
    succeedWith(request);
}

void DataManager::loadPlayersForUser(std::vector<std::string>) {
    if (!requireLogin())
        return;
    apply([](DataModel& m) {
        if (!m.players.empty())
            replacePlayers(m, {});
    });
    OwnerData request;
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.players = std::move(request.players); });
    succeedWith(request);
}

void DataManager::loadChoresForUser(std::vector<std::string>) {
    if (!requireLogin())
        return;
    apply([](DataModel& m) { replaceUserChores(m, {}); });
    GetChoreData request("", "");
    if (!request.load() && request.lastErrorMessage() != kNoChoresFound)
        return failWith(request);
    apply([&](DataModel& m) { replaceUserChores(m, std::move(request.results)); });
    succeedWith(request);
}

void DataManager::loadChoresForPlayer(std::vector<std::string> params) {
    if (!requirePlayer() || !requireParams(params, 1))
        return;
    GetChoreData request(params[0], "");
    if (!request.load() && request.lastErrorMessage() != kNoChoresFound)
        return failWith(request);
    apply([&](DataModel& m) { m.playerChores = std::move(request.results); });
    succeedWith(request);
}

void DataManager::loadChoreTsForUser(std::vector<std::string>) {
    if (!requireLogin())
        return;
    GetChoreTransactionData request("", "");
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.choreTransactions = std::move(request.results); });
    succeedWith(request);
}

void DataManager::parseChoresForPlayer(std::vector<std::string>) {
    auto player = getCurrentPlayer();
    if (!player)
        return fail("No active player");
    // An account without chores gives the player an empty list: the player's screens still open.
    apply([&](DataModel& m) {
        RecordList<ChoreData> mine;
        for (const auto& chore : m.userChores) {
            if (chore && chore->playerid == player->id)
                mine.push_back(chore);
        }
        m.playerChores = std::move(mine);
    });
    succeed();
}

void DataManager::loadNotificationsForPlayer(std::vector<std::string> params) {
    auto player = getCurrentPlayer();
    if (!requirePlayer() || !requireParams(params, 2))
        return;
    GetNotificationData request(params[0], params[1], player->playername);
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.playerNotifications = std::move(request.results); });
    succeedWith(request);
}

void DataManager::loadNotificationsForUser(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 1))
        return;
    GetNotificationData request("User", params[0], "");
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.userNotifications = std::move(request.results); });
    succeedWith(request);
}

void DataManager::loadRecurringForPlayer(std::vector<std::string>) {
    auto player = getManagedPlayer();
    if (!player)
        return fail("No active player");
    GetRecurringData request(player->playername);
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.recurringPayments = std::move(request.recurrings); });
    succeedWith(request);
}

void DataManager::loadTransactionsForPlayer(std::vector<std::string> params) {
    if (!getCurrentPlayer() && !getManagedPlayer())
        return fail("No active player");
    if (!requireParams(params, 2))
        return;
    const std::string& word = params[1];
    setThinkerText("Filling the Vault");

    // A run of account loads under way (three or more tasks, fewer than three done) keeps its bar, so
    // three loads fill one bar in thirds; otherwise the bar starts again.
    const bool linkedWord = word == "Sync";
    const int tasks = loadBarTaskCount_.load(std::memory_order_acquire);
    const int done = std::min(getLoadBarTasksDone(), tasks);
    if (tasks >= 3 && done < 3) {
        if (linkedWord)
            setLoadBarTasks(1);
    } else {
        setLoadBarTasks(linkedWord ? 1 : 3);
    }
    showLoadBarUnkept();

    // The account word chooses the list, the name lists tested in this order; no list for another word.
    RecordList<TransactionData> DataModel::*list = nullptr;
    if (isStrInVec(word, getWalletNameVec()))
        list = &DataModel::spendingTransactions;
    else if (isStrInVec(word, getSaveNameVec()))
        list = &DataModel::savingsTransactions;
    else if (isStrInVec(word, getGiveNameVec()))
        list = &DataModel::givingTransactions;
    else if (isStrInVec(word, getSyncNameVec()))
        list = &DataModel::syncTransactions;
    if (list) {
        apply([&](DataModel& m) { (m.*list).clear(); });
    }
    if (list == &DataModel::syncTransactions) {
        auto login = getCurrentLogin();
        setThinkerText("Fetching from " + (login ? login->ysa_name : std::string()));
    }

    GetTransactionsData request(params[0], word);
    if (!request.load())
        return failWith(request);
    if (list) {
        apply([&](DataModel& m) { m.*list = std::move(request.transactions); });
    }
    completeLoadBarTask();
    succeedWith(request);
}

void DataManager::loadTransactionsForUser(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 1))
        return;
    apply([](DataModel& m) { m.accountTransactions.clear(); });
    GetTransactionsData request(params[0]);
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.accountTransactions = std::move(request.transactions); });
    succeedWith(request, kExecutionTime | kResponse);
}

void DataManager::loadQuestionData(std::vector<std::string> params) {
    if (!requireLogin())
        return;
    const std::string id = params.empty() ? std::string() : params[0];
    apply([](DataModel& m) { replaceQuestions(m, {}); });
    GetQuestionData request(id);
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) {
        if (!id.empty()) {
            if (request.question)
                m.questions.push_back(request.question);
        } else {
            m.questions = std::move(request.results);
        }
    });
    succeedWith(request);
}

void DataManager::loadResourceData(std::vector<std::string>) {
    if (!requireLogin())
        return;
    GetResourceData request;
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.resources = std::move(request.resources); });
    succeedWith(request);
}

void DataManager::loadLessonsData(std::vector<std::string>) {
    if (!requireLogin())
        return;
    // Each request goes out only after the one before it succeeded; what those replaced stays.
    GetLessonsData lessons;
    if (!lessons.load())
        return failWith(lessons);
    apply([&](DataModel& m) { m.lessons = std::move(lessons.results); });

    GetLessonsVideoData videos;
    if (!videos.load())
        return failWith(videos);
    apply([&](DataModel& m) { m.lessonVideos = std::move(videos.results); });

    auto player = getCurrentPlayer();
    if (!player)
        return succeed();

    GetPlayerLessonData progress(player->id);
    if (!progress.load())
        return failWith(progress);
    apply([&](DataModel& m) { m.playerLessons = std::move(progress.results); });

    GetGenericData watched("getplayervideos", {{"playerid", player->id}}, "player_videos");
    if (!watched.load())
        return failWith(watched);
    apply([&](DataModel& m) { m.playerVideos = watched.getRows(); });
    succeed();
}

void DataManager::loadAchievementData(std::vector<std::string>) {
    if (!requireLogin() || !requirePlayer())
        return;
    const std::string playerId = getCurrentPlayer()->id;
    apply([](DataModel& m) { replaceAchievements(m, {}); });
    GetGenericData request("getplayerachievements", {{"player_id", playerId}}, "data");
    if (!request.load())
        return failWith(request, kResponse | kCode | kErrorText);
    // An unreadable member leaves the catalogue empty; the load itself succeeded.
    std::optional<RecordList<PlayerAchievementData>> achievements;
    if (!request.getRows().empty())
        achievements = sectionOf<PlayerAchievementData>(request.getRows().front(), "achievements");
    if (achievements)
        apply([&](DataModel& m) { replaceAchievements(m, std::move(*achievements)); });
    succeedWith(request, kResponse);
}
