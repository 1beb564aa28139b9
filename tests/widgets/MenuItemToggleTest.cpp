/*
 * Taps a toggle made of two menu items and checks that its index has already changed when the
 * callback runs, that only the selected item is its child, and that its size follows that item.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"
#include "support/TouchInjector.h"

namespace {

// The width tells the states apart, as the toggle takes over the selected one's size.
std::shared_ptr<engine::MenuItem> state(float width) {
    auto item = engine::MenuItem::create();
    item->setContentSize({width, 40});
    return item;
}

}  // namespace

TEST(MenuItemToggleTest, FlipsBeforeTheCallbackAndShowsOneState) {
    testkit::FrameDriver driver;
    testkit::TouchInjector input;
    auto scene = driver.runEmptyScene();
    std::vector<unsigned> seen;
    // Declared before it is created, because the callback captures it by reference and reads it at
    // each tap.
    std::shared_ptr<engine::MenuItemToggle> toggle;
    auto first = state(100);
    auto second = state(60);
    toggle = engine::MenuItemToggle::createWithCallback(
        [&](engine::Node* sender) {
            EXPECT_EQ(sender, toggle.get());
            seen.push_back(toggle->getSelectedIndex());
        },
        {first, second});
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(first->getParent(), toggle.get());
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_FLOAT_EQ(toggle->getContentSize().width, 100);

    auto menu = engine::Menu::create({toggle});
    menu->setPosition(200, 200);
    scene->addChild(menu);
    EXPECT_TRUE(input.tap({200, 200}));
    EXPECT_TRUE(input.tap({200, 200}));
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
    EXPECT_EQ(first->getParent(), toggle.get());
    EXPECT_EQ(second->getParent(), nullptr);

    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedItem(), second.get());
    EXPECT_FLOAT_EQ(toggle->getContentSize().width, 60);
    toggle->setSelectedIndex(7);  // out of range: unchanged
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    toggle->setEnabled(false);
    input.tap({200, 200});
    // Still the two taps from before: neither setSelectedIndex nor a tap on the disabled toggle
    // runs the callback.
    EXPECT_EQ(seen.size(), 2u);
}
