/*
 * Drives the confirmation pop-up and its three-button form, then reads back their layout, colours
 * and recorded answers. The fixture's record fills in a dialog's data with callbacks that append
 * to the shared calls list, and shown takes such data through create, adding to the scene and
 * popIn. A new dialog is invisible, so popIn has to come before a tap, while tests of size or
 * letter colour can look at it straight after create. The tests step time through the driver,
 * which lets them check a dialog in the middle of its slide as well as after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/LayoutAudit.h"
#include "support/RenderProbe.h"
#include "support/WidgetTest.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/dialogs/TrilemmaDialog.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"

using engine::Node;
using engine::Vec2;

namespace {

// 1080 by 1920, so the design box is the whole window: the white box starts at 972 by 960.
class ConfirmationDialogTest : public testkit::WidgetTest {
  protected:
    ConfirmationData record(const std::string& message) {
        ConfirmationData d;
        d.title = "Make a deposit?";
        d.message = message;
        d.confirmText = "Yes";
        d.rejectText = "No";
        d.color = {10, 200, 30, 128};
        d.confirmCallback = [this](Node* sender) { calls.push_back({"confirm", sender}); };
        d.rejectCallback = [this](Node* sender) { calls.push_back({"reject", sender}); };
        return d;
    }
    // Layer 8 puts the dialog above what a test adds at a lower one, such as the button at 1 in
    // the touch test. The 0.3 s run lets the box slide in before its buttons are tapped.
    std::shared_ptr<ConfirmationDialog> shown(const ConfirmationData& d) {
        auto dialog = ConfirmationDialog::create(d);
        scene->addChild(dialog, 8);
        dialog->popIn(nullptr);
        driver.seconds(0.3);
        return dialog;
    }
    // Six characters a word, the last one a space, so the text can wrap anywhere between words.
    static std::string words(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "money ";
        return text;
    }
    // A button's own origin is its centre.
    static Vec2 centreOf(const Node& button) { return button.convertToWorldSpace({0, 0}); }

    // Records which callback ran and with which sender. The pointer is for comparing with a live
    // node and owns nothing.
    struct Call {
        std::string what;
        Node* sender;
    };
    std::vector<Call> calls;
};

}  // namespace

TEST_F(ConfirmationDialogTest, MessageFitsByGrowingTheBoxThenShrinkingTheType) {
    struct Case {
        const char* name;
        int words;
        bool grows, shrinks;
    };
    const Case cases[] = {
        {"fits at once", 6, false, false},
        {"grows the box", 60, true, false},
        {"grows to the limit, then shrinks the type", 500, true, true},
        {"never fits: stops at the smallest type", 20000, true, true},
    };
    const float designH = 1920.f;
    // The dialogs are not added to the scene here: create alone has to choose the box height and
    // the type size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = ConfirmationDialog::create(record(words(c.words)));
        ASSERT_TRUE(dialog);
        const engine::Size white = dialog->getBGWhiteSize();
        EXPECT_FLOAT_EQ(white.width, 972.f);
        // One step is 0.025 * 1920 = 48, so the box may be 960, 1008, 1056 and so on. The division
        // need not come out exact in floats, hence the small tolerance on the rounding.
        const float steps = (white.height - 960.f) / (0.025f * designH);
        EXPECT_NEAR(steps, std::round(steps), 1e-3) << "grows in steps of 2.5 % of the design height";
        EXPECT_LT(white.height, 0.8f * designH);
        EXPECT_EQ(white.height > 960.f, c.grows);
        EXPECT_EQ(dialog->getFontScale() < 1.f, c.shrinks);
        EXPECT_GE(dialog->getFontScale(), ConfirmationDialog::kMinFontScale - 1e-4f);
        if (c.shrinks) {
            // Shrinking starts only when the box can grow no more. Eleven steps give 960 + 528 =
            // 1488; a twelfth would reach 1536, which is 0.8 of 1920 and no longer below the
            // limit.
            EXPECT_FLOAT_EQ(white.height, 960.f + 11 * 0.025f * designH);
        }
        const float fit = dialog->getMessageLabel()->getContentSize().height;
        // 20000 words cannot fit even at the smallest type, so that case checks that the scale has
        // stopped at its lower bound and not that the text fits.
        if (c.words < 20000) {
            EXPECT_LE(fit, dialog->calculateBodyHeight());
        } else {
            EXPECT_NEAR(dialog->getFontScale(), ConfirmationDialog::kMinFontScale, 1e-4f);
        }
        const float underline = dialog->getUnderline()->getContentSize().width;
        // The underline follows the title's width while the box has its first size, and takes
        // three quarters of the grey box once it has grown.
        if (c.grows) {
            EXPECT_FLOAT_EQ(underline, 0.75f * dialog->getBGGraySize().width);
        } else {
            EXPECT_FLOAT_EQ(underline, dialog->getTitleLabel()->getContentSize().width);
        }
        EXPECT_FALSE(dialog->isVisible());
    }
}

// A confirmation is one of the app's panels: its box is the slide-in overlays' sheet stretched over the
// whole box (no plain grey box in a white rim), and its words read on it.
TEST_F(ConfirmationDialogTest, TheBoxIsTheOverlaysSheet) {
    auto dialog = shown(record("Put $5.00 into savings?"));
    Node* box = dialog->getBGWhite();
    ASSERT_NE(box, nullptr);
    // Made just for its texture. The search below compares texture pointers, so it relies on two
    // sprites of the same file sharing one texture.
    const auto overlaySheet = engine::Sprite::create(OverlayBox::kBackgroundFile);
    ASSERT_NE(overlaySheet, nullptr);
    const engine::Sprite* sheet = nullptr;
    for (const auto& child : box->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            sprite && sprite->getTexture() == overlaySheet->getTexture())
            sheet = sprite;
    ASSERT_NE(sheet, nullptr) << "the box draws the overlays' sheet";
    // The size as drawn is the content size times the scale, and it has to match the box in both
    // directions to within half a point.
    EXPECT_NEAR(sheet->getContentSize().width * sheet->getScaleX(), dialog->getBGWhiteSize().width, 0.5f);
    EXPECT_NEAR(sheet->getContentSize().height * sheet->getScaleY(), dialog->getBGWhiteSize().height, 0.5f);
    // Walks the whole tree under the box. It is a std::function because the lambda has to call
    // itself by name. A colour layer counts as a plain box from half the box's width and a quarter
    // of its height, so smaller ones pass.
    std::function<void(Node&)> noPlainBox = [&](Node& node) {
        EXPECT_EQ(dynamic_cast<engine::ColorLayer*>(&node) != nullptr &&
                      node.getContentSize().width >= 0.5f * dialog->getBGWhiteSize().width &&
                      node.getContentSize().height >= 0.25f * dialog->getBGWhiteSize().height,
                  false)
            << "a plain box under the words";
        for (const auto& child : node.getChildren()) noPlainBox(*child);
    };
    noPlainBox(*box);
    // The probe and the audit are given the same size as the window.
    testkit::RenderProbe probe(1080, 1920);
    testkit::LayoutAudit audit(*scene, {1080, 1920});
    audit.checkContrast(probe);
    for (const auto& fault : audit.faults())
        EXPECT_NE(fault.kind, testkit::LayoutAudit::Kind::Contrast) << fault.describe();
}

TEST_F(ConfirmationDialogTest, HighlightsColourTheFirstOccurrenceByLetter) {
    auto d = record("Zoë saves $5.00 on 2026-12-01, then $5.00 more");
    // "absent" does not occur in the message: it must colour nothing and leave the other two
    // highlights in place.
    d.highlights = {"$5.00", "2026-12-01", "absent"};
    auto dialog = ConfirmationDialog::create(d);
    ASSERT_TRUE(dialog);
    engine::Label* label = dialog->getMessageLabel();
    const engine::Color3B accent{10, 200, 30};
    // A letter without a sprite counts as white, so a position such as the space at 15 can be
    // asked for without a null check.
    auto colourAt = [&](int i) {
        engine::Sprite* letter = label->getLetter(i);
        return letter ? letter->getColor() : engine::Color3B::white();
    };
    // "ë" is two bytes but one letter: "$" is letter 10.
    EXPECT_EQ(colourAt(2), engine::Color3B::white());
    EXPECT_EQ(colourAt(8), engine::Color3B::white());
    for (int i = 10; i < 15; ++i) EXPECT_EQ(colourAt(i), accent) << i;
    EXPECT_EQ(colourAt(15), engine::Color3B::white());
    // The date's ten characters are letters 19 to 28, and the comma after them is 29.
    for (int i = 19; i < 29; ++i) EXPECT_EQ(colourAt(i), accent) << i;
    for (int i = 36; i < 41; ++i)  // the second "$5.00"
        EXPECT_EQ(colourAt(i), engine::Color3B::white()) << i;
    // The alpha belongs to the underline only.
    EXPECT_EQ(dialog->getUnderline()->getOpacity(), 128);
    EXPECT_EQ(dialog->getUnderline()->getColor(), accent);
    EXPECT_EQ(label->getLetter(10)->getOpacity(), 255);
}

TEST_F(ConfirmationDialogTest, EachPopInTakesOneAnswerAndHidesAQuarterSecondLater) {
    auto dialog = shown(record("Deposit $5.00?"));
    GenericButton* confirm = dialog->getConfirmButton();
    GenericButton* reject = dialog->getRejectButton();
    EXPECT_GT(confirm->getPositionY(), reject->getPositionY());

    EXPECT_TRUE(touch.tap(centreOf(*confirm)));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "confirm");
    // The callback gets the dialog as its sender, not the button that was tapped.
    EXPECT_EQ(calls[0].sender, dialog.get());
    // A second tap while sliding out, or a reject after the confirm: nothing more.
    driver.seconds(0.05);
    // The result is not checked, since the button may have moved. The two direct calls after it
    // skip the hit test, so it is the dialog that has to turn a second answer away.
    touch.tap(centreOf(*confirm));
    reject->buttonSelected();
    confirm->buttonSelected();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    // With the 0.05 s before it this makes 0.3 s, just past the quarter second after which the
    // dialog hides.
    driver.seconds(0.25);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->getBlackBG()->isVisible());

    // Shown again, it answers again.
    dialog->popIn(nullptr);
    driver.seconds(0.3);
    EXPECT_TRUE(touch.tap(centreOf(*reject)));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].what, "reject");
    EXPECT_EQ(calls[1].sender, dialog.get());
}

TEST_F(ConfirmationDialogTest, EmptyCallbackIsLoggedNotACrash) {
    auto d = record("Deposit?");
    // Replaces the callback that record set with an empty one. The tap must still be claimed and
    // the dialog must still close.
    d.confirmCallback = nullptr;
    auto dialog = shown(d);
    EXPECT_TRUE(touch.tap(centreOf(*dialog->getConfirmButton())));
    EXPECT_TRUE(calls.empty());
    driver.seconds(0.3);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ConfirmationDialogTest, NothingBeneathAShownDialogGetsATouch) {
    int beneath = 0;
    auto under = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++beneath; });
    under->setButtonSize({300, 100});
    under->setPosition(540, 1800);  // on the backdrop, above the white box
    scene->addChild(under, 1);
    auto dialog = shown(record("Deposit?"));

    // The tap is claimed either way, so the count for the button beneath is what shows who took
    // it.
    EXPECT_TRUE(touch.tap({540, 1800}));  // taken by the pop-up
    EXPECT_EQ(beneath, 0);
    // Starts the slide-out without a tap. After 0.1 s the dialog still blocks; after 0.4 s in all
    // it is hidden and the same point reaches the button.
    dialog->getRejectButton()->buttonSelected();
    driver.seconds(0.1);
    touch.tap({540, 1800});  // still sliding out: still blocked
    EXPECT_EQ(beneath, 0);
    driver.seconds(0.3);
    touch.tap({540, 1800});
    EXPECT_EQ(beneath, 1);
}

TEST_F(ConfirmationDialogTest, TrilemmaThirdButtonStaysUpAndRestsAfterATap) {
    // Declared before the dialog because the third callback refers to it, so it outlives the local
    // pointer.
    std::vector<Node*> thirdSenders;
    auto dialog = TrilemmaDialog::create(record("Link which account?"), "Later",
                                         [&](Node* s) { thirdSenders.push_back(s); }, {30, 60, 200});
    ASSERT_TRUE(dialog);
    scene->addChild(dialog);
    dialog->popIn(nullptr);
    driver.seconds(0.3);
    GenericButton* third = dialog->getThirdButton();
    ASSERT_TRUE(third);
    EXPECT_LT(third->getPositionY(), dialog->getRejectButton()->getPositionY());
    EXPECT_LT(dialog->getRejectButton()->getPositionY(), dialog->getConfirmButton()->getPositionY());
    // 0.048 * 1920 = 92.16, and three times that puts the reject button at 276.48.
    EXPECT_FLOAT_EQ(dialog->rejectButtonY(), 3.f * 0.048f * 1920.f);
    EXPECT_EQ(third->getButtonColor(), (engine::Color3B{30, 60, 200}));

    EXPECT_TRUE(touch.tap(centreOf(*third)));
    EXPECT_TRUE(touch.tap(centreOf(*third)));  // within 0.25 s: ignored
    // The second tap was claimed but did not run the callback, so the rest after a tap blocks the
    // answer and not the touch.
    ASSERT_EQ(thirdSenders.size(), 1u);
    // Here the sender is the button itself, unlike confirm and reject, which pass the dialog.
    EXPECT_EQ(thirdSenders[0], third);
    driver.seconds(0.3);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(touch.tap(centreOf(*third)));
    EXPECT_EQ(thirdSenders.size(), 2u);
    EXPECT_TRUE(calls.empty());

    // Taps on the third button do not use up the single answer, so confirm still works after them.
    EXPECT_TRUE(touch.tap(centreOf(*dialog->getConfirmButton())));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sender, dialog.get());
}
