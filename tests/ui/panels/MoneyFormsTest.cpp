// The savings and spending forms on their own: missing picks in red and no call back, the send
// button dimmed for no money, the reset to grey prompts, the notes, and the amount's background.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/PanelTest.h"
#include "ui/overlays/forms/SavingsOverlayBox.h"
#include "ui/overlays/forms/SpendingOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {

// Red marks a pick that was missing at sending and grey a prompt after setFormsDefault. Teal is
// the colour the category picker has before either has happened.
const Color3B kRed(255, 58, 78);
const Color3B kGrey(225, 225, 225);
const Color3B kTeal(27, 187, 194);

// A null picker yields the default colour instead of a crash.
Color3B colourOf(GenericPickerButton* picker) {
    return picker ? picker->getMainButton()->getButtonColor() : Color3B();
}

class MoneyFormsTest : public testkit::PanelTest {
  protected:
    // Passes a null panel through untouched, so that the caller's ASSERT_TRUE can report a failed
    // create.
    template <class Panel>
    std::shared_ptr<Panel> opened(std::shared_ptr<Panel> panel) {
        place(panel);
        if (panel) {
            panel->slideOut();
            settle();
        }
        return panel;
    }
    // Taps the button's own origin, which must lie inside its touch area, and then runs a frame so
    // that the results of the tap can be checked.
    void press(GenericButton& button) {
        touch.tap(button.convertToWorldSpace({0, 0}));
        driver.frame();
    }

    int calls = 0;
    // Handed to each form as its callback. It counts into the fixture, so a test that loops over
    // cases has to set calls back to zero itself.
    std::function<void(Node*)> count = [this](Node*) { ++calls; };
};

}  // namespace

TEST_F(MoneyFormsTest, MissingPicksTurnRedAndOnlyACompleteFormCallsBack) {
    struct Case {
        const char* name;
        bool spending;
        std::string note, date;
        bool noteRed, dateRed, calledBack;
    };
    // Savings has no category, so a date alone completes it and noteRed stays false. Spending
    // needs both picks, and just the missing ones turn red.
    const Case cases[] = {
        {"savings, no date", false, "", "", false, true, false},
        {"savings, a date", false, "", "June 01, 2017", false, false, true},
        {"spending, neither", true, "", "", true, true, false},
        {"spending, a category but no date", true, "Toys", "", false, true, false},
        {"spending, a date but no category", true, "", "June 01, 2017", true, false, false},
        {"spending, both", true, "Toys", "June 01, 2017", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        // Keeps the form alive after the inner scope's p is gone, since the pointers to its
        // widgets are used further down.
        std::shared_ptr<MoneyFormOverlayBox> panel;
        GenericPickerButton *date = nullptr, *note = nullptr;
        GenericButton* send = nullptr;
        MoneyEditBox* box = nullptr;
        if (c.spending) {
            auto p = opened(SpendingOverlayBox::create(20, kSize, count));
            ASSERT_TRUE(p);
            date = p->getDatePicker(), note = p->getNotePicker(), send = p->getSubmitButton(),
            box = p->getMoneyBox();
            panel = p;
        } else {
            auto p = opened(SavingsOverlayBox::create(20, kSize, count, "Save"));
            ASSERT_TRUE(p);
            date = p->getDatePicker(), send = p->getSubmitButton(), box = p->getMoneyBox();
            panel = p;
        }
        // Without an amount the send button refuses the tap, and the missing picks would never be
        // looked at.
        box->setAmount(5);
        if (note)
            note->setSelectedOption(c.note);
        date->setSelectedOption(c.date);
        // The button follows the amount from one frame to the next, so a frame has to pass before
        // it is pressed.
        driver.frame();
        // The tally covers the whole test, so each case compares it with its own starting value. A
        // press on an incomplete form clicks just like a successful one.
        const size_t clicks = effectsPlayed("menuclickv3.mp3");
        press(*send);
        EXPECT_EQ(calls, c.calledBack ? 1 : 0);
        EXPECT_EQ(colourOf(date) == kRed, c.dateRed);
        if (note) {
            EXPECT_EQ(colourOf(note) == kRed, c.noteRed);
        }
        EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 1);
        EXPECT_TRUE(panel->getIsOut()) << "the owner decides what follows";
        panel->removeFromParent();
    }
}

TEST_F(MoneyFormsTest, NoMoneyDimsTheSendButtonAndTheResetGreysThePrompts) {
    auto savings = opened(SavingsOverlayBox::create(20, kSize, count, "Save"));
    ASSERT_TRUE(savings);
    EXPECT_TRUE(hasPicture(*savings->getMoneyBox(), "SaveBG.png"));
    EXPECT_TRUE(savings->getMoneyBox()->isSliderEnabled());
    // The first argument of create, the 20 here, becomes the largest amount that can be chosen.
    EXPECT_DOUBLE_EQ(savings->getMoneyBox()->getMax(), 20.0);
    driver.frame();
    EXPECT_FALSE(savings->getSubmitButton()->getButtonEnabled());
    EXPECT_EQ(savings->getSubmitButton()->getLabel()->getOpacity(), 155);
    press(*savings->getSubmitButton());
    EXPECT_EQ(calls, 0) << "refused while there is no money";
    savings->getMoneyBox()->setAmount(7.5);
    driver.frame();
    EXPECT_TRUE(savings->getSubmitButton()->getButtonEnabled());
    EXPECT_EQ(savings->getSubmitButton()->getLabel()->getOpacity(), 255);
    EXPECT_DOUBLE_EQ(savings->getAmount(), 7.5);
    EXPECT_EQ(savings->getNoteSelected(), "Transfer");
    // The balance falls from 20 to 5, below the chosen 7.5, so the amount is pulled down to 5.
    savings->updatePlayerInfo(5);
    EXPECT_DOUBLE_EQ(savings->getAmount(), 5.0) << "clamped to the new balance";

    // The clamped amount is still above zero, so this press gets through to the check of the date,
    // which was never picked.
    press(*savings->getSubmitButton());
    EXPECT_EQ(colourOf(savings->getDatePicker()), kRed);
    savings->setFormsDefault();
    EXPECT_EQ(colourOf(savings->getDatePicker()), kGrey);
    EXPECT_EQ(savings->getDatePicker()->getMainButton()->getText(), "On What Day?");
    EXPECT_DOUBLE_EQ(savings->getAmount(), 0.0);
    savings->removeFromParent();

    auto spending = opened(SpendingOverlayBox::create(20, kSize, count));
    ASSERT_TRUE(spending);
    EXPECT_TRUE(hasPicture(*spending->getMoneyBox(), "SpendBG.png"));
    EXPECT_EQ(colourOf(spending->getNotePicker()), kTeal);
    spending->getNotePicker()->setSelectedOption("Toys");
    EXPECT_EQ(spending->getNoteSelected(), "Toys");
    // A chosen category does not enable the button; the amount alone decides, and it is still
    // zero.
    driver.frame();
    EXPECT_FALSE(spending->getSubmitButton()->getButtonEnabled());
    spending->getMoneyBox()->setAmount(2);
    driver.frame();
    press(*spending->getSubmitButton());
    EXPECT_EQ(colourOf(spending->getDatePicker()), kRed);
    spending->setFormsDefault();
    EXPECT_EQ(colourOf(spending->getDatePicker()), kGrey);
    // The reset leaves the category picker grey; it does not bring back the teal it was created
    // with.
    EXPECT_EQ(colourOf(spending->getNotePicker()), kGrey);
    EXPECT_EQ(spending->getNotePicker()->getMainButton()->getText(), "What did you buy?");
    EXPECT_EQ(spending->getDatePicker()->getMainButton()->getText(), "On What Day?");
    EXPECT_EQ(spending->getNoteSelected(), "");
    EXPECT_DOUBLE_EQ(spending->getAmount(), 0.0);
}
