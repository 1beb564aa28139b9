// The ticket row: slots through page turns, the one-page-per-second throttle, taps on neighbours,
// the filters, and the hold-and-flick that throws the centre ticket.
#include <gtest/gtest.h>

#include "shell/SceneManager.h"
#include "tests/ui/chores/ChoreRowKit.h"
#include "ui/widgets/chores/ChoreButton.h"
#include "ui/widgets/chores/ChorePagingSelector.h"

namespace {

using chorekit::chore;
using chorekit::occurrence;
using engine::Vec2;

// The row is 1.5 * 216 = 324 high around this y, so it reaches 162 up and down. That is why a
// touch 150 above the centre hits the bar and one 200 above misses it.
constexpr float kRowY = 500;
constexpr float kTicket = 216;

class PagerTest : public chorekit::ChoreRowTest {
  protected:
    // Records what the row reports: the ids of thrown tickets in order, and the number of page
    // callbacks. The cast relies on the row passing the ticket itself to the throw callback, not
    // the row.
    std::shared_ptr<ChorePagingSelector> row(const RecordList<ChoreData>& chores) {
        auto r = ChorePagingSelector::create({kTicket, kTicket}, chores, [this](engine::Node* t) {
            thrown.push_back(static_cast<ChoreButton*>(t)->getChoreID());
        });
        EXPECT_NE(r, nullptr);
        r->setPosition(0, kRowY);
        r->setPagingCallback([this](engine::Node*) { ++pages; });
        scene->addChild(r);
        return r;
    }
    // n tickets of today, ids "1".."n".
    std::shared_ptr<ChorePagingSelector> row(int n) {
        // All tickets go into one chore. With n = 0 the chore still exists but has an empty list.
        std::vector<std::shared_ptr<ChoreTransactionData>> list;
        for (int i = 1; i <= n; ++i) list.push_back(occurrence(std::to_string(i), "Sweep"));
        return row({chore("c", list)});
    }
    // Slots run from 0 to 4 with the centre at 2. The result follows the order of the visible
    // list, so repeated numbers mean tickets waiting in the same end slot.
    static std::vector<int> slots(const ChorePagingSelector& r) {
        std::vector<int> out;
        for (const auto& t : r.getVisibleButtons()) out.push_back(r.slotOf(*t));
        return out;
    }
    // An empty string stands for no selection, which lets a test compare without a null check.
    static std::string selectedId(const ChorePagingSelector& r) {
        return r.getSelected() ? r.getSelected()->getChoreID() : "";
    }
    // Moving to a smaller x turns the page left, towards later tickets; moving to a larger x turns
    // it back.
    void swipe(float fromX, float toX) {
        touch.begin({fromX, kRowY + 150});  // on the bar, above the ticket's picture
        touch.move({toX, kRowY + 150});
        touch.end();
    }
    // Holds the centre ticket until it crumples, then releases it at `to`.
    void flick(const ChorePagingSelector& r, const Vec2& by, int heldSeconds = 0) {
        // Two clocks are involved. The driver's 0.4 s completes the hold and crumples the ticket,
        // while heldSeconds moves the clock of the pinned day, which sets the strength of the
        // throw. The hold must finish before the move, or the touch would not be a flick.
        const Vec2 start = r.getSelected()->convertToWorldSpace({0, 0});
        touch.begin(start);
        driver.seconds(0.4);
        today.advanceSeconds(heldSeconds);
        touch.move(start + by);
        touch.end(start + by);
    }

    std::vector<std::string> thrown;
    int pages = 0;
};

struct PageCase {
    const char* name;
    int tickets;
    std::string turns;  // L and R
    // Expected slot per ticket: 2 plus its distance from the selected one, held within 0 to 4.
    // With five tickets and the fifth selected, the raw values -2, -1, 0, 1, 2 become 0, 0, 0, 1,
    // 2.
    std::vector<int> slots;
    std::string selected;
};

class PagerSlots : public PagerTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PagerSlots, PagesMoveTheVisibleTicketsBetweenSlots) {
    const auto& c = GetParam();
    auto r = row(c.tickets);
    // The turns call the row directly, without moving the pinned clock, and "LL" still turns two
    // pages. The one-page-per-second limit therefore applies to swipes, not to pageLeft() and
    // pageRight().
    for (char turn : c.turns) {
        if (turn == 'L')
            r->pageLeft();
        else
            r->pageRight();
        // Long enough for the slide to end before the next turn begins.
        driver.seconds(0.3);
    }
    EXPECT_EQ(slots(*r), c.slots);
    EXPECT_EQ(selectedId(*r), c.selected);
    // Only the selected ticket is fully opaque, also among those sharing an end slot.
    for (const auto& t : r->getVisibleButtons())
        EXPECT_EQ(t->getButtonOpacity(), t.get() == r->getSelected() ? 255 : 155);
}

INSTANTIATE_TEST_SUITE_P(Pager, PagerSlots,
                         ::testing::Values(PageCase{"ThreeAtStart", 3, "", {2, 3, 4}, "1"},
                                           PageCase{"ThreeLeft", 3, "L", {1, 2, 3}, "2"},
                                           PageCase{"ThreeLeftLeft", 3, "LL", {0, 1, 2}, "3"},
                                           PageCase{"ThreeThirdLeftDoesNothing", 3, "LLL", {0, 1, 2}, "3"},
                                           PageCase{"ThreeBackRight", 3, "LLR", {1, 2, 3}, "2"},
                                           PageCase{"ThreeRightAtStartDoesNothing", 3, "R", {2, 3, 4}, "1"},
                                           PageCase{
                                               "FiveLeftBringsOnlyTheThird", 5, "L", {1, 2, 3, 4, 4}, "2"},
                                           PageCase{"FiveLeftTwice", 5, "LL", {0, 1, 2, 3, 4}, "3"},
                                           PageCase{"FiveLeftToTheEnd", 5, "LLLL", {0, 0, 0, 1, 2}, "5"},
                                           PageCase{"FiveRightFromTheEnd", 5, "LLLLR", {0, 0, 1, 2, 3}, "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagerTest, APageSoundsAndTellsTheScreenAfterTheSlide) {
    auto r = row(3);
    r->pageLeft();
    // The sound comes at once, whereas the page callback waits until the slide is over, so a
    // screen that refreshes on the callback sees the tickets at rest.
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"menuswipe.mp3"});
    EXPECT_EQ(pages, 0);
    driver.seconds(0.25);
    EXPECT_EQ(pages, 1);
}

TEST_F(PagerTest, TwoSwipesInOneClockSecondTurnOnePage) {
    auto r = row(3);
    swipe(700, 500);
    // This lets the slide finish but leaves the pinned clock where it is, so the next swipe still
    // falls in the same second and is ignored.
    driver.seconds(0.3);
    swipe(700, 500);
    driver.seconds(0.3);
    EXPECT_EQ(selectedId(*r), "2");
    today.advanceSeconds(1);
    swipe(700, 500);
    driver.seconds(0.3);
    EXPECT_EQ(selectedId(*r), "3");
    today.advanceSeconds(1);
    // The opposite direction passes through the same limit, which is why the clock moves on first
    // here as well.
    swipe(300, 700);
    driver.seconds(0.3);
    EXPECT_EQ(selectedId(*r), "2");
}

TEST_F(PagerTest, ATapOnADimmedNeighbourBringsItToTheCentre) {
    auto r = row(3);
    // The second visible ticket waits in slot 3, right of the centre. The checks follow with no
    // driver time in between: unlike a turn by pageLeft(), this one reports its page immediately.
    EXPECT_TRUE(touch.tap(r->getVisibleButtons()[1]->convertToWorldSpace({0, 0})));
    EXPECT_EQ(selectedId(*r), "2");
    EXPECT_EQ(slots(*r), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(touch.tap({540, kRowY + 200}));  // above the row
}

TEST_F(PagerTest, SelectingAnUnknownIdSlidesBackToTheFirstTicket) {
    auto r = row(3);
    // Goes straight from the first ticket to the third, with the slots final as soon as the call
    // returns. An id that isn't found selects the first ticket instead of keeping the current one.
    r->selectOption("3");
    EXPECT_EQ(slots(*r), (std::vector<int>{0, 1, 2}));
    r->selectOption("nope");
    EXPECT_EQ(selectedId(*r), "1");
    EXPECT_TRUE(audio->effectFiles().empty());  // without animation or sound
}

TEST_F(PagerTest, SelectingWithoutASelectedTicketDoesNothing) {
    auto r = row({chore("c", {occurrence("1", "Mop", "2026-12-24")})});
    // The sole ticket is for the 24th, so this filter empties the visible list and clears the
    // selection. Ticket "1" still exists, but choosing it by id does not bring it back.
    r->filterButtonsByDate("2026-12-23");
    ASSERT_EQ(r->getSelected(), nullptr);
    r->selectOption("1");
    EXPECT_EQ(r->getSelected(), nullptr);
}

TEST_F(PagerTest, OnlyOpenOccurrencesBecomeTickets) {
    auto r =
        row({chore("a", {occurrence("1", "Mop"), occurrence("2", "Mop", "2026-12-23", "ANY", "Submitted")}),
             chore("b", {occurrence("3", "Mop", "2026-12-23", "ANY", "Rejected"),
                         occurrence("4", "Mop", "2026-12-23", "ANY", "Approved")})});
    // Assigned and Rejected occurrences get a ticket; Submitted and Approved ones don't. The order
    // is that of the chores, then of the occurrences within a chore.
    std::vector<std::string> ids;
    for (const auto& t : r->getAllButtons()) ids.push_back(t->getChoreID());
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "3"}));
    // The row takes the full width of 1080 and one and a half ticket heights, 324, whatever the
    // number of tickets.
    EXPECT_EQ(r->getContentSize(), engine::Size(1080, 1.5f * kTicket));
}

TEST_F(PagerTest, NoTicketsLeavesOnlyTheBar) {
    auto r = row(0);
    EXPECT_EQ(r->getSelected(), nullptr);
    // Page turns and swipes have to cope with a null selection, and they stay silent because
    // nothing moves.
    r->pageLeft();
    r->pageRight();
    swipe(700, 400);
    EXPECT_TRUE(audio->effectFiles().empty());
    EXPECT_EQ(r->getSelected(), nullptr);
}

struct FilterCase {
    const char* name;
    std::string date;  // empty: the rejected filter
    std::string timeOfDay;
    std::vector<std::string> shown;
};

class PagerFilters : public PagerTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PagerFilters, ShowTheTicketsThatPass) {
    const auto& c = GetParam();
    // The ids name what each ticket is for. "rej" lies a week before today, so it can pass the
    // rejected filter but not a filter for today.
    auto r = row({chore(
        "a", {occurrence("am", "Mop", "2026-12-23", "AM"), occurrence("pm", "Mop", "2026-12-23", "PM"),
              occurrence("any", "Mop", "2026-12-23", "ANY"), occurrence("thu", "Mop", "2026-12-24", "AM"),
              occurrence("rej", "Mop", "2026-12-16", "PM", "Rejected"),
              occurrence("crumpled", "Mop", "2026-12-23", "AM")})});
    // The last occurrence is the last ticket. By date and time of day it would pass AnyToday and
    // AmToday; it is left out because it is crumpled and no longer has the row as its parent.
    r->getAllButtons().back()->setCrumpled(true);
    r->getAllButtons().back()->removeFromParentAndCleanup(false);  // a thrown ticket, outside the row
    // Set first on purpose: the row remembers the time of day and applies it again in the date or
    // rejected filter that follows.
    r->filterButtonsByTimeOfDay(c.timeOfDay);
    if (c.date.empty())
        r->filterButtonsByRejected();
    else
        r->filterButtonsByDate(c.date);
    std::vector<std::string> shown;
    for (const auto& t : r->getVisibleButtons()) shown.push_back(t->getChoreID());
    EXPECT_EQ(shown, c.shown);
    // Goes through all tickets, so that those filtered out are proved hidden and not merely
    // missing from the visible list.
    for (const auto& t : r->getAllButtons()) {
        const bool visible = std::find(shown.begin(), shown.end(), t->getChoreID()) != shown.end();
        EXPECT_EQ(t->isVisible(), visible) << t->getChoreID();
        if (visible) {
            EXPECT_EQ(t->getButtonOpacity() == 255, t.get() == r->getSelected()) << t->getChoreID();
        }
    }
    // After a filter the first ticket that passes is selected, or none if the list is empty.
    EXPECT_EQ(selectedId(*r), shown.empty() ? "" : shown.front());
}

// A ticket marked ANY passes both the AM and the PM filter, and the ANY filter lets all times
// through. Thursday is empty because its one ticket is AM and the filter is PM;
// RejectedByTimeOfDay is empty because "rej" is PM and the filter is AM.
INSTANTIATE_TEST_SUITE_P(Pager, PagerFilters,
                         ::testing::Values(FilterCase{"AnyToday", "2026-12-23", "ANY", {"am", "pm", "any"}},
                                           FilterCase{"AmToday", "2026-12-23", "AM", {"am", "any"}},
                                           FilterCase{"PmToday", "2026-12-23", "PM", {"pm", "any"}},
                                           FilterCase{"Thursday", "2026-12-24", "PM", {}},
                                           FilterCase{"RejectedWhateverTheDate", "", "ANY", {"rej"}},
                                           FilterCase{"RejectedByTimeOfDay", "", "AM", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagerTest, AFilterSmoothsOutACrumpledTicketStillInTheRow) {
    auto r = row(2);
    // Crumpled but still a child of the row, unlike the thrown ticket in the filter cases, so the
    // filter restores it and keeps it in the list.
    r->getSelected()->setCrumpled(true);
    r->filterButtonsByDate("2026-12-23");
    EXPECT_FALSE(r->getAllButtons()[0]->getIsCrumpled());
    EXPECT_EQ(r->getVisibleButtons().size(), 2u);
}

TEST_F(PagerTest, RemovingDropsTheTicketFromTheVisibleListOnly) {
    auto r = row(3);
    // The next ticket takes over the selection and the centre: "2" moves to slot 2 and "3" to slot
    // 3. The full list keeps all three, so code that walks getAllButtons() still meets removed
    // tickets.
    r->removeSelectedOption();
    EXPECT_EQ(selectedId(*r), "2");
    EXPECT_EQ(slots(*r), (std::vector<int>{2, 3}));
    EXPECT_EQ(r->getAllButtons().size(), 3u);
    // An unknown id removes nothing.
    r->removeOption("nope");
    EXPECT_EQ(r->getVisibleButtons().size(), 2u);
}

TEST_F(PagerTest, AHoldCrumplesTheCentreTicketAndAShortReleaseLeavesItCrumpled) {
    auto r = row(2);
    const Vec2 centre = r->getSelected()->convertToWorldSpace({0, 0});
    touch.begin(centre);
    touch.end(centre);  // before 0.35 s: the hold still completes
    // Releasing neither crumples the ticket at once nor cancels the hold; the rest of the time
    // only has to pass.
    EXPECT_FALSE(r->getSelected()->getIsCrumpled());
    driver.seconds(0.4);
    EXPECT_TRUE(r->getSelected()->getIsCrumpled());
    EXPECT_TRUE(r->isFlickUnlocked());
    // The next touch is the flick attempt.
    touch.begin(centre);
    // Up by 226, more than a ticket's height of 216, which makes it a throw. No second hold is
    // needed, because the flick stayed unlocked after the first touch ended.
    touch.end(centre + Vec2(0, kTicket + 10));
    EXPECT_EQ(thrown, std::vector<std::string>{"1"});
}

// Velocity comes from the full sideways distance without its sign; movement keeps the sign but is
// limited to one ticket width either way.
struct FlickCase {
    const char* name;
    Vec2 by;
    int heldSeconds;
    float velocity;
    float movement;
};

class PagerFlicks : public PagerTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(PagerFlicks, AVerticalSweepThrowsWithItsStrengthAndSidewaysMovement) {
    const auto& c = GetParam();
    auto r = row(2);
    flick(*r, c.by, c.heldSeconds);
    ASSERT_EQ(thrown, std::vector<std::string>{"1"});
    // The thrown ticket is still the selected one: throwing reports it and stores its values, but
    // does not remove it from the row.
    EXPECT_NEAR(r->getSelected()->getVelocity(), c.velocity, 1e-5);
    EXPECT_EQ(r->getSelected()->getHorizontalMovement(), c.movement);
    // Each throw uses up the unlock, so another one needs a new hold.
    EXPECT_FALSE(r->isFlickUnlocked());
}

// The factor is 0.02 within the same second, 2 after one second and 4 after two. Thus 96 / 960 *
// 0.02 = 0.002, and 48 / 960 * 4 = 0.2. A sweep of 500 is limited to 216 as movement but counts in
// full for velocity. Downward sweeps (-300) throw as well as upward ones.
INSTANTIATE_TEST_SUITE_P(
    Pager, PagerFlicks,
    ::testing::Values(FlickCase{"QuickFactor", {96, 300}, 0, 96.f / 960 * 0.02f, 96},
                      FlickCase{"OneSecondFactor", {96, 300}, 1, 96.f / 960 * 2, 96},
                      FlickCase{"TwoSecondsFactor", {-48, -300}, 2, 48.f / 960 * 4, -48},
                      FlickCase{"SidewaysClampedRight", {500, 300}, 0, 500.f / 960 * 0.02f, kTicket},
                      FlickCase{"SidewaysClampedLeft", {-500, 300}, 0, 500.f / 960 * 0.02f, -kTicket}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagerTest, AFlatReleaseSmoothsTheTicketOut) {
    auto r = row(2);
    // Up by 206, ten short of a ticket's height, so the release is not a throw despite the 150
    // sideways.
    flick(*r, {150, kTicket - 10});
    EXPECT_TRUE(thrown.empty());
    EXPECT_FALSE(r->getSelected()->getIsCrumpled());
    EXPECT_EQ(selectedId(*r), "1");  // and no page turned
}

TEST_F(PagerTest, RefusesWhileAnOverlayOrPickerIsOpenOrDisabled) {
    auto r = row(2);
    const Vec2 centre = r->getSelected()->convertToWorldSpace({0, 0});
    // The three conditions are raised one at a time and lowered again, so each refusal has a
    // single cause. The final tap shows that none of them leaves the row blocked.
    SceneManager::setOverlayOpen(true);
    EXPECT_FALSE(touch.tap(centre));
    SceneManager::setOverlayOpen(false);
    SceneManager::setPickerOpen(true);
    EXPECT_FALSE(touch.tap(centre));
    SceneManager::setPickerOpen(false);
    r->setEnabled(false);
    EXPECT_FALSE(touch.tap(centre));
    r->setEnabled(true);
    EXPECT_TRUE(touch.tap(centre));
}

}  // namespace
