// The history panel with a child picker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "support/WidgetTest.h"
#include "ui/overlays/bank/ParPlayHistOverlayBox.h"
#include "ui/widgets/selectors/PageSelector.h"

namespace {

// Runs the history panel together with its child picker and counts the selection callbacks,
// checking that each one is sent by the panel itself. The picker and the panel's selected name
// must agree whether the choice comes from a slide or from code.
class ParPlayHistOverlayBoxTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<ParPlayHistOverlayBox> make(const std::vector<std::string>& names) {
        auto box = ParPlayHistOverlayBox::create(
            {900, 1400}, {},
            [this](engine::Node* sender) {
                EXPECT_EQ(sender, box_.get());
                ++calls;
            },
            names);
        box_ = box;
        if (box)
            scene->addChild(box, 10);
        return box;
    }
    std::shared_ptr<ParPlayHistOverlayBox> box_;
    int calls = 0;
};

TEST_F(ParPlayHistOverlayBoxTest, PicksAChild) {
    auto box = make({"Ann", "Ben"});
    ASSERT_NE(box, nullptr);
    // Time passes so that a late callback would be seen: the first name is chosen without one.
    driver.seconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(box->getSelectedKid(), "Ann");
    EXPECT_EQ(box->getPageSelector()->getSelected(), "Ann");
    EXPECT_EQ(box->getHistoryHeader()->getString(), "");

    box->getPageSelector()->slideSelector("left");
    driver.seconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(box->getSelectedKid(), "Ben");

    // A choice made from code calls back at once, even when that name is already selected.
    box->setSelectedKid("Ben");
    EXPECT_EQ(calls, 2);
    box->setSelectedKid("Ann");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(box->getPageSelector()->getSelected(), "Ann");
}

TEST_F(ParPlayHistOverlayBoxTest, NoNamesPicksNobody) {
    auto box = make({});
    ASSERT_NE(box, nullptr);
    // With nobody to choose from, the selection is an empty string.
    EXPECT_EQ(box->getSelectedKid(), "");
    driver.seconds(0.5);
    EXPECT_EQ(calls, 0);
}

}  // namespace
