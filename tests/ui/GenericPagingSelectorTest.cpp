// The paged avatar row on a window 1000 points wide: the slot sequence of page turns, the turn
// throttle, the delayed callback, instant selection, and which touches it takes.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "tests/ui/SelectorTestKit.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

namespace {

// A neighbour beside the choice.
constexpr int kDim = GenericPagingSelector::kDimmedOpacity;

using engine::Vec2;

class PagingRow : public selectorkit::SelectorTest {
  protected:
    static constexpr float kRowY = 900;
    GenericPageSelectorData entry(const std::string& caption, int frame) {
        const auto d = avatar(caption, "Player", frame);
        return {d.imageName, nullptr, d.caption, d.imageKind, d.callback};
    }
    std::shared_ptr<GenericPagingSelector> row(int entries) {
        std::vector<GenericPageSelectorData> records;
        for (int i = 0; i < entries; ++i) records.push_back(entry("E" + std::to_string(i), i));
        auto r = GenericPagingSelector::create({200, 200}, records);
        EXPECT_NE(r, nullptr);
        r->setPosition(0, kRowY);
        scene->addChild(r);
        return r;
    }
    struct Place {
        float x;
        int opacity;
    };
    void expectPlaces(const GenericPagingSelector& r, const std::vector<Place>& places) {
        const auto buttons = r.getAllButtons();
        ASSERT_EQ(buttons.size(), places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(buttons[i]->getPositionX(), places[i].x, 1e-3);
            EXPECT_EQ(buttons[i]->getChildByName("image")->getOpacity(), places[i].opacity);
        }
    }
    // A swipe of 100 points in one move (the threshold is 50), then the release where it stopped.
    void swipeLeft() {
        touch.begin({600, kRowY});
        touch.move({500, kRowY});
        touch.end();
    }
    std::string selectedCaption(const GenericPagingSelector& r) const {
        return r.getSelected() ? r.getSelected()->getCaption() : "";
    }
};

TEST_F(PagingRow, ThreeEntriesTurnThroughTheSlots) {
    auto r = row(3);
    EXPECT_EQ(r->getContentSize(), engine::Size(1000, 350));
    expectPlaces(*r, {{500, 255}, {800, kDim}, {1300, kDim}});
    EXPECT_EQ(selectedCaption(*r), "E0");
    r->pageLeft();
    driver.seconds(0.2);
    expectPlaces(*r, {{200, kDim}, {500, 255}, {800, kDim}});
    EXPECT_EQ(selectedCaption(*r), "E1");
    driver.seconds(0.3);
    r->pageLeft();
    driver.seconds(0.5);
    expectPlaces(*r, {{-300, kDim}, {200, kDim}, {500, 255}});
    EXPECT_EQ(effectCount(GenericPagingSelector::kSwipeSound), 2u);
    r->pageLeft();  // the last entry is shown: no sound, no callback
    driver.seconds(0.5);
    expectPlaces(*r, {{-300, kDim}, {200, kDim}, {500, 255}});
    EXPECT_EQ(effectCount(GenericPagingSelector::kSwipeSound), 2u);
    EXPECT_EQ(chosen, (std::vector<std::string>{"E1", "E2"}));
    r->pageRight();
    driver.seconds(0.5);
    expectPlaces(*r, {{200, kDim}, {500, 255}, {800, kDim}});
}

TEST_F(PagingRow, TheCallbackRunsTwoTenthsAfterATurn) {
    auto r = row(3);
    ASSERT_TRUE(touch.tap({960, kRowY}));  // the right end turns a page to the left
    driver.seconds(0.18);
    EXPECT_TRUE(chosen.empty());
    driver.seconds(0.04);
    EXPECT_EQ(chosen, std::vector<std::string>{"E1"});
    // Leaving the scene takes the pending callback along.
    driver.seconds(0.4);
    touch.tap({40, kRowY});
    r->removeFromParent();
    driver.seconds(0.5);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(PagingRow, SwipesThreeTenthsApartTurnOncePointFiveApartTwice) {
    auto r = row(4);
    swipeLeft();
    EXPECT_EQ(selectedCaption(*r), "E1");
    driver.seconds(0.3);
    swipeLeft();
    EXPECT_EQ(selectedCaption(*r), "E1");
    EXPECT_EQ(effectCount(GenericPagingSelector::kSwipeSound), 1u);
    driver.seconds(0.2);  // 0.5 s after the first
    swipeLeft();
    EXPECT_EQ(selectedCaption(*r), "E2");
}

TEST_F(PagingRow, ASwipeSoonAfterATurnUsesUpTheTouchOrWaits) {
    auto r = row(4);
    swipeLeft();
    ASSERT_EQ(selectedCaption(*r), "E1");
    // Between 0.21 and 0.4 s after the turn: the move takes the touch's one turn and turns nothing.
    driver.seconds(0.3);
    touch.begin({600, kRowY});
    touch.move({500, kRowY});
    driver.seconds(0.3);
    touch.move({400, kRowY});
    touch.end();
    EXPECT_EQ(selectedCaption(*r), "E1");
    // Within 0.21 s: the swipe is tested again later in the same touch.
    driver.seconds(0.5);
    swipeLeft();
    ASSERT_EQ(selectedCaption(*r), "E2");
    driver.seconds(0.1);
    touch.begin({600, kRowY});
    touch.move({500, kRowY});
    EXPECT_EQ(selectedCaption(*r), "E2");
    driver.seconds(0.35);
    touch.move({440, kRowY});
    EXPECT_EQ(selectedCaption(*r), "E3");
    touch.end();
    // A release far enough from the last turn's point turns on the release as well.
    driver.seconds(0.5);
    touch.begin({400, kRowY});
    touch.end({600, kRowY});
    EXPECT_EQ(selectedCaption(*r), "E2");
}

TEST_F(PagingRow, SelectOptionMovesAtOnceWithoutACallback) {
    auto r = row(5);
    r->selectOption("E2");
    expectPlaces(*r, {{-300, kDim}, {200, kDim}, {500, 255}, {800, kDim}, {1300, kDim}});
    EXPECT_EQ(selectedCaption(*r), "E2");
    driver.seconds(0.5);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(effectCount(GenericPagingSelector::kSwipeSound), 0u);
    // An unknown caption moves right until the first entry is in the centre.
    r->selectOption("Nobody");
    EXPECT_EQ(selectedCaption(*r), "E0");
    EXPECT_NEAR(r->getAllButtons()[0]->getPositionX(), 500, 1e-3);
}

TEST_F(PagingRow, OneEntryNeverTurns) {
    auto r = row(1);
    r->pageLeft();
    r->pageRight();
    touch.tap({960, kRowY});
    driver.seconds(0.5);
    EXPECT_NEAR(r->getAllButtons()[0]->getPositionX(), 500, 1e-3);
    EXPECT_EQ(effectCount(GenericPagingSelector::kSwipeSound), 0u);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(PagingRow, WhichTouchesItTakes) {
    addListenerBehind();
    auto r = row(3);
    // The bar is 350 high around y 900: 725 is its lower edge.
    touch.tap({500, 720});
    EXPECT_EQ(behindTouches, 1);
    touch.tap({500, 730});
    EXPECT_EQ(behindTouches, 1);
    // A tap on an avatar selects nothing.
    touch.tap({800, 880});
    driver.seconds(0.5);
    EXPECT_EQ(selectedCaption(*r), "E0");
    EXPECT_TRUE(chosen.empty());
    // An open picker or overlay lets touches through.
    for (auto* flag : {&SceneManager::setPickerOpen, &SceneManager::setOverlayOpen}) {
        (*flag)(true);
        touch.tap({960, kRowY});
        (*flag)(false);
    }
    EXPECT_EQ(behindTouches, 3);
    driver.seconds(0.5);
    EXPECT_EQ(selectedCaption(*r), "E0");
    r->setAlertByPlayerName("E1", true);
    EXPECT_TRUE(r->getAllButtons()[1]->getAlertIcon()->isVisible());
}

}  // namespace
