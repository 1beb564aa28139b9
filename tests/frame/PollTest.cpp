// The frame's two polls: what a failure shows, that each response comes once, and after the schedule
// is gone.
#include <gtest/gtest.h>

#include "core/ErrorManager.h"
#include "engine/scene/Label.h"
#include "frame/FrameScreens.h"
#include "support/ScreenTest.h"

namespace {

// Checks how the frame's main poll and its bank poll answer the data manager. A test opens a
// counting screen, usually queues a scripted action that succeeds or fails, schedules one of the
// polls and lets time pass. The screen counts each kind of response and records whether the poll
// was still scheduled when one arrived, which is how a repeated or early answer would show.
class PollTest : public testkit::ScreenTest {
  protected:
    // The address of the pointer is registered before the title is shown, so that building the
    // screen can fill it in. The result is null if nothing was built.
    framekit::CountingScreen* open() {
        signIn();  // the navigation log goes through
        framekit::registerCounting("Goals", &screen);
        showTitle("Goals");
        return screen;
    }
    // A hidden banner reads as empty, so text left in its label does not count as shown.
    std::string banner() const {
        auto* mgr = screen->getErrorMgr();
        return mgr->isVisible() ? mgr->getLabel()->getString() : "";
    }
    framekit::CountingScreen* screen = nullptr;
};

TEST_F(PollTest, FailuresSideBySide) {
    struct Case {
        const char* what;
        const char* error;
        const char* code;
        const char* mainBanner;   // "" for none
        const char* styleBanner;  // the bank entry's poll
    };
    // The two polls differ in the last row only: for a whole-number code the main poll shows
    // nothing, while the bank poll shows the general sentence.
    const Case cases[] = {
        {"empty code, known text", "A01", "", "Oops! That didn't work! Try restarting the app",
         "Oops! That didn't work! Try restarting the app"},
        {"empty code, unknown text", "Something odd", "", "Error: Something went wrong",
         "Error: Something went wrong"},
        {"service code", "Bad input", "B36", "Error: It's not clear what went wrong",
         "Error: It's not clear what went wrong"},
        {"whole-number code", "Not found", "404", "", "Error: Something went wrong"},
    };
    for (bool stylePoll : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (stylePoll ? " (bank poll)" : " (main poll)"));
            ASSERT_NE(open(), nullptr);
            datakit::ScriptedAction failing("failing", {datakit::failure(c.error, c.code)});
            // Queued before the poll is scheduled; a poll that finds nothing waiting can answer
            // with a success, as the last test shows.
            dm->queueDataAction(failing.item(0));
            if (stylePoll)
                screen->scheduleStyleCheck();
            else
                screen->scheduleCheck();
            driver.seconds(1.0);
            EXPECT_EQ(screen->errors, 1);
            EXPECT_EQ(screen->successes + screen->styleSuccesses, 0);
            EXPECT_FALSE(screen->pollScheduledAtResponse);
            EXPECT_EQ(banner(), stylePoll ? c.styleBanner : c.mainBanner);
            EXPECT_TRUE(dm->getDMReadyToProceed()) << "the error was cleared";
        }
    }
}

TEST_F(PollTest, SuccessComesOnceAfterTheScheduleIsGone) {
    ASSERT_NE(open(), nullptr);
    datakit::ScriptedAction working("working");
    dm->queueDataAction(working.item(1));
    screen->scheduleCheck();
    EXPECT_TRUE(screen->isScheduled(StyleNode::kPollKey));
    // Long enough for a second response to come if the schedule had survived the first.
    driver.seconds(2.0);
    EXPECT_EQ(working.runs(), 1u);
    EXPECT_EQ(screen->successes, 1);
    EXPECT_EQ(screen->errors, 0);
    EXPECT_FALSE(screen->pollScheduledAtResponse);
    EXPECT_FALSE(screen->isScheduled(StyleNode::kPollKey));
}

TEST_F(PollTest, TheBankPollRunsTheBankScreenWhenReady) {
    ASSERT_NE(open(), nullptr);
    screen->scheduleStyleCheck();
    driver.seconds(0.5);
    EXPECT_EQ(screen->styleSuccesses, 1);
    EXPECT_FALSE(screen->pollScheduledAtResponse);
}

}  // namespace
