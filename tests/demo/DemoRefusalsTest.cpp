// Every refusal of the demo service carries a code of the app's own message tables, so the parent reads
// what happened instead of the generic failure: the table itself, the codes the service really answers
// with, and the sign-in screen after a wrong password and after the lock-out.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "DemoFixture.h"
#include "DemoScreenFixture.h"
#include "api/GenericData.h"
#include "core/ErrorManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/EditBox.h"
#include "shell/frame/UnlockScene.h"
#include "tools/demo-service/DemoRefusals.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace demotest;
using demo::Refusal;

namespace {

const char* kGeneric = "Error: Something went wrong";

std::string appMessageFor(const std::string& code) {
    return ErrorManager::lookup(ErrorManager::knownCodes(), code);
}

}  // namespace

TEST(DemoRefusalTable, EveryRefusalHasACodeWhoseAppMessageIsNotTheGenericOne) {
    const auto& table = demo::DemoRefusals::table();
    ASSERT_EQ(table.size(), size_t(Refusal::ServiceFault) + 1);
    for (size_t i = 0; i < table.size(); ++i) {
        const demo::RefusalRow& row = table[i];
        SCOPED_TRACE(row.when);
        EXPECT_EQ(size_t(row.refusal), i);  // one row each, in order
        if (row.refusal == Refusal::None)
            continue;
        if (row.refusal == Refusal::SignInExpired) {
            // The app knows this one by its message and signs in again; a code would be shown instead.
            EXPECT_STREQ(row.code, "");
            continue;
        }
        const std::string message = appMessageFor(row.code);
        EXPECT_FALSE(message.empty()) << row.code;
        EXPECT_NE(message, kGeneric) << row.code;
    }
    EXPECT_EQ(appMessageFor(demo::DemoRefusals::code(Refusal::WrongPassword)), "Login/Password do not match");
    EXPECT_EQ(appMessageFor(demo::DemoRefusals::code(Refusal::BadDate)), "Not a valid date");
    EXPECT_EQ(appMessageFor(demo::DemoRefusals::code(Refusal::EmailInUse)),
              "Email already in use! Must be unique");
    EXPECT_EQ(appMessageFor(demo::DemoRefusals::code(Refusal::NameInUse)),
              "Name already in use! Must be unique");
    EXPECT_EQ(appMessageFor(demo::DemoRefusals::code(Refusal::PlayerNotFound)), "Player not found");
    // The re-sign-in of an expired login rests on this code.
    EXPECT_EQ(demo::DemoRefusals::code(Refusal::NotSignedIn), "A08");
}

namespace {

class DemoRefusalAnswers : public DemoFixture {
  protected:
    // The answer's code, or "success".
    std::string codeOf(const std::string& body) {
        const auto [status, text] = post(body);
        const auto answer = nlohmann::json::parse(text, nullptr, false);
        if (!answer.is_object())
            return "unreadable: " + text;
        if (answer.value("status", "") == "success")
            return "success";
        return answer.value("code", "");
    }
};

}  // namespace

TEST_F(DemoRefusalAnswers, EachRefusalAnswersWithItsTableCode) {
    auto login = signInRecord();
    ASSERT_TRUE(login);
    const std::string auth = "&token=" + login->token + "&userid=" + login->userid;
    const std::string maya = "&playername=Maya";
    struct Case {
        Refusal refusal;
        std::string body;
    };
    const std::vector<Case> cases = {
        {Refusal::MalformedRequest, "action=getplayers&a=%ZZ"},
        {Refusal::NoAction, "token=x"},
        {Refusal::UnknownAction, "action=nosuchaction" + auth},
        {Refusal::MissingField, "action=addtransaction" + auth + maya},
        {Refusal::BadValue, "action=removetransaction" + auth + maya + "&transactionid=abc"},
        {Refusal::BadAmount, "action=addtransaction" + auth + maya + "&accounttype=Spending&amount=1.234"},
        {Refusal::BadDate,
         "action=addtransaction" + auth + maya + "&accounttype=Spending&amount=1&date=2026-02-30"},
        {Refusal::UnknownAccountType, "action=addtransaction" + auth + maya + "&accounttype=Piggy&amount=1"},
        {Refusal::NameTooLong, "action=registerplayer" + auth + "&playername=" + std::string(41, 'x')},
        {Refusal::BadEmail, "action=updateuser" + auth + "&new_email=nobody"},
        {Refusal::NotSignedIn, "action=getplayers&token=nonsense"},
        {Refusal::WrongPassword, "action=login&email=demo.parent%40example.com&password=" + digest("wrong")},
        {Refusal::EmailInUse, "action=updateuser" + auth + "&new_email=" + "second.family%40example.com"},
        {Refusal::UnknownInstitution, "action=getownermessage" + auth + "&ownername=Nobody"},
        {Refusal::PlayerNotFound, "action=getrecurrings" + auth + "&playername=Nobody"},
        {Refusal::NameInUse, "action=registerplayer" + auth + "&playername=Leo"},
        {Refusal::RecordNotFound, "action=removerecurring" + auth + maya + "&recurringid=999"},
        {Refusal::TransactionTooLarge,
         "action=addtransaction" + auth + maya + "&accounttype=Spending&amount=2000000"},
        {Refusal::RecurringTooLarge,
         "action=addrecurring" + auth + maya + "&amount=2000000&frequency=7&account=Spending"},
        {Refusal::BalanceTooLarge,
         "action=updateaccount" + auth + maya + "&accounttype=Savings&new_goal=2000000"},
    };
    for (const Case& c : cases) {
        const std::string expected = demo::DemoRefusals::code(c.refusal);
        SCOPED_TRACE(expected + " " + c.body.substr(0, 60));
        const std::string code = codeOf(c.body);
        EXPECT_EQ(code, expected);
        EXPECT_NE(appMessageFor(code), kGeneric);
    }
}

namespace {

// The lock-out comes with the first failure and lasts far longer than any test, so no clock decides it.
class DemoSignInWords : public DemoScreenFixture {
  protected:
    void adjustOptions(demo::DemoOptions& options) override {
        options.signIn.freeFailures = 0;
        options.signIn.firstDelay = std::chrono::hours(1);
        options.signIn.maxDelay = std::chrono::hours(1);
    }
    // Signs in on the screen and gives the banner's words once the attempt is over.
    std::string bannerAfterSignIn(UnlockScene& screen, const std::string& password) {
        auto type = [&](engine::EditBox* field, const std::string& text) {
            const auto box = worldBox(*field);
            touch.tap({box.getMidX(), box.getMidY()});
            field->setText("");
            keyboard.type(text);
        };
        type(screen.getLoginField(), demo::DemoSeed::parentLogin().email);
        type(screen.getPasswordField(), password);
        keyboard.close();
        touch.tap(screen.getLogInButton()->convertToWorldSpace({0, 0}));
        EXPECT_TRUE(driver.until([&] { return screen.getSubmitting(); }, 2.0));
        EXPECT_TRUE(driver.until([&] { return !screen.getSubmitting(); }, 20.0));
        return screen.getErrorMgr()->getLabel()->getString();
    }
};

}  // namespace

TEST_F(DemoSignInWords, AWrongPasswordAndTheLockOutSayWhatHappened) {
    auto* screen = show<UnlockScene>("Unlock");
    ASSERT_NE(screen, nullptr);
    auto held = screen->self();  // outlives its scene should a sign-in go through
    EXPECT_EQ(bannerAfterSignIn(*screen, "not-the-password"), "Login/Password do not match");
    // Now the account must wait: even the right password is refused, in other words.
    EXPECT_EQ(bannerAfterSignIn(*screen, demo::DemoSeed::parentLogin().password),
              "Login/Password don't match!");
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Unlock");
}
