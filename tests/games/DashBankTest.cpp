// The bank stop ("Dash Deposit") with its deposit panel on a driven director: the run state moved on
// at creation, the dialog and its bank section (credit-union forms too), dash on, the panel's slide,
// the slider with its meter and clicks, the slip, and saving with and without a signature through
// the real data manager to the loopback service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DashStopFixture.h"
#include "api/LoginData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashStopMath.h"
#include "games/dash/DepositSlip.h"
#include "games/dash/DialogBox.h"
#include "games/dash/SliderControl.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "games/dash/WinScene.h"
#include "shell/SceneManager.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "support/LayoutAudit.h"
#include "ui/widgets/touch/SVPen.h"

namespace {

using engine::Vec2;

// Scenes are built by open(), so a test sets its DataStorage values, the login and the window size
// before calling it. Time moves only through the driver, which lets the tests look just before and
// just after a deadline.
class DashBank : public dashtest::DashStopFixture {
  protected:
    // Creating the scene changes the run state itself, as the first test shows, so values set
    // after this call are not what creation saw. Callers wrap it in ASSERT_TRUE because a failed
    // build or cast would give null.
    WinScene* open() {
        bank = show<WinScene>("Dash Deposit", &WinScene::createScene);
        return bank;
    }
    // Index 0 is dash on and index 1 is the bank. The dialog must have come already, so at least 3
    // s have to be driven before this is called.
    engine::Vec2 dialogButton(size_t i) const {
        auto* buttons = bank->getDialog()->getButtons();
        return testkit::TouchInjector::centreOf(*buttons->getChildren().at(i));
    }
    // To the dialog (3 s), then the bank button and the panel's slide (0.9 s + 0.5 s).
    void toPanel() {
        // The extra 0.05 s carries the clock past the deadline, and 1.45 s likewise is the 1.4 s
        // of turn and slide plus a margin. The ASSERT_TRUE leaves this helper alone; the calling
        // test goes on after it.
        driver.seconds(3.05);
        ASSERT_TRUE(bank->getDialog());
        touch.tap(dialogButton(1));
        driver.seconds(1.45);
    }
    // Gives null once the slip's "Signature" child has been removed.
    SVPen* pad() const {
        return dynamic_cast<SVPen*>(bank->getSliderControl()->getSlip()->getChildByName("Signature"));
    }
    // One stroke of three points, 40 wide and rising by 5 at its end, is enough to count as a
    // signature. The pad has to be on screen, so toPanel() comes first.
    void sign() {
        const Vec2 at = testkit::TouchInjector::centreOf(*pad());
        touch.begin(at - Vec2(20, 0));
        touch.move(at);
        touch.move(at + Vec2(20, 5));
        touch.end();
    }
    // A touch on the slider's bar at that fraction of its length.
    Vec2 sliderAt(float fraction) const {
        // The point is worked out from where the slider is now, so a position taken before the
        // panel has slid in would miss it. A fraction of 0.5 gives the middle of the bar.
        auto* slider = bank->getSliderControl()->getSlider();
        const auto cs = slider->getContentSize();
        return slider->convertToWorldSpace(Vec2(fraction * cs.width, cs.height / 2));
    }
    // The place is found whether or not the menu is visible, which lets a test tap the hidden
    // button and check that nothing happens.
    Vec2 saveIt() const {
        return testkit::TouchInjector::centreOf(*bank->getSaveItMenu()->getChildren().at(0));
    }
    SnoutlyPointsMeter* meter() const {
        return dynamic_cast<SnoutlyPointsMeter*>(bank->getChildByName("Meter"));
    }
    // Compares with the frame the cache holds under that name, so the name must be one of the
    // loaded art.
    static bool shows(engine::Sprite* sprite, const char* frame) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    void creditUnion() {
        // The building picture is already chosen when open() returns, so call this before open().
        // Nothing in these tests sets the owner type back.
        SceneManager::updateCurrentLogin([](LoginData& login) { login.ownertype = "Credit Union"; });
    }

    // Points into the scene opened last; a second open() in the same test replaces it, so nodes
    // fetched from the earlier scene must not be used any more.
    WinScene* bank = nullptr;
};

TEST_F(DashBank, CreationMovesTheRunOnToTheNextLap) {
    // The level rises by one and stops at 10: 9 becomes 10, and 10 stays 10.
    const struct { int level, levelAfter; } cases[] = {{9, 10}, {10, 10}, {1, 2}};
    for (const auto& c : cases) {
        DataStorage::setLevel(c.level);
        DataStorage::setLap(1);
        // First dash and progress start at values that differ from the expected ones, so a
        // creation that left them alone would fail.
        DataStorage::setFirstDash(false);
        DataStorage::setProgress(73);
        ASSERT_TRUE(open());
        EXPECT_EQ(DataStorage::getLevel(), c.levelAfter) << c.level;
        EXPECT_EQ(DataStorage::getLap(), 2);
        EXPECT_TRUE(DataStorage::getFirstDash());
        EXPECT_EQ(DataStorage::getProgress(), 0);
    }
    EXPECT_EQ(bank->getName(), "Dash Deposit");
    // The recorded sounds add up over the whole test: three creations, one fanfare for each.
    EXPECT_EQ(played("trumpets.wav"), 3u);
    EXPECT_EQ(bank->getBackgroundFile(), "DDBankBG.png");
    EXPECT_EQ(bank->getBuildingFrame(), "DDBank.png");
    EXPECT_FALSE(bank->getSaveItMenu()->isVisible());
    // 540 is the window's width, so the panel waits beyond the right edge until the bank is
    // chosen.
    EXPECT_GT(bank->getSliderControl()->getPositionX(), 540);
}

TEST_F(DashBank, TheDialogComesAtThreeSecondsWithTheBankedInterest) {
    // The wording changes at 10 points because interest is a tenth of the score, rounded down: 9
    // earns nothing, while 10 earns the first whole point and so gets the congratulation.
    EXPECT_EQ(WinScene::dialogTexts(9, false).title, "Do you want to stop at the bank?");
    EXPECT_EQ(WinScene::dialogTexts(9, false).body, "Deposit your Snoutly Points so you don't lose them!");
    EXPECT_EQ(WinScene::dialogTexts(9, true).title, "Do you want to stop at the credit union?");
    EXPECT_EQ(WinScene::dialogTexts(10, false).title, "Congratulations! You earned");
    EXPECT_EQ(WinScene::dialogTexts(10, true).body, "Do you want to deposit more?");

    for (int banked : {9, 10}) {
        DataStorage::setScore(banked);
        ASSERT_TRUE(open());
        // 2.95 s and then 3.05 s bracket the 3 s deadline from both sides.
        driver.seconds(2.95);
        EXPECT_FALSE(bank->getDialog());
        // The runner has already stopped running and bounces on the spot while waiting for the
        // dialog.
        EXPECT_FALSE(bank->getSnoutly()->getSprite()->getActionByTag(DDSnoutly::kRunTag));
        EXPECT_TRUE(bank->getSnoutly()->getSprite()->getActionByTag(WinScene::kBounceTag));
        driver.seconds(0.1);
        auto* dialog = bank->getDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->getTitleLabel()->getString(), WinScene::dialogTexts(banked, false).title);
        ASSERT_TRUE(dialog->getBankSection());
        const auto& items = dialog->getItems();
        // The order matters: dialogButton() relies on dash on being first and the bank second.
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].unselectedImage, "DDDashOnButtonUnselected.png");
        EXPECT_EQ(items[1].unselectedImage, "DDBankButtonUnselected.png");
        EXPECT_EQ(items[1].selectedImage, "DDBankButtonSelected.png");
    }
}

// The panel's texts keep a margin inside its frame, however long the stop's wording.
TEST_F(DashBank, TheDialogsTextsKeepClearOfThePanelsSides) {
    // The plain bank has to be tested first, since creditUnion() changes the login for the rest of
    // the test.
    for (const bool union_ : {false, true})
        for (int banked : {9, 10}) {
            SCOPED_TRACE(std::to_string(banked) + (union_ ? " credit union" : " bank"));
            if (union_)
                creditUnion();
            DataStorage::setScore(banked);
            ASSERT_TRUE(open());
            driver.seconds(3.05);
            auto* dialog = bank->getDialog();
            ASSERT_TRUE(dialog);
            const engine::Size box = dialog->getBoxSize();
            // The dialog's origin is the middle of its box, so the limits are measured from there
            // to both sides.
            const Vec2 middle = dialog->convertToWorldSpace({0, 0});
            for (engine::Label* label : {dialog->getTitleLabel(), dialog->getBodyLabel()}) {
                const engine::Rect ink = testkit::LayoutAudit::inkBox(*label);
                // A label that drew nothing would meet both limits without proving anything.
                ASSERT_GT(ink.size.width, 0.f) << label->getString();
                // 0.45 of the width on either side of the middle leaves a margin of 5 % at each
                // edge: in a box 400 wide, the text stays within 180 of the middle and 20 clear of
                // the sides.
                EXPECT_GE(ink.getMinX(), middle.x - 0.45f * box.width) << label->getString();
                EXPECT_LE(ink.getMaxX(), middle.x + 0.45f * box.width) << label->getString();
            }
        }
}

TEST_F(DashBank, CreditUnionFormsOfTheBuildingButtonsAndTexts) {
    creditUnion();
    DataStorage::setScore(5);
    ASSERT_TRUE(open());
    EXPECT_EQ(bank->getBuildingFrame(), "DDCreditUnion.png");
    driver.seconds(3.05);
    auto* dialog = bank->getDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getTitle(), "Do you want to stop at the credit union?");
    EXPECT_EQ(dialog->getItems()[1].unselectedImage, "DDSaveButtonUnselected.png");
    EXPECT_EQ(dialog->getItems()[1].selectedImage, "DDSaveButtonSelected.png");
    // A tenth of 5 rounds down to 0, so the projected sum stays 5. The slider control exists from
    // creation, so its text can be read before the panel is on screen.
    EXPECT_EQ(bank->getSliderControl()->getInterestString(),
              "At the next credit union you will have\n5 (Interest: 0)");
}

TEST_F(DashBank, DashOnKeepsEveryPointAndStartsTheNextLapOnce) {
    // The three stores get different amounts, so points moved from one to another would show.
    putPoints(40);
    DataStorage::setScore(100);
    DataStorage::setLevelScore(60);
    ASSERT_TRUE(open());
    driver.seconds(3.05);
    touch.tap(dialogButton(0));
    EXPECT_FALSE(bank->getDialog()->isVisible());
    // Choosing ends the waiting bounce as well as hiding the dialog.
    EXPECT_FALSE(bank->getSnoutly()->getSprite()->getActionByTag(WinScene::kBounceTag));
    touch.tap(dialogButton(1));  // the hidden dialog takes no second choice
    // The next lap starts between 2.05 s and 2.65 s after the tap.
    driver.seconds(2.05);
    EXPECT_EQ(opened["Dash"], 0);
    driver.seconds(0.6);
    EXPECT_EQ(opened["Dash"], 1);
    EXPECT_EQ(DataStorage::getScore(), 100);
    EXPECT_EQ(DataStorage::getLevelScore(), 60);
    EXPECT_EQ(SceneManager::getPigPoints(), 40);
    // Dashing on pays no interest either: a score of 100 would have earned 10, yet nothing is
    // queued for saving.
    EXPECT_TRUE(dm->getActionQueueEmpty());
    // The long wait would reveal a second start of the lap, by a repeating timer or by the tap on
    // the hidden dialog.
    driver.seconds(5);
    EXPECT_EQ(opened["Dash"], 1);
    EXPECT_GT(bank->getSliderControl()->getPositionX(), 540);  // the panel never came in
}

TEST_F(DashBank, BankBringsThePanelInAfterTheTurn) {
    ASSERT_TRUE(open());
    driver.seconds(3.05);
    touch.tap(dialogButton(1));
    auto* sprite = bank->getSnoutly()->getSprite();
    // The shadow is a sprite of its own, so it has to be turned together with the runner.
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(bank->getSnoutly()->getShadow()->isFlippedX());
    // 0.85 s and 0.95 s bracket the 0.9 s turn; the panel stays outside and the save button hidden
    // until it ends.
    driver.seconds(0.85);
    EXPECT_GT(bank->getSliderControl()->getPositionX(), 540);
    EXPECT_FALSE(bank->getSaveItMenu()->isVisible());
    driver.seconds(0.1);
    EXPECT_TRUE(bank->getSaveItMenu()->isVisible());
    EXPECT_TRUE(shows(sprite, "DDTrackProfileSnoutly0.png"));
    // An animation left running would go on replacing the still profile picture.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    driver.seconds(0.5);
    // The panel comes to rest with its origin at half the window's width, 270 of 540, and at 384
    // of its 960 height.
    EXPECT_NEAR(bank->getSliderControl()->getPositionX(), 270, 1e-3);
    EXPECT_NEAR(bank->getSliderControl()->getPositionY(), 0.4f * 960, 1e-3);
    auto* control = bank->getSliderControl();
    EXPECT_EQ(control->getQuestionLabel()->getString(), "How many Snoutly Points\ndo you want to deposit?");
}

TEST_F(DashBank, SavingUnsignedTurnsTheLineRedAndBlocksForHalfASecondOnly) {
    DataStorage::setLevelScore(100);
    putPoints(10);
    ASSERT_TRUE(open());
    toPanel();
    touch.tap(saveIt());
    // The slider was not touched, so the deposit would be 0; even then a signature is required.
    EXPECT_TRUE(shows(pad()->getSignatureLine(), "SVsignaturelinered.png"));
    EXPECT_TRUE(bank->getSaveItOnCooldown());
    EXPECT_EQ(played("coins.wav"), 0u);
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(DataStorage::getLevelScore(), 100);
    // Looks at 0.3 s and at 0.55 s, on either side of the half second for which the button is
    // blocked.
    driver.seconds(0.3);
    EXPECT_TRUE(bank->getSaveItOnCooldown());
    driver.seconds(0.25);
    EXPECT_FALSE(bank->getSaveItOnCooldown());
    // Signed now, the next tap saves.
    sign();
    touch.tap(saveIt());
    EXPECT_EQ(played("coins.wav"), 1u);
    EXPECT_FALSE(bank->getSaveItMenu()->isVisible());
}

TEST_F(DashBank, ASignedSlipBooksTheDepositAndSavesThePointsInTheBackground) {
    putPoints(500);
    DataStorage::setScore(100);
    DataStorage::setLevelScore(80);
    ASSERT_TRUE(open());
    toPanel();
    auto* control = bank->getSliderControl();
    // The finger goes down at the left end and is dragged to the middle, so the percent comes from
    // a real drag.
    touch.begin(sliderAt(0.0f));
    touch.move(sliderAt(0.5f));
    touch.end();
    // The percent is read back because the touch may land one step beside 50. The expected amounts
    // are then worked out from the percent really reached, so they hold for 49, 50 or 51.
    const int percent = control->getSlider()->getPercent();
    ASSERT_NEAR(percent, 50, 1);
    const int deposit = DashStopMath::deposit(80, percent);
    EXPECT_EQ(control->getDeposit(), deposit);
    EXPECT_EQ(control->getSlip()->getAmount(), deposit);
    // The meter shows what stays behind: at 50 % of 80 the deposit is 40 and 40 remain.
    EXPECT_EQ(meter()->getCurrentPoints(), 80 - deposit);
    EXPECT_FALSE(meter()->getChangeTextEnabled());
    sign();
    touch.tap(saveIt());
    EXPECT_EQ(played("coins.wav"), 1u);
    // The interest is a tenth of the old score, 100 / 10 = 10. With a deposit of 40 the score
    // becomes 150, the lap's own points drop to 40 and the pig's points rise from 500 to 550.
    EXPECT_EQ(DataStorage::getScore(), 100 + 10 + deposit);
    EXPECT_EQ(DataStorage::getLevelScore(), 80 - deposit);
    EXPECT_EQ(SceneManager::getPigPoints(), 500 + deposit + 10);
    const std::string points = std::to_string(500 + deposit + 10);
    // The queue is read before settle() sends it off. One save holds the new total, deposit and
    // interest together, rather than one save for each.
    EXPECT_EQ(
        datakit::describe(dm->getActionQueue()),
        (std::vector<datakit::Queued>{{"updateGame", {"Amy", "SnoutlyPoints", "SnoutlyPoints", points}, 2}}));
    settle();
    ASSERT_EQ(service.count("updategamedata"), 1u);
    const auto sent = service.last("updategamedata");
    EXPECT_EQ(sent.field("playername"), "Amy");
    EXPECT_EQ(sent.field("gameid"), "SnoutlyPoints");
    EXPECT_EQ(sent.field("name"), "SnoutlyPoints");
    EXPECT_EQ(sent.field("value"), points);

    // The panel slides out, the runner runs left then up, and the next lap starts 3.5 s after the tap.
    touch.tap(saveIt());  // hidden: nothing more is booked
    EXPECT_EQ(played("coins.wav"), 1u);
    driver.seconds(0.55);
    // The panel has left the window again, to 810 on a window 540 wide.
    EXPECT_NEAR(control->getPositionX(), 1.5f * 540, 1e-3);
    EXPECT_FALSE(bank->getSnoutly()->getSprite()->isFlippedX());
    // 0.55 + 2.5 = 3.05 s is still too early and 3.55 s is past the 3.5 s, so the start of the lap
    // is caught between the two.
    driver.seconds(2.5);
    EXPECT_EQ(opened["Dash"], 0);
    driver.seconds(0.5);
    EXPECT_EQ(opened["Dash"], 1);
    // Further time must bring neither a second lap nor a second save.
    driver.seconds(4);
    EXPECT_EQ(opened["Dash"], 1);
    EXPECT_EQ(service.count("updategamedata"), 1u);
}

TEST_F(DashBank, AnUntouchedSliderStillPaysTheInterest) {
    // Interest on 95 is 9, as a tenth is rounded down: the score becomes 104 and the pig's points
    // 7 + 9 = 16. The 40 points of the lap stay, since the deposit is 0.
    putPoints(7);
    DataStorage::setScore(95);
    DataStorage::setLevelScore(40);
    ASSERT_TRUE(open());
    toPanel();
    // The text looks one stop ahead. Today's 9 make the score 104, on which the next stop pays 10,
    // hence 114.
    EXPECT_EQ(bank->getSliderControl()->getInterestString(),
              "At the next bank you will have\n114 (Interest: 10)");
    sign();
    touch.tap(saveIt());
    EXPECT_EQ(DataStorage::getScore(), 104);
    EXPECT_EQ(DataStorage::getLevelScore(), 40);
    EXPECT_EQ(SceneManager::getPigPoints(), 16);
}

TEST_F(DashBank, TheSliderClicksAtMostFourTimesASecondAndNotWithSoundOff) {
    DataStorage::setLevelScore(100);
    ASSERT_TRUE(open());
    toPanel();
    auto* control = bank->getSliderControl();
    // The touch itself clicks. The moves follow 0.05, 0.10 and 0.15 s later, within the quarter
    // second, and stay silent; the one at 0.30 s clicks again.
    touch.begin(sliderAt(0.1f));
    for (float f : {0.2f, 0.3f, 0.4f}) {
        driver.frame(0.05f);
        touch.move(sliderAt(f));
    }
    EXPECT_EQ(played("coinpickup.wav"), 1u);
    driver.frame(0.15f);
    touch.move(sliderAt(0.6f));
    EXPECT_EQ(played("coinpickup.wav"), 2u);
    touch.end();
    // Every change rewrites the slip, the projection and the meter.
    const int deposit = DashStopMath::deposit(100, control->getSlider()->getPercent());
    EXPECT_EQ(control->getSlip()->getAmountsLabel()->getString(), DepositSlip::amountsText(deposit));
    EXPECT_EQ(control->getProjectionLabel()->getString(), control->getInterestString());
    EXPECT_EQ(meter()->getCurrentPoints(), 100 - deposit);

    // Only a changed percent counts.
    const std::string slip = control->getSlip()->getAmountsLabel()->getString();
    // Setting the percent in code reports nothing, so the slip still shows the old deposit. If one
    // of the three events below were taken for a change, the slip would be rewritten for 100 %.
    control->getSlider()->setPercent(100);
    for (auto type :
         {engine::Slider::EventType::ON_SLIDEBALL_DOWN, engine::Slider::EventType::ON_SLIDEBALL_UP,
          engine::Slider::EventType::ON_SLIDEBALL_CANCEL})
        control->sliderEvent(control->getSlider(), type);
    EXPECT_EQ(control->getSlip()->getAmountsLabel()->getString(), slip);
    EXPECT_EQ(played("coinpickup.wav"), 2u);

    SoundManager::setSoundState(false);
    // Waits out the quarter second first, so that the silence can come only from the sound being
    // off.
    driver.seconds(0.3);
    touch.begin(sliderAt(0.9f));
    touch.end();
    EXPECT_EQ(played("coinpickup.wav"), 2u);
}

TEST_F(DashBank, TheSlipShowsTodayAndItsAmounts) {
    // Month and day are filled up to two digits, as 3 and 7 show.
    EXPECT_EQ(DepositSlip::dateText(2026, 3, 7), "Date: 03/07/2026");
    // The amounts are one label with six lines that must match those of the captions: cash,
    // checks, two blank lines, subtotal, total. Changing the line breaks in one label would shift
    // the figures against their captions.
    EXPECT_EQ(DepositSlip::amountsText(9), "9\n0\n\n\n9\n9");
    ASSERT_TRUE(open());
    auto* slip = bank->getSliderControl()->getSlip();
    // The expected day is fixed although this test sets no clock, so it rests on the day that the
    // fixture supplies.
    EXPECT_EQ(slip->getDateLabel()->getString(), "Date: 12/23/2026");
    EXPECT_EQ(slip->getAmountsLabel()->getString(), "0\n0\n\n\n0\n0");
    EXPECT_EQ(slip->getCaptionsLabel()->getString(), "Cash >\nChecks >\n\n\nSubtotal >\nTOTAL >");
    EXPECT_FALSE(slip->getIsSigned());
    // Without its pad a slip counts as unsigned.
    slip->removeChildByName("Signature");
    EXPECT_FALSE(bank->getSliderControl()->getIsSigned());
    // There is no pad left to colour; the check is that the call copes with that and returns.
    bank->getSliderControl()->setNoSignatureRedLine();
}

TEST_F(DashBank, TheWideBackgroundOnlyAtThreeQuarters) {
    // 720 / 960 is exactly 0.75, while the usual 540 / 960 is 0.5625. The size is set before
    // open() because the background is chosen at creation.
    driver.director().setWinSize({720, 960});
    ASSERT_TRUE(open());
    EXPECT_EQ(bank->getBackgroundFile(), "DDBankBGWide.png");
}

}  // namespace
