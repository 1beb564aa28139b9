// The transaction panel base: the type and its change flag, the "Other" box's Done, the reset, and the
// values read through the widgets' names.
#include "WizardFixture.h"
#include "core/DateManager.h"
#include "support/FixedToday.h"

namespace {

using engine::Node;
using namespace wizardkit;

// A subclass that counts its reactions to a type choice and its Next presses.
class CountingPanel : public SbSTransactionOB {
  public:
    // The base runs first, so the panel's type and change flag are already updated when the
    // reaction is counted. setType gets here through the virtual call: two setType calls in the
    // first case below give two reactions.
    void chooseType(Node* sender) override {
        SbSTransactionOB::chooseType(sender);
        ++reactions;
    }
    // Counts the press before the base acts on it, so a press is counted whatever the base then
    // does with the step.
    void nextStep(Node* sender) override {
        ++nexts;
        SbSTransactionOB::nextStep(sender);
    }
    int reactions = 0;
    int nexts = 0;
};

class PanelBaseTest : public WizardTest {
  protected:
    // A panel with one page holding a money box, a date picker and an icon grid, as the wizards do.
    std::shared_ptr<CountingPanel> make(bool widgets = true) {
        // With widgets set to false the page stays empty and `grid` is not touched, so it still
        // points to the grid of an earlier panel, if there was one.
        auto p = std::make_shared<CountingPanel>();
        EXPECT_TRUE(p->init(kSize, nullptr, SbSTransactionOB::kTeal));
        place(p);
        auto page = Node::create();
        p->addChild(page);
        if (widgets) {
            auto box = MoneyEditBox::create({300, 100}, "SaveBG.png");
            box->setName("MONEYBOX");
            page->addChild(box);
            auto picker = GenericPickerButton::create("Date", "pastdate", {}, {27, 187, 194}, {400, 100});
            picker->setSelectedOption("March 05, 2026");
            picker->setName("DATESELECT");
            page->addChild(picker);
            // The grid asks for its icons by frame name, so the sheet that holds them is loaded
            // before the grid is built.
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("CW_SpendChoiceSS.plist");
            grid = LabeledIconSelector::createWithSpriteFrames(
                {{"Toys", "SpendChoice_Toys.png", 0}, {"Other", "SpendChoice_Other.png", 0}}, 2);
            grid->setName("SCROLLER");
            page->addChild(grid);
        }
        p->setSteps({{page, "Only page", {"Item"}, {"x"}}});
        return p;
    }
    std::shared_ptr<LabeledIconSelector> grid;
};

TEST_F(PanelBaseTest, TypeChoicesOtherBoxAndReset) {
    struct Case {
        const char* name;
        std::function<void(CountingPanel&)> act;
        TransType type;
        bool changed;
        int reactions;
        int nexts;
        std::string activity;  // the grid's choice afterwards
    };
    // The returned function outlives the `text` reference it is made from, so it captures the
    // string by value.
    auto typed = [](const std::string& text) {
        return [text](CountingPanel& p) {
            p.getOtherBox()->setText(text);
            p.otherBoxCallback(p.getOtherBox());
        };
    };
    // The flag tells only whether the last choice changed the type. In the first case None to
    // Withdraw sets it, then Withdraw to Withdraw clears it, so it ends false after two reactions.
    // Done presses Next once whatever the text is, but an empty text leaves the grid's choice at
    // "Toys".
    const Case cases[] = {
        {"the same type twice",
         [](CountingPanel& p) {
             p.setType(TransType::Withdraw);
             p.setType(TransType::Withdraw);
         },
         TransType::Withdraw, false, 2, 0, "Toys"},
        {"setType on a fresh panel", [](CountingPanel& p) { p.setType(TransType::Deposit); },
         TransType::Deposit, true, 1, 0, "Toys"},
        {"a null sender", [](CountingPanel& p) { p.chooseType(nullptr); }, TransType::None, false, 1, 0,
         "Toys"},
        {"Done with an empty text", typed(""), TransType::None, false, 0, 1, "Toys"},
        {"Done with the current choice", typed("Toys"), TransType::None, false, 0, 1, "Toys"},
        {"Done with a new word", typed("Lemonade stand"), TransType::None, false, 0, 1, "Lemonade stand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new panel, so the counters start at 0 and the type at None; make()
        // also points `grid` to the new panel's grid.
        auto p = make();
        // Starts from a real choice, so a Done that must change nothing can be told from one that
        // clears the choice.
        grid->setSelectedItem("Toys");
        c.act(*p);
        EXPECT_EQ(p->getType(), c.type);
        EXPECT_EQ(p->getTypeChanged(), c.changed);
        EXPECT_EQ(p->reactions, c.reactions);
        EXPECT_EQ(p->nexts, c.nexts);
        EXPECT_EQ(grid->getSelectedItem(), c.activity);
        EXPECT_EQ(p->getActivity(), c.activity) << "word for word";
        // Takes this panel off its parent before the next case places another one.
        p->removeFromParent();
    }
}

TEST_F(PanelBaseTest, TheOtherBoxIsAHiddenChildAboveThePages) {
    auto p = make();
    auto* box = p->getOtherBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), p.get());
    EXPECT_EQ(p->getChildByName("OTHERBOX"), box);
    EXPECT_EQ(box->getLocalZOrder(), 100);
    EXPECT_FALSE(box->isVisible());

    open(*p);
    // None to Deposit sets the change flag, which the reset must then leave alone while it puts
    // the type back to None.
    p->setType(TransType::Deposit);
    // Visibility, text and state are each moved off their resting values, so the checks after the
    // reset can't pass by default.
    box->setVisible(true);
    box->setText("Lemonade");
    box->setState(BOX_STATE_DONE);
    p->resetSteps();
    EXPECT_EQ(p->getType(), TransType::None);
    EXPECT_TRUE(p->getTypeChanged()) << "the reset keeps the flag";
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(box->getState(), BOX_STATE_NONE);
}

TEST_F(PanelBaseTest, ValuesComeFromThePagesWidgetsOnly) {
    // Pins the day, because the date falls back to today when no picker is found. That fallback
    // reads "2026-07-04", unlike the picker's "March 05, 2026", so the text shows which source
    // answered.
    testkit::FixedToday today(2026, 7, 4);
    auto p = make();
    p->setAmount(12.5);
    EXPECT_DOUBLE_EQ(p->getAmount(), 12.5);
    EXPECT_EQ(p->getDate(), "March 05, 2026");
    EXPECT_EQ(p->getActivity(), "");  // nothing chosen yet

    // The same widgets straight on the panel are not found: the defaults answer.
    auto bare = make(false);
    auto box = MoneyEditBox::create({300, 100}, "SaveBG.png");
    box->setName("MONEYBOX");
    box->setAmount(7);
    bare->addChild(box);
    auto picker = GenericPickerButton::create("Date", "pastdate", {}, {27, 187, 194}, {400, 100});
    picker->setSelectedOption("March 05, 2026");
    picker->setName("DATESELECT");
    bare->addChild(picker);
    // No money box is on the page, so the 3 is stored nowhere: the box on the panel keeps its 7
    // and getAmount answers 0. Three different numbers tell the three sources apart.
    bare->setAmount(3);
    EXPECT_DOUBLE_EQ(box->getAmount(), 7);
    EXPECT_DOUBLE_EQ(bare->getAmount(), 0);
    EXPECT_EQ(bare->getDate(), "2026-07-04");
    // Without a grid the activity is "Other", whereas a grid with nothing chosen gives an empty
    // string, as checked above.
    EXPECT_EQ(bare->getActivity(), "Other");
}

}  // namespace
