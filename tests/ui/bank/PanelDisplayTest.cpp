// The parent bank cards and their panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "support/WidgetTest.h"
#include "ui/widgets/bank/Panel.h"
#include "ui/widgets/bank/PanelDisplay.h"

namespace {

using engine::Node;

// Checks the bank card, a name column followed by panels with lines between, through its layout,
// its repeated layout and its touches. The size set on a card is that of the name column alone;
// the card works out its full width from the panels it holds. The fixture keeps the card made last
// and counts its taps, so every callback can be checked for its sender.
const engine::Color3B kGreen{100, 160, 67};

class PanelDisplayTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<PanelDisplay> make(std::vector<PanelData> panels,
                                       const engine::Size& column = {120, 200}) {
        auto card = PanelDisplay::create(engine::Sprite::create("ParentBankPanel.png"), "Sam", panels,
                                         [this](Node* sender) {
                                             EXPECT_EQ(sender, card_.get());
                                             ++taps;
                                         });
        // The callback compares its sender with this member, so only the card made last may be
        // tapped. A tap that reaches an earlier card fails the check.
        card_ = card;
        if (card) {
            // Setting the size lays the card out, so the panels' sizes and positions can be read
            // after this.
            card->setContentSize(column);
            card->setPosition(20, 600);
            scene->addChild(card);
        }
        return card;
    }
    std::shared_ptr<PanelDisplay> card_;
    int taps = 0;
};

TEST_F(PanelDisplayTest, PanelWidthsAndTheBackground) {
    const float W = 120;
    auto two = make({{"Balance", "$12", kGreen}, {"Goal", "$40", kGreen}});
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->getPanels().size(), 2u);
    for (const auto& p : two->getPanels()) EXPECT_FLOAT_EQ(p->getContentSize().width, 1.25f * W);
    // Positions are centres: 120 for the name, 150 for the first panel and half of the second, 75,
    // give 345.
    EXPECT_FLOAT_EQ(two->getPanels()[1]->getPositionX(), W + 1.25f * W + 0.625f * W);
    EXPECT_FLOAT_EQ(two->getFullSize().width, 3.5f * W);
    EXPECT_FLOAT_EQ(two->getFullSize().height, 200);
    EXPECT_FLOAT_EQ(two->getLines()[0]->getPositionX(), W);
    EXPECT_FLOAT_EQ(two->getLines()[0]->getContentSize().height, 0.95f * 200);

    auto three =
        make({{"Balance", "$12", kGreen}, {"Goal", "$40", kGreen}, {"Linked Account", "None", kGreen}});
    ASSERT_EQ(three->getPanels().size(), 3u);
    const auto& third = *three->getPanels()[2];
    // A third panel is not 1.25 columns wide like the others: its right edge, and with it the
    // card's full width, ends at 90 percent of the screen.
    const float end = 0.9f * UITools::getScaleScreen().width;
    EXPECT_FLOAT_EQ(third.getPositionX() + third.getContentSize().width / 2, end);
    EXPECT_FLOAT_EQ(three->getFullSize().width, end);
    EXPECT_EQ(three->getBackground()->getPosition(), engine::Vec2(0, 0));

    auto none = make({});
    EXPECT_TRUE(none->getPanels().empty());
    EXPECT_TRUE(none->getLines().empty());
    // Without panels the full width is just the name column.
    EXPECT_FLOAT_EQ(none->getFullSize().width, W);
    EXPECT_EQ(none->getMainTextStr(), "Sam");
    EXPECT_EQ(none->getMainLabel()->getString(), "Sam");
}

TEST_F(PanelDisplayTest, RelayingNeverDoublesPanelsOrLines) {
    auto card = make({{"Balance", "$12", kGreen}, {"Goal", "$40", kGreen}});
    // Every new size lays the card out again, and the panels and lines of the layout before must
    // not stay behind.
    card->setContentSize({150, 220});
    card->setContentSize({130, 210});
    EXPECT_EQ(card->getPanels().size(), 2u);
    EXPECT_EQ(card->getLines().size(), 2u);
    // The children are counted as well as the lists, because a node left over from an earlier
    // layout would show only here. The panels' own labels are not direct children, so the name is
    // the one label found.
    int panels = 0, layers = 0, labels = 0;
    for (const auto& c : card->getChildren()) {
        panels += dynamic_cast<Panel*>(c.get()) != nullptr;
        layers += dynamic_cast<engine::ColorLayer*>(c.get()) != nullptr;
        labels += dynamic_cast<engine::Label*>(c.get()) != nullptr;
    }
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(layers, 2);
    EXPECT_EQ(labels, 1);
    EXPECT_FLOAT_EQ(card->getFullSize().width, 3.5f * 130);
    EXPECT_EQ(card->getPanelData().size(), 2u);
}

TEST_F(PanelDisplayTest, AShrunkValueGrowsBackAtAWiderLayout) {
    auto panel = Panel::create({"Balance", "$1,234,567.89", kGreen});
    ASSERT_NE(panel, nullptr);
    panel->setContentSize({60, 200});
    auto* value = panel->getValueLabel();
    EXPECT_LT(value->getScaleX(), 1);
    // The text is shrunk to 90 percent of the panel's width, here 54 points.
    EXPECT_NEAR(value->getContentSize().width * value->getScaleX(), 0.9f * 60, 0.01);
    panel->setContentSize({2000, 200});
    // The scale must be worked out from the unscaled text at each layout. Starting from the shrunk
    // size would keep the value small in a wide panel.
    EXPECT_FLOAT_EQ(value->getScaleX(), 1);
    EXPECT_EQ(value->getTextColor(), engine::Color4B(100, 160, 67, 255));
    EXPECT_FLOAT_EQ(panel->getHeaderLabel()->getPositionY(), 0.215f * 200);
    EXPECT_NEAR(value->getPositionY(), -0.185f * 200, 1e-3);
    EXPECT_EQ(panel->getHeaderLabel()->getString(), "Balance");
}

TEST_F(PanelDisplayTest, TheNameColumnTakesTouches) {
    auto card = make({{"Balance", "$12", kGreen}, {"Goal", "$40", kGreen}});
    auto* bg = card->getBackground();
    // The column ends at x = 120, so 60 lies on the name and 200 on the first panel.
    const engine::Vec2 name = at(*card, 60, 100);
    const engine::Vec2 panel = at(*card, 200, 100);

    ASSERT_TRUE(touch.begin(name));
    EXPECT_EQ(bg->getColor(), engine::Color3B(27, 187, 194));
    // Only the start of a touch has to be on the name: a release over a panel still counts as a
    // tap.
    touch.end(panel);
    EXPECT_EQ(bg->getColor(), engine::Color3B::white());
    EXPECT_EQ(taps, 1);

    ASSERT_TRUE(touch.begin(name));
    // Released at 400, above the card's height of 200: the highlight goes, but no tap is counted.
    touch.end(at(*card, 60, 400));
    EXPECT_EQ(bg->getColor(), engine::Color3B::white());
    EXPECT_EQ(taps, 1);

    EXPECT_FALSE(touch.tap(panel));
    EXPECT_EQ(taps, 1);

    card->setVisible(false);
    EXPECT_FALSE(touch.tap(name));
    card->setVisible(true);
    auto list = Node::create();
    scene->addChild(list);
    // Moved without cleanup, since the same card has to go on taking touches under its new parent.
    card->removeFromParentAndCleanup(false);
    list->addChild(card);
    // The card itself stays visible here; a hidden parent must be enough to refuse the touch.
    list->setVisible(false);
    EXPECT_FALSE(touch.tap(name));
    list->setVisible(true);
    EXPECT_TRUE(touch.tap(name));
    EXPECT_EQ(taps, 2);

    // Without panels the whole card is the name column.
    auto bare = make({});
    EXPECT_TRUE(touch.tap(at(*bare, 100, 100)));
    EXPECT_EQ(taps, 3);
}

}  // namespace
