// The transaction match card and the achievement card.
#include <gtest/gtest.h>

#include "api/PlayerAchievementData.h"
#include "core/WebTextureNode.h"
#include "core/json/Elements.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/cards/AchievementPanel.h"
#include "ui/widgets/cards/SyncWindow.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

namespace {

using engine::Node;

class SyncWindowTest : public testkit::WidgetTest {};

TEST_F(SyncWindowTest, DateAndNoteAreOnlyKept) {
    auto card = SyncWindow::create("Register", "--", "$0.00", "--");
    ASSERT_NE(card, nullptr);
    scene->addChild(card);
    const float amountY = card->getAmountLabel()->getPositionY();
    card->setDate("2017-01-01");
    card->setNote("Allowance");
    card->setTransID("42");
    EXPECT_EQ(card->getDate(), "2017-01-01");
    EXPECT_EQ(card->getNote(), "Allowance");
    EXPECT_EQ(card->getTransID(), "42");
    EXPECT_EQ(card->getHeaderLabel()->getString(), "Register");
    EXPECT_EQ(card->getAmountLabel()->getString(), "$0.00");
    EXPECT_FLOAT_EQ(card->getAmountLabel()->getPositionY(), amountY);
    EXPECT_TRUE(card->getAmountLabel()->isOutlineEnabled());
    EXPECT_EQ(card->getMatchColor(), engine::Color3B::white());
}

TEST_F(SyncWindowTest, AWrappingHeaderPushesTheAmountDown) {
    auto card = SyncWindow::create("Bank", "--", "$0.00", "--");
    ASSERT_NE(card, nullptr);
    card->setHeader("Bank");
    const float oneLine = card->getAmountLabel()->getPositionY();
    card->setHeader("Synced bank transaction");
    ASSERT_GT(card->getHeaderLabel()->getLineCount(), 1);
    EXPECT_LT(card->getAmountLabel()->getPositionY(), oneLine);
    EXPECT_FLOAT_EQ(card->getAmountLabel()->getPositionY(),
                    card->getContentSize().height / 2 - card->getHeaderLabel()->getContentSize().height -
                        0.15f * card->getContentSize().width);
    card->setMatchColor({0, 120, 70});
    EXPECT_EQ(card->getHeaderLabel()->getTextColor(), engine::Color4B(0, 120, 70, 255));
    card->setAmount("$12.50");
    EXPECT_EQ(card->getAmount(), "$12.50");
}

class AchievementPanelTest : public testkit::WidgetTest {
  protected:
    static std::shared_ptr<PlayerAchievementData> record(const std::string& achieved,
                                                         const std::string& reward = "25") {
        auto data = std::make_shared<PlayerAchievementData>(json::Object());
        data->name = "Super Saver";
        data->description = "Saved money five weeks in a row.";
        data->achieved = achieved;
        data->reward = reward;
        return data;
    }
    std::shared_ptr<AchievementPanel> make(const std::shared_ptr<PlayerAchievementData>& data) {
        auto card = AchievementPanel::create(data);
        EXPECT_NE(card, nullptr);
        card->setPosition(540, 960);
        return card;
    }
    template <class T>
    static int count(const Node& node) {
        int n = 0;
        for (const auto& c : node.getChildren()) n += dynamic_cast<T*>(c.get()) != nullptr;
        return n;
    }
};

TEST_F(AchievementPanelTest, EarnedOrNot) {
    struct Case {
        std::string achieved;
        bool earned;
    };
    const Case cases[] = {{"null", false}, {"", false}, {"2017-01-01", true}};
    for (const Case& c : cases) {
        auto card = make(record(c.achieved));
        ASSERT_NE(card->getIcon(), nullptr);
        // No picture node: the placeholder icon stands in, grey while not earned.
        EXPECT_NE(card->getIcon()->getTexture(), nullptr) << c.achieved;
        EXPECT_EQ(card->getIcon()->isGrayScale(), !c.earned) << c.achieved;
        EXPECT_EQ(card->getDateLabel() != nullptr, c.earned) << c.achieved;
        EXPECT_EQ(card->getPointsLabel() != nullptr, c.earned) << c.achieved;
        EXPECT_EQ(card->getCompletedStamp() != nullptr, c.earned) << c.achieved;
        EXPECT_EQ(card->getTitleLabel()->getString(), "Super Saver");
    }
    auto earned = make(record("2017-01-01", "25.00"));
    EXPECT_EQ(earned->getDateLabel()->getString(), "Achieved: January 01, 2017");
    EXPECT_EQ(earned->getPointsLabel()->getSnoutlyPoints(), 25);
    EXPECT_FALSE(earned->getPointsLabel()->getCountLabel()->isGlowEnabled());
    EXPECT_FLOAT_EQ(earned->getCompletedStamp()->getRotation(), -4);
    EXPECT_EQ(make(record("2017-01-01", "lots"))->getPointsLabel()->getSnoutlyPoints(), 0);
}

TEST_F(AchievementPanelTest, APictureFileThatIsNotThereGivesThePlaceholder) {
    {
        auto data = record("null");
        // Nothing answers on port 1: the picture never reaches the device.
        data->picture = WebTextureNode::create("https://127.0.0.1:1/none.png", "ACH9");
        auto card = make(data);
        ASSERT_NE(card->getIcon(), nullptr);
        EXPECT_NE(card->getIcon()->getTexture(), nullptr);
        EXPECT_TRUE(card->getIcon()->isGrayScale());
    }
    driver.frame();  // the picture node is deleted on the engine thread
}

TEST_F(AchievementPanelTest, RefillingLeavesOneOfEachChild) {
    auto card = make(record("null"));
    scene->addChild(card);
    card->setAchievementData(record("2017-01-01"));
    card->setAchievementData(record("2017-02-01"));
    card->setAchievementData(nullptr);
    EXPECT_EQ(card->getAchievementData()->achieved, "2017-02-01");
    EXPECT_EQ(count<SnoutlyPointsLabel>(*card), 1);
    EXPECT_EQ(count<GenericButton>(*card), 1);
    EXPECT_EQ(count<engine::Label>(*card), 3);   // title, description, date
    EXPECT_EQ(count<engine::Sprite>(*card), 3);  // background, icon, stamp
    card->setAchievementData(record(""));
    EXPECT_EQ(count<SnoutlyPointsLabel>(*card), 0);
    EXPECT_EQ(count<engine::Label>(*card), 2);
    EXPECT_EQ(count<engine::Sprite>(*card), 2);
}

TEST_F(AchievementPanelTest, APopUpCelebratesAndRemovesItselfAfterOkay) {
    std::weak_ptr<AchievementPanel> weak;
    {
        auto card = make(record("2017-01-01"));
        card->setVisible(false);
        card->setRemoveOnDismiss(true);
        card->updateAchievement();
        scene->addChild(card);
        weak = card;
    }
    auto card = weak.lock();
    card->setVisible(true);
    EXPECT_TRUE(SceneManager::getOverlayOpen());
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"trumpets.wav"});
    ASSERT_NE(card->getFireworks(), nullptr);
    EXPECT_EQ(card->getFireworks()->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(card->getFireworks()->getEmissionRate(), 10);
    EXPECT_TRUE(card->getPointsLabel()->getCountLabel()->isGlowEnabled());
    driver.seconds(0.7);
    EXPECT_FLOAT_EQ(card->getScale(), 1.f);
    EXPECT_GT(card->getFireworks()->getParticleCount(), 0);

    const auto okay = at(*card->getOkayButton(), 0, 0);
    card.reset();
    ASSERT_TRUE(touch.tap(okay));
    EXPECT_FALSE(SceneManager::getOverlayOpen());
    ASSERT_FALSE(weak.expired());
    EXPECT_FALSE(weak.lock()->isVisible());
    driver.seconds(0.1);
    EXPECT_FALSE(weak.expired());
    driver.seconds(0.15);
    EXPECT_TRUE(weak.expired());  // the tree held the only reference
}

TEST_F(AchievementPanelTest, ATrophyCaseCardStaysHiddenAndHidingClearsTheOverlayFlag) {
    auto card = make(record("2017-01-01"));
    scene->addChild(card);
    card->setVisible(false);
    card->setVisible(true);
    EXPECT_TRUE(audio->effectFiles().empty());  // no trumpets without removeOnDismiss
    EXPECT_EQ(card->getFireworks(), nullptr);
    driver.seconds(0.7);
    ASSERT_TRUE(touch.tap(at(*card->getOkayButton(), 0, 0)));
    driver.seconds(1);
    EXPECT_EQ(card->getParent(), scene.get());
    EXPECT_FALSE(card->isVisible());

    SceneManager::setOverlayOpen(true);  // raised by something else
    card->setVisible(false);
    EXPECT_FALSE(SceneManager::getOverlayOpen());
}

}  // namespace
