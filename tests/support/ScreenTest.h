#pragma once
// A fixture for screens built on the frame: the loopback service and the temporary stores (ServiceTest),
// a real data manager whose workers run inline, the shell's switches, the achievement pop-up queue and
// the tip manager, a 540 by 960 window on the test clock, touches and keys, a fixed today, a recording
// audio engine and browser, and an empty style file of the test's own (write another with
// writeStyles). A screen is shown through the scene manager by its title and ticked until the data
// manager has no work left.
//
//   class MyScreenTest : public testkit::ScreenTest {};
//   TEST_F(MyScreenTest, ShowsItsFrame) {
//       signIn();                                          // a current login against the service
//       service.on("getplayers", R"({"status":"success","players":[]})");
//       auto* screen = show<PlaceholderScreen>("Goals");
//       EXPECT_TRUE(offWindow().empty());
//   }
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Browser.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/scene/Scene.h"
#include "support/DataTestKit.h"
#include "support/FixedToday.h"
#include "support/FrameDriver.h"
#include "support/KeyboardInjector.h"
#include "support/ServiceTest.h"
#include "support/TouchInjector.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace testkit {

class ScreenTest : public ServiceTest {
  protected:
    ScreenTest();
    ~ScreenTest() override;
    void SetUp() override;
    void TearDown() override;

    // A current login (user "7", token "tok") with these branding fields; the service answers the
    // navigation log.
    std::shared_ptr<LoginData> signIn(const std::string& nickname = "Pat");
    // Replaces the test's style file.
    void writeStyles(const std::string& json);
    // Runs the title's row of the screen table and ticks until the switch is over and the data manager
    // has no work left (at most `maxSeconds`); the screen shown (the running scene's first child).
    engine::Node* showTitle(const std::string& title, double maxSeconds = 5.0);
    template <class Screen>
    Screen* show(const std::string& title, double maxSeconds = 5.0) {
        return dynamic_cast<Screen*>(showTitle(title, maxSeconds));
    }
    // Ticks until the data manager is idle with an empty queue and a screen's poll has seen it.
    bool settle(double maxSeconds = 5.0);
    std::shared_ptr<engine::Scene> running() { return driver.director().getRunningScene(); }
    // The screen in the running scene (its first child that is not one of the shell's own nodes).
    engine::Node* shownScreen();

    // The title of the placeholder screen shown (a screen no test registered), empty for any other.
    std::string runningTitle();
    // Whether a visible label under the running scene shows exactly this text.
    bool labelShown(const std::string& text);
    // Every visible label under `root` (the running scene by default) with its text and window box.
    struct LabelBox {
        std::string text;
        engine::Rect box;
    };
    std::vector<LabelBox> visibleLabels(engine::Node* root = nullptr);
    // Every visible sprite, label or colour layer whose window box reaches outside the window, by name
    // (or its type when unnamed) and box. Menus parked off-screen are hidden, so they are left out.
    struct OffWindow {
        std::string what;
        engine::Rect box;
        const engine::Node* node = nullptr;
    };
    std::vector<OffWindow> offWindow(engine::Node* root = nullptr, float tolerance = 1.f);
    // offWindow but for what is parked on purpose: a drawing wholly outside the window under one of the
    // listed nodes. Anything else outside, and a listed node's drawing only partly outside, stays.
    std::vector<OffWindow> offWindowExcept(const std::vector<const engine::Node*>& parkedUnder,
                                           engine::Node* root = nullptr);
    // The window box of a node (its content rectangle converted to window points; a text button's
    // centred on its position).
    static engine::Rect worldBox(const engine::Node& node);

    size_t effectsPlayed(const std::string& file) const;

    std::shared_ptr<datakit::TestDataManager> dm;
    FrameDriver driver;
    TouchInjector touch;
    KeyboardInjector keyboard;
    FixedToday today{2017, 6, 15};
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::RecordingBrowser> browser;

  private:
    std::shared_ptr<engine::Audio> previousAudio_;
    std::shared_ptr<engine::Browser> previousBrowser_;
};

}  // namespace testkit
