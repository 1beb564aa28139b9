// The parent's sign-up: the birth-date typing aid and the age rule, the live check behind "Create my
// account", the registration body and its answers, and the two switches of the boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "api/SubOwnerData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "engine/scene/MenuItemToggle.h"
#include "screens/home/NewUserScene.h"
#include "shell/SceneManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "support/LogCapture.h"
#include "support/TestScreens.h"
#include "tests/screens/home/FormTestKit.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/ListPickerDroid.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"
#include "ui/widgets/text/CheckBoxLinkText.h"

using namespace engine;

namespace {

constexpr Color3B kRed{224, 32, 39};
const Color3B kWhite = Color3B::white();
constexpr const char* kSignIn =
    R"({"status":"success","token":"t-new","userid":"42","email":"amy@example.com"})";

std::shared_ptr<SubOwnerData> subOwner(const std::string& name, const std::string& code) {
    auto owner = std::make_shared<SubOwnerData>();
    owner->display_name = name;
    owner->code = code;
    return owner;
}

class NewUserSceneTest : public formkit::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        testkit::setScreenBuilder("Register", [] { return NewUserScene::scene(); });
    }
    void TearDown() override {
        GlobalConfigs::restoreDefaults();
        FormTest::TearDown();
    }
    NewUserScene* showForm() {
        auto* form = show<NewUserScene>("Register");
        driver.seconds(1.1);  // the scroll to the top
        return form;
    }
    // The passing form above the agreements.
    void fillValid(NewUserScene& form, const std::string& password = "secret-123") {
        ASSERT_TRUE(fill(form.getBox("emailBox"), "amy@example.com"));
        ASSERT_TRUE(fill(form.getBox("firstNameBox"), "Amy"));
        ASSERT_TRUE(fill(form.getBox("lastNameBox"), "Lee"));
        ASSERT_TRUE(fill(form.getBox("passwordBox"), password));
        ASSERT_TRUE(fill(form.getBox("confPasswordBox"), password));
        // With the institution picker the birth-date box starts below the visible part.
        scrollTo(form, true);
        ASSERT_TRUE(fill(form.getBox("ageBox"), "01011980"));
    }
    // A short scroll, so the form hears its scroll events as from a finger.
    void scrollTo(NewUserScene& form, bool bottom) {
        if (bottom)
            form.getFormScroller()->scrollToBottom(0.2f, false);
        else
            form.getFormScroller()->scrollToTop(0.2f, false);
        driver.seconds(0.3);
    }
    void tick(CheckBoxLinkText* box) {
        ASSERT_NE(box, nullptr);
        tapNode(*box->getToggle());
        driver.frames(1);
    }
    // Scrolled to the bottom, both agreements ticked.
    void acceptAgreements(NewUserScene& form) {
        scrollTo(form, true);
        tick(dynamic_cast<CheckBoxLinkText*>(form.getPrivacyBox()));
        tick(dynamic_cast<CheckBoxLinkText*>(form.getTermsBox()));
    }
    bool submit(NewUserScene& form) {
        bool taken = tapButton(*form.getSubmitButton());
        driver.frames(1);
        return taken;
    }
    void pickNickname(NewUserScene& form, const std::string& option) {
        auto* field = form.getNicknameSelector();
        scrollTo(form, false);
        tapButton(*field->getMainButton());
        driver.seconds(0.6);
        auto* list = dynamic_cast<ListPickerDroid*>(form.getChildByName("listPicker"));
        ASSERT_NE(list, nullptr);
        list->setSelectedOption(option);
        driver.seconds(0.1);
        tapButton(*field->getDoneButton());
        driver.seconds(0.3);
    }
};

TEST_F(NewUserSceneTest, TheBirthDateAidFillsInZerosAndSlashesAsDigitsAreTyped) {
    struct Case {
        std::vector<std::string> keys;  // "<" deletes
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"5"}, {"05/"}},
        {{"1", "2"}, {"1", "12/"}},
        {{"5", "4"}, {"05/", "05/04/"}},
        {{"5", "3", "5"}, {"05/", "05/3", "05/31/"}},
        {{"5", "1", "5"}, {"05/", "05/1", "05/15/"}},
        {{"5", "<", "<", "1"}, {"05/", "05", "0", "01/"}},
        {{"5", "<", "1"}, {"05/", "05", "051"}},
        {{"1", "2", "3", "1", "1", "9", "9", "0", "5"},
         {"1", "12/", "12/3", "12/31/", "12/31/1", "12/31/19", "12/31/199", "12/31/1990", "12/31/1990"}},
    };
    for (const auto& c : cases) {
        auto* form = showForm();
        ASSERT_NE(form, nullptr);
        EditBox* age = form->getBox("ageBox");
        ASSERT_TRUE(open(age));
        std::string trace;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            trace += c.keys[i];
            SCOPED_TRACE(trace);
            if (c.keys[i] == "<")
                keyboard.backspace();
            else
                keyboard.type(c.keys[i]);
            EXPECT_EQ(age->getText(), c.shown[i]);
        }
        keyboard.pressReturn();
    }
}

TEST_F(NewUserSceneTest, EighteenYearsToTheDayPassTheAgeRuleAndADayLessDoesNot) {
    struct Case {
        const char* typed;
        bool ok;
    };
    // Today is 2017-06-15.
    const Case cases[] = {{"06151999", true}, {"06161999", false}, {"07011999", false},
                          {"05311999", true}, {"12312000", false}, {"01011998", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* form = showForm();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(fill(form->getBox("ageBox"), c.typed));
        EXPECT_EQ(form->getAgeOk(), c.ok);
        EXPECT_EQ(form->getBox("ageBox")->getColor(), c.ok ? kWhite : kRed);
        EXPECT_EQ(bannerText(form), c.ok ? "" : "Must be at least 18 years old to register");
    }
    // A date of fewer than three parts keeps the last answer.
    auto* form = showForm();
    ASSERT_TRUE(fill(form->getBox("ageBox"), "06151999"));
    ASSERT_TRUE(form->getAgeOk());
    ASSERT_TRUE(open(form->getBox("ageBox")));
    keyboard.backspace(5);
    keyboard.pressReturn();
    EXPECT_EQ(form->getBox("ageBox")->getText(), "06/15");
    EXPECT_TRUE(form->getAgeOk());
}

TEST_F(NewUserSceneTest, TheLiveCheckTintsTheBoxesAndEnablesTheButtonOnlyWhenEverythingPasses) {
    struct Case {
        const char* what;
        const char* email;
        const char* password;
        const char* confirm;
        const char* birth;
        const char* message;
        Color3B emailTint, passwordTint, confirmTint;
    };
    const Case cases[] = {
        {"empty passwords", "amy@example.com", "", "", "01011980", "", kWhite, kWhite, kWhite},
        {"different passwords", "amy@example.com", "abcdefgh", "abcdefgX", "", "Passwords do not match",
         kWhite, kWhite, kRed},
        {"short password", "amy@example.com", "abcdefg", "abcdefg", "",
         "Password must be at least 8 characters long", kWhite, kRed, kWhite},
        {"address without an at sign", "amy.example.com", "", "", "", "Please enter a valid email address",
         kRed, kWhite, kWhite},
        {"nothing typed", "", "", "", "", "", kWhite, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* form = showForm();
        ASSERT_NE(form, nullptr);
        const std::pair<const char*, const char*> fields[] = {{"emailBox", c.email},
                                                              {"passwordBox", c.password},
                                                              {"confPasswordBox", c.confirm},
                                                              {"ageBox", c.birth}};
        for (const auto& [name, text] : fields) {
            if (*text) {
                ASSERT_TRUE(fill(form->getBox(name), text));
            }
        }
        EXPECT_EQ(bannerText(form), c.message);
        EXPECT_EQ(form->getBox("emailBox")->getColor(), c.emailTint);
        EXPECT_EQ(form->getBox("passwordBox")->getColor(), c.passwordTint);
        EXPECT_EQ(form->getBox("confPasswordBox")->getColor(), c.confirmTint);
        acceptAgreements(*form);
        EXPECT_FALSE(form->getSubmitButton()->getButtonEnabled());
        EXPECT_EQ(form->getSubmitButton()->getLabel()->getOpacity(), 125);
    }

    // Every check and both agreements: enabled; either agreement taken back: disabled again.
    auto* form = showForm();
    fillValid(*form);
    scrollTo(*form, true);
    auto* privacy = dynamic_cast<CheckBoxLinkText*>(form->getPrivacyBox());
    auto* terms = dynamic_cast<CheckBoxLinkText*>(form->getTermsBox());
    tick(privacy);
    EXPECT_FALSE(form->getSubmitButton()->getButtonEnabled());
    tick(terms);
    EXPECT_TRUE(form->getSubmitButton()->getButtonEnabled());
    EXPECT_EQ(form->getSubmitButton()->getLabel()->getOpacity(), 255);
    tick(privacy);
    EXPECT_FALSE(form->getSubmitButton()->getButtonEnabled());
    EXPECT_EQ(form->getSubmitButton()->getLabel()->getOpacity(), 125);
    EXPECT_GE(effectsPlayed("menuclickv3.mp3"), 3u);
}

TEST_F(NewUserSceneTest, ARegistrationSendsTheFormSignsInAndShowsHome) {
    service.on("registeruser", R"({"status":"success","token":"reg-token"})");
    service.on("login", kSignIn);
    testkit::LogCapture log;
    auto* form = showForm();
    ASSERT_NE(form, nullptr);
    fillValid(*form);
    acceptAgreements(*form);
    ASSERT_TRUE(form->getSubmitButton()->getButtonEnabled());
    EXPECT_TRUE(submit(*form));
    EXPECT_TRUE(submit(*form));  // a second tap while the first is under way
    EXPECT_TRUE(form->getIsSubmitting());
    settle();
    driver.seconds(1);

    ASSERT_EQ(service.count("registeruser"), 1u);
    const auto body = service.last("registeruser");
    EXPECT_EQ(body.field("code"), GlobalConfigs::REGISTRATION_CODE);
    EXPECT_EQ(body.field("nickname"), "Parent");
    EXPECT_EQ(body.field("password"), md5("secret-123"));
    EXPECT_EQ(body.field("email"), "amy@example.com");
    EXPECT_EQ(body.field("firstname"), "Amy");
    EXPECT_EQ(body.field("lastname"), "Lee");
    EXPECT_EQ(body.field("zipcode"), "00000");
    ASSERT_EQ(service.count("login"), 1u);
    EXPECT_EQ(service.last("login").field("device"), "Droid");
    EXPECT_EQ(service.last("login").field("password"), md5("secret-123"));
    ASSERT_NE(DataManager::getCurrentLogin(), nullptr);
    EXPECT_EQ(DataManager::getCurrentLogin()->token, "t-new");
    EXPECT_EQ(shownTitle(), "Home");
    // Neither the password, its digest nor the registration code reaches the log.
    EXPECT_FALSE(log.contains(md5("secret-123")));
    EXPECT_FALSE(log.contains("secret-123"));
    EXPECT_FALSE(log.contains(GlobalConfigs::REGISTRATION_CODE));
}

TEST_F(NewUserSceneTest, TheTypedOtherNicknameAndTheZipCodeAreSentCleaned) {
    service.on("registeruser", R"({"status":"success"})");
    service.on("login", kSignIn);
    auto* form = showForm();
    fillValid(*form);
    ASSERT_TRUE(fill(form->getBox("zipCodeBox"), "12345"));
    pickNickname(*form, "Other");
    auto* other = form->getNicknameSelector()->getOtherBox();
    ASSERT_TRUE(other && other->isVisible());
    ASSERT_TRUE(open(other));
    keyboard.backspace(5);
    typeEach("Nana%?");
    keyboard.pressReturn();
    driver.frames(1);
    acceptAgreements(*form);
    submit(*form);
    settle();
    ASSERT_EQ(service.count("registeruser"), 1u);
    EXPECT_EQ(service.last("registeruser").field("nickname"), "Nana");
    EXPECT_EQ(service.last("registeruser").field("zipcode"), "12345");
}

TEST_F(NewUserSceneTest, APickedInstitutionSendsItsCodeAndTheBuiltInOneOrNoneSendsTheAppsCode) {
    struct Case {
        const char* picked;
        std::string code;
    };
    const Case cases[] = {{"Maple Credit Union", "AAAA-BBBB-CCCC-DDDD"},
                          {"Ostrander Federal Credit Union", GlobalConfigs::REGISTRATION_CODE},
                          {"", GlobalConfigs::REGISTRATION_CODE}};
    service.on("registeruser", R"({"status":"success"})");
    service.on("login", kSignIn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        SceneManager::setCurrentLogin(nullptr);
        dm->apply([](DataModel& m) {
            m.subOwners = {subOwner("Maple Credit Union", "AAAA-BBBB-CCCC-DDDD"),
                           subOwner("Birch Bank", "B")};
        });
        service.clearRequests();
        auto* form = showForm();
        ASSERT_NE(form->getInstitutionPicker(), nullptr);
        if (*c.picked)
            form->getInstitutionPicker()->setSelectedOption(c.picked);
        fillValid(*form);
        acceptAgreements(*form);
        submit(*form);
        settle();
        ASSERT_EQ(service.count("registeruser"), 1u);
        EXPECT_EQ(service.last("registeruser").field("code"), c.code);
    }
}

TEST_F(NewUserSceneTest, ARefusedRegistrationShowsTheServicesMessageAndCanBeSentAgain) {
    service.onSequence("registeruser", {R"({"status":"error","message":"Email taken","code":"G12"})",
                                        R"({"status":"success"})"});
    service.on("login", kSignIn);
    auto* form = showForm();
    fillValid(*form);
    acceptAgreements(*form);
    submit(*form);
    settle();
    EXPECT_EQ(bannerText(form), "Email already in use! Must be unique");
    EXPECT_FALSE(form->getIsSubmitting());
    EXPECT_EQ(service.count("login"), 0u);
    EXPECT_EQ(shownScreen(), form);

    submit(*form);
    settle();
    driver.seconds(1);
    EXPECT_EQ(service.count("registeruser"), 2u);
    EXPECT_EQ(service.count("login"), 1u);
    EXPECT_EQ(shownTitle(), "Home");
}

// Scrolled to its end, the form shows its last button whole inside its window and above the bottom bar,
// with the institution picker and without, on a phone's window and on a taller one.
TEST_F(NewUserSceneTest, AtTheScrollsEndCreateMyAccountIsWholeAboveTheBottomBar) {
    for (const Size window : {Size(540, 960), Size(1080, 2340)}) {
        for (bool institutions : {true, false}) {
            SCOPED_TRACE(std::to_string(int(window.height)) + (institutions ? " with" : " without"));
            driver.director().setWinSize(window);
            dm->apply([&](DataModel& m) {
                m.subOwners.clear();
                if (institutions)
                    m.subOwners = {subOwner("Maple Credit Union", "AAAA-BBBB-CCCC-DDDD")};
            });
            auto* form = showForm();
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(form->getInstitutionPicker() != nullptr, institutions);
            scrollTo(*form, true);
            const Rect shown = worldBox(*form->getFormScroller());
            const Rect button = worldBox(*form->getSubmitButton());
            EXPECT_GE(button.getMinY(), shown.getMinY());
            EXPECT_LE(button.getMaxY(), shown.getMaxY());
            EXPECT_GE(button.getMinY(), form->getTopAndBot()->getBotBound());
        }
    }
}

TEST_F(NewUserSceneTest, ABoxHalfScrolledOutOfTheFormCannotBeEdited) {
    auto* form = showForm();
    ASSERT_NE(form, nullptr);
    EditBox* email = form->getBox("emailBox");
    ASSERT_TRUE(email->isEnabled());
    // Drag the form up from a point between the controls until the e-mail box's top is out of view.
    ScrollView* scroller = form->getFormScroller();
    const Rect shown = worldBox(*scroller);
    const Rect box = worldBox(*email);
    const Vec2 from(shown.getMinX() + 0.03f * shown.size.width, shown.getMidY());
    touch.begin(from);
    touch.drag(from + Vec2(0, shown.getMaxY() - box.getMaxY() + 0.5f * box.size.height), 8, &driver);
    touch.end();
    driver.frames(2);
    const Rect moved = worldBox(*email);
    ASSERT_GT(moved.getMaxY(), shown.getMaxY());
    EXPECT_FALSE(email->isEnabled());
    touch.tap(Vec2(moved.getMidX(), std::min(moved.getMinY() + 5, shown.getMaxY() - 5)));
    driver.frames(1);
    EXPECT_FALSE(email->isEditing());
    EXPECT_FALSE(keyboard.isOpen());
    EXPECT_TRUE(form->getBox("firstNameBox")->isEnabled());

    // Back in view, it opens again.
    scrollTo(*form, false);
    EXPECT_TRUE(email->isEnabled());
    EXPECT_TRUE(open(email));
}

TEST_F(NewUserSceneTest, AnOpenPickerTurnsTheSixBoxesOff) {
    auto* form = showForm();
    ASSERT_NE(form, nullptr);
    tapButton(*form->getNicknameSelector()->getMainButton());
    driver.frames(2);
    ASSERT_TRUE(SceneManager::getPickerOpen());
    for (const char* name :
         {"emailBox", "firstNameBox", "lastNameBox", "zipCodeBox", "passwordBox", "confPasswordBox"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(form->getBox(name)->isTouchEnabled());
    }
    EXPECT_TRUE(form->getBox("ageBox")->isTouchEnabled());
    form->getNicknameSelector()->closePersonPicker(nullptr);
    driver.seconds(0.5);
    ASSERT_FALSE(SceneManager::getPickerOpen());
    EXPECT_TRUE(form->getBox("emailBox")->isTouchEnabled());
    EXPECT_TRUE(open(form->getBox("emailBox")));
}

TEST_F(NewUserSceneTest, TheAgreementAddressesFollowTheCreditUnionSwitch) {
    struct Case {
        const char* ownertype;
        const char* query;
    };
    const Case cases[] = {{"Bank", "?owid="}, {"Credit Union", "?cu=true&owid="}};
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownertype);
        SceneManager::updateCurrentLogin([&](LoginData& l) { l.ownertype = c.ownertype; });
        auto* form = showForm();
        ASSERT_NE(form, nullptr);
        auto* privacy = dynamic_cast<CheckBoxLinkText*>(form->getPrivacyBox());
        auto* terms = dynamic_cast<CheckBoxLinkText*>(form->getTermsBox());
        const std::string host = GlobalConfigs::docsUrl();
        EXPECT_EQ(privacy->getLink(), host + "/docs/Privacy/" + c.query + "79");
        EXPECT_EQ(terms->getLink(), host + "/docs/Terms/" + c.query + "79");
        scrollTo(*form, true);
        tapNode(*terms->getLabel());
        ASSERT_FALSE(browser->opened().empty());
        EXPECT_EQ(browser->opened().back(), terms->getLink());
    }
}

TEST_F(NewUserSceneTest, FailedChecksOfTheButtonSendNothing) {
    auto* form = showForm();
    scrollTo(*form, true);
    // The button is disabled until the live check passes; the checks behind it answer a direct call.
    form->submitNewUserCallback(nullptr);
    EXPECT_EQ(bannerText(form), "Please fill out all *required fields");
    EXPECT_FALSE(form->getIsSubmitting());
    EXPECT_FALSE(form->getSideMenuEnabled());
    EXPECT_EQ(service.count("registeruser"), 0u);
}

}  // namespace
