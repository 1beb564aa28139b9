// A new child's profile: the avatar row and the avatar sent, the nickname's cleaning and the red note,
// the question about a missing birthday, one registration per submit and a submit after an error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "screens/home/NewPlayerScene.h"
#include "shell/SceneManager.h"
#include "support/TestScreens.h"
#include "tests/screens/home/FormTestKit.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

using namespace engine;

namespace {

constexpr Color4B kRed{224, 32, 39, 255};
constexpr const char* kRegistered = R"({"status":"success","playerid":"55","playername":"Alex"})";

class NewPlayerSceneTest : public formkit::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        testkit::setScreenBuilder("New Player", [] { return NewPlayerScene::scene(); });
        signIn("Pat");
        service.on("registerplayer", kRegistered);
    }
    // Two institution avatars whose pictures are already in the writable folder.
    void giveLoginAvatars() {
        auto files = Files::shared();
        const auto bytes = files->readBytes("AlertIcon.png");
        ASSERT_FALSE(bytes.empty());
        auto picture = [&](const std::string& name) {
            const std::string url = "https://pictures.test/avatars/" + name + ".png";
            EXPECT_TRUE(files->writeBytes(files->writablePath() + WebTextureNode::localFileName(url),
                                          bytes.data(), bytes.size()));
            return WebTextureNode::create(url, name);
        };
        SceneManager::updateCurrentLogin([&](LoginData& l) {
            l.avatars.emplace(AvatarData{"7", "ID11", "Fox"}, picture("fox"));
            l.avatars.emplace(AvatarData{"7", "ID12", "Owl"}, picture("owl"));
        });
    }
    NewPlayerScene* showNew() { return show<NewPlayerScene>("New Player"); }
    std::vector<std::string> captions(NewPlayerScene& screen) {
        std::vector<std::string> out;
        for (const auto& b : screen.getAvatarRow()->getAllButtons()) out.push_back(b->getCaption());
        return out;
    }
    void swipeAvatars(NewPlayerScene& screen) {
        const Vec2 at = screen.getAvatarRow()->convertToWorldSpace(Vec2::zero());
        const float w = Director::getInstance()->getWinSize().width;
        touch.begin({0.6f * w, at.y});
        touch.move({0.3f * w, at.y});
        touch.end();
        driver.seconds(0.5);
    }
    void submit(NewPlayerScene& screen) {
        tapButton(*screen.getSubmitButton());
        driver.frames(1);
    }
    std::string noteText(NewPlayerScene& screen) {
        auto* note = dynamic_cast<Label*>(screen.getFrameLayer()->getChildByName("noteLabel"));
        return note ? note->getString() : "";
    }
};

TEST_F(NewPlayerSceneTest, TheAvatarRowAndTheAvatarSent) {
    struct Case {
        const char* what;
        bool loginAvatars;
        bool swipe;
        std::vector<std::string> captions;
        const char* sent;  // "" : no avatar id in the request
    };
    const Case cases[] = {
        {"built-in, none tapped", false, false, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, ""},
        {"built-in, the second", false, true, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "2"},
        {"the login's, none tapped", true, false, {"Fox", "Owl"}, "ID11"},
        {"the login's, the second", true, true, {"Fox", "Owl"}, "ID12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.loginAvatars)
            giveLoginAvatars();
        service.clearRequests();
        dm->apply([](DataModel& m) { m.players.clear(); });
        auto* screen = showNew();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(captions(*screen), c.captions);
        if (c.swipe)
            swipeAvatars(*screen);
        ASSERT_TRUE(fill(screen->getNicknameBox(), "Alex"));
        screen->getBirthdayButton()->setSelectedOption("0000-03-05");
        submit(*screen);
        settle();
        ASSERT_EQ(service.count("registerplayer"), 1u);
        const auto request = service.last("registerplayer");
        EXPECT_EQ(request.has("avatarid"), *c.sent != '\0');
        EXPECT_EQ(request.field("avatarid"), c.sent);
        EXPECT_EQ(request.field("playername"), "Alex");
        EXPECT_EQ(request.field("birthday"), "0000-03-05");
        EXPECT_EQ(request.field("agerange"), "Not Given");
        auto added = DataManager::getInstance()->getPlayerDataByName("Alex");
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->avatarid, c.sent);
        EXPECT_TRUE(waitForTitle("Home"));
    }
}

TEST_F(NewPlayerSceneTest, TheNicknameIsCleanedAndAnEmptyOneTurnsTheNoteRed) {
    auto* screen = showNew();
    ASSERT_NE(screen, nullptr);
    submit(*screen);
    EXPECT_EQ(screen->getNicknameBox()->getText(), "");
    auto* note = dynamic_cast<Label*>(screen->getFrameLayer()->getChildByName("noteLabel"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getTextColor(), kRed);
    EXPECT_EQ(note->getString(), NewPlayerScene::kNote);
    // No nickname and no birthday: only the note, no question.
    driver.seconds(0.5);
    EXPECT_FALSE(screen->getConfirmBox()->getIsOut());
    settle();
    EXPECT_EQ(service.count("registerplayer"), 0u);

    ASSERT_TRUE(fill(screen->getNicknameBox(), "Al%ex?"));
    EXPECT_EQ(screen->getNicknameBox()->getText(), "Alex");
    EXPECT_EQ(screen->getNickname(), "Alex");
    screen->getAgeButton()->setSelectedOption("Pre-K");
    screen->getBirthdayButton()->setSelectedOption("0000-12-31");
    submit(*screen);
    settle();
    ASSERT_EQ(service.count("registerplayer"), 1u);
    EXPECT_EQ(service.last("registerplayer").field("playername"), "Alex");
    EXPECT_EQ(service.last("registerplayer").field("agerange"), "Pre-K");
}

TEST_F(NewPlayerSceneTest, WithoutABirthdayTheParentIsAsked) {
    auto* screen = showNew();
    ASSERT_TRUE(fill(screen->getNicknameBox(), "Alex"));
    auto* box = screen->getConfirmBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getConfirmSubject(), "");

    // "Yes, I will": nothing is sent; a birthday picked then goes out with the next submit.
    submit(*screen);
    driver.seconds(0.5);
    ASSERT_TRUE(box->getIsOut());
    tapButton(*box->getConfirmButton());
    driver.seconds(0.5);
    settle();
    EXPECT_FALSE(box->getIsOut());
    EXPECT_EQ(service.count("registerplayer"), 0u);
    screen->getBirthdayButton()->setSelectedOption("0000-07-04");
    submit(*screen);
    settle();
    ASSERT_EQ(service.count("registerplayer"), 1u);
    EXPECT_EQ(service.last("registerplayer").field("birthday"), "0000-07-04");

    // "No thanks!", tapped twice: one registration without a birthday.
    service.clearRequests();
    screen = showNew();
    ASSERT_TRUE(fill(screen->getNicknameBox(), "Alex"));
    box = screen->getConfirmBox();
    submit(*screen);
    driver.seconds(0.5);
    ASSERT_TRUE(box->getIsOut());
    tapButton(*box->getDenyButton());
    screen->confirmNewPlayerSubmit(box->getDenyButton());
    settle();
    ASSERT_EQ(service.count("registerplayer"), 1u);
    EXPECT_EQ(service.last("registerplayer").field("birthday"), "0000-00-00");
}

TEST_F(NewPlayerSceneTest, ADoubleTapSendsOneRegistrationAndAnErrorAllowsANewSubmit) {
    service.onSequence("registerplayer",
                       {R"({"status":"error","message":"Name already in use","code":"D01"})", kRegistered});
    auto* screen = showNew();
    ASSERT_TRUE(fill(screen->getNicknameBox(), "Alex"));
    screen->getBirthdayButton()->setSelectedOption("0000-03-05");
    // Something queued behind the registration goes with the error too.
    submit(*screen);
    submit(*screen);
    EXPECT_TRUE(screen->getIsSubmitting());
    DataManager::getInstance()->queueDataAction(
        DataAction("behind", [](DataManager&, std::vector<std::string>) {}), {}, 2);
    settle();
    EXPECT_EQ(service.count("registerplayer"), 1u);
    EXPECT_FALSE(screen->getIsSubmitting());
    EXPECT_TRUE(DataManager::getInstance()->getActionQueueEmpty());
    EXPECT_EQ(bannerText(screen), "Already in use! Must be unique");
    EXPECT_EQ(shownScreen(), screen);

    submit(*screen);
    settle();
    EXPECT_EQ(service.count("registerplayer"), 2u);
    EXPECT_TRUE(waitForTitle("Home"));
}

TEST_F(NewPlayerSceneTest, ASubmitWhileThePickerIsOpenIsIgnored) {
    auto* screen = showNew();
    ASSERT_TRUE(fill(screen->getNicknameBox(), "Alex"));
    tapButton(*screen->getBirthdayButton()->getMainButton());
    driver.seconds(0.5);
    ASSERT_TRUE(SceneManager::getPickerOpen());
    screen->submitNewPlayerCallback(nullptr);
    driver.seconds(0.5);
    EXPECT_FALSE(screen->getConfirmBox()->getIsOut());
    EXPECT_FALSE(screen->getIsSubmitting());
}

}  // namespace
