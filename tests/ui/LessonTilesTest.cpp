// The lesson and category tiles over the data manager's model: the category key, the count texts and
// check marks on creation and after a refresh, and their taps (none on a hidden tile, and a drag that
// starts on a tile still scrolls the row under it).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "support/LessonCatalogue.h"
#include "ui/widgets/lessons/LessonButton.h"
#include "ui/widgets/lessons/LessonCategoryButton.h"

using namespace engine;

namespace {

// Builds lesson and category tiles from the data manager's model and checks the texts, check marks
// and taps they give. A test first fills the catalogue, then creates tiles through the fixture,
// which hands them one shared tap counter. Later changes go in through setResults(), and
// updateButton() is called on a tile before its new text is read. Many expectations depend on what
// a tile showed earlier, so the steps inside a test can't be reordered freely.
class LessonTilesTest : public testkit::LessonsTest {
  protected:
    // The lesson is looked up by id at creation, so setCatalogue() has to run first.
    std::shared_ptr<LessonButton> lessonTile(const std::string& id) {
        auto tile = LessonButton::create(dm->getLessonForLID(id), Size(120, 200), [this](Node*) { ++taps; });
        EXPECT_TRUE(tile);
        return tile;
    }
    std::shared_ptr<LessonCategoryButton> categoryTile(const std::string& name) {
        auto tile = LessonCategoryButton::create(LessonCategoryButton::categoryDataFor(name), Size(120, 200),
                                                 [this](Node*) { ++taps; });
        EXPECT_TRUE(tile);
        return tile;
    }
    // Replaces the whole list of results: a lesson left out of the argument has no result
    // afterwards.
    void setResults(RecordList<PlayerLessonData> results) {
        dm->apply([&](DataModel& m) { m.playerLessons = std::move(results); });
    }
    // Needs a node that already has a parent, since the position is in the parent's space. It
    // gives the middle only for a node anchored at its middle.
    static Vec2 centre(const Node& node) { return node.getParent()->convertToWorldSpace(node.getPosition()); }
    int taps = 0;
};

TEST_F(LessonTilesTest, CategoryKeysPickTheArt) {
    // Five names have art of their own, under a key without spaces or dots. The last three rows
    // fix the fallback: a near miss, an empty name and a name in the wrong case all give
    // "Currency", so the match is exact.
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"Need vs. Want", "NeedvsWant"},
                 {"Earn Money", "EarnMoney"},
                 {"Goal Setting", "GoalSetting"},
                 {"Need Money", "NeedMoney"},
                 {"Saving", "Saving"},
                 {"Currency", "Currency"},
                 {"Savings", "Currency"},
                 {"", "Currency"},
                 {"need vs. want", "Currency"}};
    for (const auto& c : cases) EXPECT_EQ(LessonTile::categoryKey(c.name), c.key) << c.name;
}

TEST_F(LessonTilesTest, LessonTileShowsTheScoreOrTheVideoLength) {
    // Lessons 1 and 2 have a result and a known video. Lesson 3 names a video that isn't in the
    // list and has no result, which leaves its count text nothing to show.
    setCatalogue({lesson("1", "Saving", "Beginner", 5, "v1"), lesson("2", "Saving", "Beginner", 5, "v1"),
                  lesson("3", "Saving", "Beginner", 5, "gone")},
                 {video("v1", "150")}, {result("1", "3"), result("2", "4")});
    auto three = lessonTile("1"), four = lessonTile("2"), noVideo = lessonTile("3");
    // With five questions the check needs more than 3 right: 3/5 leaves it hidden and 4/5 shows
    // it.
    EXPECT_EQ(three->getCountLabel()->getString(), "3/5 Correct");
    EXPECT_FALSE(three->getCheckMark()->isVisible());
    EXPECT_EQ(four->getCountLabel()->getString(), "4/5 Correct");
    EXPECT_TRUE(four->getCheckMark()->isVisible());
    EXPECT_EQ(noVideo->getCountLabel()->getString(), "") << "neither a result nor a known video";
    EXPECT_EQ(three->getNameLabel()->getString(), "Lesson 1");

    // Refreshed: 3 becomes 4 and shows the check; a result gone hides it and shows the video's length.
    setResults({result("1", "4")});
    three->updateButton();
    four->updateButton();
    EXPECT_EQ(three->getCountLabel()->getString(), "4/5 Correct");
    EXPECT_TRUE(three->getCheckMark()->isVisible());
    // The stored length is in seconds: 150 / 60 = 2.5. The video's length is shown only when there
    // is no result, as here after lesson 2's was dropped.
    EXPECT_EQ(four->getCountLabel()->getString(), "2.5 minutes");
    EXPECT_FALSE(four->getCheckMark()->isVisible());
    // A worse result keeps a check already shown.
    setResults({result("1", "3")});
    three->updateButton();
    EXPECT_EQ(three->getCountLabel()->getString(), "3/5 Correct");
    EXPECT_TRUE(three->getCheckMark()->isVisible());
}

TEST_F(LessonTilesTest, CategoryTileCountsLessonsAndPassedResults) {
    // Saving has one lesson, Currency three and Goal Setting none. Of Currency's results, 4 and 5
    // right count as passed and 3 right does not, hence 2 of 3.
    setCatalogue(
        {lesson("1", "Saving"), lesson("2", "Currency"), lesson("3", "Currency"), lesson("4", "Currency")},
        {}, {result("2", "4"), result("3", "5"), result("4", "3")});
    auto one = categoryTile("Saving"), none = categoryTile("Goal Setting"), three = categoryTile("Currency");
    EXPECT_EQ(one->getCountLabel()->getString(), "1 Lesson");
    EXPECT_EQ(none->getCountLabel()->getString(), "Coming Soon!");
    EXPECT_EQ(three->getCountLabel()->getString(), "2/3 Completed") << "3 right never counts";
    // The passed count is also kept in the tile's category data, as text, and a refresh must bring
    // it up to date along with the label.
    EXPECT_EQ(three->getCategoryData().completed, "2");
    for (auto* tile : {one.get(), none.get(), three.get()}) EXPECT_FALSE(tile->getCheckMark()->isVisible());
    EXPECT_EQ(one->getNameLabel()->getString(), "Saving");

    setResults({result("2", "4"), result("3", "5"), result("4", "4")});
    for (auto* tile : {one.get(), none.get(), three.get()}) tile->updateButton();
    EXPECT_EQ(one->getCountLabel()->getString(), "1 Lessons");
    EXPECT_EQ(none->getCountLabel()->getString(), "0 Lessons");
    EXPECT_EQ(three->getCountLabel()->getString(), "3/3 Completed");
    EXPECT_TRUE(three->getCheckMark()->isVisible());
    EXPECT_EQ(three->getCategoryData().completed, "3");

    // Created complete it shows the check at once; once shown it stays.
    auto fresh = categoryTile("Currency");
    EXPECT_EQ(fresh->getCountLabel()->getString(), "3/3 Completed");
    EXPECT_TRUE(fresh->getCheckMark()->isVisible());
    // With no passed result left, the text falls back to the plain lesson count instead of "0/3
    // Completed". The check stays, unlike a lesson tile's, which goes when its result does.
    setResults({});
    three->updateButton();
    EXPECT_EQ(three->getCountLabel()->getString(), "3 Lessons");
    EXPECT_TRUE(three->getCheckMark()->isVisible());
}

TEST_F(LessonTilesTest, TapsReachOnlyShownTilesAndDragsStillScroll) {
    setCatalogue({lesson("1", "Saving")});
    auto tile = categoryTile("Saving");
    tile->setPosition(270, 480);
    running()->addChild(tile);
    driver.frame();
    EXPECT_TRUE(touch.tap({270, 480}));
    EXPECT_EQ(taps, 1);
    // The tile is 120 wide about x 270, so it ends at 330 and this tap at 340 lands ten past it.
    EXPECT_FALSE(touch.tap({270 + 70, 480})) << "outside its area";
    tile->setVisible(false);
    EXPECT_FALSE(touch.tap({270, 480}));
    EXPECT_EQ(taps, 1);

    // In a horizontal row: a drag from the tile moves the row.
    auto row = ScrollView::create();
    row->setDirection(ScrollView::Direction::HORIZONTAL);
    row->setAnchorPoint({0, 0});
    row->setTouchEnabled(true);
    row->setContentSize(Size(540, 240));
    // The content is 1200 wide in a view of 540, which leaves 660 to scroll. Without that surplus
    // the drag below would have nothing to move.
    row->setInnerContainerSize(Size(1200, 240));
    row->setPosition(0, 100);
    running()->addChild(row);
    auto inRow = lessonTile("1");
    // The row's corner is at (0, 100), so the tile's middle is at (200, 220) on the screen,
    // exactly where the drag begins.
    inRow->setPosition(200, 120);
    row->addChild(inRow);
    driver.frame();
    const float before = row->getInnerContainerPosition().x;
    ASSERT_TRUE(touch.begin({200, 220}));
    touch.drag({60, 220}, 6, &driver);
    touch.end();
    // The finger travels 140 to the left, but only more than 50 is asked for, so the test doesn't
    // fix how much of the drag reaches the row.
    EXPECT_LT(row->getInnerContainerPosition().x, before - 50);
    EXPECT_EQ(taps, 1) << "a scroll that ends on the tile it carried is no tap";
    driver.seconds(2);  // the row comes to rest
    // Puts the row back at its start, so the tile the drag carried to the left is in full view for
    // the tap. The tap point is worked out after this, from where the tile then is.
    row->jumpToLeft();
    EXPECT_TRUE(touch.tap(centre(*inRow)));
    EXPECT_EQ(taps, 2);
}

}  // namespace
