#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/widgets/EditBox.h"
#include "support/KeyboardInjector.h"
#include "support/WidgetTest.h"

namespace testkit {

// A money box of 400 x 100 in the middle of the scene, typed into through the keyboard.
template <class Box>
class MoneyBoxTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        prepare();
        box = Box::create({400, 100}, "EditBoxBG.png");
        ASSERT_TRUE(box);
        box->setPosition(540, 960);
        scene->addChild(box);
    }
    // What the box's owner loads before it builds the box.
    virtual void prepare() {}
    // Opens the keyboard by a tap on the box, replaces its text with `typed`, presses return and
    // lets the box's late redisplay run.
    void type(const std::string& typed) {
        ASSERT_TRUE(touch.tap(TouchInjector::centreOf(*box->getEditBox())));
        ASSERT_TRUE(keys.isOpen());
        keys.backspace(40);
        keys.type(typed);
        keys.pressReturn();
        driver.seconds(0.05);
    }
    std::string shown() const { return box->getEditBox()->getText(); }

    KeyboardInjector keys;
    std::shared_ptr<Box> box;
};

}  // namespace testkit
