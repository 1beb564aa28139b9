// The two slide-out menus on their own.
#include <gtest/gtest.h>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/MenuItemLabel.h"
#include "shell/SoundManager.h"
#include "shell/frame/NavigationSideMenu.h"
#include "shell/frame/SettingsMenu.h"
#include "support/LogCapture.h"
#include "support/ScreenTest.h"

namespace {

// Exercises the two slide-out menus outside any full screen. Each test builds a menu, parks it
// hidden off the left edge of the running scene, then drives it by direct calls or taps and lets
// frame time pass so that a slide can finish. What is read back is visibility, x position, the
// shadow layer and the number of swipe sounds, so a slide shows both in where the panel ends and
// in how often it was heard. The layout tests compare row heights and offsets with fractions of
// the panel's own height.
class MenuWidgetsTest : public testkit::ScreenTest {
  protected:
    // The scene's child list keeps the menu alive once the local pointer is gone, so the returned
    // raw pointer is good only while that scene holds the menu. An x of -540 is one whole window
    // width to the left, and y 480 is half the height of 960.
    template <class Menu>
    Menu* park(std::shared_ptr<Menu> menu) {
        menu->setPosition(-540, 480);
        menu->setVisible(false);
        running()->addChild(menu, 5);
        return menu.get();
    }
    // Each row gets the same two pictures, so only the label tells rows apart. The callback copies
    // the pointer, not the number: the counter must outlive the menu, and null means that taps are
    // not counted.
    static std::vector<SideMenuItem> sideItems(const std::vector<std::string>& labels, int* taps = nullptr) {
        std::vector<SideMenuItem> items;
        for (const auto& l : labels)
            items.push_back({l, "HomeButtonUnselected.png", "HomeButtonSelected.png", [taps](engine::Node*) {
                                 if (taps)
                                     ++*taps;
                             }});
        return items;
    }
    static engine::Node* entry(engine::Menu* column, const std::string& name) {
        return column->getChildByName(name);
    }
    // A running total for the test, so a check made after an earlier slide has to compare with a
    // count taken just before.
    size_t swipes() const { return effectsPlayed("menuswipe.mp3"); }
};

TEST_F(MenuWidgetsTest, SideMenuRowsAndIndentation) {
    auto* menu = park(NavigationSideMenu::create(sideItems({"Home", "Accounts", "Options"})));
    const float P = menu->getContentSize().height;
    // The rows share 70% of the panel's height evenly. With three records a panel 900 high would
    // give rows of 210, and the indentation step below would be 105.
    EXPECT_NEAR(menu->getRowSize().height, 0.7f * P / 3, 1e-3);
    const float step = 0.5f * menu->getRowSize().height;
    // Aligned in one column first, so flush rows share an x and an indented row sits half a row right.
    const float flush = entry(menu->getLabelMenu(), "Home")->getPositionX();
    EXPECT_NEAR(entry(menu->getLabelMenu(), "Options")->getPositionX(), flush, 1e-3);
    EXPECT_NEAR(entry(menu->getLabelMenu(), "Accounts")->getPositionX(), flush + step, 1e-3);
    EXPECT_NEAR(entry(menu->getIconMenu(), "Accounts")->getPositionX(),
                entry(menu->getIconMenu(), "Home")->getPositionX() + step, 1e-3);
}

TEST_F(MenuWidgetsTest, SideMenuWithNoRecordsShowsTheLogoOnly) {
    // With no records there is nothing to divide the height by, yet the panel must still be built.
    // The label column has to exist too, since its child count is read without a null check.
    auto* menu = park(NavigationSideMenu::create({}));
    EXPECT_NE(menu->getChildByName("coinwickLogo"), nullptr);
    EXPECT_EQ(menu->getLabelMenu()->getChildrenCount(), 0u);
}

TEST_F(MenuWidgetsTest, SideMenuSlidesOnceAndOnlyWhenItCan) {
    auto* menu = park(NavigationSideMenu::create(sideItems({"Home"})));
    menu->hideMenu();
    EXPECT_EQ(swipes(), 0u) << "hiding a parked menu";
    menu->showMenu();
    // No frame runs between the two calls, so the second one meets a slide that has just begun and
    // must add neither a movement nor a sound.
    menu->showMenu();
    EXPECT_EQ(swipes(), 1u) << "while moving";
    driver.seconds(0.3);
    EXPECT_FALSE(menu->getIsMoving());
    EXPECT_TRUE(menu->getShadowLayer()->isVisible());
    menu->showMenu();
    EXPECT_EQ(swipes(), 1u) << "showing an open menu";
    menu->hideMenu();
    driver.seconds(0.3);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->getShadowLayer()->isVisible());
}

TEST_F(MenuWidgetsTest, HideThenShowHandsOverToTheSettingsMenu) {
    auto* side = park(NavigationSideMenu::create(sideItems({"Home"})));
    // The empty list means no extra records; the two callbacks, for help and for exit, do nothing
    // here.
    auto* settings = park(SettingsMenu::create(
        {}, [](engine::Node*) {}, [](engine::Node*) {}));
    side->hideMenuThenShowMenu(settings);
    EXPECT_FALSE(settings->isVisible()) << "a parked side menu hands over nothing";
    side->showMenu();
    driver.seconds(0.3);
    // Taken after the side menu's own opening swipe. From here one more is allowed for the whole
    // hand-over, although one panel leaves and another arrives.
    const size_t before = swipes();
    side->hideMenuThenShowMenu(settings);
    EXPECT_EQ(swipes(), before + 1) << "only the settings menu's own swipe";
    driver.seconds(0.3);
    EXPECT_FALSE(side->isVisible());
    EXPECT_LT(side->getPositionX(), 0.f);
    EXPECT_FALSE(side->getShadowLayer()->isVisible());
    EXPECT_TRUE(settings->isVisible());
    EXPECT_GT(settings->getPositionX(), 0.f);
    EXPECT_TRUE(settings->getShadowLayer()->isVisible());
}

TEST_F(MenuWidgetsTest, TouchesOnTheOpenPanel) {
    int taps = 0;
    auto* side = park(NavigationSideMenu::create(sideItems({"Home"}, &taps)));
    auto* settings = park(SettingsMenu::create(
        {}, [](engine::Node*) {}, [](engine::Node*) {}));
    for (engine::Node* menu : {static_cast<engine::Node*>(side), static_cast<engine::Node*>(settings)}) {
        SCOPED_TRACE(menu == side ? "side menu" : "settings menu");
        // The loop holds plain nodes, which is why the type is chosen again here; the settings
        // menu's version also takes a sender, and null is accepted for it.
        if (menu == side)
            side->showMenu();
        else
            settings->showMenu(nullptr);
        driver.seconds(0.3);
        // The fractions below are measured from the panel's centre, so 0.45 of the width lies
        // close to the right edge and 0.45 of the height close to the top.
        const engine::Size P = menu->getContentSize();
        // An empty part of the panel: between the logo and the rows, right of the logo.
        const engine::Vec2 empty = menu->convertToWorldSpace({0.45f * P.width, 0.33f * P.height});
        EXPECT_TRUE(touch.tap(empty)) << "taken, so nothing beneath sees it";
        driver.seconds(0.3);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_GT(menu->getPositionX(), 0.f);
        // The top-right corner closes it.
        EXPECT_TRUE(touch.tap(menu->convertToWorldSpace({0.4f * P.width, 0.45f * P.height})));
        driver.seconds(0.3);
        EXPECT_FALSE(menu->isVisible());
        // The point was turned into window coordinates while the panel was open, so this presses
        // the same spot after the panel has slid away.
        EXPECT_FALSE(touch.tap(empty)) << "a hidden menu takes nothing";
    }
    // Neither the empty spot nor the closing corner may reach the Home row, in either round.
    EXPECT_EQ(taps, 0);
}

TEST_F(MenuWidgetsTest, SettingsEntriesRowsAndExitType) {
    std::vector<SettingsMenuItem> records = {
        {"Credits", "CreditsButtonUnselected.png", "CreditsButtonSelected.png", {}},
        {"Agreements", "AgreementsButtonUnselected.png", "AgreementsButtonSelected.png", {}}};
    auto* menu = park(SettingsMenu::create(
        records, [](engine::Node*) {}, [](engine::Node*) {}));
    // Five entries belong to the menu itself and the two records are put in at positions 3 and 4,
    // which makes seven. Row height is shared among all of them: a panel 700 high gives 0.6 * 700
    // / 7 = 60.
    ASSERT_EQ(menu->getItems().size(), 7u);
    EXPECT_EQ(menu->getItems()[3].label, "Credits");
    EXPECT_EQ(menu->getItems()[4].label, "Agreements");
    EXPECT_NEAR(menu->getRowHeight(), 0.6f * menu->getContentSize().height / 7, 1e-3);

    auto* icon = menu->getIconMenu()->getChildByName("Log Out");
    ASSERT_NE(icon, nullptr);
    // The drawn width is content width times scale. Comparing that product keeps the check
    // independent of which of the two the menu changes.
    const float width = icon->getContentSize().width * icon->getScaleX();
    menu->setExitType("Change User");
    EXPECT_EQ(menu->getExitType(), "Change User");
    // The same node under a new name: the exit entry is renamed in both columns and its icon is
    // not rebuilt.
    EXPECT_EQ(menu->getIconMenu()->getChildByName("Change User"), icon);
    auto* text = dynamic_cast<engine::MenuItemLabel*>(menu->getLabelMenu()->getChildByName("Change User"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(text->getLabel())->getString(), "Change User");
    EXPECT_NEAR(icon->getContentSize().width * icon->getScaleX(), 1.1f * width, 1e-3);
    // Were the widening applied again, the icon would stand at 1.21 times its first width.
    menu->setExitType("Change User");
    EXPECT_NEAR(icon->getContentSize().width * icon->getScaleX(), 1.1f * width, 1e-3)
        << "the same text: nothing";
    // Going back multiplies the present width by 0.91 instead of restoring the first one: 1.1 *
    // 0.91 = 1.001.
    menu->setExitType("Log Out");
    EXPECT_NEAR(icon->getContentSize().width * icon->getScaleX(), 1.1f * 0.91f * width, 1e-3);
}

TEST_F(MenuWidgetsTest, SoundAndMusicEntries) {
    // Set before the menu is created, because the entries' first labels are taken from this shared
    // state.
    SoundManager::setSoundState(false);
    SoundManager::setMusicState(true);
    auto* menu = park(SettingsMenu::create(
        {}, [](engine::Node*) {}, [](engine::Node*) {}));
    EXPECT_EQ(menu->getItems()[0].label, "Sound: Off");
    EXPECT_EQ(menu->getItems()[1].label, "Music: On");
    const size_t clicks = effectsPlayed("menuclickv3.mp3");
    menu->toggleSound(menu);
    EXPECT_EQ(menu->getItems()[0].label, "Sound: On");
    EXPECT_TRUE(SoundManager::getSoundState());
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 1);
    menu->toggleSound(menu);
    EXPECT_EQ(menu->getItems()[0].label, "Sound: Off");
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 1) << "switching off is silent";

    menu->toggleMusic(menu);
    EXPECT_EQ(menu->getItems()[1].label, "Music: Off");
    menu->toggleMusic(menu);
    EXPECT_EQ(menu->getItems()[1].label, "Music: On");
    EXPECT_TRUE(audio->musicFile().empty()) << "no stored track: no music";
    // The column's children carry their entry index as tag, so 1 is the music entry. Its drawn
    // text is checked as well as the record, since a toggle has to change both.
    auto* text = dynamic_cast<engine::MenuItemLabel*>(menu->getLabelMenu()->getChildByTag(1));
    EXPECT_EQ(dynamic_cast<engine::Label*>(text->getLabel())->getString(), "Music: On");
}

TEST_F(MenuWidgetsTest, EmptyCallbacksOnlyLog) {
    auto* menu = park(SettingsMenu::create({}, {}, {}));
    // Started after the menu is built, so the messages found come from the two calls below, which
    // must log instead of calling an empty callback.
    testkit::LogCapture log;
    menu->openHelp(menu);
    menu->logOutOfAccount(menu);
    EXPECT_TRUE(log.contains("no help callback"));
    EXPECT_TRUE(log.contains("no exit callback"));
}

TEST_F(MenuWidgetsTest, ResetTipsDrips) {
    auto* menu = park(SettingsMenu::create(
        {}, [](engine::Node*) {}, [](engine::Node*) {}));
    menu->resetTips(menu);
    EXPECT_EQ(effectsPlayed("drip.wav"), 1u);
}

}  // namespace
