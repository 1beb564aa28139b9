// The stops' point arithmetic and the money questions' entries, rewrite and shuffle, as pure
// functions.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "api/QuestionData.h"
#include "games/dash/DashStopMath.h"
#include "games/dash/QuestionGenerator.h"

namespace {

using Strings = std::vector<std::string>;

TEST(DashStopMath, TollIsTheWholePartOfAFifth) {
    const struct { int points, toll; } cases[] = {{1000, 200}, {5, 1}, {4, 0}, {0, 0}, {300, 60}, {9, 1}};
    for (const auto& c : cases) EXPECT_EQ(DashStopMath::toll(c.points), c.toll) << c.points;
}

TEST(DashStopMath, DepositRoundsThePercentToSinglePrecisionFirst) {
    const struct {
        int lap, percent, deposit;
    } cases[] = {{100, 10, 9},  {100, 25, 25}, {100, 50, 50}, {100, 100, 100},
                 {250, 40, 99}, {0, 70, 0},    {100, 0, 0},   {300, 100, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(DashStopMath::deposit(c.lap, c.percent), c.deposit) << c.lap << " at " << c.percent << "%";
}

TEST(DashStopMath, InterestAndTheProjection) {
    EXPECT_EQ(DashStopMath::interest(9), 0);
    EXPECT_EQ(DashStopMath::interest(10), 1);
    EXPECT_EQ(DashStopMath::interest(95), 9);
    const struct {
        int banked, deposit, total, interest;
    } rows[] = {{0, 0, 0, 0}, {9, 0, 9, 0}, {95, 0, 114, 10}, {100, 49, 174, 15}};
    for (const auto& r : rows) {
        const auto p = DashStopMath::projection(r.banked, r.deposit);
        EXPECT_EQ(p.total, r.total) << r.banked << "+" << r.deposit;
        EXPECT_EQ(p.interest, r.interest) << r.banked << "+" << r.deposit;
    }
}

TEST(DashStopMath, BookingMovesTheDepositAndPaysInterestOnTheBank) {
    const struct {
        int banked, lap, deposit, points, bankAfter, lapAfter, pointsAfter;
    } cases[] = {
        {100, 80, 30, 500, 140, 50, 540},            // S + I(S) + D, L - D, points + D + I(S)
        {95, 40, 0, 7, 104, 40, 16},                 // an untouched slider still pays the interest
        {0, 0, 0, 0, 0, 0, 0},                       // nothing at all
        {1000, 300, 300, 999900, 1400, 0, 1000000},  // the points stop at the ceiling
        {10, 5, 5, 1000000, 16, 0, 1000000},         // already at the ceiling
    };
    for (const auto& c : cases) {
        const auto b = DashStopMath::book(c.banked, c.lap, c.deposit, c.points, 1000000);
        EXPECT_EQ(b.banked, c.bankAfter) << c.banked;
        EXPECT_EQ(b.lapPoints, c.lapAfter) << c.banked;
        EXPECT_EQ(b.snoutlyPoints, c.pointsAfter) << c.banked;
    }
}

QuestionData record(const std::string& a1, const std::string& a2, const std::string& a3,
                    const std::string& a4, const std::string& correct,
                    const std::string& text = "What is a budget?") {
    QuestionData q;
    q.question = text;
    q.answer1 = a1;
    q.answer2 = a2;
    q.answer3 = a3;
    q.answer4 = a4;
    q.correct = correct;
    return q;
}

TEST(QuestionEntries, CorrectAnswerSecondThenTheOthersInRecordOrder) {
    EXPECT_EQ(QuestionGenerator::entriesOf(record("a1", "a2", "a3", "a4", "2"), false),
              (Strings{"What is a budget?", "a2", "a1", "a3", "a4"}));
    EXPECT_EQ(QuestionGenerator::entriesOf(record("a1", "a2", "a3", "a4", "4"), false),
              (Strings{"What is a budget?", "a4", "a1", "a2", "a3"}));
    EXPECT_EQ(QuestionGenerator::entriesOf(record("True", "False", "", "", "1", "Coins are money."), false),
              (Strings{"Coins are money.", "True", "False", "none", "none"}));
    // No answer numbered so: no entries, the draw takes another question.
    for (const char* bad : {"0", "5", "", "x", "-1"})
        EXPECT_TRUE(QuestionGenerator::entriesOf(record("a1", "a2", "a3", "a4", bad), false).empty()) << bad;
}

TEST(QuestionEntries, CreditUnionRewritesWholeWordsOfTheQuestionOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Put it in the bank.", "Put it in the Financial Institution."},
        {"Which banks pay interest?", "Which banks pay interest?"},
        {"The BANK is open", "The BANK is open"},
        {"The bank's vault", "The bank's vault"},
        {"Save at the Bank", "Save at the Financial Institution"},
        {"bank, Bank! bank?", "Financial Institution, Financial Institution! Financial Institution?"},
        {"", ""},
        {"  bank  ", "  Financial Institution  "},
    };
    for (const auto& c : cases) EXPECT_EQ(QuestionGenerator::rewriteForCreditUnion(c.in), c.out) << c.in;

    const auto q = record("The bank", "b", "c", "d", "1", "Is a bank safe?");
    EXPECT_EQ(QuestionGenerator::entriesOf(q, true)[0], "Is a Financial Institution safe?");
    EXPECT_EQ(QuestionGenerator::entriesOf(q, true)[1], "The bank");  // answers stay as they are
    EXPECT_EQ(QuestionGenerator::entriesOf(q, false)[0], "Is a bank safe?");
}

TEST(QuestionShuffle, ScriptedDrawsKeepTheCorrectRowAndDropNone) {
    const struct {
        Strings entries;
        std::vector<int> draws;
        Strings shown;
        int correct;
    } cases[] = {
        // pool [right, w1, w2, w3]: draw 2 -> w2, then [right, w1, w3] 0 -> right, 1 -> w3, 0 -> w1
        {{"Q", "right", "w1", "w2", "w3"}, {2, 0, 1, 0}, {"Q", "w2", "right", "w3", "w1"}, 1},
        {{"Q", "right", "w1", "w2", "w3"}, {0, 0, 0, 0}, {"Q", "right", "w1", "w2", "w3"}, 0},
        {{"Q", "right", "w1", "w2", "w3"}, {3, 2, 1, 0}, {"Q", "w3", "w2", "w1", "right"}, 3},
        // True/False: pool [False, True, none, none]
        {{"Q", "False", "True", "none", "none"}, {2, 1, 1, 0}, {"Q", "True", "False"}, 1},
        {{"Q", "False", "True", "none", "none"}, {3, 2, 0, 0}, {"Q", "False", "True"}, 0},
    };
    for (const auto& c : cases) {
        std::deque<int> script(c.draws.begin(), c.draws.end());
        std::vector<std::pair<int, int>> asked;
        auto shown = QuestionGenerator::shuffle(c.entries, [&](int low, int high) {
            asked.push_back({low, high});
            const int v = script.front();
            script.pop_front();
            return v;
        });
        EXPECT_EQ(shown.texts, c.shown);
        EXPECT_EQ(shown.correctIndex, c.correct);
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    }
}

}  // namespace
