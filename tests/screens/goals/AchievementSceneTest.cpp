// The trophy case: the shelves by type, locked achievements, the card it reuses without the
// celebration, the empty case, the placeholder picture, and how the screen looks at 540 by 960.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/PlayerAchievementData.h"
#include "core/WebTextureNode.h"
#include "data/DataModel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/goals/AchievementScene.h"
#include "shell/SceneManager.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/widgets/buttons/AchievementScroller.h"
#include "ui/widgets/buttons/TextureButton.h"
#include "ui/widgets/cards/AchievementPanel.h"

using namespace engine;

namespace {

// Each test fills the model with achievements through open() and then shows the real trophy case,
// which sorts them onto shelves as it is built. Buttons carry the achievement's id as their name,
// and that name is what links a tapped button to the record shown on the detail card. One card
// serves all selections, so the order in which a test picks achievements decides what the card
// holds afterwards.
class AchievementSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testkit::setScreenBuilder("Achievements", [] { return AchievementScene::scene(); });
        signIn();
    }
    // The default date makes the achievement earned; an empty text or the word "null" makes it
    // locked.
    static std::shared_ptr<PlayerAchievementData> record(const std::string& id, const std::string& type,
                                                         const std::string& achieved = "2017-05-01") {
        auto a = datakit::makeAchievement(id, "10");
        a->name = "Badge " + id;
        a->type = type;
        a->achieved = achieved;
        return a;
    }
    // The model must be complete before the screen is shown, because the shelves are built from
    // it. The list is moved in, so the caller's copy is gone afterwards.
    AchievementScene* open(RecordList<PlayerAchievementData> achievements) {
        auto ada = datakit::makePlayer("7", "Ada");
        dm->apply([&](DataModel& m) {
            m.players = {ada};
            m.currentPlayer = ada;
            m.achievements = std::move(achievements);
        });
        return show<AchievementScene>("Achievements");
    }
    // Gives the ids in button order, so that a comparison checks the order on the shelf as well as
    // its contents.
    static std::vector<std::string> names(const AchievementScroller& shelf) {
        std::vector<std::string> out;
        for (const auto& b : shelf.getButtons()) out.push_back(b->getName());
        return out;
    }
    bool labelShown(const std::string& text) {
        for (const auto& l : visibleLabels())
            if (l.text == text)
                return true;
        return false;
    }
};

// The type must match exactly: "trophy" in small letters, an unknown type and an empty one all go
// to the last shelf. The types are mixed in the input to show that each shelf keeps the order of
// the list.
TEST_F(AchievementSceneTest, EachTypeHasItsShelf) {
    auto* screen = open({record("t1", "Trophy"), record("l1", "Lesson"), record("o1", "trophy"),
                         record("o2", "Badge"), record("t2", "Trophy"), record("o3", "")});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getTrophyShelf()->getTitle(), "Trophies");
    EXPECT_EQ(screen->getLessonShelf()->getTitle(), "Lessons");
    EXPECT_EQ(screen->getOtherShelf()->getTitle(), "Other");
    EXPECT_EQ(names(*screen->getTrophyShelf()), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(names(*screen->getLessonShelf()), (std::vector<std::string>{"l1"}));
    EXPECT_EQ(names(*screen->getOtherShelf()), (std::vector<std::string>{"o1", "o2", "o3"}));
    // The shelves stack downwards from 0.728 of the window, the bottom piece under the lowest.
    const float h = screen->getTrophyShelf()->getContentSize().height;
    // 0.728 of 960 is 698.88; half a point of tolerance allows for rounding.
    EXPECT_NEAR(screen->getTrophyShelf()->getPositionY(), 0.728f * 960, 0.5f);
    // The third shelf lies two shelf heights below the first.
    EXPECT_NEAR(screen->getOtherShelf()->getPositionY(), 0.728f * 960 - 2 * h, 0.5f);
    // A shelf is placed by its middle, so its lower edge is half a height below its position, and
    // the bottom piece has to start there or lower.
    EXPECT_LT(screen->getBottomShelf()->getBoundingBox().getMaxY(),
              screen->getOtherShelf()->getPositionY() - 0.5f * h + 0.5f);
}

// An empty date and the text "null" both mean not earned. The lock and the grey picture only mark
// the badge; it can still be tapped.
TEST_F(AchievementSceneTest, NotEarnedShowsLockedYetOpensItsCardWithoutCelebration) {
    auto* screen = open({record("e1", "Trophy"), record("n1", "Trophy", ""), record("n2", "Lesson", "null")});
    ASSERT_TRUE(screen);
    auto* card = screen->getDetailCard();
    ASSERT_TRUE(card);
    // The card is built with the screen and waits hidden until something is selected.
    EXPECT_FALSE(card->isVisible());
    const auto& trophies = screen->getTrophyShelf()->getButtons();
    ASSERT_EQ(trophies.size(), 2u);
    EXPECT_FALSE(trophies[0]->getLockSprite()->isVisible());
    EXPECT_TRUE(trophies[1]->getLockSprite()->isVisible());
    EXPECT_TRUE(trophies[1]->getButtonSprite()->isGrayScale());
    EXPECT_TRUE(screen->getLessonShelf()->getButtons()[0]->getLockSprite()->isVisible());

    // The locked badge comes first and the earned one second. The card must therefore replace its
    // contents, and it ends up holding "e1" for the check after the loop.
    for (const auto& pick : {std::string("n1"), std::string("e1")}) {
        SCOPED_TRACE(pick);
        auto* button = pick == "n1" ? trophies[1].get() : trophies[0].get();
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*button)));
        // Lets the card finish opening before it is read and dismissed.
        driver.seconds(0.7);
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->getAchievementData()->id, pick);
        EXPECT_TRUE(SceneManager::getOverlayOpen());
        card->dismissPanel(nullptr);
        driver.seconds(0.5);
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(card->getParent(), screen->getOverlayLayer()) << "kept for the next selection";
    }
    // The earned badge was opened too, so this shows that looking at a badge here does not
    // celebrate, unlike the pop-up for a new one.
    EXPECT_EQ(effectsPlayed(AchievementPanel::kTrumpets), 0u);
    EXPECT_EQ(card->getFireworks(), nullptr);

    // A name that matches nothing keeps the card's achievement.
    auto stray = Node::create();
    stray->setName("unknown");
    // The selection goes by the node's name, so any node can stand for a button.
    screen->selectAchievement(stray.get());
    EXPECT_EQ(card->getAchievementData()->id, "e1");
    // No check follows: the call only has to return without a crash.
    screen->selectAchievement(nullptr);
}

// With nothing to show, neither shelves nor card are built and their getters return null, so code
// that uses them has to allow for that.
TEST_F(AchievementSceneTest, NoAchievementsLeavesAnEmptyCase) {
    auto* screen = open({});
    ASSERT_TRUE(screen);
    EXPECT_TRUE(labelShown("No Achievements Found"));
    EXPECT_EQ(screen->getDetailCard(), nullptr);
    EXPECT_EQ(screen->getTrophyShelf(), nullptr);
    EXPECT_EQ(screen->getBottomShelf(), nullptr);
}

// There are two ways to have no picture: no picture node at all, and a node whose download left it
// without a file name. Both must lead to the same placeholder.
TEST_F(AchievementSceneTest, AMissingPictureShowsThePlaceholder) {
    auto none = record("p1", "Trophy");  // no "image": no picture node
    auto failed = record("p2", "Lesson");
    failed->image = service.baseUrl() + "/pictures/p2.png";
    failed->picture = WebTextureNode::create(failed->image, "ACHp2");  // the service has no such picture
    ASSERT_TRUE(failed->picture);
    // Confirms that the picture really failed, or the second case would not be tested.
    ASSERT_TRUE(failed->picture->getFileName().empty());
    EXPECT_EQ(AchievementScene::pictureFileFor(*none), AchievementPanel::kPlaceholderIcon);
    EXPECT_EQ(AchievementScene::pictureFileFor(*failed), AchievementPanel::kPlaceholderIcon);

    auto* screen = open({none, failed});
    ASSERT_TRUE(screen);
    for (auto* shelf : {screen->getTrophyShelf(), screen->getLessonShelf()}) {
        ASSERT_EQ(shelf->getButtons().size(), 1u);
        // A size above zero shows that the placeholder was loaded, not merely named.
        const Size picture = shelf->getButtons()[0]->getButtonSprite()->getContentSize();
        EXPECT_GT(picture.width, 0.f) << "the placeholder's picture";
    }
    ASSERT_TRUE(screen->getDetailCard());
    // The card has an icon even before the first selection.
    EXPECT_GT(screen->getDetailCard()->getIcon()->getContentSize().width, 0.f);
}

TEST_F(AchievementSceneTest, TheCaseAsAChildSeesIt) {
    auto* screen = open({record("t1", "Trophy"), record("l1", "Lesson"), record("o1", "Other", "null")});
    ASSERT_TRUE(screen);
    driver.seconds(0.5);
    EXPECT_TRUE(labelShown("Trophies"));
    EXPECT_TRUE(labelShown("Lessons"));
    EXPECT_TRUE(labelShown("Other"));
    // Draws the whole running scene, background included, into a picture file for viewing.
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/achievements-540x960.png"));
    // Each node outside the window is reported with its box and the loop goes on, so one run lists
    // them all.
    for (const auto& off : offWindow(screen))
        ADD_FAILURE() << off.what << " leaves the window: " << off.box.origin.x << "," << off.box.origin.y
                      << " " << off.box.size.width << "x" << off.box.size.height;
}

}  // namespace
