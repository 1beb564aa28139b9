// The service message box: seen per account, opening and closing, the link button, and touches only
// while it is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/MessageData.h"
#include "engine/platform/Browser.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "ui/notices/NoticeTest.h"
#include "ui/overlays/notices/ZovozIdoveBox.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

// Opens and closes the message box over a message placed in the model, with settings that record
// the message seen by each user and a browser that only notes what it is asked to open. place()
// leaves the box closed at kButton, showQC grows it towards openPoint() and hideQC or a tap on the
// header sends it back. Each way takes up to half a second: the movement is over by 0.3 s, but
// getIsShown changes only between then and 0.5 s, so the time steps decide what a check sees.
const Size kBox{756, 768};  // 0.7 by 0.4 of the design box
// The closed box's home: place() puts it here, and closing has to bring it back to exactly this
// point.
const Vec2 kButton{900, 1800};

class ZovozIdoveBoxTest : public testkit::NoticeTest {
  protected:
    void SetUp() override {
        NoticeTest::SetUp();
        browser = std::make_shared<RecordingBrowser>();
        // install returns the browser it replaces, which TearDown puts back so that later tests do
        // not write to this recorder.
        previousBrowser = Browser::install(browser);
    }
    void TearDown() override {
        Browser::install(previousBrowser);
        NoticeTest::TearDown();
    }
    // Replaces the model's message outright. The tests call it before they create the box that is
    // to show it.
    void setMessage(const std::string& id, const std::string& text, const std::string& url) {
        auto m = std::make_shared<MessageData>();
        m->id = id;
        m->message = text;
        m->url = url;
        dm->apply([&](DataModel& model) { model.message = m; });
    }
    std::shared_ptr<ZovozIdoveBox> place() {
        auto box = ZovozIdoveBox::create(kBox);
        EXPECT_NE(box, nullptr);
        box->setPosition(kButton);
        scene->addChild(box, 6);
        return box;
    }
    // Half the box's size down and to the left of the button: (900 - 378, 1800 - 384) = (522,
    // 1416). That centres the open box so that its top right corner meets the button.
    Vec2 openPoint() const { return kButton - Vec2{kBox.width / 2, kBox.height / 2}; }
    Vec2 headerPoint(const ZovozIdoveBox& box) const {
        const Rect r = box.getChildByName("qcHeader")->getBoundingBox();
        return box.convertToWorldSpace({r.getMidX(), r.getMidY()});
    }
    std::shared_ptr<RecordingBrowser> browser;
    std::shared_ptr<Browser> previousBrowser;
};

TEST_F(ZovozIdoveBoxTest, SeenIsPerAccount) {
    setMessage("m1", "Hello families", "https://example.com/news");
    auto settings = Settings::shared();
    // The key starts with the user id. The fixture signs in as 42, so this record belongs to
    // someone else.
    settings->setString("43ZovozIdoveID", "m1");
    auto other = ZovozIdoveBox::create(kBox);
    EXPECT_FALSE(other->getHasSeen()) << "another account's record does not count";
    EXPECT_TRUE(other->getIsMessage());
    settings->setString("42ZovozIdoveID", "m1");
    EXPECT_TRUE(ZovozIdoveBox::create(kBox)->getHasSeen());
    // A stored id other than the current message's counts as unseen, so a new message is announced
    // again.
    settings->setString("42ZovozIdoveID", "m0");
    EXPECT_FALSE(ZovozIdoveBox::create(kBox)->getHasSeen());

    // A message with blank text is treated as no message at all, and reports itself as seen so
    // that nothing is announced.
    for (const std::string blank : {"", " "}) {
        setMessage("m2", blank, "https://example.com");
        auto box = ZovozIdoveBox::create(kBox);
        EXPECT_TRUE(box->getHasSeen());
        EXPECT_FALSE(box->getIsMessage());
    }
    // A null message must give the same answers as a blank one.
    dm->apply([](DataModel& model) { model.message = nullptr; });
    auto none = ZovozIdoveBox::create(kBox);
    EXPECT_TRUE(none->getHasSeen());
    EXPECT_FALSE(none->getIsMessage());
}

TEST_F(ZovozIdoveBoxTest, WithoutADownloadedHeaderTheSheetsTakesTheOwnersColour) {
    setMessage("m1", "Hello families", "https://example.com/news");
    auto box = ZovozIdoveBox::create(kBox);
    ASSERT_NE(box, nullptr);
    auto* header = dynamic_cast<Sprite*>(box->getChildByName("qcHeader"));
    ASSERT_NE(header, nullptr);
    // The login's primary colour, which the base fixture sets to "200,100,50".
    EXPECT_EQ(header->getColor(), (Color3B{200, 100, 50}));
    EXPECT_NEAR(header->getBoundingBox().size.width, 0.8f * kBox.width, 0.5f);
    Node* mark = box->getChildByName("qcHeaderQ");
    ASSERT_NE(mark, nullptr);
    // The mark sits flush with the header's left edge and is centred on its height.
    EXPECT_NEAR(mark->getBoundingBox().getMinX(), header->getBoundingBox().getMinX(), 0.5f);
    EXPECT_NEAR(mark->getPositionY(), header->getBoundingBox().getMidY(), 0.5f);
}

TEST_F(ZovozIdoveBoxTest, OpeningStoresTheIdAndFlushes) {
    setMessage("m1", "Hello families", "https://example.com/news");
    auto box = place();
    // A closed box stays in the scene, so each of its children has to be hidden.
    for (const auto& child : box->getChildren()) EXPECT_FALSE(child->isVisible());
    box->showQC(openPoint());
    EXPECT_EQ(Settings::shared()->getString("42ZovozIdoveID"), "m1") << "at once";
    env.reopenStores();  // a restart keeps only what was flushed
    EXPECT_EQ(Settings::shared()->getString("42ZovozIdoveID"), "m1");
    // A newly created box reads the record back, which shows that it was stored under the key the
    // box itself looks up.
    EXPECT_TRUE(ZovozIdoveBox::create(kBox)->getHasSeen());

    // By 0.3 s the box is in place at full width with its content showing, yet it does not count
    // as shown until the second step.
    driver.seconds(0.3);
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    EXPECT_TRUE(box->getLinkMenu()->isVisible());
    EXPECT_EQ(box->getPosition(), openPoint());
    EXPECT_FLOAT_EQ(box->getBackground()->getBoundingBox().size.width, kBox.width);
    EXPECT_FALSE(box->getIsShown());
    driver.seconds(0.2);
    EXPECT_TRUE(box->getIsShown());

    // The link is the menu's first child. The tap below goes to its middle, half its content size
    // from its origin.
    auto* item = dynamic_cast<MenuItem*>(box->getLinkMenu()->getChildren().front().get());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(touch.tap(
        item->convertToWorldSpace({item->getContentSize().width / 2, item->getContentSize().height / 2})));
    EXPECT_EQ(browser->opened(), (std::vector<std::string>{"https://example.com/news"}));
}

TEST_F(ZovozIdoveBoxTest, ABlankLinkIsNeverShown) {
    // A lone space counts as no link, so the menu must stay hidden even when the rest of the
    // content appears.
    setMessage("m1", "Hello families", " ");
    auto box = place();
    EXPECT_FALSE(box->getLinkMenu()->isVisible());
    box->showQC(openPoint());
    driver.seconds(0.5);
    EXPECT_TRUE(box->getIsShown());
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    EXPECT_FALSE(box->getLinkMenu()->isVisible());
}

TEST_F(ZovozIdoveBoxTest, ASecondTapWhileGrowingIsIgnoredAndTheHeaderSendsItHome) {
    setMessage("m1", "Hello families", "https://example.com/news");
    auto box = place();
    box->showQC(openPoint());
    // Only 0.1 s into the growth, so both calls below come too early: neither the new target nor
    // the way home may take effect.
    driver.seconds(0.1);
    box->showQC({100, 100});
    box->hideQC(kButton);
    driver.seconds(0.4);
    EXPECT_EQ(box->getPosition(), openPoint());
    EXPECT_TRUE(box->getIsShown());

    // Opening may have played sounds of its own, so only the increase after this point is checked.
    const size_t sounds = audio->effectFiles().size();
    EXPECT_TRUE(touch.tap(headerPoint(*box)));
    ASSERT_EQ(audio->effectFiles().size(), sounds + 1);
    EXPECT_EQ(audio->effectFiles().back(), "menuswipe.mp3");
    EXPECT_FALSE(box->getTextLabel()->isVisible()) << "the content goes at once";
    // The box is home and its background hidden by 0.3 s, but getIsShown stays true a little
    // longer, as it lagged when opening.
    driver.seconds(0.3);
    EXPECT_EQ(box->getPosition(), kButton);
    EXPECT_FALSE(box->getBackground()->isVisible());
    driver.seconds(0.2);
    EXPECT_FALSE(box->getIsShown());
}

TEST_F(ZovozIdoveBoxTest, OnlyAShownBoxTakesTouches) {
    setMessage("m1", "Hello families", "https://example.com/news");
    int presses = 0;
    auto under = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++presses; });
    under->setButtonSize({300, 120});
    // The open box is centred on this point, so its background covers the button placed here.
    const Vec2 middle = openPoint();
    under->setPosition(middle);
    scene->addChild(under, 1);
    auto box = place();

    // Closed: nothing is claimed, not even on the header's place.
    EXPECT_FALSE(touch.tap(headerPoint(*box)));
    EXPECT_TRUE(audio->effectFiles().empty());
    box->showQC(openPoint());
    driver.seconds(0.1);
    // The box is still on its way, so the tap goes to wherever it is now. It claims touches
    // already, before getIsShown turns true.
    EXPECT_TRUE(touch.tap(box->getPosition())) << "the growing background";
    driver.seconds(0.4);
    EXPECT_TRUE(touch.tap(middle)) << "the open background";
    EXPECT_EQ(presses, 0);
    // The open box spans x 144 to 900 (522 less and plus 378). Unlike the slide-out box it has no
    // dim layer, so a tap beside it goes through.
    EXPECT_FALSE(touch.tap({10, 10})) << "beside the box";
    box->hideQC(kButton);
    driver.seconds(0.5);
    // Once the box is closed, the button beneath gets its first press.
    EXPECT_TRUE(touch.tap(middle));
    EXPECT_EQ(presses, 1);
}

}  // namespace
