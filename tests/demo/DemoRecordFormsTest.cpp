// The demo service takes every form of a field the app's request records send (the picker's year-less
// birthday, "no birthday", empty optional fields, the time-of-day and frequency words, the largest
// amounts the entry boxes allow, the dates the date picker writes) and gives each back in the form the
// app reads again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DemoFixture.h"
#include "api/AccountData.h"
#include "api/AddChoreData.h"
#include "api/AddRecurringData.h"
#include "api/AddTransactionData.h"
#include "api/ChoreData.h"
#include "api/GetChoreData.h"
#include "api/GetRecurringData.h"
#include "api/OwnerData.h"
#include "api/PlayerData.h"
#include "api/RecurringData.h"
#include "api/RegisterPlayerData.h"
#include "api/UpdateAccountData.h"
#include "api/UpdatePlayerData.h"
#include "api/UpdateRecurringData.h"
#include "screens/home/EditPlayerScene.h"
#include "screens/home/PlayerProfileScene.h"

using namespace demotest;

namespace {

class DemoRecordForms : public DemoFixture {
  protected:
    // The forms below carry fixed dates: the service runs as the day the recurring payments were last
    // paid, so none of them falls due while it is read back.
    void SetUp() override {
        // Set ahead of the base set-up, so the day is already chosen when that runs. The recurring
        // case below sends this same date as its last payment and later start dates, so these
        // dates must move together.
        runAs = "2026-02-26";
        DemoFixture::SetUp();
    }
    // The family's player of that name, as the app loads it.
    std::shared_ptr<PlayerData> loaded(const std::string& name) {
        // A new OwnerData is loaded on each call, so a check made right after a save sees the
        // service's answer and not an earlier copy. Null means either that the load failed or that
        // no player has the name, so callers assert on the result before reading it.
        OwnerData owner;
        if (!owner.load())
            return nullptr;
        for (const auto& p : owner.players)
            if (p->playername == name)
                return p;
        return nullptr;
    }
};

// One step of the long test below: the words that label a failure, and the requests and checks to
// run.
struct FormCase {
    const char* what;
    std::function<void()> check;
};

}  // namespace

TEST_F(DemoRecordForms, WhatTheAppSendsIsStoredAndReadBackAsSent) {
    ASSERT_TRUE(signInRecord());
    // The cases run in order against one service and build on each other: the first creates Ada,
    // and the later ones edit her, pay her and give her chores. Moving or dropping a case changes
    // what the following ones find.
    const std::vector<FormCase> cases = {
        {"a new child with the picker's year-less birthday",
         [&] {
             RegisterPlayerData request("Ada", "0000-03-03", "ID2", "Elementary School");
             ASSERT_TRUE(request.save());
             // The request was built without an id, so a filled one shows that save() took it from
             // the answer.
             EXPECT_FALSE(request.newPlayerId.empty());
             auto ada = loaded("Ada");
             ASSERT_TRUE(ada);
             EXPECT_EQ(ada->birthday, "0000-03-03");
             EXPECT_EQ(ada->avatarid, "ID2");
             EXPECT_EQ(ada->agerange, "Elementary School");
         }},
        {"a birthday on the 29th of February, which the year-less picker allows",
         [&] {
             // A date check that took 0000 for a common year would refuse this day.
             RegisterPlayerData request("Bo", "0000-02-29", "1", "Pre-K");
             ASSERT_TRUE(request.save());
             auto bo = loaded("Bo");
             ASSERT_TRUE(bo);
             EXPECT_EQ(bo->birthday, "0000-02-29");
         }},
        {"a new child without a birthday (\"No thanks!\")",
         [&] {
             // Month and day are zero too, so this is no calendar date and has to pass as a
             // marker. The last two fields are also sent empty and must not cause a refusal.
             RegisterPlayerData request("Cy", "0000-00-00", "", "");
             ASSERT_TRUE(request.save());
             auto cy = loaded("Cy");
             ASSERT_TRUE(cy);
             EXPECT_EQ(cy->birthday, "0000-00-00");
         }},
        {"Edit Player changes the birthday in the picker's form",
         [&] {
             UpdatePlayerData request("Ada", "", "0000-12-25", "", "", "");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.newBirthday, "0000-12-25");
             auto ada = loaded("Ada");
             ASSERT_TRUE(ada);
             EXPECT_EQ(ada->birthday, "0000-12-25");
         }},
        {"Edit Player with nothing changed keeps every value",
         [&] {
             // With every field empty, the answer must still carry what earlier cases stored: the
             // birthday from the edit just before, and the avatar and age range from Ada's
             // registration.
             UpdatePlayerData request("Ada", "", "", "", "", "");
             ASSERT_TRUE(request.save());
             EXPECT_EQ(request.newBirthday, "0000-12-25");
             EXPECT_EQ(request.newAvatarId, "ID2");
             EXPECT_EQ(request.newAgeRange, "Elementary School");
         }},
        {"the largest deposit and withdrawal the entry box allows",
         [&] {
             // The balance equals the deposit only because Ada has had no money so far. A
             // withdrawal is the same request with a negative amount: 1000.00 - 1000.00 leaves
             // exactly 0.00.
             AddTransactionData in("Ada", "1000.00", "", "", "Spending");
             ASSERT_TRUE(in.save());
             EXPECT_EQ(in.balance, "1000.00");
             AddTransactionData out("Ada", "-1000.00", "Bike", "", "Spending");
             ASSERT_TRUE(out.save());
             EXPECT_EQ(out.balance, "0.00");
         }},
        {"a recurring payment dated as the date picker writes it, with each frequency",
         [&] {
             for (const char* frequency : {"1", "7", "30"}) {
                 SCOPED_TRACE(frequency);
                 // The day goes out without a leading zero, 2026-03-5, and is expected back padded
                 // as 2026-03-05.
                 AddRecurringData request("Ada", "12.50", "Allowance", "2026-03-5", "2026-02-26", frequency,
                                          "Spending");
                 ASSERT_TRUE(request.save());
             }
             GetRecurringData list("Ada");
             ASSERT_TRUE(list.load());
             // Ada had no recurring payments before, so the list holds just these three. The
             // indexes below rely on them coming back in the order they were added: 1, 7, 30.
             ASSERT_EQ(list.recurrings.size(), 3u);
             EXPECT_EQ(list.recurrings[0]->startdate, "2026-03-05");
             EXPECT_EQ(list.recurrings[0]->lastdate, "2026-02-26");
             EXPECT_EQ(list.recurrings[0]->amount, "12.50");
             EXPECT_EQ(list.recurrings[1]->frequency, "7");
             EXPECT_EQ(list.recurrings[2]->frequency, "30");
             // The edit form sends the new start date the same way and leaves the rest empty.
             UpdateRecurringData edit("Ada", list.recurrings[0]->id, "12.50", "Allowance", "2026-04-1", "",
                                      "30", "");
             ASSERT_TRUE(edit.save());
             GetRecurringData again("Ada");
             ASSERT_TRUE(again.load());
             // The edited payment must still come first in the list. Its frequency went from 1 to
             // 30, while the account stays Spending although the edit named none.
             EXPECT_EQ(again.recurrings[0]->startdate, "2026-04-01");
             EXPECT_EQ(again.recurrings[0]->frequency, "30");
             EXPECT_EQ(again.recurrings[0]->account, "Spending");
         }},
        {"chores at each time of day, with the largest reward and the days' trailing comma",
         [&] {
             for (const char* time : {"AM", "PM", "ANY"}) {
                 SCOPED_TRACE(time);
                 // The chore panel's order: the parent's (empty) note, the reward, the chore's name.
                 AddChoreData request("Ada", "0,6,", "1", "2026-03-07", "", "1000.00", "", "Feed the fish",
                                      time, "Active");
                 ASSERT_TRUE(request.save());
             }
             GetChoreData chores("Ada", "");
             ASSERT_TRUE(chores.load());
             // Again one record per pass of the loop, read in the order of adding: AM, PM, ANY.
             ASSERT_EQ(chores.results.size(), 3u);
             EXPECT_EQ(chores.results[0]->timeofday, "AM");
             EXPECT_EQ(chores.results[2]->timeofday, "ANY");
             EXPECT_EQ(chores.results[0]->amount, "1000.00");
             // The text must return exactly as sent; a list tidied to "0,6" would fail here.
             EXPECT_EQ(chores.results[0]->days, "0,6,");
             EXPECT_EQ(chores.results[0]->status, "Active");
         }},
        {"the savings goal as the goal dialog saves it",
         [&] {
             // The account type is "Savings" but the note is "Saving". The seed test below expects
             // the same note on Maya's account.
             UpdateAccountData request("Ada", "Savings", "", "25.00", "Saving", "2026-03-05", "2026-12-31");
             ASSERT_TRUE(request.save());
             auto ada = loaded("Ada");
             ASSERT_TRUE(ada && ada->savingsAccount);
             EXPECT_EQ(ada->savingsAccount->goal, "25.00");
             EXPECT_EQ(ada->savingsAccount->note, "Saving");
             EXPECT_EQ(ada->savingsAccount->start, "2026-03-05");
             EXPECT_EQ(ada->savingsAccount->end, "2026-12-31");
         }},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
        // A failed ASSERT inside a check leaves only that lambda, so the loop has to stop itself;
        // otherwise later cases would run without the records they need. A failed EXPECT lets the
        // loop go on.
        if (HasFatalFailure())
            return;
    }
}

// Unlike the test above, this one reads the family through the data manager and compares the
// seeded records with the forms the screens use.
TEST_F(DemoRecordForms, TheSeedIsWhatTheAppWouldHaveWritten) {
    ASSERT_TRUE(signIn());
    run(DM_ACTION(loadHome));
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    // The parent's own hidden player is there from the start, so "Edit Account" works at once.
    const auto parent = dm->getParentPlayer();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->playername, DataManager::getCurrentLogin()->userid);
    EXPECT_EQ(parent->hidden, "True");
    EXPECT_EQ(parent->agerange, "Parent");
    EXPECT_TRUE(parent->spendingAccount && parent->savingsAccount && parent->givingAccount);
    const auto& ranges = PlayerProfileScene::ageRanges();
    for (const char* name : {"Maya", "Leo"}) {
        SCOPED_TRACE(name);
        const auto child = dm->getPlayerDataByName(name);
        ASSERT_TRUE(child);
        // The seeded age range has to be one of the choices on the profile screen.
        EXPECT_NE(std::find(ranges.begin(), ranges.end(), child->agerange), ranges.end()) << child->agerange;
        EXPECT_EQ(child->birthday.substr(0, 5), "0000-");  // the picker's year-less form
        // The prefix check alone would accept 0000-00-00, so the birthday must also be displayed
        // as something other than the not-given text.
        EXPECT_NE(EditPlayerScene::convertBirthdayToDisplay(child->birthday), PlayerProfileScene::kNotGiven);
    }
    const auto maya = dm->getPlayerDataByName("Maya");
    ASSERT_TRUE(maya && maya->savingsAccount);
    EXPECT_EQ(maya->savingsAccount->note, "Saving");
    // The goal ends on the last day of the year it starts in, whatever the seeded start:
    // 2026-03-05 would give 2026-12-31.
    EXPECT_EQ(maya->savingsAccount->end, maya->savingsAccount->start.substr(0, 4) + "-12-31");
}
