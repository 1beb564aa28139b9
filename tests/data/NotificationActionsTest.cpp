// Notifications through their real request records: filing, the money moves that answer a child's
// request, and clearing a child's notifications.
#include <gtest/gtest.h>

#include "api/NotificationData.h"
#include "support/SaveActionsFixture.h"

using namespace datakit;
using testkit::Reply;

namespace {

// The default player id is Amy's, so a test names a player only when the notification should
// belong to someone else.
std::shared_ptr<NotificationData> makeNotification(const std::string& id, const std::string& target,
                                                   const std::string& type,
                                                   const std::string& playerId = "7") {
    auto n = std::make_shared<NotificationData>();
    n->id = id;
    n->target = target;
    n->type = type;
    n->status = "New";
    n->playerid = playerId;
    return n;
}

// Builds the service's answer to updatenotification. Amount and player are fixed, which is why
// every expected money move is 5.00 for Amy. The arguments are pasted into the JSON without
// escaping, so they must not contain quotes or backslashes.
std::string answer(const std::string& status, const std::string& type, const std::string& note,
                   const std::string& transactionIds) {
    return R"({"status":"success","notificationstatus":")" + status + R"(","amount":"5.00","type":")" + type +
           R"(","note":")" + note + R"(","transactionid":")" + transactionIds + R"(","playerid":"7"})";
}

// Adds nothing to the shared fixture but a suite name of its own. There is no current player at
// the start, and the clear-all test relies on that.
class NotificationActionsTest : public SaveActionsFixture {};

}  // namespace

TEST_F(NotificationActionsTest, ANewNotificationIsFiledForItsTarget) {
    service.on("addnotification", R"({"status":"success","notificationid":"n5","execution_time":"0.01"})");
    // The parameters are player name, target, amount, note, type and transaction id. The empty
    // note and transaction id are left out of the request altogether, not sent as empty fields.
    run(DM_ACTION(addNotification), {"Amy", "Player", "2.00", "", "Income", ""});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    // The last response is just the new notification's id, not the whole reply as it is after
    // clearing.
    EXPECT_EQ(dm->getLastResponse(), "n5");
    auto sent = service.last("addnotification");
    EXPECT_FALSE(sent.has("note"));
    EXPECT_FALSE(sent.has("transactionid"));
    EXPECT_EQ(sent.field("target"), "Player");
    auto toChild = dm->read([](const DataModel& m) { return m.playerNotifications; });
    ASSERT_EQ(toChild.size(), 1u);
    EXPECT_EQ(toChild[0]->id, "n5");
    EXPECT_EQ(toChild[0]->status, "New");
    // The caller gives only the name Amy. The filed record carries her id, and the user id comes
    // from the login.
    EXPECT_EQ(toChild[0]->playerid, "7");
    EXPECT_EQ(toChild[0]->userid, "42");
    EXPECT_EQ(toChild[0]->date, "2026-12-23");
    EXPECT_EQ(toChild[0]->type, "Income");

    dm->clearActionQueue();
    // The target decides the list: User files the notification with the parent's, where Player
    // filed the first one with the child's. This time the transaction id is filled in, so it is
    // sent and also kept in the record.
    run(DM_ACTION(addNotification), {"Amy", "User", "5.00", "Save", "Request", "12"});
    auto toParent = dm->read([](const DataModel& m) { return m.userNotifications; });
    ASSERT_EQ(toParent.size(), 1u);
    EXPECT_EQ(toParent[0]->transactionid, "12");
    EXPECT_EQ(service.last("addnotification").field("transactionid"), "12");
}

TEST_F(NotificationActionsTest, AnsweringAChildsRequestQueuesItsMoneyMovesThenWordBack) {
    struct Case {
        std::string what;
        std::string status, note, ids;  // of the service's answer
        std::string target;             // of the notification in the model
        std::vector<Queued> followUps;
    };
    // Every answered request ends with a notification back to the child. It repeats the note and
    // the transaction ids of the service's answer.
    auto tell = [](const std::string& type, const std::string& note, const std::string& ids) {
        return Queued{"addNotification", {"Amy", "Player", "5.00", note, type, ids}, 1};
    };
    // The ids in the answer tell whether the money has already moved. Approving without ids adds
    // the transaction, with Save mapped to the Savings account and another word such as Bike used
    // as it is; approving with "12" only sends word. Declining removes each listed id, so "12,13"
    // gives two removals, and without ids it adds the amount to Spending as Income. A notification
    // to the child, or a status that is neither Approved nor Declined, queues nothing.
    const std::vector<Case> cases = {
        {"approve a savings request",
         "Approved",
         "Save",
         "",
         "User",
         {{"addTransactionFP", {"Amy", "5.00", "Save", "", "Savings"}, 1}, tell("Approval", "Save", "")}},
        {"approve a request for another word",
         "Approved",
         "Bike",
         "",
         "User",
         {{"addTransactionFP", {"Amy", "5.00", "Bike", "", "Bike"}, 1}, tell("Approval", "Bike", "")}},
        {"approve a request that was already recorded",
         "Approved",
         "Save",
         "12",
         "User",
         {tell("Approval", "Save", "12")}},
        {"decline two recorded moves",
         "Declined",
         "Save",
         "12,13",
         "User",
         {{"removeTransaction", {"Amy", "12"}, 1},
          {"removeTransaction", {"Amy", "13"}, 1},
          tell("Decline", "Save", "12,13")}},
        {"decline one recorded move",
         "Declined",
         "Give",
         "12",
         "User",
         {{"removeTransaction", {"Amy", "12"}, 1}, tell("Decline", "Give", "12")}},
        {"decline an unrecorded request",
         "Declined",
         "Save",
         "",
         "User",
         {{"addTransactionFP", {"Amy", "5.00", "Income", "", "Spending"}, 1}, tell("Decline", "Save", "")}},
        {"trash a notification to the child", "Approved", "Save", "", "Player", {}},
        {"another status", "New", "Save", "", "User", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Follow-ups queued by the previous case are removed, or they would be counted with this
        // one's.
        dm->clearActionQueue();
        // This pointer stands for a screen that still holds the record while the update runs.
        auto held = makeNotification("n1", c.target, "Request");
        dm->apply([&](DataModel& m) {
            m.userNotifications = {held};
            m.playerNotifications = {};
        });
        service.on("updatenotification", answer(c.status, "Request", c.note, c.ids));
        // The fourth parameter is the new type, and it is what lets the answer move money. The
        // note is left empty here, so the one expected in the model below must come from the
        // service's answer.
        run(DM_ACTION(updateNotification), {"n1", c.status, "", "Request", ""});
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
        EXPECT_EQ(describe(followUps()), c.followUps);
        // The update puts a changed copy in the list instead of writing to the shared record, so
        // the model has to be read again to see the new status.
        auto now = dm->read([](const DataModel& m) { return m.userNotifications[0]; });
        EXPECT_EQ(now->status, c.status);
        EXPECT_EQ(now->note, c.note);
        EXPECT_EQ(held->status, "New") << "a screen's copy does not change under it";
    }
}

TEST_F(NotificationActionsTest, DismissingARequestToTheParentNeverMovesMoney) {
    // The notification box dismisses with no new type; the service still answers "Request".
    for (const std::string status : {"Approved", "Declined"}) {
        SCOPED_TRACE(status);
        dm->clearActionQueue();
        auto held = makeNotification("n1", "User", "Request");
        dm->apply([&](DataModel& m) { m.userNotifications = {held}; });
        // The answer has the type Request and no transaction ids, just as for an approval that
        // adds money in the table above. Only the empty type parameter of the update makes the
        // difference.
        service.on("updatenotification", answer(status, "Request", "Save", ""));
        run(DM_ACTION(updateNotification), {"n1", status, "", "", ""});
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
        EXPECT_TRUE(followUps().empty());
        EXPECT_EQ(dm->read([](const DataModel& m) { return m.userNotifications[0]; })->status, status);
    }
}

TEST_F(NotificationActionsTest, ANotificationInNeitherListOrAFailedSaveQueuesNothing) {
    service.on("updatenotification", answer("Approved", "Request", "Save", ""));
    // No list holds n9, so there is no target to judge by. The save itself still succeeds, but
    // nothing follows from it.
    run(DM_ACTION(updateNotification), {"n9", "Approved", "", "", ""});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_TRUE(followUps().empty());

    dm->clearActionQueue();
    auto held = makeNotification("n1", "User", "Request");
    dm->apply([&](DataModel& m) { m.userNotifications = {held}; });
    service.on("updatenotification", R"({"status":"error","message":"Gone","code":"N2"})");
    run(DM_ACTION(updateNotification), {"n1", "Approved", "", "", ""});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Gone");
    EXPECT_TRUE(followUps().empty());
    // This compares pointers: after a failed save the list holds the very same record, not an
    // equal copy.
    EXPECT_EQ(dm->read([](const DataModel& m) { return m.userNotifications[0]; }), held);
}

TEST_F(NotificationActionsTest, ClearAllMarksTheChildsNotificationsToItDealtWith) {
    // With no current player the action fails before anything is sent.
    run(DM_ACTION(clearNotifications));
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "No active player");
    EXPECT_TRUE(service.requests().empty());

    dm->clearActionQueue();
    setCurrent(amy);
    // All three lie in the child's list, but only the first is meant for Amy. The second was sent
    // by her to the parent, and the third belongs to player "8".
    auto toAmy = makeNotification("n1", "Player", "Income");
    auto fromAmy = makeNotification("n2", "User", "Request");
    auto toBen = makeNotification("n3", "Player", "Income", "8");
    dm->apply([&](DataModel& m) { m.playerNotifications = {toAmy, fromAmy, toBen}; });
    const std::string reply = R"({"status":"success","message":"Cleared 1","code":"0"})";
    service.on("clearnotifications", reply);
    run(DM_ACTION(clearNotifications));

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.last("clearnotifications").field("playername"), "Amy");
    EXPECT_EQ(dm->getLastResponse(), reply);
    // The successful reply also carries a message and a code, and neither may be taken for an
    // error.
    EXPECT_EQ(dm->getLastError(), "");
    auto statuses = dm->read([](const DataModel& m) {
        std::vector<std::string> out;
        for (const auto& n : m.playerNotifications) out.push_back(n->status);
        return out;
    });
    // Being dealt with is recorded as the status Approved. The notification to the parent and the
    // other child's stay New.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Approved", "New", "New"}));

    dm->clearActionQueue();
    service.on("clearnotifications", R"({"status":"error","message":"Busy","code":"N9"})");
    run(DM_ACTION(clearNotifications));
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastCode(), "N9");
    // The raw reply is kept after a failure as well as after a success.
    EXPECT_EQ(dm->getLastResponse(), R"({"status":"error","message":"Busy","code":"N9"})");
}
