// The parent's account edit: which checks stop a save and what they say, which "new_" values the
// update carries, and what the screen says to each answer of the service.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "screens/home/EditParentScene.h"
#include "shell/SceneManager.h"
#include "support/LogCapture.h"
#include "support/TestScreens.h"
#include "tests/screens/home/FormTestKit.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/ListPickerDroid.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"

using namespace engine;

namespace {

constexpr Color4B kRed{224, 32, 39, 255};
constexpr Color4B kGreen{0, 120, 70, 255};
constexpr const char* kCurrent = "current-pw";

class EditParentSceneTest : public formkit::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        testkit::setScreenBuilder("Parent Edit", [] { return EditParentScene::scene(); });
        signIn("Pat");
        SceneManager::updateCurrentLogin([](LoginData& l) {
            l.email = "pat@example.com";
            l.md5Password = md5(kCurrent);
        });
    }
    EditParentScene* showEdit() { return show<EditParentScene>("Parent Edit"); }
    void pickNickname(EditParentScene& screen, const std::string& option, bool done = true) {
        auto* field = screen.getNicknameSelector();
        tapButton(*field->getMainButton());
        driver.seconds(0.6);
        auto* list = dynamic_cast<ListPickerDroid*>(screen.getChildByName("listPicker"));
        ASSERT_NE(list, nullptr);
        list->setSelectedOption(option);
        driver.seconds(0.1);
        if (done) {
            tapButton(*field->getDoneButton());
            driver.seconds(0.3);
        }
    }
    void save(EditParentScene& screen) {
        tapButton(*screen.getSaveButton());
        driver.frames(1);
        settle();
    }
    std::string header(EditParentScene& screen) { return screen.getHeaderLabel()->getString(); }
    static std::vector<std::string> newFields(const testkit::RecordedRequest& request) {
        std::vector<std::string> names;
        for (const auto& name : request.fieldNames())
            if (name.rfind("new_", 0) == 0)
                names.push_back(name);
        return names;
    }
};

TEST_F(EditParentSceneTest, TheChecksOfASaveAndTheValuesItSends) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> typed;  // box, text; nullptr text: only returned
        const char* nickname;
        const char* message;                                    // empty: the update is sent
        std::vector<std::pair<std::string, std::string>> sent;  // its "new_" values
    };
    const std::string digest = md5("brand-new-1");
    const Case cases[] = {
        {"only the nickname", {{"oldpwBox", kCurrent}}, "Dad", "", {{"new_nickname", "Dad"}}},
        {"nothing changed", {{"oldpwBox", kCurrent}}, "", "", {}},
        {"a new password and e-mail",
         {{"oldpwBox", kCurrent},
          {"passwordBox", "brand-new-1"},
          {"confPasswordBox", "brand-new-1"},
          {"emailBox", "pat.new@example.com"}},
         "",
         "",
         {{"new_password", digest}, {"new_email", "pat.new@example.com"}}},
        {"the current password never returned", {}, "", "Old password incorrect!", {}},
        {"a wrong current password", {{"oldpwBox", "guess-123"}}, "", "Old password incorrect!", {}},
        {"an empty new password without its confirmation",
         {{"oldpwBox", kCurrent}, {"passwordBox", nullptr}},
         "",
         "New passwords do not match!",
         {}},
        {"seven characters twice",
         {{"oldpwBox", kCurrent}, {"passwordBox", "seven77"}, {"confPasswordBox", "seven77"}},
         "",
         "Passwords must be at least 8 characters.",
         {}},
        {"the e-mail emptied",
         {{"oldpwBox", kCurrent}, {"emailBox", nullptr}},
         "",
         "Please enter a valid email address.",
         {}},
    };
    service.on("updateuser", R"({"status":"success"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.clearRequests();
        SceneManager::updateCurrentLogin([](LoginData& l) {
            l.email = "pat@example.com";
            l.md5Password = md5(kCurrent);
        });
        auto* screen = showEdit();
        ASSERT_NE(screen, nullptr);
        for (const auto& [name, text] : c.typed) {
            EditBox* box = screen->getBox(name);
            ASSERT_TRUE(open(box));
            if (std::string(name) == "emailBox")
                keyboard.backspace(int(box->getText().size()));
            if (text)
                typeEach(text);
            keyboard.pressReturn();
            driver.frames(1);
        }
        if (*c.nickname)
            pickNickname(*screen, c.nickname);
        save(*screen);
        if (*c.message) {
            EXPECT_EQ(header(*screen), c.message);
            EXPECT_EQ(screen->getHeaderLabel()->getTextColor(), kRed);
            EXPECT_EQ(service.count("updateuser"), 0u);
            EXPECT_EQ(shownScreen(), screen);
            continue;
        }
        ASSERT_EQ(service.count("updateuser"), 1u);
        const auto request = service.last("updateuser");
        std::vector<std::string> expected;
        for (const auto& [key, value] : c.sent) {
            expected.push_back(key);
            EXPECT_EQ(request.field(key), value);
        }
        EXPECT_EQ(newFields(request), expected);
        EXPECT_EQ(request.field("userid"), "7");
        EXPECT_TRUE(waitForTitle("Parent Home"));
    }
}

TEST_F(EditParentSceneTest, WhatTheScreenSaysToEachAnswer) {
    struct Case {
        const char* answer;
        const char* header;
    };
    const Case cases[] = {
        {R"({"status":"error","message":"Email (pat.new@example.com) is already in use by another user, it must be unique.","code":"9"})",
         "Email already in use! It must be unique!"},
        {R"({"status":"error","message":"Nickname refused","code":"9"})", "Nickname refused"},
        {R"({"status":"error","code":"9"})", "Unable to connect!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        service.onSequence("updateuser", {c.answer, R"({"status":"success","email":"pat.new@example.com"})"});
        service.clearRequests();
        auto* screen = showEdit();
        ASSERT_TRUE(fill(screen->getBox("oldpwBox"), kCurrent));
        EditBox* email = screen->getBox("emailBox");
        ASSERT_TRUE(open(email));
        keyboard.backspace(int(email->getText().size()));
        typeEach("pat.new@example.com");
        keyboard.pressReturn();
        save(*screen);
        EXPECT_EQ(header(*screen), c.header);
        EXPECT_EQ(screen->getHeaderLabel()->getTextColor(), kRed);
        EXPECT_FALSE(screen->getIsSubmitting());
        EXPECT_EQ(shownScreen(), screen);

        // The form keeps its contents: the same save goes out again and succeeds.
        save(*screen);
        EXPECT_EQ(service.count("updateuser"), 2u);
        EXPECT_EQ(service.last("updateuser").field("new_email"), "pat.new@example.com");
        EXPECT_EQ(DataManager::getCurrentLogin()->email, "pat.new@example.com");
        SceneManager::updateCurrentLogin([](LoginData& l) { l.email = "pat@example.com"; });
    }
}

TEST_F(EditParentSceneTest, AnUnchangedAddressStaysValidForASaveAfterAnError) {
    service.onSequence("updateuser",
                       {R"({"status":"error","message":"Try later","code":"9"})", R"({"status":"success"})"});
    auto* screen = showEdit();
    ASSERT_TRUE(fill(screen->getBox("oldpwBox"), kCurrent));
    pickNickname(*screen, "Mom");
    save(*screen);
    EXPECT_EQ(header(*screen), "Try later");
    save(*screen);
    ASSERT_EQ(service.count("updateuser"), 2u);
    const auto request = service.last("updateuser");
    EXPECT_FALSE(request.has("new_email"));
    EXPECT_EQ(request.field("new_nickname"), "Mom");
    EXPECT_TRUE(waitForTitle("Parent Home"));
}

TEST_F(EditParentSceneTest, ASuccessSaysSoInGreenAndShowsTheParentHub) {
    service.on("updateuser", R"({"status":"success"})");
    testkit::LogCapture log;
    auto* screen = showEdit();
    ASSERT_TRUE(fill(screen->getBox("oldpwBox"), kCurrent));
    ASSERT_TRUE(fill(screen->getBox("passwordBox"), "brand-new-1"));
    ASSERT_TRUE(fill(screen->getBox("confPasswordBox"), "brand-new-1"));
    pickNickname(*screen, "Grandma");
    auto keep = screen->self();  // read after the screen has been replaced
    tapButton(*screen->getSaveButton());
    tapButton(*screen->getSaveButton());  // a double tap
    EXPECT_TRUE(screen->getIsSubmitting());
    EXPECT_TRUE(waitForTitle("Parent Home"));
    EXPECT_EQ(header(*screen), "Success!");
    EXPECT_EQ(screen->getHeaderLabel()->getTextColor(), kGreen);
    settle();
    EXPECT_EQ(service.count("updateuser"), 1u);
    EXPECT_EQ(DataManager::getCurrentLogin()->nickname, "Grandma");
    EXPECT_EQ(DataManager::getCurrentLogin()->md5Password, md5("brand-new-1"));
    EXPECT_EQ(service.last("updateuser").field("new_password"), md5("brand-new-1"));
    for (const char* secret : {kCurrent, "brand-new-1"}) {
        EXPECT_FALSE(log.contains(secret));
        EXPECT_FALSE(log.contains(md5(secret)));
    }
    EXPECT_TRUE(waitForTitle("Parent Home"));
    EXPECT_TRUE(SceneManager::getIsParentSection());
}

TEST_F(EditParentSceneTest, ASaveWhileTheNicknameListIsOpenIsIgnored) {
    service.on("updateuser", R"({"status":"success"})");
    auto* screen = showEdit();
    ASSERT_TRUE(fill(screen->getBox("oldpwBox"), kCurrent));
    pickNickname(*screen, "Dad", false);
    ASSERT_TRUE(SceneManager::getPickerOpen());
    const size_t clicks = effectsPlayed("menuclickv3.mp3");
    screen->submitNewUserCallback(nullptr);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks);
    EXPECT_FALSE(screen->getIsSubmitting());
    // The four boxes refuse touches meanwhile.
    for (const char* name : {"emailBox", "oldpwBox", "passwordBox", "confPasswordBox"})
        EXPECT_FALSE(screen->getBox(name)->isTouchEnabled()) << name;
    settle();
    EXPECT_EQ(service.count("updateuser"), 0u);
}

TEST_F(EditParentSceneTest, ALongPrefilledAddressStartsInTheSmallFont) {
    struct Case {
        const char* email;
        bool small;
    };
    const Case cases[] = {{"abcdefghi@mail.com", false}, {"abcdefghij@mail.com", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        SceneManager::updateCurrentLogin([&](LoginData& l) { l.email = c.email; });
        auto* screen = showEdit();
        EditBox* box = screen->getBox("emailBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), c.email);
        const float h = box->getContentSize().height;
        EXPECT_EQ(box->getFontSize(), c.small ? std::floor(0.3f * h) : std::floor(0.4f * h));
        EXPECT_EQ(box->getFontName(), "fonts/Roboto-Regular.ttf");
    }
}

}  // namespace
