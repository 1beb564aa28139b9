// The button family's shared contract: which class refuses a new touch under which condition, the
// clipping of scroll views, and a listener that survives a removal with clean-up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "shell/SceneManager.h"
#include "support/WidgetTest.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/buttons/RepeaterButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"
#include "ui/widgets/buttons/TextureButton.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// One class of the family, built ready to press: sized, with a callback that counts.
struct Kind {
    const char* name;
    // Takes the counter by reference and keeps that reference in the button's callback, so the
    // counter must still exist whenever the button can be pressed.
    std::function<std::shared_ptr<Node>(int& calls)> make;
    std::function<void(Node&)> disable;  // null for classes without an enabled flag
    Vec2 press;                          // a point of the hit area, in the button's own space
};

// Builds the entries the three tests loop over. Each make returns a new button as a plain Node, so
// the tests can treat the classes alike. Each disable casts back with static_cast, which checks
// nothing, so it must be given a node made by the same entry.
std::vector<Kind> familyKinds() {
    return {
        {"GenericButton",
         [](int& calls) {
             auto b = GenericButton::create("Go", {0, 120, 70}, [&calls](Node*) { ++calls; });
             b->setButtonSize({300, 100});
             return std::shared_ptr<Node>(b);
         },
         [](Node& n) { static_cast<GenericButton&>(n).setButtonEnabled(false); },
         {0, 0}},
        {"LabeledButton",
         [](int& calls) {
             auto b = LabeledButton::create("Bank", "GreenCheckMark.png", "AlertIcon.png",
                                            [&calls](Node*) { ++calls; });
             b->setButtonSize({100, 120});
             return std::shared_ptr<Node>(b);
         },
         [](Node& n) { static_cast<LabeledButton&>(n).setButtonEnabled(false); },
         {0, 0}},
        {"ColorLabeledButton",
         [](int& calls) {
             auto b = ColorLabeledButton::create("Save", "GreenCheckMark.png", "AlertIcon.png", {0, 144, 170},
                                                 [&calls](Node*) { ++calls; });
             b->setButtonSize({100, 120});
             return std::shared_ptr<Node>(b);
         },
         [](Node& n) { static_cast<ColorLabeledButton&>(n).setButtonEnabled(false); },
         {0, 0}},
        {"DoubleAreaButton",
         [](int& calls) {
             auto b = DoubleAreaButton::create("WhiteXMark.png", "WhiteXMarkSelected.png",
                                               [&calls](Node*) { ++calls; });
             b->setButtonSize({40, 40});
             return std::shared_ptr<Node>(b);
         },
         nullptr,
         {0, 0}},
        {"SingleTouchButton",
         [](int& calls) {
             auto b = SingleTouchButton::create("GreenCheckMark.png", "AlertIcon.png",
                                                [&calls](Node*) { ++calls; });
             b->setButtonSize({80, 80});
             return std::shared_ptr<Node>(b);
         },
         [](Node& n) { static_cast<SingleTouchButton&>(n).setButtonEnabled(false); },
         {0, 0}},
        {"RepeaterButton",
         [](int& calls) {
             auto b =
                 RepeaterButton::create("GreenCheckMark.png", "AlertIcon.png", [&calls](Node*) { ++calls; });
             b->setButtonSize({80, 80});
             return std::shared_ptr<Node>(b);
         },
         nullptr,
         {0, 0}},
        {"TextureButton",
         [](int& calls) {
             // This one is given no size and is pressed at 32, 32, while the other entries are
             // pressed at their own origin.
             return std::shared_ptr<Node>(
                 TextureButton::create("GreenCheckMark.png", [&calls](Node*) { ++calls; }));
         },
         nullptr,
         {32, 32}},
        {"ColorBubbleButton",
         [](int& calls) {
             PigPieItem item{"Food", {"Lunch"}, 40.f, {0, 0, 255}};
             auto b = ColorBubbleButton::create("Blue", item, "$4.00", [&calls](Node*) { ++calls; });
             b->setButtonSize({300, 40});
             return std::shared_ptr<Node>(b);
         },
         nullptr,
         {0, 0}},
    };
}

// The values index both kConditionNames and Expectation::refuses, so the three must keep the same
// order. The table test loops from kNone to kTransition: a new condition belongs between those
// two, with a name, a wider refuses array and a case in the switch.
enum Condition { kNone, kHiddenSelf, kHiddenParent, kHiddenGrandparent, kDisabled, kPickerOpen, kTransition };
const char* const kConditionNames[] = {"none",     "hidden self", "hidden parent", "hidden grandparent",
                                       "disabled", "picker open", "transition"};

struct Expectation {
    // Matched by text against Kind::name, so the two spellings must agree.
    const char* kind;
    // For example, index 5 is kPickerOpen: it is false for GenericButton, which still takes a
    // touch while a picker is open, and true for LabeledButton, which refuses it.
    bool refuses[7];  // by Condition
};

// true: the class refuses a new touch under that condition.
const Expectation kTable[] = {
    //                     none   self   parent grand  disab  picker trans
    {"GenericButton", {false, true, true, true, true, false, false}},
    {"LabeledButton", {false, true, true, true, true, true, false}},
    {"ColorLabeledButton", {false, true, true, true, true, true, false}},
    {"DoubleAreaButton", {false, true, true, true, false, false, false}},
    {"SingleTouchButton", {false, true, true, false, true, false, true}},
    {"RepeaterButton", {false, true, true, false, false, true, false}},
    {"TextureButton", {false, true, true, true, false, false, false}},
    {"ColorBubbleButton", {false, true, true, true, false, false, false}},
};

class ButtonFamily : public testkit::WidgetTest {};

// Tries each row of the table under the seven conditions, with a new button and new parents each
// time so that no state carries over. The loop runs over the rows, so a class is covered here only
// if it has a row as well as an entry in familyKinds.
TEST_F(ButtonFamily, RefusalTable) {
    // Kept in a local because kind points into this vector for the rest of the loop.
    const auto kinds = familyKinds();
    for (const Expectation& row : kTable) {
        const Kind* kind = nullptr;
        for (const auto& k : kinds)
            if (std::string(k.name) == row.kind)
                kind = &k;
        // Stops the test on a row without a matching entry, before the null pointer is used.
        ASSERT_NE(kind, nullptr) << row.kind;
        for (int c = kNone; c <= kTransition; ++c) {
            SCOPED_TRACE(std::string(row.kind) + " / " + kConditionNames[c]);
            // Two levels above the button, so that hiding the parent and hiding the grandparent
            // can be told apart. Some classes differ here: SingleTouchButton and RepeaterButton
            // refuse under a hidden parent but not under a hidden grandparent.
            auto grand = Node::create();
            auto parent = Node::create();
            grand->addChild(parent);
            scene->addChild(grand);
            // Needed to build the button. This test judges whether the touch is claimed, not
            // whether the callback runs.
            int calls = 0;
            auto button = kind->make(calls);
            button->setPosition(540, 960);
            parent->addChild(button);
            switch (c) {
                case kHiddenSelf:
                    button->setVisible(false);
                    break;
                case kHiddenParent:
                    parent->setVisible(false);
                    break;
                case kHiddenGrandparent:
                    grand->setVisible(false);
                    break;
                case kDisabled:
                    // The classes without an enabled flag are left as they are, so their rows say
                    // false under "disabled".
                    if (kind->disable)
                        kind->disable(*button);
                    break;
                case kPickerOpen:
                    // This flag and the transition flag are static, not part of the button, so
                    // they outlive it and have to be put back below.
                    SceneManager::setPickerOpen(true);
                    break;
                case kTransition:
                    SceneManager::setIsTransition(true);
                    break;
                default:
                    break;
            }
            const Vec2 p = at(*button, kind->press.x, kind->press.y);
            // An EXPECT and not an ASSERT, so that a mismatch still runs the clean-up after it and
            // the remaining conditions are tried.
            EXPECT_EQ(touch.begin(p), !row.refuses[c]);
            touch.end(p);
            // Both flags are cleared whatever the condition was. A picker flag left on would make
            // LabeledButton refuse under "transition" too, where the table says it accepts.
            SceneManager::setPickerOpen(false);
            SceneManager::setIsTransition(false);
            // The next button stands on the same spot, so one left behind could claim its touch.
            grand->removeFromParent();
        }
    }
}

TEST_F(ButtonFamily, PointsAScrollViewHidesAreRefused) {
    auto view = engine::ScrollView::create();
    view->setContentSize({400, 200});
    // The content is 1000 high and the window 200, so at the top of the content the window shows
    // heights 800 to 1000. The button at 900 is in view and the one at 300 is not.
    view->setInnerContainerSize({400, 1000});
    view->setPosition(540, 960);
    scene->addChild(view);
    for (const Kind& kind : familyKinds()) {
        SCOPED_TRACE(kind.name);
        // Shared by both buttons: it reaches 1 through the shown one and must stay there after the
        // press on the hidden one.
        int calls = 0;
        auto shown = kind.make(calls);
        auto hidden = kind.make(calls);
        shown->setPosition(200, 900);   // inside the window at the top of the content
        hidden->setPosition(200, 300);  // scrolled out below the window
        view->addChild(shown);
        view->addChild(hidden);
        const Vec2 in = at(*shown, kind.press.x, kind.press.y);
        const Vec2 out = at(*hidden, kind.press.x, kind.press.y);
        EXPECT_TRUE(touch.begin(in));
        touch.end(in);
        EXPECT_EQ(calls, 1);
        // Confirms that the view does not show this point, so the refusal that follows has the
        // clipping as its cause.
        EXPECT_FALSE(view->clipsInWorldPoint(out));
        EXPECT_FALSE(touch.begin(out, 1));
        touch.end(out, 1);
        EXPECT_EQ(calls, 1);
        // The next class is placed at the same two positions, so this pair has to go first.
        view->removeChild(shown.get());
        view->removeChild(hidden.get());
    }
}

TEST_F(ButtonFamily, ARemovedAndReAddedButtonStillWorks) {
    for (const Kind& kind : familyKinds()) {
        SCOPED_TRACE(kind.name);
        int calls = 0;
        auto button = kind.make(calls);
        button->setPosition(540, 960);
        scene->addChild(button);
        // The local pointer keeps the button alive while it has no parent. If the clean-up dropped
        // its touch listener for good, the tap after the second addChild would leave the count at
        // 0.
        button->removeFromParentAndCleanup(true);
        scene->addChild(button);
        touch.tap(at(*button, kind.press.x, kind.press.y));
        EXPECT_EQ(calls, 1);
        button->removeFromParent();
    }
}

}  // namespace
