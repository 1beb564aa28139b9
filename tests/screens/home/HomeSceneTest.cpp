// The parent's home: when the home bundle is loaded again, the row built from the model, and the
// taps that leave the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "api/MessageData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "engine/base/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "screens/home/HomeScene.h"
#include "shell/SceneManager.h"
#include "shell/frame/PlaceholderScreen.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/overlays/notices/TipSlideoutBox.h"
#include "ui/overlays/notices/ZovozIdoveBox.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/host/DroidRateReminder.h"
#include "ui/widgets/host/ZovozIdoveButton.h"
#include "ui/widgets/selectors/GenericSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

using namespace engine;

namespace {

// Runs HomeScene against scripted service answers and checks when it loads the home bundle, which
// buttons its row gets and where taps lead. The function here wraps a row of data in a successful
// answer, which the fixture serves for gethome. showHome then shows the screen and runs enough
// frames for the first poll, because the row is not there before it. Further fixtures derive from
// the first to cover entering the parent section, deleting a child, the rating prompt, and the
// fact and message boxes. Model changes made after showHome reach the screen through later polls.
std::string homeAnswer(const std::string& row) {
    return R"({"status":"success","code":200,"execution_time":"0.5","data":[)" + row + "]}";
}

// Each entry covers one rule of the row. Player "7" is the hidden one the parent section uses, Ada
// and Ben are ordinary visible children, Cal has "false" in lower case, and Dot's avatar is a
// picture id instead of a number.
const char* kTwoChildren = R"({"players":[
    {"id":"1","playername":"7","hidden":"True","avatarid":"Parent"},
    {"id":"2","playername":"Ada","hidden":"False","avatarid":"3"},
    {"id":"3","playername":"Cal","hidden":"false","avatarid":"2"},
    {"id":"4","playername":"Ben","hidden":"False","avatarid":"5"},
    {"id":"5","playername":"Dot","hidden":"False","avatarid":"pic-77"}]})";

// Gives the real HomeScene a builder and signs in before any test shows it. The places a tap leads
// to are recognised as PlaceholderScreen objects, so runningTitle returns "" for as long as the
// home itself is shown.
class HomeSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testkit::setScreenBuilder("Home", [] { return HomeScene::scene(); });
        signIn("Pat");
        service.on("gethome", homeAnswer(kTwoChildren));
    }
    // Reads the app's replaceable wall clock in whole seconds, the unit of the model's update
    // times, so it follows a test that moves the clock.
    static long now() {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::seconds>(Clock::wallNow().time_since_epoch()).count());
    }
    HomeScene* showHome() {
        auto* home = show<HomeScene>("Home");
        if (home)
            driver.frames(30);  // the first poll and the row's fade
        return home;
    }
    // Lists the buttons in row order; the result is empty when the row has not been built.
    static std::vector<std::string> captions(const HomeScene& home) {
        std::vector<std::string> out;
        if (home.getSelector())
            for (const auto& b : home.getSelector()->getButtons()) out.push_back(b->getCaption());
        return out;
    }
    std::string runningTitle() {
        auto* shown = dynamic_cast<PlaceholderScreen*>(shownScreen());
        return shown ? shown->getTitle() : "";
    }
};

TEST_F(HomeSceneTest, ReloadsTheHomeBundleOnlyWhenTheRowIsThreeHoursOld) {
    struct Case {
        long age;  // seconds since the row was last built; -1: never built
        size_t loads;
    };
    // The limit itself counts as old: 2 h 59 min is 10740 seconds and loads nothing, 3 h is 10800
    // and loads once. A row that was never built loads too.
    const Case cases[] = {{-1, 1}, {2 * 3600 + 59 * 60, 0}, {3 * 3600, 1}, {5 * 3600, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        service.clearRequests();
        // Zero is the stored mark for "never built".
        dm->setLastUpdateTime(c.age < 0 ? 0 : now() - c.age);
        auto* home = showHome();
        ASSERT_TRUE(home);
        EXPECT_EQ(service.count("gethome"), c.loads);
        ASSERT_TRUE(home->getSelector()) << "the row is built at the first poll";
        // The time is renewed even in the case that loads nothing, because it marks the building
        // of the row and not the arrival of the data. One second of tolerance covers the clock
        // ticking in between.
        EXPECT_NEAR(dm->getLastUpdateTime(), now(), 1);
    }
}

TEST_F(HomeSceneTest, VisitsUnderThreeHoursApartNeverReload) {
    // The start is read before the source is replaced; reading the wall clock inside the new
    // source would make it call itself.
    const auto start = Clock::wallNow();
    // The clock source holds its own share of the offset, so the value outlives this test's body
    // if the clock is read later.
    auto offset = std::make_shared<std::chrono::seconds>(0);
    Clock::setWallSource([start, offset] { return start + *offset; });
    // The visits fall at 0, 2.5, 5 and 7.5 hours. Each one rebuilds the row and renews its time,
    // so the age found is at most 2.5 hours and the first visit's load remains the single one,
    // although the data is 7.5 hours old by the end.
    for (int visit = 0; visit < 4; ++visit) {
        ASSERT_TRUE(showHome());
        *offset += std::chrono::seconds(2 * 3600 + 30 * 60);
    }
    EXPECT_EQ(service.count("gethome"), 1u);
}

TEST_F(HomeSceneTest, ComingBackFromAPlayerClearsThatPlayersDataFirst) {
    ASSERT_TRUE(showHome());
    // Stands for a visit to Ada's screens: a current player and a fresh time for that player's
    // data. Showing the home again must reset both, or the next child entered could be taken for
    // up to date with Ada's data.
    dm->setCurrentPlayer(dm->getPlayerDataByName("Ada"));
    settle();
    dm->setLastPlayerUpdateTime(now());
    ASSERT_TRUE(showHome());
    EXPECT_EQ(dm->getLastPlayerUpdateTime(), 0);
    EXPECT_FALSE(dm->getCurrentPlayer());
}

TEST_F(HomeSceneTest, RowHoldsTheParentTheShownChildrenAndNewPlayer) {
    auto* home = showHome();
    ASSERT_TRUE(home);
    // "false" stays hidden; a downloaded avatar that is not there leaves its child out.
    EXPECT_EQ(captions(*home), (std::vector<std::string>{"Pat", "Ada", "Ben", "New Player"}));
    const auto& buttons = home->getSelector()->getButtons();
    // The parent and "New Player" have pictures of their own, while a child's picture is named by
    // its avatar number: "3" gives Avatar3.png.
    EXPECT_EQ(buttons[0]->getSelectorData().imageName, "AvatarParent.png");
    EXPECT_EQ(buttons[1]->getSelectorData().imageName, "Avatar3.png");
    EXPECT_EQ(buttons[3]->getSelectorData().imageName, "AvatarNew.png");
    // The tip for an account without players must stay away when there are children.
    EXPECT_TRUE(TipManager::getInstance()->getShownTips().empty());
    // The row slides: the first three captions are in the window, "New Player" waits beyond its edge.
    const Rect window(0, 0, 540, 960);
    for (const auto& l : visibleLabels(home->getSelector()))
        if (l.text != "New Player") {
            SCOPED_TRACE(l.text);
            EXPECT_TRUE(window.containsPoint(l.box.origin) &&
                        window.containsPoint({l.box.getMaxX(), l.box.getMaxY()}));
        }
}

TEST_F(HomeSceneTest, ADownloadedAvatarGivesItsChildAButtonWithThatPicture) {
    // The picture is already in the writable folder, so it is found without a download.
    const std::string url = "https://pictures.test/avatars/dot.png";
    auto files = Files::shared();
    // Any existing picture will do, since the lookup goes by file name and not by content.
    const auto bytes = files->readBytes("AlertIcon.png");
    ASSERT_FALSE(bytes.empty());
    // The file must carry the name that WebTextureNode derives from the address, or create would
    // not find it on disk.
    ASSERT_TRUE(files->writeBytes(files->writablePath() + WebTextureNode::localFileName(url), bytes.data(),
                                  bytes.size()));
    auto picture = WebTextureNode::create(url, "77");
    ASSERT_TRUE(picture && !picture->getFileName().empty());
    SceneManager::updateCurrentLogin([&](LoginData& l) {
        // The avatar's id has to equal Dot's avatarid, "pic-77", and it has to be in the login
        // data before the home is shown, because the row is built during showHome.
        l.avatars.emplace(AvatarData{"7", "pic-77", "Dot"}, picture);
    });

    auto* home = showHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(captions(*home), (std::vector<std::string>{"Pat", "Ada", "Ben", "Dot", "New Player"}));
    // Dot comes fourth, after Pat, Ada and Ben, as the row keeps the order of the service's list
    // with the hidden entries left out.
    const auto& dot = home->getSelector()->getButtons()[3]->getSelectorData();
    EXPECT_EQ(dot.imageName, picture->getFileName());
    // The picture is a file on disk, so the button must be told its kind along with its name.
    EXPECT_EQ(dot.imageKind, GenericSelectorData::kPictureFile);
    EXPECT_EQ(dot.textureNode, picture);
}

TEST_F(HomeSceneTest, NoChildrenShowsTheNoPlayersTip) {
    // The hidden player "7" does not count as a child, so a list holding nothing else still brings
    // up the tip.
    service.on("gethome", homeAnswer(R"({"players":[{"id":"1","playername":"7","hidden":"True"}]})"));
    auto* home = showHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(captions(*home), (std::vector<std::string>{"Pat", "New Player"}));
    const auto& tips = TipManager::getInstance()->getShownTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_NE(tips[0]->getText().find("Start by making a new player!"), std::string::npos);
}

TEST_F(HomeSceneTest, ChildTapEntersThatChildOnceAfterAFifthOfASecond) {
    auto* home = showHome();
    ASSERT_TRUE(home);
    auto* ada = home->getSelector()->getButtons()[1].get();
    // The second call stands for a double tap. It must be dropped, which the single click sound
    // shows.
    home->menuAccountCallback(ada);
    home->menuAccountCallback(ada);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 1u);
    // The child becomes current at once, but the screen changes a little later: the title is still
    // "" here because the home is showing.
    ASSERT_TRUE(dm->getCurrentPlayer());
    EXPECT_EQ(dm->getCurrentPlayer()->playername, "Ada");
    EXPECT_EQ(runningTitle(), "");
    driver.until([&] { return runningTitle() == "Player Home"; }, 2.0);
    EXPECT_EQ(runningTitle(), "Player Home");
}

TEST_F(HomeSceneTest, ChildTapsAreIgnoredWhileThePasswordBoxIsOut) {
    auto* home = showHome();
    ASSERT_TRUE(home);
    // The first button is the parent's, and the 30 frames let the password box come out before the
    // child is tapped.
    home->menuPasswordCheck(home->getSelector()->getButtons()[0].get());
    driver.frames(30);
    home->menuAccountCallback(home->getSelector()->getButtons()[1].get());
    // The ignored tap must not mark the home as busy either, or later taps would be dropped as
    // well.
    EXPECT_FALSE(home->getBusy());
    EXPECT_FALSE(dm->getCurrentPlayer());
}

TEST_F(HomeSceneTest, FailedHomeLoadReturnsToTheSignIn) {
    service.on("gethome", R"({"status":"error","message":"Server down"})");
    // show is called directly because the home is expected to leave, so there is no row to wait
    // for.
    show<HomeScene>("Home");
    driver.until([&] { return runningTitle() == "Unlock"; }, 3.0);
    EXPECT_EQ(runningTitle(), "Unlock");
}

}  // namespace

namespace {

// Inherits the sign-in and the home answer. Deriving does not repeat the base's tests, since
// TEST_F registers a test for the fixture it names.
class ParentAccessTest : public HomeSceneTest {};

TEST_F(ParentAccessTest, AFoundParentPlayerEntersAtOnce) {
    auto* home = showHome();
    ASSERT_TRUE(home);
    service.clearRequests();
    home->menuParentCallback(nullptr);
    settle();
    driver.until([&] { return runningTitle() == "Parent Home"; }, 2.0);
    EXPECT_EQ(runningTitle(), "Parent Home");
    // The bundle already holds player "7", so nothing is registered and that player becomes the
    // current one.
    EXPECT_EQ(service.count("registerplayer"), 0u);
    EXPECT_TRUE(SceneManager::getIsParentSection());
    ASSERT_TRUE(dm->getCurrentPlayer());
    EXPECT_EQ(dm->getCurrentPlayer()->playername, "7");
}

TEST_F(ParentAccessTest, AMissingParentPlayerIsRegisteredHiddenThenEnters) {
    // This list lacks player "7", which forces the longer way: register it, then hide it with an
    // update, then enter. The update has to come second because it changes a player the service
    // must already know.
    service.on("gethome",
               homeAnswer(R"({"players":[{"id":"2","playername":"Ada","hidden":"False","avatarid":"3"}]})"));
    service.on("registerplayer", R"({"status":"success","code":200,"data":[{"id":"1","playername":"7"}]})");
    service.on("updateplayer", R"({"status":"success","code":200})");
    auto* home = showHome();
    ASSERT_TRUE(home);
    home->menuParentCallback(nullptr);
    driver.until([&] { return runningTitle() == "Parent Home"; }, 3.0);
    EXPECT_EQ(runningTitle(), "Parent Home");
    ASSERT_EQ(service.count("registerplayer"), 1u);
    ASSERT_EQ(service.count("updateplayer"), 1u);
    const auto reg = service.last("registerplayer");
    EXPECT_EQ(reg.field("playername"), "7");
    EXPECT_EQ(reg.field("birthday"), "0000-01-01");
    // Without this update the parent's own player would come back from the service as a visible
    // child.
    EXPECT_EQ(service.last("updateplayer").field("new_hidden"), "True");
}

TEST_F(ParentAccessTest, AFailedRegistrationStaysAndSendsNoUpdate) {
    service.on("gethome", homeAnswer(R"({"players":[]})"));
    service.on("registerplayer", R"({"status":"error","message":"Not enough parameters"})");
    service.on("updateplayer", R"({"status":"success","code":200})");
    auto* home = showHome();
    ASSERT_TRUE(home);
    home->menuParentCallback(nullptr);
    settle();
    driver.frames(30);
    EXPECT_EQ(service.count("registerplayer"), 1u);
    // After a refused registration there is no player to hide, so the chain stops before its
    // second request.
    EXPECT_EQ(service.count("updateplayer"), 0u);
    EXPECT_EQ(shownScreen(), home);
    EXPECT_FALSE(home->getBusy()) << "the parent can tap again";
}

class ChildDeletionTest : public HomeSceneTest {
  protected:
    // Starts the deletion on the button with that caption, gives the confirmation box 30 frames,
    // then answers it. The answer is told by the caption of the button passed in, so a loose "Yes"
    // button is enough. A name that matches no button starts no deletion, so callers must use a
    // caption from the row.
    void confirmDeleting(HomeScene& home, const std::string& name) {
        for (const auto& b : home.getSelector()->getButtons())
            if (b->getCaption() == name)
                home.deleteAccount(b.get());
        driver.frames(30);
        auto yes = GenericButton::create("Yes", Color3B::white(), nullptr);
        home.deleteResponseCallback(yes.get());
    }
};

TEST_F(ChildDeletionTest, YesRenamesAndHidesTheChildAndRemovesItsButton) {
    service.on("updateplayer", R"({"status":"success","code":200})");
    auto* home = showHome();
    ASSERT_TRUE(home);
    ASSERT_TRUE(home->getTrashBucket());
    confirmDeleting(*home, "Ada");
    // The box must ask about the child whose button was given, not another one.
    EXPECT_EQ(home->getDeleteConfirm()->getConfirmSubject(), "Ada");
    settle();
    driver.frames(30);
    ASSERT_EQ(service.count("updateplayer"), 1u);
    const auto req = service.last("updateplayer");
    EXPECT_EQ(req.field("new_hidden"), "True");
    const std::string renamed = req.field("new_playername");
    // rfind with position 0 looks at the start of the string alone, so this means "begins with
    // Ada-Deleted".
    ASSERT_EQ(renamed.rfind("Ada-Deleted", 0), 0u) << renamed;
    // The prefix is 11 characters long: 3 for the name, 1 for the dash, 7 for "Deleted". From
    // "Ada-Deleted48213" the rest is "48213", which must be a number of five digits.
    const int number = std::stoi(renamed.substr(11));
    EXPECT_GE(number, 10000);
    EXPECT_LE(number, 99999);
    EXPECT_EQ(captions(*home), (std::vector<std::string>{"Pat", "Ben", "New Player"}));
    // An empty name means no deletion is under way.
    EXPECT_TRUE(home->getDeletingName().empty());
}

TEST_F(ChildDeletionTest, TenFailuresGiveUpOnceAndALaterDeletionTriesTenTimesAgain) {
    service.on("updateplayer", R"({"status":"error","message":"Server busy"})");
    auto* home = showHome();
    ASSERT_TRUE(home);
    confirmDeleting(*home, "Ada");
    // A longer settle than usual, because the failed update is sent again until ten tries have
    // been made.
    settle(20);
    driver.frames(60);
    EXPECT_EQ(service.count("updateplayer"), 10u);
    size_t giveUps = 0;
    // The labels are counted, not just looked for, so that a message per failed try would be
    // noticed. The text must match whole, support address included.
    for (const auto& l : visibleLabels())
        if (l.text == std::string(HomeScene::kDeleteGiveUp) + GlobalConfigs::SUPPORT_EMAIL)
            ++giveUps;
    EXPECT_EQ(giveUps, 1u);
    EXPECT_TRUE(home->getDeletingName().empty());
    // The counter has to return to 0 on giving up; if it stayed at ten, the next deletion would
    // have no tries left.
    EXPECT_EQ(home->getDeleteAttempts(), 0);
    // The child was not deleted, so Ada's button is back in its old place in the row.
    EXPECT_EQ(captions(*home), (std::vector<std::string>{"Pat", "Ada", "Ben", "New Player"}));

    // Clearing the record makes the next count Ben's alone: ten again, not twenty.
    service.clearRequests();
    confirmDeleting(*home, "Ben");
    settle(20);
    EXPECT_EQ(service.count("updateplayer"), 10u);
}

TEST_F(ChildDeletionTest, NoPutsTheButtonBack) {
    auto* home = showHome();
    ASSERT_TRUE(home);
    auto no = GenericButton::create("No", Color3B::white(), nullptr);
    // The caption "No" sends no update and leaves the row at its four entries: Pat, Ada, Ben and
    // New Player.
    home->deleteResponseCallback(no.get());
    EXPECT_EQ(service.count("updateplayer"), 0u);
    EXPECT_EQ(captions(*home).size(), 4u);
}

}  // namespace

namespace {

class RatePromptTest : public HomeSceneTest {
  protected:
    // Finds the prompt by its type among the overlay layer's children and returns null if there is
    // none. The layer owns it, so the pointer is good only as long as that home's overlay keeps
    // it.
    DroidRateReminder* prompt(HomeScene& home) {
        for (const auto& child : home.getOverlayLayer()->getChildren())
            if (auto* p = dynamic_cast<DroidRateReminder*>(child.get()))
                return p;
        return nullptr;
    }
};

TEST_F(RatePromptTest, ShownOnTheThirdVisitAndAgainOnTheThirdAfterRemindMeLater) {
    std::vector<bool> shown;
    // The visit count outlives each HomeScene. It reaches three on the third visit, "later" starts
    // it again, visits four and five stay quiet and the sixth shows the prompt once more.
    for (int visit = 0; visit < 6; ++visit) {
        auto* home = showHome();
        ASSERT_TRUE(home);
        auto* p = prompt(*home);
        shown.push_back(p != nullptr);
        if (p)
            p->menuLaterCallback(nullptr);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
}

}  // namespace

namespace {

// Covers the boxes that depend on model data which may arrive after the row is built.
class HomeExtrasTest : public HomeSceneTest {};

TEST_F(HomeExtrasTest, FactBoxWaitsForTheFactAndNoMessageMeansNoBubble) {
    auto* home = showHome();
    ASSERT_TRUE(home);
    // Both values are emptied after the home is up, so the following frames show what it does
    // while it has nothing to display.
    dm->apply([](DataModel& m) {
        m.dailyFact.clear();
        m.message = nullptr;
    });
    driver.frames(60);
    EXPECT_FALSE(home->getFactBox()) << "no fact yet: the left edge stays empty";
    EXPECT_FALSE(home->getQCButton());
    // Nothing tells the screen about the new fact directly; it has to notice the change in the
    // model during the next frames, which shows that it keeps polling after the row is built.
    dm->apply([](DataModel& m) { m.dailyFact = "Pennies add up."; });
    driver.frames(40);
    ASSERT_TRUE(home->getFactBox());
    EXPECT_EQ(home->getFactBox()->getParent(), home->getFrameLayer());
    EXPECT_FALSE(home->getQCButton()) << "still no message";
}

TEST_F(HomeExtrasTest, AMessageShowsItsBubbleAndGlowsOnlyUntilSeen) {
    auto message = std::make_shared<MessageData>();
    message->id = "m5";
    message->message = "Allowance day moved to Friday.";
    struct Case {
        const char* what;
        const char* seenId;
        bool glow;
    };
    // The bubble glows when the stored id differs from the message's id, "m5". An empty id and
    // "m4" both differ, so they glow; "m5" matches and does not.
    const Case cases[] = {
        {"new message", "", true}, {"seen before", "m5", false}, {"an older one seen", "m4", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The seen id is kept in the settings under a key made for "7", and it is written before
        // the home is shown so that the glow is decided with it in place.
        Settings::shared()->setString(ZovozIdoveBox::seenKeyFor("7"), c.seenId);
        auto* home = showHome();
        ASSERT_TRUE(home);
        dm->apply([&](DataModel& m) { m.message = message; });
        driver.frames(40);
        ASSERT_TRUE(home->getQCButton() && home->getQCBox());
        EXPECT_TRUE(home->getQCButton()->isVisible());
        EXPECT_EQ(home->getQCButton()->getGlow() != nullptr, c.glow);
        // The model outlives the screen, so the message is removed to let the next case's home
        // start without one.
        dm->apply([](DataModel& m) { m.message = nullptr; });
    }
}

}  // namespace
