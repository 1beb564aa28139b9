/*
 * Drives the common request code of GenericData against a loopback service, from the built body to
 * the fields kept from the answer. A probe request with settable action, keys and policy builds
 * its body, the service replies according to the action, and the probe's handler passes the answer
 * to the shared check, which may sign in again and repeat the send. Variants of the probe change
 * the completion callback to lose or delay an answer. The connection flag, the section flags and
 * the current login are shared state in SceneManager, so a test that depends on one sets it first.
 * The last tests call static helpers and need no service.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "api/GenericData.h"
#include "api/LoginData.h"
#include "core/Base64.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

namespace {

using testkit::Reply;

// A request whose action, keys and policy a test chooses; counts how often its handler ran.
class ProbeRequest : public GenericData {
  public:
    // Also picks the reply, since the service chooses its answer by action.
    std::string action = "probe";
    // Sent even when the value is empty. A list of pairs keeps the order in which a test names
    // them, which the body checks rely on.
    std::vector<std::pair<std::string, std::string>> keys;
    // Left out of the body when the value is empty; they follow all of the plain keys.
    std::vector<std::pair<std::string, std::string>> optionalKeys;
    // Handed out by policy(), so a test has to change it before sending.
    RequestPolicy rules = RequestPolicy::standard();
    bool saveForm = false;
    // Stays 0 when a send ends as a transport failure, which tells that path from an answer that
    // was handled and refused.
    int handled = 0;
    std::string value;

    // The two heads differ in order: a load puts userid before token, a save puts token before
    // userid.
    std::string toLoadString() override { return build(loadHead(action)); }
    std::string toSaveString() override { return build(saveHead(action)); }
    // The retry value tells the check which kind of send to repeat after a new sign-in, so it has
    // to match the handler; swapped, a refused load would be repeated as a save.
    bool handleLoadResponse(const std::string& answer) override { return handle(answer, Retry::Load); }
    bool handleSaveResponse(const std::string& answer) override { return handle(answer, Retry::Save); }
    RequestPolicy policy() const override { return rules; }

  private:
    // Takes the head by value and appends to that copy. The section suffix is not added here; it
    // follows these keys when the request is sent.
    std::string build(std::string body) {
        for (auto& [k, v] : keys) addKey(body, k.c_str(), v);
        for (auto& [k, v] : optionalKeys) addOptionalKey(body, k.c_str(), v);
        return body;
    }
    // Counts before checking, so an unreadable answer counts as well: "no curl " gives a count of
    // 1 although the load fails.
    bool handle(const std::string& answer, Retry retry) {
        ++handled;
        return checkAnswer(answer, retry, [this](const json::Object& a) { value = textOf(a, "value"); });
    }
};

// A request whose completion callback never marks the send as done.
class SilentCallbackRequest : public ProbeRequest {
  public:
    // Does not call the base version, so the answer that arrived is never taken over and the send
    // counts as not completed.
    void droidResponse(engine::HttpClient*, engine::HttpResponse*) override {}
};

class GenericDataTest : public testkit::ServiceTest {};

// --- Transport failures ---------------------------------------------------------------------------------

TEST_F(GenericDataTest, TransportFailuresRaiseConnectionLostWithoutRunningTheHandler) {
    // The first four are bodies that the service really delivers and that are recognised by their
    // text; only the last one breaks the connection.
    const std::vector<std::pair<std::string, Reply>> cases = {
        {"empty answer", Reply::text("")},
        {"0 response", Reply::text("0 response")},
        {"no curl", Reply::text("no curl")},
        {"certificate text", Reply::text(GenericData::kCertificateFailure)},
        {"dropped connection", Reply::dropped()},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // The case before leaves the flag raised, which would hide a case that fails to raise it.
        SceneManager::setConnectionLost(false);
        service.on("probe", reply);
        testkit::LogCapture log;
        ProbeRequest request;
        EXPECT_FALSE(request.load());
        EXPECT_EQ(request.handled, 0);
        EXPECT_TRUE(SceneManager::isConnectionLost());
        // Still empty because no envelope was read; an answer that parses but has no code would
        // give "0".
        EXPECT_EQ(request.lastResponseCode(), "");
        EXPECT_TRUE(log.contains("Coinwick: Curl Issue: "));
    }
}

// Transport texts are compared whole. With a trailing blank the text is an ordinary answer, goes
// to the handler and fails there as JSON. The flag rises on both paths; the handler count and the
// debug text tell them apart.
TEST_F(GenericDataTest, ATransportTextWithOneMoreSpaceReachesTheHandlerAndCountsAsBadJson) {
    service.on("probe", Reply::text("no curl "));
    ProbeRequest request;
    EXPECT_FALSE(request.load());
    EXPECT_EQ(request.handled, 1);
    EXPECT_TRUE(SceneManager::isConnectionLost());
    // Has to stop the test when the list is empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(debugTexts().empty());
    EXPECT_EQ(debugTexts().back().rfind("Caught json::Exception: ", 0), 0u);
}

// The fixed failure text is passed to the handler like an answer, hence the count of 1. It is not
// JSON, so the flag is raised by the answer check and not by the transport check.
TEST_F(GenericDataTest, ACallbackThatNeverRanGivesTheCallFailedText) {
    service.on("probe", R"({"status":"success"})");
    testkit::LogCapture log;
    SilentCallbackRequest request;
    EXPECT_FALSE(request.load());
    EXPECT_EQ(request.lastResponseMessage(), GenericData::kCallFailed);
    EXPECT_EQ(request.handled, 1);
    EXPECT_TRUE(SceneManager::isConnectionLost());
    EXPECT_TRUE(log.contains("Request not completed but end of function reached"));
}

TEST_F(GenericDataTest, AnAnswerPastTheLimitIsATransportFailureWithTheSizeError) {
    // 1 << 20 is 1048576, the number the log line below has to name. One reply is fifty times that
    // size and the other has no end, so the limit must act while reading and not once the answer
    // is complete.
    client->setMaxAnswerBytes(1 << 20);
    for (Reply reply : {Reply::streamed(size_t(50) << 20), Reply::endlessChunked()}) {
        SceneManager::setConnectionLost(false);
        service.on("probe", reply);
        testkit::LogCapture log;
        ProbeRequest request;
        EXPECT_FALSE(request.load());
        EXPECT_EQ(request.handled, 0);
        EXPECT_TRUE(SceneManager::isConnectionLost());
        EXPECT_TRUE(log.contains("answer too large: more than 1048576 bytes")) << log.joined();
        EXPECT_TRUE(log.contains("Coinwick: Curl Issue: "));
        // The service may still be sending when load() returns, so how the connection ended is
        // asked only after it has ended. Closing early shows that the client hung up instead of
        // reading on.
        ASSERT_TRUE(reply.report->waitUntilEnded());
        EXPECT_TRUE(reply.report->closedEarly());
    }
}

// The answer is 29 characters of head, 10000 of value and 2 of tail, so each cut line ends in "...
// (10031 bytes)". The length given is that of the full answer, not of the part shown.
TEST_F(GenericDataTest, LongAnswersAreLoggedCutWithTheirLength) {
    const std::string answer = R"({"status":"success","value":")" + std::string(10000, 'v') + R"("})";
    service.on("probe", answer);
    testkit::LogCapture log;
    ProbeRequest request;
    ASSERT_TRUE(request.load());
    EXPECT_EQ(request.value, std::string(10000, 'v'));  // the record itself has all of it
    const std::string tail = "... (" + std::to_string(answer.size()) + " bytes)";
    int answerLines = 0;
    for (const std::string& line : log.lines()) {
        for (const char* prefix : {"Response: ", "Curl Response: "}) {
            // Matches at the start only, so a line beginning with "Curl Response: " is not counted
            // for "Response: " too. The same answer is logged once under each prefix, which makes
            // two lines.
            if (line.rfind(prefix, 0) != 0)
                continue;
            ++answerLines;
            EXPECT_EQ(line.size(), std::strlen(prefix) + GenericData::kLoggedAnswerBytes + tail.size());
            EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
        }
        // Applies to every line, so the long value cannot slip into the log under some other
        // prefix either.
        EXPECT_LT(line.size(), 5000u) << "an answer was logged at full length";
    }
    EXPECT_EQ(answerLines, 2);

    // A secret cut in two by the limit is masked whole before the cut.
    const std::string token = "tok-at-the-edge-4242";
    // The filler ends 20 bytes before the limit and the 11 characters of the token key follow, so
    // the token starts 9 bytes before the cut. Cutting first would leave "tok-at-th" in the log, a
    // piece that no longer matches the secret; the search for "tok-at" would find it.
    std::string padded = R"({"status":"success","value":")";
    padded += std::string(GenericData::kLoggedAnswerBytes - padded.size() - 20, 'p');
    padded += R"(","token":")" + token + R"(","more":")" + std::string(5000, 'm') + R"("})";
    service.on("probe", padded);
    log.clear();
    ProbeRequest edge;
    ASSERT_TRUE(edge.load());
    EXPECT_FALSE(log.contains("tok-at")) << log.joined().substr(0, 300);
    EXPECT_TRUE(log.contains("... (" + std::to_string(padded.size()) + " bytes)"));
}

// This line quotes the request body and not the answer, so it needs the cut of its own. The 200
// bytes of slack leave room for the words around the body and the length note.
TEST_F(GenericDataTest, TheExecutionTimeLineCutsALongRequestBody) {
    service.on("probe", R"({"status":"success","value":"v","execution_time":"0.25"})");
    testkit::LogCapture log;
    ProbeRequest request;
    request.keys = {{"picture", std::string(200000, 'b')}};
    ASSERT_TRUE(request.load());
    int timeLines = 0;
    for (const std::string& line : log.lines()) {
        if (line.find(" took 0.25 seconds") == std::string::npos)
            continue;
        ++timeLines;
        EXPECT_LT(line.size(), GenericData::kLoggedAnswerBytes + 200) << "the whole body was written";
        EXPECT_NE(line.find(" bytes)"), std::string::npos);
    }
    EXPECT_EQ(timeLines, 1);
}

// --- Answer check -----------------------------------------------------------------------------------------

TEST_F(GenericDataTest, SuccessClearsTheFlagAndRemovesTheBarOfTheRunningScene) {
    // The bar is taken from the scene that is running, so the test needs one.
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    auto bar = engine::Node::create();
    scene->addChild(bar, 7822, "connectionLostNode");
    SceneManager::setConnectionLost(true);
    service.on("probe", R"({"status":"success","value":"v"})");

    ProbeRequest request;
    EXPECT_TRUE(request.load());
    EXPECT_EQ(request.value, "v");
    EXPECT_FALSE(SceneManager::isConnectionLost());
    // The bar is looked for after a frame has run, so its removal need not be finished when load()
    // returns.
    driver.frame();
    EXPECT_EQ(scene->getChildByName("connectionLostNode"), nullptr);
}

// The flag starts raised because a failed status must not lower it, even though the service has
// plainly answered.
TEST_F(GenericDataTest, AFailedStatusKeepsTheMessageAndLeavesTheFlag) {
    SceneManager::setConnectionLost(true);
    service.on("probe", R"({"status":"error","message":"Player not found","code":"P12"})");
    ProbeRequest request;
    EXPECT_FALSE(request.load());
    EXPECT_EQ(request.lastErrorMessage(), "Player not found");
    EXPECT_EQ(request.lastResponseCode(), "P12");
    EXPECT_TRUE(request.didError());
    EXPECT_TRUE(SceneManager::isConnectionLost());
}

// Three answers go through one record, each inviting a reaction that this policy leaves out: a new
// sign-in with its message, raising the flag, and lowering it. Only the result of load() still
// follows the status.
TEST_F(GenericDataTest, StatusOnlyPolicyTouchesNeitherFlagNorMessageNorRetry) {
    ProbeRequest request;
    request.rules = RequestPolicy::statusOnly();

    service.on("probe", R"({"status":"error","message":"Unauthorized access attempt."})");
    EXPECT_FALSE(request.load());
    EXPECT_EQ(request.lastErrorMessage(), "");
    EXPECT_EQ(service.count("login"), 0u);

    service.on("probe", Reply::text("<html>"));
    EXPECT_FALSE(request.load());
    EXPECT_FALSE(SceneManager::isConnectionLost());

    SceneManager::setConnectionLost(true);
    service.on("probe", R"({"status":"success"})");
    EXPECT_TRUE(request.load());
    EXPECT_TRUE(SceneManager::isConnectionLost());
    EXPECT_TRUE(debugTexts().empty());
}

// A request that dawdles after its answer came in, so that other records' answers arrive before it reads
// its own.
class DawdlingRequest : public ProbeRequest {
  public:
    // The base version runs first, so the answer is already stored when the pause begins. Any
    // store shared between records would be overwritten during that pause.
    void droidResponse(engine::HttpClient* client, engine::HttpResponse* response) override {
        ProbeRequest::droidResponse(client, response);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// Each record reads its own answer, also when several send at the same time on different threads (the
// data manager sends one at a time, but nothing in a record may count on that).
TEST_F(GenericDataTest, RecordsSendingAtOnceEachReadTheirOwnAnswer) {
    constexpr int kThreads = 8;
    constexpr int kSends = 40;
    for (int t = 0; t < kThreads; ++t)
        service.on("probe" + std::to_string(t),
                   Reply::json(R"({"status":"success","value":"answer of )" + std::to_string(t) + R"("})"));

    std::atomic<int> crossed{0}, failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number is copied because the loop variable moves on while the thread starts. The
        // counters are taken by reference and outlive the threads, which are joined before the
        // test ends.
        threads.emplace_back([t, &crossed, &failed] {
            DawdlingRequest request;
            request.action = "probe" + std::to_string(t);
            // Keeps the threads away from the shared flag and the sign-in, so that only the
            // handling of answers is put to the test.
            request.rules = RequestPolicy::statusOnly();
            const std::string mine = "answer of " + std::to_string(t);
            for (int i = 0; i < kSends; ++i) {
                // A failed send and a send that read another record's answer are counted apart,
                // since they point to different causes. The counters are atomic because eight
                // threads add to them; the checks wait until all have been joined.
                if (!request.load())
                    ++failed;
                else if (request.value != mine)
                    ++crossed;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(crossed.load(), 0);
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(service.count("probe0"), static_cast<size_t>(kSends));
}

// --- Bodies -----------------------------------------------------------------------------------------------

TEST_F(GenericDataTest, HeadsCarryTheCurrentLoginInTheirOrder) {
    // The order of userid and token differs between load and save, and whole bodies are compared
    // so that a change of order shows up.
    signInAs("42", "tok");
    service.on("probe", R"({"status":"success"})");
    ProbeRequest load;
    load.keys = {{"playername", "Max"}};
    ASSERT_TRUE(load.load());
    EXPECT_EQ(service.last("probe").body,
              "action=probe&userid=42&token=tok&playername=Max&is_child=0&is_parent=0");

    ProbeRequest save;
    ASSERT_TRUE(save.save());
    EXPECT_EQ(service.last("probe").body, "action=probe&token=tok&userid=42&is_child=0&is_parent=0");

    // Without a login both keys are still sent, with empty values, so the shape of the body does
    // not change.
    SceneManager::setCurrentLogin(nullptr);
    ProbeRequest anonymous;
    ASSERT_TRUE(anonymous.load());
    EXPECT_EQ(service.last("probe").body, "action=probe&userid=&token=&is_child=0&is_parent=0");
}

TEST_F(GenericDataTest, OptionalKeysAreDroppedWhenEmptyAndKeysKeepTheirOrder) {
    service.on("probe", R"({"status":"success"})");
    ProbeRequest request;
    // The empty "a" is still sent as "a=", while the empty note and memo below vanish. "b" stays
    // before "a", so nothing sorts the keys.
    request.keys = {{"b", "2"}, {"a", ""}};
    request.optionalKeys = {{"note", ""}, {"date", "2017-01-05"}, {"memo", ""}};
    ASSERT_TRUE(request.load());
    auto sent = service.last("probe");
    EXPECT_EQ(sent.fieldNames(), (std::vector<std::string>{"action", "userid", "token", "b", "a", "date",
                                                           "is_child", "is_parent"}));
    EXPECT_EQ(sent.body, "action=probe&userid=&token=&b=2&a=&date=2017-01-05&is_child=0&is_parent=0");
}

TEST_F(GenericDataTest, EveryValueIsFormEncodedSoNoValueCanAddAKey) {
    // In the last row the value holds a separator and a key name. Unencoded it would reach the
    // service as a second token field; encoded it stays part of the note. The accented letter is
    // encoded byte by byte, one escape for each of its two UTF-8 bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Rent & Food", "Rent+%26+Food"},
        {"a=b", "a%3Db"},
        {"1+1", "1%2B1"},
        {"ann@example.com", "ann%40example.com"},
        {"two  spaces", "two++spaces"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"keep*-._", "keep*-._"},
        {"x&token=stolen", "x%26token%3Dstolen"},
    };
    service.on("probe", R"({"status":"success"})");
    for (const auto& [value, encoded] : cases) {
        SCOPED_TRACE(value);
        ProbeRequest request;
        request.keys = {{"note", value}};
        ASSERT_TRUE(request.load());
        auto sent = service.last("probe");
        // The search includes the key that follows, so the encoded value has to end exactly there
        // and cannot carry extra characters.
        EXPECT_NE(sent.body.find("&note=" + encoded + "&is_child="), std::string::npos) << sent.body;
        EXPECT_EQ(sent.field("note"), value);
    }
}

TEST_F(GenericDataTest, TheSectionSuffixFollowsTheSectionFlagsAtSendTime) {
    struct Case {
        bool child, parent;
        const char* suffix;
    };
    service.on("probe", R"({"status":"success"})");
    for (const Case& c :
         {Case{true, false, "&is_child=1&is_parent=0"}, Case{false, true, "&is_child=0&is_parent=1"},
          Case{false, false, "&is_child=0&is_parent=0"}}) {
        SceneManager::setIsChildSection(c.child);
        SceneManager::setIsParentSection(c.parent);
        ProbeRequest request;
        ASSERT_TRUE(request.load());
        const std::string body = service.last("probe").body;
        // Compares just the end of the body, so the suffix has to come after everything else.
        EXPECT_EQ(body.substr(body.size() - std::string(c.suffix).size()), c.suffix);
    }
}

// --- Envelope readers -------------------------------------------------------------------------------------

TEST_F(GenericDataTest, TheCodeReaderTurnsEveryFormIntoText) {
    // Numbers lose their fraction towards zero: 12.7 gives 12 and -3.9 gives -3, not -4. A
    // missing, empty or mistyped code gives "0" and never an empty text. The value 1e19 lies above
    // the largest signed 64-bit number, so converting through that type would not give this text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"status":"error","code":"A08"})", "A08"},
        {R"({"status":"error","code":404})", "404"},
        {R"({"status":"error","code":12.7})", "12"},
        {R"({"status":"error","code":-3.9})", "-3"},
        {R"({"status":"error"})", "0"},
        {R"({"status":"error","code":""})", "0"},
        {R"({"status":"error","code":null})", "0"},
        {R"({"status":"error","code":true})", "0"},
        {R"({"status":"error","code":[1]})", "0"},
        {R"({"status":"error","code":{"a":1}})", "0"},
        {R"({"status":"error","code":1e19})", "10000000000000000000"},
    };
    for (const auto& [answer, code] : cases) {
        SCOPED_TRACE(answer);
        service.on("probe", answer);
        ProbeRequest request;
        request.load();
        EXPECT_EQ(request.lastResponseCode(), code);
    }
}

// The fields describe the last answer that could be parsed. After an unreadable one they still
// hold values from an earlier send, so on their own they do not prove that the last answer had
// them.
TEST_F(GenericDataTest, ANonJsonAnswerLeavesTheEnvelopeFields) {
    ProbeRequest request;
    service.on("probe", R"({"status":"error","code":"A08","execution_time":"0.25","achievements":[]})");
    request.load();
    service.on("probe", Reply::text("<html>busy</html>"));
    request.load();
    EXPECT_EQ(request.lastResponseCode(), "A08");
    EXPECT_EQ(request.lastExecutionTime(), "0.25");
    EXPECT_EQ(request.lastAchievement(), "[]");
}

TEST_F(GenericDataTest, ExecutionTimeAndAchievementsAreReadFromEveryAnswer) {
    ProbeRequest request;
    service.on("probe",
               R"({"status":"success","execution_time":"0.031","achievements":[{"id":"7","reward":"10"}]})");
    ASSERT_TRUE(request.load());
    EXPECT_EQ(request.lastExecutionTime(), "0.031");
    // The list is kept as indented JSON text and not as records, so the tabs and line breaks
    // belong to the value.
    EXPECT_EQ(request.lastAchievement(), "[\n\t{\n\t\t\"id\" : \"7\",\n\t\t\"reward\" : \"10\"\n\t}\n]");

    // Without "achievements" the earlier text stays; a member of another kind reads as an empty list.
    service.on("probe", R"({"status":"success","execution_time":7})");
    ASSERT_TRUE(request.load());
    // Unlike the achievements, this field is overwritten by every parsed answer: the number 7 is
    // no text, so the earlier 0.031 gives way to an empty one.
    EXPECT_EQ(request.lastExecutionTime(), "");
    EXPECT_EQ(request.lastAchievement(), "[\n\t{\n\t\t\"id\" : \"7\",\n\t\t\"reward\" : \"10\"\n\t}\n]");
    service.on("probe", R"({"status":"success","achievements":{"id":"7"}})");
    ASSERT_TRUE(request.load());
    EXPECT_EQ(request.lastAchievement(), "[]");
}

// --- Re-login retry ---------------------------------------------------------------------------------------

std::string loginAnswer(const std::string& token) {
    // Each login answer can carry a token of its own, so a test can tell which sign-in a later
    // request used.
    return R"({"status":"success","email":"ann@example.com","userid":"42","token":")" + token + R"("})";
}

// Under the standard policy this message leads to a new sign-in and a repeat, where other failed
// answers just end the request.
const char* kUnauthorizedAnswer = R"({"status":"error","message":"Unauthorized access attempt."})";

// Five refusals and one success make six sends with five logins between them, all within a single
// load() call that returns the result of the last send.
TEST_F(GenericDataTest, FiveUnauthorizedAnswersThenSuccessRepeatEachTimeWithTheNewToken) {
    signInAs("42", "t0");
    service.onSequence("probe",
                       {kUnauthorizedAnswer, kUnauthorizedAnswer, kUnauthorizedAnswer, kUnauthorizedAnswer,
                        kUnauthorizedAnswer, R"({"status":"success","value":"done"})"});
    service.onSequence("login", {loginAnswer("t1"), loginAnswer("t2"), loginAnswer("t3"), loginAnswer("t4"),
                                 loginAnswer("t5")});
    ProbeRequest request;
    EXPECT_TRUE(request.load());
    EXPECT_EQ(request.value, "done");
    EXPECT_EQ(request.retryCount(), 5);
    auto sent = service.requestsFor("probe");
    ASSERT_EQ(sent.size(), 6u);
    // Send number i carries token t followed by i, from t0 to t5, which shows that the body is
    // built again from the renewed login before each repeat.
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].field("token"), "t" + std::to_string(i));
    EXPECT_EQ(service.count("login"), 5u);
    // Renewal uses the email and password held by the current login, so nobody is asked for them
    // again.
    EXPECT_EQ(service.last("login").field("email"), "ann@example.com");
    EXPECT_EQ(service.last("login").field("password"), "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(SceneManager::getCurrentLogin());
    EXPECT_EQ(SceneManager::getCurrentLogin()->token, "t5");
}

// The service refuses for good, so only the limit ends the loop: the first send and five repeats
// make six, with a login before each repeat. The sixth refusal asks for no further login and shows
// the unlock scene instead.
TEST_F(GenericDataTest, TheSixthUnauthorizedAnswerReturnsToSignIn) {
    signInAs("42", "t0");
    service.on("probe", kUnauthorizedAnswer);
    service.on("login", loginAnswer("fresh"));
    ProbeRequest request;
    request.saveForm = true;
    EXPECT_FALSE(request.save());
    EXPECT_EQ(service.count("probe"), 6u);
    EXPECT_EQ(service.count("login"), 5u);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Unlock");
    EXPECT_EQ(request.lastErrorMessage(), GenericData::kUnauthorized);
}

// A repeat without a valid token could only be refused again, so the request stops after one send
// and one login. The current login becomes null instead of staying with an empty token.
TEST_F(GenericDataTest, AFailedRenewalStopsAtOnceWithoutAnEmptyTokenRepeat) {
    auto old = signInAs("42", "t0");
    service.on("probe", kUnauthorizedAnswer);
    service.on("login", R"({"status":"error","message":"Invalid password"})");
    ProbeRequest request;
    EXPECT_FALSE(request.load());
    EXPECT_EQ(service.count("probe"), 1u);
    EXPECT_EQ(service.count("login"), 1u);
    EXPECT_EQ(SceneManager::getCurrentLogin(), nullptr);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Unlock");
    // Whoever still holds the old record keeps it whole.
    EXPECT_EQ(old->token, "t0");
}

// There is no email or password to renew with, so no login is sent and the first refusal already
// leads to the unlock scene.
TEST_F(GenericDataTest, WithoutALoginTheRetryGoesStraightToSignIn) {
    service.on("probe", kUnauthorizedAnswer);
    ProbeRequest request;
    EXPECT_FALSE(request.load());
    EXPECT_EQ(service.count("login"), 0u);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Unlock");
}

// --- Helpers ----------------------------------------------------------------------------------------------

TEST(GenericDataHelpers, KeyTableWalksSkipOrEmptyMistypedMembers) {
    json::Object object = GenericData::parseAnswer(R"({"id":"7","name":5,"note":null})");
    // All four start with the same text, so a field that was left alone can be told from one that
    // was emptied.
    std::string id = "old", name = "old", note = "old", absent = "old";
    GenericData::walkKeysSkippingMistyped(object,
                                          {{"id", id}, {"name", name}, {"note", note}, {"x", absent}});
    EXPECT_EQ(id, "7");
    EXPECT_EQ(name, "old");
    EXPECT_EQ(note, "old");
    EXPECT_EQ(absent, "old");
    // Runs on the fields as the first walk left them: the three that still say "old" are now
    // emptied, both the mistyped ones and the absent one. Code that fills a record twice gets
    // stale values from the first walk but not from this one.
    GenericData::walkKeysEmptyingAbsent(object, {{"id", id}, {"name", name}, {"note", note}, {"x", absent}});
    EXPECT_EQ(id, "7");
    EXPECT_EQ(name, "");
    EXPECT_EQ(note, "");
    EXPECT_EQ(absent, "");
}

TEST(GenericDataHelpers, Base64PicturesDecodeOrGiveNull) {
    engine::Image image;
    // Width and height differ, so swapped dimensions would show, and the low alpha shows that the
    // colour comes back without being altered by transparency.
    image.initWithColor(3, 2, engine::Color4B(1, 2, 3, 4));
    auto png = image.encodePNG();
    auto decoded =
        GenericData::getImageFromBase64(base64_encode(png.data(), static_cast<uint32_t>(png.size())));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->getWidth(), 3);
    EXPECT_EQ(decoded->getPixel(1, 1), engine::Color4B(1, 2, 3, 4));
    // Bytes that are no picture and an empty text both give null instead of an empty image, so
    // callers have to test the pointer.
    EXPECT_EQ(GenericData::getImageFromBase64("bm90IGEgcGljdHVyZQ=="), nullptr);
    EXPECT_EQ(GenericData::getImageFromBase64(""), nullptr);
}

TEST(GenericDataHelpers, LeadingIntReadsLikeTheStandardConversion) {
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "5x" gives 5 but "x5" gives 0, the same as an empty text. A number too large for
    // int is held at the maximum and does not wrap round.
    const std::vector<std::pair<std::string, int>> cases = {
        {"5", 5},  {"05", 5}, {"5x", 5}, {" -12", -12},
        {"+3", 3}, {"x5", 0}, {"", 0},   {"99999999999", INT_MAX},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(GenericData::leadingInt(text), value) << text;
}

}  // namespace
