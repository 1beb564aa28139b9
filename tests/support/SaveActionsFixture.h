#pragma once
// The data manager's save actions against the loopback service (DataServiceFixture), with a
// signed-in parent, two loaded children ("Amy", id 7, and "Ben", id 8) and a pinned "today".
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/DataServiceFixture.h"
#include "support/FixedToday.h"

namespace datakit {

class SaveActionsFixture : public DataServiceFixture {
  protected:
    void SetUp() override {
        DataServiceFixture::SetUp();
        signInAs("42", "tok-secret");
        amy = makePlayer("7", "Amy");
        ben = makePlayer("8", "Ben");
        dm->apply([&](DataModel& m) { m.players = {amy, ben}; });
    }

    // The queue behind the front item.
    std::vector<DataQueueItem> followUps() const {
        auto queue = dm->getActionQueue();
        if (!queue.empty())
            queue.erase(queue.begin());
        return queue;
    }
    void setCurrent(const std::shared_ptr<PlayerData>& player) {
        dm->apply([&](DataModel& m) { m.currentPlayer = player; });
    }

    testkit::FixedToday today{2026, 12, 23};  // a Wednesday
    std::shared_ptr<PlayerData> amy;
    std::shared_ptr<PlayerData> ben;
};

// A queued item as tests compare it: the action's name, its parameters and its priority.
struct Queued {
    std::string name;
    std::vector<std::string> params;
    int priority = 1;
    bool operator==(const Queued&) const = default;
};

// A write kept past the app's end carries a new random request id: described as kRequestIdShown.
constexpr const char* kRequestIdShown = "<request id>";

inline std::vector<Queued> describe(const std::vector<DataQueueItem>& items) {
    std::vector<Queued> out;
    for (const auto& item : items) {
        Queued q{item.action.name(), item.params, item.priority};
        const size_t slot = q.name == "updateGame"        ? DataManager::kGameRequestSlot
                            : q.name == "addNotification" ? DataManager::kNoticeRequestSlot
                                                          : 0;
        if (slot != 0 && q.params.size() == slot + 1 && q.params[slot].size() == 32 &&
            q.params[slot].find_first_not_of("0123456789abcdef") == std::string::npos)
            q.params[slot] = kRequestIdShown;
        out.push_back(std::move(q));
    }
    return out;
}

inline void PrintTo(const Queued& q, std::ostream* os) {
    *os << q.name << "(";
    for (const auto& p : q.params) *os << '"' << p << "\",";
    *os << ")@" << q.priority;
}

}  // namespace datakit
