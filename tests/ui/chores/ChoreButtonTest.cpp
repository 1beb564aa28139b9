// The paper ticket: its picture for each chore name, its reward, crumpling and its selection.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "tests/ui/chores/ChoreRowKit.h"
#include "ui/widgets/chores/ChoreButton.h"

namespace {

using chorekit::occurrence;

class ChoreButtonTest : public chorekit::ChoreRowTest {
  protected:
    // The occurrence gets its amount before the ticket is created from it. The null check is
    // EXPECT rather than ASSERT because ASSERT can't be used in a function that returns a value.
    std::shared_ptr<ChoreButton> ticket(const std::string& note, const std::string& amount = "1.50") {
        auto t = occurrence("1", note);
        t->amount = amount;
        auto b = ChoreButton::create(t, [this](engine::Node*) { ++selected; });
        EXPECT_NE(b, nullptr);
        scene->addChild(b);
        return b;
    }
    // Compares the frame on display with the cached frame of that name, so a test can ask for a
    // picture by its file name.
    static bool shows(const ChoreButton& b, const std::string& frame) {
        return b.getImage()->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    int selected = 0;
};

struct NameCase {
    // The note as written in the record; the label must show it unchanged.
    const char* note;
    // Serves twice: as the fixed chore name and, with "Icon.png" added, as the frame name.
    // "Pet-Walk" therefore gives "PetWalk" and "PetWalkIcon.png".
    const char* picture;
};

class ChoreNames : public ChoreButtonTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ChoreNames, PictureByExactKindAndLabelAsWritten) {
    auto b = ticket(GetParam().note);
    EXPECT_EQ(b->getChoreNameFixed(), GetParam().picture);
    EXPECT_TRUE(shows(*b, std::string(GetParam().picture) + "Icon.png"));
    EXPECT_EQ(b->getLabel()->getString(), GetParam().note);
}

// Matching is exact, including case and hyphen: "Pet-Walk" has its own picture, while "PetWalk"
// and "sweep" fall back to Other. An empty note falls back too and leaves the label empty.
INSTANTIATE_TEST_SUITE_P(Ticket, ChoreNames,
                         ::testing::Values(NameCase{"Sweep", "Sweep"}, NameCase{"Pet-Walk", "PetWalk"},
                                           NameCase{"Pet-Feed", "PetFeed"}, NameCase{"PetWalk", "Other"},
                                           NameCase{"sweep", "Other"}, NameCase{"", "Other"},
                                           NameCase{"Wash the car", "Other"}, NameCase{"Other", "Other"}));

// An amount that is empty or holds no number counts as 0 instead of failing.
TEST_F(ChoreButtonTest, RewardReadsTheAmountAsANumber) {
    EXPECT_FLOAT_EQ(ticket("Mop", "2.5")->getReward(), 2.5f);
    EXPECT_FLOAT_EQ(ticket("Mop", "")->getReward(), 0.f);
    EXPECT_FLOAT_EQ(ticket("Mop", "lots")->getReward(), 0.f);
}

TEST_F(ChoreButtonTest, SizingFitsPictureAndLabel) {
    auto b = ticket("Dishes");
    b->setButtonSize({200, 100});
    EXPECT_EQ(b->getButtonSize(), engine::Size(200, 100));
    // Width and height of the picture both reach the requested size. Its centre drops by 0.6 * 100
    // / 5 = 12 below the ticket's centre, while the label goes up by half the height, 50.
    EXPECT_NEAR(b->getImage()->getBoundingBox().size.width, 200, 1e-3);
    EXPECT_NEAR(b->getImage()->getBoundingBox().size.height, 100, 1e-3);
    EXPECT_NEAR(b->getImage()->getPositionY(), -0.6f * 100 / 5, 1e-3);
    EXPECT_NEAR(b->getLabel()->getFontSize(), 20, 1e-3);
    EXPECT_NEAR(b->getLabel()->getPositionY(), 50, 1e-3);
}

TEST_F(ChoreButtonTest, CrumplingSwapsThePictureSpinsAndSoundsOncePerChange) {
    auto b = ticket("Iron");
    // Sized before crumpling, so the last check can show that the size survives two changes of
    // picture.
    b->setButtonSize({216, 216});
    b->setCrumpled(true);
    b->setCrumpled(true);  // already crumpled: no second sound
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"PaperCrumple.mp3"});
    EXPECT_TRUE(shows(*b, "CrumpledPaper.png"));
    EXPECT_FALSE(b->getLabel()->isVisible());
    // Time has to pass for the spin to show: the rotation comes from a running action, not from
    // setCrumpled() itself.
    driver.seconds(0.4);
    EXPECT_GT(b->getImage()->getRotation(), 10.f);

    b->setCrumpled(false);
    // Smoothing out makes a sound of its own, so the total is now two.
    EXPECT_EQ(audio->effectFiles().size(), 2u);
    EXPECT_TRUE(shows(*b, "IronIcon.png"));
    // Resetting the angle is not enough: a spin still running would turn the smooth picture away
    // from 0 again, so no action may be left.
    EXPECT_EQ(b->getImage()->getRotation(), 0.f);
    EXPECT_EQ(b->getImage()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(b->getLabel()->isVisible());
    EXPECT_NEAR(b->getImage()->getBoundingBox().size.width, 216, 1e-3);
}

TEST_F(ChoreButtonTest, AnOpenPickerBlocksTheSelection) {
    auto b = ticket("Iron");
    // The flag lives in SceneManager, not in the ticket, so it is lowered again here. The blocked
    // selection is dropped and not kept for later: after the second call the count is 1, not 2.
    SceneManager::setPickerOpen(true);
    b->buttonSelected();
    EXPECT_EQ(selected, 0);
    SceneManager::setPickerOpen(false);
    b->buttonSelected();
    EXPECT_EQ(selected, 1);
}

}  // namespace
