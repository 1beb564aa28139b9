// Account-link requests against the loopback service: the link answer check, each request's own
// steps, exact bodies, and bank credentials kept out of logs, tags and the debug hook.
#include <gtest/gtest.h>

#include "api/ALGetAccountsData.h"
#include "api/ALGetCredentialData.h"
#include "api/ALGetMFAData.h"
#include "api/ALGetSyncBalance.h"
#include "api/ALGetSyncState.h"
#include "api/ALLoginData.h"
#include "api/ALPollData.h"
#include "api/ALSubmitMFAData.h"
#include "shell/SceneManager.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

namespace {

using testkit::Reply;

// Fixture for the account-link tests. Signing in happens in the constructor, so a login exists
// before a test body builds its first request.
class AccountLinkTest : public testkit::ServiceTest {
  protected:
    // The exact bodies expected below rely on these two values: they appear as
    // userid=42&token=tok.
    AccountLinkTest() { signInAs("42", "tok"); }
};

// An answer counts as good only if its status is "success" in any letter case and its code is a
// JSON number from 200 up to, but not including, 300. The edges are pinned on both sides: 199 and
// 300 fail, 299 and 250.9 pass. A missing code or the text "200" fails as well. The value 1e30
// does not fit an int, so the range has to hold for numbers that cannot be converted.
TEST_F(AccountLinkTest, StatusAndCodeRanges) {
    struct Case {
        const char* name;
        const char* answer;
        bool ok;
    };
    const Case cases[] = {
        {"success 200", R"({"status":"success","code":200})", true},
        {"Success 299", R"({"status":"Success","code":299})", true},
        {"SUCCESS 250.9", R"({"status":"SUCCESS","code":250.9})", true},
        {"code 199", R"({"status":"success","code":199})", false},
        {"code 300", R"({"status":"success","code":300})", false},
        {"code missing", R"({"status":"success"})", false},
        {"code as text", R"({"status":"success","code":"200"})", false},
        {"code huge", R"({"status":"success","code":1e30})", false},
        {"status error", R"({"status":"error","code":200,"message":"Unauthorized access attempt."})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("getsyncstate", c.answer);
        ALGetSyncState request("7");
        EXPECT_EQ(request.load(), c.ok);
        // The last case carries a message, yet the request does not publish it. Callers learn of
        // the failure from the result of load() alone.
        EXPECT_EQ(request.lastErrorMessage(), "");
    }
    // No re-login retry on an unauthorized answer.
    EXPECT_EQ(service.count("login"), 0u);
}

// Runs four kinds of answer (good, failing, not JSON, and a list with a bad element) with the flag
// first clear and then set. Both starts are needed: with one alone, a request that always set or
// always cleared the flag could still pass.
TEST_F(AccountLinkTest, TheConnectionLostFlagIsNeverTouched) {
    const Reply replies[] = {R"({"status":"success","code":200,"detail":"accounts","data":[]})",
                             R"({"status":"error","code":500})", Reply::text("<html>down</html>"),
                             R"({"status":"success","code":200,"detail":"mfa","data":[1]})"};
    for (bool lost : {false, true}) {
        for (const Reply& reply : replies) {
            SCOPED_TRACE(reply.body);
            SceneManager::setConnectionLost(lost);
            service.on("loginaccountsync", reply);
            ALLoginData request({"g", "v"});
            // The result is ignored on purpose, since some of these answers load and others fail;
            // only the flag matters here.
            request.load();
            EXPECT_EQ(SceneManager::isConnectionLost(), lost);
        }
    }
    EXPECT_TRUE(debugTexts().empty());
}

// The detail is read even from a failing answer, and in a good one it decides which list receives
// "data".
TEST_F(AccountLinkTest, TheDetailFollowsAFailingAnswerAndListsFollowTheDetail) {
    service.on("loginaccountsync", R"({"status":"error","code":500,"detail":"poll"})");
    ALLoginData polling({"g", "v"});
    EXPECT_FALSE(polling.load());
    // load() returned false because of the 500, but the detail is still set, so a caller can tell
    // "poll" apart from other failures.
    EXPECT_EQ(polling.detailStatus, AL_DETAIL_POLL);

    service.on("loginaccountsync",
               R"({"status":"success","code":200,"detail":"MFA","data":[{"type":"TEXT","guid":"q1"}]})");
    ALLoginData mfa({"g", "v"});
    ASSERT_TRUE(mfa.load());
    ASSERT_EQ(mfa.challenges.size(), 1u);
    EXPECT_EQ(mfa.challenges[0]->guid, "q1");
    // "MFA" in capitals still selects the challenges, and the same data is not also read as
    // accounts.
    EXPECT_TRUE(mfa.accounts.empty());

    // A bad element ends the answer as failed and keeps nothing of it.
    testkit::LogCapture log;
    // The first element is a proper account and the second is the number 7. Reading the 7 raises
    // the cast error that is logged, and the account "a1" read before it is discarded too, so a
    // failed load never leaves half a list.
    service.on("getsyncaccounts",
               R"({"status":"success","code":200,"detail":"accounts","data":[{"id":"a1"},7]})");
    ALGetAccountsData accounts;
    EXPECT_FALSE(accounts.load());
    EXPECT_TRUE(accounts.accounts.empty());
    // The detail keeps its value after the failed list. AL_DETAIL_ACCOUNTS therefore does not
    // prove that accounts were loaded; check the result of load() as well.
    EXPECT_EQ(accounts.detailStatus, AL_DETAIL_ACCOUNTS);
    EXPECT_TRUE(log.contains("Bad cast"));
}

// For getmfa a missing detail means that "data" holds challenges: the first case gives two of them
// with AL_DETAIL_NONE. The detail "accounts" sends the data to the account list instead, and
// "failed" fills neither list.
TEST_F(AccountLinkTest, GetMfaReadsChallengesWithoutADetail) {
    struct Case {
        const char* answer;
        ALDetailStatus detail;
        size_t challenges;
        size_t accounts;
    };
    const Case cases[] = {
        {R"({"status":"success","code":200,"data":[{"type":"TOKEN"},{"type":"TEXT"}]})", AL_DETAIL_NONE, 2,
         0},
        {R"({"status":"success","code":200,"detail":"accounts","data":[{"id":"1"}]})", AL_DETAIL_ACCOUNTS, 0,
         1},
        {R"({"status":"success","code":200,"detail":"failed","data":[{"id":"1"}]})", AL_DETAIL_FAILED, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        service.on("getmfa", c.answer);
        ALGetMFAData request;
        // This holds for the "failed" detail too, unlike submitmfa, so callers of this request
        // must look at detailStatus and not only at the result.
        EXPECT_TRUE(request.load());
        EXPECT_EQ(request.detailStatus, c.detail);
        EXPECT_EQ(request.challenges.size(), c.challenges);
        EXPECT_EQ(request.accounts.size(), c.accounts);
    }
}

// Saving succeeds only with a code in range and a detail the request can act on. "failed" and the
// unknown "whatever" are refused despite code 200; the first keeps AL_DETAIL_FAILED, the second
// falls back to AL_DETAIL_NONE.
TEST_F(AccountLinkTest, SubmitMfaNeedsACodeAndAUsableDetail) {
    struct Case {
        const char* answer;
        bool ok;
        ALDetailStatus detail;
        size_t accounts;
    };
    // In the first case the missing code leaves the detail at AL_DETAIL_NONE although the answer
    // says "accounts". "delayed" is a success whose data is ignored, so its account count stays 0.
    const Case cases[] = {
        {R"({"status":"success","detail":"accounts","data":[{"id":"1"}]})", false, AL_DETAIL_NONE, 0},
        {R"({"status":"success","code":200,"detail":"failed"})", false, AL_DETAIL_FAILED, 0},
        {R"({"status":"success","code":200,"detail":"whatever"})", false, AL_DETAIL_NONE, 0},
        {R"({"status":"success","code":200,"detail":"delayed","data":[{"id":"1"}]})", true, AL_DETAIL_DELAYED,
         0},
        {R"({"status":"success","code":200,"detail":"poll"})", true, AL_DETAIL_POLL, 0},
        {R"({"status":"success","code":200,"detail":"accounts","data":[{"id":"1"}]})", true,
         AL_DETAIL_ACCOUNTS, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        service.on("submitmfa", c.answer);
        ALSubmitMFAData request({"guid", "q1", "value", "blue"});
        EXPECT_EQ(request.save(), c.ok);
        EXPECT_EQ(request.detailStatus, c.detail);
        EXPECT_EQ(request.accounts.size(), c.accounts);
        EXPECT_TRUE(request.challenges.empty());
    }
}

// Built without an argument the request is strict and reports a bad answer as failed. Built with a
// text it is lenient, and load() returns true even for an error answer or one that is not JSON.
TEST_F(AccountLinkTest, PollFailsOnlyWhenStrict) {
    const char* failing = R"({"status":"Error","code":503,"detail":"poll"})";
    service.on("poll", failing);
    testkit::LogCapture log;
    ALPollData strict;
    EXPECT_FALSE(strict.load());
    EXPECT_EQ(strict.status, "Error");
    EXPECT_EQ(strict.detail, "poll");
    EXPECT_EQ(strict.detailStatus, AL_DETAIL_POLL);
    // The log line is matched exactly, with its line break and with the code written as a whole
    // number.
    EXPECT_TRUE(log.contains("ALPollData::handleLoadResponse ERROR CODE: 503\nSTATUS: Error"));

    ALPollData lenient("again");
    // A true result from a lenient poll says nothing about the answer itself.
    EXPECT_TRUE(lenient.load());
    EXPECT_TRUE(lenient.challenges.empty());

    service.on("poll", Reply::text("not json"));
    EXPECT_FALSE(ALPollData().load());
    EXPECT_TRUE(ALPollData("x").load());
    // The last poll was built with "x", and the body shows no trace of it: the constructor text
    // only switches the mode and is not sent.
    EXPECT_EQ(service.last("poll").body, "action=poll&userid=42&token=tok&is_child=0&is_parent=0");
}

// The credential list is tolerant where the account list is not. The number 5 becomes a blank
// credential at index 1, so the elements after it keep their positions and the load still
// succeeds.
TEST_F(AccountLinkTest, CredentialsListTakesAnyElement) {
    service.on("getcredentials", R"({"status":"success","code":200,"data":[
        {"guid":"g1","label":"User","type":"TEXT"},5,{"guid":"g2","type":"PASSWORD"}]})");
    ALGetCredentialData request;
    ASSERT_TRUE(request.load());
    ASSERT_EQ(request.credentials.size(), 3u);
    EXPECT_EQ(request.credentials[0]->label, "User");
    EXPECT_EQ(request.credentials[1]->guid, "");
    EXPECT_EQ(request.credentials[2]->type, "PASSWORD");
    EXPECT_EQ(service.last("getcredentials").body,
              "action=getcredentials&userid=42&token=tok&is_child=0&is_parent=0");
}

// The balance is kept as text. A JSON text is taken as it stands, a number is written with two
// decimals, and a missing member leaves the start value "0".
TEST_F(AccountLinkTest, SyncBalanceFromTextOrNumber) {
    struct Case {
        const char* answer;
        bool ok;
        const char* balance;
        const char* updated;
    };
    // The number 16777217 comes out as 16777216.00 because it passes through a float, which cannot
    // hold 2^24 + 1. The value true gives "0.00". The text "nosync" is stored but makes the load
    // fail, and an error answer leaves "0" although it names a balance.
    const Case cases[] = {
        {R"({"status":"success","code":200,"syncbalance":16777217,"last_updated":"2026-12-01"})", true,
         "16777216.00", "2026-12-01"},
        {R"({"status":"success","code":200,"syncbalance":12.5})", true, "12.50", ""},
        {R"({"status":"success","code":200,"syncbalance":"45.10"})", true, "45.10", ""},
        {R"({"status":"success","code":200,"syncbalance":true,"last_updated":3})", true, "0.00", ""},
        {R"({"status":"success","code":200,"syncbalance":"nosync"})", false, "nosync", ""},
        {R"({"status":"success","code":200})", true, "0", ""},
        {R"({"status":"error","code":200,"syncbalance":"9.00"})", false, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        service.on("getsyncbalance", c.answer);
        ALGetSyncBalance request("p7");
        EXPECT_EQ(request.load(), c.ok);
        EXPECT_EQ(request.balance, c.balance);
        EXPECT_EQ(request.lastUpdate, c.updated);
    }
    EXPECT_EQ(service.last("getsyncbalance").body,
              "action=getsyncbalance&userid=42&token=tok&playerid=p7&is_child=0&is_parent=0");
    ALGetSyncState empty("");
    empty.load();
    // An empty player id is still sent as "playerid=" and the key is not left out.
    EXPECT_EQ(service.last("getsyncstate").body,
              "action=getsyncstate&userid=42&token=tok&playerid=&is_child=0&is_parent=0");
}

TEST_F(AccountLinkTest, TransportFailureKeepsStartValues) {
    service.on("getsyncbalance", Reply::dropped());
    ALGetSyncBalance request("p7");
    EXPECT_FALSE(request.load());
    // The same "0" is left when an answer has no balance, so only the result of load() tells the
    // two apart.
    EXPECT_EQ(request.balance, "0");
    // A dropped connection ends with the flag set, whereas the answers tried above leave it as
    // they found it.
    EXPECT_TRUE(SceneManager::isConnectionLost());
}

// The texts are read as guid, value, guid, value and sent as one JSON array in the credentials
// field.
TEST_F(AccountLinkTest, CredentialBodies) {
    const char* ok = R"({"status":"success","code":200})";
    service.on("loginaccountsync", ok);
    struct Case {
        std::vector<std::string> texts;
        const char* credentials;
    };
    // The pairs are sorted by guid, so B, 1, A, 2 puts A first. A last guid without a value is
    // dropped, and a repeated guid keeps its last value: A, 1, A, 3 gives only "3". Quote,
    // backslash and line break are escaped, while the slash stays plain.
    const Case cases[] = {
        {{"B", "1", "A", "2"}, R"([{"guid" : "A","value" : "2"},{"guid" : "B","value" : "1"}])"},
        {{"A", "1", "B"}, R"([{"guid" : "A","value" : "1"}])"},
        {{"A", "1", "A", "3"}, R"([{"guid" : "A","value" : "3"}])"},
        {{}, "[]"},
        {{"g", "pa\"ss\\word/\n"}, R"([{"guid" : "g","value" : "pa\"ss\\word/\n"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credentials);
        ALLoginData request(c.texts);
        request.load();
        const auto sent = service.last("loginaccountsync");
        EXPECT_EQ(sent.field("credentials"), c.credentials);
        EXPECT_EQ(sent.fieldNames(), (std::vector<std::string>{"action", "userid", "token", "credentials",
                                                               "is_child", "is_parent"}));
    }
    // The service reads back exactly what was typed.
    const std::string sent = service.last("loginaccountsync").field("credentials");
    // The array is wrapped in an object because parseAnswer returns a json::Object. The text comes
    // from the last case of the table, so the case with the escapes has to stay last.
    const json::Object back = GenericData::parseAnswer("{\"c\":" + sent + "}");
    EXPECT_EQ(back["c"][0]["value"].CastTo<json::String>().Value(), "pa\"ss\\word/\n");
    // The JSON text travels form-encoded like any value.
    EXPECT_NE(service.last("loginaccountsync").body.find("&credentials=%5B%7B%22guid%22+%3A+%22g%22%2C"),
              std::string::npos);
}

// Here the texts are key, value, key, value, and each group of four makes one object. Unlike the
// credentials, the key names come from the caller.
TEST_F(AccountLinkTest, AnswerBodies) {
    service.on("submitmfa", R"({"status":"success","code":200,"detail":"poll"})");
    ALSubmitMFAData six({"guid", "q1", "value", "blue", "guid", "q2"});
    six.save();
    // Six texts make one full group; the two left over, guid and q2, are dropped.
    EXPECT_EQ(service.last("submitmfa").field("mfa"), R"([{"guid" : "q1","value" : "blue"}])");
    EXPECT_EQ(service.last("submitmfa").fieldNames(),
              (std::vector<std::string>{"action", "userid", "token", "mfa", "is_child", "is_parent"}));

    ALSubmitMFAData two({"value", "a\"b", "guid", "q1", "value", "x", "label", "y"});
    two.save();
    // Inside each object the keys are sorted, so guid comes before value and label before value,
    // whatever order they were given in.
    EXPECT_EQ(service.last("submitmfa").field("mfa"),
              R"([{"guid" : "q1","value" : "a\"b"},{"label" : "y","value" : "x"}])");

    ALSubmitMFAData none;
    none.save();
    // Without texts the field is still sent, as an empty array: %5B%5D is [] form-encoded.
    EXPECT_EQ(service.last("submitmfa").body,
              "action=submitmfa&userid=42&token=tok&mfa=%5B%5D&is_child=0&is_parent=0");
}

TEST_F(AccountLinkTest, SecretsStayOutOfLogsTagsAndTheDebugHook) {
    const std::string password = "Hunter2-Secret";
    const std::string answer = "MaidenName-Secret";
    service.on("loginaccountsync",
               R"({"status":"success","code":200,"detail":"poll","execution_time":"0.1"})");
    service.on("submitmfa", R"({"status":"success","code":200,"detail":"poll"})");
    // The capture starts before the first request, so the log lines of both requests fall inside
    // it.
    testkit::LogCapture log;
    ALLoginData login({"user-guid", "ann", "pass-guid", password});
    ASSERT_TRUE(login.load());
    ALSubmitMFAData mfa({"guid", "q1", "value", answer});
    ASSERT_TRUE(mfa.save());

    // These checks come first to show that the secrets really were sent and that something was
    // logged. Otherwise the searches below would pass without proving anything.
    ASSERT_NE(service.last("loginaccountsync").field("credentials").find(password), std::string::npos);
    ASSERT_NE(service.last("submitmfa").field("mfa").find(answer), std::string::npos);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(log.contains("completed"));  // the request tag is logged: it must be masked too
    for (const std::string& secret : {password, answer}) {
        EXPECT_FALSE(log.contains(secret)) << log.joined();
        for (const std::string& text : debugTexts()) EXPECT_EQ(text.find(secret), std::string::npos);
    }
    EXPECT_TRUE(debugTexts().empty());
}

}  // namespace
