// The goal-met certificate: its look per goal kind, the coins, the save to photos with a safe file
// name, the paper and trumpet sounds, and the reward flow through the real data manager with
// stand-in actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "api/AccountData.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/FixedToday.h"
#include "support/LogCapture.h"
#include "support/WidgetTest.h"
#include "ui/overlays/sheets/GoalMetFOO.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;
using datakit::ScriptedAction;
using datakit::TestDataManager;

namespace {

// The screen is 1080 by 1920, so kCentre is its middle. A sheet 1440 high centred there spans y
// 240 to 1680.
const Size kSheet{1026, 1440};
const Vec2 kCentre{540, 960};

// The default goal and note come back in the reward parameters: "25.00" as the amount written for
// a Savings or Charity goal and, negated with "Bike", in the withdrawal and its notice.
std::shared_ptr<AccountData> makeAccount(const std::string& type, const std::string& goal = "25.00",
                                         const std::string& note = "Bike") {
    auto a = std::make_shared<AccountData>();
    a->type = type;
    a->goal = goal;
    a->note = note;
    return a;
}

// A withdrawal stand-in: records its parameters and answers with a transaction id, or fails.
struct Withdrawal {
    // Held through a shared pointer because two sides use it: the action, which the data manager
    // runs, and the test, which sets fail beforehand and reads runs afterwards. The mutex covers
    // an action that runs on another thread.
    struct State {
        std::mutex mutex;
        std::vector<std::vector<std::string>> runs;
        bool fail = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    DataAction action() const {
        // The lambda captures the shared state rather than this, so a queued copy of the action
        // stays valid whatever happens to the Withdrawal object.
        auto s = state;
        return DataAction("addTransactionFP", [s](DataManager& manager, std::vector<std::string> params) {
            auto& dm = datakit::testManager(manager);
            bool fail;
            {
                // Both fields are handled under one lock and fail is copied out, so the manager is
                // called after the lock is released.
                std::lock_guard<std::mutex> lock(s->mutex);
                s->runs.push_back(params);
                fail = s->fail;
            }
            if (fail)
                return dm.fail("Insufficient funds");
            // The response is set before success is reported, so whatever reacts to the success
            // can already read the id. "tx77" is expected again as the last parameter of the
            // notice.
            dm.setLastResponse("tx77");
            dm.succeed();
        });
    }
    size_t runs() const {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->runs.size();
    }
};

class GoalMetFOOTest : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::markEngineThread();
        dm = engine::createNode<TestDataManager>();
        // moveIntoScene is static and takes no manager, so the test manager has to be installed
        // before it is called.
        DataManagerTestPeer::install(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
        DataManager::moveIntoScene(scene);
        // "Ann" is the name expected at the front of the picture's file name and as the first
        // parameter of the reward actions.
        dm->apply([](DataModel& m) { m.currentPlayer = datakit::makePlayer("7", "Ann"); });
        bridge = std::make_shared<RecordingHostBridge>();
        // install hands back the bridge it replaces. It is kept so that TearDown can restore it
        // and later tests do not talk to this recorder.
        previousBridge = HostBridge::install(bridge);
    }
    void TearDown() override {
        HostBridge::install(previousBridge);
        ScreenCapture::clearPending();
        // Workers are joined while the test manager is still installed and the scene still exists,
        // because a job may use either. Uninstalling first would pull the manager away from a
        // running job.
        dm->getWorkerLauncher().joinAll();
        DataManagerTestPeer::install(nullptr);
        WidgetTest::TearDown();
    }
    // Returns a certificate waiting below the screen at y -1440, with its rewards and coins
    // attached. Call open() next to bring it in.
    std::shared_ptr<GoalMetFOO> addCertificate(const std::string& type) {
        auto sheet = GoalMetFOO::create(kSheet, makeAccount(type));
        // A fatal ASSERT_ needs a function returning void, so the check here is a plain EXPECT_.
        EXPECT_NE(sheet, nullptr);
        sheet->setRewardActions(
            {points.action(), game.action(), reset.action(), withdrawal.action(), notice.action()});
        sheet->setPosition(540, -kSheet.height);
        scene->addChild(sheet, 15);
        // The coins become children of the scene, not of the sheet, so the sheet joins the scene
        // first. They are expected at order 14, one below the sheet's 15.
        sheet->addCoins();
        return sheet;
    }
    void open(GoalMetFOO& sheet) {
        sheet.flyToPoint(kCentre);
        // A fatal failure in this helper leaves the helper alone; the calling test carries on with
        // its next line.
        ASSERT_TRUE(driver.until([&] { return sheet.getState() == Open; }));
    }
    // Everything the flow queued, run to its end.
    void closeAndSettle(GoalMetFOO& sheet) {
        // The open sheet's lower edge is at 960 - 720 = 240, so a tap at y 100 lands below it, and
        // that is what starts the close.
        touch.tap({540, 100});
        // Waits for getCompleted instead of the Closed state, since the queued rewards still have
        // to run after the paper has folded.
        ASSERT_TRUE(driver.until([&] { return sheet.getCompleted(); }, 10.0));
    }
    size_t effects(const std::string& file) const {
        size_t n = 0;
        for (const auto& f : audio->effectFiles()) n += f == file;
        return n;
    }
    // Flattens each run into one string so whole histories compare at a glance. Every parameter is
    // followed by a bar, the last one too: {"Ann", "100"} becomes "Ann|100|".
    std::vector<std::string> runsOf(const ScriptedAction& a) const {
        std::vector<std::string> all;
        for (size_t i = 0; i < a.runs(); ++i) {
            std::string line;
            for (const auto& p : a.paramsOfRun(i)) line += p + "|";
            all.push_back(line);
        }
        return all;
    }

    // Pins the date that appears as 2024-05-01 in file names and parameters. As a member it is in
    // force before SetUp runs.
    testkit::FixedToday today{2024, 5, 1};
    std::shared_ptr<TestDataManager> dm;
    std::shared_ptr<RecordingHostBridge> bridge;
    std::shared_ptr<HostBridge> previousBridge;
    ScriptedAction points{"addSnoutlyPointsFP"};
    ScriptedAction game{"updateGame"};
    ScriptedAction reset{"resetGoal"};
    ScriptedAction notice{"addNotification"};
    Withdrawal withdrawal;
};

TEST_F(GoalMetFOOTest, EachKindHasItsColourAndPhrase) {
    struct Case {
        std::string type;
        Color3B accent;
        std::string phrase;
    };
    // "Savings" and "Save" share the green, "Charity" and "Giving" the orange. Lower-case
    // "savings" gets Spending's red, which shows that the match is case-sensitive and that an
    // unmatched type falls through to red with "Saving up".
    const std::vector<Case> cases = {
        {"Savings", {139, 197, 65}, "Saving up"}, {"Save", {139, 197, 65}, "Saving up"},
        {"Charity", {250, 175, 64}, "Donating"},  {"Giving", {250, 175, 64}, "Donating"},
        {"Spending", {255, 58, 78}, "Saving up"}, {"savings", {255, 58, 78}, "Saving up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto sheet = GoalMetFOO::create(kSheet, makeAccount(c.type));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->getAccentColor(), c.accent);
        // Label text colours carry alpha and the accent does not, so it is widened with an opaque
        // 255 before comparing.
        const Color4B accent(c.accent.r, c.accent.g, c.accent.b, 255);
        EXPECT_EQ(sheet->getTitleLabel()->getTextColor(), accent);
        EXPECT_EQ(sheet->getSaveButton()->getButtonColor(), c.accent);
        EXPECT_EQ(sheet->getMessageLabel()->getString(), "To celebrate you reaching your " + c.type +
                                                             " goal, have 100 Snoutly Points on the house!");
        EXPECT_EQ(sheet->getEncouragementLabel()->getString(),
                  "Don't stop " + c.phrase + " now! Set your sights higher in the Goals section!");
        EXPECT_EQ(sheet->getSaveButton()->getText(), "Save to Photos!");
    }
}

TEST_F(GoalMetFOOTest, TheTypeIsRecolouredWhereItFirstOccurs) {
    const std::string prefix = "To celebrate you reaching your ";
    // "Savings" is found at index 31, right after the fixed words. "e" is found at index 4, inside
    // "celebrate", so it pins down that the search starts at the beginning of the message and not
    // at the type's own place.
    for (const std::string type : {"Savings", "e"}) {
        SCOPED_TRACE(type);
        auto sheet = GoalMetFOO::create(kSheet, makeAccount(type));
        ASSERT_NE(sheet, nullptr);
        Label* message = sheet->getMessageLabel();
        const std::string text = message->getString();
        const size_t at = text.find(type);
        if (type == "e") {
            EXPECT_LT(at, prefix.size()) << "the first e is in the fixed words";
        }
        Sprite* letter = message->getLetter(static_cast<int>(at));
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getColor(), sheet->getAccentColor());
        const size_t pts = text.find("100 Snoutly Points");
        EXPECT_EQ(message->getLetter(static_cast<int>(pts))->getColor(), (Color3B{250, 175, 64}));
        // "100 Snoutly Points" has 18 characters, so offset 17 is its last letter. Offset 18 is a
        // space, so the check that the colour has ended uses 19, the "o" of "on".
        EXPECT_EQ(message->getLetter(static_cast<int>(pts + 17))->getColor(), (Color3B{250, 175, 64}));
        EXPECT_NE(message->getLetter(static_cast<int>(pts + 19))->getColor(), (Color3B{250, 175, 64}));
    }
}

TEST_F(GoalMetFOOTest, CoinsRainBehindTheOpenSheetAndWrapAtTheBottom) {
    auto sheet = addCertificate("Savings");
    ASSERT_EQ(sheet->getCoins().size(), 100u);
    for (const auto& coin : sheet->getCoins()) {
        EXPECT_EQ(coin->getParent(), scene.get());
        EXPECT_EQ(coin->getLocalZOrder(), 14);
        EXPECT_FALSE(coin->isVisible());
        EXPECT_GE(coin->getPositionY(), 0.f);
        // Coins start spread from the bottom edge to a tenth above the top, 1.1 * 1920 = 2112,
        // hidden until the sheet opens.
        EXPECT_LE(coin->getPositionY(), 1.1f * 1920);
        // Each coin is scaled to a tenth of the screen height, 192, whatever the size of its
        // image.
        EXPECT_NEAR(coin->getContentSize().height * coin->getScaleY(), 192.f, 0.01f);
    }
    open(*sheet);
    EXPECT_EQ(effects("trumpets.wav"), 1u);
    Sprite* coin = sheet->getCoins()[0].get();
    EXPECT_TRUE(coin->isVisible());
    // At y 1 a single frame's fall takes the coin through the bottom edge. It must come back at
    // exactly 1920 with its x kept.
    coin->setPosition(300, 1);
    driver.frame();
    EXPECT_FLOAT_EQ(coin->getPositionY(), 1920.f) << "a coin through the bottom comes back at the top";
    EXPECT_FLOAT_EQ(coin->getPositionX(), 300.f);
    const float before = coin->getPositionY();
    driver.seconds(0.5);
    EXPECT_LT(coin->getPositionY(), before);

    closeAndSettle(*sheet);
    for (const auto& c : sheet->getCoins()) EXPECT_EQ(c->getParent(), nullptr);
}

TEST_F(GoalMetFOOTest, SoundsOfTheFoldSteps) {
    auto sheet = addCertificate("Savings");
    open(*sheet);
    EXPECT_EQ(effects("PaperFold.mp3"), 2u);  // folding open, lying open
    // The total of three also proves the order: both folds come first and the trumpets last, when
    // the sheet lies open.
    ASSERT_EQ(audio->effectFiles().size(), 3u);
    EXPECT_EQ(audio->effectFiles()[1], "PaperFold.mp3");
    EXPECT_EQ(audio->effectFiles()[2], "trumpets.wav");
    touch.tap({540, 100});
    // The third fold sound belongs to the tap itself and is checked before the test drives another
    // frame; the fourth comes by the time the sheet is Closed.
    EXPECT_EQ(effects("PaperFold.mp3"), 3u);
    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Closed; }));
    EXPECT_EQ(effects("PaperFold.mp3"), 4u);
}

TEST_F(GoalMetFOOTest, SavingToPhotos) {
    // 108 by 192 at scale 0.1 is the 1080 by 1920 screen at a tenth of its size, which keeps the
    // captured picture small.
    Renderer renderer(108, 192, 0.1f);
    renderer.attachTo(driver.director());
    testkit::LogCapture logs;
    auto sheet = addCertificate("Savings");
    open(*sheet);

    sheet->getSaveButton()->buttonSelected();
    // The button is hidden at the press, before the frames that take the picture.
    EXPECT_FALSE(sheet->getSaveButton()->isVisible()) << "not in the picture";
    EXPECT_EQ(sheet->getFileName(), "AnnSavingsGoalMet2024-05-01.png");
    driver.frames(2);
    ASSERT_EQ(bridge->calls().size(), 1u);
    // The bridge receives the full path first and the bare file name second.
    const auto& call = bridge->calls()[0];
    EXPECT_EQ(call.method, "savePictureToPhotos");
    EXPECT_EQ(call.args[1], "AnnSavingsGoalMet2024-05-01.png");
    EXPECT_TRUE(std::filesystem::exists(call.args[0]));
    EXPECT_EQ(call.args[0], env.writable() + "AnnSavingsGoalMet2024-05-01.png");
    driver.seconds(1.0);
    EXPECT_FALSE(sheet->getSaveButton()->isVisible()) << "saved once for good";
    std::string saving;
    // Keeps the last matching line. If there is none, saving stays empty and the first check below
    // fails, so the check for the name cannot pass on its own.
    for (const auto& line : logs.lines())
        if (line.find("Saving file named") != std::string::npos)
            saving = line;
    EXPECT_NE(saving.find("SavingsGoalMet2024-05-01.png"), std::string::npos) << saving;
    EXPECT_EQ(saving.find("Ann"), std::string::npos) << "the child's name stays out of the log";

    // A name from the service that would lead out of the folder still saves inside it.
    dm->apply([](DataModel& m) { m.currentPlayer = datakit::makePlayer("8", "../Bo/b"); });
    auto second = addCertificate("Savings");
    second->getSaveButton()->buttonSelected();
    // Each dot and slash turns into an underscore: "../" gives "___" and the slash before "b"
    // gives one more, so "../Bo/b" becomes "___Bo_b".
    EXPECT_EQ(second->getFileName(), "___Bo_bSavingsGoalMet2024-05-01.png");
    driver.frames(2);
    ASSERT_EQ(bridge->calls().size(), 2u);
    EXPECT_EQ(bridge->calls()[1].args[0], env.writable() + second->getFileName());
    EXPECT_TRUE(std::filesystem::exists(bridge->calls()[1].args[0]));
}

TEST_F(GoalMetFOOTest, AFailedCaptureBringsTheButtonBack) {
    auto sheet = addCertificate("Savings");
    sheet->getSaveButton()->buttonSelected();
    EXPECT_FALSE(sheet->getSaveButton()->isVisible());
    // The failure is reported by hand and no frame is driven, so no real picture is taken.
    // TearDown clears the request that the press left pending.
    sheet->screenCaptured(false, "");
    EXPECT_TRUE(sheet->getSaveButton()->isVisible());
    EXPECT_TRUE(bridge->calls().empty());
}

TEST_F(GoalMetFOOTest, TheRewardFlowQueuesPerKind) {
    struct Case {
        std::string type;
        std::vector<std::string> points, game, reset;
    };
    // "Charity" is written under the name "Giving" and is also reset, while "Savings" updates the
    // game without a reset. "Checking", a kind with no goal entry of its own, still earns the
    // points and queues nothing else.
    const std::vector<Case> cases = {
        {"Savings",
         {"Ann|100|"},
         {"Ann|Goals|Savings Amount|25.00|", "Ann|Goals|Savings Date|2024-05-01|"},
         {}},
        {"Charity",
         {"Ann|100|"},
         {"Ann|Goals|Giving Amount|25.00|", "Ann|Goals|Giving Date|2024-05-01|"},
         {"Ann|Giving|"}},
        {"Checking", {"Ann|100|"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        points = ScriptedAction("addSnoutlyPointsFP");
        game = ScriptedAction("updateGame");
        reset = ScriptedAction("resetGoal");
        auto sheet = addCertificate(c.type);
        open(*sheet);
        closeAndSettle(*sheet);
        EXPECT_EQ(runsOf(points), c.points);
        EXPECT_EQ(runsOf(game), c.game);
        EXPECT_EQ(runsOf(reset), c.reset);
        EXPECT_EQ(withdrawal.runs(), 0u);
        EXPECT_EQ(notice.runs(), 0u);
        // A second close queues nothing.
        driver.seconds(0.5);
        // The queue has to be empty first, or the check after the second close could not tell new
        // items from old ones.
        ASSERT_TRUE(dm->getActionQueue().empty());
        sheet->menuPromptCallback(sheet.get());
        EXPECT_TRUE(dm->getActionQueue().empty());
        sheet->removeFromParent();
    }
}

TEST_F(GoalMetFOOTest, ASpendingGoalResetsOnlyAfterItsWithdrawal) {
    // This launcher holds each job until runNext, so the queue can be inspected between steps and
    // another item slipped in behind the withdrawal.
    auto launcher = std::make_shared<datakit::DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    auto sheet = addCertificate("Spending");
    open(*sheet);
    // closeAndSettle would wait for a completion that cannot come while the jobs are held, so the
    // close is tapped directly.
    touch.tap({540, 100});
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& item : dm->getActionQueue()) out.push_back(item.action.name());
        return out;
    };
    // The notice and the reset are absent here because they are queued after the withdrawal has
    // succeeded.
    EXPECT_EQ(names(), (std::vector<std::string>{"addSnoutlyPointsFP", "addTransactionFP"}));
    // Another screen's item waits behind the withdrawal and replaces the last response.
    dm->queueDataAction(DataAction("loadOther",
                                   [](DataManager& m, std::vector<std::string>) {
                                       datakit::testManager(m).setLastResponse("not-a-transaction");
                                       datakit::testManager(m).succeed();
                                   }),
                        {}, 1);
    auto step = [&] {
        // The frames let the manager hand its next item to the launcher; runNext then carries out
        // that one job.
        driver.seconds(0.2);
        launcher->runNext();
    };
    // The bound of 20 steps turns a stuck flow into a failed check instead of an endless loop.
    for (int i = 0; i < 20 && !sheet->getCompleted(); ++i) step();
    EXPECT_TRUE(sheet->getCompleted());
    EXPECT_EQ(withdrawal.runs(), 1u);
    ASSERT_EQ(notice.runs(), 1u);
    // The notice must carry "tx77", although "loadOther" has a different last response: the id has
    // to be taken when the withdrawal finishes, not when the notice is sent.
    EXPECT_EQ(notice.paramsOfRun(0),
              (std::vector<std::string>{"Ann", "User", "-25.00", "Bike", "Request", "tx77"}));
    ASSERT_EQ(reset.runs(), 1u);
    EXPECT_EQ(reset.paramsOfRun(0), (std::vector<std::string>{"Ann", "Spending"}));
    EXPECT_EQ(withdrawal.state->runs[0],
              (std::vector<std::string>{"Ann", "-25.00", "Bike", "2024-05-01", "Spending"}));
}

TEST_F(GoalMetFOOTest, AFailedWithdrawalQueuesNoResetAndTheFlowStillEnds) {
    withdrawal.state->fail = true;
    // Points and withdrawal both fail here. The first failure must be cleared or the queue would
    // stop before the withdrawal; the second must be cleared to leave the manager ready for other
    // screens.
    points = ScriptedAction("addSnoutlyPointsFP", {datakit::failure("Points down")});
    auto sheet = addCertificate("Spending");
    open(*sheet);
    closeAndSettle(*sheet);
    EXPECT_EQ(points.runs(), 1u);
    EXPECT_EQ(withdrawal.runs(), 1u) << "the points' failure was cleared so the withdrawal still ran";
    EXPECT_EQ(reset.runs(), 0u);
    EXPECT_EQ(notice.runs(), 0u);
    EXPECT_TRUE(dm->getActionQueue().empty()) << "both failures cleared";
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
}

}  // namespace
