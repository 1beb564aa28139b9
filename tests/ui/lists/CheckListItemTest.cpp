// Check rows: the column text rule, column widths, growth with wrapped text, and what a touch does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/CheckBox.h"
#include "support/LayoutAudit.h"
#include "support/WidgetTest.h"
#include "ui/widgets/lists/CheckListItem.h"

namespace {

using engine::Node;
using engine::Size;

class CheckListItemTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<CheckListItem> make(const std::vector<std::string>& keys,
                                        const std::vector<std::string>& values, Size size = {600, 50}) {
        CheckListData data{"r1", keys, values, {}};
        auto row = CheckListItem::create(
            data, size, [this](Node*) { ++checks; }, [this](Node*) { ++taps; });
        EXPECT_NE(row, nullptr);
        row->setPosition(540, 960);
        scene->addChild(row);
        return row;
    }
    // Each column's width: its text's box and the gap after it (0.4 of the font size), to a hundredth.
    std::vector<float> widths(const CheckListItem& row) {
        std::vector<float> out;
        for (auto* label : row.getFieldLabels())
            out.push_back(std::round(100.f * (label->getDimensions().width + 0.4f * label->getFontSize())) /
                          100.f);
        return out;
    }
    std::vector<std::string> names(const CheckListItem& row) {
        std::vector<std::string> out;
        for (auto* label : row.getFieldLabels()) out.push_back(label->getName());
        return out;
    }
    int checks = 0;
    int taps = 0;
};

TEST_F(CheckListItemTest, ColumnTextRuleByKey) {
    struct Case {
        const char* key;
        std::string value;
        std::string shown;
    };
    const Case cases[] = {
        // A chore's name is whole: its box fits it (shrinks, then cuts) only when it has no room.
        {"Chore", "Feed the ca", "Feed the ca"},
        {"Chore", "Feed the cat", "Feed the cat"},
        {"Day", "Tu", "Tu"},      // 2 bytes: whole
        {"Day", "Tuesd", "Tue"},  // cut to 3, no dots
        {"Kid", "Alexandra the Great", "Alexandra the Great"},
        {"Chore", "Lavar oé os pratos", "Lavar oé os pratos"},
        {"Day", "Mé", "Mé"},   // 3 bytes: whole
        {"Day", "Saé", "Sa"},  // byte 3 is inside "é"
    };
    for (const Case& c : cases) EXPECT_EQ(CheckListItem::textForKey(c.key, c.value), c.shown) << c.value;
}

TEST_F(CheckListItemTest, LastColumnDayGetsFieldWidthAndAFreeOneTheRest) {
    // W 600, H 50: F 42.5, Fw (600 - 150) / 3 = 150.
    auto day = make({"Kid", "Chore", "Day"}, {"Ann", "Dishes", "Monday"});
    EXPECT_EQ(widths(*day), (std::vector<float>{150, 150, 150}));
    EXPECT_EQ(day->getFieldLabels()[2]->getString(), "Mon");
    auto free = make({"Kid", "Chore", "Note"}, {"Ann", "Dishes", "x"});
    EXPECT_EQ(widths(*free), (std::vector<float>{150, 150, 600 - 42.5f - 300}));
}

TEST_F(CheckListItemTest, ALongValueIsFittedOnItsRow) {
    const std::string note = std::string(40, 'w') + " " + std::string(40, 'w') + " " + std::string(40, 'w');
    auto row = make({"Kid", "Note"}, {"Ann", note});
    // The row keeps its height and its layers cover it; the value stays on it, smaller or cut short.
    EXPECT_FLOAT_EQ(row->getContentSize().height, 50.f);
    EXPECT_FLOAT_EQ(row->getContentSize().width, 600.f);
    for (engine::ColorLayer* layer : {row->getCheckShade(), row->getTouchHighlight(), row->getBGShader()}) {
        EXPECT_FLOAT_EQ(layer->getContentSize().height, 50.f);
        EXPECT_FLOAT_EQ(layer->getContentSize().width, 600.f);
        EXPECT_FLOAT_EQ(layer->getPositionY(), -25.f);
    }
    auto* value = dynamic_cast<engine::Label*>(row->getChildByName("Note"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->getString(), note);
    EXPECT_NE(value->getDrawnString(), note);
    EXPECT_GE(value->getPositionY() - value->getContentSize().height, -25.f - 0.5f)
        << "its box ends on the row";
    // A short value is drawn as it is.
    auto shortRow = make({"Kid", "Chore", "Day"}, {"Ann", "Dishes", "Monday"});
    EXPECT_FLOAT_EQ(shortRow->getContentSize().height, 50.f);
    auto* chore = dynamic_cast<engine::Label*>(shortRow->getChildByName("Chore"));
    ASSERT_TRUE(chore);
    EXPECT_EQ(chore->getDrawnString(), chore->getString());
}

// The time-of-day icons stand after the last column: its text, however long, ends short of the first
// icon (the parent's chore rows, one icon or both), and stays on its row.
TEST_F(CheckListItemTest, TheLastColumnsTextEndsShortOfTheRowsIcons) {
    const struct {
        std::vector<std::string> icons;
        Size size;
    } cases[] = {
        {{"ChoresAMButtonActive.png"}, {486, 42}},
        {{"ChoresAMButtonActive.png", "ChoresPMButtonActive.png"}, {486, 42}},
        {{"ChoresPMButtonActive.png"}, {600, 50}},
    };
    for (const auto& c : cases) {
        CheckListData data{
            "r1", {"Kid", "Chore", "Days"}, {"Maya", "Make your bed", "M.Tu.W.Th.F.Sa.Su"}, c.icons};
        auto row = CheckListItem::create(data, c.size, nullptr, nullptr);
        ASSERT_TRUE(row);
        row->setPosition(270, 480);
        scene->addChild(row);
        ASSERT_EQ(row->getIconSprites().size(), c.icons.size());
        auto* days = dynamic_cast<engine::Label*>(row->getChildByName("Days"));
        ASSERT_TRUE(days);
        const engine::Rect ink = testkit::LayoutAudit::inkBox(*days);
        ASSERT_GT(ink.size.width, 0.f);
        const engine::Rect icon = row->getIconSprites()[0]->getBoundingBox();
        const float iconLeft = row->convertToWorldSpace({icon.getMinX(), 0}).x;
        EXPECT_LT(ink.getMaxX(), iconLeft) << c.icons.size() << " icons, row " << c.size.width;
        EXPECT_GE(ink.getMinY(), 480 - c.size.height / 2 - 0.5f) << "the text stays on its row";
    }
}

TEST_F(CheckListItemTest, TouchesOnTheRow) {
    auto row = make({"Kid", "Chore", "Day"}, {"Ann", "Dishes", "Monday"});
    const auto middle = at(*row, 0, 0);

    // A finger that travels more than half the row height is scrolling the list.
    ASSERT_TRUE(touch.begin(middle));
    EXPECT_TRUE(row->getTouchHighlight()->isVisible());
    touch.move({middle.x, middle.y + 26});
    touch.end();
    EXPECT_FALSE(row->getTouchHighlight()->isVisible());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(checks, 0);

    // Within half the height it is a tap, reported as a row tap with the check left alone.
    ASSERT_TRUE(touch.begin(middle));
    touch.move({middle.x, middle.y + 24});
    touch.end();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(row->getSelectorBubState());
    EXPECT_EQ(audio->effectFiles().back(), "menuclickv3.mp3");

    // In single-check mode the same tap toggles the check and reports a check change.
    row->setSingleCheck(true);
    EXPECT_TRUE(touch.tap(middle));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(row->getSelectorBubState());
    EXPECT_TRUE(row->getCheckShade()->isVisible());
    EXPECT_TRUE(touch.tap(middle));
    EXPECT_FALSE(row->getSelectorBubState());
    EXPECT_FALSE(row->getCheckShade()->isVisible());

    // A disabled or hidden row takes nothing.
    row->setEnabled(false);
    EXPECT_FALSE(touch.tap(middle));
    row->setEnabled(true);
    row->setVisible(false);
    EXPECT_FALSE(touch.tap(middle));
    EXPECT_EQ(checks, 2);
}

TEST_F(CheckListItemTest, TheBubbleHandlesItsOwnTouches) {
    auto row = make({"Kid", "Chore"}, {"Ann", "Dishes"});
    const auto bubble = testkit::TouchInjector::centreOf(*row->getSelectorBub());
    EXPECT_TRUE(touch.tap(bubble));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(row->getSelectorBubState());
    EXPECT_TRUE(row->getCheckShade()->isVisible());
    // setBubChecked calls nobody.
    row->setBubChecked(false);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(row->getCheckShade()->isVisible());
}

// The check bubble is a finger wide on a row tall enough for one, and never taller than its row.
TEST_F(CheckListItemTest, TheBubbleIsAFingerWideAndStaysOnItsRow) {
    const struct {
        float rowHeight;
        float side;
    } cases[] = {{30, 30}, {46, 44}, {50, 44}, {70, 0.85f * 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowHeight);
        checks = 0;
        auto row = make({"Kid", "Chore", "Day"}, {"Ann", "Dishes", "M"}, {600, c.rowHeight});
        const engine::Rect box = row->getSelectorBub()->getBoundingBox();
        EXPECT_NEAR(box.size.width, c.side, 0.01f);
        EXPECT_NEAR(box.size.height, c.side, 0.01f);
        EXPECT_GE(box.getMinY(), -c.rowHeight / 2 - 0.01f);
        EXPECT_LE(box.getMaxY(), c.rowHeight / 2 + 0.01f);
        EXPECT_GE(box.getMinX(), -300.f);
        // Its first field starts right of it.
        EXPECT_GE(row->getFieldLabels()[0]->getPositionX(), box.getMaxX());
        // A finger near its edge still checks it.
        const auto centre = testkit::TouchInjector::centreOf(*row->getSelectorBub());
        EXPECT_TRUE(touch.tap({centre.x + 0.45f * c.side, centre.y}));
        EXPECT_EQ(checks, 1);
        row->removeFromParent();
    }
}

TEST_F(CheckListItemTest, HidingAndShowingAColumnKeepsTheKeyOrder) {
    auto row = make({"Kid", "Chore", "Day"}, {"Ann", "Dishes", "Monday"});
    row->setFieldVisibleByKey("Kid", false);
    EXPECT_EQ(names(*row), (std::vector<std::string>{"Chore", "Day"}));
    EXPECT_EQ(widths(*row), (std::vector<float>{225, 225}));
    const float F = 0.85f * 50;
    EXPECT_FLOAT_EQ(row->getFieldLabels()[0]->getPositionX(), 0.6f * F - 300 + 0.75f * F);
    row->setFieldVisibleByKey("Kid", true);
    EXPECT_EQ(names(*row), (std::vector<std::string>{"Kid", "Chore", "Day"}));
    EXPECT_EQ(widths(*row), (std::vector<float>{150, 150, 150}));

    // Without the bubble the first column starts where the bubble was.
    row->setBubEnabled(false);
    row->repositionFields();
    EXPECT_FLOAT_EQ(row->getFieldLabels()[0]->getPositionX(), 0.6f * F - 300);
    EXPECT_EQ(row->getValueForKey("Chore"), "Dishes");
    EXPECT_EQ(row->getValueForKey("Colour"), "Key not found");
}

}  // namespace
