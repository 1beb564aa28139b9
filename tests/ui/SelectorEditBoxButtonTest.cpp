// The selector edit-box field: the list in the bottom panel, the edit box that "Other" turns it into,
// the click on every open and close call, and how it lives beside other picker fields.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PickerTestKit.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "shell/SceneManager.h"
#include "support/KeyboardInjector.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/ListPickerDroid.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;

// The list opens on the first entry, so a test that confirms without moving it gets "Mom".
const std::vector<std::string> kRelations{"Mom", "Dad", "Other"};

// The field and its open panel are separate children of `host`: dark layer, white box, bar and
// list are added beside the field, not under it. Tests therefore look the pieces up by name on
// `host`, and several fields made here share that parent.
class EditBoxField : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        host = Node::create();
        scene->addChild(host);
    }
    std::shared_ptr<SelectorEditBoxButton> make(Vec2 where = {540, 1500}, int z = 1) {
        auto f = SelectorEditBoxButton::create(host.get(), Size(600, 100), "Relationship", kRelations,
                                               {0, 120, 70});
        f->setPosition(where);
        host->addChild(f, z);
        return f;
    }
    // Null when no panel is up, since the cast of a null child stays null; tests use it to check
    // that the list is there.
    ListPickerDroid* list() { return dynamic_cast<ListPickerDroid*>(host->getChildByName("listPicker")); }
    // Opens the field, brings `option` onto the bar and taps "Done!".
    void pick(SelectorEditBoxButton& f, const std::string& option) {
        touch.tap(at(*f.getMainButton(), 0, 0));
        driver.seconds(0.6);
        ASSERT_NE(list(), nullptr);
        list()->setSelectedOption(option);
        driver.seconds(0.1);
        touch.tap(at(*f.getDoneButton(), 0, 0));
    }
    int clicks() const {
        auto files = audio->effectFiles();
        return int(std::count(files.begin(), files.end(), std::string("menuclickv3.mp3")));
    }

    std::shared_ptr<Node> host;
    testkit::KeyboardInjector keys;
};

TEST_F(EditBoxField, Creation) {
    auto f = make();
    EXPECT_EQ(f->getMainButton()->getText(), "Relationship");
    EXPECT_EQ(f->getMainButton()->getButtonColor(), SelectorEditBoxButton::kGrey);
    EXPECT_TRUE(f->getMainButton()->getDarken());
    auto* box = f->getOtherBox();
    EXPECT_EQ(f->getChildByName("_otherBox"), box);
    EXPECT_FALSE(box->isVisible());
    // Taken around their centres, the 500-wide box at -50 covers -300 to 200 of the 600-wide
    // field, and the back menu at 250 sits in the middle of the remaining 100 points.
    EXPECT_EQ(box->getContentSize(), Size(500, 100));
    EXPECT_EQ(box->getPosition(), Vec2(-50, 0));
    EXPECT_EQ(box->getMaxLength(), 12);
    EXPECT_EQ(box->getText(), "Other");
    EXPECT_EQ(box->getPlaceHolder(), "Other");
    EXPECT_EQ(box->getInputFlag(), engine::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    EXPECT_EQ(box->getInputMode(), engine::EditBox::InputMode::SINGLE_LINE);
    EXPECT_FLOAT_EQ(box->getFontSize(), 30.f);
    EXPECT_FALSE(f->getBackMenu()->isVisible());
    EXPECT_EQ(f->getBackMenu()->getPosition(), Vec2(250, 0));
    // "Done!" lives in the host from creation and is only hidden while the panel is closed, so it
    // counts among the host's children even then.
    EXPECT_EQ(f->getDoneButton()->getParent(), host.get());
    EXPECT_EQ(f->getDoneButton()->getLocalZOrder(), 5);
    EXPECT_FALSE(f->getDoneButton()->isVisible());
}

TEST_F(EditBoxField, OtherTurnsIntoTheEditBoxAndTypedTextIsCleaned) {
    auto f = make();
    pick(*f, "Other");
    EXPECT_FALSE(f->getMainButton()->isVisible());
    EXPECT_TRUE(f->getOtherBox()->isVisible());
    EXPECT_TRUE(f->getBackMenu()->isVisible());
    EXPECT_EQ(f->getOtherBox()->getText(), "Other");
    EXPECT_EQ(f->getOptionSelected(), "Other");

    touch.tap(at(*f->getOtherBox(), 0, 0));
    ASSERT_TRUE(f->getOtherBox()->isEditing());
    keys.backspace(5);
    // The limit applies before the cleaning and counts the three-byte heart as one character:
    // "Gran", heart, "Mae", space, ampersand, space and "C" make 12. Dropping the heart and the
    // ampersand then leaves ten, with the two spaces side by side. The hex escape in the literal
    // ends at "M", which is no hex digit.
    keys.type("Gran\xE2\x99\xA5Mae & Co. Ltd");  // a heart, an ampersand, and past 12 characters
    EXPECT_EQ(f->getOptionSelected(), "Other");  // until editing ends
    keys.pressReturn();
    EXPECT_FALSE(f->getOtherBox()->isEditing());
    EXPECT_EQ(f->getOptionSelected(), "GranMae  C");
    EXPECT_EQ(f->getOtherBox()->getText(), "GranMae  C");
}

TEST_F(EditBoxField, TheBackButtonReopensTheListAndAnOrdinaryOptionRestoresTheButton) {
    auto f = make();
    pick(*f, "Other");
    ASSERT_TRUE(f->getBackMenu()->isVisible());
    touch.tap(at(*f->getBackMenu(), 0, 0));
    EXPECT_TRUE(f->isPickerShowing());
    EXPECT_FALSE(f->getOtherBox()->isEnabled());
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->getSelectedOption(), "Mom");  // never preselected
    driver.seconds(0.6);
    list()->setSelectedOption("Dad");
    driver.seconds(0.1);
    touch.tap(at(*f->getDoneButton(), 0, 0));
    EXPECT_TRUE(f->getMainButton()->isVisible());
    EXPECT_EQ(f->getMainButton()->getText(), "Dad");
    EXPECT_FALSE(f->getOtherBox()->isVisible());
    EXPECT_FALSE(f->getBackMenu()->isVisible());
    EXPECT_EQ(f->getOptionSelected(), "Dad");

    // Held "Dad" is not where the list opens either.
    touch.tap(at(*f->getMainButton(), 0, 0));
    ASSERT_NE(list(), nullptr);
    driver.seconds(0.1);
    EXPECT_EQ(list()->getSelectedOption(), "Mom");
}

TEST_F(EditBoxField, EveryOpenAndCloseCallClicksAndTheFlagDropsAtOnce) {
    auto f = make();
    f->closePersonPicker(nullptr);  // nothing open: only the click
    EXPECT_EQ(clicks(), 1);
    touch.tap(at(*f->getMainButton(), 0, 0));
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(SceneManager::getPickerOpen());
    // Opening an open field clicks again but adds no second set of pieces. The child count below
    // shows it: four more pieces would give ten.
    f->openPersonPicker(nullptr);
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(host->getChildrenCount(), 6u);  // field, "Done!", three pieces and one list
    touch.tap(at(*f->getDoneButton(), 0, 0));
    EXPECT_EQ(clicks(), 4);
    // No frame time runs between the tap and these checks, so the flag and the pieces must go
    // within the close call itself, not at the end of an animation.
    EXPECT_FALSE(SceneManager::getPickerOpen());
    for (const char* name : {"darkLayer", "whiteBox", "doneBar", "listPicker"})
        EXPECT_EQ(host->getChildByName(name), nullptr) << name;
    EXPECT_EQ(f->getMainButton()->getText(), "Mom");

    // Another picker can open at once.
    auto other = GenericPickerButton::create("Pick", "list", kRelations, {0, 144, 170}, Size(400, 100));
    other->setPosition(540, 1200);
    scene->addChild(other);
    other->openPicker(nullptr);
    EXPECT_TRUE(other->isPickerShowing());
}

TEST_F(EditBoxField, PanelPiecesLayoutInTheHost) {
    auto f = make();
    touch.tap(at(*f->getMainButton(), 0, 0));
    auto* dark = host->getChildByName("darkLayer");
    auto* box = host->getChildByName("whiteBox");
    auto* bar = host->getChildByName("doneBar");
    ASSERT_TRUE(dark && box && bar && list());
    // Back to front the order is dark layer 3, bar 4, "Done!" 5, white box 100, list 101. The
    // field itself, at 1 here, ends up behind all of them.
    EXPECT_EQ(dark->getLocalZOrder(), 3);
    EXPECT_EQ(box->getLocalZOrder(), 100);
    EXPECT_EQ(bar->getLocalZOrder(), 4);
    EXPECT_EQ(list()->getLocalZOrder(), 101);
    // The panel stacks up from the bottom edge: the box is 0.4 of the 1920 height, 768, and the
    // bar takes the next 211.2 points up to 979.2. "Done!" sits in the bar's middle, 768 plus
    // 105.6, at 873.6.
    EXPECT_EQ(box->getBoundingBox(), engine::Rect(0, 0, 1080, 768));
    EXPECT_EQ(bar->getPosition(), Vec2(0, 768));
    EXPECT_NEAR(bar->getContentSize().height, 0.11 * 1920, 0.01);
    EXPECT_EQ(bar->getColor(), Color3B(0, 120, 70));
    EXPECT_NEAR(f->getDoneButton()->getPositionY(), 768 + 0.055f * 1920, 0.01);
    EXPECT_FLOAT_EQ(f->getDoneButton()->getPositionX(), 540);
}

// The button keeps its pieces under itself while the field's go to the host, so equal names do not
// clash here. What the two share is the picker flag, which has to stay up until the last open
// panel closes.
TEST_F(EditBoxField, ItOpensWhileAPickerButtonIsOpenWithoutStrandingThatPanel) {
    auto button = GenericPickerButton::create("Pick", "list", {"A", "B"}, {0, 144, 170}, Size(400, 100));
    button->setPosition(540, 1200);
    scene->addChild(button);
    auto f = make();
    touch.tap(at(*button->getMainButton(), 0, 0));
    ASSERT_TRUE(button->isPickerShowing());
    f->openPersonPicker(nullptr);  // the field does not wait for the flag
    EXPECT_TRUE(f->isPickerShowing());
    f->closePersonPicker(nullptr);
    EXPECT_TRUE(SceneManager::getPickerOpen()) << "the button's panel is still open";
    EXPECT_NE(button->getChildByName("darkLayer"), nullptr);  // the other panel is still whole

    touch.tap(at(*button->getDoneButton(), 0, 0));
    EXPECT_FALSE(button->isPickerShowing());
    EXPECT_EQ(button->getChildByName("darkLayer"), nullptr);
    EXPECT_EQ(button->getSelectedOption(), "A");
    // The field opens while the button's panel is still closing: the finished close leaves its flag.
    f->openPersonPicker(nullptr);
    // A quarter of a second lets the button's close finish, after which its main button is
    // enabled. If that finish lowered the flag unconditionally, the check on the flag would fail.
    driver.seconds(0.25);
    EXPECT_TRUE(button->getMainButton()->getButtonEnabled());
    EXPECT_TRUE(SceneManager::getPickerOpen()) << "the field's panel is open";
    f->closePersonPicker(nullptr);
    EXPECT_FALSE(SceneManager::getPickerOpen());
}

TEST_F(EditBoxField, AnotherFieldsPanelInTheSameHostIsNotItsOwn) {
    auto open = make({540, 1500}, 1);
    auto idle = make({540, 1300}, 10);  // in front of the dark layer: its listener hears taps first
    touch.tap(at(*open->getMainButton(), 0, 0));
    ASSERT_TRUE(open->isPickerShowing());
    // The tap that follows, at 1750, is above the bar's top at 979.2 and clear of both fields,
    // which reach 50 points either side of 1500 and 1300. One extra click means that one close
    // call ran.
    const int before = clicks();

    // A tap above "Done!" (off the idle field's own button): the idle field does not react, the open
    // panel closes once.
    touch.tap({540, 1750});
    EXPECT_FALSE(open->isPickerShowing());
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(idle->isPickerShowing());
    EXPECT_EQ(host->getChildByName("darkLayer"), nullptr);

    // Two panels up in one host: closing one leaves the other's pieces.
    open->openPersonPicker(nullptr);
    // Both panels use the same names in one host, so a lookup cannot tell whose piece it finds.
    // Finding one after the first close shows that not both sets went, and finding no dark layer
    // after the second shows that neither was left over.
    idle->openPersonPicker(nullptr);
    open->closePersonPicker(nullptr);
    EXPECT_NE(host->getChildByName("darkLayer"), nullptr);
    EXPECT_NE(host->getChildByName("whiteBox"), nullptr);
    EXPECT_NE(host->getChildByName("doneBar"), nullptr);
    idle->closePersonPicker(nullptr);
    EXPECT_EQ(host->getChildByName("darkLayer"), nullptr);
}

TEST_F(EditBoxField, ATapAboveDoneClosesEvenWhenTheFieldIsHiddenAndNothingBeneathReacts) {
    int behind = 0;
    // This button spans 1700 to 1800 in height, so a tap at 1750 would press it if the panel let
    // it through. The last tap, with the panel gone, proves that it could be reached.
    auto under = GenericButton::create("Behind", {224, 32, 39}, [&](Node*) { ++behind; });
    under->setButtonSize({400, 100});
    under->setPosition(540, 1750);
    scene->addChild(under, -1);
    auto f = make();
    touch.tap(at(*f->getMainButton(), 0, 0));
    touch.tap({540, 10});  // on the white box: swallowed, stays open
    EXPECT_TRUE(f->isPickerShowing());
    f->setVisible(false);
    touch.tap({540, 1750});
    EXPECT_FALSE(f->isPickerShowing());
    EXPECT_EQ(behind, 0);
    touch.tap({540, 1750});
    EXPECT_EQ(behind, 1);
}

TEST_F(EditBoxField, RemovedWhileOpenItTakesItsPanelAndFlagAlong) {
    auto f = make();
    touch.tap(at(*f->getMainButton(), 0, 0));
    ASSERT_NE(host->getChildByName("darkLayer"), nullptr);
    // `f` still holds the field, so nothing here depends on its destruction: leaving the scene
    // must by itself remove the pieces, which as the host's children would otherwise stay behind.
    f->removeFromParent();
    for (const char* name : {"darkLayer", "whiteBox", "doneBar", "listPicker"})
        EXPECT_EQ(host->getChildByName(name), nullptr) << name;
    EXPECT_FALSE(SceneManager::getPickerOpen());
}

TEST_F(EditBoxField, ColoursAndModes) {
    auto f = make();
    const Color3B tint = f->getOtherBox()->getColor();
    f->setButtonColor({0, 144, 170});
    EXPECT_EQ(f->getMainButton()->getButtonColor(), Color3B(0, 144, 170));
    EXPECT_EQ(f->getOtherBox()->getColor(), tint);  // hidden: left as it was
    f->toggleEditBox(false);
    f->setButtonColor({246, 146, 30});
    EXPECT_EQ(f->getOtherBox()->getColor(), Color3B(246, 146, 30));

    // "Aunt" is not in the list and is still taken as the held option; setting it also brings the
    // ordinary button back. setText() restores the button as well but changes only the caption, so
    // the option stays "Aunt".
    f->setOptionSelected("Aunt");
    EXPECT_EQ(f->getOptionSelected(), "Aunt");
    EXPECT_TRUE(f->getMainButton()->isVisible());
    EXPECT_FALSE(f->getBackMenu()->isVisible());
    f->toggleEditBox(false);
    f->setText("Someone");
    EXPECT_EQ(f->getMainButton()->getText(), "Someone");
    EXPECT_TRUE(f->getMainButton()->isVisible());
    EXPECT_EQ(f->getOptionSelected(), "Aunt");
}

}  // namespace
