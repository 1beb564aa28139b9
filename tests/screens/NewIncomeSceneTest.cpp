// The new-income screen against the loopback service: the total of the new income, refusing an
// unfinished split, filing only the non-zero shares once, approving the income and leaving for the
// bank, and its layout on a phone-sized window.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>

#include "api/LoginData.h"
#include "api/NotificationData.h"
#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "screens/bank/NewIncomeScene.h"
#include "shell/SceneManager.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/sliders/TriSlider.h"
#include "ui/widgets/sliders/TriSliderPart.h"

using engine::Vec2;

namespace {

// The reply to a filed transaction. Its amounts are strings, as in the notifications below.
constexpr const char* kSaved =
    R"({"status":"success","id":"t9","balance":"12.5","execution_time":"0.03",)"
    R"("ytdbalances":[{"accounttype":"Spending","balance":"7"},{"accounttype":"Savings","balance":"3"}]})";

// One notification as JSON text. The defaults make one that counts as new income; a test passes
// another status or type to get one that must be left out. The player id matches the player that
// SetUp signs in with.
std::string income(const std::string& id, const std::string& amount, const std::string& status = "New",
                   const std::string& type = "Income") {
    return R"({"id":")" + id + R"(","amount":")" + amount + R"(","status":")" + status + R"(","type":")" +
           type + R"(","note":"Allowance","target":"Player","playerid":"7"})";
}

// Each test first loads notifications through the service, then calls present() to show the
// screen, and then sets shares and taps the button. What the screen did is read from the requests
// the loopback service recorded, from its labels and from the current scene title.
class NewIncomeTest : public testkit::ScreenTest {
  protected:
    // The base fixture is set up and signed in before the model is touched. The same player object
    // goes into the player list and becomes the current player. The three replies cover the
    // requests that banking can send, so a test that expects none of them would still see one
    // arrive.
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        auto ada = datakit::makePlayer("7", "Ada");
        dm->apply([&](DataModel& m) { m.players = {ada}; });
        dm->setCurrentPlayer(ada);
        service.on("addnotification", R"({"status":"success","notificationid":"n9"})");
        service.on("addtransaction", kSaved);
        service.on("updatenotification", R"({"status":"success"})");
    }
    // The player's notifications, as the player's home bundle brings them.
    void loadNotifications(const std::vector<std::string>& list) {
        std::string joined;
        // Puts a comma before each entry but the first: two entries give "a,b" and an empty list
        // gives an empty JSON array.
        for (const auto& n : list) joined += (joined.empty() ? "" : ",") + n;
        service.on("getplayerhome", R"({"status":"success","code":200,"execution_time":"0.5","data":[)"
                                    R"({"notifications":[)" +
                                        joined + "]}]}");
        dm->queueDataAction(DM_ACTION(loadPlayerHome), {"7"}, 1);
        ASSERT_TRUE(settle());
        // The model keeps all the notifications, approved ones and requests included. Picking out
        // new income is left to the screen, so a shorter list here would spoil what the tests say
        // about that choice.
        ASSERT_EQ(dm->getAllNotifsForPlayer().size(), list.size());
    }
    // Returns null on failure, because gtest's ASSERT macros only work in functions that return
    // void. Callers have to check the pointer before they use it.
    NewIncomeScene* present() {
        auto scene = NewIncomeScene::scene();
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        // It has no row: shown through the switch's own steps.
        SceneManager::sceneCleanup();
        // The title is set by hand here as part of the switch. leftForTheBank() later watches the
        // same title change to "Bank".
        SceneManager::setCurrentSceneTitle(NewIncomeScene::kTitle);
        SceneManager::transitionWithoutEffectToScene(scene);
        EXPECT_TRUE(driver.until([&] { return running() == scene; }));
        EXPECT_TRUE(settle());
        // The cast gives null when some other kind of screen is showing, so a wrong switch also
        // ends up as a null result.
        return dynamic_cast<NewIncomeScene*>(shownScreen());
    }
    // Finds the button by its node name and gives null if it is absent or of another type.
    GenericButton* button(NewIncomeScene& screen) {
        return dynamic_cast<GenericButton*>(screen.getFrameLayer()->getChildByName("bankIt"));
    }
    void press(NewIncomeScene& screen) {
        auto* b = button(screen);
        // A failed ASSERT leaves press() alone and not the test that called it, so the checks
        // after a press still run.
        ASSERT_NE(b, nullptr);
        // The button's position is in the frame layer's coordinates, while the tap needs world
        // coordinates. Tapping there sends the press through touch handling and not straight to
        // the button's handler.
        touch.tap(screen.getFrameLayer()->convertToWorldSpace(b->getPosition()));
    }
    // Sets the shares as the scales would and tells the slider.
    static void split(TriSlider& slider, int64_t save, int64_t spend, int64_t give) {
        // Shares are whole cents, so 500 is $5.00. The slider is told once, after all three are
        // set, so it works from the finished split and not from a half-changed one.
        slider.getPart("Save")->setCurrentValue(save);
        slider.getPart("Spend")->setCurrentValue(spend);
        slider.getPart("Give")->setCurrentValue(give);
        slider.sliderPartCallback(slider.getPart("Save"));
    }
    // The title alone isn't enough, as a transition may still be running, so both are waited for.
    // settle() runs only once the bank is reached and lets outstanding work finish, so that
    // request counts read afterwards are final.
    bool leftForTheBank() {
        return driver.until([] {
            return SceneManager::getCurrentSceneTitle() == "Bank" && !SceneManager::getIsTransition();
        }) && settle();
    }
};

}  // namespace

// n3 is income but already approved, and n4 is new but a request, so only n1 and n2 count.
TEST_F(NewIncomeTest, OnlyNewIncomeIsAddedUpToTheCent) {
    loadNotifications({income("n1", "10.29"), income("n2", "0.29"), income("n3", "5.00", "Approved"),
                       income("n4", "3.00", "New", "Request")});
    EXPECT_EQ(NewIncomeScene::getIncomeNotifications().size(), 2u);
    auto* screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "New Income");
    // 1029 + 29 = 1058 cents. In binary floating point 0.29 * 100 comes out just under 29, so
    // cutting off the fraction instead of rounding would lose a cent.
    EXPECT_EQ(screen->getSlider()->getTotalCents(), 1058);
    EXPECT_DOUBLE_EQ(screen->getTotalNewIncome(), 10.58);
    ASSERT_EQ(screen->getKeptNotifications().size(), 2u);
    EXPECT_EQ(screen->getKeptNotifications()[1]->id, "n2");
    EXPECT_EQ(screen->getSlider()->getRemainingString(), "New Income Remaining: $10.58");
    // A frame runs before the label's opacity is read, here and in the later tests: 155 while
    // money is left to split, 255 when nothing is.
    driver.frame();
    EXPECT_EQ(button(*screen)->getLabel()->getOpacity(), 155) << "dimmed until all is split";
}

TEST_F(NewIncomeTest, AnUnfinishedSplitTicksShowsWhatIsLeftAndSendsNothing) {
    loadNotifications({income("n1", "10.29"), income("n2", "0.29")});
    auto* screen = present();
    ASSERT_NE(screen, nullptr);
    auto& slider = *screen->getSlider();
    // With 1058 cents of income, 500 + 500 leaves 58 and 500 + 600 leaves -42. Too much is refused
    // just like too little, and the minus sign stands after the dollar sign.
    const struct {
        int64_t save, spend, give;
        const char* caption;
    } cases[] = {
        {0, 0, 0, "Not Finished Yet! $10.58 Left!"},
        {500, 500, 0, "Not Finished Yet! $0.58 Left!"},
        {500, 600, 0, "Not Finished Yet! $-0.42 Left!"},  // a snap can pass the income
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        split(slider, c.save, c.spend, c.give);
        // The count is taken anew for each case, because the cases before it have already played
        // the same sound on this screen.
        const size_t ticks = effectsPlayed("menutick.mp3");
        press(*screen);
        EXPECT_EQ(effectsPlayed("menutick.mp3"), ticks + 1);
        EXPECT_EQ(slider.getCaption()->getString(), c.caption);
        EXPECT_FALSE(screen->getBanked());
    }
    // Gives a request sent by mistake time to arrive before the counts are read as zero.
    settle();
    EXPECT_EQ(service.count("addnotification"), 0u);
    EXPECT_EQ(service.count("addtransaction"), 0u);
    EXPECT_EQ(service.count("updatenotification"), 0u);
}

// Follows 500 + 558 + 0 = 1058 cents to the service. Save becomes a request addressed to the user,
// Spend is booked at once as a transaction, and the zero Give share sends nothing.
TEST_F(NewIncomeTest, BankingFilesTheNonZeroSharesOnceApprovesTheIncomeAndOpensTheBank) {
    loadNotifications({income("n1", "10.29"), income("n2", "0.29")});
    auto* screen = present();
    ASSERT_NE(screen, nullptr);
    split(*screen->getSlider(), 500, 558, 0);
    driver.frame();
    EXPECT_EQ(button(*screen)->getLabel()->getOpacity(), 255);
    press(*screen);
    press(*screen);  // a second press files nothing more
    EXPECT_TRUE(screen->getBanked());
    ASSERT_TRUE(leftForTheBank());

    // Two requests here would mean that the second press was filed or that the zero share was
    // sent.
    ASSERT_EQ(service.count("addnotification"), 1u);
    auto save = service.last("addnotification");
    EXPECT_EQ(save.field("playername"), "Ada");
    EXPECT_EQ(save.field("amount"), "5.00");
    EXPECT_EQ(save.field("type"), "Request");
    EXPECT_EQ(save.field("target"), "User");
    EXPECT_EQ(save.field("note"), "Save");
    // The vectors are compared in order, so an added, missing or moved field fails the test, even
    // if the values above are right.
    EXPECT_EQ(save.fieldNames(),
              (std::vector<std::string>{"action", "token", "userid", "playername", "amount", "type", "target",
                                        "note", "is_child", "is_parent"}));
    ASSERT_EQ(service.count("addtransaction"), 1u);
    auto spend = service.last("addtransaction");
    EXPECT_EQ(spend.field("playername"), "Ada");
    EXPECT_EQ(spend.field("amount"), "5.58");
    EXPECT_EQ(spend.field("accounttype"), "Spending");
    EXPECT_EQ(spend.field("note"), "Income");
    EXPECT_EQ(spend.fieldNames(),
              (std::vector<std::string>{"action", "token", "userid", "playername", "amount", "accounttype",
                                        "note", "is_child", "is_parent"}));

    auto approvals = service.requestsFor("updatenotification");
    // One approval goes out for each income notification, in the order they were loaded, however
    // many shares were filed.
    ASSERT_EQ(approvals.size(), 2u);
    EXPECT_EQ(approvals[0].field("notificationid"), "n1");
    EXPECT_EQ(approvals[1].field("notificationid"), "n2");
    for (const auto& a : approvals) {
        EXPECT_EQ(a.field("new_status"), "Approved");
        EXPECT_EQ(a.fieldNames(), (std::vector<std::string>{"action", "token", "userid", "notificationid",
                                                            "new_status", "is_child", "is_parent"}));
    }
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Bank");
}

// Give takes the same route as Save and differs in its note. With nothing to spend, no transaction
// is sent.
TEST_F(NewIncomeTest, EverythingToGiveFilesOneRequest) {
    loadNotifications({income("n1", "2.00")});
    auto* screen = present();
    ASSERT_NE(screen, nullptr);
    split(*screen->getSlider(), 0, 0, 200);
    press(*screen);
    ASSERT_TRUE(leftForTheBank());
    EXPECT_EQ(service.count("addtransaction"), 0u);
    ASSERT_EQ(service.count("addnotification"), 1u);
    EXPECT_EQ(service.last("addnotification").field("note"), "Give");
    EXPECT_EQ(service.last("addnotification").field("amount"), "2.00");
}

// With a total of 0 there is nothing left to split, so the untouched slider already counts as
// finished: the label is bright and the first press leads on to the bank. The approved
// notification must not be approved again.
TEST_F(NewIncomeTest, WithoutNewIncomeTheButtonFilesAndApprovesNothingAndOpensTheBank) {
    loadNotifications({income("n3", "5.00", "Approved")});
    auto* screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSlider()->getTotalCents(), 0);
    driver.frame();
    EXPECT_EQ(button(*screen)->getLabel()->getOpacity(), 255);
    press(*screen);
    ASSERT_TRUE(leftForTheBank());
    EXPECT_EQ(service.count("addnotification"), 0u);
    EXPECT_EQ(service.count("addtransaction"), 0u);
    EXPECT_EQ(service.count("updatenotification"), 0u);
}

TEST_F(NewIncomeTest, ACreditUnionSendsIt) {
    // The owner type is changed before the screen is made. With the fixture's own login the button
    // reads "Bank it!", as the layout test expects.
    SceneManager::updateCurrentLogin([](LoginData& login) { login.ownertype = "Credit Union"; });
    loadNotifications({income("n1", "1.00")});
    auto* screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(button(*screen)->getText(), "Send it!");
}

TEST_F(NewIncomeTest, ThePhoneLayoutShowsEverythingInsideTheWindow) {
    loadNotifications({income("n1", "10.29"), income("n2", "0.29")});
    auto* screen = present();
    ASSERT_NE(screen, nullptr);
    driver.frames(2);
    std::vector<std::string> texts;
    for (const auto& label : visibleLabels()) texts.push_back(label.text);
    for (const char* wanted : {"New Income Remaining: $10.58", "Save", "Spend", "Give", "Bank it!"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    // The meter row lays its boxes around its origin: its own box is not drawn, its boxes and frame are.
    auto* meters = screen->getSlider()->getMeters();
    // Skips only the meter row's own box. The row is checked separately below, so its contents
    // still have to stay inside the window.
    for (const auto& off : offWindow(screen->getSlider()))
        if (off.what.find("TopMeterContainer") == std::string::npos)
            ADD_FAILURE() << off.what << " leaves the window";
    for (const auto& off : offWindow(meters)) ADD_FAILURE() << off.what << " leaves the window";
    // Makes sure there are boxes at all; a row without any would pass the check above.
    EXPECT_EQ(meters->getBoxes().size(), 3u);
    for (const auto& off : offWindow(button(*screen))) ADD_FAILURE() << off.what << " leaves the window";
    for (const auto& part : screen->getSlider()->getParts()) {
        // The plates are checked against the window's height of 960, from the bottom edge at 0
        // upwards.
        const auto box = worldBox(*part->getPlate());
        EXPECT_GE(box.getMinY(), 0.f);
        EXPECT_LE(box.getMaxY(), 960.f);
    }
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    // The picture is saved for looking at. The test only asks that saving works and compares no
    // pixels.
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/new-income-540x960.png"));
}
