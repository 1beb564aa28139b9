// The data manager's queries and account names. Each copies what it answers, or hands out the shared
// records, under the model lock; none sends a request or waits on a worker.
#include <algorithm>

#include "api/ALAccountData.h"
#include "api/ALCredentialData.h"
#include "api/ALMFAData.h"
#include "api/CWResourceData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/ClosetItemData.h"
#include "api/GameData.h"
#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "api/LoginData.h"
#include "api/MessageData.h"
#include "api/NotificationData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/PlayerLessonData.h"
#include "api/QuestionData.h"
#include "api/RecurringData.h"
#include "api/ShellState.h"
#include "api/SubOwnerData.h"
#include "api/TransactionData.h"
#include "core/DateManager.h"
#include "core/GlobalConfigs.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "data/RecordSearch.h"
#include "engine/base/Log.h"

using records::allWhere;
using records::firstWhere;

namespace {

// Decides which occurrences wait on the parent. "Submitted" counts whatever its date, while
// "Assigned" counts once isDateInPast accepts the date, so an assigned chore still ahead of its
// day adds nothing. getUserHasTasks and getNumParentChoreTasks share this test, so a change here
// moves both counts.
bool countsAsParentTask(const ChoreTransactionData& occurrence) {
    return occurrence.status == "Submitted" ||
           (occurrence.status == "Assigned" && DateManager::isDateInPast(occurrence.date));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

std::shared_ptr<LoginData> DataManager::getCurrentLogin() {
    // The login lives in ShellState and not in the model, so this takes no model lock and may be
    // called with or without it held. The result can be null, and callers here test it before use.
    return ShellState::getCurrentLogin();
}

long DataManager::getLastUpdateTime() const {
    return read([](const DataModel& m) { return m.lastUpdateTime; });
}

long DataManager::getLastPlayerUpdateTime() const {
    return read([](const DataModel& m) { return m.lastPlayerUpdateTime; });
}

// Null when no player is current. The caller gets a shared pointer to the model's own record, not
// a snapshot of its fields.
std::shared_ptr<PlayerData> DataManager::getCurrentPlayer() const {
    return read([](const DataModel& m) { return m.currentPlayer; });
}

std::shared_ptr<PlayerData> DataManager::getManagedPlayer() const {
    return read([](const DataModel& m) { return m.managedPlayer; });
}

// The parent's own player is the one whose playername equals the login's userid. Null means either
// that nobody is signed in or that no loaded player carries that name.
std::shared_ptr<PlayerData> DataManager::getParentPlayer() const {
    auto login = getCurrentLogin();
    if (!login)
        return nullptr;
    // Taken before the model lock is entered, so the search compares against one fixed value for
    // its whole run.
    const std::string userId = login->userid;
    return read([&](const DataModel& m) {
        return firstWhere(m.players, [&](const PlayerData& p) { return p.playername == userId; });
    });
}

std::shared_ptr<PlayerData> DataManager::getPlayerDataByName(const std::string& name) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.players, [&](const PlayerData& p) { return p.playername == name; });
    });
}

// Takes no lock itself: the caller must already hold mutex_. It exists so that methods which lock
// for a longer stretch, such as getNumParentNotifs, can look a player up inside it.
std::shared_ptr<PlayerData> DataManager::playerByIdLocked(const std::string& id) const {
    return firstWhere(model_.players, [&](const PlayerData& p) { return p.id == id; });
}

// Locking front for playerByIdLocked. Don't call it while holding mutex_, because a std::mutex
// can't be locked twice by the same thread.
std::shared_ptr<PlayerData> DataManager::getPlayerDataByID(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return playerByIdLocked(id);
}

// The returned vector is a copy, so later additions or removals in the model don't show in it, but
// its pointers still lead to the same shared records. The other list getters work the same way.
RecordList<CWResourceData> DataManager::getResources() const {
    return read([](const DataModel& m) { return m.resources; });
}

RecordList<GameData> DataManager::getGameData() const {
    return read([](const DataModel& m) { return m.gameData; });
}

RecordList<GameData> DataManager::getAllDataForGame(const std::string& game) const {
    return read([&](const DataModel& m) {
        return allWhere(m.gameData, [&](const GameData& d) { return d.gameid == game; });
    });
}

// Both the game id and the name must match, and the first such record wins. An empty string comes
// back for a missing record as well as for a stored empty value, so callers can't tell the two
// apart.
std::string DataManager::getGameDataByGameAndKey(const std::string& game, const std::string& key) const {
    return read([&](const DataModel& m) {
        auto datum =
            firstWhere(m.gameData, [&](const GameData& d) { return d.gameid == game && d.name == key; });
        return datum ? datum->value : std::string();
    });
}

// Draws without repeats: each question leaves the deck when it is handed out, and the deck is
// refilled from the full list only once it has run empty. Takes mutex_ directly because a draw
// changes the model.
std::shared_ptr<QuestionData> DataManager::getRandomQuestion() {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& deck = model_.questionDeck;
    // Refilling copies pointers only, so deck and question list share the records. With three
    // questions, calls one to three give each once and the fourth call starts a new round.
    if (deck.empty())
        deck = model_.questions;
    // Still empty after the refill means no questions are loaded. Leaving here also keeps the
    // range below valid, since an empty deck would ask for 0 to -1.
    if (deck.empty())
        return nullptr;
    int index = ShellState::getRandomIntInRange(0, static_cast<int>(deck.size()) - 1);
    // The pointer is copied out before the erase, which destroys the deck's own element and shifts
    // the later ones down.
    auto question = deck[index];
    deck.erase(deck.begin() + index);
    return question;
}

// Counts the full question list, not the deck, so draws don't lower it: with 20 loaded and 5 drawn
// it still answers 20.
size_t DataManager::getQuestionCount() const {
    return read([](const DataModel& m) { return m.questions.size(); });
}

std::string DataManager::getDailyFact() const {
    return read([](const DataModel& m) { return m.dailyFact; });
}

std::vector<std::string> DataManager::getRecentFacts() const {
    return read([](const DataModel& m) { return m.recentFacts; });
}

std::shared_ptr<MessageData> DataManager::getMessage() const {
    return read([](const DataModel& m) { return m.message; });
}

RecordList<PlayerData> DataManager::getAllPlayersForUser() const {
    return read([](const DataModel& m) { return m.players; });
}

// The hidden flag is text, and only the exact value "False" means shown. An empty or differently
// written flag keeps the player out of the list.
RecordList<PlayerData> DataManager::getAllShownPlayersForUser() const {
    return read([](const DataModel& m) {
        return allWhere(m.players, [](const PlayerData& p) { return p.hidden == "False"; });
    });
}

RecordList<ALCredentialData> DataManager::getCredentialData() const {
    return read([](const DataModel& m) { return m.credentials; });
}

// Reads kNoDetailStatus, which is 8, until some other status is stored. getAllBankForPlayer looks
// for the value 1.
int DataManager::getDetailStatus() const {
    return read([](const DataModel& m) { return m.detailStatus; });
}

RecordList<ALMFAData> DataManager::getMFAChallenges() const {
    return read([](const DataModel& m) { return m.mfaChallenges; });
}

// A lone challenge is returned whatever its type, so the caller must not assume the result has the
// type it asked for. With none or several, the first challenge of that type is returned, or null.
std::shared_ptr<ALMFAData> DataManager::getMFADataFor(ALMFAType type) const {
    return read([type](const DataModel& m) {
        if (m.mfaChallenges.size() == 1)
            return m.mfaChallenges.front();
        return firstWhere(m.mfaChallenges, [type](const ALMFAData& c) { return c.getType() == type; });
    });
}

RecordList<ALAccountData> DataManager::getALAccounts() const {
    return read([](const DataModel& m) { return m.alAccounts; });
}

// Despite its name this returns a count, not a yes or no. It walks the occurrences held inside
// each chore, whereas getNumParentChoreTasks starts from the model's flat occurrence list.
int DataManager::getUserHasTasks() const {
    return read([](const DataModel& m) {
        // Ids of the shown players are gathered once up front, so each occurrence needs only a
        // lookup in this short list and not a fresh pass over the players.
        std::vector<std::string> shownIds;
        for (const auto& p : m.players) {
            if (p && p->hidden == "False")
                shownIds.push_back(p->id);
        }
        int count = 0;
        for (const auto& chore : m.userChores) {
            // An inactive chore drops out with all its occurrences, even ones already submitted.
            if (!chore || chore->status == "Inactive")
                continue;
            for (const auto& occurrence : chore->activechores) {
                // The null test must come first because the calls after it dereference the
                // occurrence. The player is taken from the occurrence, not from the chore that
                // holds it.
                if (occurrence && countsAsParentTask(*occurrence) &&
                    isStrInVec(occurrence->playerid, shownIds)) {
                    ++count;
                }
            }
        }
        return count;
    });
}

RecordList<ChoreData> DataManager::getAllChoresForUser() const {
    return read([](const DataModel& m) { return m.userChores; });
}

RecordList<ChoreData> DataManager::getAllChoresForPlayer() const {
    return read([](const DataModel& m) { return m.playerChores; });
}

// Chores carry a player id, not a name, so the name is first resolved to a player. Both steps run
// under one lock, which keeps the player and the chore list consistent with each other. An unknown
// name gives an empty list.
RecordList<ChoreData> DataManager::getAllChoresForPlayerName(const std::string& name) const {
    return read([&](const DataModel& m) {
        auto player = firstWhere(m.players, [&](const PlayerData& p) { return p.playername == name; });
        if (!player)
            return RecordList<ChoreData>{};
        return allWhere(m.userChores, [&](const ChoreData& c) { return c.playerid == player->id; });
    });
}

std::shared_ptr<ChoreData> DataManager::getChoreByID(const std::string& id) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.userChores, [&](const ChoreData& c) { return c.id == id; });
    });
}

std::shared_ptr<ChoreTransactionData> DataManager::getChoreTransactionByID(const std::string& id) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.choreTransactions, [&](const ChoreTransactionData& t) { return t.id == id; });
    });
}

RecordList<ChoreTransactionData> DataManager::getAllChoreTsForUser() const {
    return read([](const DataModel& m) { return m.choreTransactions; });
}

// The result follows the order of the ids, not that of the model. Unknown ids are skipped and
// repeated ones repeat: {"7", "9", "7"} with no record "9" gives two pointers to record "7", so
// sizes may differ.
RecordList<ChoreTransactionData> DataManager::getAllTransactionsForList(
    const std::vector<std::string>& ids) const {
    return read([&](const DataModel& m) {
        RecordList<ChoreTransactionData> out;
        for (const auto& id : ids) {
            auto found =
                firstWhere(m.choreTransactions, [&](const ChoreTransactionData& t) { return t.id == id; });
            if (found)
                out.push_back(found);
        }
        return out;
    });
}

// Starts from the flat occurrence list and looks up the chore and the player of each. An
// occurrence whose chore or player isn't loaded is left out, as is one with an inactive chore or a
// hidden player.
int DataManager::getNumParentChoreTasks() const {
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& occurrence : model_.choreTransactions) {
            if (!occurrence)
                continue;
            auto chore = firstWhere(model_.userChores,
                                    [&](const ChoreData& c) { return c.id == occurrence->choreid; });
            if (!chore || chore->status == "Inactive")
                continue;
            // Uses the Locked lookup because mutex_ is already held here; getPlayerDataByID would
            // try to take it again.
            auto player = playerByIdLocked(occurrence->playerid);
            if (!player || player->hidden != "False")
                continue;
            if (countsAsParentTask(*occurrence))
                ++count;
        }
    }
    // Logged after the inner block has released the mutex, so writing the log doesn't hold up
    // other users of the model.
    engine::log("DM: Num parent chore tasks: %d", count);
    return count;
}

RecordList<NotificationData> DataManager::getAllNotifsForPlayer() const {
    return read([](const DataModel& m) { return m.playerNotifications; });
}

RecordList<NotificationData> DataManager::getAllNotifsForUser() const {
    return read([](const DataModel& m) { return m.userNotifications; });
}

std::string DataManager::getAllNotifsTIDsForUser() const {
    return read([](const DataModel& m) {
        std::string ids;
        const auto& list = m.userNotifications;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i] || list[i]->transactionid.empty())
                continue;
            ids += list[i]->transactionid;
            if (i + 1 < list.size())
                ids += ",";
        }
        return ids;
    });
}

// Looks only at the player's notifications, not the user's, and needs type "Income" together with
// status "New". It changes nothing, so the answer stays true until the record or the list changes.
bool DataManager::checkForNewIncomeFP() const {
    return read([](const DataModel& m) {
        return firstWhere(m.playerNotifications, [](const NotificationData& n) {
                   return n.type == "Income" && n.status == "New";
               }) != nullptr;
    });
}

// Counts entries aimed at "User" with status "New" whose player is loaded and shown. A
// notification about a hidden player, or one no longer in the list, isn't counted.
int DataManager::getNumParentNotifs() const {
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& notification : model_.userNotifications) {
            if (!notification || notification->target != "User" || notification->status != "New")
                continue;
            auto player = playerByIdLocked(notification->playerid);
            if (player && player->hidden == "False")
                ++count;
        }
    }
    engine::log("DM: User has %d notifications!", count);
    return count;
}

RecordList<TransactionData> DataManager::getAllSpendingForPlayer() const {
    return read([](const DataModel& m) { return m.spendingTransactions; });
}

RecordList<TransactionData> DataManager::getAllSavingsForPlayer() const {
    return read([](const DataModel& m) { return m.savingsTransactions; });
}

RecordList<TransactionData> DataManager::getAllGivingForPlayer() const {
    return read([](const DataModel& m) { return m.givingTransactions; });
}

RecordList<TransactionData> DataManager::getAllSyncForPlayer() const {
    return read([](const DataModel& m) { return m.syncTransactions; });
}

// Chooses between the linked list and the savings list for the current player. Without a current
// player the answer is an empty list.
RecordList<TransactionData> DataManager::getAllBankForPlayer() const {
    return read([](const DataModel& m) {
        if (!m.currentPlayer)
            return RecordList<TransactionData>{};
        // All three conditions must hold. While detailStatus has its starting value of 8, even a
        // player with a syncname gets the savings list.
        bool linked =
            !m.currentPlayer->syncname.empty() && GlobalConfigs::SYNC_ENABLED && m.detailStatus == 1;
        return linked ? m.syncTransactions : m.savingsTransactions;
    });
}

std::string DataManager::getBankBalanceForPlayer() const {
    // The return type is spelled out because the branches yield a string literal and a
    // std::string, which a lambda can't deduce to one type.
    return read([](const DataModel& m) -> std::string {
        const auto& player = m.currentPlayer;
        if (!player)
            return "0.00";
        bool linked = !player->syncname.empty() && player->syncname != "NULL" && GlobalConfigs::SYNC_ENABLED;
        const auto& account = linked ? player->syncAccount : player->savingsAccount;
        // An answer that left the account out reads as an empty account.
        return account ? account->balance : std::string("0.00");
    });
}

// Maps any accepted spelling of an account name to its list and returns a copy of that list. The
// caller must hold mutex_. An unrecognised name gives an empty list, so searches on top of it
// simply find nothing.
RecordList<TransactionData> DataManager::transactionsForAccountLocked(const std::string& name) const {
    if (isStrInVec(name, getWalletNameVec()))
        return model_.spendingTransactions;
    if (isStrInVec(name, getSaveNameVec()))
        return model_.savingsTransactions;
    if (isStrInVec(name, getGiveNameVec()))
        return model_.givingTransactions;
    // Checked last, so the built-in names win: if the login's ysa_name were "Savings", that name
    // would still select the savings list. Without a login only "Sync" matches.
    std::vector<std::string> linked{"Sync"};
    if (auto login = getCurrentLogin())
        linked = {"Sync", login->ysa_name, "Sync", "Sync"};
    if (isStrInVec(name, linked))
        return model_.syncTransactions;
    return {};
}

// Searches one account only. The lock covers both choosing the list and searching it, and the
// returned pointer keeps the record alive after the copied list is gone.
std::shared_ptr<TransactionData> DataManager::getTransactionByID(const std::string& id,
                                                                 const std::string& accountName) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return firstWhere(transactionsForAccountLocked(accountName),
                      [&](const TransactionData& t) { return t.id == id; });
}

// Searches accountTransactions, a list of its own, and not the spending, savings, giving or sync
// lists. An id found by getTransactionByID need not be found here.
std::shared_ptr<TransactionData> DataManager::getTransactionOnlyID(const std::string& id) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.accountTransactions, [&](const TransactionData& t) { return t.id == id; });
    });
}

RecordList<TransactionData> DataManager::getTransactionsByMonthAndYear(int month, int year,
                                                                       const std::string& accountName) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return allWhere(transactionsForAccountLocked(accountName), [&](const TransactionData& t) {
        auto parts = DateManager::parseDateIntoAmJulianFormat(t.date);
        // The size is tested before the indexes are read, so a date that yields fewer than three
        // parts is left out. Parts {3, 15, 2024} match a call with month 3 and year 2024; the
        // middle part is ignored.
        return parts.size() >= 3 && parts[0] == month && parts[2] == year;
    });
}

// Works only on the list passed in and takes no lock, so it can be used on a copy from one of the
// getters.
bool DataManager::isTransInAcct(const std::string& id, const RecordList<TransactionData>& list) const {
    return firstWhere(list, [&](const TransactionData& t) { return t.id == id; }) != nullptr;
}

RecordList<RecurringData> DataManager::getAllRecursForPlayer() const {
    return read([](const DataModel& m) { return m.recurringPayments; });
}

RecordList<LessonData> DataManager::getAllLessons() const {
    return read([](const DataModel& m) { return m.lessons; });
}

RecordList<LessonVideoData> DataManager::getAllLessonVideos() const {
    return read([](const DataModel& m) { return m.lessonVideos; });
}

RecordList<PlayerLessonData> DataManager::getAllPlayerLessons() const {
    return read([](const DataModel& m) { return m.playerLessons; });
}

std::vector<std::map<std::string, std::string>> DataManager::getAllPlayerVideos() const {
    return read([](const DataModel& m) { return m.playerVideos; });
}

std::shared_ptr<LessonData> DataManager::getLessonForLID(const std::string& id) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.lessons, [&](const LessonData& l) { return l.id == id; });
    });
}

std::shared_ptr<LessonVideoData> DataManager::getLessonVideoForVID(const std::string& id) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.lessonVideos, [&](const LessonVideoData& v) { return v.id == id; });
    });
}

std::shared_ptr<PlayerLessonData> DataManager::getPlayerLessonForLID(const std::string& id) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.playerLessons, [&](const PlayerLessonData& p) { return p.lesson_id == id; });
    });
}

RecordList<LessonData> DataManager::getAllLessonsForCategory(const std::string& category) const {
    return read([&](const DataModel& m) {
        return allWhere(m.lessons, [&](const LessonData& l) { return l.category == category; });
    });
}

// A player lesson has no category of its own, so each is joined to its lesson through lesson_id.
// One whose lesson isn't loaded is left out. The inner search runs once per player lesson, so the
// cost grows with both lists.
RecordList<PlayerLessonData> DataManager::getAllPlayerLessonsForCategory(const std::string& category) const {
    return read([&](const DataModel& m) {
        return allWhere(m.playerLessons, [&](const PlayerLessonData& p) {
            auto lesson = firstWhere(m.lessons, [&](const LessonData& l) { return l.id == p.lesson_id; });
            return lesson && lesson->category == category;
        });
    });
}

RecordList<PlayerAchievementData> DataManager::getGotAchievements() const {
    return read([](const DataModel& m) { return m.gotAchievements; });
}

RecordList<PlayerAchievementData> DataManager::getAllAchievements() const {
    return read([](const DataModel& m) { return m.achievements; });
}

// Empties the list of earned achievements still to be announced. The records themselves stay in
// the achievements list, which shares them.
void DataManager::clearGotAchievements() {
    apply([](DataModel& m) { m.gotAchievements.clear(); });
}

std::shared_ptr<PlayerAchievementData> DataManager::getAchievementForID(const std::string& id) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.achievements, [&](const PlayerAchievementData& a) { return a.id == id; });
    });
}

RecordList<ClosetItemData> DataManager::getAllClosetItems() const {
    return read([](const DataModel& m) { return m.closetItems; });
}

std::shared_ptr<ClosetItemData> DataManager::getClosetItemByID(const std::string& id) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.closetItems, [&](const ClosetItemData& c) { return c.id == id; });
    });
}

RecordList<ClosetItemData> DataManager::getAllCLosetItemsForType(const std::string& type) const {
    return read([&](const DataModel& m) {
        return allWhere(m.closetItems, [&](const ClosetItemData& c) { return c.item_type == type; });
    });
}

RecordList<SubOwnerData> DataManager::getSubOwners() const {
    return read([](const DataModel& m) { return m.subOwners; });
}

std::shared_ptr<SubOwnerData> DataManager::getSubOwnerByDisplayName(const std::string& name) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.subOwners, [&](const SubOwnerData& s) { return s.display_name == name; });
    });
}

std::shared_ptr<SubOwnerData> DataManager::getSubOwnerByBankName(const std::string& name) const {
    return read([&](const DataModel& m) {
        return firstWhere(m.subOwners, [&](const SubOwnerData& s) { return s.ownername == name; });
    });
}

// Searches the login's avatars, not the model, so no model lock is taken. The local pointer keeps
// this login alive during the loop even if the shell swaps in another. Null means no login, no
// match, or an entry without a picture.
std::shared_ptr<WebTextureNode> DataManager::getAvatarTextureByKey(const std::string& key) const {
    auto login = getCurrentLogin();
    if (!login)
        return nullptr;
    for (const auto& [avatar, picture] : login->avatars) {
        if (avatar.name == key)
            return picture;
    }
    return nullptr;
}

std::shared_ptr<WebTextureNode> DataManager::getAvatarTextureByIDID(const std::string& idid) const {
    auto login = getCurrentLogin();
    if (!login)
        return nullptr;
    for (const auto& [avatar, picture] : login->avatars) {
        if (avatar.idKey == idid)
            return picture;
    }
    return nullptr;
}

// The two misses differ: without a login the answer is empty, while a signed-in user with no
// avatar of that name gets "1".
std::string DataManager::getAvatarIDIDByKey(const std::string& key) const {
    auto login = getCurrentLogin();
    if (!login)
        return {};
    for (const auto& entry : login->avatars) {
        if (entry.first.name == key)
            return entry.first.idKey;
    }
    return "1";
}

// Passes the id straight to the closet item class without checking the model, so the item need not
// be in the closet list.
std::shared_ptr<WebTextureNode> DataManager::getClosetTextureByID(const std::string& id) const {
    return ClosetItemData::textureForAssetId(id);
}

// Reads a "red,green,blue" text from the login, with sky choosing which of the two. No login, an
// empty text or fewer than three parts gives the fixed fallback for that choice; parts after the
// third are ignored.
engine::Color3B DataManager::colorFromLogin(bool sky) const {
    const engine::Color3B fallback = sky ? engine::Color3B(0, 144, 170) : engine::Color3B(165, 30, 36);
    auto login = getCurrentLogin();
    if (!login)
        return fallback;
    const std::string& text = sky ? login->sky_color : login->primary_color;
    if (text.empty())
        return fallback;
    auto parts = parseIntoVecOnCommas(text);
    if (parts.size() < 3)
        return fallback;
    auto channel = [](const std::string& part) {
        // Keeps the low eight bits, so numbers beyond 255 wrap and are not clamped: 300 becomes
        // 44.
        return static_cast<uint8_t>(StringTools::toInt(part) & 0xFF);
    };
    return engine::Color3B(channel(parts[0]), channel(parts[1]), channel(parts[2]));
}

engine::Color3B DataManager::getSkyColor() const {
    return colorFromLogin(true);
}

engine::Color3B DataManager::getPrimColor() const {
    return colorFromLogin(false);
}

std::vector<std::string> DataManager::parseIntoVecOnCommas(const std::string& text) {
    return StringTools::string_split(text, ',');
}

// Exact, case-sensitive comparison: "savings" doesn't match "Savings". Every account name test in
// this class depends on that.
bool DataManager::isStrInVec(const std::string& text, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// ---------------------------------------------------------------------------------------------
// Account names

std::vector<std::string> DataManager::getWalletNameVec() const {
    // Position matters as well as content: getTransferNameFor reads entry 1 for its titles and
    // regPlayer reads entry 2 as the account type. Keep at least three entries, in this order; the
    // same holds for the save and give names.
    return {"Spend", "Spending", "Spending", "Wallet"};
}

std::vector<std::string> DataManager::getSaveNameVec() const {
    return {"Save", "Savings", "Savings", "Saving"};
}

std::vector<std::string> DataManager::getGiveNameVec() const {
    return {"Give", "Giving", "Giving", "Charity"};
}

std::vector<std::string> DataManager::getSyncNameVec() const {
    // Without a login the institution's own name is unknown; only "Sync" names the linked account.
    auto login = getCurrentLogin();
    // Entry 1 is the login's own name for the account, while entry 2 stays "Sync" and serves
    // regPlayer as the account type.
    return {"Sync", login ? login->ysa_name : std::string("Sync"), "Sync", "Sync"};
}

// Builds a transfer title from the account named: "Save" gives "Spending to Savings", "Wallet"
// gives "Savings to Spending" and "Charity" gives "Spending to Giving". Any other name, "Sync"
// included, comes back unchanged.
std::string DataManager::getTransferNameFor(const std::string& name) const {
    const auto wallet = getWalletNameVec();
    const auto save = getSaveNameVec();
    const auto give = getGiveNameVec();
    if (isStrInVec(name, save))
        return wallet[1] + " to " + save[1];
    if (isStrInVec(name, wallet))
        return save[1] + " to " + wallet[1];
    if (isStrInVec(name, give))
        return wallet[1] + " to " + give[1];
    return name;
}
