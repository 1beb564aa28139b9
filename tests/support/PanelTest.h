#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Browser.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/KeyboardInjector.h"
#include "support/WidgetTest.h"

namespace testkit {

// A fixture for slide-in panels: the widget fixture (1080 by 1920 window, recording audio, every touch
// flag down) with a recording browser, the keyboard, and a panel size and resting place shared by the
// tests: 800 by 1000 with its centre at (540, 400) while closed, so an open panel's background spans
// x 140..940 and y 400..1400 of the window.
class PanelTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        browser = std::make_shared<engine::RecordingBrowser>();
        previousBrowser = engine::Browser::install(browser);
    }
    void TearDown() override {
        engine::Browser::install(previousBrowser);
        WidgetTest::TearDown();
    }

    // Adds the panel to the scene at its closed place, above whatever the test put there before.
    template <class Panel>
    std::shared_ptr<Panel> place(std::shared_ptr<Panel> panel) {
        EXPECT_NE(panel, nullptr);
        if (panel) {
            panel->setPosition(kClosed);
            scene->addChild(panel, 5);
        }
        return panel;
    }
    // Opens (or closes) and lets the slide finish.
    void settle() { driver.seconds(0.35); }
    // A window point given relative to an open panel's centre as fractions of its size.
    static engine::Vec2 onOpen(float fx, float fy) {
        return {kClosed.x + fx * kSize.width, kClosed.y + 0.5f * kSize.height + fy * kSize.height};
    }
    // Whether one of the node's own sprites shows the picture file.
    static bool hasPicture(engine::Node& node, const std::string& file) {
        auto texture = engine::TextureCache::getInstance().getTextureForKey(file);
        if (!texture)
            return false;
        for (const auto& child : node.getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
                sprite && sprite->getTexture() == texture)
                return true;
        return false;
    }
    size_t effectsPlayed(const std::string& file) const {
        size_t n = 0;
        for (const auto& f : audio->effectFiles()) n += f == file;
        return n;
    }

    static inline const engine::Size kSize{800, 1000};
    static inline const engine::Vec2 kClosed{540, 400};

    KeyboardInjector keyboard;
    std::shared_ptr<engine::RecordingBrowser> browser;
    std::shared_ptr<engine::Browser> previousBrowser;
};

}  // namespace testkit
