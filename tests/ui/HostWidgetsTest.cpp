// The host bridge's callers: the contact and message buttons, the flag waiter and the rate prompt.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/GlobalConfigs.h"
#include "engine/base/EngineThread.h"
#include "engine/input/EventListener.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/RecordingSettings.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/host/ContactButton.h"
#include "ui/widgets/host/DroidCheckDoneData.h"
#include "ui/widgets/host/DroidEmail.h"
#include "ui/widgets/host/DroidRateReminder.h"
#include "ui/widgets/host/ZovozIdoveButton.h"

namespace {

using engine::Node;
using engine::RecordingHostBridge;
using Call = RecordingHostBridge::Call;

class HostWidgets : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        testkit::WidgetTest::SetUp();
        bridge = std::make_shared<RecordingHostBridge>();
        previousBridge = engine::HostBridge::install(bridge);
    }
    void TearDown() override {
        engine::HostBridge::install(previousBridge);
        GlobalConfigs::restoreDefaults();
        testkit::WidgetTest::TearDown();
    }
    std::shared_ptr<RecordingHostBridge> bridge;
    std::shared_ptr<engine::HostBridge> previousBridge;
};

TEST_F(HostWidgets, DroidEmailForwardsEveryTextEvenEmptyOnes) {
    DroidEmail::openURLEmail("a <b@c.d>", "", "");
    DroidEmail::saveImageNamed("/tmp/x.png", nullptr);
    EXPECT_EQ(bridge->calls(), (std::vector<Call>{{"postEmail", {"a <b@c.d>", "", ""}},
                                                  {"savePictureToPhotos", {"/tmp/x.png", ""}}}));
    engine::HostBridge::install(nullptr);
    DroidEmail::openURLEmail("a", "b", "c");  // no bridge: nothing happens, nothing breaks
    DroidEmail::saveImageNamed("a", "b");
    EXPECT_EQ(bridge->calls().size(), 2u);
}

TEST_F(HostWidgets, ContactButtonMailsSupportWithTheLatestHeader) {
    GlobalConfigs::apply({{"support_email", "help@example.org"}});
    auto b =
        ContactButton::create({75.6f, 38.4f}, "Archer-Semibold.otf", {255, 255, 255}, "Help With Marlow.");
    ASSERT_NE(b, nullptr);
    b->setPosition(100, 1800);
    scene->addChild(b);
    EXPECT_NEAR(b->getContentSize().width, 75.6f, 1e-3);
    EXPECT_NEAR(b->getImageButton()->getBoundingBox().size.width, 75.6f, 1e-3);
    b->setHeader("Help with Unlock for Marlow.");
    // The picture fires on release, as a menu item does.
    EXPECT_TRUE(touch.tap({100, 1800}));
    const Call expected{"postEmail",
                        {"Marlow. Support <help@example.org>", "Help with Unlock for Marlow.",
                         "Let us know how we can help:"}};
    EXPECT_EQ(bridge->calls(), std::vector<Call>{expected});
}

TEST_F(HostWidgets, TheStripLeftOfTheContactPictureOpensOnPress) {
    auto b = ContactButton::create({80, 20}, "Archer-Semibold.otf", {255, 255, 255}, "Help");
    b->setPosition(100, 1800);
    scene->addChild(b);
    const float h = b->getContentSize().height;
    ASSERT_TRUE(touch.begin({10, 1800 + 1.5f * h}));
    EXPECT_EQ(bridge->calls().size(), 1u);  // at the press
    touch.end();
    EXPECT_EQ(bridge->calls().size(), 1u);
    EXPECT_FALSE(touch.tap({10, 1800 + 2.5f * h}));
    EXPECT_FALSE(touch.tap({3 * 80 + 5, 1800}));
    b->setVisible(false);
    EXPECT_FALSE(touch.tap({10, 1800}));
    EXPECT_FALSE(touch.tap({100, 1800}));
    EXPECT_EQ(bridge->calls().size(), 1u);
}

TEST_F(HostWidgets, MessageBubbleGlowAndTap) {
    int calls = 0;
    auto b = ZovozIdoveButton::create({108, 96}, [&](Node*) { ++calls; });
    ASSERT_NE(b, nullptr);
    b->setPosition(900, 1800);
    scene->addChild(b);
    EXPECT_NEAR(b->getBubble()->getBoundingBox().size.height, 96, 1e-3);
    EXPECT_EQ(b->getBubble()->getColor(), engine::Color3B(165, 30, 36));
    b->addGlowEffect({255, 255, 255}, {135, 120});
    b->addGlowEffect({255, 255, 255}, {135, 120});
    int glows = 0;
    for (const auto& child : b->getChildren())
        if (child.get() == b->getGlow())
            ++glows;
    EXPECT_EQ(glows, 1);
    EXPECT_EQ(b->getChildrenCount(), 3u);
    EXPECT_NEAR(b->getGlow()->getBoundingBox().size.width, 135, 1e-3);
    EXPECT_EQ(b->getGlow()->getBlendMode(), engine::BlendMode::Additive);
    EXPECT_LT(b->getGlow()->getLocalZOrder(), b->getBubble()->getLocalZOrder());

    // Dragged off: colour back, no call, the glow stays.
    ASSERT_TRUE(touch.begin({900, 1800}));
    EXPECT_EQ(b->getBubble()->getColor(), GenericButton::kPressedGrey);
    touch.move({600, 1800});
    touch.end();
    EXPECT_EQ(b->getBubble()->getColor(), engine::Color3B(165, 30, 36));
    EXPECT_EQ(calls, 0);
    EXPECT_NE(b->getGlow(), nullptr);

    EXPECT_TRUE(touch.tap({900, 1800}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->getGlow(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 2u);

    // Hidden (no message to show): its area does nothing.
    b->setVisible(false);
    EXPECT_FALSE(touch.tap({900, 1800}));
    EXPECT_EQ(calls, 1);
}

TEST_F(HostWidgets, DoneWaiterReturnsOnceTheFlagIsSet) {
    std::atomic<bool> flag{true};
    auto waiter = DroidCheckDoneData::create(&flag);
    ASSERT_NE(waiter, nullptr);
    EXPECT_TRUE(waiter->getDone());

    flag = false;
    std::atomic<bool> result{false};
    std::thread worker([&] { result = waiter->getDone(); });
    flag = true;
    worker.join();
    EXPECT_TRUE(result);

    auto none = DroidCheckDoneData::create(nullptr);
    EXPECT_FALSE(none->getDone());
}

TEST_F(HostWidgets, DoneWaiterNeverBlocksTheEngineThread) {
    driver.frame();  // the tick marks this thread as the engine thread
    if (!engine::isEngineThread())
        GTEST_SKIP() << "another thread drained the engine queue first";
    std::atomic<bool> flag{false};
    auto waiter = DroidCheckDoneData::create(&flag);
    EXPECT_FALSE(waiter->getDone());  // returns at once instead of sleeping until the flag turns
    flag = true;
    EXPECT_TRUE(waiter->getDone());
}

class RatePrompt : public HostWidgets {
  protected:
    void SetUp() override {
        HostWidgets::SetUp();
        settings = std::make_shared<engine::RecordingSettings>();
        previousSettings = engine::Settings::install(settings);
        GlobalConfigs::apply({{"store_url", "https://store.example/app"}});
    }
    void TearDown() override {
        engine::Settings::install(previousSettings);
        HostWidgets::TearDown();
    }
    std::shared_ptr<DroidRateReminder> show() {
        auto prompt = DroidRateReminder::create();
        EXPECT_NE(prompt, nullptr);
        prompt->setPosition(0, 0);
        scene->addChild(prompt, 100);
        return prompt;
    }
    std::shared_ptr<engine::RecordingSettings> settings;
    std::shared_ptr<engine::Settings> previousSettings;
};

TEST_F(RatePrompt, Layout) {
    auto prompt = show();
    // Design box 1080 by 1920: the panel is 918 by 960 in the middle.
    const auto panel = prompt->getPanel()->getBoundingBox();
    EXPECT_NEAR(panel.size.width, 918, 1e-2);
    EXPECT_NEAR(panel.size.height, 960, 1e-2);
    EXPECT_NEAR(panel.getMidX(), 540, 1e-2);
    ASSERT_EQ(prompt->getTexts().size(), 2u);
    EXPECT_EQ(prompt->getTexts()[0]->getString(), "Rate Marlow.");
    EXPECT_EQ(
        prompt->getTexts()[1]->getString(),
        "If you enjoy using Marlow, would you mind taking a moment to rate it? Thanks for your support!");
    ASSERT_EQ(prompt->getButtons().size(), 3u);
    const char* labels[] = {"Sure! Rate Marlow.", "Remind me later.", "No, thanks."};
    const float b = 0.15f * 960;
    for (int k = 0; k < 3; ++k) {
        auto& button = *prompt->getButtons()[k];
        EXPECT_EQ(button.getTitleText(), labels[k]);
        EXPECT_NEAR(button.getBoundingBox().size.height, b, 1e-2);
        if (k > 0) {
            EXPECT_NEAR(prompt->getButtons()[k - 1]->getPositionY() - button.getPositionY(), 1.1f * b, 1e-2);
        }
    }
}

TEST_F(RatePrompt, ChoicesActOnThePress) {
    struct Case {
        int button;
        bool flag;
        int counter;
        size_t storeCalls;
    };
    const Case cases[] = {{0, true, 5, 1}, {1, false, 0, 0}, {2, true, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        settings->setInt(DroidRateReminder::numUsesKey(), 5);
        settings->setBool(DroidRateReminder::kDoneKey, !c.flag);
        const int flushes = settings->flushCount();
        bridge->clear();
        auto prompt = show();
        const engine::Vec2 p = prompt->getButtons()[c.button]->getPosition();
        ASSERT_TRUE(touch.begin(p));
        // Already done at the press.
        EXPECT_EQ(settings->getBool(DroidRateReminder::kDoneKey, !c.flag), c.flag);
        EXPECT_EQ(settings->getInt(DroidRateReminder::numUsesKey(), -1), c.counter);
        EXPECT_EQ(settings->flushCount(), flushes + 1);
        EXPECT_TRUE(prompt->isDismissing());
        touch.move({10, 10});
        touch.end();
        EXPECT_EQ(bridge->calls().size(), c.storeCalls);
        if (c.storeCalls) {
            EXPECT_EQ(bridge->calls()[0], (Call{"openStorePage", {"https://store.example/app"}}));
        }
        EXPECT_FALSE(prompt->getDimLayer()->isVisible());
        const float sx = prompt->getPanel()->getScaleX(), sy = prompt->getPanel()->getScaleY();
        driver.seconds(0.2);
        EXPECT_NEAR(prompt->getPanel()->getScaleY(), 0.01f * sy, 1e-4);
        EXPECT_NEAR(prompt->getPanel()->getScaleX(), sx, 1e-4);
        driver.seconds(0.19);
        EXPECT_EQ(prompt->getParent(), scene.get());
        driver.seconds(0.02);
        EXPECT_EQ(prompt->getParent(), nullptr);
    }
}

TEST_F(RatePrompt, NothingBeneathItReacts) {
    int beneath = 0;
    auto under = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++beneath; });
    under->setButtonSize({1000, 1800});
    under->setPosition(540, 960);
    scene->addChild(under);
    auto prompt = show();
    EXPECT_TRUE(touch.tap({30, 30}));    // beside the panel, on the dim layer
    EXPECT_TRUE(touch.tap({100, 960}));  // on the panel, beside the buttons
    EXPECT_EQ(beneath, 0);
    EXPECT_FALSE(prompt->isDismissing());
    prompt->menuNoCallback(nullptr);
    driver.seconds(0.2);
    EXPECT_TRUE(touch.tap(prompt->getButtons()[1]->getPosition()));  // hidden buttons: still swallowed
    EXPECT_EQ(beneath, 0);
    EXPECT_TRUE(settings->getBool(DroidRateReminder::kDoneKey, false));
    driver.seconds(0.3);
    EXPECT_TRUE(touch.tap({540, 960}));
    EXPECT_EQ(beneath, 1);
}

TEST_F(RatePrompt, TwoFingersOnTwoChoicesMakeOneChoice) {
    auto prompt = show();
    touch.beginTogether(
        {{1, prompt->getButtons()[0]->getPosition()}, {2, prompt->getButtons()[1]->getPosition()}});
    touch.end(1);
    touch.end(2);
    EXPECT_TRUE(settings->getBool(DroidRateReminder::kDoneKey, false));
    EXPECT_EQ(bridge->calls().size(), 1u);
}

}  // namespace
