/*
 * Runs the generic, owner and parent-user requests against the test service and checks the exact
 * form body sent, what is kept from the answer and what changes outside the request. Each test
 * first registers an answer for an action with service.on, then calls load or save, and reads the
 * request's fields and the last body received. The current login and the connection-lost flag live
 * in SceneManager and outlast a single request, so tests set them before relying on them. The last
 * test follows passwords, tokens and registration codes through the log and the debug hook, where
 * they may appear only masked.
 */
#include <gtest/gtest.h>

#include "api/GetDailyTip.h"
#include "api/GetGenericData.h"
#include "api/GetMessageData.h"
#include "api/LoginData.h"
#include "api/RegisterUserData.h"
#include "api/ResetUserPasswordData.h"
#include "api/SubOwnerData.h"
#include "api/UpdateGenericData.h"
#include "api/UpdateUserData.h"
#include "core/GlobalConfigs.h"
#include "core/LoadingBar.h"
#include "data/DataManager.h"
#include "shell/SceneManager.h"
#include "support/LogCapture.h"
#include "support/SceneTree.h"
#include "support/ServiceTest.h"

namespace {

using testkit::Reply;

// The three empty fixtures add nothing to the shared base; they only sort the tests into suites.
class GenericRequestsTest : public testkit::ServiceTest {};
class OwnerContentTest : public testkit::ServiceTest {};
class ParentUserTest : public testkit::ServiceTest {};

// --- Generic load and save --------------------------------------------------------------------------------

TEST_F(GenericRequestsTest, RowsHoldEachMemberAsJsonText) {
    signInAs("42", "tok");
    auto dm = DataManager::getInstance();
    dm->setLoadBarTasks(10);  // room for more than the one step the load reports
    service.on("getplayerhome", R"({"status":"success","data":[
        {"name":"Max","age":12.5,"ageText":"12.5","games":[1,2],"none":null},
        {"name":"Quote \"q\""}]})");
    GetGenericData request("getplayerhome", {{"playerid", "7"}, {"a", ""}}, "data");
    ASSERT_TRUE(request.load());
    // The extra parameters are sent in key order, so "a" precedes "playerid" although it was given
    // second. A parameter with an empty value is still sent, as "a=".
    EXPECT_EQ(service.last("getplayerhome").body,
              "action=getplayerhome&userid=42&token=tok&a=&playerid=7&is_child=0&is_parent=0");
    ASSERT_EQ(request.rows.size(), 2u);
    // A row stores the JSON text of each member, quotes included. That keeps the number 12.5 and
    // the text "12.5" distinct, but users of a row must remove the quotes themselves.
    EXPECT_EQ(request.rows[0].at("name"), "\"Max\"");
    EXPECT_EQ(request.rows[0].at("age"), "12.5");
    EXPECT_EQ(request.rows[0].at("ageText"), "\"12.5\"");
    // A nested array is kept in the JSON writer's indented form, with line breaks and tabs.
    EXPECT_EQ(request.rows[0].at("games"), "[\n\t1,\n\t2\n]");
    EXPECT_EQ(request.rows[0].at("none"), "null");
    EXPECT_EQ(request.rows[1].at("name"), "\"Quote \\\"q\\\"\"");
    // The load bar step is finished by work on the engine thread, so that work has to run before
    // the count is read.
    drainEngineThread();
    EXPECT_EQ(testkit::findFirst<LoadingBar>(*dm)->getNumTasksComplete(), 1);
    EXPECT_TRUE(debugTexts().empty());
}

// A good status is enough even if the result key is missing or does not hold an array; the rows
// are then just empty. A caller that needs rows must check for them itself.
TEST_F(GenericRequestsTest, OnlyTheStatusDecides) {
    struct Case {
        const char* name;
        Reply reply;
        bool ok;
        size_t rows;
    };
    // In the third case the first object is stored, the number 3 ends the reading, and the object
    // after it is never reached. The load fails but one row remains, so rows should be used only
    // after load() returned true.
    const Case cases[] = {
        {"result key absent", R"({"status":"success"})", true, 0},
        {"result not an array", R"({"status":"success","data":{"a":1}})", true, 0},
        {"a number among the rows", R"({"status":"success","data":[{"a":"1"},3,{"b":"2"}]})", false, 1},
        {"error with unauthorized", R"({"status":"error","message":"Unauthorized access attempt."})", false,
         0},
        {"not JSON", Reply::text("oops"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is shared by all requests, so it is reset for each case to keep an earlier one
        // from deciding the check below.
        SceneManager::setConnectionLost(false);
        service.on("gethome", c.reply);
        GetGenericData request("gethome", {}, "data");
        EXPECT_EQ(request.load(), c.ok);
        EXPECT_EQ(request.rows.size(), c.rows);
        // The message of the unauthorized answer is not published, and the check after the loop
        // shows that it does not start a new login either.
        EXPECT_EQ(request.lastErrorMessage(), "");
        EXPECT_FALSE(SceneManager::isConnectionLost());
    }
    EXPECT_EQ(service.count("login"), 0u);
}

// The third argument names the single answer member copied into result. The "data" member of this
// answer is ignored.
TEST_F(GenericRequestsTest, TheUpdateReadsAtMostOneText) {
    signInAs("42", "tok");
    service.on("clearnotifications", R"({"status":"success","message":"cleared","data":"x"})");
    UpdateGenericData clear("clearnotifications", {{"playername", "Max & Co"}}, "message");
    ASSERT_TRUE(clear.save());
    EXPECT_EQ(clear.result, "cleared");
    // The ampersand in the name has to be encoded as %26; sent plain, it would end the value and
    // start a new field.
    EXPECT_EQ(service.last("clearnotifications").body,
              "action=clearnotifications&userid=42&token=tok&playername=Max+%26+Co&is_child=0&is_parent=0");

    // With an empty key nothing is read from the answer, and the save still succeeds on the status
    // alone.
    UpdateGenericData noKey("clearnotifications", {}, "");
    ASSERT_TRUE(noKey.save());
    EXPECT_EQ(noKey.result, "");

    service.on("updateplayerlesson", R"({"status":"error","message":"Unauthorized access attempt."})");
    UpdateGenericData failing("updateplayerlesson", {{"lesson_id", "3"}}, "player_lesson");
    EXPECT_FALSE(failing.save());
    EXPECT_EQ(failing.lastErrorMessage(), "");
    EXPECT_EQ(service.count("login"), 0u);
}

// --- Owner content ----------------------------------------------------------------------------------------

TEST_F(OwnerContentTest, SubOwnersFromRowsLoseTheirQuotes) {
    service.on("getownersubowners", R"({"status":"success","data":[
        {"id":"3","ownername":"First CU","display_name":"First \"Best\" CU","app_name":"Piggy"}]})");
    GetGenericData request("getownersubowners", {{"ownerid", GlobalConfigs::OWNER_ID}}, "data");
    ASSERT_TRUE(request.load());
    // Pins the configured owner id, so this text has to change together with
    // GlobalConfigs::OWNER_ID.
    EXPECT_EQ(service.last("getownersubowners").field("ownerid"), "79");
    SubOwnerData owner(request.rows.at(0));
    EXPECT_EQ(owner.id, "3");
    EXPECT_EQ(owner.ownername, "First CU");
    EXPECT_EQ(owner.display_name, "First \\Best\\ CU");
    EXPECT_EQ(owner.code, "");

    // The manager keeps the owners it loads from the same answer, found by their exact display name.
    auto dm = DataManager::getInstance();
    dm->loadSubOwners({});
    // One request was sent directly above and one by the manager, which does its own load.
    EXPECT_EQ(service.count("getownersubowners"), 2u);
    ASSERT_TRUE(dm->getSubOwnerByDisplayName("First \\Best\\ CU"));
    EXPECT_EQ(dm->getSubOwnerByDisplayName("First \\Best\\ CU")->id, "3");
    // The lookup is case-sensitive and returns null when no owner matches.
    EXPECT_EQ(dm->getSubOwnerByDisplayName("first \\best\\ cu"), nullptr);
}

// The object parser reads its members in a fixed order and gives up at the first one that is not
// text. A numeric id comes before the owner name, so the name stays empty although it was valid.
TEST_F(OwnerContentTest, TheSubOwnerObjectParserStopsAtTheFirstMistypedMember) {
    SubOwnerData numericId(GenericData::parseAnswer(R"({"id":3,"ownername":"A","display_name":"B"})"));
    EXPECT_EQ(numericId.id, "");
    EXPECT_EQ(numericId.ownername, "");
    SubOwnerData numericCode;
    // The code is read after app_name, so everything before it is already stored when the parser
    // returns false. A failed parse can leave a partly filled object.
    EXPECT_FALSE(numericCode.handleLoadResponse(GenericData::parseAnswer(
        R"({"id":"3","ownername":"A","display_name":"B","app_name":"C","code":17})")));
    EXPECT_EQ(numericCode.app_name, "C");
    EXPECT_EQ(numericCode.code, "");
}

// The test signs in first on purpose: only then does a body without userid and token show that the
// request leaves them out.
TEST_F(OwnerContentTest, TheOwnerMessageIsLoadedWithoutLoginKeys) {
    signInAs("42", "tok");
    service.on("getownermessage", R"({"status":"success","message":{"id":"9","message":"Hello","url":5}})");
    GetMessageData request("Smith & Sons");
    ASSERT_TRUE(request.load());
    EXPECT_EQ(service.last("getownermessage").body,
              "action=getownermessage&ownername=Smith+%26+Sons&is_child=0&is_parent=0");
    ASSERT_NE(request.message, nullptr);
    EXPECT_EQ(request.message->message, "Hello");
    // The numeric url is skipped without failing the load, and the text members are still read.
    EXPECT_EQ(request.message->url, "");
    ASSERT_FALSE(debugTexts().empty());
    EXPECT_EQ(debugTexts().front(), "action=getownermessage&ownername=Smith+%26+Sons&is_child=0&is_parent=0");

    service.on("getownermessage", R"({"status":"success"})");
    GetMessageData empty("x");
    ASSERT_TRUE(empty.load());
    // A good answer without a message gives an empty object, not null. Null is left only by the
    // failed load below, so a caller that wants to know whether there is a message has to look at
    // its fields.
    ASSERT_NE(empty.message, nullptr);
    EXPECT_EQ(empty.message->id, "");

    service.on("getownermessage", R"({"status":"error","message":"No message"})");
    GetMessageData failed("x");
    EXPECT_FALSE(failed.load());
    EXPECT_EQ(failed.message, nullptr);
    // Unlike the generic requests, this one publishes the service's error text.
    EXPECT_EQ(failed.lastErrorMessage(), "No message");
}

// The numeric note is skipped while the date is kept, and the load still succeeds.
TEST_F(OwnerContentTest, TheDailyTipKeepsTextMembersOnly) {
    signInAs("42", "tok");
    service.on("getdailytip", R"({"status":"success","dailytip":{"id":"1","date":"2017-01-05","note":12}})");
    GetDailyTip request;
    ASSERT_TRUE(request.load());
    EXPECT_EQ(service.last("getdailytip").body,
              "action=getdailytip&userid=42&token=tok&is_child=0&is_parent=0");
    ASSERT_NE(request.tip, nullptr);
    EXPECT_EQ(request.tip->date, "2017-01-05");
    EXPECT_EQ(request.tip->note, "");
    // Its body stays out of the debug hook; the answer goes in.
    ASSERT_EQ(debugTexts().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the answer.
    EXPECT_EQ(debugTexts()[0].rfind("{\"status\"", 0), 0u);
}

// --- Parent user requests ---------------------------------------------------------------------------------

TEST_F(ParentUserTest, RegistrationSendsEveryKeyAndTheRightCode) {
    service.on("registeruser", R"({"status":"success","token":"new-token"})");
    // The flag is set beforehand to show that a successful registration does not clear it, in
    // contrast to the password reset below.
    SceneManager::setConnectionLost(true);
    // With six arguments the built-in registration code is sent. The empty zip code still appears
    // in the body as "zipcode=".
    RegisterUserData builtIn("Mom", "d47674ac2c7e54972b55dccb0338e717", "ann@example.com", "Ann", "Lee", "");
    ASSERT_TRUE(builtIn.save());
    EXPECT_EQ(
        service.last("registeruser").body,
        "action=registeruser&code=" + GlobalConfigs::REGISTRATION_CODE +
            "&nickname=Mom&password=d47674ac2c7e54972b55dccb0338e717&email=ann%40example.com&firstname=Ann"
            "&lastname=Lee&zipcode=&is_child=0&is_parent=0");
    EXPECT_EQ(builtIn.token, "new-token");
    EXPECT_TRUE(SceneManager::isConnectionLost());

    // A seventh argument replaces the built-in code even when it is empty: the key is then sent
    // with no value and the default does not step in.
    RegisterUserData chosen("Mom", "d", "a@b", "A", "L", "12345", "");
    service.on("registeruser", R"({"status":"success"})");
    ASSERT_TRUE(chosen.save());
    EXPECT_TRUE(service.last("registeruser").has("code"));
    EXPECT_EQ(service.last("registeruser").field("code"), "");
    // An answer without a token is still a success and leaves the token empty.
    EXPECT_EQ(chosen.token, "");
}

TEST_F(ParentUserTest, PasswordResetSendsOnlyTheAddress) {
    service.on("resetuserpassword", R"({"status":"success"})");
    SceneManager::setConnectionLost(true);
    // An empty address is sent as it is; the request does not refuse it before sending.
    ResetUserPasswordData request("");
    ASSERT_TRUE(request.save());
    EXPECT_EQ(service.last("resetuserpassword").body,
              "action=resetuserpassword&email=&is_child=0&is_parent=0");
    // A successful reset clears the flag that was set above.
    EXPECT_FALSE(SceneManager::isConnectionLost());
}

TEST_F(ParentUserTest, AnUpdateSendsOnlyItsChangesAndPublishesTheChangedLogin) {
    // The returned pointer is kept so that the test can later tell a replaced login from one
    // changed in place.
    auto before = signInAs("42", "tok", "ann@example.com", "olddigest");
    service.on("updateuser", R"({"status":"success","nickname":"Mama","subscription":"F"})");
    UpdateUserData request("new@example.com", "newdigest", "Mama", "");
    ASSERT_TRUE(request.save());
    // Empty arguments mean "no change" and are left out, here the subscription. The password goes
    // before the email although the constructor takes the email first.
    EXPECT_EQ(service.last("updateuser").body,
              "action=updateuser&userid=42&token=tok&new_password=newdigest&new_email=new%40example.com"
              "&new_nickname=Mama&is_child=0&is_parent=0");
    auto after = SceneManager::getCurrentLogin();
    // The update publishes a new login object and does not edit the old one. Code that still holds
    // the earlier pointer goes on seeing "olddigest", as checked below.
    ASSERT_NE(after, before);
    // The answer had no "email": the request leaves the sign-in name for the data manager to copy.
    EXPECT_EQ(after->email, "ann@example.com");
    EXPECT_EQ(after->md5Password, "newdigest");
    EXPECT_EQ(after->nickname, "Mama");
    // The subscription was not part of the request; its value was taken from the answer.
    EXPECT_EQ(request.new_subscription, "F");
    EXPECT_EQ(before->md5Password, "olddigest");

    service.on("updateuser", R"({"status":"success"})");
    UpdateUserData onlySubscription("", "", "", "F");
    ASSERT_TRUE(onlySubscription.save());
    EXPECT_EQ(service.last("updateuser").body,
              "action=updateuser&userid=42&token=tok&new_subscription=F&is_child=0&is_parent=0");
    // A change of subscription alone does not touch the login, so the same object stays published.
    EXPECT_EQ(SceneManager::getCurrentLogin(), after);
}

TEST_F(ParentUserTest, AFailedUpdateLeavesTheLoginAlone) {
    auto before = signInAs("42", "tok");
    service.on("updateuser", R"({"status":"error","message":"Email taken"})");
    UpdateUserData request("x@y", "", "", "");
    EXPECT_FALSE(request.save());
    EXPECT_EQ(request.lastErrorMessage(), "Email taken");
    // Comparing the pointers shows that nothing was published, not even an equal copy.
    EXPECT_EQ(SceneManager::getCurrentLogin(), before);
}

// --- Secrets ----------------------------------------------------------------------------------------------

TEST_F(ParentUserTest, NoSecretReachesTheLogTheTagsOrTheDebugHook) {
    const std::string digest = "5f4dcc3b5aa765d61d8327deb882cf99";
    const std::string newDigest = "e10adc3949ba59abbe56e057f20f883e";
    // Started before the login request, so the login's own log lines are searched too.
    testkit::LogCapture log;

    service.on("login",
               R"({"status":"success","userid":"42","token":"tok-SECRET-1","email":"ann@example.com"})");
    LoginData login("ann@example.com", digest, "Droid");
    ASSERT_TRUE(login.load());
    // The login is published so that the update further down has a user id and a token to send.
    SceneManager::setCurrentLogin(std::make_shared<LoginData>(login));

    service.on("registeruser", R"({"status":"success","token":"tok-SECRET-2"})");
    RegisterUserData registration("Mom", digest, "ann@example.com", "Ann", "Lee", "02134");
    ASSERT_TRUE(registration.save());
    RegisterUserData subOwnerCode("Mom", digest, "ann@example.com", "Ann", "Lee", "02134", "SUBOWNER-CODE");
    ASSERT_TRUE(subOwnerCode.save());

    service.on("updateuser", R"({"status":"success","token":"tok-SECRET-3"})");
    UpdateUserData update("", newDigest, "", "");
    ASSERT_TRUE(update.save());

    // Log lines and hook texts are joined into one text, so one search per secret covers both
    // places.
    std::string seen = log.joined();
    for (const auto& text : debugTexts()) seen += text + "\n";
    // The three tokens differ only in their last digit, so their common beginning finds any of
    // them.
    for (const std::string& secret : {digest, newDigest, std::string("tok-SECRET"),
                                      GlobalConfigs::REGISTRATION_CODE, std::string("SUBOWNER-CODE")}) {
        EXPECT_EQ(seen.find(secret), std::string::npos) << secret;
    }
    // The tags ("... completed") and the hook did see the bodies, masked.
    EXPECT_TRUE(log.contains("action=registeruser&code=***&nickname=Mom&password=***&email="));
    EXPECT_TRUE(log.contains(
        "action=updateuser&userid=42&token=***&new_password=***&is_child=0&is_parent=0 completed"));
    // Tokens in answers are masked as well: the member name stays visible and its value is
    // replaced.
    EXPECT_NE(seen.find("\"token\":\"***\""), std::string::npos);
    // The service itself received the real values.
    EXPECT_EQ(service.last("updateuser").field("new_password"), newDigest);
}

}  // namespace
