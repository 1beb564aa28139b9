// The chore score card: grades, totals over a period, whose chores count, and its paper sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/FixedToday.h"
#include "support/LayoutAudit.h"
#include "support/WidgetTest.h"
#include "ui/overlays/sheets/ChoreScoreFOO.h"

using namespace engine;

namespace {

const Size kSheet{1026, 1440};

struct Occ {
    std::string date, status;
};

// The counts are stored as strings, as the record holds them. They are independent of the
// occurrences: the card starts from the counts and takes off what falls outside its period, so a
// test has to choose counts large enough for its occurrences, unless it wants to reach zero.
std::shared_ptr<ChoreData> chore(const std::string& player, int assigned, int submitted, int approved,
                                 std::vector<Occ> occurrences = {}) {
    auto c = std::make_shared<ChoreData>();
    c->playername = player;
    c->assigned = std::to_string(assigned);
    c->submitted = std::to_string(submitted);
    c->approved = std::to_string(approved);
    for (const auto& o : occurrences) {
        auto t = std::make_shared<ChoreTransactionData>();
        t->date = o.date;
        t->status = o.status;
        c->activechores.push_back(t);
    }
    return c;
}

class ChoreScoreFOOTest : public testkit::WidgetTest {
  protected:
    // The card isn't added to the scene. Its labels are filled at creation and can be read at
    // once.
    std::shared_ptr<ChoreScoreFOO> card(RecordList<ChoreData> chores) {
        auto c = ChoreScoreFOO::create(kSheet, std::move(chores));
        EXPECT_NE(c, nullptr);
        return c;
    }
    // Fixes the day that a new card takes as the end of its period. As a member it is in place
    // before a test body creates its first card.
    testkit::FixedToday today{2026, 12, 23};
};

// The cases sit on both sides of several limits: 90 gives "A-" and 89 "B+", 50 gives "E-" and 49
// "F". The share is cut, not rounded, so 8999 of 10000 is 89.99, shown as "89 %" and graded "B+".
// Nothing assigned counts as 0 percent.
TEST_F(ChoreScoreFOOTest, GradesByShare) {
    struct Case {
        int approved, assigned;
        std::string grade, percent;
    };
    const std::vector<Case> cases = {
        {100, 100, "A+", "100 %"},   {98, 100, "A+", "98 %"}, {95, 100, "A", "95 %"},
        {92, 100, "A-", "92 %"},     {90, 100, "A-", "90 %"}, {89, 100, "B+", "89 %"},
        {8999, 10000, "B+", "89 %"}, {50, 100, "E-", "50 %"}, {49, 100, "F", "49 %"},
        {75, 100, "C", "75 %"},      {0, 0, "F", "0 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade + " " + c.percent);
        // A case lists approved before assigned, while chore() takes assigned first. Submitted is
        // set equal to assigned, as it plays no part in these grades.
        auto sheet = card({chore("Amy", c.assigned, c.assigned, c.approved)});
        EXPECT_EQ(sheet->getLetterGrade(), c.grade);
        EXPECT_EQ(sheet->getGradeValue()->getString(), c.grade);
        EXPECT_EQ(sheet->getPercentValue()->getString(), c.percent);
    }
}

TEST_F(ChoreScoreFOOTest, AnEmptyListAndWhoseChoresCount) {
    auto empty = card({});
    EXPECT_EQ(empty->getAssignedValue()->getString(), "0");
    EXPECT_EQ(empty->getSubmittedValue()->getString(), "0");
    EXPECT_EQ(empty->getApprovedValue()->getString(), "0");
    EXPECT_EQ(empty->getPercentValue()->getString(), "0 %");
    EXPECT_EQ(empty->getGradeValue()->getString(), "F");
    EXPECT_EQ(empty->getMaxDate(), "2026-12-23");
    EXPECT_EQ(empty->getActivePlayer(), "All Kids");

    auto sheet = card({chore("Amy", 4, 3, 2), chore("Ben", 6, 5, 5)});
    EXPECT_EQ(sheet->getAssignedValue()->getString(), "10");
    EXPECT_EQ(sheet->getSubmittedValue()->getString(), "8");
    EXPECT_EQ(sheet->getApprovedValue()->getString(), "7");
    // Choosing a player refreshes the labels by itself. A name without chores, such as "Cleo"
    // below, gives zeros and "F".
    sheet->setActivePlayer("Amy");
    EXPECT_EQ(sheet->getAssignedValue()->getString(), "4");
    EXPECT_EQ(sheet->getApprovedValue()->getString(), "2");
    sheet->setActivePlayer("Cleo");
    EXPECT_EQ(sheet->getAssignedValue()->getString(), "0");
    EXPECT_EQ(sheet->getGradeValue()->getString(), "F");
    // Returns to everyone first; with "Cleo" still chosen, Ben's new chore would be left out. The
    // new list replaces the old one, so the total is 2 and not 12.
    sheet->setActivePlayer("All Kids");
    sheet->setChoreData({chore("Ben", 2, 2, 1)});
    EXPECT_EQ(sheet->getAssignedValue()->getString(), "2");
}

// What an occurrence takes off depends on its status: "Approved" lowers all three counts by 1,
// "Submitted" lowers submitted and assigned, and "Assigned" lowers assigned alone. The three late
// ones thus take 3, 2 and 1, which leaves 2 in each count.
TEST_F(ChoreScoreFOOTest, OccurrencesOutsideThePeriodComeOff) {
    // Today stays in; tomorrow is out of the default period.
    auto sheet = card({chore("Amy", 5, 4, 3,
                             {{"2026-12-23", "Approved"},
                              {"2026-12-24", "Approved"},
                              {"2026-12-25", "Assigned"},
                              {"2026-12-26", "Submitted"}})});
    EXPECT_EQ(sheet->getAssignedCount(), 5 - 3);
    EXPECT_EQ(sheet->getSubmittedCount(), 4 - 2);
    EXPECT_EQ(sheet->getApprovedCount(), 3 - 1);

    // A rejected occurrence before the start takes 2 assigned and 1 submitted; dates alone do not refresh.
    sheet->setChoreData({chore("Amy", 5, 4, 3, {{"2026-11-30", "Rejected"}, {"2026-12-01", "Rejected"}})});
    sheet->setMinDate("2026-12-01");
    EXPECT_EQ(sheet->getAssignedCount(), 5);
    // Counts again with the new start. The first day belongs to the period, so only the occurrence
    // of 30 November comes off: 5 - 2 and 4 - 1. Were both taken off, assigned would be 1.
    sheet->updateAllLabels(0);
    EXPECT_EQ(sheet->getAssignedCount(), 3);
    EXPECT_EQ(sheet->getSubmittedCount(), 3);
    EXPECT_EQ(sheet->getApprovedCount(), 3);
    EXPECT_EQ(sheet->getPercentValue()->getString(), "100 %");
}

// Amy's two late rejections would take 4 from 1 assigned and 2 from 1 submitted, and both stop at
// 0. The stop applies to each chore before adding: subtracting from the sum would give 1 + 5 - 2 =
// 4 submitted, not 5.
TEST_F(ChoreScoreFOOTest, CountsNeverGoNegativeAndApprovedRaisesAssigned) {
    auto sheet = card({chore("Amy", 1, 1, 0, {{"2027-01-01", "Rejected"}, {"2027-01-02", "Rejected"}}),
                       chore("Ben", 2, 5, 4)});
    EXPECT_EQ(sheet->getSubmittedCount(), 0 + 5);
    EXPECT_EQ(sheet->getApprovedCount(), 4);
    EXPECT_EQ(sheet->getAssignedCount(), 4) << "0 + 2, raised to the approved count";
    EXPECT_EQ(sheet->getPercentValue()->getString(), "100 %");
    EXPECT_EQ(sheet->getGradeValue()->getString(), "A+");
}

TEST_F(ChoreScoreFOOTest, EachFoldStepPlaysThePaperSound) {
    auto sheet = card({});
    // Starts one sheet height below the window's bottom edge, out of view.
    sheet->setPosition(540, -kSheet.height);
    scene->addChild(sheet);
    sheet->flyToPoint({540, 960});
    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Open; }));
    EXPECT_EQ(audio->effectFiles(), (std::vector<std::string>{"PaperFold.mp3", "PaperFold.mp3"}));
    // The open paper reaches from 240 to 1680 in height, so this tap lands below it and closes the
    // sheet.
    touch.tap({540, 50});
    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Away; }));
    // The list keeps growing, so the two closing folds come on top of the two from opening.
    EXPECT_EQ(audio->effectFiles().size(), 4u);
}

}  // namespace

// Each value keeps clear of its category on the card: the widest ("100 %", a four-figure count) is
// drawn smaller rather than running into "Total Score:" or "# Submitted:".
TEST_F(ChoreScoreFOOTest, AValueNeverRunsIntoItsCategory) {
    const struct {
        int assigned, submitted, approved;
    } cases[] = {{100, 100, 100}, {12, 2, 1}, {8888, 8888, 8888}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.assigned) + "/" + std::to_string(c.approved));
        auto sheet = card({chore("Amy", c.assigned, c.submitted, c.approved)});
        scene->addChild(sheet);
        Sprite* bg = sheet->getMainBG();
        const std::pair<const char*, Label*> rows[] = {{"assignCatLabel", sheet->getAssignedValue()},
                                                       {"subCatLabel", sheet->getSubmittedValue()},
                                                       {"appCatLabel", sheet->getApprovedValue()},
                                                       {"percCatLabel", sheet->getPercentValue()}};
        for (const auto& [name, value] : rows) {
            // The category labels are looked up by child name, so renaming one on the card stops
            // this test at the assertion below.
            auto* category = dynamic_cast<Label*>(bg->getChildByName(name));
            ASSERT_TRUE(category && value) << name;
            const Rect catInk = testkit::LayoutAudit::inkBox(*category);
            const Rect valueInk = testkit::LayoutAudit::inkBox(*value);
            // Compares the drawn boxes in window coordinates and asks for a gap of more than 4.
            // The next check sets the other limit: the value must end within 0.9 of the card's
            // width.
            EXPECT_GT(valueInk.getMinX(), catInk.getMaxX() + 4.f) << name << " / " << value->getString();
            EXPECT_LE(valueInk.getMaxX(), bg->convertToWorldSpace({0.9f * bg->getContentSize().width, 0}).x)
                << value->getString() << " stays on the card";
        }
    }
}
