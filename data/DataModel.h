#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class ALAccountData;
class ALCredentialData;
class ALMFAData;
class ChoreData;
class ChoreTransactionData;
class ClosetItemData;
class CWResourceData;
class GameData;
class LessonData;
class LessonVideoData;
class LoginData;
class MessageData;
class NotificationData;
class PlayerAchievementData;
class PlayerData;
class PlayerLessonData;
class QuestionData;
class RecurringData;
class SubOwnerData;
class TransactionData;

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

// Everything the data manager holds of the family, guarded by the manager's one model mutex.
// Every record is shared: a list that refers into another list (the question deck, the newly
// earned achievements, the current and managed player, a chore's occurrences) holds the same
// record, so nothing a screen or a pop-up still holds is freed under it.
// The current login is not here: the shell publishes the one login record (ShellState), swapped whole.
struct DataModel {
    // No link-detail state yet ("none").
    static constexpr int kNoDetailStatus = 8;

    std::shared_ptr<PlayerData> currentPlayer;
    std::shared_ptr<PlayerData> managedPlayer;
    std::string dailyFact;
    std::shared_ptr<MessageData> message;
    long lastUpdateTime = 0;
    long lastPlayerUpdateTime = 0;
    int detailStatus = kNoDetailStatus;

    RecordList<PlayerData> players;
    RecordList<GameData> gameData;
    std::string gameDataOf;  // the id of the player whose own data a load put in; empty when none
    RecordList<QuestionData> questions;
    RecordList<QuestionData> questionDeck;  // not yet drawn, refers into `questions`
    RecordList<ClosetItemData> closetItems;
    RecordList<TransactionData> spendingTransactions;
    RecordList<TransactionData> savingsTransactions;
    RecordList<TransactionData> givingTransactions;
    RecordList<TransactionData> syncTransactions;
    RecordList<TransactionData> accountTransactions;
    RecordList<RecurringData> recurringPayments;
    RecordList<ChoreData> playerChores;
    RecordList<ChoreData> userChores;
    RecordList<ChoreTransactionData> choreTransactions;
    RecordList<NotificationData> playerNotifications;
    RecordList<NotificationData> userNotifications;
    RecordList<CWResourceData> resources;
    RecordList<LessonData> lessons;
    RecordList<LessonVideoData> lessonVideos;
    RecordList<PlayerLessonData> playerLessons;
    std::vector<std::map<std::string, std::string>> playerVideos;  // one row per watched video
    RecordList<PlayerAchievementData> achievements;
    RecordList<PlayerAchievementData>
        gotAchievements;  // earned, not yet announced; refers into `achievements`
    RecordList<SubOwnerData> subOwners;
    RecordList<ALCredentialData> credentials;
    RecordList<ALMFAData> mfaChallenges;
    RecordList<ALAccountData> alAccounts;
    std::vector<std::string> recentFacts;  // nothing fills it
};
