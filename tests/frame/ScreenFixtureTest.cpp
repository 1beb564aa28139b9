// The screen fixture's own measures: the window box of what a screen draws.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/ScreenTest.h"
#include "ui/widgets/buttons/GenericButton.h"

namespace {

class ScreenFixture : public testkit::ScreenTest {};

// A text button is laid out around its position: its box is centred there, as its touch area is.
TEST_F(ScreenFixture, ATextButtonsBoxIsCentredOnItsPosition) {
    auto scene = driver.runEmptyScene();
    auto button = GenericButton::create("Save", {0, 120, 70}, [](engine::Node*) {});
    ASSERT_TRUE(button);
    button->setButtonSize({200, 100});
    button->setPosition(270, 480);
    scene->addChild(button);
    EXPECT_EQ(worldBox(*button), engine::Rect(170, 430, 200, 100));
    EXPECT_EQ(worldBox(*button), button->getTouchRect()) << "the box a person can press";
}

}  // namespace
