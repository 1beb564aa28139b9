// The sign-in screen against the loopback service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/ErrorManager.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/EditBox.h"
#include "shell/SceneManager.h"
#include "shell/frame/UnlockScene.h"
#include "support/LogCapture.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/panels/ForgotLoginOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"

using engine::Vec2;

namespace {

// Drives the sign-in screen as a parent would, by taps and typed keys, with a loopback service
// giving the answers. The tests follow one path: fill the two fields, submit by return or by the
// button, then check the requests that went out, the status text or error banner, and the screen
// that is current. Further tests cover left-over errors in the data manager, the reset panel,
// where the password and its digest may appear, and the layout at two window sizes.
constexpr const char* kPassword = "Coinwick123";
constexpr const char* kLoginOk =
    R"({"status":"success","token":"fresh","userid":"42","email":"demo.parent@example.com"})";

class UnlockSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        testkit::setScreenBuilder("Unlock", [] { return UnlockScene::scene(); });
        fresh();
    }
    // A new sign-in screen, nothing asked of the service yet.
    void fresh() {
        // Closed first, because a field of the previous screen may still be in editing when a test
        // loops over several cases.
        keyboard.close();
        screen = show<UnlockScene>("Unlock");
        ASSERT_NE(screen, nullptr);
        held = screen->self();  // outlives its scene once the sign-in leaves
        // Sign-ins are counted from here, so each case starts at zero.
        service.clearRequests();
    }
    static Vec2 centre(const engine::Node& node) {
        const auto box = worldBox(node);
        return {box.getMidX(), box.getMidY()};
    }
    // A button's own origin is its centre.
    static Vec2 buttonAt(const engine::Node& button) { return button.convertToWorldSpace({0, 0}); }
    // The check that the field is editing matters, since the keyboard types into whichever field
    // has the focus. A failed assertion leaves only this helper.
    void typeInto(engine::EditBox* field, const std::string& text) {
        touch.tap(centre(*field));
        ASSERT_TRUE(field->isEditing());
        keyboard.type(text);
    }
    // Leaves the password field in editing, which is what lets a test submit with return straight
    // afterwards. The capitals in the default address show whether it is sent just as typed.
    void fillBoth(const std::string& login = "Demo.Parent@example.com") {
        typeInto(screen->getLoginField(), login);
        typeInto(screen->getPasswordField(), kPassword);
    }
    void tapLogIn() { touch.tap(buttonAt(*screen->getLogInButton())); }
    size_t signIns() const { return service.count("login"); }

    UnlockScene* screen = nullptr;
    std::shared_ptr<engine::Node> held;
};

}  // namespace

TEST_F(UnlockSceneTest, MissingFieldsSendNothing) {
    struct Case {
        const char* name;
        std::string login, password;
    };
    const Case cases[] = {
        {"both empty", "", ""}, {"only the e-mail", "a@b.c", ""}, {"only the password", "", "pw"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (!c.login.empty())
            typeInto(screen->getLoginField(), c.login);
        if (!c.password.empty())
            typeInto(screen->getPasswordField(), c.password);
        tapLogIn();
        driver.seconds(0.5);
        EXPECT_TRUE(screen->getStatusLabel()->isVisible());
        EXPECT_EQ(screen->getStatusLabel()->getString(), UnlockScene::kMissing);
        EXPECT_EQ(signIns(), 0u);
        // A refused submit must not leave the screen marked as busy, or the next try would be
        // ignored.
        EXPECT_FALSE(screen->getSubmitting());
        // Going back into a field takes the message away. The tap also opens the keyboard, which
        // is why it is closed before the next case.
        touch.tap(centre(*screen->getLoginField()));
        EXPECT_FALSE(screen->getStatusLabel()->isVisible());
        keyboard.close();
    }
}

TEST_F(UnlockSceneTest, OneSignInHowEverItIsSubmitted) {
    struct Case {
        const char* name;
        std::function<void()> submit;
    };
    // Each case submits twice while the first sign-in can still be running. In the first the
    // keyboard is closed without return, so the two taps are the only submits.
    const Case cases[] = {
        {"double tap on Log In",
         [&] {
             keyboard.close();
             tapLogIn();
             tapLogIn();
         }},
        {"return, then a tap",
         [&] {
             keyboard.pressReturn();
             tapLogIn();
         }},
        {"return twice",
         [&] {
             keyboard.pressReturn();
             touch.tap(centre(*screen->getPasswordField()));
             keyboard.pressReturn();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const size_t clicks = effectsPlayed("menuclickv3.mp3");
        // A refusal keeps the Unlock screen in place, and this answer serves any number of
        // requests, so a second sign-in would be counted and not fail for lack of a reply.
        service.on("login", R"({"status":"error","message":"Invalid password"})");
        fillBoth();
        c.submit();
        // Waits until things are quiet, so that a late second request is in the count.
        settle();
        ASSERT_EQ(signIns(), 1u);
        const auto request = service.last("login");
        EXPECT_EQ(request.field("email"), "Demo.Parent@example.com");
        const std::string digest = request.field("password");
        // What is sent is the MD5 digest as 32 lower-case hex digits, never the typed text.
        EXPECT_EQ(digest, md5(kPassword));
        EXPECT_EQ(digest.size(), 32u);
        EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(request.field("device"), "Droid");
        // The dropped submit must be silent too; the count was taken before the fields were
        // filled.
        EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 1);
    }
}

TEST_F(UnlockSceneTest, EndingEditingOtherwiseSignsNobodyIn) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    // Each of these ends editing in the password field without return, which must not be taken for
    // a submit. Return counts as one in the password field only; in the e-mail field it sends
    // nothing.
    const Case cases[] = {
        {"return in the e-mail field",
         [&] {
             touch.tap(centre(*screen->getLoginField()));
             keyboard.pressReturn();
         }},
        {"a tap elsewhere",
         [&] {
             touch.tap({10, 300});
         }},
        {"a tap on the reset link", [&] { touch.tap(centre(*screen->getForgotLink())); }},
        {"a tap on Sign up", [&] { touch.tap(buttonAt(*screen->getSignUpButton())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        fillBoth();
        ASSERT_TRUE(screen->getPasswordField()->isEditing());
        c.end();
        driver.seconds(1.0);
        EXPECT_EQ(signIns(), 0u);
    }
}

TEST_F(UnlockSceneTest, LongTextGetsSmallerTypeAndKeepsIt) {
    engine::EditBox* field = screen->getLoginField();
    // Both sizes are rounded down: a field 96 high gives 38 for the large type and 28 for the
    // small.
    const float big = std::floor(0.4f * field->getContentSize().height);
    const float small = std::floor(0.3f * field->getContentSize().height);
    EXPECT_FLOAT_EQ(field->getFontSize(), big);
    // The last letter takes two bytes in UTF-8. A limit counted in bytes would already switch to
    // the small type here.
    typeInto(field, "abcdefghijklmnopq\xc3\xa9");  // 18 characters, 19 bytes
    EXPECT_FLOAT_EQ(field->getFontSize(), big);
    keyboard.type("r");  // the 19th character
    EXPECT_FLOAT_EQ(field->getFontSize(), small);
    // 14 characters are left, well under the limit, and the type still does not grow back.
    keyboard.backspace(5);
    EXPECT_FLOAT_EQ(field->getFontSize(), small);
}

TEST_F(UnlockSceneTest, SuccessShowsSuccessAndGoesHome) {
    service.on("login", kLoginOk);
    fillBoth("demo.parent@example.com");
    keyboard.pressReturn();
    ASSERT_TRUE(driver.until([] { return SceneManager::getCurrentSceneTitle() == "Home"; }));
    // The screen is read after Home has replaced it, which works only because the fixture still
    // holds the node.
    EXPECT_EQ(screen->getStatusLabel()->getString(), UnlockScene::kSuccess);
    EXPECT_TRUE(screen->getStatusLabel()->isVisible());
    ASSERT_TRUE(DataManager::getCurrentLogin());
}

TEST_F(UnlockSceneTest, FailureShowsTheMessageAndLetsTheParentTryAgain) {
    // When the answer has a code, the banner follows the code and not the message. The expected
    // text comes from a fresh error manager, so its wording is not repeated here.
    auto expectedFor = [](const std::string& code) {
        auto banner = ErrorManager::create();
        banner->showUserMsgForCode(code, MSG_ERROR);
        return banner->getLabel()->getString();
    };
    struct Case {
        const char* name;
        std::string answer;
        std::string banner;
    };
    const Case cases[] = {
        {"without a code", R"({"status":"error","message":"Invalid password"})", "Invalid password"},
        {"with a code", R"({"status":"error","message":"No match","code":"A35"})", expectedFor("A35")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        service.on("login", c.answer);
        service.on("getplayers", R"({"status":"success","players":[]})");
        fillBoth();
        keyboard.pressReturn();
        // Something else queued while the sign-in runs still runs after it failed.
        datakit::ScriptedAction later("later");
        // Queued behind the running sign-in. It can run later only if the failure is cleared from
        // the manager and the rest of the queue is kept.
        dm->queueDataAction(later.item(2));
        ASSERT_TRUE(driver.until([&] { return !screen->getSubmitting(); }));
        EXPECT_TRUE(screen->getErrorMgr()->isVisible());
        EXPECT_EQ(screen->getErrorMgr()->getLabel()->getString(), c.banner);
        // Both fields keep their text, so the tap below can submit again without any typing.
        EXPECT_EQ(screen->getLoginField()->getText(), "Demo.Parent@example.com");
        EXPECT_EQ(screen->getPasswordField()->getText(), kPassword);
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Unlock");
        EXPECT_TRUE(driver.until([&] { return later.runs() == 1u; }, 3.0));

        tapLogIn();  // works at once
        settle();
        // One from the return key and one from the tap.
        EXPECT_EQ(signIns(), 2u);
    }
}

TEST_F(UnlockSceneTest, ALeftOverFailureDoesNotAnswerForTheNextSignIn) {
    // A failure nobody polled for (as a failed re-login leaves) holds the manager in its error state.
    datakit::ScriptedAction stale("login", {datakit::Outcome{false, "Stale failure", "", nullptr}});
    dm->queueDataAction(stale.item(0));
    driver.seconds(0.5);
    // The starting point of the test; without the error state the rest would prove nothing.
    ASSERT_EQ(dm->getManagerState(), DataManager::kError);

    service.on("login", kLoginOk);
    fillBoth("demo.parent@example.com");
    keyboard.pressReturn();
    ASSERT_TRUE(driver.until([] { return SceneManager::getCurrentSceneTitle() == "Home"; }));
    EXPECT_EQ(signIns(), 1u);
    // The new sign-in has to get past the old error first, otherwise its poll would take that
    // failure for its own answer.
    EXPECT_NE(screen->getErrorMgr()->getLabel()->getString(), "Stale failure");
    EXPECT_EQ(stale.runs(), 1u);  // the left-over item did not run again
}

TEST_F(UnlockSceneTest, TheResetPanelDisablesBothFieldsWhileOpen) {
    touch.tap(centre(*screen->getForgotLink()));
    driver.seconds(0.5);
    ForgotLoginOverlayBox* box = screen->getForgotBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->getIsOut());
    EXPECT_FALSE(screen->getLoginField()->isEnabled());
    EXPECT_FALSE(screen->getPasswordField()->isEnabled());
    // For this panel sliding in is the closing move: it is open while getIsOut() is true, and both
    // fields become usable again once it is back.
    box->slideIn();
    driver.seconds(0.5);
    EXPECT_FALSE(box->getIsOut());
    EXPECT_TRUE(screen->getLoginField()->isEnabled());
    EXPECT_TRUE(screen->getPasswordField()->isEnabled());
}

TEST_F(UnlockSceneTest, NeitherPasswordNorDigestIsWrittenOrShown) {
    testkit::LogCapture log;
    const std::string digest = md5(kPassword);
    // First a refusal, then a success, so the captured log covers both ways through the sign-in.
    service.onSequence("login", {R"({"status":"error","message":"Invalid password"})", kLoginOk});
    fillBoth("demo.parent@example.com");
    keyboard.pressReturn();
    // Both conditions are needed: before the request goes out the screen may not be submitting
    // yet, and the wait would end too soon.
    ASSERT_TRUE(driver.until([&] { return signIns() == 1u && !screen->getSubmitting(); }));
    // Looked at while the password field is still filled, so this also covers the way the field
    // draws its content.
    for (const auto& label : visibleLabels())
        EXPECT_EQ(label.text.find(kPassword), std::string::npos) << label.text;
    tapLogIn();
    ASSERT_TRUE(driver.until([] { return SceneManager::getCurrentSceneTitle() == "Home"; }));
    // Lets saving and the Home screen's own work finish before the log, the labels and the files
    // are searched.
    settle();

    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        EXPECT_EQ(line.find(digest), std::string::npos) << line;
    }
    for (const auto& text : debugTexts()) {
        EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
        EXPECT_EQ(text.find(digest), std::string::npos) << text;
    }
    for (const auto& label : visibleLabels()) {
        EXPECT_EQ(label.text.find(kPassword), std::string::npos) << label.text;
        EXPECT_EQ(label.text.find(digest), std::string::npos) << label.text;
    }
    // The settings store's files hold neither (the digest lives in the protected store only).
    for (const auto& entry : std::filesystem::recursive_directory_iterator(env.writable())) {
        if (!entry.is_regular_file() || entry.path().string().find("secure") != std::string::npos)
            continue;
        // Read as raw bytes, so the search sees exactly what is on disk.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(kPassword), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(digest), std::string::npos) << entry.path();
    }
    // The service got the digest and never the password.
    for (const auto& request : service.requests())
        EXPECT_EQ(request.body.find(kPassword), std::string::npos) << request.body;
    EXPECT_EQ(service.last("login").field("password"), digest);
}

// What a person sees, at a phone's two common shapes: the title, both fields with their placeholders,
// "Log In", "Sign up" and the links inside the window and clear of each other.
TEST_F(UnlockSceneTest, EverythingInsideTheWindowAndApart) {
    for (const engine::Size size : {engine::Size(540, 960), engine::Size(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
        // Set before the screen is shown, so that the new screen is laid out for this size.
        driver.director().setWinSize(size);
        screen = show<UnlockScene>("Unlock");
        ASSERT_NE(screen, nullptr);

        const engine::Rect window(0, 0, size.width, size.height);
        // One unit of slack on each side allows for rounding in the layout.
        auto inside = [&](const engine::Rect& r) {
            return r.getMinX() >= -1 && r.getMinY() >= -1 && r.getMaxX() <= window.getMaxX() + 1 &&
                   r.getMaxY() <= window.getMaxY() + 1;
        };
        std::vector<std::string> texts;
        for (const auto& label : visibleLabels()) {
            texts.push_back(label.text);
            EXPECT_TRUE(inside(label.box)) << label.text;
        }
        for (const char* wanted : {"Unlock", "Email", "Password", "Log In", "Sign up", "Forgot password?",
                                   "Don't have an account? Sign up today!"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;

        // Failure messages give a part by its index in this list, so 0 is the login field and 4 is
        // the sign-up button.
        const std::vector<engine::Node*> parts = {screen->getLoginField(), screen->getPasswordField(),
                                                  screen->getForgotLink(), screen->getLogInButton(),
                                                  screen->getSignUpButton()};
        std::vector<engine::Rect> boxes;
        for (engine::Node* part : parts) {
            // A text button is laid out around its position.
            auto* button = dynamic_cast<GenericButton*>(part);
            const engine::Rect r = button ? button->getTouchRect() : part->getBoundingBox();
            // Both kinds of box are in the parent's coordinates. Only the origin is converted and
            // the size is kept as it is, which holds as long as no parent is scaled or rotated.
            const Vec2 a = part->getParent()->convertToWorldSpace(r.origin);
            boxes.emplace_back(a.x, a.y, r.size.width, r.size.height);
            EXPECT_TRUE(inside(boxes.back())) << boxes.size() - 1;
            // A finger's size, the small-type link too.
            EXPECT_GE(r.size.width, 44.f) << boxes.size() - 1;
            EXPECT_GE(r.size.height, 44.f) << boxes.size() - 1;
        }
        // j starts after i, so each pair is compared once and no box with itself: ten pairs for
        // five parts.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << i << " overlaps " << j;
    }
}
