// An id a client keeps (a register entry's match, a notification's transaction, a chore's ticket) never
// comes back for another row: not after the row is deleted, and not in a data folder made before the
// service counted its ids, which it brings to the present tables when it opens it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DemoFixture.h"

using namespace demotest;

namespace {

const char* const kSchema =
#include "tools/demo-service/DemoSchema.sql.inc"
    ;

const char* const kTables[] = {"users",  "players",     "transactions",  "recurrings",
                               "chores", "occurrences", "notifications", "player_lessons"};

// A folder as an older service left it: the same tables without their id counters, seeded, its newest
// transaction deleted since, and a match still naming a later id.
class DemoOldFolder : public DemoFixture {
  protected:
    void SetUp() override {
        datakit::DataServiceFixture::SetUp();
        {
            demo::DemoDatabase db(folder.path() + "/demo.db");
            std::string old = kSchema;
            for (size_t at = old.find(" AUTOINCREMENT"); at != std::string::npos;
                 at = old.find(" AUTOINCREMENT"))
                old.erase(at, 14);
            db.exec(old);
            demo::DemoSeed::seed(db, demo::todayDate(), 1000);
            newest = db.one("SELECT MAX(id) AS n FROM transactions", {}, "").integer("n");
            db.run("DELETE FROM transactions WHERE id = ?", {newest});
            db.run("UPDATE transactions SET syncid = ? WHERE id = 1", {std::to_string(newest + 5)});
            for (const char* table : kTables)
                counts[table] =
                    db.one(std::string("SELECT COUNT(*) AS n FROM ") + table, {}, "").integer("n");
        }
        startDemo();
    }
    int64_t newest = 0;
    std::map<std::string, int64_t> counts;
};

}  // namespace

TEST_F(DemoOldFolder, OpenedItKeepsEveryRowAndHandsOutNoIdInUseOrKept) {
    auto& db = demo->database();
    for (const char* table : kTables) {
        SCOPED_TRACE(table);
        EXPECT_NE(
            db.one("SELECT sql FROM sqlite_master WHERE name = ?", {std::string(table)}, "")["sql"].find(
                "AUTOINCREMENT"),
            std::string::npos);
        EXPECT_EQ(db.one(std::string("SELECT COUNT(*) AS n FROM ") + table, {}, "").integer("n"),
                  counts[table]);
    }
    EXPECT_TRUE(db.query("PRAGMA foreign_key_check").empty());
    // The family is still the seeded one, and its players' rows still go with them.
    ASSERT_TRUE(signIn());
    run(DM_ACTION(loadHome));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    EXPECT_TRUE(dm->getPlayerDataByName("Maya"));

    run(DM_ACTION(addTransactionFP), {"Maya", "1.00", "Gift", "", "Savings"});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    const int64_t added = db.one("SELECT MAX(id) AS n FROM transactions", {}, "").integer("n");
    EXPECT_GT(added, newest + 5) << "past the deleted row and the id a match still names";
}

// On a folder the service made itself: a deleted row's id is never given to the next row.
TEST_F(DemoFixture, ADeletedTransactionsIdIsNeverHandedOutAgain) {
    ASSERT_TRUE(signIn());
    run(DM_ACTION(loadHome));
    auto& db = demo->database();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        run(DM_ACTION(addTransactionFP), {"Leo", "2.00", "Gift", "", "Savings"});
        ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
        const std::string id = db.one("SELECT MAX(id) AS n FROM transactions", {}, "")["n"];
        run(DM_ACTION(removeTransaction), {"Leo", id});
        ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
        run(DM_ACTION(addTransactionFP), {"Leo", "3.00", "Gift", "", "Savings"});
        EXPECT_GT(db.one("SELECT MAX(id) AS n FROM transactions", {}, "").integer("n"), std::stoll(id));
    }
}
