// Hostile and broken requests get the demo service's error envelope with a message, change nothing and
// leave the service answering.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DemoFixture.h"
#include "api/AddTransactionData.h"
#include "api/GetTransactionsData.h"
#include "api/RegisterPlayerData.h"
#include "api/TransactionData.h"
#include "core/FormEncode.h"

using namespace demotest;

namespace {

// Sends raw form bodies where the request records could not produce the fault, and uses the
// records where odd text is valid input. Setup signs in once and keeps the session fields ready to
// append, so a body can be wrong in one chosen way while its session is good.
class DemoBadInput : public DemoFixture {
  protected:
    // The base setup must run first, as signing in needs the running service. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        DemoFixture::SetUp();
        login = signInRecord();
        ASSERT_TRUE(login);
        // Begins with "&" because it is appended straight after the action field.
        auth = "&userid=" + login->userid + "&token=" + login->token;
    }
    std::shared_ptr<LoginData> login;
    std::string auth;
};

// Already percent-encoded, since it is pasted into bodies that are posted as they stand.
constexpr const char* kSql = "Robert%27%29%3B+DROP+TABLE+players%3B--";  // Robert'); DROP TABLE players;--

}  // namespace

TEST_F(DemoBadInput, HostileBodiesGetAnErrorEnvelopeAndChangeNothing) {
    // A dump of the whole database, compared after the loop, so a change made by any of the bodies
    // shows up, not only one in the tables they name.
    const std::string before = databaseDump(demo->database());
    const std::string sql = kSql;
    struct Body {
        const char* what;
        std::string body;
    };
    // Most bodies carry a valid session, so the error must come from the named fault and not from
    // a missing sign-in. For example, 1.005 has a third decimal, and the encoded transaction id
    // decodes to "1 OR 1=1".
    const std::vector<Body> bodies = {
        {"unknown action", "action=transfermillions" + auth},
        {"no action", "userid=1&token=x"},
        {"no token", "action=getplayers"},
        {"a token never issued", "action=getplayers&userid=1&token=deadbeef"},
        {"someone else's id with the token", "action=getplayers&userid=2&token=" + login->token},
        {"missing field", "action=addtransaction" + auth + "&playername=Maya&accounttype=Spending"},
        {"amount not a number",
         "action=addtransaction" + auth + "&playername=Maya&amount=lots&accounttype=Spending"},
        {"amount too precise",
         "action=addtransaction" + auth + "&playername=Maya&amount=1.005&accounttype=Spending"},
        {"amount too large",
         "action=addtransaction" + auth + "&playername=Maya&amount=99999999&accounttype=Spending"},
        {"unknown account",
         "action=addtransaction" + auth + "&playername=Maya&amount=1&accounttype=Offshore"},
        {"bad date",
         "action=addtransaction" + auth + "&playername=Maya&amount=1&accounttype=Spending&date=tomorrow"},
        {"bad days",
         "action=addchoredata" + auth +
             "&playername=Maya&days=Monday&recurring=1&amount=1&note=x&timeofday=AM&date=2026-01-01&status="},
        {"bad id list", "action=gettransactions" + auth + "&transactionids=1;DELETE"},
        {"id not a number",
         "action=removetransaction" + auth + "&playername=Maya&transactionid=1%20OR%201%3D1"},
        {"broken percent-encoding", "action=getplayers" + auth + "&x=%ZZ"},
        {"cut percent-encoding", "action=getplayers" + auth + "&x=%4"},
        {"a field twice", "action=getplayers&action=gethome" + auth},
        {"not UTF-8", "action=registerplayer" + auth + "&playername=%FF%FE"},
        {"control character", "action=registerplayer" + auth + "&playername=a%00b"},
        {"bad credentials text", "action=loginaccountsync" + auth + "&credentials=%7Bnot+json"},
        {"player name with SQL",
         "action=gettransactions" + auth + "&playername=" + sql + "&accounttype=Spending"},
        {"e-mail with SQL", "action=login&email=" + sql + "%40x&password=0123456789abcdef0123456789abcdef"},
        {"owner with SQL", "action=getownermessage&ownername=" + sql},
        {"game id with SQL", "action=getgamedata" + auth + "&playername=Maya%27--&gameid=" + sql},
        {"chore id with SQL", "action=getchoredata" + auth + "&choreid=" + sql},
        {"password with SQL", "action=login&email=demo.parent%40example.com&password=" + sql},
        {"2 MB body", "action=getplayers" + auth + "&pad=" + std::string(2 * 1024 * 1024, 'a')},
    };
    for (const Body& b : bodies) {
        SCOPED_TRACE(b.what);
        auto [status, text] = post(b.body);
        ASSERT_GT(status, 0) << "no answer";
        // With exceptions turned off, text that is not JSON gives a discarded value. The object
        // check on the next line then fails with the start of the text, instead of an exception
        // ending the loop.
        nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << text.substr(0, 200);
        EXPECT_EQ(answer.value("status", ""), "error");
        EXPECT_FALSE(answer.value("message", "").empty());
    }
    // Compared once after the loop, so a difference does not tell which body caused it.
    EXPECT_EQ(databaseDump(demo->database()), before);
    // Still answering, and still the same family.
    GetTransactionsData after("Maya", "Spending");
    ASSERT_TRUE(after.load());
    EXPECT_EQ(after.transactions.size(), 18u);
}

TEST_F(DemoBadInput, SqlMetacharactersInStoredTextAreKeptAsText) {
    // Plain text this time, because the records do the encoding. The quote tries the SQL side,
    // while %, & and = would split or alter the form field if they were sent unencoded.
    const std::string hostile = "Robert'); DROP TABLE players;-- \"%&=";
    RegisterPlayerData child(hostile, "", "", "");
    ASSERT_TRUE(child.save());
    AddTransactionData deposit(hostile, "1.00", hostile, "", "Spending");
    ASSERT_TRUE(deposit.save());
    GetTransactionsData back(hostile, "Spending");
    ASSERT_TRUE(back.load());
    ASSERT_EQ(back.transactions.size(), 1u);
    // The text must return byte for byte, neither cut at the quote nor left escaped.
    EXPECT_EQ(back.transactions[0]->note, hostile);
    EXPECT_EQ(demo->database().query("SELECT 1 FROM players").size(), 6u);  // five seeded and the new one
}

TEST_F(DemoBadInput, ThePictureProxyServesOnlyTheServicesOwnPictures) {
    const std::string proxy = demo->apiUrl() + "?action=gets3asset&url=";
    // The picture's address is encoded so that it travels as one parameter value.
    auto [status, png] = get(proxy + formEncode("https://s3.amazonaws.com/coinwick-demo/avatar-1.png"));
    EXPECT_EQ(status, 200);
    // The eight bytes that open every PNG file, so an error page sent with status 200 would not
    // pass.
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Four ways to ask for something else: another host with the same path, a local address, a
    // path that climbs out with "..", and the folder without a file name.
    for (const std::string& elsewhere : {std::string("https://example.com/coinwick-demo/avatar-1.png"),
                                         std::string("http://127.0.0.1:1/x.png"),
                                         std::string("https://s3.amazonaws.com/coinwick-demo/../demo.db"),
                                         std::string("https://s3.amazonaws.com/coinwick-demo/")}) {
        SCOPED_TRACE(elsewhere);
        EXPECT_EQ(get(proxy + formEncode(elsewhere)).first, 404);
    }
    auto [pageStatus, page] = get(demo->baseUrl() + "docs/Terms/?owid=79");
    EXPECT_EQ(pageStatus, 200);
    EXPECT_NE(page.find("Terms of Use"), std::string::npos);
    // The database file must not be reachable as a plain page either, although the documents under
    // the same base address are.
    EXPECT_EQ(get(demo->baseUrl() + "demo.db").first, 404);
}
