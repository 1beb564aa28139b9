// The in-game menu: its geometry, its four states with the moving flag, taps on its entries and
// the sound and music toggles.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/RecordingSettings.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameMenu.h"
#include "tests/games/KitFixture.h"

using engine::Vec2;

namespace {

// The tests call the menu's methods directly or tap through `touch`. What a tap did is read back
// from `taps`, and what a request did is read from the count of click sounds.
class GameMenuTest : public kittest::KitTest {
  protected:
    // The base comes first because `driver` is inherited. The window gets its size before the
    // scene and the menus exist, since the expected positions below are all derived from 562.5 x
    // 1000.
    void SetUp() override {
        KitTest::SetUp();
        // A design box of 562.5 x 1000.
        driver.director().setWinSize({562.5f, 1000});
        scene = driver.runEmptyScene();
        settings = std::make_shared<engine::RecordingSettings>();
        // `install` hands back the store that was in place, which `TearDown` needs to restore it.
        oldSettings = engine::Settings::install(settings);
    }
    // The earlier store goes back before the base tears down, so the recording one does not stay
    // installed for the next test.
    void TearDown() override {
        engine::Settings::install(oldSettings);
        KitTest::TearDown();
    }
    std::shared_ptr<GameMenu> menu(std::vector<GameMenuPiece> pieces) {
        auto m = GameMenu::create(pieces);
        EXPECT_TRUE(m);
        scene->addChild(m, 50);
        return m;
    }
    // The callbacks only note their name. The sound and music entries do not flip a switch here,
    // so the toggle tests call `toggleSound` and `toggleMusic` themselves. The last entry has no
    // callback, for the tap that must do nothing.
    std::vector<GameMenuPiece> fourEntries() {
        return {{"Keep Playing!", [this](engine::Node*) { taps.push_back("keep"); }},
                {GameMenuPiece::soundText(true), [this](engine::Node*) { taps.push_back("sound"); }},
                {GameMenuPiece::musicText(true), [this](engine::Node*) { taps.push_back("music"); }},
                {"End Dash", nullptr}};
    }
    // This is a running total since the audio record began, so the tests compare it with 1 and
    // then 2 and not with the change since the last check.
    int clicks() const {
        const auto files = audio->effectFiles();
        return int(std::count(files.begin(), files.end(), "menuclickv3.mp3"));
    }

    std::vector<std::string> taps;
    std::shared_ptr<engine::RecordingSettings> settings;
    std::shared_ptr<engine::Settings> oldSettings;
};

}  // namespace

TEST_F(GameMenuTest, GeometryOfFourEntries) {
    auto m = menu(fourEntries());
    EXPECT_FLOAT_EQ(m->getFontSize(), 30.f);
    EXPECT_FLOAT_EQ(m->getEntrySize().height, 30.f);
    EXPECT_FLOAT_EQ(m->getEntrySize().width, 0.95f * 0.85f * 562.5f);
    EXPECT_FLOAT_EQ(m->getContentHeight(), 300.f);
    // The size adds one entry height to the content height: 300 + 30 = 330. The width is 0.85 of
    // the window, 478.125, and an entry takes 0.95 of that.
    EXPECT_EQ(m->getContentSize(), engine::Size(0.85f * 562.5f, 330.f));
    EXPECT_FLOAT_EQ(m->getTitleLabel()->getPositionY(), 500 + 150 - 30);
    EXPECT_EQ(m->getTitleLabel()->getString(), "Menu");
    EXPECT_FLOAT_EQ(m->getTitleLabel()->getFontSize(), 37.5f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* label = m->getEntryLabel(i);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getTag(), i);
        EXPECT_FLOAT_EQ(label->getPositionX(), 562.5f / 2);
        // The title stands at 620 and the rows go down by 60, which is two entry heights: 560,
        // 500, 440 and 380.
        EXPECT_FLOAT_EQ(label->getPositionY(), 620 - 60 - 60 * i);
        EXPECT_EQ(label->getTextColor(),
                  i == 0 ? engine::Color4B(85, 174, 30, 255) : engine::Color4B(150, 150, 150, 255));
    }
    EXPECT_EQ(m->getEntryLabel(4), nullptr);
    EXPECT_EQ(m->getEntryLabel(-1), nullptr);
    // 470 is the middle between the first label at 560 and the last at 380.
    EXPECT_EQ(m->getButtonMenu()->getPosition(), Vec2(562.5f / 2, 470));
    // Each button lies behind its label, 1.7 entries high.
    for (const auto& child : m->getButtonMenu()->getChildren()) {
        const engine::Rect box = child->getBoundingBox();
        EXPECT_NEAR(box.size.height, 51, 0.01);
        // A button's box is in the coordinates of the button menu, so 470 is added to compare it
        // with the labels. Tag 2 belongs at 560 - 120 = 440, which means a box centred on -30.
        EXPECT_NEAR(470 + box.getMidY(), 560 - 60 * child->getTag(), 0.01);
    }
    EXPECT_EQ(m->getChildByName("backdrop"), m->getBackdrop());
    EXPECT_EQ(m->getChildByName("containerBG"), m->getBox());
    EXPECT_FALSE(m->getBackdrop()->isVisible());
    EXPECT_FALSE(m->getItemsNode()->isVisible());
    // While the menu is closed its items wait one window width to the left.
    EXPECT_EQ(m->getItemsNode()->getPosition(), Vec2(-562.5f, 0));

    // Many entries: the font follows the entry height below the cap.
    std::vector<GameMenuPiece> many(40, GameMenuPiece("x", nullptr));
    auto big = menu(many);
    // Forty entries get 675 / 40 = 16.875 each, and the font is 0.9 of that, about 15.19, so the
    // cap of 30 no longer applies.
    EXPECT_FLOAT_EQ(big->getEntrySize().height, 0.9f * 750 / 40);
    EXPECT_FLOAT_EQ(big->getFontSize(), 0.9f * 0.9f * 750 / 40);
    auto empty = menu({});
    EXPECT_TRUE(empty);
}

TEST_F(GameMenuTest, OpensOnceClosesToTheOpeningPointAndIgnoresRequestsWhileMoving) {
    auto m = menu(fourEntries());
    const Vec2 button(500, 950);
    m->showMenu(button);
    EXPECT_TRUE(m->isMenuShown());
    EXPECT_TRUE(m->getIsMoving());
    EXPECT_EQ(m->getBox()->getPosition(), button);
    EXPECT_TRUE(m->getBox()->isVisible());
    // 0.1 s is still inside the opening movement. Together with the 0.16 s below it makes 0.26 s,
    // by which time the box has arrived.
    driver.seconds(0.1);
    m->showMenu({0, 0});
    m->hideMenu({0, 0});
    EXPECT_TRUE(m->isMenuShown());
    EXPECT_EQ(clicks(), 1);
    driver.seconds(0.16);
    EXPECT_FALSE(m->getIsMoving());
    EXPECT_EQ(m->getBox()->getPosition(), Vec2(281.25f, 500));
    const engine::Size image = m->getBox()->getContentSize();
    // The box is an image stretched to the menu's size, so its scale times the image size is
    // compared and not its content size.
    EXPECT_NEAR(m->getBox()->getScaleX() * image.width, m->getContentSize().width, 0.01);
    EXPECT_NEAR(m->getBox()->getScaleY() * image.height, m->getContentSize().height, 0.01);
    EXPECT_TRUE(m->getBackdrop()->isVisible());
    EXPECT_TRUE(m->getItemsNode()->isVisible());
    EXPECT_EQ(m->getItemsNode()->getPosition(), Vec2(0, 0));
    m->showMenu({0, 0});  // already open
    EXPECT_EQ(clicks(), 1);

    // A tap on an entry runs its callback; an entry without one does nothing.
    EXPECT_TRUE(touch.tap({281.25f, 620 - 60}));
    // This is the row of "End Dash" at 380. The tap is still taken by the menu although no
    // callback runs.
    EXPECT_TRUE(touch.tap({281.25f, 620 - 60 - 180}));
    EXPECT_EQ(taps, std::vector<std::string>{"keep"});

    // The point given here does not decide where the box goes: it shrinks back to `button`, where
    // it opened. The backdrop and the items are gone at once, while the box takes the next 0.26 s.
    m->hideMenu({10, 10});
    EXPECT_FALSE(m->isMenuShown());
    EXPECT_TRUE(m->getIsMoving());
    EXPECT_FALSE(m->getBackdrop()->isVisible());
    EXPECT_EQ(m->getItemsNode()->getPosition(), Vec2(-562.5f, 0));
    m->showMenu({0, 0});  // ignored while closing
    m->hideMenu({0, 0});
    driver.seconds(0.26);
    EXPECT_FALSE(m->getIsMoving());
    EXPECT_FALSE(m->isMenuShown());
    EXPECT_EQ(m->getBox()->getPosition(), button);
    EXPECT_FLOAT_EQ(m->getBox()->getScale(), 0.f);
    m->hideMenu({0, 0});  // already closed
    // One click for the accepted opening and one for the accepted closing. The six ignored
    // requests made no sound.
    EXPECT_EQ(clicks(), 2);

    // The menu opens again from a new point.
    m->showMenu({40, 40});
    driver.seconds(0.3);
    m->hideMenu();
    driver.seconds(0.3);
    EXPECT_EQ(m->getBox()->getPosition(), Vec2(40, 40));
}

TEST_F(GameMenuTest, TogglesFlipTheStoredSwitchesAndRelabelTheirEntries) {
    auto m = menu(fourEntries());
    // The two entries are renamed first, so the toggles cannot find them by their present text.
    // They still relabel entries 1 and 2.
    m->setElementAtIndex("Noises", 1);
    m->setElementAtIndex("Tunes", 2);
    EXPECT_EQ(m->getEntryLabel(1)->getString(), "Noises");

    m->toggleSound();
    EXPECT_FALSE(SoundManager::getSoundState());
    EXPECT_EQ(m->getEntryLabel(1)->getString(), "Sound: Off");
    // The fallback is true, so a false answer shows that the switch was really stored.
    EXPECT_EQ(settings->getBool(SoundManager::soundKey(), true), false);
    EXPECT_GE(settings->flushCount(), 1);
    m->toggleSound();
    EXPECT_TRUE(SoundManager::getSoundState());
    EXPECT_EQ(m->getEntryLabel(1)->getString(), "Sound: On");

    // The record is emptied so that the music line found below must come from the toggles.
    // Switching music back on starts the track that was passed in.
    audio->clearEvents();
    m->toggleMusic("Go Cart.mp3");
    EXPECT_FALSE(SoundManager::getMusicState());
    EXPECT_EQ(m->getEntryLabel(2)->getString(), "Music: Off");
    EXPECT_FALSE(settings->getBool(SoundManager::musicKey(), true));
    m->toggleMusic("Go Cart.mp3");
    EXPECT_TRUE(SoundManager::getMusicState());
    EXPECT_EQ(m->getEntryLabel(2)->getString(), "Music: On");
    const auto events = audio->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "music Go Cart.mp3 volume=0.10 loop=1"), events.end());
    EXPECT_EQ(m->getEntryLabel(0)->getString(), "Keep Playing!");
    EXPECT_EQ(m->getEntryLabel(3)->getString(), "End Dash");
}

TEST_F(GameMenuTest, WithoutASwitchEntryATogglesFlipsAndRelabelsNothing) {
    // "Sound:On" lacks the space of the real switch text, so it counts as an ordinary entry. The
    // stored switches flip all the same.
    auto m = menu({{"Keep Playing!", nullptr}, {"Sound:On", nullptr}, {"End", nullptr}});
    m->toggleSound();
    m->toggleMusic("Go Cart.mp3");
    EXPECT_FALSE(SoundManager::getSoundState());
    EXPECT_FALSE(SoundManager::getMusicState());
    EXPECT_EQ(m->getEntryLabel(0)->getString(), "Keep Playing!");
    EXPECT_EQ(m->getEntryLabel(1)->getString(), "Sound:On");
    EXPECT_EQ(m->getEntryLabel(2)->getString(), "End");
    // A stored "Sound: Off" entry is found just the same.
    auto off = menu({{"Sound: Off", nullptr}});
    // Sound was left off by the toggle above, so this one turns it on and the label must read
    // "Sound: On".
    off->toggleSound();
    EXPECT_EQ(off->getEntryLabel(0)->getString(), "Sound: On");
}
