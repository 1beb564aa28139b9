/*
 * Runs the sign-in record against a scripted local service and checks the request it sends, the
 * fields it fills and the login it saves and recovers. A typical test sets the reply first, builds
 * a LoginData, calls load(), then inspects the record, the captured request and the log. Much of
 * the outcome lives in shared state: the current login and connection flag in SceneManager, the
 * sync switch in GlobalConfigs, and the Settings and SecureStore instances. Tests therefore set
 * that state to a known value before acting. Where persistence matters, the stores are reopened or
 * their files read directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "api/GetNotificationData.h"
#include "api/LoginData.h"
#include "core/GlobalConfigs.h"
#include "core/LoadingBar.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/platform/FileSecureStore.h"
#include "engine/platform/Image.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqliteSettings.h"
#include "shell/SceneManager.h"
#include "support/LogCapture.h"
#include "support/SceneTree.h"
#include "support/ServiceTest.h"
#include "support/SmallDisk.h"

namespace {

using testkit::Reply;

// Handed to LoginData as the finished digest; the expected bodies contain it unchanged, so load()
// must not hash it again.
constexpr const char* kDigest = "5f4dcc3b5aa765d61d8327deb882cf99";

std::string pngBytes(int w, int h) {
    engine::Image image;
    image.initWithColor(w, h, engine::Color4B(10, 200, 30, 255));
    auto bytes = image.encodePNG();
    // Built from an iterator pair because PNG data contains zero bytes, which would cut short a
    // string made from a plain char pointer.
    return std::string(bytes.begin(), bytes.end());
}

class LoginDataTest : public testkit::ServiceTest {
  protected:
    // Must keep the same /pics/ prefix as servePicture(), or the addresses put into answers would
    // lead to nothing. The base address is known only at run time, which is why those answers are
    // pieced together.
    std::string pictureUrl(const std::string& name) { return service.baseUrl() + "/pics/" + name; }
    void servePicture(const std::string& name) { service.serveFile("/pics/" + name, pngBytes(4, 3)); }
};

// --- Sign-in ----------------------------------------------------------------------------------------------

TEST_F(LoginDataTest, TheBodyNamesAnEmailOrAUserName) {
    service.on("login", R"({"status":"error","message":"Invalid password"})");
    // An @ anywhere in the name selects the email key, even when it is the whole name; otherwise
    // the name goes out as username. The value is percent-encoded, so @ becomes %40. Whole bodies
    // are compared, so the order of the keys counts too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ann@example.com", "action=login&email=ann%40example.com&password=" + std::string(kDigest) +
                                "&device=Droid&version=4.2.6&is_child=0&is_parent=0"},
        {"ann", "action=login&username=ann&password=" + std::string(kDigest) +
                    "&device=Droid&version=4.2.6&is_child=0&is_parent=0"},
        {"@", "action=login&email=%40&password=" + std::string(kDigest) +
                  "&device=Droid&version=4.2.6&is_child=0&is_parent=0"},
    };
    for (const auto& [name, body] : cases) {
        LoginData login(name, kDigest, "Droid");
        EXPECT_FALSE(login.load());
        EXPECT_EQ(service.last("login").body, body);
    }
}

// The key the service gives the device at a sign-in is kept in the protected storage, across a restart
// and a sign-out, and shown at every later sign-in so the service knows the device; never logged.
TEST_F(LoginDataTest, TheDeviceKeyOfASignInIsKeptAndShownAtTheNextOne) {
    const std::string key = "dk-5f4dcc3b5aa765d61d8327deb882cf99";
    service.on("login", R"({"status":"success","userid":"42","token":"tok-1","devicekey":")" + key + R"("})");
    // Started before the first sign-in, so the final check covers the answer that delivers the key
    // as well as the request that sends it back.
    testkit::LogCapture log;
    LoginData first("ann@example.com", kDigest, "Droid");
    ASSERT_TRUE(first.load());
    EXPECT_EQ(service.last("login").field("devicekey"), "") << "nothing to show before the first sign-in";
    EXPECT_EQ(engine::SecureStore::shared()->get(LoginData::kDeviceKeyEntry), key);

    // Acts as the restart: the key must now come from what was stored, not from memory.
    env.reopenStores();
    service.on("login", R"({"status":"success","userid":"42","token":"tok-2"})");
    LoginData again("ann@example.com", kDigest, "Droid");
    ASSERT_TRUE(again.load());
    // The key sits between version and is_child. Before the first sign-in the parameter is left
    // out altogether, not sent empty.
    EXPECT_EQ(service.last("login").body,
              "action=login&email=ann%40example.com&password=" + std::string(kDigest) +
                  "&device=Droid&version=4.2.6&devicekey=" + key + "&is_child=0&is_parent=0");
    EXPECT_EQ(engine::SecureStore::shared()->get(LoginData::kDeviceKeyEntry), key)
        << "an answer without a key keeps the one kept";
    EXPECT_FALSE(log.contains(key)) << log.joined();
}

TEST_F(LoginDataTest, ASuccessfulAnswerFillsEveryFieldAndAdvancesTheLoadBarSevenTimes) {
    auto dm = DataManager::getInstance();
    // Set to lost first, so that the false expected below shows that the successful sign-in
    // cleared it.
    SceneManager::setConnectionLost(true);
    service.on("login",
               R"({"status":"success","email":"ann@example.com","token":"tok-1","ownername":"Ostrander FCU",
        "nickname":"Mom","userid":"42","version":"4.2.6","versionmessage":"Update!","subscription":"T",
        "hashkey":"h","birthdaynote":"b","youtube":"y","resources":"r","ebanking_name":"eB","ysa_name":"Youth",
        "sync_pin":"1234","sync_enabled":"1","mx_userid":"MX-1","ysa_email":"y@x","ysa_url":"u",
        "primary_color":"1,2,3","sky_color":"4,5,6","ownertype":"Credit Union","displayname":"Ostrander",
        "appname":"Piggy"})");
    dm->setLoadBarTasks(10);  // room for every step the sign-in reports
    LoginData login("ann", kDigest, "Droid");
    bool loaded = false;
    // The helper returns the busy text, so the result of load() comes out through the captured
    // variable.
    const std::string busyText = busyTextShownAfter([&] { loaded = login.load(); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(login.email, "ann@example.com");
    // The digest and the device are not in the answer; they must survive from the constructor
    // while the other fields are filled.
    EXPECT_EQ(login.md5Password, kDigest);
    EXPECT_EQ(login.device, "Droid");
    EXPECT_EQ(login.token, "tok-1");
    EXPECT_EQ(login.userid, "42");
    EXPECT_EQ(login.nickname, "Mom");
    EXPECT_EQ(login.ebanking_name, "eB");
    EXPECT_EQ(login.ysa_name, "Youth");
    EXPECT_EQ(login.mx_userid, "MX-1");
    EXPECT_EQ(login.primary_color, "1,2,3");
    EXPECT_EQ(login.sky_color, "4,5,6");
    EXPECT_EQ(login.ownertype, "Credit Union");
    EXPECT_EQ(login.displayname, "Ostrander");
    EXPECT_EQ(login.appname, "Piggy");
    EXPECT_TRUE(GlobalConfigs::SYNC_ENABLED);
    EXPECT_FALSE(SceneManager::isConnectionLost());
    EXPECT_EQ(testkit::findFirst<LoadingBar>(*dm)->getNumTasksComplete(), 7);
    EXPECT_EQ(busyText, "Fetchin' Files");
    EXPECT_TRUE(debugTexts().empty());
}

TEST_F(LoginDataTest, MissingOrMistypedAnswerKeysEmptyTheirFields) {
    service.on("login", R"({"status":"success","userid":42,"nickname":"Mom"})");
    // The email and token are given here on purpose: finding them empty afterwards shows that an
    // absent key overwrites the earlier value instead of leaving it.
    LoginData login("ann@example.com", kDigest, "Droid", "old-token");
    ASSERT_TRUE(login.load());
    EXPECT_EQ(login.email, "");
    EXPECT_EQ(login.token, "");
    // The answer has the number 42, not the text "42", and numbers are not converted.
    EXPECT_EQ(login.userid, "");
    EXPECT_EQ(login.nickname, "Mom");
}

TEST_F(LoginDataTest, TheSyncSwitchFollowsTheTextOne) {
    // The value must be text, and its leading number must be 1: "01" and "1x" both read as 1 and
    // switch sync on, while the bare JSON number 1 switches it off.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"("1")", true},  {R"("01")", true}, {"1", false},
        {R"("2")", false}, {R"("")", false},  {R"("1x")", true},
    };
    for (const auto& [value, on] : cases) {
        SCOPED_TRACE(value);
        // Starts from the opposite value, so a sign-in that left the switch alone would fail every
        // case.
        GlobalConfigs::SYNC_ENABLED = !on;
        service.on("login", std::string(R"({"status":"success","sync_enabled":)") + value + "}");
        LoginData login("ann", kDigest, "Droid");
        ASSERT_TRUE(login.load());
        EXPECT_EQ(GlobalConfigs::SYNC_ENABLED.load(), on);
    }
}

TEST_F(LoginDataTest, PicturesFollowTheAssetRules) {
    // Even the pictures that should lose are served, so their absence below comes from the
    // selection rules and not from a failed download.
    for (const char* name : {"qc.png", "logo.png", "color.png", "app.png", "a1.png", "a2.png", "a3.png",
                             "c5.png", "c5x.png", "c6.png"}) {
        servePicture(name);
    }
    // The two first entries have no usable address. The lists mix in an owner written "07", a
    // picture without an address, a bare number, an id with a trailing letter and an empty id.
    const std::string answer = R"({"status":"success","assets":{
        "qcheader":{"id":"qc"},
        "banklogo":{"asset":"","id":"logo"},
        "bankcolorlogo":{"asset":")" +
                               pictureUrl("color.png") + R"(","id":"color"},
        "applogo":{"asset":")" +
                               pictureUrl("app.png") + R"(","id":"app"},
        "avatars":[
            {"ownerid":"7","id":"1","name":"Fox","asset":")" +
                               pictureUrl("a1.png") + R"("},
            {"ownerid":"07","id":"2","name":"Fox","asset":")" +
                               pictureUrl("a2.png") + R"("},
            {"ownerid":"7","id":"3","name":"Owl","asset":")" +
                               pictureUrl("a3.png") + R"("},
            {"ownerid":"7","id":"4","name":"Cat","asset":""},
            12],
        "closetitems":[
            {"id":"5","asset":")" +
                               pictureUrl("c5.png") + R"("},
            {"id":"5x","asset":")" +
                               pictureUrl("c5x.png") + R"("},
            {"id":"6","asset":")" +
                               pictureUrl("c6.png") + R"("},
            {"id":"","asset":")" +
                               pictureUrl("c6.png") + R"("}]}})";
    service.on("login", answer);
    LoginData login("ann", kDigest, "Droid");
    ASSERT_TRUE(login.load());

    EXPECT_EQ(login.qcheader, nullptr);
    EXPECT_EQ(login.banklogo, nullptr);
    ASSERT_NE(login.bankcolorlogo, nullptr);
    EXPECT_FALSE(login.bankcolorlogo->getFileName().empty());
    ASSERT_NE(login.applogo, nullptr);

    // Five entries leave two. Owner "07" equals owner "7", so the second Fox is a duplicate and
    // the first stays; Cat has no address, and 12 is not an object.
    ASSERT_EQ(login.avatars.size(), 2u);
    // Found with an empty idKey, so the lookup goes by owner and name alone. The stored idKey is
    // "ID" followed by the entry's id.
    auto fox = login.avatars.find(AvatarData{"7", "", "Fox"});
    ASSERT_NE(fox, login.avatars.end());
    EXPECT_EQ(fox->first.idKey, "ID1");
    EXPECT_EQ(fox->second->getUrl(), pictureUrl("a1.png"));

    // Four entries leave two. "5x" reads as 5 and loses to the entry already there, and the empty
    // id gives no key at all.
    ASSERT_EQ(login.closetPictures.size(), 2u);
    EXPECT_EQ(login.closetPictures.at(5)->getUrl(), pictureUrl("c5.png"));
    EXPECT_EQ(login.closetPictures.at(6)->getUrl(), pictureUrl("c6.png"));

    // The data manager reads the same tables from the current login.
    SceneManager::setCurrentLogin(std::make_shared<LoginData>(login));
    auto dm = DataManager::getInstance();
    // The current login is a copy of the local record, but both hold the same picture pointers, so
    // comparing them directly works. This lookup takes the stored idKey, the next one the avatar's
    // name.
    EXPECT_EQ(dm->getAvatarTextureByIDID("ID3"), login.avatars.at(AvatarData{"7", "", "Owl"}));
    EXPECT_EQ(dm->getAvatarTextureByKey("Fox"), fox->second);
    EXPECT_EQ(dm->getAvatarTextureByKey("Cat"), nullptr);
    // The leading number of the text picks the picture, so "5 shoes" finds 5, while "x" has no
    // number and finds nothing.
    EXPECT_EQ(dm->getClosetTextureByID("5 shoes"), login.closetPictures.at(5));
    EXPECT_EQ(dm->getClosetTextureByID("x"), nullptr);
}

TEST_F(LoginDataTest, AnErrorAnswerKeepsTheMessageWithoutRetryOrFlagChange) {
    SceneManager::setConnectionLost(true);
    service.on("login", R"({"status":"error","message":"Unauthorized access attempt."})");
    LoginData login("ann", kDigest, "Droid");
    EXPECT_FALSE(login.load());
    EXPECT_EQ(login.lastErrorMessage(), "Unauthorized access attempt.");
    // A refusal is final: a second request would show up in this count.
    EXPECT_EQ(service.count("login"), 1u);
    // The service did answer, yet an error answer does not clear the flag the way a success does.
    EXPECT_TRUE(SceneManager::isConnectionLost());
}

TEST_F(LoginDataTest, ANonJsonAnswerIsLoggedAndLosesTheConnection) {
    service.on("login", Reply::text("<html>maintenance</html>"));
    testkit::LogCapture log;
    LoginData login("ann", kDigest, "Droid");
    // The parse exception is caught inside load(); the caller sees only false, and the details go
    // to the log.
    EXPECT_FALSE(login.load());
    EXPECT_TRUE(SceneManager::isConnectionLost());
    EXPECT_TRUE(log.contains("Login Error: Caught json::Exception: Unexpected character in stream: <"));
    EXPECT_TRUE(debugTexts().empty());
}

TEST_F(LoginDataTest, RenewingTheCurrentLoginPublishesANewRecord) {
    auto old = signInAs("42", "t0", "ann@example.com", kDigest);
    service.on("login", R"({"status":"success","email":"ann@example.com","userid":"42","token":"t1"})");
    SceneManager::refreshCurrentLogin();
    auto renewed = SceneManager::getCurrentLogin();
    ASSERT_NE(renewed, nullptr);
    // Renewal replaces the record instead of editing it, so code still holding the old pointer
    // keeps a consistent login with its old token.
    EXPECT_NE(renewed, old);
    EXPECT_EQ(renewed->token, "t1");
    // The answer carries no digest, so renewal has to hand it over from the previous login;
    // without it the next renewal could not sign in.
    EXPECT_EQ(renewed->md5Password, kDigest);
    EXPECT_EQ(old->token, "t0");
    EXPECT_EQ(DataManager::getCurrentLogin(), renewed);
}

TEST_F(LoginDataTest, ARenewalAnswerWithoutAPictureKeepsTheOneTheLoginHad) {
    servePicture("logo.png");
    servePicture("qc.png");
    servePicture("a1.png");
    auto old = signInAs("42", "t0", "ann@example.com", kDigest);
    SceneManager::updateCurrentLogin([this](LoginData& l) {
        l.banklogo = WebTextureNode::create(pictureUrl("logo.png"), "logo");
        l.qcheader = WebTextureNode::create(pictureUrl("qc.png"), "qc");
        l.avatars.emplace(AvatarData{"7", "ID1", "Fox"}, WebTextureNode::create(pictureUrl("a1.png"), "1"));
    });
    // Fetched after the update, because the comparison needs the login that has the pictures.
    auto before = SceneManager::getCurrentLogin();
    ASSERT_TRUE(before->banklogo && before->qcheader);
    // The logo's entry has an empty address and the header's no address at all: both stay; the avatar
    // list is rebuilt from the answer, so it ends empty.
    service.on("login", R"({"status":"success","email":"ann@example.com","userid":"42","token":"t1",
        "assets":{"banklogo":{"asset":"","id":"logo"},"qcheader":{"id":"qc"}}})");
    SceneManager::refreshCurrentLogin();
    auto renewed = SceneManager::getCurrentLogin();
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, before);
    EXPECT_EQ(renewed->token, "t1");
    // The very same picture object is expected, not a new one made from the same address.
    EXPECT_EQ(renewed->banklogo, before->banklogo);
    EXPECT_EQ(renewed->qcheader, before->qcheader);
    EXPECT_TRUE(renewed->avatars.empty());
    // Emptying the list of the new record must not reach into the previous one, which others may
    // still be using.
    EXPECT_EQ(before->avatars.size(), 1u);
    // The renewal signs in with the email and digest of the current login; no other source
    // supplies them here.
    EXPECT_EQ(service.last("login").field("email"), "ann@example.com");
    EXPECT_EQ(service.last("login").field("password"), kDigest);
}

// --- Branding ---------------------------------------------------------------------------------------------

TEST_F(LoginDataTest, BrandingFallsBackToTheBuiltInValues) {
    // Nobody is signed in yet, so each getter gives its built-in value. The dashed form is the
    // brand with its space replaced: "Ostrander FCU" becomes "Ostrander-FCU".
    EXPECT_EQ(SceneManager::getAppName(), "Marlow.");
    EXPECT_EQ(SceneManager::getBankBrand(), "Ostrander FCU");
    EXPECT_EQ(SceneManager::getBankBrandDisplay(), "Ostrander Federal Credit Union");
    EXPECT_TRUE(SceneManager::getIsCreditUnion());
    EXPECT_EQ(SceneManager::getBankBrandDashes(), "Ostrander-FCU");

    auto login = signInAs("42", "t");
    SceneManager::updateCurrentLogin([](LoginData& l) {
        l.appname = "Piggy";
        l.ownername = "";
        l.displayname = "";
        l.ownertype = "credit union";
    });
    // Without a running scene the login does not count yet.
    EXPECT_EQ(SceneManager::getAppName(), "Marlow.");
    // From here on the getters read the login. The change made before this call was kept, only not
    // yet used.
    SceneManager::noteSceneRunning(true);
    EXPECT_EQ(SceneManager::getAppName(), "Piggy");
    // The two empty names are treated differently: an empty ownername is returned as it is, while
    // an empty displayname falls back to the built-in text.
    EXPECT_EQ(SceneManager::getBankBrand(), "");
    EXPECT_EQ(SceneManager::getBankBrandDisplay(), "Ostrander Federal Credit Union");
    // The type in lower case does not count as a credit union, and the built-in true no longer
    // applies once a login is in use.
    EXPECT_FALSE(SceneManager::getIsCreditUnion());
}

// --- Saved login ------------------------------------------------------------------------------------------

TEST_F(LoginDataTest, SavingWritesThePlainMembersAndKeepsTheSecretsApart) {
    LoginData login("ann@example.com", kDigest, "Droid", "tok-9");
    login.userid = "42";
    login.ysa_name = "Youth Savings";
    ASSERT_TRUE(login.save());
    env.reopenStores();
    // The exact text is the stored format, including tabs and member order. Two keys differ from
    // their fields: ebanking_name is saved as "ebanking" and ysa_name as "youthaccount". Neither
    // the digest nor the token may appear here.
    EXPECT_EQ(engine::Settings::shared()->getString("_cw_login_"),
              "{\n\t\"email\" : \"ann@example.com\",\n\t\"userid\" : \"42\",\n\t\"device\" : \"Droid\",\n\t"
              "\"ebanking\" : \"\",\n\t\"youthaccount\" : \"Youth Savings\"\n}");
    EXPECT_EQ(engine::SecureStore::shared()->get("md5Password"), kDigest);
    EXPECT_EQ(engine::SecureStore::shared()->get("lastToken"), "tok-9");
    // Saving is purely local and sends nothing to the service.
    EXPECT_EQ(service.requests().size(), 0u);

    // Starts empty, so every value checked below must have come from the two stores.
    LoginData restored;
    ASSERT_TRUE(restored.recoverLogin());
    EXPECT_EQ(restored.email, "ann@example.com");
    EXPECT_EQ(restored.userid, "42");
    EXPECT_EQ(restored.device, "Droid");
    EXPECT_EQ(restored.ysa_name, "Youth Savings");
    EXPECT_EQ(restored.md5Password, kDigest);
    EXPECT_EQ(restored.token, "tok-9");
}

// The saved sign-in on a full disk: both stores are still read, so the app signs in again by itself.
TEST_F(LoginDataTest, TheSavedLoginIsRecoveredFromStoresOnAFullDisk) {
    testkit::SmallDisk disk(512 * 1024);
    // A machine that cannot provide the small disk skips the test instead of failing it.
    if (!disk.available())
        GTEST_SKIP() << disk.why();
    // Each store is closed before the next one opens, as across a restart of the app.
    auto onDisk = [&] {
        engine::Settings::install(std::make_shared<engine::SqliteSettings>(disk.path() + "settings.db"));
        engine::SecureStore::install(std::make_shared<engine::FileSecureStore>(disk.path() + "secure/"));
    };
    // Keeps the environment's own stores, to be put back between the two phases and at the end.
    auto settings = engine::Settings::shared();
    auto secure = engine::SecureStore::shared();
    onDisk();
    LoginData login("ann@example.com", kDigest, "Droid", "tok-9");
    login.userid = "42";
    ASSERT_TRUE(login.save());
    // Replacing the stores on the small disk releases them, so the next onDisk() really opens the
    // files anew instead of beside open ones.
    engine::Settings::install(settings);
    engine::SecureStore::install(secure);
    // Filled only after the save, which needs room to write; the recovery then has to open and
    // read with no space left.
    ASSERT_TRUE(disk.fill());
    onDisk();
    LoginData restored;
    EXPECT_TRUE(restored.recoverLogin());
    EXPECT_EQ(restored.email, "ann@example.com");
    EXPECT_EQ(restored.md5Password, kDigest);
    EXPECT_EQ(restored.token, "tok-9");
    // Put back before the disk object goes out of scope, so no installed store still points at its
    // files.
    engine::Settings::install(settings);
    engine::SecureStore::install(secure);
}

TEST_F(LoginDataTest, UnusableSavedLoginsFailToRecover) {
    struct Case {
        const char* name;
        const char* stored;  // nullptr: nothing stored
        const char* digest;  // in the protected storage
    };
    // Most rows keep a usable digest so that only the settings text can cause the failure. "[]" is
    // valid JSON but not an object, and the last row has a good email with an empty digest.
    const Case cases[] = {
        {"nothing stored", nullptr, kDigest},
        {"not JSON", "email=ann", kDigest},
        {"a JSON array", "[]", kDigest},
        {"signed out", R"({"email":"none","userid":"none"})", "none"},
        {"email a number", R"({"email":12})", kDigest},
        {"empty email", R"({"email":""})", kDigest},
        {"no digest anywhere", R"({"email":"ann"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = engine::Settings::shared();
        // The store outlives each pass, so without this the "nothing stored" case could read text
        // left by another row or test.
        settings->remove("_cw_login_");
        if (c.stored)
            settings->setString("_cw_login_", c.stored);
        engine::SecureStore::shared()->set("md5Password", c.digest);
        LoginData login;
        EXPECT_FALSE(login.recoverLogin());
        // Every cause gives the same message, so callers cannot tell a missing login from a
        // damaged one.
        EXPECT_EQ(login.lastErrorMessage(), "Unable to recover login.");
    }
}

TEST_F(LoginDataTest, TheErasedLoginRestoresToFalse) {
    LoginData erased;
    // The word "none" marks an erased login. It is saved through the ordinary path, overwriting
    // the previous values in both stores.
    erased.userid = erased.email = erased.md5Password = erased.token = "none";
    ASSERT_TRUE(erased.save());
    LoginData login;
    // Both stores do hold text now, so recoverLogin() has to recognise the marker instead of
    // taking "none" for an account.
    EXPECT_FALSE(login.recoverLogin());
    EXPECT_EQ(engine::SecureStore::shared()->get("md5Password"), "none");
}

TEST_F(LoginDataTest, TheOlderFormMovesItsSecretsOutOfTheSettingsStore) {
    struct Case {
        const char* name;
        const char* stored;
        const char* digestAfter;
        const char* tokenAfter;
    };
    // A secret found in the older text wins over the protected copy; one missing there leaves the
    // protected copy in force. With only "d2" in the text, the digest becomes "d2" and the token
    // stays "kept-token".
    const Case cases[] = {
        {"both secrets",
         R"({"email":"ann","userid":"42","device":"","md5Password":"d1","lastToken":"t1","ebanking":"eB","youthaccount":"Y"})",
         "d1", "t1"},
        {"digest only", R"({"email":"ann","userid":"42","md5Password":"d2"})", "d2", "kept-token"},
        {"token only", R"({"email":"ann","userid":"42","lastToken":"t3"})", "kept-digest", "t3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = engine::Settings::shared();
        settings->setString("_cw_login_", c.stored);
        // Both entries are seeded again for each row, since the previous row has overwritten at
        // least one of them.
        engine::SecureStore::shared()->set("md5Password", "kept-digest");
        engine::SecureStore::shared()->set("lastToken", "kept-token");
        LoginData login;
        EXPECT_TRUE(login.recoverLogin());
        EXPECT_EQ(login.md5Password, c.digestAfter);
        EXPECT_EQ(login.token, c.tokenAfter);
        // The test never calls save(), so whatever is read after reopening was written by
        // recoverLogin() itself.
        env.reopenStores();
        const std::string text = engine::Settings::shared()->getString("_cw_login_");
        EXPECT_EQ(text.find("md5Password"), std::string::npos) << text;
        EXPECT_EQ(text.find("lastToken"), std::string::npos) << text;
        // Looks for the value as well as the key, in case the digest were kept under another name.
        EXPECT_EQ(text.find(c.digestAfter), std::string::npos) << text;
        // The second and third rows had no such key, so finding it shows that the text was
        // rewritten in the present form.
        EXPECT_NE(text.find("\"youthaccount\""), std::string::npos);
        EXPECT_EQ(engine::SecureStore::shared()->get("md5Password"), c.digestAfter);
        EXPECT_EQ(engine::SecureStore::shared()->get("lastToken"), c.tokenAfter);
    }
}

TEST_F(LoginDataTest, TheMigrationLeavesNoCopyOfTheOldSecretsOnDisk) {
    // Long, distinctive values keep the raw byte search below from matching by chance.
    const std::string digest = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    const std::string token = "tok-older-form-5551234";
    auto settings = engine::Settings::shared();
    settings->setString("_cw_login_", "{\"email\":\"ann\",\"userid\":\"42\",\"md5Password\":\"" + digest +
                                          "\",\"lastToken\":\"" + token + "\"}");
    // Forces the old text onto the disk first; otherwise the secrets might never have reached the
    // files and the test would prove nothing.
    ASSERT_TRUE(settings->flush());
    LoginData login;
    ASSERT_TRUE(login.recoverLogin());
    // Searches raw bytes, because SQLite can leave replaced content in free pages or in its
    // write-ahead log, where a query would not show it. A side file that does not exist reads as
    // empty and counts as not containing the text.
    auto onDisk = [&](const std::string& needle) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::ifstream in(env.writable() + "settings.db" + suffix, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.find(needle) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(onDisk(digest));
    EXPECT_FALSE(onDisk(token));
    // The control for the two checks above: the search does find text that ought to be there.
    EXPECT_TRUE(onDisk("\"userid\""));
    EXPECT_EQ(engine::SecureStore::shared()->get("md5Password"), digest);
}

// Sign-in answers, whole and broken, through the real records: no secret of the login reaches the log
// (request tags included) or the debug texts, in any form the answer takes; addresses show masked.
TEST_F(LoginDataTest, NoSecretReachesTheLogOrTheDebugTextsWhateverTheAnswer) {
    const std::string digest = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    auto current = signInAs("42", "tok-current-123456", "ann@example.com", digest);
    // Set directly on the shared record, so these values belong to the login in use while the
    // requests run.
    current->hashkey = "hk-current-98765";
    current->sync_pin = "8642";
    // Covers the secrets of the current login and those the answers bring, since either kind could
    // be echoed.
    const std::vector<std::string> secrets = {
        digest, "tok-current-123456", "hk-current-98765", "8642", "tok-new-777777", "hk-new-55555", "1357"};
    const std::string good =
        R"({"status":"success","email":"ann@example.com","userid":"42","token":"tok-new-777777",)"
        R"("hashkey":"hk-new-55555","sync_pin":"1357","ysa_email":"bob@bank.example"})";
    // Masking that relied on well-formed JSON would miss several of these. The pin also comes as a
    // number, colons are missing, and "truncated" ends at "hk-ne" while still holding the whole
    // new token. One error message and one HTML page repeat the current secrets as plain prose.
    const struct {
        const char* what;
        std::string answer;
    } cases[] = {
        {"well-formed", good},
        {"pretty-printed",
         "{\n\t\"status\" : \"success\",\n\t\"token\" : \"tok-new-777777\",\n\t\"hashkey\" : "
         "\"hk-new-55555\",\n\t\"sync_pin\" : 1357\n}"},
        {"no colon after token",
         R"({"status":"success","token" "tok-new-777777","hashkey":"hk-new-55555","sync_pin":"1357"})"},
        {"no colon after hashkey",
         R"({"status":"success","hashkey" "hk-new-55555","token":"tok-new-777777"})"},
        {"truncated", good.substr(0, good.find("hk-new-55555") + 5)},
        {"cut inside the token", good.substr(0, good.find("tok-new-777777") + 8)},
        {"token in an error message",
         R"x({"status":"error","message":"token tok-current-123456 of ann@example.com expired (hashkey )x"
         R"x(hk-current-98765, pin 8642, password 0f1e2d3c4b5a69788796a5b4c3d2e1f0)"})x"},
        {"secrets in text that is not JSON", "<html>tok-current-123456 8642 hk-current-98765</html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::LogCapture log;
        service.on("login", Reply::text(c.answer));
        service.on("getnotifications", Reply::text(c.answer));
        LoginData signIn("ann@example.com", digest, "Droid");
        // The result is ignored on purpose: some answers sign in and others fail, and the rule
        // about secrets holds for both.
        signIn.load();
        // A record with the debug hooks on, sending the current token in its body.
        GetNotificationData notifications("User", "New", "");
        notifications.load();
        // Collected after both loads, so it includes the requests, the answers and any errors they
        // logged.
        std::string seen = log.joined();
        for (const std::string& text : debugTexts()) seen += text + "\n";
        for (const std::string& secret : secrets)
            EXPECT_EQ(seen.find(secret), std::string::npos) << secret << "\n" << seen;
        EXPECT_EQ(seen.find("ann@example.com"), std::string::npos) << seen;
        // The form the address takes in a request body, which a search for the plain address would
        // miss.
        EXPECT_EQ(seen.find("ann%40example.com"), std::string::npos) << seen;
        EXPECT_EQ(seen.find("bob@bank.example"), std::string::npos) << seen;
        // Shows that an address was logged in masked form, so the checks above did not pass merely
        // because nothing was written.
        EXPECT_NE(seen.find("a***"), std::string::npos) << seen;
        // The service still got the real values.
        EXPECT_EQ(service.last("login").field("email"), "ann@example.com");
        EXPECT_EQ(service.last("login").field("password"), digest);
        // The next case needs the record with the known secrets as the current login, whatever
        // this answer led to.
        SceneManager::setCurrentLogin(current);
    }
}

}  // namespace
