// The wizard steps: moving through the pages, and each page's done test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "support/WidgetTest.h"
#include "ui/widgets/bank/StepController.h"
#include "ui/widgets/bank/StepObject.h"

namespace {

using engine::Node;

// Builds wizard pages, walks a controller through them and records what it reports. Each page made
// here puts a content node into the scene and a callback into its record; the callback appends the
// page's done state to `doneCalls`, while the controller's own callback counts completions. Page
// objects belong to the controller, but content nodes are held by the scene and by `contents`, and
// several tests rely on that split. Done states are reported from a page's scheduled update, so a
// frame has to run before `doneCalls` can change.
class StepControllerTest : public testkit::WidgetTest {
  protected:
    // A page with these keys, its content node added to the scene (the caller's layout).
    StepData page(std::vector<std::string> keys) {
        StepData data;
        data.title = "How much did you deposit?";
        // An empty value marks a key as unanswered, so a page made with keys starts out not done.
        for (auto& k : keys) data.params[k] = "";
        auto content = Node::create();
        scene->addChild(content);
        contents.push_back(content);
        data.node = content;
        data.callback = [this](Node* sender) {
            auto* step = dynamic_cast<StepObject*>(sender);
            ASSERT_NE(step, nullptr);
            doneCalls.push_back(step->isStepDone());
        };
        return data;
    }
    std::shared_ptr<StepController> make(int pages) {
        std::vector<StepData> steps;
        for (int i = 0; i < pages; ++i) steps.push_back(page({"MONEYBOX"}));
        // The completion callback compares its sender with `controller`, which is filled only
        // after create returns. That is early enough because completion comes from a later
        // nextStep call.
        auto c = StepController::create(steps, [this](Node* sender) {
            EXPECT_EQ(sender, controller.get());
            ++completions;
        });
        controller = c;
        scene->addChild(c);
        return c;
    }

    std::vector<std::shared_ptr<Node>> contents;
    std::vector<bool> doneCalls;
    std::shared_ptr<StepController> controller;
    int completions = 0;
};

TEST_F(StepControllerTest, WalkTable) {
    struct Case {
        int pages;
        std::vector<std::string> calls;  // "n" nextStep, "p" prevStep
        int position;
        int current;  // index of the current step, -1 for none
        bool first, last;
        int completions;
        bool controllerVisible;
    };
    // Positions run from -1, before the first page, to the page count, after the last. With two
    // pages the third "n" reaches 2, reports completion once and hides the controller; a fourth
    // changes nothing. Stepping back to -1 also hides it, but without a completion. With no pages,
    // the first "n" completes at once.
    const std::vector<Case> cases = {
        {2, {}, -1, -1, false, false, 0, true},
        {2, {"n"}, 0, 0, true, false, 0, true},
        {2, {"n", "n"}, 1, 1, false, true, 0, true},
        {2, {"n", "n", "n"}, 2, -1, false, false, 1, false},
        {2, {"n", "n", "n", "n"}, 2, -1, false, false, 1, false},
        {2, {"n", "n", "p"}, 0, 0, true, false, 0, true},
        {2, {"n", "p"}, -1, -1, false, false, 0, false},
        {2, {"p", "p"}, -1, -1, false, false, 0, false},
        {0, {}, -1, -1, false, false, 0, true},
        {0, {"n"}, 0, -1, false, false, 1, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        completions = 0;
        auto ctl = make(c.pages);
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(ctl->getTotalSteps(), c.pages);
        for (const auto& call : c.calls) call == "n" ? ctl->nextStep(nullptr) : ctl->prevStep(nullptr);
        EXPECT_EQ(ctl->getCurrentStepPos(), c.position);
        if (c.current < 0)
            EXPECT_EQ(ctl->getCurrentStep(), nullptr);
        else
            EXPECT_EQ(ctl->getCurrentStep(), ctl->getChildren()[static_cast<size_t>(c.current)].get());
        EXPECT_EQ(ctl->isOnFirstStep(), c.first);
        EXPECT_EQ(ctl->isOnLastStep(), c.last);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(ctl->isVisible(), c.controllerVisible);
        // Takes this row's controller out of the scene before the next row builds its own.
        ctl->removeFromParent();
    }
}

TEST_F(StepControllerTest, ShowsOnlyTheCurrentContentAndNeverOwnsIt) {
    auto ctl = make(2);
    // Entries in `contents` follow the order in which the pages were made, so index 0 is the first
    // page's content.
    ctl->nextStep(nullptr);
    EXPECT_TRUE(contents[0]->isVisible());
    EXPECT_FALSE(contents[1]->isVisible());
    EXPECT_TRUE(ctl->getCurrentStep()->isVisible());
    EXPECT_TRUE(ctl->getCurrentStep()->isUpdateScheduled());
    ctl->nextStep(nullptr);
    EXPECT_FALSE(contents[0]->isVisible());
    EXPECT_TRUE(contents[1]->isVisible());
    ctl->prevStep(nullptr);
    // Leaving the wizard from the first page hides the controller, not the page's content.
    ctl->prevStep(nullptr);
    EXPECT_FALSE(ctl->isVisible());
    EXPECT_TRUE(contents[0]->isVisible());
    EXPECT_EQ(contents[0]->getParent(), scene.get());

    // Replacing the pages drops the old page objects only.
    std::weak_ptr<Node> oldStep = ctl->getChildren().front();
    // The new page adds its own node at the end of `contents`. The weak pointer proves that
    // nothing still holds the old page object, and the position falls back to -1, so the new page
    // is not entered until nextStep is called.
    ctl->updateSteps({page({})});
    EXPECT_TRUE(oldStep.expired());
    EXPECT_EQ(ctl->getTotalSteps(), 1);
    EXPECT_EQ(ctl->getChildrenCount(), 1u);
    EXPECT_EQ(ctl->getCurrentStepPos(), -1);
    EXPECT_EQ(contents[0]->getParent(), scene.get());

    // The content a page points at may go with its screen; the controller does not keep it alive.
    std::weak_ptr<Node> content = contents.back();
    // The scene and `contents` both hold the node, so both have to let go before it can expire.
    // The nextStep that follows must then cope with a page whose content is gone.
    contents.back()->removeFromParent();
    contents.pop_back();
    EXPECT_TRUE(content.expired());
    ctl->nextStep(nullptr);
    EXPECT_EQ(ctl->getCurrentStepPos(), 0);
}

TEST_F(StepControllerTest, DoneCallbacksOnlyWhenTheAnswerChanges) {
    auto step = StepObject::create(page({"MONEYBOX", "DATESELECT"}));
    ASSERT_NE(step, nullptr);
    scene->addChild(step);
    EXPECT_FALSE(step->isStepDone());
    EXPECT_FALSE(step->isUpdateScheduled());
    // The keys come back in sorted order, not in the order they were given.
    EXPECT_EQ(step->getParamKeys(), (std::vector<std::string>{"DATESELECT", "MONEYBOX"}));

    step->startUpdate();
    driver.frame();
    EXPECT_TRUE(doneCalls.empty());  // still not done: nothing to report

    step->insertStrForKey("MONEYBOX", "12.00");
    step->insertStrForKey("DATESELECT", "2017-03-01");
    driver.frame();
    step->insertStrForKey("MONEYBOX", "");
    driver.frame();
    step->insertStrForKey("SCROLLER", "Toys");  // a key the page lacks changes nothing
    driver.frame();
    EXPECT_EQ(step->getParamKeys().size(), 2u);
    step->insertStrForKey("MONEYBOX", "3.00");
    driver.frame();
    driver.frame();
    // Both values were filled before a single frame, which gives one true. Clearing the money
    // gives false, the unknown key gives nothing, and refilling gives true once, although two
    // frames ran after it.
    EXPECT_EQ(doneCalls, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(step->getStepData().params.at("MONEYBOX"), "3.00");

    step->stopUpdate();
    step->insertStrForKey("MONEYBOX", "");
    driver.frame();
    EXPECT_EQ(doneCalls.size(), 3u);
    // The money value is empty again, yet the page still counts as done: isStepDone returns the
    // answer from the last update, and no update runs after stopUpdate.
    EXPECT_TRUE(step->isStepDone());
}

TEST_F(StepControllerTest, APageWithoutKeysIsDoneAtItsFirstUpdateAndCallerRecordsStayEmpty) {
    StepData data = page({"MONEYBOX"});
    auto ctl = StepController::create({page({}), data}, [](Node*) {});
    scene->addChild(ctl);
    ctl->nextStep(nullptr);
    driver.frame();
    // With no keys there is nothing left to answer, but the page starts out as not done, so its
    // first update sees a change and reports it.
    EXPECT_EQ(doneCalls, (std::vector<bool>{true}));
    ctl->getCurrentStep()->stopUpdate();
    ctl->nextStep(nullptr);
    ctl->getCurrentStep()->insertStrForKey("MONEYBOX", "1.00");
    // The step writes to its own copy of the record, so the caller's value stays empty and the
    // record can be used again.
    EXPECT_EQ(data.params.at("MONEYBOX"), "");
    EXPECT_EQ(ctl->getCurrentStep()->getStepData().title, "How much did you deposit?");
}

}  // namespace
