// The list picker sheet: its box on narrow and wide windows, what "Done!" hands back after a preset,
// and options that cannot be emptied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ColorLayer.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/ListPickerDroid.h"
#include "ui/widgets/pickers/ListPickerManager.h"

using namespace engine;

namespace {

// The order matters: "Allowance" comes first and is therefore what an unknown preset falls back
// to.
const std::vector<std::string> kNotes = {"Allowance", "Chores", "Gift", "Birthday"};

// Keeps the current sheet in `manager_`, because both the callback and done() go through it. A
// test that calls make() again replaces it, and the callback then expects the newer sheet as
// sender.
class ListPickerManagerTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<ListPickerManager> make(const std::vector<std::string>& options = kNotes) {
        auto manager = ListPickerManager::create(
            [this](Node* sender) {
                EXPECT_EQ(sender, manager_.get());
                picked.push_back(manager_->getSelectedOption());
            },
            {27, 187, 194}, options);
        manager_ = manager;
        if (manager)
            scene->addChild(manager, 1000);
        return manager;
    }
    void done() {
        // The button's position is in the sheet's coordinates, so it is converted to a window
        // point for the tap.
        auto* button = manager_->getDoneButton();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(touch.tap(manager_->convertToWorldSpace(button->getPosition())));
    }
    std::shared_ptr<ListPickerManager> manager_;
    std::vector<std::string> picked;
};

// Width divided by height decides. Both narrow windows have 0.5625 and get 0.4 of the height, 384
// of 960 for the first. The window of 1200 by 1920 has 0.625 and already gets 0.25, which is 480.
TEST_F(ListPickerManagerTest, TheBoxIsShorterOnRelativelyWideWindows) {
    const struct {
        Size window;
        float share;
    } cases[] = {{{540, 960}, 0.4f}, {{1080, 1920}, 0.4f}, {{1200, 1920}, 0.25f}, {{1920, 1080}, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
        // Set before make(), so that the sheet is laid out for this window.
        driver.director().setWinSize(c.window);
        auto manager = make();
        ASSERT_TRUE(manager);
        EXPECT_FALSE(manager->isVisible()) << "made hidden";
        const Size box = manager->getWhiteBox()->getContentSize();
        EXPECT_FLOAT_EQ(box.width, c.window.width);
        EXPECT_FLOAT_EQ(box.height, c.share * c.window.height);
        EXPECT_FLOAT_EQ(manager->getDoneBar()->getPositionY(), box.height);
        EXPECT_FLOAT_EQ(manager->getDoneBar()->getContentSize().height, 0.11f * c.window.height);
        EXPECT_EQ(manager->getListPicker()->getContentSize().height, box.height);
        EXPECT_TRUE(manager->getDoneButton()->getDarken());
        manager->removeFromParent();
    }
}

TEST_F(ListPickerManagerTest, AnUnknownPresetFallsBackToTheFirstOption) {
    auto manager = make();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->getSelectedOption(), "") << "nothing preset or chosen yet";
    manager->setSelectedOption("Gift");
    EXPECT_EQ(manager->getSelectedOption(), "Gift");
    EXPECT_EQ(manager->getListPicker()->getSelectedOption(), "Gift");

    // An unknown name doesn't keep the earlier "Gift"; it selects the first option, and "Done!"
    // then hands back that one.
    manager->setSelectedOption("Lottery");
    EXPECT_EQ(manager->getSelectedOption(), "Allowance");
    manager->openPicker();
    EXPECT_TRUE(manager->isVisible());
    // Gives the sheet time to come up before its button is tapped.
    driver.seconds(0.6);
    done();
    EXPECT_FALSE(manager->isVisible());
    EXPECT_EQ(picked, (std::vector<std::string>{"Allowance"}));
}

TEST_F(ListPickerManagerTest, AnEmptyListKeepsTheOldOptions) {
    auto manager = make();
    ASSERT_TRUE(manager);
    // An empty list is ignored by the sheet and its inner list alike, so the two stay in step.
    manager->setOptions({});
    EXPECT_EQ(manager->getOptions(), kNotes);
    EXPECT_EQ(manager->getListPicker()->getOptions(), kNotes);

    const std::vector<std::string> out = {"Toys", "Games"};
    manager->setSelectedOption("Chores");
    manager->setOptions(out);
    EXPECT_EQ(manager->getListPicker()->getOptions(), out);
    EXPECT_EQ(manager->getSelectedOption(), "Chores") << "the selection stays until a preset or Done!";
    manager->setSelectedOption("Games");
    manager->openPicker();
    driver.seconds(0.6);
    done();
    EXPECT_EQ(picked, (std::vector<std::string>{"Games"}));

    // Made directly, without make(), since it needs neither a callback nor a place in the scene.
    // With no first option to fall back to, a preset leaves the selection empty.
    auto none = ListPickerManager::create(nullptr, {0, 0, 0}, {});
    ASSERT_TRUE(none) << "a sheet without options still opens and closes";
    none->setSelectedOption("Gift");
    EXPECT_EQ(none->getSelectedOption(), "");
}

}  // namespace
