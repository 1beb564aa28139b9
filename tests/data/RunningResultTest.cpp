// An action that wraps another can read, inside the worker, the result the wrapped one set.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/DataTestKit.h"

using namespace datakit;

namespace {

// Checks that getRunningResult, read inside a worker, follows the running action: kBusy before the
// wrapped action has run, then the success or problem it set. The wrapper notes both readings and
// the test compares them after one state check.
class RunningResultTest : public DataManagerFixture {};

TEST_F(RunningResultTest, AWrapperSeesTheWrappedResult) {
    struct Case {
        std::vector<Outcome> script;
        int expected;
    };
    const std::vector<Case> cases = {{{Outcome{}}, DataManager::kSuccess},
                                     {{failure("Nope")}, DataManager::kProblem}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        dm->clearActionQueue();
        dm->clearError();
        ScriptedAction inner("inner", c.script);
        // Shared because the lambda is copied into the action; a vector captured by value would
        // leave the test's own one empty.
        auto seen = std::make_shared<std::vector<int>>();
        DataAction wrapper("inner", [inner, seen](DataManager& manager, std::vector<std::string> params) {
            seen->push_back(manager.getRunningResult());  // nothing set yet
            inner.action()(manager, std::move(params));
            seen->push_back(manager.getRunningResult());
        });
        dm->queueDataAction(wrapper, {}, 1);
        check();
        EXPECT_EQ(*seen, (std::vector<int>{DataManager::kBusy, c.expected}));
        EXPECT_EQ(dm->getManagerState(), c.expected);
    }
    EXPECT_EQ(dm->getRunningResult(), DataManager::kBusy) << "outside a worker";
}

}  // namespace
