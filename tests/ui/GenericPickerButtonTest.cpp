// The picker button: the bottom panel it opens, the shared picker-open flag, what it writes back
// for each picker type, and what a tap on the open panel does.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PickerTestKit.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "support/FixedToday.h"
#include "support/LayoutAudit.h"
#include "support/RenderProbe.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/DatePickerDroid.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/ListPickerDroid.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;

// The colour handed to each button at creation. The done bar and "Done!" keep it even after
// setButtonColor changes the main button.
const Color3B kGreen{0, 120, 70};
const Color3B kBlue{0, 144, 170};
// The order matters: "Mom" is what a picker reports when nothing is held, and "Uncle", at index 3,
// is reached by dragging three rows.
const std::vector<std::string> kPeople{"Mom", "Dad", "Aunt", "Uncle", "Other"};

// Builds the button in its two variants and taps it through simulated touches. Closing leaves the
// picker-open flag set for 0.2 s, so a test that opens a second panel must first advance the
// driver past that.
class PickerButton : public testkit::WidgetTest {
  protected:
    // Without a host the panel's parts become children of the button itself, which is why the
    // tests look them up on it.
    std::shared_ptr<GenericPickerButton> plain(const std::string& type, Vec2 at = {540, 1500}) {
        auto b = GenericPickerButton::create("Pick one", type, kPeople, kGreen, Size(500, 100));
        b->setPosition(at);
        scene->addChild(b, 3);
        return b;
    }
    // With a host the panel's parts and "Done!" are added to that node, so lookups go through the
    // host and not the button.
    std::shared_ptr<GenericPickerButton> hosted(const std::string& type, Node* host) {
        auto b = GenericPickerButton::create(host, "Pick one", type, kPeople, kGreen, Size(500, 100));
        b->setPosition(540, 1500);
        host->addChild(b, 3);
        return b;
    }
    // Both buttons have their origin at their centre, so the local point (0, 0) is a tap in the
    // middle. The result tells whether the touch was claimed.
    bool tapMain(GenericPickerButton& b) { return touch.tap(at(*b.getMainButton(), 0, 0)); }
    bool tapDone(GenericPickerButton& b) { return touch.tap(at(*b.getDoneButton(), 0, 0)); }
    static Node* piece(Node& host, const char* name) { return host.getChildByName(name); }
};

TEST_F(PickerButton, CreationAndTheClosedState) {
    auto b = plain("list");
    EXPECT_EQ(b->getContentSize(), Size(500, 100));
    EXPECT_EQ(b->getMainButton()->getText(), "Pick one");
    EXPECT_EQ(b->getMainButton()->getLocalZOrder(), -1);
    EXPECT_TRUE(b->getMainButton()->getDarken());
    EXPECT_EQ(b->getDoneButton()->getText(), "Done!");
    EXPECT_FALSE(b->getDoneButton()->isVisible());
    EXPECT_EQ(b->getDoneButton()->getParent(), b.get());
    EXPECT_EQ(b->getDoneButton()->getLocalZOrder(), 10);
    EXPECT_TRUE(b->getDoneButton()->getDarken());
    EXPECT_EQ(b->getSelectedOption(), "");

    auto host = Node::create();
    scene->addChild(host);
    auto h = hosted("list", host.get());
    EXPECT_EQ(h->getDoneButton()->getParent(), host.get());
    EXPECT_EQ(h->getDoneButton()->getLocalZOrder(), 5);
    EXPECT_FALSE(h->getDoneButton()->getDarken());
}

// The flag and the main button's own enabled state are separate locks. The flag stops other fields
// from opening, the disabled button stops its own field, and both are released together after the
// delay.
TEST_F(PickerButton, TheFlagBlocksEveryOtherFieldWhileOpenAndForAFifthOfASecondAfter) {
    auto a = plain("list", {540, 1500});
    auto b = plain("list", {540, 1300});
    ASSERT_TRUE(tapMain(*a));
    EXPECT_TRUE(SceneManager::getPickerOpen());
    EXPECT_TRUE(a->isPickerShowing());
    EXPECT_FALSE(a->getMainButton()->getButtonEnabled());
    // Called directly, without a touch, so the refusal has to come from openPicker itself and not
    // from the panel covering the other button.
    b->openPicker(nullptr);
    EXPECT_FALSE(b->isPickerShowing());

    ASSERT_TRUE(tapDone(*a));
    EXPECT_FALSE(a->isPickerShowing());
    EXPECT_TRUE(SceneManager::getPickerOpen());
    // 0.15 s is inside the 0.2 s delay. The further 0.06 s below makes 0.21 s, just past it.
    driver.seconds(0.15);
    tapMain(*b);
    EXPECT_FALSE(b->isPickerShowing());
    EXPECT_FALSE(tapMain(*a));  // its own button is still off
    driver.seconds(0.06);
    EXPECT_FALSE(SceneManager::getPickerOpen());
    EXPECT_TRUE(a->getMainButton()->getButtonEnabled());
    EXPECT_TRUE(tapMain(*b));
    EXPECT_TRUE(b->isPickerShowing());
}

TEST_F(PickerButton, AListPickIsWrittenBackAndPreselectedNextTime) {
    auto b = plain("list");
    tapMain(*b);
    auto* picker = dynamic_cast<ListPickerDroid*>(b->getChildByName("listPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getLocalZOrder(), 101);
    EXPECT_EQ(picker->getContentSize(), Size(1080, 768));
    EXPECT_EQ(picker->getSelectedOption(), "Mom");  // nothing held: no preselection
    driver.seconds(0.6);
    // The drag covers three row heights, so the column moves from "Mom" at index 0 to "Uncle" at
    // index 3.
    pickerkit::dragColumn(touch, driver, *picker->getScrollView(), 3 * picker->getRowHeight());
    driver.seconds(0.3);
    EXPECT_EQ(picker->getSelectedOption(), "Uncle");
    tapDone(*b);
    EXPECT_EQ(b->getChildByName("listPicker"), nullptr);
    EXPECT_EQ(b->getSelectedOption(), "Uncle");
    EXPECT_EQ(b->getMainButton()->getText(), "Uncle");

    // Lets the 0.2 s delay run out; a tap before that would be refused and no second picker would
    // exist.
    driver.seconds(0.3);
    b->setSelectedOption("Aunt");
    tapMain(*b);
    // Looked up afresh, because "Done!" removed the first picker and the old pointer no longer
    // refers to a child of the button.
    picker = dynamic_cast<ListPickerDroid*>(b->getChildByName("listPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getSelectedOption(), "Aunt");
    driver.seconds(0.1);
    // Checks the row that actually stands in the middle of the column, since the reported option
    // alone could be right while the column is scrolled elsewhere.
    EXPECT_EQ(pickerkit::centredRow(*picker, *picker->getScrollView()), "Aunt");
}

// The open panel reads as one of the app's sheets: the picked row's letters show in its own colour,
// with nothing drawn over them, and read on the sheet as body text would; the box is not plain white.
TEST_F(PickerButton, ThePickedRowReadsOnTheSheetInItsOwnColour) {
    auto b = plain("list", {540, 1700});
    b->setSelectedOption("Aunt");
    tapMain(*b);
    auto* picker = dynamic_cast<ListPickerDroid*>(b->getChildByName("listPicker"));
    ASSERT_NE(picker, nullptr);
    driver.seconds(0.6);
    engine::Label* picked = nullptr;
    for (auto* row : pickerkit::rows(*picker->getScrollView()))
        if (row->getString() == "Aunt")
            picked = row;
    ASSERT_NE(picked, nullptr);
    testkit::RenderProbe probe(1080, 1920);
    const engine::Image& frame = probe.render(*scene);
    auto* box = dynamic_cast<engine::ColorLayer*>(b->getChildByName("whiteBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getColor(), Color3B(255, 255, 255));
    // The ink pixel farthest from the bar behind it is the letters' own colour.
    const engine::Rect ink = testkit::LayoutAudit::inkBox(*picked);
    // Sampled 4 points left of the ink at mid-height, where the bar shows without letters.
    const engine::Color4B behind = probe.at(ink.getMinX() - 4, ink.getMidY());
    // Sum of the differences in red, green and blue, with alpha ignored: 0 for equal colours, 765
    // between black and white.
    auto distance = [](engine::Color4B a, engine::Color4B c) {
        return std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b);
    };
    // Starts at distance 0, so the first pixel that differs replaces it. If no letters were drawn,
    // it stays the background colour and is what gets compared with the text colour.
    engine::Color4B core = behind;
    for (int y = int(ink.getMinY()); y < int(ink.getMaxY()); ++y)
        for (int x = int(ink.getMinX()); x < int(ink.getMaxX()); ++x) {
            // Image rows count down from the top while scene points count up from the bottom, so y
            // = 0 is read from row 1919.
            const engine::Color4B c = frame.getPixel(x, 1920 - 1 - y);
            if (distance(c, behind) > distance(core, behind))
                core = c;
        }
    const engine::Color4B own = picked->getTextColor();
    // Allows a total of 12 over the three channels. The casts make the message print numbers
    // instead of characters.
    EXPECT_LE(distance(core, own), 12) << int(core.r) << "," << int(core.g) << "," << int(core.b);
    testkit::LayoutAudit audit(*scene, {1080, 1920});
    audit.checkContrast(probe, 4.5, 4.5);
    // The audit covers the whole scene, but a contrast fault counts here just for the picked row.
    // The quotes are part of the text the audit reports, so they belong in the comparison.
    for (const auto& fault : audit.faults())
        EXPECT_FALSE(fault.kind == testkit::LayoutAudit::Kind::Contrast && fault.what == "\"Aunt\"")
            << fault.describe();
}

TEST_F(PickerButton, DatePicksAreShownAsDisplayDates) {
    // Pins today for the whole test, so the cases that start with an empty field have a fixed
    // result.
    testkit::FixedToday today(2026, 7, 4);
    struct Case {
        const char* type;
        const char* held;  // what the field holds before opening
        const char* result;
    };
    // An empty field yields today. A held date comes back unchanged when no column is moved, even
    // 2027 in a "pastdate" field whose today is in 2026; a date held as 2027-03-15 is rewritten in
    // the display form.
    const Case cases[] = {
        {"anydate", "", "July 04, 2026"},
        {"futuredate", "", "July 04, 2026"},
        {"pastdate", "January 01, 2027", "January 01, 2027"},  // a stored display date
        {"anydate", "2027-03-15", "March 15, 2027"},           // a DB date as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " holding '" + c.held + "'");
        auto b = plain(c.type);
        // An empty string skips the call, so those cases open the field exactly as it was created.
        if (*c.held)
            b->setSelectedOption(c.held);
        tapMain(*b);
        auto* picker = dynamic_cast<DatePickerDroid*>(b->getChildByName("datePicker"));
        ASSERT_NE(picker, nullptr);
        driver.seconds(0.1);
        tapDone(*b);
        EXPECT_EQ(b->getSelectedOption(), c.result);
        EXPECT_EQ(b->getMainButton()->getText(), c.result);
        // The flag must be down before the next case taps. The button is then removed because the
        // next one stands at the same point.
        driver.seconds(0.3);
        b->removeFromParent();
    }
}

// Three texts are kept apart: the prompt given at creation, the text from setText and the value
// held. setText changes the caption while nothing is held, but clearing a value brings back the
// creation prompt, not the last setText.
TEST_F(PickerButton, CaptionsPromptsAndColours) {
    auto b = plain("list");
    b->setText("Who is it?");
    EXPECT_EQ(b->getText(), "Who is it?");
    EXPECT_EQ(b->getMainButton()->getText(), "Who is it?");
    b->setSelectedOption("Dad");
    b->setText("Someone else");
    EXPECT_EQ(b->getMainButton()->getText(), "Dad");  // a value held keeps its caption
    b->setSelectedOption("");
    EXPECT_EQ(b->getMainButton()->getText(), "Pick one");  // the prompt of creation

    b->setButtonColor(kBlue);
    EXPECT_EQ(b->getMainButton()->getButtonColor(), kBlue);
    tapMain(*b);
    auto* bar = dynamic_cast<engine::ColorLayer*>(b->getChildByName("doneBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getColor(), kGreen);
    EXPECT_EQ(bar->getOpacity(), 255);
    EXPECT_EQ(b->getDoneButton()->getButtonColor(), kGreen);
}

// The type decides which picker is added, while the dark layer, box and bar come regardless. With
// no picker to read from, "Done!" must leave the held value as it was.
TEST_F(PickerButton, AnUnknownTypeOpensAnEmptyPanel) {
    auto b = plain("colour");
    b->setSelectedOption("Teal");
    tapMain(*b);
    EXPECT_NE(piece(*b, "darkLayer"), nullptr);
    EXPECT_NE(piece(*b, "whiteBox"), nullptr);
    EXPECT_NE(piece(*b, "doneBar"), nullptr);
    for (const char* name : {"listPicker", "datePicker", "multiListPicker"})
        EXPECT_EQ(piece(*b, name), nullptr);
    tapDone(*b);
    EXPECT_FALSE(b->isPickerShowing());
    for (const char* name : {"darkLayer", "whiteBox", "doneBar"}) EXPECT_EQ(piece(*b, name), nullptr) << name;
    EXPECT_EQ(b->getSelectedOption(), "Teal");
    EXPECT_EQ(b->getMainButton()->getText(), "Teal");
}

// The box takes 0.4 of the window's height on narrow windows and 0.25 on wider ones: 0.4 * 1920 =
// 768, 0.25 * 1080 = 270. The last two cases bracket the switch, between width-to-height ratios of
// 0.570 (800 high) and 0.571 (500 high).
TEST_F(PickerButton, PanelGeometryFollowsTheWindowShape) {
    struct Case {
        Size window;
        float boxHeight;
    };
    for (const Case& c : {Case{{1080, 1920}, 768.f}, Case{{1920, 1080}, 270.f}, Case{{1140, 2000}, 800.f},
                          Case{{1142, 2000}, 500.f}}) {
        SCOPED_TRACE(c.window.width);
        // Set before the button is created and opened, since the expected sizes and positions all
        // derive from the window.
        driver.director().setWinSize(c.window);
        auto b = plain("list", {c.window.width / 2, c.window.height * 0.8f});
        tapMain(*b);
        auto* box = piece(*b, "whiteBox");
        auto* bar = piece(*b, "doneBar");
        auto* dark = piece(*b, "darkLayer");
        ASSERT_TRUE(box && bar && dark);
        // Compared in window points: the box is a child of a button that stands elsewhere, so its
        // local position must cancel the button's for the corner to land at (0, 0).
        const auto boxRect = engine::Rect(at(*box, 0, 0), box->getContentSize());
        EXPECT_EQ(boxRect, engine::Rect(0, 0, c.window.width, c.boxHeight));
        // From back to front the plain panel stacks as dark layer 8, bar 9, "Done!" 10, box 100
        // and picker 101.
        EXPECT_EQ(box->getLocalZOrder(), 100);
        EXPECT_EQ(engine::Rect(at(*bar, 0, 0), bar->getContentSize()),
                  engine::Rect(0, c.boxHeight, c.window.width, 0.11f * c.window.height));
        EXPECT_EQ(bar->getLocalZOrder(), 9);
        EXPECT_EQ(engine::Rect(at(*dark, 0, 0), dark->getContentSize()),
                  engine::Rect(0, 0, c.window.width, c.window.height));
        EXPECT_EQ(dark->getLocalZOrder(), 8);
        EXPECT_EQ(dark->getOpacity(), 155);
        const Vec2 done = at(*b->getDoneButton(), 0, 0);
        EXPECT_NEAR(done.x, c.window.width / 2, 0.01);
        // The middle of the bar: on 1080 by 1920 the bar starts at 768 and is 211.2 high, which
        // puts the centre at 873.6.
        EXPECT_NEAR(done.y, c.boxHeight + 0.055f * c.window.height, 0.01);
        EXPECT_NEAR(b->getDoneButton()->getContentSize().height, 0.0715f * c.window.height, 0.01);
        tapDone(*b);
        driver.seconds(0.3);
        b->removeFromParent();
    }
}

// Opening adds 100 to the button's own order, 3 to 103, which lifts the panel, as its children,
// above the button's siblings. Closing must restore the exact value, or the order would creep up
// with each use.
TEST_F(PickerButton, ItsZOrderRisesWhileOpenAndComesBackExactly) {
    auto b = plain("list");
    EXPECT_EQ(b->getLocalZOrder(), 3);
    tapMain(*b);
    EXPECT_EQ(b->getLocalZOrder(), 103);
    tapDone(*b);
    EXPECT_EQ(b->getLocalZOrder(), 3);
}

// "Done!" has to close on the field's own state. If it relied on the shared flag, clearing that
// elsewhere would leave the panel on screen with nothing to close it.
TEST_F(PickerButton, APanelIsNotStrandedWhenAnotherFieldClearedTheFlag) {
    auto b = plain("list");
    tapMain(*b);
    SceneManager::setPickerOpen(false);  // as a field that closes at once does
    tapDone(*b);
    EXPECT_FALSE(b->isPickerShowing());
    EXPECT_EQ(piece(*b, "darkLayer"), nullptr);
    EXPECT_EQ(b->getSelectedOption(), "Mom");
    driver.seconds(0.25);
    EXPECT_TRUE(b->getMainButton()->getButtonEnabled());
}

TEST_F(PickerButton, NothingBeneathAnOpenPanelReacts) {
    int behind = 0;
    auto under = GenericButton::create("Behind", kBlue, [&](Node*) { ++behind; });
    under->setButtonSize({400, 100});
    under->setPosition(540, 1700);
    scene->addChild(under, 1);
    // Shows first that the button does react at this point, so the unchanged counts below mean the
    // panel stopped the tap.
    ASSERT_TRUE(touch.tap({540, 1700}));
    ASSERT_EQ(behind, 1);

    // Plain variant: a tap above "Done!" closes the panel and goes no further.
    auto b = plain("list");
    tapMain(*b);
    touch.tap({540, 1700});
    EXPECT_FALSE(b->isPickerShowing());
    EXPECT_EQ(behind, 1);
    driver.seconds(0.3);

    // A tap on the white box beside the picker's columns, below "Done!", is swallowed too.
    tapMain(*b);
    EXPECT_TRUE(touch.tap({540, 10}));
    EXPECT_TRUE(b->isPickerShowing());
    tapDone(*b);
    driver.seconds(0.3);
    b->removeFromParent();

    // Host variant: only "Done!" closes; taps above it are swallowed.
    auto host = Node::create();
    scene->addChild(host, 2);
    auto h = hosted("list", host.get());
    tapMain(*h);
    // In the host the layers sit at 3 and 4 with "Done!" at 5, so the dark layer stays below the
    // bar and the bar below the button.
    EXPECT_EQ(piece(*host, "darkLayer")->getLocalZOrder(), 3);
    EXPECT_EQ(piece(*host, "doneBar")->getLocalZOrder(), 4);
    EXPECT_TRUE(touch.tap({540, 1700}));
    EXPECT_TRUE(h->isPickerShowing());
    EXPECT_EQ(behind, 1);
    tapDone(*h);
    EXPECT_FALSE(h->isPickerShowing());
    EXPECT_EQ(piece(*host, "darkLayer"), nullptr);
    driver.seconds(0.3);
    EXPECT_TRUE(touch.tap({540, 1700}));
    EXPECT_EQ(behind, 2);
}

// The panel's parts are the host's children, so removing the button does not take them along by
// itself; the button must remove them. The flag drops at once here, without the 0.2 s delay.
TEST_F(PickerButton, RemovedWhileOpenItTakesItsPanelAndFlagAlong) {
    auto host = Node::create();
    scene->addChild(host);
    auto h = hosted("anydate", host.get());
    tapMain(*h);
    // Without this the null checks after the removal would also pass for a panel that never
    // opened.
    ASSERT_NE(piece(*host, "darkLayer"), nullptr);
    // The test still holds a reference, so the clean-up has to happen on removal from the scene
    // and not on destruction.
    h->removeFromParent();
    for (const char* name : {"darkLayer", "whiteBox", "doneBar", "datePicker"})
        EXPECT_EQ(piece(*host, name), nullptr) << name;
    EXPECT_FALSE(SceneManager::getPickerOpen());
}

}  // namespace
