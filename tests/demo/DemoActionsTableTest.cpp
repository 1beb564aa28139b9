// Every action of the demo service through the app's own request records, from a fresh seed: each load
// or save succeeds and its parsed records hold the seeded values, so no record reads an empty list where
// the seed has content.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "DemoFixture.h"
#include "api/ALAccountData.h"
#include "api/ALCredentialData.h"
#include "api/ALGetAccountsData.h"
#include "api/ALGetCredentialData.h"
#include "api/ALGetMFAData.h"
#include "api/ALGetSyncBalance.h"
#include "api/ALGetSyncState.h"
#include "api/ALLoginData.h"
#include "api/ALMFAData.h"
#include "api/ALPollData.h"
#include "api/ALSubmitMFAData.h"
#include "api/AccountData.h"
#include "api/AddChoreData.h"
#include "api/AddChoreTransactionData.h"
#include "api/AddNotificationData.h"
#include "api/AddOwnerLogData.h"
#include "api/AddRecurringData.h"
#include "api/AddTransactionData.h"
#include "api/CWResourceData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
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
#include "api/MessageData.h"
#include "api/NotificationData.h"
#include "api/OwnerData.h"
#include "api/PlayerData.h"
#include "api/PlayerLessonData.h"
#include "api/QuestionData.h"
#include "api/RecurringData.h"
#include "api/RegisterPlayerData.h"
#include "api/RegisterUserData.h"
#include "api/RemoveRecurringData.h"
#include "api/RemoveTransactionData.h"
#include "api/ResetGoalData.h"
#include "api/ResetUserPasswordData.h"
#include "api/SubOwnerData.h"
#include "api/TipData.h"
#include "api/TransactionData.h"
#include "api/UpdateAccountData.h"
#include "api/UpdateChoreData.h"
#include "api/UpdateChoreTransactionData.h"
#include "api/UpdateGameData.h"
#include "api/UpdateGenericData.h"
#include "api/UpdateNotificationData.h"
#include "api/UpdatePlayerData.h"
#include "api/UpdateRecurringData.h"
#include "api/UpdateTransactionData.h"
#include "api/UpdateUserData.h"
#include "core/GlobalConfigs.h"
#include "core/WebTextureNode.h"
#include "data/DataModel.h"

using namespace demotest;

namespace {

// Runs one ordered scenario against the demo service through the app's request records and its
// data manager. A table pairs an action name with a check, and a loop runs the checks in table
// order, so a later check can use what an earlier one stored on the service or left in a local of
// the test. Loads come first, while the seeded counts still hold. The saves follow, changing that
// data and often reading it back. The class adds nothing to its base and only gives the test its
// suite name.
class DemoActionsTable : public DemoFixture {};

// One row of the table. The action string labels failures and feeds the final count, but it does
// not choose the request: the check has to build the matching record itself, so the two must be
// kept in step by hand.
struct Case {
    const char* action;
    // Returns void because the ASSERT macros expand to a bare return, which would not compile in a
    // function that returns a value.
    std::function<void()> check;
};

}  // namespace

// One test rather than one per action, because the checks depend on each other: an id returned by
// an add is used by the update and the remove after it. Moving a row, or running it alone, can
// leave it with an empty id or a different balance.
TEST_F(DemoActionsTable, EveryActionAnswersWhatItsRecordReads) {
    std::shared_ptr<LoginData> login;
    // Filled by the checks as they run and captured by reference, so each starts empty and is
    // usable only after its row: the player ids after getplayers, the others after the row that
    // creates or lists the item.
    std::string mayaId, leoId, depositId, recurringId, choreId, occurrenceId, notificationId, bankAccountId;
    // Hands the reader to the data manager and passes its result back. The readers below return a
    // dummy 0, so they can use EXPECT but not ASSERT, whose bare return would clash with the int.
    auto model = [&](auto reader) { return dm->read(reader); };

    // Order matters here. Sign-in comes before the family's own data, loads before saves, and
    // within the saves add comes before update and update before remove. A new row that changes
    // seeded data belongs after the loads that count it.
    const std::vector<Case> cases = {
        {"getownersubowners",
         [&] {
             // This row stands before the login row, so the list is asked for with the owner id
             // alone, before this test has signed in.
             GetGenericData request("getownersubowners", {{"ownerid", GlobalConfigs::OWNER_ID}}, "data");
             ASSERT_TRUE(request.load());
             // A fatal check, since the next line indexes the first row and an empty list would
             // make that undefined. The same guard stands before the other indexed reads in the
             // table.
             ASSERT_EQ(request.getRows().size(), 2u);
             SubOwnerData first(request.getRows()[0]);
             EXPECT_EQ(first.display_name, "Ostrander North Branch");
             EXPECT_EQ(first.code, "A1B2-C3D4-E5F6-0718");
         }},
        {"login",
         [&] {
             // Assigned to the outer variable rather than a local one, so the record lives until
             // the end of the test instead of ending with this check.
             login = signInRecord();
             ASSERT_TRUE(login);
             EXPECT_EQ(login->userid, "1");
             EXPECT_FALSE(login->token.empty());
             EXPECT_EQ(login->ownername, "Ostrander FCU");
             EXPECT_EQ(login->ysa_name, "Young Savers");
             // A global flag rather than a field of the record, so this looks at the app-wide
             // state after sign-in.
             EXPECT_TRUE(GlobalConfigs::SYNC_ENABLED.load());
             EXPECT_EQ(login->avatars.size(), 6u);
             EXPECT_EQ(login->closetPictures.size(), 12u);
             // The logos came through the service's picture proxy.
             ASSERT_TRUE(login->banklogo);
             EXPECT_FALSE(login->banklogo->getFileName().empty());
         }},
        {"getownermessage",
         [&] {
             GetMessageData request("Ostrander FCU");
             ASSERT_TRUE(request.load());
             ASSERT_TRUE(request.message);
             // Only a fragment is looked for, so the rest of the message can be reworded without
             // breaking the test.
             EXPECT_NE(request.message->message.find("Coinwick demo"), std::string::npos);
         }},
        {"getdailytip",
         [&] {
             GetDailyTip request;
             ASSERT_TRUE(request.load());
             ASSERT_TRUE(request.tip);
             EXPECT_FALSE(request.tip->note.empty());
         }},
        {"getplayers",
         [&] {
             OwnerData request;
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.players.size(), 3u);  // Maya, Leo and the parent's own hidden player
             const auto& maya = request.players[0];
             EXPECT_EQ(maya->playername, "Maya");
             // All three pointers are tested before any is followed. A player lacking one of the
             // accounts stops the check here instead of crashing on the balance lines.
             ASSERT_TRUE(maya->spendingAccount && maya->savingsAccount && maya->givingAccount);
             // These seeded amounts are the base for later rows. Giving starts at 3.00, and the
             // transaction rows move it to 5.50, then 6.00, then back to 3.00.
             EXPECT_EQ(maya->spendingAccount->balance, "47.01");
             EXPECT_EQ(maya->savingsAccount->goal, "50.00");
             EXPECT_EQ(maya->savingsAccount->note, "Saving");
             EXPECT_EQ(maya->givingAccount->balance, "3.00");
             EXPECT_FALSE(maya->spendingAccount->ytdbalance.empty());
             EXPECT_EQ(request.syncSummary, "none");
             // Stored last, after the fatal checks. If one of those fails the ids stay empty, but
             // the loop then stops, so no later row sends an empty player id.
             mayaId = maya->id;
             leoId = request.players[1]->id;
         }},
        {"getownerresource",
         [&] {
             GetResourceData request;
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.resources.size(), 2u);
             EXPECT_EQ(request.resources[0]->title, "Young Savers Account");
             EXPECT_FALSE(request.resources[0]->imagePath.empty());
         }},
        {"gettransactions",
         [&] {
             GetTransactionsData request("Maya", "Spending");
             ASSERT_TRUE(request.load());
             // 13 + 4 + 1 = 18, and the fatal form also covers the reads of rows 0 and 1 below. A
             // change to Maya's seeded spending must be carried to this number.
             ASSERT_EQ(request.transactions.size(), 18u);  // 13 allowances, 4 purchases and a paid chore
             EXPECT_EQ(request.transactions.back()->note, "Weekly allowance");
             EXPECT_EQ(request.transactions.back()->amount, "5.00");
             // The one-argument form takes transaction ids joined by commas instead of a player
             // and an account. Two ids from the list just loaded must give exactly two rows.
             GetTransactionsData byIds(request.transactions[0]->id + "," + request.transactions[1]->id);
             ASSERT_TRUE(byIds.load());
             EXPECT_EQ(byIds.transactions.size(), 2u);
         }},
        {"getrecurrings",
         [&] {
             GetRecurringData request("Maya");
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.recurrings.size(), 1u);
             EXPECT_EQ(request.recurrings[0]->amount, "5.00");
             EXPECT_EQ(request.recurrings[0]->frequency, "7");
             EXPECT_EQ(request.recurrings[0]->account, "Spending");
         }},
        {"getchoredata",
         [&] {
             // Two empty filters ask for the whole family's chores, four in all. Naming Leo below
             // narrows the list to two.
             GetChoreData request("", "");
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.results.size(), 4u);
             const auto& bed = request.results[0];
             EXPECT_EQ(bed->description, "Make your bed");
             // The record has split the stored days into a list, so five entries means five
             // separate days rather than a text of five characters.
             EXPECT_EQ(bed->daylist.size(), 5u);
             EXPECT_EQ(bed->amount, "1.00");
             // Approved, rejected, submitted and assigned still count; the cancelled one does not.
             EXPECT_EQ(bed->activechores.size(), 4u);
             GetChoreData leo("Leo", "");
             ASSERT_TRUE(leo.load());
             EXPECT_EQ(leo.results.size(), 2u);
         }},
        {"getchoretransactiondata",
         [&] {
             GetChoreTransactionData request("", "");
             ASSERT_TRUE(request.load());
             // A set drops repeats and sorts, so the comparison asks only which states occur, not
             // how many tickets have each or in what order they arrive. Inactive must be present
             // here although the chore row above leaves a cancelled ticket out of its active
             // count.
             std::set<std::string> states;
             for (const auto& o : request.results) states.insert(o->status);
             EXPECT_EQ(states,
                       (std::set<std::string>{"Approved", "Assigned", "Inactive", "Rejected", "Submitted"}));
         }},
        {"getnotifications",
         [&] {
             // The arguments are recipient, status and player, and an empty one does not filter.
             // This asks for new items addressed to the parent across all children. The second
             // request takes Maya's items in every status.
             GetNotificationData waiting("User", "New", "");
             ASSERT_TRUE(waiting.load());
             ASSERT_EQ(waiting.results.size(), 1u);
             EXPECT_EQ(waiting.results[0]->type, "Request");
             EXPECT_EQ(waiting.results[0]->amount, "2.00");
             GetNotificationData mine("Player", "", "Maya");
             ASSERT_TRUE(mine.load());
             EXPECT_EQ(mine.results.size(), 2u);
         }},
        {"getlessons",
         [&] {
             GetLessonsData request;
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.results.size(), 9u);
             EXPECT_EQ(request.results[0]->quiz.size(), 5u);
             // Checks that the colour reached the record as a number for its red part, not just as
             // text.
             EXPECT_EQ(request.results[0]->lessonColor.r, 230);
         }},
        {"getvideos",
         [&] {
             GetLessonsVideoData request;
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.results.size(), 9u);  // one for each lesson
             EXPECT_FALSE(request.results[0]->URL.empty());
         }},
        {"getplayerlessons",
         [&] {
             // Needs the id stored by the getplayers row. Two lessons have results, and the first
             // shows all five answers right, which matches the five-question quiz counted in the
             // getlessons row.
             GetPlayerLessonData request(mayaId);
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.results.size(), 2u);
             EXPECT_EQ(request.results[0]->questions_right, "5");
         }},
        {"getquestions",
         [&] {
             GetQuestionData request("");
             ASSERT_TRUE(request.load());
             EXPECT_EQ(request.results.size(), 6u);
         }},
        {"getquestion",
         [&] {
             // The same record serves two actions. With an empty id it fills the results list, as
             // in the row above, and with an id it fills the single question pointer, so that
             // pointer is tested before use.
             GetQuestionData request("2");
             ASSERT_TRUE(request.load());
             ASSERT_TRUE(request.question);
             EXPECT_EQ(request.question->correct, "4");
         }},
        {"getgamedata",
         [&] {
             GetGameData all("Maya");
             ASSERT_TRUE(all.load());
             EXPECT_EQ(all.results.size(), 20u);
             // Adding a game id narrows the 20 entries to one, so the value is read from a list
             // known to hold a single row.
             GetGameData points("Maya", "SnoutlyPoints");
             ASSERT_TRUE(points.load());
             ASSERT_EQ(points.results.size(), 1u);
             EXPECT_EQ(points.results[0]->value, "250");
         }},
        {"gethome",
         [&] {
             // This row goes through the data manager instead of a record. The manager's state is
             // checked before the model, so a failed load reports its own error text rather than a
             // string of wrong counts.
             run(DM_ACTION(loadHome));
             ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
             model([](const DataModel& m) {
                 EXPECT_EQ(m.players.size(), 3u);
                 // The same four chores as the unfiltered chore load above. The two notifications
                 // on the next line are one more than the new ones counted earlier, as that
                 // request was limited to the status New.
                 EXPECT_EQ(m.userChores.size(), 4u);
                 EXPECT_EQ(m.userNotifications.size(), 2u);
                 EXPECT_TRUE(m.message);
                 EXPECT_EQ(m.questions.size(), 6u);
                 EXPECT_EQ(m.resources.size(), 2u);
                 EXPECT_EQ(m.achievements.size(), 5u);
                 EXPECT_EQ(m.closetItems.size(), 6u);
                 return 0;
             });
             settle();
         }},
        {"getplayerhome",
         [&] {
             // The player is set as current before the load is run, and is looked up by name among
             // the players that the gethome row put in the model. That makes this row depend on
             // the one before it.
             dm->setCurrentPlayer(dm->getPlayerDataByName("Maya"));
             run(DM_ACTION(loadPlayerHome), {mayaId});
             ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
             model([](const DataModel& m) {
                 // Matches the 20 entries the getgamedata row found for Maya. The videos and
                 // lessons should likewise agree with the nine and nine loaded directly, so the
                 // manager's path and the single records are held to the same seed.
                 EXPECT_EQ(m.gameData.size(), 20u);
                 EXPECT_EQ(m.playerNotifications.size(), 2u);
                 EXPECT_EQ(m.lessonVideos.size(), 9u);
                 EXPECT_EQ(m.lessons.size(), 9u);
                 EXPECT_EQ(m.playerLessons.size(), 2u);
                 EXPECT_GE(m.achievements.size(), 4u);
                 return 0;
             });
             settle();
         }},
        {"getplayervideos",
         [&] {
             GetGenericData request("getplayervideos", {{"playerid", mayaId}}, "player_videos");
             ASSERT_TRUE(request.load());
             EXPECT_EQ(request.getRows().size(), 2u);
         }},
        {"getplayerachievements",
         [&] {
             GetGenericData request("getplayerachievements", {{"player_id", mayaId}}, "data");
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.getRows().size(), 1u);
             // The achievements come as one text field in a single row, so the title is searched
             // for inside it instead of being compared with the whole.
             EXPECT_NE(request.getRows()[0].at("achievements").find("First Lesson"), std::string::npos);
         }},
        {"getcredentials",
         [&] {
             ALGetCredentialData request;
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.credentials.size(), 2u);
             EXPECT_EQ(request.credentials[1]->type, "PASSWORD");
         }},
        {"getsyncstate",
         [&] {
             ALGetSyncState request(mayaId);
             ASSERT_TRUE(request.load());
             // Holds only because no bank account is linked yet. The link is made near the end of
             // the table, in the getsyncaccounts row.
             EXPECT_EQ(request.syncstate, "none");
         }},
        // Saves.
        {"registerplayer",
         [&] {
             RegisterPlayerData request("Nora", "2019-02-02", "3", "2-4");
             ASSERT_TRUE(request.save());
             EXPECT_FALSE(request.newPlayerId.empty());
             EXPECT_EQ(request.playerName, "Nora");
         }},
        {"updateplayer",
         [&] {
             // Empty arguments mean leave as it is. Only the name and the avatar are sent with new
             // values, and the birthday that comes back is the 2019-02-02 given in the
             // registerplayer row.
             UpdatePlayerData request("Nora", "Nora B", "", "", "4", "");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.newPlayerName, "Nora B");
             EXPECT_EQ(request.newAvatarId, "4");
             EXPECT_EQ(request.newBirthday, "2019-02-02");
         }},
        {"updateaccount",
         [&] {
             UpdateAccountData request("Maya", "Savings", "", "60.00", "Bike and helmet", "", "");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.newGoal, "60.00");
             EXPECT_EQ(request.newNote, "Bike and helmet");
             // The goal and note change, but the balance must not: it comes back as 12.00 although
             // no balance was sent.
             EXPECT_EQ(request.newBalance, "12.00");
             EXPECT_EQ(request.ytdBalance, "12.00");
         }},
        {"resetaccount",
         [&] {
             ResetGoalData request("Maya", "Savings");
             ASSERT_TRUE(request.save());
             // Clears the 60.00 goal set in the row above. The expected value is an empty string,
             // not "0.00", so no goal and a goal of zero stay distinct.
             EXPECT_EQ(request.goal, "");
         }},
        {"addtransaction",
         [&] {
             // The note is left empty on purpose for the next row, which expects the service to
             // have filled in "Deposit". Giving goes from 3.00 to 3.00 + 2.50 = 5.50.
             AddTransactionData request("Maya", "2.50", "", "", "Giving");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.balance, "5.50");
             EXPECT_FALSE(request.id.empty());
             EXPECT_FALSE(request.ytdbalance.empty());
             depositId = request.id;
         }},
        {"updatetransaction",
         [&] {
             UpdateTransactionData amount("Maya", depositId, "3.00", "", "", "", "");
             ASSERT_TRUE(amount.save());
             EXPECT_EQ(amount.amount, "3.00");
             // Changing the amount must replace the old one in the balance, not add to it: 5.50 -
             // 2.50 + 3.00 = 6.00. Adding the new amount on top would give 8.50.
             EXPECT_EQ(amount.balance, "6.00");
             EXPECT_EQ(amount.note, "Deposit");
             // The shorter form sends a new note only, for the same transaction.
             UpdateTransactionData note("Maya", depositId, "For the shelter");
             ASSERT_TRUE(note.save());
             EXPECT_EQ(note.note, "For the shelter");
         }},
        {"removetransaction",
         [&] {
             RemoveTransactionData request("Maya", depositId);
             ASSERT_TRUE(request.save());
             // Removing the deposit takes back its current 3.00, not the original 2.50, so the
             // balance is again the seeded 3.00. The account type is read from the answer, since
             // the request names only the player and the transaction.
             EXPECT_EQ(request.balance, "3.00");
             EXPECT_EQ(request.accounttype, "Giving");
         }},
        {"addrecurring",
         [&] {
             AddRecurringData request("Leo", "1.00", "Plant money", "", "", "7", "Savings");
             ASSERT_TRUE(request.save());
             EXPECT_FALSE(request.id.empty());
             recurringId = request.id;
         }},
        {"updaterecurring",
         [&] {
             // Amount and frequency are sent, the rest is empty. The note and account must
             // therefore still be those of the addrecurring row.
             UpdateRecurringData request("Leo", recurringId, "1.50", "", "", "", "14", "");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.amount, "1.50");
             EXPECT_EQ(request.frequency, "14");
             EXPECT_EQ(request.note, "Plant money");
             EXPECT_EQ(request.account, "Savings");
         }},
        {"removerecurring",
         [&] {
             RemoveRecurringData request("Leo", recurringId);
             ASSERT_TRUE(request.save());
             GetRecurringData after("Leo");
             ASSERT_TRUE(after.load());
             // One is left because Leo has a seeded allowance besides the one just removed. Zero
             // would mean that the removal took too much, and two that it did nothing.
             EXPECT_EQ(after.recurrings.size(), 1u);
         }},
        {"addchoredata",
         [&] {
             // Dated today: a weekly chore whose ticket is a week old or older gets its weeks' tickets.
             AddChoreData request("Leo", "1,3", "1", demo::todayDate(), "Water the plants", "0.75", "",
                                  "Water them", "AM", "Active");
             ASSERT_TRUE(request.save());
             EXPECT_FALSE(request.newChoreId.empty());
             EXPECT_EQ(request.status, "Active");
             choreId = request.newChoreId;
         }},
        {"addchoretransactiondata",
         [&] {
             // Ties a ticket to the chore made in the row above through its id. The returned
             // occurrence id is what the next two rows work with.
             AddChoreTransactionData request("Leo", choreId, "1", demo::todayDate(), "Water the plants",
                                             "0.75", "", "Water them", "AM", "Assigned");
             ASSERT_TRUE(request.save());
             EXPECT_FALSE(request.newOccurrenceId.empty());
             occurrenceId = request.newOccurrenceId;
         }},
        {"updatechoretransactiondata",
         [&] {
             // Only the status is sent. The chore id and the 0.75 amount come back from the stored
             // ticket, which shows that the empty fields did not overwrite them.
             UpdateChoreTransactionData request("Leo", occurrenceId, "Submitted", "", "", "", "", "", "", "");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.status, "Submitted");
             EXPECT_EQ(request.choreId, choreId);
             EXPECT_EQ(request.amount, "0.75");
         }},
        {"updatechoredata",
         [&] {
             UpdateChoreData request("Leo", choreId, "", "", "", "", "Water all plants", "", "", "", "", "",
                                     "1", "", "1");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.description, "Water all plants");
             // The field holds ticket ids as text. It equals a single id only because this chore
             // has exactly one ticket, which is why the chore was dated today: extra weekly
             // tickets would make the text longer.
             EXPECT_EQ(request.activeChores, occurrenceId);
             EXPECT_EQ(request.submitted, "1");
             EXPECT_EQ(request.days, "1,3");
         }},
        {"addnotification",
         [&] {
             AddNotificationData request("Maya", "User", "4.00", "A book", "Request", "");
             ASSERT_TRUE(request.save());
             EXPECT_FALSE(request.newNotificationId.empty());
             notificationId = request.newNotificationId;
         }},
        {"updatenotification",
         [&] {
             // The player is not named in the request, so the id and the note in the answer come
             // from the stored notification.
             UpdateNotificationData request(notificationId, "Declined", "", "", "");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.status, "Declined");
             EXPECT_EQ(request.playerId, mayaId);
             EXPECT_EQ(request.note, "A book");
         }},
        {"clearnotifications",
         [&] {
             UpdateGenericData request("clearnotifications", {{"playername", "Maya"}}, "message");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.result, "Notifications cleared.");
             // Reads back what is left for Maya with status New. An empty list is the right answer
             // here, so the load itself must still succeed.
             GetNotificationData left("Player", "New", "Maya");
             ASSERT_TRUE(left.load());
             EXPECT_TRUE(left.results.empty());
         }},
        {"updateplayerlesson",
         [&] {
             UpdateGenericData request("updateplayerlesson",
                                       {{"lesson_id", "1"},
                                        {"player_id", leoId},
                                        {"questions_right", "5"},
                                        {"total_questions", "5"}},
                                       "player_lesson");
             ASSERT_TRUE(request.save());
             EXPECT_FALSE(request.result.empty());
             // Leo's first lesson, passed, earns its achievement, carried by the answer.
             EXPECT_NE(request.lastAchievement().find("First Lesson"), std::string::npos);
         }},
        {"updateplayervideodata",
         [&] {
             UpdateGenericData request("updateplayervideodata",
                                       {{"playerid", leoId}, {"time_stamp", "42"}, {"video_id", "1"}},
                                       "data");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.result, "saved");
         }},
        {"updategamedata",
         [&] {
             UpdateGameData request("Leo", "SnoutlyPoints", "SnoutlyPoints", "150");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.value, "150");
             // Reads the value again with a fresh request, since the saved record could merely be
             // showing what it was given.
             GetGameData points("Leo", "SnoutlyPoints");
             ASSERT_TRUE(points.load());
             ASSERT_EQ(points.results.size(), 1u);
             EXPECT_EQ(points.results[0]->value, "150");
         }},
        {"addownerlog",
         [&] {
             AddOwnerLogData request("Parent Home");
             ASSERT_TRUE(request.save());
             // The request carries only the description. The owner's name in the answer is
             // supplied by the service.
             EXPECT_EQ(request.ownerName, "Ostrander FCU");
             EXPECT_EQ(request.description, "Parent Home");
         }},
        {"updateuser",
         [&] {
             UpdateUserData request("", "", "Jordan D", "F");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.new_nickname, "Jordan D");
             EXPECT_EQ(request.new_subscription, "F");
             // The e-mail was sent empty, so the answer must show the stored one unchanged.
             EXPECT_EQ(request.new_email, "demo.parent@example.com");
         }},
        {"loginaccountsync",
         [&] {
             // Starts a bank link that the next rows carry through step by step: sign in, poll,
             // answer the question, list the accounts, read a balance. The service keeps the
             // progress between requests, so none of these rows can be skipped or swapped.
             ALLoginData request(
                 {"CRED-USER", demo::DemoSeed::bankUser(), "CRED-PASS", demo::DemoSeed::bankPassword()});
             ASSERT_TRUE(request.load());
             EXPECT_EQ(request.detailStatus, AL_DETAIL_POLL);
         }},
        {"poll",
         [&] {
             // The number of polls is part of the scenario. The first two answer that the bank is
             // still working and the third brings the question, so one more or one fewer poll
             // anywhere before this would shift the result.
             for (int i = 0; i < 2; ++i) {
                 ALPollData still;
                 ASSERT_TRUE(still.load());
                 EXPECT_EQ(still.detailStatus, AL_DETAIL_POLL);
             }
             ALPollData asks;
             ASSERT_TRUE(asks.load());
             EXPECT_EQ(asks.detailStatus, AL_DETAIL_MFA);
             EXPECT_EQ(asks.challenges.size(), 1u);
         }},
        {"getmfa",
         [&] {
             ALGetMFAData request;
             ASSERT_TRUE(request.load());
             EXPECT_EQ(request.detailStatus, AL_DETAIL_MFA);
             ASSERT_EQ(request.challenges.size(), 1u);
             // This id names the question, and the submitmfa row sends it back together with the
             // answer.
             EXPECT_EQ(request.challenges[0]->guid, "MFA-1");
         }},
        {"submitmfa",
         [&] {
             ALSubmitMFAData request({"guid", "MFA-1", "value", demo::DemoSeed::bankAnswer()});
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.detailStatus, AL_DETAIL_ACCOUNTS);
             EXPECT_EQ(request.accounts.size(), 2u);
         }},
        {"getsyncaccounts",
         [&] {
             ALGetAccountsData request;
             ASSERT_TRUE(request.load());
             ASSERT_EQ(request.accounts.size(), 2u);
             EXPECT_EQ(request.accounts[0]->balance, "152.37");
             bankAccountId = request.accounts[0]->id;
             // Links Maya to the first bank account. Without this save the balance request in the
             // next row would have no account to report for her.
             UpdatePlayerData link("Maya", bankAccountId, "Young Savers");
             ASSERT_TRUE(link.save());
             EXPECT_EQ(link.newSyncName, "Young Savers");
             EXPECT_EQ(link.newSyncId, bankAccountId);
         }},
        {"getsyncbalance",
         [&] {
             ALGetSyncBalance request(mayaId);
             ASSERT_TRUE(request.load());
             // The same 152.37 that the account list showed for the account linked to Maya.
             EXPECT_EQ(request.balance, "152.37");
             EXPECT_FALSE(request.lastUpdate.empty());
             ALGetSyncBalance unlinked(leoId);
             EXPECT_FALSE(unlinked.load());  // "nosync": Leo has no linked account
         }},
        {"resetuserpassword",
         [&] {
             ResetUserPasswordData request("demo.parent@example.com");
             EXPECT_TRUE(request.save());
         }},
        {"registeruser",
         [&] {
             RegisterUserData byApp("Casey", md5("Family3pass"), "casey@example.com", "Casey", "Third",
                                    "54321");
             ASSERT_TRUE(byApp.save());
             EXPECT_FALSE(byApp.token.empty());
             // The extra last argument is a branch code. Both users give the same 54321, so the
             // code alone accounts for Drew's owner name being the Lakeside branch when he signs
             // in below.
             RegisterUserData byBranch("Drew", md5("Family4pass"), "drew@example.com", "Drew", "Fourth",
                                       "54321", "9F8E-7D6C-5B4A-3928");
             ASSERT_TRUE(byBranch.save());
             // Signing in with the same hash shows that the registration was stored, beyond the
             // token in its answer.
             auto casey = std::make_shared<LoginData>("casey@example.com", md5("Family3pass"), "Droid");
             ASSERT_TRUE(casey->load());
             auto drew = std::make_shared<LoginData>("drew@example.com", md5("Family4pass"), "Droid");
             ASSERT_TRUE(drew->load());
             EXPECT_EQ(drew->ownername, "Ostrander FCU Lakeside");
         }},
    };

    // A set, so an action listed twice counts once and cannot hide a missing one.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        // Adds the action's name to any failure reported inside the check, which otherwise would
        // not say which row was running.
        SCOPED_TRACE(c.action);
        c.check();
        covered.insert(c.action);
        // A failed ASSERT leaves only the check's lambda, not this loop, so the loop has to ask.
        // Going on would run later rows with empty ids and bury the first error. A failed EXPECT
        // does not stop it.
        if (HasFatalFailure())
            return;
    }
    // Must be raised together with the table when a row for a new action is added.
    EXPECT_EQ(covered.size(), 53u);  // every action the request records send
}
