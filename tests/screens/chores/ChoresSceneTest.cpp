// The child's chores screen: the day options, the first view, the ticker through the filters, the
// throw and its refusals, the flight, the panel rows, the trash-can tap and the score sheet.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "core/UITools.h"
#include "engine/scene/Sprite.h"
#include "support/RenderProbe.h"
#include "tests/screens/chores/ChoresSceneTestKit.h"
#include "ui/overlays/sheets/ChoreScoreFOO.h"
#include "ui/widgets/chores/TimeOfDaySelector.h"
#include "ui/widgets/selectors/PageSelector.h"
#include "ui/widgets/text/MarqueeTextBox.h"

using namespace chorescreen;
using engine::Vec2;

namespace {

using Days = std::vector<std::string>;

// The seven weekdays follow today, Wednesday, with "Rejected" in front. The selection still starts
// on today and not on the first option.
TEST_F(ChoresSceneTest, DayOptionsStartWithRejectedOnlyWhenATicketWasRejected) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->getDaySelector()->getOptions(), (Days{"Rejected", "Wednesday", "Thursday", "Friday",
                                                            "Saturday", "Sunday", "Monday", "Tuesday"}));
    EXPECT_EQ(screen->getDaySelector()->getSelected(), "Wednesday");
    EXPECT_EQ(screen->getSelectedDay(), "Wednesday");
}

TEST_F(ChoresSceneTest, WithoutARejectedTicketTheWeekStartsToday) {
    // Seeds the same family without the rejected ticket, which must happen before the screen opens
    // and builds its options.
    seed(false);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->getDaySelector()->getOptions(),
              (Days{"Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday"}));
}

// The row builds all of Amy's tickets of active chores and then filters them: four exist, while
// only t1 and t3 belong to today's view.
TEST_F(ChoresSceneTest, TheFirstViewShowsTodaysTicketsOfActiveChores) {
    ASSERT_NE(open(), nullptr);
    std::vector<std::string> all;
    for (const auto& t : row().getAllButtons()) all.push_back(t->getChoreID());
    EXPECT_EQ(all, (std::vector<std::string>{"t1", "t2", "t3", "t4"}));  // not Mop's, not Ben's
    EXPECT_EQ(visibleIds(), (std::vector<std::string>{"t1", "t3"}));
    EXPECT_EQ(selectedId(), "t1");
    EXPECT_EQ(ticker(), "USE THE BIG BROOM");
    EXPECT_EQ(screen->getTimeOfDaySelector()->getOptionSelected(), "ANY");
    // The two collections differ by one: the inactive Mop is kept among all chores but gets no
    // place among the active ones.
    EXPECT_EQ(screen->getActiveChores().size(), 2u);  // Mop is inactive
    EXPECT_EQ(screen->getAllChores().size(), 3u);     // Ben's chore is not Amy's
}

// A day choice followed by taps on the time buttons, with the ticker text and the ticket ids that
// should result.
struct TickerCase {
    const char* name;
    std::string day;       // chosen on the day slider ("" leaves today)
    // Each letter is one tap and a tap toggles, so "AA" switches AM on and off again, and "AP"
    // leaves both on.
    std::string timeTaps;  // "A" for AM, "P" for PM
    std::string ticker;
    std::vector<std::string> shown;
};

class ChoresTicker : public ChoresSceneTest, public ::testing::WithParamInterface<TickerCase> {};

TEST_P(ChoresTicker, FollowsTheFiltersAndTheCentreTicket) {
    const auto& c = GetParam();
    ASSERT_NE(open(), nullptr);
    // Without a day the slider is left alone, so the case starts from the first view and not from
    // a repeated choice of today.
    if (!c.day.empty()) {
        screen->getDaySelector()->selectOption(c.day);
        screen->dayOfTheWeekChanged(screen->getDaySelector());
    }
    // Real taps are used, so the button's own toggling takes part and not just the screen's
    // callback.
    for (char tap : c.timeTaps) {
        auto* button = screen->getTimeOfDaySelector()->getButton(tap == 'A' ? "AM" : "PM");
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*button)));
    }
    EXPECT_EQ(ticker(), c.ticker);
    EXPECT_EQ(visibleIds(), c.shown);
}

// A ticket for any time passes the AM filter, so t1 stays while t3 goes. AM and PM together read
// as no time filter and bring t3 back. Thursday with PM leaves no ticket, so the ticker falls back
// to the PM text, while an empty Friday without a time keeps the general one.
INSTANTIATE_TEST_SUITE_P(
    Chores, ChoresTicker,
    ::testing::Values(TickerCase{"TodayWithItsDescription", "", "", "USE THE BIG BROOM", {"t1", "t3"}},
                      TickerCase{"AmKeepsTheAnyTicket", "", "A", "USE THE BIG BROOM", {"t1"}},
                      TickerCase{"BothReadAsAny", "", "AP", "USE THE BIG BROOM", {"t1", "t3"}},
                      TickerCase{"ThursdayPmIsEmpty", "Thursday", "P", "GET IT DONE BEFORE BED!", {}},
                      TickerCase{"ThursdayAm", "Thursday", "A", "THROW YOUR CHORES AWAY!!", {"t2"}},
                      TickerCase{"ThursdayThenBothOff", "Thursday", "AA", "THROW YOUR CHORES AWAY!!", {"t2"}},
                      TickerCase{
                          "RejectedWhateverItsDate", "Rejected", "", "THROW YOUR CHORES AWAY!!", {"t4"}},
                      TickerCase{"YesterdayIsNextWeek", "Tuesday", "", "THROW YOUR CHORES AWAY!!", {}},
                      TickerCase{"EmptyDayKeepsTheDayText", "Friday", "", "THROW YOUR CHORES AWAY!!", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A weekday means its next occurrence counted from today. Today itself is 23 December, and
// Tuesday, which was yesterday, becomes the 29th, six days ahead.
TEST_F(ChoresSceneTest, DaysMapToThisWeekOrTheNext) {
    ASSERT_NE(open(), nullptr);
    for (const auto& [day, date] :
         std::vector<std::pair<std::string, std::string>>{{"Wednesday", "2026-12-23"},
                                                          {"Thursday", "2026-12-24"},
                                                          {"Tuesday", "2026-12-29"},
                                                          {"Sunday", "2026-12-27"}}) {
        screen->getDaySelector()->selectOption(day);
        screen->dayOfTheWeekChanged(screen->getDaySelector());
        EXPECT_EQ(row().getDateFilter(), date) << day;
        EXPECT_EQ(screen->getSelectedDay(), day);
    }
    // One swipe sound for each of the four day changes; opening the screen must add none.
    EXPECT_EQ(effectsPlayed("menuswipe.mp3"), 4u);
    // "Rejected" is not a day and has no date of its own, so Sunday's date from the end of the
    // loop stays in the filter.
    screen->getDaySelector()->selectOption("Rejected");
    screen->dayOfTheWeekChanged(screen->getDaySelector());
    EXPECT_EQ(ticker(), "THROW YOUR CHORES AWAY!!");  // t4 has no description
    screen->getMarquee()->setMarqueeText("x");
    EXPECT_EQ(row().getDateFilter(), "2026-12-27");  // the rejected filter keeps the last date
}

// The ticker has two sources, the text for the chosen time and the centre ticket's description.
// Thursday has a ticket for AM and Friday has none, which separates the two.
TEST_F(ChoresSceneTest, ATimeOfDayChangeTellsTheTickerFirst) {
    ASSERT_NE(open(), nullptr);
    screen->getDaySelector()->selectOption("Thursday");
    screen->dayOfTheWeekChanged(screen->getDaySelector());
    auto& tod = *screen->getTimeOfDaySelector();
    tod.setOptionSelected("AM");
    screen->timeOfDayChanged(&tod);
    EXPECT_EQ(ticker(), "THROW YOUR CHORES AWAY!!");  // t2 shows: its empty description wins
    screen->getDaySelector()->selectOption("Friday");
    screen->dayOfTheWeekChanged(screen->getDaySelector());
    for (const auto& [option, text] :
         std::vector<std::pair<std::string, std::string>>{{"AM", "GET IT DONE BEFORE LUNCH!"},
                                                          {"PM", "GET IT DONE BEFORE BED!"},
                                                          {"ANY", "CALLING ALL CHORES!"}}) {
        // The selector holds an empty text when neither button is on, and the row's filter then
        // reads "ANY".
        tod.setOptionSelected(option == "ANY" ? "" : option);
        screen->timeOfDayChanged(&tod);
        EXPECT_EQ(ticker(), text) << option;
        EXPECT_EQ(row().getTimeOfDayFilter(), option);
    }
}

// The slider has already moved when the callback runs, so a refused change has to put it back.
// Otherwise it would show Friday over Wednesday's tickets.
TEST_F(ChoresSceneTest, WhileAnOverlayIsOpenTheDaySlidesBack) {
    ASSERT_NE(open(), nullptr);
    SceneManager::setOverlayOpen(true);
    screen->getDaySelector()->selectOption("Friday");
    screen->dayOfTheWeekChanged(screen->getDaySelector());
    SceneManager::setOverlayOpen(false);
    EXPECT_EQ(screen->getDaySelector()->getSelected(), "Wednesday");
    EXPECT_EQ(row().getDateFilter(), "2026-12-23");
    EXPECT_EQ(effectsPlayed("menuswipe.mp3"), 0u);
}

TEST_F(ChoresSceneTest, AThrowTakesTheTicketBehindTheCanAndAsksAboutIt) {
    ASSERT_NE(open(), nullptr);
    // Kept from before the throw, to prove that the same ticket object is moved and not replaced
    // by a copy.
    ChoreButton* ticket = row().getSelected();
    throwSelected();
    // The ticket leaves the row for the frame layer, where its z-order can be compared with that
    // of the can.
    EXPECT_EQ(ticket->getParent(), screen->getFrameLayer());
    EXPECT_EQ(ticket->getLocalZOrder(), 5);  // dropped behind the can (6)
    // It stays the row's selected ticket even though it is no longer a child of the row, which is
    // how the later answer can find it again.
    EXPECT_EQ(row().getSelected(), ticket);
    EXPECT_EQ(ticker(), "HOO! NICE SHOT!");
    // The controls stay locked while the question is open, so neither the day, the time nor
    // another ticket can change under it.
    EXPECT_FALSE(screen->getOtherUIEnabled());
    EXPECT_FALSE(row().getEnabled());
    EXPECT_FALSE(screen->getTimeOfDaySelector()->getEnabled());
    EXPECT_TRUE(panel().getIsOut());
    // The panel carries the occurrence's id, and the answer uses it to look up what is being
    // handed in.
    EXPECT_EQ(panel().getConfID(), "t1");
    EXPECT_EQ(panel().getInfoStrs(),
              (std::vector<std::string>{"Task: Sweep", "Time of day: ANY", "Reward: $1.50"}));
    // The drop lands inside the backboard's width.
    auto* board = screen->getFrameLayer()->getChildByName("backBoard");
    EXPECT_GE(ticket->getPositionX(), board->getBoundingBox().getMinX());
    EXPECT_LE(ticket->getPositionX(), board->getBoundingBox().getMaxX());
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/chores-hand-in-540x960.png"));
}

TEST_F(ChoresSceneTest, FlightTimeAndTheLandingInsideTheBackboard) {
    // The time is zero at 0.75 and grows on either side, but not evenly: 0.05 above gives 0.02,
    // while 0.5 below gives 0.5. The result is never negative here.
    EXPECT_FLOAT_EQ(ChoresScene::flightTime(0.8f), 0.02f);
    EXPECT_FLOAT_EQ(ChoresScene::flightTime(0.75f), 0.f);
    EXPECT_FLOAT_EQ(ChoresScene::flightTime(0.25f), 0.5f);
    ASSERT_NE(open(), nullptr);
    auto* board = screen->getFrameLayer()->getChildByName("backBoard");
    const float bx = board->getPositionX();
    const auto box = board->getBoundingBox();
    // The width of a ticket, used as the margin that must stay free at both ends of the backboard.
    const float tw = 108;
    // Sideways movements far to the left, far to the right, exactly one ticket width and none, so
    // that both limits and the middle are tried.
    for (float m : {-400.f, -108.f, 0.f, 40.f, 108.f, 400.f}) {
        // The first movement has already carried the ticket by m, so the second hop must be added
        // to it. For a far throw the hop has to point back towards the board.
        const float landing = bx + m + screen->secondHop(m, tw);
        EXPECT_GE(landing, box.getMinX() + tw - 1e-3) << m;
        EXPECT_LE(landing, box.getMaxX() - tw + 1e-3) << m;
    }
    // With m = 20 the hop is 10, so the ticket lands 30 from the centre of the board and needs no
    // correction.
    EXPECT_FLOAT_EQ(screen->secondHop(20.f, tw), 10.f);  // inside: half the sideways movement
}

// The two refusals are tested apart: first the overlay flag with no sheet, then the score sheet
// itself. In both the ticket must still belong to the row.
TEST_F(ChoresSceneTest, ThrowsAreRefusedWhileAnOverlayIsOpenOrTheSheetIsOut) {
    ASSERT_NE(open(), nullptr);
    ChoreButton* ticket = row().getSelected();
    SceneManager::setOverlayOpen(true);
    screen->throwCrumpledPaper(ticket);
    SceneManager::setOverlayOpen(false);
    EXPECT_EQ(ticket->getParent(), &row());
    EXPECT_TRUE(screen->getOtherUIEnabled());

    screen->openScoreCallback(nullptr);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 1u);
    // A short wait catches the sheet on its way, since it must refuse throws as soon as it has
    // left its parked place.
    driver.seconds(0.2);
    ASSERT_NE(screen->getScoreSheet()->getState(), Away);
    screen->throwCrumpledPaper(ticket);
    EXPECT_EQ(ticket->getParent(), &row());
    EXPECT_FALSE(panel().getIsOut());
    // Nor does the can open the game.
    auto* can = screen->getFrameLayer()->getChildByName("trashCan");
    touch.tap(testkit::TouchInjector::centreOf(*can));
    driver.seconds(0.5);
    // The title proves that the tap on the can did not change the scene.
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Chores");
}

TEST_F(ChoresSceneTest, ATapOnTheCanOpensTheGameOnce) {
    ASSERT_NE(open(), nullptr);
    auto* can = screen->getFrameLayer()->getChildByName("trashCan");
    // The can's box is in the coordinates of the frame layer, while a touch is given in world
    // coordinates, so the centre of the box is converted first.
    const Vec2 at = screen->getFrameLayer()->convertToWorldSpace(
        can->getBoundingBox().origin +
        Vec2(can->getBoundingBox().size.width / 2, can->getBoundingBox().size.height / 2));
    // Without this reference the screen could be destroyed by the tap, and the check of its
    // controls below would read freed memory.
    auto keep = screen->self();  // the game replaces the screen at once
    EXPECT_TRUE(touch.tap(at));
    EXPECT_FALSE(screen->getOtherUIEnabled());
    driver.seconds(0.5);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Chores Minigame");
}

TEST_F(ChoresSceneTest, WithoutActiveChoresTheRowIsEmptyAndTheSelectorsStillWork) {
    // Changed before the screen opens, as the tickets and the day options are built from the
    // active chores at that time.
    dm->apply([](DataModel& m) {
        for (auto& c : m.userChores) c->status = "Inactive";
    });
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(row().getAllButtons().empty());
    EXPECT_EQ(row().getSelected(), nullptr);
    EXPECT_EQ(ticker(), "THROW YOUR CHORES AWAY!!");
    // The rejected ticket belongs to a chore that is now inactive, so the "Rejected" option goes
    // with it.
    EXPECT_EQ(screen->getDaySelector()->getOptions().front(), "Wednesday");
    screen->getDaySelector()->selectOption("Friday");
    screen->dayOfTheWeekChanged(screen->getDaySelector());
    // The date filter follows the slider even with no tickets to filter, and 25 December is the
    // Friday of this week.
    EXPECT_EQ(row().getDateFilter(), "2026-12-25");
    auto* am = screen->getTimeOfDaySelector()->getButton("AM");
    EXPECT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*am)));
    EXPECT_EQ(ticker(), "GET IT DONE BEFORE LUNCH!");
}

TEST_F(ChoresSceneTest, LaysOutInsideTheWindowButForWhatIsParkedOffIt) {
    ASSERT_NE(open(), nullptr);
    // Gives the opening movements time to end before anything is measured.
    driver.seconds(1.0);
    const engine::Rect window(0, 0, 540, 960);
    // The children are checked one by one so that the marquee can be treated apart from the
    // others.
    for (const auto& child : screen->getFrameLayer()->getChildren()) {
        if (child.get() == screen->getMarquee()) {
            // Its text runs through a clipped window; the board itself stays inside.
            const auto box = worldBox(*child);
            EXPECT_TRUE(window.containsPoint(box.origin) &&
                        window.containsPoint(box.origin + Vec2(box.size.width, box.size.height)));
            continue;
        }
        // Only tickets and day names parked in the slots off either end of their rows.
        for (const auto& off : offWindowExcept({&row(), screen->getDaySelector()}, child.get()))
            ADD_FAILURE() << off.what << " " << off.box.origin.x << "," << off.box.origin.y << " "
                          << off.box.size.width << "x" << off.box.size.height;
    }
    // The panel and the score sheet wait below the window.
    for (const auto& off : offWindow(screen->getOverlayLayer()))
        EXPECT_LE(off.box.getMaxY(), 1.f) << off.what;
    // Collected from visible labels only, so a text that exists but is hidden counts as missing.
    std::vector<std::string> texts;
    for (const auto& label : visibleLabels()) texts.push_back(label.text);
    for (const char* wanted : {"Amy", "Wednesday", "Sweep", "USE THE BIG BROOM"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    auto* board = screen->getFrameLayer()->getChildByName("backBoard");
    auto* can = screen->getFrameLayer()->getChildByName("trashCan");
    // The backboard is placed by a share of the window's height: 0.66 of 960 is 633.6.
    EXPECT_NEAR(board->getPositionY(), 0.66f * 960, 1e-3);
    // These two checks fix the order from top to bottom: the board reaches above the can, and the
    // row of tickets sits below it.
    EXPECT_LT(can->getBoundingBox().getMaxY(), board->getBoundingBox().getMaxY());
    EXPECT_LT(row().getPositionY(), can->getBoundingBox().getMinY());
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/chores-540x960.png"));
}

}  // namespace
