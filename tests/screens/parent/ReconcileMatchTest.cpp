// The matching screen's match button: what it asks, what it sends and in which order, the points and
// coins of a match, and what a failure leaves.
#include <algorithm>
#include <cmath>
#include <functional>

#include "api/GameData.h"
#include "core/ErrorManager.h"
#include "engine/scene/Sprite.h"
#include "screens/parent/ReconcileFixture.h"
#include "support/ScriptedDraws.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPlacement.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace reconcilekit;

namespace {

// Expected value of new_syncdate on the updates that the matches send; it has to agree with the
// fixed day the screen is opened on.
constexpr const char* kToday = "2017-06-15";
// An answer with an error status. Registered with on() it fails the updates of a test; placed
// inside onSequence() it fails just the one request at that position.
constexpr const char* kLocked = R"({"status":"error","message":"Transaction locked"})";

// Drives the screen by touch, then reads the result from three places: the requests the service
// recorded, the rows and cards on the screen, and the points in the data manager.
class ReconcileMatchTest : public ReconcileFixture {
  protected:
    // Opens the screen on the lists, picks the rows given (an empty id picks nothing) and presses the
    // match button.
    ReconcileScene* pickAndMatch(const std::vector<Tx>& savings, const std::vector<Tx>& sync,
                                 const std::string& registerId, const std::string& accountId) {
        // Loading comes before opening, and load() ends by clearing the recorded requests, so a
        // later matchRequests() holds only what this match sent, even when a test loops over
        // several cases.
        load(savings, sync);
        auto* screen = open();
        if (!screen)
            return nullptr;
        // The empty id has to be skipped here, because pick() looks the row up with row(), which
        // records a test failure when no row has that id.
        if (!registerId.empty())
            pick(*screen->getSavingsScroller(), registerId);
        if (!accountId.empty())
            pick(*screen->getYSAScroller(), accountId);
        pressMatch(*screen);
        driver.seconds(0.4);  // the panel's slide
        return screen;
    }
    // Option 0 agrees to the question and option 1 cancels it. The panel must already be out,
    // which is why pickAndMatch() waits after the press. A failed ASSERT in here leaves only this
    // helper, not the calling test.
    void answer(ReconcileScene& screen, int option) {
        auto* button = screen.getConfOB()->getOptionButton(option);
        ASSERT_NE(button, nullptr);
        touch.tap(button->convertToWorldSpace(engine::Vec2(0, 0)));  // drawn around its origin
        driver.frame();
    }
    // Draws for a match of `points` points: the points, then angle, radius and delay of every coin.
    std::vector<int> matchDraws(ReconcileScene& screen, int points) {
        // The scripted radius is scaled from the button's height, so the screen must be open
        // before the draws can be built.
        const float h = screen.getReconcileButton()->getBoundingBox().size.height;
        std::vector<int> draws{points};
        for (int i = 0; i < points; ++i) {
            // For 2 points the list is 2, then 140, 2h, 0 for the first coin and 40, 2h+1, 1 for
            // the second. In general it holds 1 + 3 * points values, so 13 points need 40. The
            // order matters, since the values are handed out by position.
            draws.push_back(i % 2 ? 40 : 140);
            draws.push_back(int(2 * h) + i);
            draws.push_back(i % 6);
        }
        return draws;
    }
    // Coins are found by their node name in the overlay layer; the comparison adds 1 for a match
    // and 0 for other children.
    static size_t coinsOn(ReconcileScene& screen) {
        size_t n = 0;
        for (const auto& child : screen.getOverlayLayer()->getChildren()) n += child->getName() == "coin";
        return n;
    }
    // Gives an empty string both when there is no label and when the label is blank, so a
    // non-empty result proves that a message is showing.
    std::string bannerText(ReconcileScene& screen) {
        auto* label = screen.getErrorMgr()->getLabel();
        return label ? label->getString() : "";
    }
    static void expectNothingChecked(ReconcileScene& screen) {
        EXPECT_TRUE(screen.getSavingsScroller()->getCheckedItems().empty());
        EXPECT_TRUE(screen.getYSAScroller()->getCheckedItems().empty());
    }
    // Ada's points as the game data load leaves them.
    void setPoints(const std::string& value) {
        // Replaces the whole game data list with this one record. The id and the name hold the
        // same key because points() looks the record up by both, and "7" is the player id the
        // fixture gave Ada.
        auto datum = std::make_shared<GameData>();
        datum->gameid = datum->name = "SnoutlyPoints";
        datum->playerid = "7";
        datum->value = value;
        dm->apply([&](DataModel& m) { m.gameData = {datum}; });
    }
    std::string points() const { return dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"); }
};

// The service's answers for a match that goes through.
void answerMatches(testkit::TestService& service) {
    // One answer serves the register update and the bank mark alike. updated() writes neither the
    // id nor the note, so the "x" here does not reach the screen.
    service.on("updatetransaction", updated(Tx("x", "5.00", "2017-06-05", "", kToday, "b1"), "Savings"));
    service.on("removetransaction", R"({"status":"success","balance":"0.00","accounttype":"Savings"})");
    // The id "t9" is the only place the screen can learn the new register entry's id, so a later
    // update addressed to t9 shows that it was taken from this answer.
    service.on("addtransaction", R"({"status":"success","id":"t9","balance":"8.50"})");
}

}  // namespace

// Pins the rule for a half-filled pair: with one card empty, the button does nothing while the
// other list still has rows to pick, and asks only when that list is empty. With both cards
// filled, the amounts decide: 12.50 against 12.00 asks, 12.00 against 12.00 sends at once.
TEST_F(ReconcileMatchTest, TheCardsDecideBetweenNothingAQuestionAndAMatchAtOnce) {
    enum Outcome { Nothing, Asks, Sends };
    struct Case {
        const char* what;
        std::vector<Tx> savings, sync;
        const char* registerId;
        const char* accountId;
        Outcome outcome;
        std::vector<std::string> rows;
        const char* prompt;
    };
    // The dates and notes of r1 and b1 differ as well, so that each line of the question shows
    // both values. The record "same" changes only b1's amount, which proves that differing dates
    // and notes alone raise no question.
    const Tx r1("r1", "12.00", "2017-06-03", "Birthday"), b1("b1", "12.50", "2017-06-04", "Deposit");
    const Tx same("b1", "12.00", "2017-06-04", "Deposit");
    const Case cases[] = {
        {"both cards empty", {r1}, {b1}, "", "", Nothing, {}, ""},
        {"register picked, the account list still has rows", {r1}, {b1}, "r1", "", Nothing, {}, ""},
        {"account picked, the register list still has rows", {r1}, {b1}, "", "b1", Nothing, {}, ""},
        {"register picked, nothing to pick on the account side",
         {r1},
         {},
         "r1",
         "",
         Asks,
         {"Date: June 03, 2017", "Note: Birthday", "Amount: $12.00"},
         "This will remove this transaction from your Savings Register. Is that right?"},
        {"account picked, nothing to pick in the register",
         {},
         {b1},
         "",
         "b1",
         Asks,
         {"Date: June 04, 2017", "Note: Deposit", "Amount: $12.50"},
         "This will add this transaction to your Savings Register. Is that right?"},
        {"both picked, different amounts",
         {r1},
         {b1},
         "r1",
         "b1",
         Asks,
         {"Date: June 04, 2017 vs June 03, 2017", "Note: Deposit vs Birthday", "Amount: $12.50 vs $12.00"},
         "This will update this transaction in your Savings Register to match the Youth Savings info. Is "
         "that "
         "right?"},
        {"both picked, equal amounts", {r1}, {same}, "r1", "b1", Sends, {}, ""},
    };
    answerMatches(service);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* screen = pickAndMatch(c.savings, c.sync, c.registerId, c.accountId);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getConfOB()->getIsOut(), c.outcome == Asks);
        if (c.outcome == Asks) {
            EXPECT_EQ(screen->getConfOB()->getInfoStrs(), c.rows);
            EXPECT_EQ(prompt(*screen), c.prompt);
        }
        // Lets a match that was sent run to its end before the requests are read. The result is
        // not checked here, since most cases send nothing.
        finish(*screen);
        const auto sent = matchRequests();
        if (c.outcome == Sends) {
            ASSERT_FALSE(sent.empty());
            // The first request alone is checked, enough to show that the register entry is
            // addressed first; the full sequence is covered by the next test.
            EXPECT_EQ(sent[0].field("transactionid"), "r1");
        } else {
            EXPECT_TRUE(sent.empty());
        }
        // The Asks cases leave their question unanswered. The panel is slid in and given time to
        // finish before the next case loads its lists and opens the screen again.
        if (screen->getConfOB()->getIsOut()) {
            screen->getConfOB()->slideIn();
            driver.seconds(0.5);
        }
    }
}

TEST_F(ReconcileMatchTest, EachMatchSendsTheRegisterSideFirstAndMarksTheBankTransactionLast) {
    // One expected request. The listed fields must arrive with these values, and the absent ones
    // must not be sent at all, not even empty; fields in neither list are not checked.
    struct Sent {
        const char* action;
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<std::string> absent;
    };
    struct Case {
        const char* what;
        std::vector<Tx> savings, sync;
        const char* registerId;
        const char* accountId;
        bool confirm;
        std::vector<Sent> sent;
    };
    const Tx r1("r1", "12.00", "2017-06-03", "Birthday");
    // The closing request shared by the three cases that involve a bank transaction. It sets the
    // sync date and leaves the bank's own amount and date out, so marking cannot alter what the
    // bank recorded.
    const Sent markB1{"updatetransaction",
                      {{"playername", "Ada"}, {"transactionid", "b1"}, {"new_syncdate", kToday}},
                      {"new_amount", "new_date", "new_syncid", "new_type"}};
    // The sync dates differ by path. An existing register entry gets today's date, 2017-06-15,
    // along with the bank's amount and date. An added entry is first created, then updated under
    // its new id t9 with the bank transaction's date, 2017-06-04, while b1 itself is still marked
    // with today.
    const Case cases[] = {
        {"equal amounts: no question",
         {r1},
         {{"b1", "12.00", "2017-06-05", "Deposit"}},
         "r1",
         "b1",
         false,
         {{"updatetransaction",
           {{"playername", "Ada"},
            {"transactionid", "r1"},
            {"new_amount", "12.00"},
            {"new_date", "2017-06-05"},
            {"new_syncdate", kToday},
            {"new_syncid", "b1"}},
           {"new_type", "new_note"}},
          markB1}},
        {"different amounts: the register takes the bank's amount and date",
         {r1},
         {{"b1", "12.50", "2017-06-04", "Deposit"}},
         "r1",
         "b1",
         true,
         {{"updatetransaction",
           {{"transactionid", "r1"},
            {"new_amount", "12.50"},
            {"new_date", "2017-06-04"},
            {"new_syncdate", kToday},
            {"new_syncid", "b1"}},
           {"new_type", "new_note"}},
          markB1}},
        {"a register entry the bank never saw is removed, and nothing is marked",
         {r1},
         {},
         "r1",
         "",
         true,
         {{"removetransaction", {{"playername", "Ada"}, {"transactionid", "r1"}}, {}}}},
        {"a bank transaction the register lacks is added with its own match, then marked",
         {},
         {{"b1", "8.50", "2017-06-04", "ACH"}},
         "",
         "b1",
         true,
         {{"addtransaction",
           {{"playername", "Ada"},
            {"amount", "8.50"},
            {"note", "ACH"},
            {"date", "2017-06-04"},
            {"accounttype", "Savings"}},
           {}},
          {"updatetransaction",
           {{"transactionid", "t9"}, {"new_syncdate", "2017-06-04"}, {"new_syncid", "b1"}},
           {"new_amount", "new_date"}},
          markB1}},
    };
    answerMatches(service);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* screen = pickAndMatch(c.savings, c.sync, c.registerId, c.accountId);
        ASSERT_TRUE(screen);
        // Must hold before answering: a tap on an option needs the panel out, and the equal-amount
        // case has to go through without one.
        ASSERT_EQ(screen->getConfOB()->getIsOut(), c.confirm);
        if (c.confirm)
            answer(*screen, 0);
        ASSERT_TRUE(finish(*screen));
        const auto sent = matchRequests();
        // An ASSERT because the loop below indexes c.sent by the position in sent; with more
        // requests than expected it would read past the end.
        ASSERT_EQ(sent.size(), c.sent.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(sent[i].action, c.sent[i].action);
            for (const auto& [name, value] : c.sent[i].fields) EXPECT_EQ(sent[i].field(name), value) << name;
            for (const auto& name : c.sent[i].absent) EXPECT_FALSE(sent[i].has(name)) << name;
        }
        EXPECT_EQ(screen->getAwaiting(), ReconcileScene::Awaiting::Nothing);
    }
}

// The amounts differ so that there is a question to cancel. Cancelling drops the picks but keeps
// the rows: r1 is still listed, unchecked.
TEST_F(ReconcileMatchTest, CancelEmptiesBothCardsAndEveryCheck) {
    auto* screen = pickAndMatch({{"r1", "12.00"}}, {{"b1", "12.50"}}, "r1", "b1");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->getConfOB()->getIsOut());
    answer(*screen, 1);
    expectEmptyCard(*screen->getSavingsWindow());
    expectEmptyCard(*screen->getYSAWindow());
    expectNothingChecked(*screen);
    // Gives anything wrongly queued the chance to go out; checking straight after the tap could
    // pass too early.
    settle();
    EXPECT_TRUE(matchRequests().empty());
    EXPECT_EQ(idsOf(screen->getSavingsScroller()->getShownItems()), std::vector<std::string>{"r1"});
}

TEST_F(ReconcileMatchTest, AMatchRemovesItsRowsAndAwardsDrawnPointsWithAsManyCoins) {
    struct Case {
        const char* before;
        int drawn;
        const char* after;
    };
    // The total is the old value plus the draw: 100 + 13 = 113 and 0 + 10 = 10. In the last case
    // 999995 + 20 would be 1000015, and the total is held at 1000000. The coins follow the draw
    // and not the gain, so 20 still fly.
    const Case cases[] = {{"100", 13, "113"}, {"0", 10, "10"}, {"999995", 20, "1000000"}};
    answerMatches(service);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        setPoints(c.before);
        // The equal amounts of r1 and b1 let the match go through without a question, while r2 and
        // b2 must survive it.
        load({{"r1", "5.00"}, {"r2", "7.00"}}, {{"b1", "5.00"}, {"b2", "9.00"}});
        auto* screen = open();
        ASSERT_TRUE(screen);
        pick(*screen->getSavingsScroller(), "r1");
        pick(*screen->getYSAScroller(), "b1");
        // Scripted only now, after opening and picking, so that the list covers the match alone;
        // open() has already removed the clouds, which would take draws of their own.
        testkit::ScriptedDraws draws(matchDraws(*screen, c.drawn));
        // The sound count runs on across the cases, so each one compares with its own starting
        // value.
        const size_t coinSounds = effectsPlayed(ReconcileScene::kCoinSound);
        pressMatch(*screen);
        ASSERT_TRUE(driver.until([&] { return coinsOn(*screen) > 0; }, 3.0));
        // Nothing left over means the screen took exactly one draw for the points and three for
        // each coin. All the coins are also expected in the same frame in which the first appears.
        EXPECT_EQ(draws.remaining(), 0u);
        EXPECT_EQ(coinsOn(*screen), size_t(c.drawn));
        EXPECT_EQ(effectsPlayed(ReconcileScene::kCoinSound), coinSounds + 1);
        EXPECT_EQ(idsOf(screen->getSavingsScroller()->getShownItems()), std::vector<std::string>{"r2"});
        EXPECT_EQ(idsOf(screen->getYSAScroller()->getShownItems()), std::vector<std::string>{"b2"});
        // The new total is in the data manager as soon as the coins appear, before finish() waits
        // for the save request.
        EXPECT_EQ(points(), c.after);
        EXPECT_EQ(SceneManager::getPigPoints(), std::stoi(c.after));

        // The points are saved in the background; every coin is gone once its flight is over.
        ASSERT_TRUE(finish(*screen));
        const auto saved = service.last("updategamedata");
        EXPECT_EQ(saved.field("playername"), "Ada");
        EXPECT_EQ(saved.field("gameid"), "SnoutlyPoints");
        EXPECT_EQ(saved.field("name"), "SnoutlyPoints");
        EXPECT_EQ(saved.field("value"), c.after);
        // Long enough for the coins to land and be removed, and for the cards to fade back in
        // empty.
        driver.seconds(1.5);
        EXPECT_EQ(coinsOn(*screen), 0u);
        expectEmptyCard(*screen->getSavingsWindow());
        expectEmptyCard(*screen->getYSAWindow());
        EXPECT_EQ(screen->getSavingsWindow()->getOpacity(), 255) << "faded out and in again";
        service.clearRequests();
    }
}

TEST_F(ReconcileMatchTest, ACoinBurstOfNoCoinsOnlyPlaysTheSound) {
    load({}, {});
    auto* screen = open();
    ASSERT_TRUE(screen);
    testkit::ScriptedDraws draws;  // any draw would fail the test
    screen->animateCoinExplosion(0);
    EXPECT_EQ(effectsPlayed(ReconcileScene::kCoinSound), 1u);
    EXPECT_EQ(coinsOn(*screen), 0u);
}

// The register update is the first step, and its failure must stop the second. r1 returns to its
// place ahead of r2, nothing stays picked, and the points remain at 50.
TEST_F(ReconcileMatchTest, AFailedRegisterUpdateMarksNothingAndRefillsBothLists) {
    setPoints("50");
    service.on("updatetransaction", kLocked);
    auto* screen = pickAndMatch({{"r1", "5.00"}, {"r2", "9.00"}}, {{"b1", "5.00"}}, "r1", "b1");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(finish(*screen));
    const auto sent = matchRequests();
    ASSERT_EQ(sent.size(), 1u) << "no mark for the bank transaction";
    EXPECT_EQ(sent[0].field("transactionid"), "r1");
    EXPECT_EQ(idsOf(screen->getSavingsScroller()->getShownItems()), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(idsOf(screen->getYSAScroller()->getShownItems()), std::vector<std::string>{"b1"});
    expectNothingChecked(*screen);
    expectEmptyCard(*screen->getSavingsWindow());
    expectEmptyCard(*screen->getYSAWindow());
    EXPECT_FALSE(bannerText(*screen).empty());
    EXPECT_EQ(points(), "50");
}

// Covers a match that stops halfway: the register entry r1 is already matched, but b1 is not yet
// marked. The screen must remember this, so that a second try completes the mark and does not
// treat b1 as a new transaction.
TEST_F(ReconcileMatchTest, AFailedBankMarkIsFinishedLaterWithoutASecondRegisterEntry) {
    // The register side goes through, the bank's mark does not.
    service.onSequence("updatetransaction",
                       {updated(Tx("r1", "5.00", "2017-06-05", "", kToday, "b1"), "Savings"), kLocked,
                        updated(Tx("b1", "5.00", "2017-06-05", "", kToday, ""), "Sync")});
    // Gives a wrongly sent add a normal answer, so that it would show up as an extra request in
    // the count below.
    service.on("addtransaction", R"({"status":"success","id":"t9"})");
    setPoints("0");
    auto* screen = pickAndMatch({{"r1", "5.00"}, {"r2", "9.00"}}, {{"b1", "5.00", "2017-06-05"}}, "r1", "b1");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(finish(*screen));
    ASSERT_EQ(matchRequests().size(), 2u);
    // The lists now disagree on purpose: r1 is gone because its update went through, while b1
    // stays so that it can be picked again.
    EXPECT_EQ(idsOf(screen->getSavingsScroller()->getShownItems()), std::vector<std::string>{"r2"});
    EXPECT_EQ(idsOf(screen->getYSAScroller()->getShownItems()), std::vector<std::string>{"b1"});
    expectEmptyCard(*screen->getYSAWindow());

    // Picking the bank transaction again only marks it.
    service.clearRequests();
    // The script begins with the second press. Starting from 0, the final total of 10 shows that
    // the half-finished match awarded no points and the completed one awarded them once.
    testkit::ScriptedDraws draws(matchDraws(*screen, 10));
    pick(*screen->getYSAScroller(), "b1");
    pressMatch(*screen);
    // r2 still waits in the register, so an ordinary bank pick would do nothing here. b1 is sent
    // without a question because its register side is already done.
    EXPECT_FALSE(screen->getConfOB()->getIsOut());
    ASSERT_TRUE(finish(*screen));
    const auto sent = matchRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, "updatetransaction");
    EXPECT_EQ(sent[0].field("transactionid"), "b1");
    EXPECT_EQ(sent[0].field("new_syncdate"), kToday);
    EXPECT_TRUE(screen->getYSAScroller()->getShownItems().empty());
    EXPECT_EQ(points(), "10");
}

// The match's error must end only the match. An action queued behind it still runs once, and the
// failed register update remains the only match request.
TEST_F(ReconcileMatchTest, AnErrorLeavesAnotherQueuedActionToRun) {
    service.on("updatetransaction", kLocked);
    load({{"r1", "5.00"}}, {{"b1", "5.00"}});
    auto* screen = open();
    ASSERT_TRUE(screen);
    pick(*screen->getSavingsScroller(), "r1");
    pick(*screen->getYSAScroller(), "b1");
    // Created before the press but queued after it, so that it sits behind the match's own action
    // when the error arrives.
    datakit::ScriptedAction unrelated("unrelated");
    pressMatch(*screen);
    dm->queueDataAction(unrelated.item(1));
    ASSERT_TRUE(finish(*screen));
    EXPECT_EQ(unrelated.runs(), 1u);
    EXPECT_EQ(matchRequests().size(), 1u);
}

TEST_F(ReconcileMatchTest, WithoutACurrentPlayerTheButtonSaysSoAndSendsNothing) {
    // Only the current player is taken away. Ada stays as the managed player, and the rows can
    // still be picked, as the check for r1 on the card shows; the refusal therefore comes from the
    // button.
    dm->apply([&](DataModel& m) {
        m.currentPlayer = nullptr;
        m.managedPlayer = ada;
    });
    // SceneManager holds a current player of its own, so clearing the data model alone would not
    // be enough.
    SceneManager::setCurrentPlayer(nullptr);
    auto* screen = pickAndMatch({{"r1", "5.00"}}, {{"b1", "5.00"}}, "r1", "b1");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getSavingsWindow()->getTransID(), "r1");
    EXPECT_EQ(bannerText(*screen), "No active player");
    settle();
    EXPECT_TRUE(matchRequests().empty());
    // Besides sending nothing, the press must leave no action queued and no step awaited;
    // otherwise a later match could be held up.
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(screen->getAwaiting(), ReconcileScene::Awaiting::Nothing);
}

TEST_F(ReconcileMatchTest, TheFirstVisitTipPointsAtTheMatchButton) {
    // Undoes the flag the fixture set to keep the tip away. It has to happen before open(), which
    // is when the tip appears.
    engine::Settings::shared()->setBool("Reconcile7", false);
    load({}, {});
    auto* screen = open();
    ASSERT_TRUE(screen);
    auto* tip = TipManager::getInstance()->getChildByTag<TipPopUpBox>(TK_Reconcile);
    ASSERT_NE(tip, nullptr);
    // From beside the button: the pointer's tip just off its edge, the body clear of it.
    const engine::Rect button = TipPlacement::windowBox(*screen->getReconcileButton());
    const engine::Rect body = TipPlacement::windowBox(*tip->getBackground());
    EXPECT_FALSE(body.intersectsRect(button));
    const engine::Vec2 at = tip->getPosition();
    // besideX means the pointer is above or below the button, within its width; besideY means left
    // or right of it, within its height.
    const bool besideX = at.x >= button.getMinX() && at.x <= button.getMaxX();
    const bool besideY = at.y >= button.getMinY() && at.y <= button.getMaxY();
    EXPECT_TRUE(besideX || besideY) << at.x << "," << at.y;
    // Takes the distance to the nearest of the four edge lines. For a button spanning x 100 to 200
    // and y 40 to 80, a pointer at (150, 83) is 3 away and passes. The check above is needed too,
    // since a point far along the extension of an edge would also be close to its line.
    EXPECT_LT(std::min({std::abs(at.y - button.getMaxY()), std::abs(at.y - button.getMinY()),
                        std::abs(at.x - button.getMaxX()), std::abs(at.x - button.getMinX())}),
              5.f);
}

// The cards keep ids, and the model can change between the pick and the send. Each case removes a
// picked transaction at a different moment, and in both of them nothing may be sent.
TEST_F(ReconcileMatchTest, AnIdTheModelNoLongerHoldsCountsAsNotPickedAndSendsNothingForIt) {
    answerMatches(service);
    struct Case {
        const char* what;
        std::vector<Tx> savings;
        const char* registerId;
        bool asked;  // the transaction goes while the question is open
        std::function<void(DataModel&)> vanish;
        std::vector<std::string> registerAfter;
    };
    // In the first case the register is empty, so the button asks to add b1, which disappears
    // before the parent agrees. In the second, r1 disappears before the press; b1 then counts as
    // picked alone while r2 still waits, so there is no question either.
    const Case cases[] = {
        {"the bank transaction to add is gone when the parent agrees",
         {},
         "",
         true,
         [](DataModel& m) { m.syncTransactions.clear(); },
         {}},
        {"the picked register entry is gone while another waits in the register",
         {{"r1", "5.00"}, {"r2", "8.00"}},
         "r1",
         false,
         [](DataModel& m) { m.savingsTransactions.erase(m.savingsTransactions.begin()); },
         {"r2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.savings, {{"b1", "5.00"}});
        auto* screen = open();
        ASSERT_TRUE(screen);
        // Tests the first character, so the empty id of the first case skips the pick.
        if (*c.registerId)
            pick(*screen->getSavingsScroller(), c.registerId);
        pick(*screen->getYSAScroller(), "b1");
        // Removed after the pick but before the press, so the card still shows an id that the
        // model has lost.
        if (!c.asked)
            dm->apply(c.vanish);
        pressMatch(*screen);
        driver.seconds(0.4);
        ASSERT_EQ(screen->getConfOB()->getIsOut(), c.asked);
        if (c.asked) {
            dm->apply(c.vanish);
            answer(*screen, 0);
        }
        ASSERT_TRUE(finish(*screen));
        EXPECT_TRUE(matchRequests().empty());
        EXPECT_EQ(idsOf(screen->getSavingsScroller()->getShownItems()), c.registerAfter);
        expectEmptyCard(*screen->getSavingsWindow());
        // Only the case that was agreed to expects the account side to be cleared; for the other,
        // the state of b1's row and card is left unchecked.
        if (c.asked) {
            EXPECT_TRUE(screen->getYSAScroller()->getShownItems().empty()) << "refilled from the model";
            expectEmptyCard(*screen->getYSAWindow());
        }
    }
}
