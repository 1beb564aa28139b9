#pragma once
// The app's screens against the demo family service with account linking on: the parent signed in as
// the screens sign in, the link's polls without their pauses, and Maya's savings linked at the simulated
// bank through the data manager's own actions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DemoScreenFixture.h"
#include "api/ALAccountData.h"
#include "data/DataModel.h"
#include "host/common/ScreenEntry.h"
#include "support/DataManagerTestPeer.h"
#include "tools/demo-service/DemoDatabase.h"

namespace demotest {

class DemoLinkScreenFixture : public DemoScreenFixture {
  protected:
    void SetUp() override {
        DemoScreenFixture::SetUp();
        GlobalConfigs::SYNC_ENABLED = true;
        DataManagerTestPeer::setLinkPollPause(*dm, [] {});
        const auto& parent = demo::DemoSeed::parentLogin();
        ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, settled()), "");
    }
    void TearDown() override {
        GlobalConfigs::SYNC_ENABLED = false;
        DemoScreenFixture::TearDown();
    }
    std::function<bool()> settled() {
        return [this] { return settle(30.0); };
    }
    // Queues the action as a screen does and lets it and what it queues run.
    void run(DataAction action, std::vector<std::string> params = {}) {
        dm->queueDataAction(std::move(action), std::move(params), 1);
        ASSERT_TRUE(settle(30.0));
    }
    // Through the bank's sign-in and question to its accounts, then Maya's savings linked to `which`.
    void linkMaya(size_t which) {
        run(DM_ACTION(loginAccountLink),
            {"CRED-USER", demo::DemoSeed::bankUser(), "CRED-PASS", demo::DemoSeed::bankPassword()});
        run(DM_ACTION(submitALMFA), {"guid", "MFA-1", "value", demo::DemoSeed::bankAnswer()});
        auto accounts = dm->read([](const DataModel& m) { return m.alAccounts; });
        ASSERT_GT(accounts.size(), which);
        run(DM_ACTION(addAccountSyncFP), {"Maya", accounts[which]->id, accounts[which]->name});
        ASSERT_EQ(
            demo->database().one("SELECT syncid FROM players WHERE playername = 'Maya'", {}, "")["syncid"],
            accounts[which]->id);
    }
};

}  // namespace demotest
