#pragma once
// The actions of the demo family service. Each reads its fields from the request, checks the token and
// that every player and record it touches belongs to the signed-in family, does its work inside one
// database transaction and returns the answer's members (the caller adds "status", "message" and
// "execution_time"). A refusal is a DemoError, which the caller turns into the error envelope.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "tools/demo-service/DemoSignInThrottle.h"

namespace demo {

class DemoDatabase;
class DemoRequest;
class SqlRow;
struct DemoOptions;

using Json = nlohmann::ordered_json;

class DemoActions {
  public:
    // The bounds of the one action that takes no token ("addownerlog").
    static constexpr size_t kOwnerLogTextLength = 100;
    static constexpr size_t kOwnerLogIdLength = 12;
    static constexpr int64_t kOwnerLogPerMinute = 120;
    static constexpr int64_t kOwnerLogKept = 5000;
    // A lesson's quiz is passed with this many right (and at least four in five), as the app's result says.
    static constexpr int64_t kLessonPassRight = 4;
    // A write may carry an optional "requestid" (a client-made id of up to kRequestIdLength letters,
    // digits and '-'): the service remembers the answer of a write it did under that id (the newest
    // kRequestsKept of an account), and the same id again gets that answer and changes nothing, even
    // when what it made is gone. Any other action given one says whether it was done ("requestdone").
    static constexpr size_t kRequestIdLength = 64;
    static constexpr int64_t kRequestsKept = 1000;

    DemoActions(DemoDatabase& db, const DemoOptions& options);

    // Runs the request's action, sent from the client address (for slowing repeated failed sign-ins);
    // throws DemoError for an unknown action or a refusal.
    Json run(const DemoRequest& request, const std::string& address = "");
    // The picture under a name ("avatar-1.png"); empty when there is none.
    std::string picture(const std::string& name);
    // The picture a proxied address names: https://<cloud host>/coinwick-demo/<name> only.
    std::string proxiedPicture(const std::string& url);
    // The address the app is given for a stored picture.
    std::string pictureUrl(const std::string& name) const;
    // Where the video records point: a stored path ("/videos/lesson-1.webm") becomes an address under
    // `baseUrl`, and a video found in `lengths` (file name -> seconds) gets its real length.
    void setVideoSource(const std::string& baseUrl, std::map<std::string, std::string> lengths);

  private:
    struct Session {
        int64_t userId = 0;
        int64_t ownerId = 0;
    };
    using Handler = Json (DemoActions::*)(const DemoRequest&, const Session&);
    struct Entry {
        Handler handler;
        bool needsSession;
    };

    Session session(const DemoRequest& request);
    // Runs the action's handler, answering a write sent again under a remembered "requestid" with its
    // first answer.
    Json runRemembered(const Entry& entry, const DemoRequest& request, const Session& s);
    // The date the service runs as.
    std::string today() const;
    // What the family service does on its own between two visits, done when the family's data is next
    // asked for: recurring payments that fell due are paid, recurring chores get their weeks' tickets.
    void passTime(int64_t userId);
    void payDueRecurrings(int64_t userId);
    void rollRecurringChores(int64_t userId);
    std::string issueToken(int64_t userId);
    // The stored hash of the device key when it is one the account was given, else "".
    std::string knownDevice(const std::string& account, const std::string& key);
    // The key a sign-in answer gives the device: the one it showed when the account knows it, else a new
    // one (the account keeps its last kDevicesKept).
    std::string deviceKeyFor(int64_t userId, const std::string& presented);
    static constexpr int kDevicesKept = 20;
    SqlRow player(const Session& s, const std::string& name);
    SqlRow playerById(const Session& s, const std::string& idText);
    static std::string accountType(const std::string& word);
    Json playerJson(const SqlRow& player);
    Json ytdBalances(int64_t playerId, const std::string& extraWord = "");
    int64_t ytd(int64_t playerId, const std::string& type);
    int64_t balance(int64_t playerId, const std::string& type);
    void addToBalance(int64_t playerId, const std::string& type, int64_t cents);
    void shareGoal(int64_t playerId, const std::string& fromType);
    Json transactionJson(const SqlRow& row);
    Json choreJson(const SqlRow& row);
    Json occurrenceJson(const SqlRow& row);
    Json notificationJson(const SqlRow& row);
    Json achievementJson(const SqlRow& row, const std::string& playerId);
    Json lessonJson(const SqlRow& row);
    Json ownerMessage(int64_t ownerId);
    SqlRow tipOfTheDay();
    Json playersOf(const Session& s);
    Json choresOf(const Session& s, const std::string& playerName, const std::string& choreId);
    Json notificationsOf(const Session& s, const std::string& target, const std::string& status,
                         const std::string& playerName);
    Json playerAchievements(int64_t playerId);
    Json linkAnswer(const std::string& detail, Json data);
    Json challenges(const std::string& label);
    Json bankAccounts(int64_t userId);
    void importBankHistory(int64_t playerId, const SqlRow& bankAccount);

    // Sign-in, registration, the parent's profile and the owner's content.
    Json login(const DemoRequest&, const Session&);
    Json registerUser(const DemoRequest&, const Session&);
    Json resetUserPassword(const DemoRequest&, const Session&);
    Json updateUser(const DemoRequest&, const Session&);
    Json ownerSubOwners(const DemoRequest&, const Session&);
    Json getOwnerMessage(const DemoRequest&, const Session&);
    Json dailyTip(const DemoRequest&, const Session&);
    Json ownerResources(const DemoRequest&, const Session&);
    Json addOwnerLog(const DemoRequest&, const Session&);
    // Players and accounts.
    Json getPlayers(const DemoRequest&, const Session&);
    Json registerPlayer(const DemoRequest&, const Session&);
    Json updatePlayer(const DemoRequest&, const Session&);
    Json updateAccount(const DemoRequest&, const Session&);
    Json resetAccount(const DemoRequest&, const Session&);
    // Money.
    Json getTransactions(const DemoRequest&, const Session&);
    Json addTransaction(const DemoRequest&, const Session&);
    Json removeTransaction(const DemoRequest&, const Session&);
    Json updateTransaction(const DemoRequest&, const Session&);
    Json getRecurrings(const DemoRequest&, const Session&);
    Json addRecurring(const DemoRequest&, const Session&);
    Json removeRecurring(const DemoRequest&, const Session&);
    Json updateRecurring(const DemoRequest&, const Session&);
    // Chores and their occurrences, notifications.
    Json getChores(const DemoRequest&, const Session&);
    Json addChore(const DemoRequest&, const Session&);
    Json updateChore(const DemoRequest&, const Session&);
    Json getOccurrences(const DemoRequest&, const Session&);
    Json addOccurrence(const DemoRequest&, const Session&);
    Json updateOccurrence(const DemoRequest&, const Session&);
    Json getNotifications(const DemoRequest&, const Session&);
    Json addNotification(const DemoRequest&, const Session&);
    Json updateNotification(const DemoRequest&, const Session&);
    Json clearNotifications(const DemoRequest&, const Session&);
    // Lessons, questions, achievements, game data, the home bundles.
    Json getLessons(const DemoRequest&, const Session&);
    Json getVideos(const DemoRequest&, const Session&);
    Json getPlayerLessons(const DemoRequest&, const Session&);
    Json getQuestion(const DemoRequest&, const Session&);
    Json getQuestions(const DemoRequest&, const Session&);
    Json getPlayerVideos(const DemoRequest&, const Session&);
    Json getPlayerAchievements(const DemoRequest&, const Session&);
    Json updatePlayerLesson(const DemoRequest&, const Session&);
    Json updatePlayerVideo(const DemoRequest&, const Session&);
    Json getGameData(const DemoRequest&, const Session&);
    Json updateGameData(const DemoRequest&, const Session&);
    Json getHome(const DemoRequest&, const Session&);
    Json getPlayerHome(const DemoRequest&, const Session&);
    // Account linking against the simulated bank.
    Json getCredentials(const DemoRequest&, const Session&);
    Json loginAccountSync(const DemoRequest&, const Session&);
    Json poll(const DemoRequest&, const Session&);
    Json getMfa(const DemoRequest&, const Session&);
    Json submitMfa(const DemoRequest&, const Session&);
    Json getSyncAccounts(const DemoRequest&, const Session&);
    Json getSyncBalance(const DemoRequest&, const Session&);
    Json getSyncState(const DemoRequest&, const Session&);

    Json videoJson(const SqlRow& video) const;
    Json signIn(const DemoRequest& request, const std::string& address);

    DemoDatabase& db_;
    const DemoOptions& options_;
    mutable std::mutex videoMutex_;  // set once the server is listening, read by its threads
    std::string videoBase_;
    std::map<std::string, std::string> videoLengths_;
    std::map<std::string, Entry> table_;
    DemoSignInThrottle throttle_;
};

}  // namespace demo
