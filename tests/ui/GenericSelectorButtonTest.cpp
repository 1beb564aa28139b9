// The avatar button: pictures of each image kind, its layout before and after sizing, badge
// opacities, the ring's hit box and the record it keeps.
#include <gtest/gtest.h>

#include "core/WebTextureNode.h"
#include "engine/platform/Files.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "tests/ui/SelectorTestKit.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

namespace {

using engine::Size;
using engine::Vec2;

// Adds a stored picture and a size helper to the shared selector fixture, whose avatar() records
// append their caption to chosen when selected.
class SelectorButton : public selectorkit::SelectorTest {
  protected:
    // A downloaded picture already in the writable folder, found there without a download.
    std::shared_ptr<WebTextureNode> storedPicture() {
        // create looks for a file named after this URL, so the bytes must be written under the
        // name localFileName gives for the same string.
        const std::string url = "https://pictures.test/avatars/ann.png";
        auto files = engine::Files::shared();
        const auto bytes = files->readBytes("AlertIcon.png");
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_FALSE(bytes.empty());
        EXPECT_TRUE(files->writeBytes(files->writablePath() + WebTextureNode::localFileName(url),
                                      bytes.data(), bytes.size()));
        return WebTextureNode::create(url, "ann");
    }
    // The content size ignores scaling, so this is the picture's own size and not the size it is
    // shown at.
    static Size imageSize(const GenericSelectorButton& b) {
        return b.getChildByName("image")->getContentSize();
    }
};

// The kind selects which field supplies the picture: a file name, a sprite frame name or the
// texture node. When that source yields nothing, or the kind is unknown, create returns null
// instead of a button without a picture.
TEST_F(SelectorButton, ImageKinds) {
    auto picture = storedPicture();
    ASSERT_NE(picture, nullptr);
    struct Case {
        const char* what;
        int kind;
        std::string name;
        std::shared_ptr<WebTextureNode> node;
        bool built;
        Size size;
    };
    // Read from the frame cache, so the expected value follows the artwork if the frame changes
    // size.
    const Size frameSize =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("Avatar1.png")->getOriginalSize();
    const std::vector<Case> cases{
        {"picture file", 0, "AlertIcon.png", nullptr, true, {64, 64}},
        {"sprite frame", 1, "Avatar1.png", nullptr, true, frameSize},
        {"downloaded texture", 2, "ann.png", picture, true, {64, 64}},
        {"unknown kind", 3, "AlertIcon.png", nullptr, false, {}},
        {"missing file", 0, "NoSuchPicture.png", nullptr, false, {}},
        {"missing frame", 1, "NoSuchFrame.png", nullptr, false, {}},
        {"texture kind without a node", 2, "ann.png", nullptr, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a complete record and replaces just the image fields, so a null result can
        // be put down to the picture.
        auto d = avatar("Ann");
        d.imageKind = c.kind;
        d.imageName = c.name;
        d.textureNode = c.node;
        auto b = GenericSelectorButton::create(d);
        ASSERT_EQ(b != nullptr, c.built);
        if (!b)
            continue;
        EXPECT_EQ(imageSize(*b), c.size);
        // Until setButtonSize is called, the button takes its size from the picture.
        EXPECT_EQ(b->getButtonSize(), c.size);
        EXPECT_NE(b->getChildByName("frameImage"), nullptr);
    }
}

// Offsets are fractions of the button's height. Unsized at 64: caption at 64 / 2 = 32, font 0.2 *
// 64 = 12.8, picture lowered by the same 12.8, alert badge 0.4 * 64 = 25.6 wide. The badges stay
// hidden at the centre until sizing places them.
TEST_F(SelectorButton, CaptionAndBadgesBeforeAndAfterSizing) {
    auto d = avatar("Ann");
    d.imageKind = 0;
    d.imageName = "AlertIcon.png";  // 64 by 64
    auto b = GenericSelectorButton::create(d);
    ASSERT_NE(b, nullptr);
    auto* label = b->getChildByName<engine::Label>("label");
    EXPECT_EQ(label->getString(), "Ann");
    EXPECT_EQ(label->getPosition(), Vec2(0, 32));
    EXPECT_NEAR(label->getFontSize(), 12.8f, 1e-4);
    EXPECT_EQ(b->getChildByName("image")->getPosition(), Vec2(0, -12.8f));
    EXPECT_EQ(b->getAlertIcon()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(b->getMissedIcon()->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(b->getAlertIcon()->isVisible());
    EXPECT_FALSE(b->getMissedIcon()->isVisible());
    EXPECT_NEAR(b->getAlertIcon()->getBoundingBox().size.width, 25.6f, 1e-3);

    b->setButtonSize({100, 100});
    EXPECT_EQ(b->getButtonSize(), Size(100, 100));
    // The caption's foot 4 above the ring's top (42.5), whatever the font's height.
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.f));
    // The ring is 125 high and centred at -20, so its top is 62.5 - 20 = 42.5, and 4 more gives
    // 46.5. The caption's anchor at its foot keeps this true for any font height.
    EXPECT_NEAR(label->getPositionY(), 46.5f, 1e-4);
    EXPECT_NEAR(label->getFontSize(), 20, 1e-4);
    const auto image = b->getChildByName("image")->getBoundingBox();
    EXPECT_NEAR(image.size.width, 100, 1e-3);
    EXPECT_NEAR(image.getMidY(), -20, 1e-3);
    const auto ring = b->getChildByName("frameImage")->getBoundingBox();
    EXPECT_NEAR(ring.size.width, 125, 1e-3);
    EXPECT_NEAR(ring.getMidY(), -20, 1e-3);
    // Alert at the upper right, 40 wide; missed chores at the upper left, 29 wide; both hang from the
    // ring's top.
    EXPECT_NEAR(b->getAlertIcon()->getPositionX(), 45, 1e-4);
    // 20 below the ring's top: 42.5 - 20 = 22.5, which is half the alert badge's width of 40.
    EXPECT_NEAR(b->getAlertIcon()->getPositionY(), 22.5f, 1e-4);
    EXPECT_NEAR(b->getAlertIcon()->getBoundingBox().size.width, 40, 1e-3);
    EXPECT_NEAR(b->getMissedIcon()->getPositionX(), -45, 1e-4);
    EXPECT_NEAR(b->getMissedIcon()->getPositionY(), 22.5f, 1e-4);
    EXPECT_NEAR(b->getMissedIcon()->getBoundingBox().size.width, 29, 1e-3);

    // Without the caption: picture and ring centred, caption and badges left alone.
    b->setButtonSizeNoLabel({80, 80});
    EXPECT_EQ(b->getChildByName("image")->getPosition(), Vec2(0, 0));
    EXPECT_NEAR(b->getChildByName("frameImage")->getBoundingBox().size.width, 120, 1e-3);
    EXPECT_NEAR(label->getPositionY(), 46.5f, 1e-4);
    EXPECT_NEAR(b->getAlertIcon()->getPositionX(), 45, 1e-4);
}

// setButtonOpacity fades picture, ring and caption but keeps the badges at full strength, so an
// alert stays noticeable on a dimmed avatar. setOpacity fades the badges as well.
TEST_F(SelectorButton, ButtonOpacityLeavesBadgesOpacityReachesThem) {
    auto b = GenericSelectorButton::create(avatar("Ann"));
    ASSERT_NE(b, nullptr);
    b->setButtonSize({100, 100});
    b->setAlertState(true);
    b->setButtonOpacity(155);
    for (const char* name : {"image", "frameImage", "label"})
        EXPECT_EQ(b->getChildByName(name)->getOpacity(), 155) << name;
    EXPECT_EQ(b->getAlertIcon()->getOpacity(), 255);
    EXPECT_TRUE(b->getAlertIcon()->isVisible());
    b->setOpacity(100);
    EXPECT_EQ(b->getOpacity(), 100);
    EXPECT_EQ(b->getAlertIcon()->getOpacity(), 100);
    // The missed badge is hidden at this point but still takes the opacity, so it does not appear
    // at full strength when shown later.
    EXPECT_EQ(b->getMissedIcon()->getOpacity(), 100);
    EXPECT_EQ(b->getChildByName("label")->getOpacity(), 100);
    // The two badges have separate states; showing one does not depend on the other.
    b->setMissedState(true);
    b->setAlertState(false);
    EXPECT_TRUE(b->getMissedIcon()->isVisible());
    EXPECT_FALSE(b->getAlertIcon()->isVisible());
}

// With the button at (500, 500) the ring's box is centred at (500, 480) and reaches from 417.5 to
// 542.5 in height. The point (439, 419) lies in its corner, about 86 from the centre and so
// outside the circle of radius 62.5, yet it counts as a hit: the test is against the box, not the
// round shape.
TEST_F(SelectorButton, TheRingsBoxIsTheHitArea) {
    auto b = GenericSelectorButton::create(avatar("Ann"));
    ASSERT_NE(b, nullptr);
    b->setButtonSize({100, 100});
    b->setPosition(500, 500);
    scene->addChild(b);
    // The picture spans 450..550; the ring, 1.25 times as big, 437.5..562.5, centred 20 lower.
    struct Case {
        Vec2 at;
        bool hit;
    };
    for (const auto& c : std::vector<Case>{{{500, 480}, true},
                                           {{555, 480}, true},  // outside the picture, inside the ring
                                           {{439, 419}, true},
                                           {{580, 480}, false},
                                           {{500, 560}, false},  // above the ring
                                           {{500, 400}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(b->isPointWithinBounds(c.at), c.hit);
    }
}

// An open picker silences the choice inside buttonSelected itself, so a caller need not check the
// flag. A record with no callback is selected without effect.
TEST_F(SelectorButton, SelectingCallsTheRecordsCallbackUnlessAPickerIsOpen) {
    auto b = GenericSelectorButton::create(avatar("Ann"));
    ASSERT_NE(b, nullptr);
    b->buttonSelected();
    EXPECT_EQ(chosen, std::vector<std::string>{"Ann"});
    SceneManager::setPickerOpen(true);
    b->buttonSelected();
    EXPECT_EQ(chosen.size(), 1u);
    // Lowered before the next part; otherwise the flag would stop the selection and the empty
    // callback would never be reached.
    SceneManager::setPickerOpen(false);
    auto d = avatar("Ben");
    d.callback = nullptr;
    auto silent = GenericSelectorButton::create(d);
    ASSERT_NE(silent, nullptr);
    silent->buttonSelected();
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(SelectorButton, TheButtonKeepsItsOwnCopyOfTheRecord) {
    auto d = avatar("Ann");
    auto b = GenericSelectorButton::create(d);
    ASSERT_NE(b, nullptr);
    d.caption = "Changed";
    d.callback = nullptr;
    // Edits to this local copy must not show up in the record the button holds, just as the edits
    // to d above must not.
    auto copy = b->getSelectorData();
    EXPECT_EQ(copy.caption, "Ann");
    copy.caption = "Other";
    copy.kind = "Parent";
    EXPECT_EQ(b->getSelectorData().caption, "Ann");
    EXPECT_EQ(b->getSelectorData().kind, "Player");
    // The callback was cleared in d after creation, so the call recorded here comes from the
    // button's own copy.
    b->buttonSelected();
    EXPECT_EQ(chosen, std::vector<std::string>{"Ann"});
    // The shared picture node outlives the record that named it.
    auto picture = storedPicture();
    auto withPicture = avatar("Cal");
    withPicture.imageKind = 2;
    withPicture.textureNode = picture;
    auto c = GenericSelectorButton::create(withPicture);
    // Drops the test's own reference, and the assignment below drops the one in the record. The
    // node must then be kept alive by the button.
    picture.reset();
    withPicture = GenericSelectorData{};
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->getSelectorData().textureNode, nullptr);
}

}  // namespace
