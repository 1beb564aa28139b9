#pragma once
// The transaction wizards on their own: a panel of the panel fixture's size at its closed place, a
// data manager holding a family (Ada and Ben shown, Cy hidden, the parent's own hidden record), Ada
// as the current child, and a signed-in parent the children call "Mom".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "engine/base/EngineThread.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/PanelTest.h"
#include "support/SceneManagerTestPeer.h"
#include "ui/overlays/panels/Step.h"
#include "ui/overlays/transactions/SbSTransactionOB.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/forms/MultipleChoice.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"
#include "ui/widgets/text/OtherEntryBox.h"

namespace wizardkit {

inline std::shared_ptr<AccountData> account(const std::string& balance) {
    auto a = std::make_shared<AccountData>();
    a->balance = balance;
    return a;
}

inline std::shared_ptr<PlayerData> child(const std::string& id, const std::string& name,
                                         const std::string& spending, const std::string& savings,
                                         const std::string& hidden = "False") {
    auto p = datakit::makePlayer(id, name, hidden);
    p->spendingAccount = account(spending);
    p->savingsAccount = account(savings);
    p->givingAccount = account("1.00");
    return p;
}

class WizardTest : public testkit::PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        engine::markEngineThread();
        dm = engine::createNode<datakit::TestDataManager>();
        DataManagerTestPeer::install(dm);
        auto login = datakit::makeLogin();
        login->nickname = "Mom";
        SceneManager::setCurrentLogin(login);
        ada = child("2", "Ada", "12.30", "40.10");
        ben = child("3", "Ben", "7.25", "15.55");
        cy = child("4", "Cy", "0.50", "0.20", "True");
        setFamily({child("1", "Pat", "0.00", "0.00", "True"), ada, ben, cy});
        dm->apply([this](DataModel& m) { m.currentPlayer = ada; });
    }
    void TearDown() override {
        DataManagerTestPeer::install(nullptr);
        SceneManager::setCurrentLogin(nullptr);
        SceneManagerTestPeer::reset();
        PanelTest::TearDown();
    }
    void setFamily(RecordList<PlayerData> players) {
        dm->apply([&](DataModel& m) { m.players = std::move(players); });
    }

    // Opens the panel and lets its first page show.
    void open(StepByStepOB& panel) {
        panel.slideOut();
        settle();
        driver.frame();
    }
    // Taps a button in the middle of its hit rectangle, then lets two frames pass: the pages take
    // the widgets' values in the frame after a change, and the Next button follows in the next one.
    bool press(LabeledButton& b) {
        const engine::Rect r = b.getHitRect();
        const bool taken = touch.tap(b.convertToWorldSpace({r.getMidX(), r.getMidY()}));
        driver.frames(2);
        return taken;
    }
    bool pressNext(StepByStepOB& panel) { return press(*panel.getNextButton()); }
    bool pressPrev(StepByStepOB& panel) { return press(*panel.getPrevButton()); }
    // Taps the grid's icon with that label, first dragging the grid (from the gap between its
    // columns) until the icon lies in the grid's window.
    bool pick(LabeledIconSelector& grid, const std::string& label) {
        for (const auto& b : grid.getShownButtons()) {
            if (b->getLabelText() != label)
                continue;
            for (int i = 0; i < 12 && !inWindow(grid, *b); ++i) {
                const engine::Vec2 from = testkit::TouchInjector::centreOf(*grid.getScroller());
                const bool below = b->convertToWorldSpace({0, 0}).y < from.y;
                touch.begin(from);
                touch.drag(from + engine::Vec2(0, below ? 150.f : -150.f), 6, &driver);
                touch.end();
                driver.seconds(0.6);
            }
            return press(*b);
        }
        ADD_FAILURE() << "no shown icon " << label;
        return false;
    }
    // Whether the icon lies wholly inside the grid's scroll window on the screen (its lowest row
    // shares the window's lower edge with the paging buttons).
    static bool inWindow(const LabeledIconSelector& grid, const LabeledButton& icon) {
        const auto* window = grid.getScroller();
        const engine::Size s = window->getContentSize();
        const engine::Vec2 low = window->convertToWorldSpace({0, 0});
        const engine::Vec2 high = window->convertToWorldSpace({s.width, s.height});
        const engine::Rect r = icon.getHitRect();
        const engine::Vec2 a = icon.convertToWorldSpace({r.getMinX(), r.getMinY()});
        const engine::Vec2 b = icon.convertToWorldSpace({r.getMaxX(), r.getMaxY()});
        return a.x >= low.x && b.x <= high.x && a.y >= low.y && b.y <= high.y;
    }
    // Types an amount into a money box through the keyboard and lets the next frame copy it.
    void typeAmount(MoneyEditBox& box, const std::string& typed) {
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box.getEditBox())));
        ASSERT_TRUE(keyboard.isOpen());
        keyboard.backspace(40);
        keyboard.type(typed);
        keyboard.pressReturn();
        driver.seconds(0.05);
        driver.frame();
    }
    static std::string header(StepByStepOB& panel) { return panel.getHeaderLabel()->getString(); }
    static std::string counter(StepByStepOB& panel) { return panel.getStepCounter()->getString(); }
    static const Step& page(StepByStepOB& panel, int i) { return panel.getSteps().at(size_t(i)).get(); }
    static std::vector<std::string> prompts(StepByStepOB& panel) {
        std::vector<std::string> out;
        for (const auto& s : panel.getSteps()) out.push_back(s.get().prompt);
        return out;
    }
    static std::vector<std::string> shownLabels(const LabeledIconSelector& grid) {
        std::vector<std::string> out;
        for (const auto& b : grid.getShownButtons()) out.push_back(b->getLabelText());
        return out;
    }
    static std::vector<int> shownTags(const LabeledIconSelector& grid) {
        std::vector<int> out;
        for (const auto& b : grid.getShownButtons()) out.push_back(b->getTag());
        return out;
    }
    // The colour of each letter of a label, as the letters draw it.
    static std::vector<engine::Color3B> letterColours(engine::Label& label) {
        std::vector<engine::Color3B> out;
        for (int i = 0; i < label.getStringLength(); ++i) {
            auto* letter = label.getLetter(i);
            out.push_back(letter ? letter->getColor() : label.getTextColor().rgb());
        }
        return out;
    }
    // The drawn letters (spaces draw nothing) of a label in `colour`.
    static std::vector<int> colouredLetters(engine::Label& label, const engine::Color3B& colour) {
        std::vector<int> out;
        for (int i = 0; i < label.getStringLength(); ++i) {
            if (auto* letter = label.getLetter(i); letter && letter->getColor() == colour)
                out.push_back(i);
        }
        return out;
    }
    // The drawn letters of the text's characters [from, from + count), for comparing with the above.
    static std::vector<int> drawnLetters(engine::Label& label, std::vector<std::pair<size_t, size_t>> runs) {
        std::vector<int> out;
        for (int i = 0; i < label.getStringLength(); ++i) {
            for (const auto& [from, count] : runs) {
                if (size_t(i) >= from && size_t(i) < from + count && label.getLetter(i))
                    out.push_back(i);
            }
        }
        return out;
    }

    std::shared_ptr<datakit::TestDataManager> dm;
    std::shared_ptr<PlayerData> ada, ben, cy;
};

}  // namespace wizardkit
