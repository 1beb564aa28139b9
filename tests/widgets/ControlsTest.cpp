/*
 * Drives the slider, check box and video player the way a user does, with injected touches and
 * simulated frames. Each test adds its control to an empty scene, collects the control's events
 * through a listener, and compares them with the expected order. Changes made from code are
 * checked separately, since the slider and the check box report only what a touch does. Video time
 * moves with the frame driver's clock, so the tests step through a clip by seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/VideoPlayer.h"
#include "support/FrameDriver.h"
#include "support/TestClips.h"
#include "support/TestEnvironment.h"
#include "support/TouchInjector.h"

using engine::Vec2;

namespace {

class ControlsTest : public ::testing::Test {
  protected:
    // The slider and check box tests load these pictures by name, so they are written before any
    // control is created.
    void SetUp() override {
        picture("Bar.png", 200, 20, {90, 90, 90, 255});
        picture("Thumb.png", 30, 30, {255, 255, 255, 255});
        picture("ThumbPressed.png", 30, 30, {200, 200, 200, 255});
        picture("Box.png", 40, 40, {255, 255, 255, 255});
        picture("Tick.png", 30, 30, {0, 160, 0, 255});
        scene = driver.runEmptyScene();
    }

    void picture(const std::string& name, int w, int h, engine::Color4B c) {
        engine::Image image;
        ASSERT_TRUE(image.initWithColor(w, h, c));
        ASSERT_TRUE(image.saveToFile(env.assets() + name));
    }

    // Declared first and so destroyed last: the scene, the touch injector and the frame driver are
    // gone before the environment.
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    testkit::TouchInjector input;
    std::shared_ptr<engine::Scene> scene;
};

}  // namespace

TEST_F(ControlsTest, SliderFollowsTheThumbInWholePercents) {
    auto slider = engine::Slider::create("Bar.png", "Thumb.png");
    slider->loadProgressBarTexture("Bar.png");
    slider->loadSlidBallTexturePressed("ThumbPressed.png");
    slider->setPosition(300, 300);  // the bar spans x 200..400
    scene->addChild(slider);
    std::vector<int> changes;
    std::vector<engine::Slider::EventType> events;
    slider->addEventListener([&](engine::Node* s, engine::Slider::EventType e) {
        events.push_back(e);
        if (e == engine::Slider::EventType::ON_PERCENTAGE_CHANGED)
            changes.push_back(static_cast<engine::Slider*>(s)->getPercent());
    });

    // 50 of the bar's 200 units give 25 percent. The thumb event comes before the percentage
    // event, which is why ON_SLIDEBALL_DOWN is the first one in the list.
    EXPECT_TRUE(input.begin({250, 300}));  // a quarter along
    EXPECT_EQ(slider->getPercent(), 25);
    EXPECT_TRUE(slider->getRendererPressed()->isVisible());
    // 101 of 200 units is 50.5 percent, reported as 51. The next move gives 50.7, which is 51
    // again, so no second change is sent.
    input.move({301, 305});
    input.move({301.4f, 305});  // still 51: no event
    input.move({900, 300});     // past the end: 100
    input.end();
    EXPECT_EQ(changes, (std::vector<int>{25, 51, 100}));
    EXPECT_EQ(events.front(), engine::Slider::EventType::ON_SLIDEBALL_DOWN);
    EXPECT_EQ(events.back(), engine::Slider::EventType::ON_SLIDEBALL_UP);

    changes.clear();
    slider->setPercent(140);  // code: clamped, not reported
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_TRUE(changes.empty());
    slider->setEnabled(false);
    // This tap would mean 10 percent on an enabled slider; disabled, it neither takes the touch
    // nor moves from 100.
    EXPECT_FALSE(input.tap({220, 300}));
    EXPECT_EQ(slider->getPercent(), 100);
}

TEST_F(ControlsTest, CheckBoxTapTogglesThenReports) {
    auto box = engine::CheckBox::create("Box.png", "Tick.png");
    box->setPosition(100, 100);
    scene->addChild(box);
    std::vector<std::pair<engine::CheckBox::EventType, bool>> seen;
    box->addEventListener([&](engine::Node* b, engine::CheckBox::EventType e) {
        // Reads the box inside the listener to show that the state has already switched when the
        // event arrives: SELECTED comes with true, UNSELECTED with false.
        seen.emplace_back(e, static_cast<engine::CheckBox*>(b)->isSelected());
    });
    input.tap({100, 100});
    input.tap({110, 90});
    // A press alone must not toggle; the release decides, and here it happens outside the box.
    input.begin({100, 100});
    input.move({300, 300});
    input.end();  // released off the box: no change
    using E = engine::CheckBox::EventType;
    EXPECT_EQ(seen, (std::vector<std::pair<E, bool>>{{E::SELECTED, true}, {E::UNSELECTED, false}}));
    box->setEnabled(false);
    input.tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    // The listener is still attached, so the count staying at 2 shows that neither the disabled
    // tap nor this call sent an event.
    box->setSelected(true);  // code: not reported
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ControlsTest, VideoPlaysForItsLengthThenCompletes) {
    auto video = engine::VideoPlayer::create();
    video->setContentSize({400, 225});
    video->setPosition(480, 320);
    video->setKeepAspectRatioEnabled(true);
    scene->addChild(video);
    using E = engine::VideoPlayer::EventType;
    std::vector<E> events;
    video->addEventListener([&](engine::Node*, E e) { events.push_back(e); });

    // The clip lasts 2 seconds, and the waits below are measured against that length.
    EXPECT_TRUE(video->setFileName(testkit::sharedClip(2.0)));
    video->play();
    driver.seconds(1.0);
    EXPECT_TRUE(input.tap({480, 320}));  // a tap pauses
    // Longer than the whole clip, so a pause that let time run on would show as a completed video
    // instead of a position near 1.0.
    driver.seconds(5.0);
    EXPECT_TRUE(video->isPaused());
    EXPECT_NEAR(video->getCurrentTime(), 1.0, 0.02);
    input.tap({480, 320});  // and resumes
    // Brings the position to about 1.9 of 2 seconds, just short of the end; the next 0.2 carries
    // it past and completes it.
    driver.seconds(0.9);
    EXPECT_TRUE(events.back() != E::COMPLETED);
    driver.seconds(0.2);
    EXPECT_EQ(events, (std::vector<E>{E::PLAYING, E::PAUSED, E::PLAYING, E::COMPLETED}));
    EXPECT_FALSE(video->isPlaying());

    // Played again from the start; stop reports STOPPED.
    events.clear();
    video->play();
    driver.seconds(0.5);
    // Stopping half a second in reports STOPPED instead of COMPLETED and puts the position back to
    // 0.
    video->stop();
    EXPECT_EQ(events, (std::vector<E>{E::PLAYING, E::STOPPED}));
    EXPECT_FLOAT_EQ(video->getCurrentTime(), 0.f);
}

TEST_F(ControlsTest, VideoTakesOnlyHttpsOrLocalFiles) {
    struct Case {
        const char* address;
        bool asUrl, accepted;
    };
    // The order matters: the last accepted address is followed only by refused ones, so the source
    // read after the loop shows that none of them replaced it. The scheme is matched without
    // regard to case, and a space is refused even after https.
    const Case cases[] = {
        {"https://videos.example/a.mp4", true, true},
        {"HTTPS://videos.example/a.mp4", true, true},
        {"http://videos.example/a.mp4", true, false},
        {"rtsp://videos.example/a", true, false},
        {"https://videos.example/a b.mp4", true, false},
        {"lessons/intro.mp4", false, true},
        {"/data/lessons/intro.mp4", false, true},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"content://media/1", false, false},
        {"", false, false},
    };
    auto video = engine::VideoPlayer::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Web addresses and local paths go through different setters, each with its own rule:
        // setURL wants https, setFileName a plain path without a scheme.
        bool ok = c.asUrl ? video->setURL(c.address) : video->setFileName(c.address);
        EXPECT_EQ(ok, c.accepted);
    }
    // A refused address leaves the source as it was.
    EXPECT_EQ(video->getFileName(), "/data/lessons/intro.mp4");
    auto none = engine::VideoPlayer::create();
    none->play();  // no video: nothing happens
    EXPECT_FALSE(none->isPlaying());
}
