#pragma once
// Helpers of the account and profile form tests: typing into a box as a person would (a tap, the
// keys, the return key), what the banner says and which screen the scene manager shows.
#include <string>

#include "core/ErrorManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/EditBox.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/StyleNode.h"
#include "support/ScreenTest.h"

namespace formkit {

class FormTest : public testkit::ScreenTest {
  protected:
    // Taps the box, types the text one character at a time and presses return; false when the tap
    // did not open the keyboard.
    bool fill(engine::EditBox* box, const std::string& text) {
        if (!box || !open(box))
            return false;
        typeEach(text);
        keyboard.pressReturn();
        driver.frames(1);
        return true;
    }
    bool open(engine::EditBox* box) {
        touch.tap(testkit::TouchInjector::centreOf(*box));
        driver.frames(1);
        return box->isEditing();
    }
    void typeEach(const std::string& text) {
        for (char c : text) keyboard.type(std::string(1, c));
    }
    // The banner's text while it shows one ("" before any message).
    static std::string bannerText(StyleNode* screen) {
        if (!screen || !screen->getErrorMgr())
            return "";
        engine::Label* label = screen->getErrorMgr()->getLabel();
        return label->getOpacity() > 0 ? label->getString() : "";
    }
    std::string shownTitle() {
        auto* placeholder = dynamic_cast<PlaceholderScreen*>(shownScreen());
        return placeholder ? placeholder->getTitle() : "";
    }
    bool tapNode(const engine::Node& node) { return touch.tap(testkit::TouchInjector::centreOf(node)); }
    // Ticks until the scene manager shows the placeholder of `title`.
    bool waitForTitle(const std::string& title, double seconds = 5.0) {
        return driver.until([&] { return shownTitle() == title; }, seconds);
    }
    // The text buttons are laid out around their origin.
    bool tapButton(const engine::Node& button) {
        return touch.tap(button.convertToWorldSpace(engine::Vec2::zero()));
    }
};

}  // namespace formkit
