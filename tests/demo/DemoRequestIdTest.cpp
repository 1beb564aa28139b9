// The demo service's optional request ids and expected values, through the app's own records: a write
// sent again under its id gets its first answer and changes nothing, also after what it made is gone; a
// read says whether an id's write was done; a game save over an expected value is made only over it.
// Requests without the keys behave as they always did.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "DemoFixture.h"
#include "api/AddNotificationData.h"
#include "api/GameData.h"
#include "api/GetGameData.h"
#include "api/GetNotificationData.h"
#include "api/UpdateGameData.h"
#include "api/UpdateGenericData.h"
#include "core/GameDataKeys.h"
#include "tools/demo-service/DemoActions.h"
#include "tools/demo-service/DemoSeed.h"

using namespace demotest;

namespace {

class DemoRequestIds : public DemoFixture {
  protected:
    void SetUp() override {
        DemoFixture::SetUp();
        ASSERT_TRUE(signInRecord());
    }
    int64_t number(const std::string& sql, const std::vector<demo::SqlValue>& args = {}) {
        return demo->database().one(sql, args, "none").integer("n");
    }
    int64_t notices() { return number("SELECT COUNT(*) AS n FROM notifications WHERE note = 'Keyed'"); }
    std::string mayasPoints() {
        return demo->database().one(
            "SELECT value FROM gamedata WHERE player_id = 1 AND name = 'SnoutlyPoints'", {}, "none")["value"];
    }
    // Maya's notice "Keyed"; the new notice's id, or "" when refused.
    std::string notice(const std::string& id) {
        AddNotificationData add("Maya", "Player", "1.00", "Keyed", "Income", "");
        add.requestId = id;
        return add.save() ? add.newNotificationId : "";
    }
    // Maya's points saved as `value` (over `expected` when given); the record after its answer.
    UpdateGameData points(const std::string& value, std::optional<std::string> expected,
                          const std::string& id) {
        UpdateGameData save("Maya", GameDataKeys::kPointsGame, GameDataKeys::kPointsKey, value);
        save.expectedValue = std::move(expected);
        save.requestId = id;
        EXPECT_TRUE(save.save()) << save.lastErrorMessage();
        return save;
    }
    // What a read with the id says of it: "1", "0", or "" when asked without one.
    std::string asked(const std::string& id, bool gameRead) {
        if (gameRead) {
            GetGameData read("Maya", GameDataKeys::kPointsGame);
            read.requestId = id;
            EXPECT_TRUE(read.load()) << read.lastErrorMessage();
            return read.requestDone;
        }
        GetNotificationData read("Player", "", "Maya");
        read.requestId = id;
        EXPECT_TRUE(read.load()) << read.lastErrorMessage();
        return read.requestDone;
    }
};

TEST_F(DemoRequestIds, ANoticeSentAgainUnderItsIdAddsNothingEvenAfterItWasClearedOrRemoved) {
    const int64_t before = notices();
    const std::string first = notice("notice-1");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(asked("notice-1", false), "1");
    EXPECT_EQ(asked("notice-2", false), "0");
    EXPECT_EQ(asked("", false), "") << "a read without an id answers as it always did";
    // The child clears her notices, then it is removed outright: the id is still known.
    UpdateGenericData clear("clearnotifications", {{"playername", "Maya"}}, "message");
    ASSERT_TRUE(clear.save()) << clear.lastErrorMessage();
    for (bool removed : {false, true}) {
        if (removed)
            demo->database().run("DELETE FROM notifications WHERE note = 'Keyed'");
        EXPECT_EQ(notice("notice-1"), first) << "the first answer, removed " << removed;
        EXPECT_EQ(notices(), removed ? 0 : before + 1);
    }
    // Without an id, or under a new one, each send is a notice of its own.
    EXPECT_FALSE(notice("notice-2").empty());
    EXPECT_FALSE(notice("").empty());
    EXPECT_FALSE(notice("").empty());
    EXPECT_EQ(notices(), 3);
}

TEST_F(DemoRequestIds, ASaveOverAnExpectedValueIsMadeOnlyOverIt) {
    ASSERT_EQ(mayasPoints(), "250");
    struct Step {
        const char* value;
        std::optional<std::string> expected;
        const char* id;
        bool applied;
        const char* answered;  // the value the answer names
        const char* stored;
    };
    const Step steps[] = {
        // Changed elsewhere: nothing saved, the stored value named; the refusal is not remembered.
        {"190", "240", "save-1", false, "250", "250"},
        {"190", "250", "save-1", true, "190", "190"},
        // The same id again: its first answer, though it would no longer fit.
        {"190", "250", "save-1", true, "190", "190"},
        {"100", "190", "save-1", true, "190", "190"},
        // Without an expected value, saved outright as ever.
        {"300", std::nullopt, "", true, "300", "300"},
        {"310", "300", "", true, "310", "310"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.value) + " over " + step.expected.value_or("(none)") + " as " +
                     step.id);
        UpdateGameData save = points(step.value, step.expected, step.id);
        EXPECT_EQ(save.applied, step.applied);
        EXPECT_EQ(save.value, step.answered);
        EXPECT_EQ(mayasPoints(), step.stored);
    }
    EXPECT_EQ(asked("save-1", true), "1");
    EXPECT_EQ(asked("save-2", true), "0");
    // A value none is stored for is expected as "".
    UpdateGameData fresh("Maya", "Dash", "Keyed", "7");
    fresh.expectedValue = "";
    ASSERT_TRUE(fresh.save()) << fresh.lastErrorMessage();
    EXPECT_TRUE(fresh.applied);
    fresh.value = "8";
    ASSERT_TRUE(fresh.save());
    EXPECT_FALSE(fresh.applied) << "7 is stored now";
}

TEST_F(DemoRequestIds, AnIdThatIsNoIdOrNamesAnotherActionIsRefused) {
    ASSERT_FALSE(notice("shared-1").empty());
    UpdateGameData other("Maya", "Dash", "Keyed", "7");
    other.requestId = "shared-1";
    EXPECT_FALSE(other.save());
    EXPECT_EQ(other.lastErrorMessage(), "Invalid requestid.");
    for (const std::string& bad : {std::string(demo::DemoActions::kRequestIdLength + 1, 'a'),
                                   std::string("a b"), std::string("a/b"), std::string("ü")}) {
        EXPECT_EQ(notice(bad), "") << bad;
        GetGameData read("Maya", GameDataKeys::kPointsGame);
        read.requestId = bad;
        EXPECT_FALSE(read.load()) << bad;
        EXPECT_EQ(read.lastErrorMessage(), "Invalid requestid.");
    }
    EXPECT_EQ(number("SELECT COUNT(*) AS n FROM gamedata WHERE name = 'Keyed'"), 0);
}

TEST_F(DemoRequestIds, TheNewestRequestsOfAnAccountAreKept) {
    const int64_t kept = demo::DemoActions::kRequestsKept;
    for (int64_t i = 0; i < kept; ++i)
        demo->database().run(
            "INSERT INTO requests SELECT id, ?, 'addnotification', '{}' FROM users WHERE email = ?",
            {"old-" + std::to_string(i), demo::DemoSeed::parentLogin().email});
    ASSERT_FALSE(notice("newest").empty());
    EXPECT_EQ(number("SELECT COUNT(*) AS n FROM requests"), kept);
    EXPECT_EQ(asked("old-0", false), "0") << "the oldest went";
    EXPECT_EQ(asked("old-1", false), "1");
    EXPECT_EQ(asked("newest", false), "1");
}

}  // namespace
