// Handing a chore in through the loopback service: the two requests in order, the thanks, the answers
// that send nothing, the guard against a second answer, and what each failure leaves behind.
#include <gtest/gtest.h>

#include "core/ErrorManager.h"
#include "engine/scene/Label.h"
#include "support/DataTestKit.h"
#include "support/LogCapture.h"
#include "tests/screens/chores/ChoresSceneTestKit.h"

using namespace chorescreen;

namespace {

// Each test starts on an open chores screen with a service that accepts both steps of a hand-in.
// Tests of failures replace one of the answers before they throw.
class ChoresHandInTest : public ChoresSceneTest {
  protected:
    void SetUp() override {
        ChoresSceneTest::SetUp();
        // The answers must be in place before anything is thrown, as a hand-in sends its requests
        // soon after the "Yes!".
        service.on("updatechoretransactiondata", occurrenceAnswer());
        service.on("updatechoredata", choreAnswer("3"));
        ASSERT_NE(open(), nullptr);
    }
    // Throws the centre ticket and says "Yes!".
    void handIn() {
        throwSelected();
        answer(0);
    }
    // Gives the return flight two seconds and then asks for the full state: the ticket belongs to
    // the row again, is smoothed out, and sits in the centre slot. With nothing selected the
    // result is false.
    bool ticketBackInTheRow(const std::string& id) {
        driver.seconds(2.0);
        auto* selected = row().getSelected();
        return selected && selected->getChoreID() == id && selected->getParent() == &row() &&
               !selected->getIsCrumpled() && row().slotOf(*selected) == ChorePagingSelector::kCentre;
    }
    // The error manager may not exist yet, which counts as no banner.
    bool bannerShown() {
        auto* banner = screen->getErrorMgr();
        return banner && banner->isVisible();
    }
};

TEST_F(ChoresHandInTest, YesSendsSubmittedThenTheRaisedCountAndThanksTheChild) {
    handIn();
    ASSERT_TRUE(settle());
    const auto requests = service.requests();
    std::vector<std::string> actions;
    // Log requests can fall anywhere between the two steps, so they are left out before the order
    // is compared.
    for (const auto& r : requests)
        if (r.action != "addownerlog")
            actions.push_back(r.action);
    EXPECT_EQ(actions, (std::vector<std::string>{"updatechoretransactiondata", "updatechoredata"}));
    const auto status = service.last("updatechoretransactiondata");
    EXPECT_EQ(status.field("choretransactionid"), "t1");
    EXPECT_EQ(status.field("new_status"), "Submitted");
    EXPECT_EQ(status.field("playername"), "Amy");
    const auto count = service.last("updatechoredata");
    EXPECT_EQ(count.field("choreid"), "c1");
    // The chore stood at 2 submitted, so handing in one occurrence sends 3. The service gets the
    // new total and not a difference.
    EXPECT_EQ(count.field("new_submitted"), "3");
    EXPECT_FALSE(count.has("new_status"));

    EXPECT_EQ(effectsPlayed("magic-wand-1.wav"), 1u);
    EXPECT_EQ(ticker(), "GREAT JOB, Amy!!");
    EXPECT_EQ(visibleIds(), std::vector<std::string>{"t3"});
    EXPECT_EQ(selectedId(), "t3");
    // The model has the service's answers, and the screen read them again.
    EXPECT_EQ(dm->getChoreTransactionByID("t1")->status, "Submitted");
    EXPECT_EQ(dm->getChoreByID("c1")->submitted, "3");
    // The screen keeps its own chores, so this tells whether it read the model again after the
    // second answer.
    EXPECT_EQ(screen->getAllChores().front()->submitted, "3");
    // The controls are checked after a further half second, which gives the screen time to hand
    // them back.
    driver.seconds(0.5);
    EXPECT_TRUE(screen->getOtherUIEnabled());
    EXPECT_FALSE(screen->getSubmitting());
    EXPECT_TRUE(row().getEnabled());
}

TEST_F(ChoresHandInTest, NotYetOrClosingSendsNothingAndTheTicketComesBack) {
    // Both ways of declining run on the same screen, so the second throw works only if the first
    // one restored the row and the controls completely.
    for (int close = 0; close < 2; ++close) {
        throwSelected();
        if (close)
            panel().slideIn();  // closed without a choice
        else
            answer(1);
        EXPECT_EQ(ticker(), "WHOOPS! LET'S PUT THAT BACK!");
        EXPECT_TRUE(screen->getTimeOfDaySelector()->getEnabled());  // at once
        EXPECT_TRUE(ticketBackInTheRow("t1")) << close;
        EXPECT_TRUE(screen->getOtherUIEnabled());
        EXPECT_FALSE(screen->getSubmitting());
        EXPECT_EQ(visibleIds(), (std::vector<std::string>{"t1", "t3"}));
    }
    EXPECT_EQ(service.count("updatechoretransactiondata"), 0u);
    EXPECT_EQ(service.count("updatechoredata"), 0u);
    // Declining must not touch the model either: the status and the count stay as they were before
    // the throw.
    EXPECT_EQ(dm->getChoreTransactionByID("t1")->status, "Assigned");
    EXPECT_EQ(dm->getChoreByID("c1")->submitted, "2");
}

// The first answer, a refusal, has to win. If the later "Yes!" got past the guard, the ticket
// would fly back while its chore was being submitted.
TEST_F(ChoresHandInTest, ASecondAnswerWhileSubmittingIsIgnored) {
    throwSelected();
    panel().setSelectedOption(SecondOption);
    screen->submitChoreCallback(&panel());
    EXPECT_TRUE(screen->getSubmitting());
    panel().setSelectedOption(FirstOption);
    screen->submitChoreCallback(&panel());
    settle();
    EXPECT_EQ(service.count("updatechoretransactiondata"), 0u);
    EXPECT_TRUE(ticketBackInTheRow("t1"));
    EXPECT_FALSE(screen->getSubmitting());
}

// One way a hand-in can fail, with the requests that should still go out and where the ticket
// should end up. Requests are counted per step, so 1 and 0 means that the second was never sent.
struct FailureCase {
    const char* name;
    bool firstRefused;
    bool secondRefused;
    std::string confId;  // "" keeps the thrown ticket's
    bool dropChore;      // the chore is gone from the model
    size_t occurrenceRequests;
    size_t countRequests;
    // True when the ticket must return to the row; false when the occurrence was already submitted
    // and must stay gone.
    bool ticketBack;
    std::string log;
};

class ChoresHandInFailure : public ChoresHandInTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever fails, the queue must move on, the banner must show and the controls must come back.
// Only the ticket's fate and the ticker depend on the step that failed.
TEST_P(ChoresHandInFailure, LeavesTheTicketAndTheQueueAsTheyShouldBe) {
    const auto& c = GetParam();
    // Registering an action again replaces the accepting answer that SetUp gave it.
    if (c.firstRefused)
        service.on("updatechoretransactiondata", R"({"status":"error","message":"Locked","code":"T3"})");
    if (c.secondRefused)
        service.on("updatechoredata", R"({"status":"error","message":"Locked","code":"C3"})");
    if (c.dropChore)
        dm->apply([](DataModel& m) { m.userChores.erase(m.userChores.begin()); });
    testkit::LogCapture log;
    throwSelected();
    // Must happen after the throw, which writes the ticket's own id into the panel, and before the
    // answer, which reads it.
    if (!c.confId.empty())
        panel().setConfID(c.confId);
    answer(0);
    // Something unrelated waits behind the hand-in: it must still run.
    datakit::ScriptedAction unrelated("unrelated");
    dm->queueDataAction(unrelated.item(1));
    settle();
    driver.seconds(0.2);

    EXPECT_EQ(service.count("updatechoretransactiondata"), c.occurrenceRequests);
    EXPECT_EQ(service.count("updatechoredata"), c.countRequests);
    EXPECT_EQ(unrelated.runs(), 1u);
    EXPECT_TRUE(bannerShown());
    if (!c.log.empty()) {
        EXPECT_TRUE(log.contains(c.log));
    }
    if (c.ticketBack) {
        EXPECT_EQ(ticker(), ChoresScene::kErrorText);
        EXPECT_TRUE(ticketBackInTheRow("t1"));
        EXPECT_EQ(visibleIds(), (std::vector<std::string>{"t1", "t3"}));
    } else {
        EXPECT_EQ(visibleIds(), std::vector<std::string>{"t3"});
        EXPECT_EQ(ticker(), "GREAT JOB, Amy!!");
        // The other branch spends two seconds waiting for the ticket. Waiting as long here means
        // the checks below see a screen at rest in either case.
        driver.seconds(2.0);
    }
    EXPECT_FALSE(screen->getSubmitting());
    EXPECT_TRUE(screen->getOtherUIEnabled());
    EXPECT_TRUE(row().getEnabled());
}

// A refused first step stops the second, giving 1 and 0. A refused second step comes too late to
// undo the first, giving 1 and 1 with the ticket gone. An unknown occurrence or chore is noticed
// before anything is sent, giving 0 and 0.
INSTANTIATE_TEST_SUITE_P(
    Chores, ChoresHandInFailure,
    ::testing::Values(FailureCase{"FirstStepRefused", true, false, "", false, 1, 0, true, ""},
                      FailureCase{"SecondStepRefused", false, true, "", false, 1, 1, false, ""},
                      FailureCase{"UnknownOccurrence", false, false, "nope", false, 0, 0, true,
                                  "Error! ChoreTransaction not found!"},
                      FailureCase{"MissingChore", false, false, "", true, 0, 0, true,
                                  "Error! Chore not found!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The count is raised from what the model holds, so a failed try must not write to it. Otherwise
// the retry would start from 3 and send 4 for a single chore.
TEST_F(ChoresHandInTest, ARetryAfterARefusalSendsTheSameCount) {
    service.on("updatechoretransactiondata", R"({"status":"error","message":"Locked","code":"T3"})");
    handIn();
    settle();
    ASSERT_TRUE(ticketBackInTheRow("t1"));
    EXPECT_EQ(dm->getChoreByID("c1")->submitted, "2");  // nothing written before the answer

    service.on("updatechoretransactiondata", occurrenceAnswer());
    handIn();
    settle();
    // Two tries at the first step but a single count request: the refused try never reached the
    // second step.
    EXPECT_EQ(service.count("updatechoretransactiondata"), 2u);
    ASSERT_EQ(service.count("updatechoredata"), 1u);
    EXPECT_EQ(service.last("updatechoredata").field("new_submitted"), "3");
    EXPECT_EQ(visibleIds(), std::vector<std::string>{"t3"});
}

}  // namespace
