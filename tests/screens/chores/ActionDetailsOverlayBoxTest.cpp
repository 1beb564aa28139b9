// The action details panel over a row of an action list: its sentences, the states it opens in, the
// two-step answer and a Yes without a handler.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "engine/scene/Label.h"
#include "screens/chores/ActionDetailsOverlayBox.h"
#include "shell/SceneManager.h"
#include "support/PanelTest.h"
#include "support/RenderProbe.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lists/DynamicListData.h"
#include "ui/widgets/lists/DynamicListItem.h"
#include "ui/widgets/lists/DynamicScrollView.h"

namespace {

// Opens the action details panel over a single list row and follows it through its states:
// undecided, approved or denied, and reset. A row supplies the name, amount and action that the
// panel shows and builds its sentences from. The panel can open undecided or straight in a mode,
// and it disables the list's scrolling while it is out. Because the state is entered only after
// the slide, the tests advance the clock before they read buttons or flags. Callers must hold on
// to the row, since the panel does not keep it alive.
class ActionDetailsTest : public testkit::PanelTest {
  protected:
    std::shared_ptr<DynamicListItem> rowOf(const std::string& who, const std::string& amount,
                                           const std::string& what) {
        DynamicListData data;
        data.id = "r1";
        data.firstText = who;
        data.secondText = amount;
        data.thirdText = what;
        auto row = DynamicListItem::create(data, engine::Size(800, 80), nullptr);
        // A non-fatal check, because the fatal gtest assertions only compile in functions
        // returning void.
        EXPECT_NE(row, nullptr);
        return row;
    }
    std::shared_ptr<ActionDetailsOverlayBox> panelOver(DynamicListItem* row,
                                                       ActionDetailsOverlayBox::Callback callback = nullptr) {
        // The callback defaults to none, which is what the bare panel in the Yes test relies on.
        return place(ActionDetailsOverlayBox::create(kSize, row, std::move(callback)));
    }
    // A list without rows, enough to see whether a panel switches scrolling off and on again.
    std::shared_ptr<DynamicScrollView> list() {
        auto l =
            DynamicScrollView::create({}, engine::Size(800, 400), engine::Size(800, 80), {"Who"}, nullptr);
        if (l)
            scene->addChild(l, 1);
        return l;
    }
    // Which of the four buttons show, in the order Approve, Decline, Yes, No.
    static std::vector<bool> buttons(const ActionDetailsOverlayBox& p) {
        return {p.getApproveButton()->isVisible(), p.getDeclineButton()->isVisible(),
                p.getYesButton()->isVisible(), p.getNoButton()->isVisible()};
    }
};

TEST_F(ActionDetailsTest, EachKindOfRowGetsItsSentence) {
    struct Case {
        std::string amount, what, key, sentence;
    };
    // Read at run time so that the expected Save sentence follows whatever brand is configured.
    const std::string bank = SceneManager::getBankBrand();
    // The Spend sentence reformats the amount: "$-3.5" loses its sign and gains a decimal to
    // become $3.50, and "lots", having no number, becomes $0.00. Withdraw repeats "$2" as given. A
    // key that is neither Approve nor Decline yields only the opening words.
    for (const auto& c : std::vector<Case>{
             {"$5.00", "Save", "Approve", "Confirm that you have helped Amy Save $5.00 at " + bank + "."},
             {"$5.00", "Give", "Approve",
              "Confirm that you have helped Amy Give $5.00 to their favorite cause."},
             {"$2", "Withdraw", "Approve", "Confirm that you have helped Amy Withdraw $2."},
             {"$-3.5", "Candy", "Approve", "Confirm that you have helped Amy Spend $3.50 on Candy."},
             {"lots", "Candy", "Approve", "Confirm that you have helped Amy Spend $0.00 on Candy."},
             {"$5.00", "Save", "Decline",
              "Are you sure? A note will be sent to Amy and this transaction will be deleted."},
             {"$5.00", "Save", "Maybe", "Confirm that you "},
         }) {
        auto row = rowOf("Amy", c.amount, c.what);
        auto panel = panelOver(row.get());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getStringFormattedFor(c.key), c.sentence) << c.what << " " << c.key;
        EXPECT_EQ(panel->getWhoLabel()->getString(), "Amy");
        // The label keeps the row's raw text, even where the sentence reformats it.
        EXPECT_EQ(panel->getAmountLabel()->getString(), c.amount);
        EXPECT_EQ(panel->getWhatLabel()->getString(), c.what);
        panel->removeFromParent();
    }
}

TEST_F(ActionDetailsTest, OpeningEntersTheModesStateJustAfterTheSlide) {
    struct Case {
        std::string mode;
        std::vector<bool> shown;
        std::string title;
        bool approved, denied;
    };
    auto row = rowOf("Ben", "$1.00", "Give");
    for (const auto& c : std::vector<Case>{
             {"deny", {false, false, true, true}, "Decline", false, true},
             {"approve", {false, false, true, true}, "Confirmation", true, false},
             {"", {true, true, false, false}, "Transaction Details", false, false},
         }) {
        SCOPED_TRACE(c.mode);
        auto panel = panelOver(row.get());
        auto l = list();
        panel->slideOutWithDisabledScrollInMode(l, c.mode);
        // Scrolling stops at once, without waiting for the slide.
        EXPECT_FALSE(l->isEnabled());
        driver.seconds(0.2);
        // At 0.2 s the panel is still sliding and neither flag may be set; by 0.4 s the mode's
        // state has been entered.
        EXPECT_FALSE(panel->getApproved() || panel->getDenied());
        driver.seconds(0.2);
        EXPECT_EQ(buttons(*panel), c.shown);
        EXPECT_EQ(panel->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(panel->getApproved(), c.approved);
        EXPECT_EQ(panel->getDenied(), c.denied);
        // The prompt belongs to the second step, so it stays hidden when the panel opens
        // undecided.
        EXPECT_EQ(panel->getPromptLabel()->isVisible(), !c.mode.empty());
        panel->slideIn();
        settle();
        EXPECT_TRUE(l->isEnabled());
        panel->removeFromParent();
    }
}

TEST_F(ActionDetailsTest, NoClosesKeepingTheChoiceAndResetStateClearsIt) {
    auto row = rowOf("Ben", "$1.00", "Give");
    auto panel = panelOver(row.get());
    panel->slideOutWithDisabledScrollInMode(list(), "");
    driver.seconds(0.5);
    // Declining is the first of two steps: it records the choice and asks for confirmation, with
    // the panel still out.
    ASSERT_TRUE(touch.tap(at(*panel->getDeclineButton(), 0, 0)));
    EXPECT_TRUE(panel->getDenied());
    EXPECT_EQ(panel->getPromptLabel()->getString(),
              "Are you sure? A note will be sent to Ben and this transaction will be deleted.");
    ASSERT_TRUE(touch.tap(at(*panel->getNoButton(), 0, 0)));
    settle();
    EXPECT_FALSE(panel->getIsOut());
    // Closing does not clear the choice, so a panel used again needs resetState to return to its
    // first step.
    EXPECT_TRUE(panel->getDenied());
    panel->resetState();
    EXPECT_FALSE(panel->getApproved() || panel->getDenied());
    EXPECT_EQ(buttons(*panel), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(panel->getTitleLabel()->getString(), "Transaction Details");
}

TEST_F(ActionDetailsTest, YesHandsThePanelToTheCallbackAndWithoutOneDoesNothing) {
    auto row = rowOf("Amy", "$4.00", "Save");
    engine::Node* handed = nullptr;
    auto panel = panelOver(row.get(), [&](engine::Node* sender) { handed = sender; });
    panel->slideOutWithDisabledScrollInMode(list(), "approve");
    driver.seconds(0.5);
    testkit::RenderProbe probe(1080, 1920);
    probe.render(*scene);
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/action-details-approve.png"));
    ASSERT_TRUE(touch.tap(at(*panel->getYesButton(), 0, 0)));
    // The handler receives the panel and not the Yes button, which lets it read the row and the
    // choice from its argument.
    EXPECT_EQ(handed, panel.get());
    // Yes leaves the panel out; closing it is up to the handler.
    EXPECT_TRUE(panel->getIsOut());
    EXPECT_EQ(panel->getItem(), row.get());
    EXPECT_TRUE(panel->getApproved());

    auto bare = panelOver(row.get());
    bare->slideOutWithDisabledScrollInMode(list(), "approve");
    driver.seconds(0.5);
    // With no callback set, Yes must neither close the panel nor lose the approval.
    bare->yesCallback(bare->getYesButton());
    driver.seconds(0.5);
    EXPECT_TRUE(bare->getIsOut());
    EXPECT_TRUE(bare->getApproved());
}

TEST_F(ActionDetailsTest, AnotherRowRefillsTheLabelsAndAGoneRowLeavesNone) {
    auto first = rowOf("Amy", "$4.00", "Save");
    auto panel = panelOver(first.get());
    {
        // This scope holds the only owner of the second row, so the row is destroyed at the
        // closing brace.
        auto second = rowOf("Ben", "$9.00", "Withdraw");
        panel->setItem(second.get());
        EXPECT_EQ(panel->getWhoLabel()->getString(), "Ben");
        EXPECT_EQ(panel->getAmountLabel()->getString(), "$9.00");
        EXPECT_EQ(panel->getItem(), second.get());
    }
    // The panel notices that its row has gone and returns null instead of a dangling pointer. It
    // does not fall back to the first row, which is still alive.
    EXPECT_EQ(panel->getItem(), nullptr);
}

}  // namespace
