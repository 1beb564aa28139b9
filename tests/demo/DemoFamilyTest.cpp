// The demo family as the app reads it: the names the seed writes are the app's own, and each part of the
// family (resources, badges, the daily fact, lessons, money, chore earnings, the weekly report, a new
// child, the visit log) holds what the screens show.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "support/CheckoutDirs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "DemoFixture.h"
#include "api/AccountData.h"
#include "api/AddOwnerLogData.h"
#include "api/CWResourceData.h"
#include "api/ChoreTransactionData.h"
#include "api/LessonData.h"
#include "api/NotificationData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/RegisterPlayerData.h"
#include "api/UpdateUserData.h"
#include "core/ContentNames.h"
#include "core/FormEncode.h"
#include "core/GameDataKeys.h"
#include "games/dig/SDPlayRules.h"
#include "games/kit/ClosetText.h"
#include "games/kit/SnoutlyOutfit.h"
#include "screens/chores/ChoresSubscriptionOB.h"
#include "tools/demo-service/DemoActions.h"
#include "tools/demo-service/DemoRequest.h"

using namespace demotest;
using K = GameDataKeys;

namespace {

std::string readSource(const std::string& relative) {
    std::ifstream in(testkit::sourceDir() + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The item names of the app's built-in clothes catalogue, as the closet stores them.
std::set<std::string> catalogueItemNames() {
    std::set<std::string> names;
    auto catalogue = nlohmann::json::parse(readSource("assets/closetdata.json"));
    for (const auto& group : catalogue["Items"]) {
        for (const auto& [member, list] : group.items()) {
            if (!list.is_array())
                continue;
            for (const auto& item : list) names.insert(ClosetText::itemNameOf(item.value("name", "")));
        }
    }
    return names;
}

class DemoFamily : public DemoFixture {
  protected:
    void signInAndLoad() {
        ASSERT_TRUE(signIn());
        run(DM_ACTION(loadHome));
        ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
        settle();
    }
    std::string seeded(const std::string& player, const std::string& game, const std::string& key) {
        auto rows = demo->database().query(
            "SELECT g.value FROM gamedata g JOIN players p ON p.id = g.player_id WHERE p.playername = ? AND "
            "g.gameid = ? AND g.name = ?",
            {player, game, key});
        return rows.empty() ? std::string("(none)") : rows.front()["value"];
    }
};

}  // namespace

// Every game datum the seed writes is one the app reads, and each value is one the app's readers take:
// a worn item its picture exists for, owned lists of catalogue items, a dig level the world select uses.
TEST_F(DemoFamily, SeededGameDataUsesTheNamesTheAppReads) {
    std::set<std::pair<std::string, std::string>> appKeys = {{K::kPointsGame, K::kPointsKey},
                                                             {K::kOutfitGame, K::kHatKey},
                                                             {K::kOutfitGame, K::kCoatKey},
                                                             {K::kOutfitGame, K::kAccessoryKey},
                                                             {K::kClosetGame, K::kClosetHats},
                                                             {K::kClosetGame, K::kClosetCoats},
                                                             {K::kClosetGame, K::kClosetAccessories},
                                                             {K::kDigGame, K::kDigUnlocked},
                                                             {K::kGoalsGame, K::goalAmountKey("Savings")},
                                                             {K::kGoalsGame, K::goalDateKey("Savings")}};
    for (int place = 1; place <= 5; ++place) {
        appKeys.insert({K::kDashGame, K::dashNameKey(place)});
        appKeys.insert({K::kDashGame, K::dashScoreKey(place)});
    }
    for (const auto& row : demo->database().query("SELECT gameid, name FROM gamedata"))
        EXPECT_TRUE(appKeys.count({row["gameid"], row["name"]})) << row["gameid"] << "/" << row["name"];

    // The worn hat and coat are built-in items the mascot finds a picture for.
    const std::set<std::string> catalogue = catalogueItemNames();
    const std::string art = readSource("assets/art.json");
    for (const auto& [key, slot] :
         {std::pair{K::kHatKey, OutfitSlot::Hat}, std::pair{K::kCoatKey, OutfitSlot::Coat}}) {
        const std::string worn = seeded("Maya", K::kOutfitGame, key);
        EXPECT_TRUE(catalogue.count(worn)) << worn;
        const OutfitPiece piece = SnoutlyOutfit::resolve(slot, worn, nullptr);
        EXPECT_EQ(piece.kind, OutfitPiece::Kind::BuiltIn) << worn;
        EXPECT_NE(art.find("\"" + piece.picture + "\""), std::string::npos) << piece.picture;
    }
    // Owned lists in the form the closet writes, of catalogue items or the institution's item ids.
    const auto serviceIds = demo->database().query("SELECT id FROM closet_items");
    for (const char* list : {K::kClosetHats, K::kClosetCoats, K::kClosetAccessories}) {
        const std::string text = seeded("Maya", K::kClosetGame, list);
        const auto names = ClosetText::separateByCommas(text);
        ASSERT_FALSE(names.empty()) << list;
        EXPECT_EQ(ClosetText::writeOwnedList(names), text) << list;
        for (const auto& name : names) {
            const bool serviceItem = std::any_of(serviceIds.begin(), serviceIds.end(),
                                                 [&](const demo::SqlRow& r) { return r["id"] == name; });
            EXPECT_TRUE(catalogue.count(name) || serviceItem) << list << ": " << name;
        }
    }
    EXPECT_EQ(SDPlayRules::unlockedForVisit(seeded("Leo", K::kDigGame, K::kDigUnlocked), 1).level, 3);
    EXPECT_EQ(seeded("Maya", K::kPointsGame, K::kPointsKey), "250");
}

// The app reads and writes the shared names only through the shared header: a name spelled out in a
// screen or game could be renamed there alone.
TEST_F(DemoFamily, TheAppSpellsTheSharedNamesOnlyInTheSharedHeader) {
    const std::vector<std::string> names = {
        K::kPointsKey,           K::kClosetHats,          K::kClosetCoats,          K::kClosetAccessories,
        K::kDigUnlocked,         "Savings Amount",        "Savings Date",           ContentNames::kTrophy,
        ContentNames::kBeginner, ContentNames::kAdvanced, ContentNames::kNeedVsWant};
    const std::vector<std::string> headers = {"core/GameDataKeys.h", "core/ContentNames.h"};
    for (const char* layer :
         {"core", "api", "data", "shell", "ui", "screens", "games", "tools/demo-service"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(testkit::sourceDir() + "/" + layer)) {
            const std::string path = entry.path().string();
            const bool shared = std::any_of(headers.begin(), headers.end(), [&](const std::string& h) {
                return path.find(h) != std::string::npos;
            });
            if (!entry.is_regular_file() || shared ||
                (entry.path().extension() != ".cpp" && entry.path().extension() != ".h"))
                continue;
            std::ifstream in(path);
            std::string code, line;
            while (std::getline(in, line)) code += line.substr(0, line.find("//")) + "\n";
            for (const auto& name : names)
                EXPECT_EQ(code.find("\"" + name + "\""), std::string::npos) << path << " spells " << name;
        }
    }
}

// A child the parent adds through the app starts with the rows its screens and games read.
TEST_F(DemoFamily, ANewChildHasItsAccountsPointsClosetAndGameDefaults) {
    ASSERT_TRUE(signInRecord());
    RegisterPlayerData request("Zoe", "0000-05-05", "2", "Pre-K");
    ASSERT_TRUE(request.save());
    const std::map<std::pair<std::string, std::string>, std::string> expected = {
        {{K::kPointsGame, K::kPointsKey}, "0"},
        {{K::kOutfitGame, K::kHatKey}, K::kNothingWorn},
        {{K::kOutfitGame, K::kCoatKey}, K::kNothingWorn},
        {{K::kOutfitGame, K::kAccessoryKey}, K::kNothingWorn},
        {{K::kClosetGame, K::kClosetHats}, ""},
        {{K::kClosetGame, K::kClosetCoats}, ""},
        {{K::kClosetGame, K::kClosetAccessories}, ""},
        {{K::kDigGame, K::kDigUnlocked}, "1"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(seeded("Zoe", key.first, key.second), value) << key.second;
    EXPECT_EQ(
        demo->database()
            .query("SELECT type FROM accounts a JOIN players p ON p.id = a.player_id WHERE p.playername = "
                   "'Zoe' ORDER BY a.rowid")
            .size(),
        3u);
}

// Resources, badges, the daily fact, lessons and the institution's name, as the app loads them.
TEST_F(DemoFamily, TheHomeBundleCarriesWhatTheParentScreensShow) {
    signInAndLoad();
    auto login = DataManager::getCurrentLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->appname, "Marlow");
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(login->appname.back())));

    auto resources = dm->getResources();
    ASSERT_EQ(resources.size(), 2u);
    for (const auto& r : resources) {
        EXPECT_FALSE(r->title.empty());
        EXPECT_FALSE(r->description.empty());
        // The button's text and where it leads.
        EXPECT_EQ(r->email.find('@'), std::string::npos) << r->email;
        EXPECT_FALSE(r->email.empty());
        EXPECT_EQ(r->url1.rfind("https://", 0), 0u) << r->url1;
    }

    std::map<std::string, int> shelves;
    for (const auto& a : dm->getAllAchievements()) {
        EXPECT_FALSE(a->name.empty());
        EXPECT_FALSE(a->description.empty());
        ++shelves[a->type == "Trophy" || a->type == "Lesson" ? a->type : "Other"];
    }
    EXPECT_GE(shelves["Trophy"], 1);
    EXPECT_GE(shelves["Lesson"], 1);
    EXPECT_GE(shelves["Other"], 1);

    // The fact is kept as the member's JSON text: one of the seeded tips, quoted.
    const std::string fact = dm->getDailyFact();
    ASSERT_GE(fact.size(), 2u);
    const std::string note = nlohmann::json::parse(fact).get<std::string>();
    EXPECT_TRUE(demo->database().any("SELECT 1 FROM tips WHERE note = ?", {note})) << fact;
    EXPECT_GE(demo->database().query("SELECT id FROM tips").size(), 3u);
}

// The waiting request reaches the parent, and approving it through the app moves the money it names.
TEST_F(DemoFamily, TheWaitingRequestIsOneTheParentCanApprove) {
    signInAndLoad();
    std::shared_ptr<NotificationData> waiting;
    for (const auto& n : dm->getAllNotifsForUser()) {
        if (n->type == "Request" && n->status == "New" && n->target == "User")
            waiting = n;
    }
    ASSERT_TRUE(waiting);
    EXPECT_EQ(dm->getPlayerDataByID(waiting->playerid)->playername, "Maya");
    const auto savings = [&] {
        return demo->database()
            .one(
                "SELECT balance FROM accounts a JOIN players p ON p.id = a.player_id WHERE p.playername = "
                "'Maya' "
                "AND a.type = 'Savings'",
                {}, "")
            .integer("balance");
    };
    const int64_t before = savings();
    run(DM_ACTION(updateNotification),
        {waiting->id, "Approved", "", "Request", ""});  // as the approval panel answers it
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    settle();
    EXPECT_EQ(dm->getLastError(), "");
    EXPECT_EQ(savings(), before + 200);
    EXPECT_TRUE(demo->database().any(
        "SELECT 1 FROM notifications WHERE type = 'Approval' AND target = 'Player' AND note = 'Save'"));
}

TEST_F(DemoFamily, LessonsFillCategoriesOfBothDifficultiesWithVideosAndBadges) {
    signInAndLoad();
    auto players = demo->database().query("SELECT id FROM players WHERE playername = 'Maya'");
    ASSERT_EQ(players.size(), 1u);
    dm->setCurrentPlayer(dm->getPlayerDataByID(players.front()["id"]));
    run(DM_ACTION(loadPlayerHome), {players.front()["id"]});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    std::map<std::string, std::set<std::string>> difficulties;
    for (const auto& lesson : dm->getAllLessons()) {
        difficulties[lesson->category].insert(lesson->difficulty);
        EXPECT_TRUE(dm->getLessonVideoForVID(lesson->video_id)) << lesson->name;
        if (!lesson->achievement_id.empty()) {
            EXPECT_TRUE(demo->database().any("SELECT 1 FROM achievements WHERE id = ? AND type = 'Lesson'",
                                             {lesson->achievement_id}))
                << lesson->name;
        }
    }
    // Every category is one the lessons screen shows, every difficulty one of its two rows.
    const std::set<std::string> categories = {ContentNames::kEarnMoney,  ContentNames::kNeedMoney,
                                              ContentNames::kCurrency,   ContentNames::kGoalSetting,
                                              ContentNames::kNeedVsWant, ContentNames::kSaving};
    for (const auto& [category, levels] : difficulties) {
        EXPECT_TRUE(categories.count(category)) << category;
        for (const auto& level : levels)
            EXPECT_TRUE(level == ContentNames::kBeginner || level == ContentNames::kAdvanced) << level;
    }
    int lists = 0, single = 0;
    for (const auto& [category, levels] : difficulties) {
        const size_t count = dm->getAllLessonsForCategory(category).size();
        lists += count >= 2;
        single += count == 1;
        if (count >= 2) {
            EXPECT_EQ(levels, (std::set<std::string>{"Advanced", "Beginner"})) << category;
        }
    }
    EXPECT_GE(lists, 2);
    EXPECT_GE(single, 1);  // a category of one lesson goes straight to its video
}

// Each account's balance is the sum of its transactions to the cent, as the app reads both.
TEST_F(DemoFamily, EveryBalanceIsTheSumOfItsTransactions) {
    auto& db = demo->database();
    for (const auto& a : db.query("SELECT a.player_id, a.type, a.balance, p.playername FROM accounts a JOIN "
                                  "players p ON p.id = a.player_id")) {
        const int64_t sum =
            db.one(
                  "SELECT COALESCE(SUM(amount), 0) AS s FROM transactions WHERE player_id = ? "
                  "AND accounttype = ?",
                  {a.integer("player_id"), a["type"]}, "")
                .integer("s");
        EXPECT_EQ(a.integer("balance"), sum) << a["playername"] << " " << a["type"];
        EXPECT_GE(a.integer("balance"), 0) << a["playername"] << " " << a["type"];
    }
    // Paid chores and approved requests are transactions too.
    for (const auto& o : db.query("SELECT paid_transaction FROM occurrences WHERE status = 'Approved'"))
        EXPECT_TRUE(db.any("SELECT 1 FROM transactions WHERE id = ?", {o.integer("paid_transaction")}));
    for (const auto& n :
         db.query("SELECT transactionid FROM notifications WHERE type = 'Request' AND status = "
                  "'Approved'"))
        EXPECT_TRUE(db.any("SELECT 1 FROM transactions WHERE id = ?", {n["transactionid"]}));

    signInAndLoad();
    for (const auto& player : dm->getAllPlayersForUser()) {
        const std::pair<const char*, std::shared_ptr<AccountData>> accounts[] = {
            {"Spending", player->spendingAccount},
            {"Savings", player->savingsAccount},
            {"Giving", player->givingAccount}};
        for (const auto& [type, account] : accounts) {
            ASSERT_TRUE(account) << player->playername << " " << type;
            const int64_t cents = db.one("SELECT balance FROM accounts WHERE player_id = ? AND type = ?",
                                         {player->id, std::string(type)}, "")
                                      .integer("balance");
            EXPECT_EQ(account->balance, demo::money(cents)) << player->playername << " " << type;
        }
    }
}

// The chore management screen sums the approved occurrences of this year from the home bundle.
TEST_F(DemoFamily, ApprovedChoresOfThisYearReachTheChoreManagement) {
    signInAndLoad();
    const std::string year = demo::todayDate().substr(0, 4);
    double maya = 0;
    for (const auto& o : dm->getAllChoreTsForUser()) {
        if (o->status == "Approved" && o->playername == "Maya" && o->date.substr(0, 4) == year)
            maya += std::stod(o->amount);
    }
    EXPECT_DOUBLE_EQ(maya, 1.0);
}

// A subscribed parent's sign-in carries the report key, which opens this week's chores per child.
TEST_F(DemoFamily, TheWeeklyReportIsThisWeeksChoresPerChild) {
    auto login = signInRecord();
    ASSERT_TRUE(login);
    ASSERT_EQ(login->subscription, "T");
    ASSERT_FALSE(login->hashkey.empty());
    GlobalConfigs::SERVER_URL = demo->baseUrl();
    auto [status, page] = get(ChoresSubscriptionOB::reportAddress(login->hashkey));
    ASSERT_EQ(status, 200) << page;
    for (const char* text : {"Weekly Chore Report", "<h2>Maya</h2>", "<h2>Leo</h2>", "Earned: $"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    EXPECT_EQ(page.find("Sam"), std::string::npos);  // the other family's child
    // Every occurrence of this week is listed under its child.
    const std::string today = demo::todayDate();
    const std::string first = demo::addDays(today, -demo::weekdayOf(today));
    for (const auto& o :
         demo->database().query("SELECT o.date, o.note, p.playername FROM occurrences o JOIN players p ON "
                                "p.id = o.player_id WHERE "
                                "p.user_id = ? AND o.date >= ? AND o.date <= ?",
                                {int64_t(std::stoll(login->userid)), first, demo::addDays(first, 6)})) {
        const size_t child = page.find("<h2>" + o["playername"] + "</h2>");
        const size_t row = page.find(o["date"] + "</td><td>" + o["note"], child);
        EXPECT_NE(row, std::string::npos) << o["playername"] << " " << o["date"] << " " << o["note"];
    }

    // A key altered, made for another account, or missing opens nothing.
    std::string altered = login->hashkey;
    altered.back() = altered.back() == '0' ? '1' : '0';
    const std::string other =
        std::to_string(std::stoll(login->userid) + 1) + login->hashkey.substr(login->hashkey.find('-'));
    for (const std::string& key : {altered, other, std::string(), std::string("1")})
        EXPECT_EQ(get(ChoresSubscriptionOB::reportAddress(key)).first, 404) << key;

    // Without the subscription the sign-in carries no key.
    UpdateUserData unsubscribe("", "", "", "F");
    ASSERT_TRUE(unsubscribe.save());
    auto again = signInRecord();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->hashkey.empty());
}

// The visit log takes no token, so what a caller can write is bounded.
TEST_F(DemoFamily, TheVisitLogIsBoundedInSizeAndRate) {
    ASSERT_TRUE(signInRecord());
    AddOwnerLogData visit("Parent Home");
    ASSERT_TRUE(visit.save());
    const std::string head = "action=addownerlog&playerid=&ownername=" + formEncode("Ostrander FCU");
    struct Case {
        const char* what;
        std::string body;
    };
    const Case refused[] = {
        {"long description",
         head + "&description=" + std::string(demo::DemoActions::kOwnerLogTextLength + 1, 'x')},
        {"unknown institution", "action=addownerlog&playerid=&ownername=Anyone&description=Home"},
        {"long player id",
         "action=addownerlog&ownername=Ostrander+FCU&description=Home&playerid=1234567890123"},
    };
    for (const auto& c : refused) {
        auto [status, text] = post(c.body);
        EXPECT_NE(text.find("\"error\""), std::string::npos) << c.what << ": " << text;
    }
    auto& db = demo->database();
    const int64_t before = db.one("SELECT COUNT(*) AS n FROM owner_log", {}, "").integer("n");
    EXPECT_EQ(before, 1);

    // Within one minute no more than the rate is kept.
    int accepted = 0;
    for (int i = 0; i < demo::DemoActions::kOwnerLogPerMinute + 5; ++i)
        accepted += post(head + "&description=Home").second.find("\"success\"") != std::string::npos;
    EXPECT_EQ(accepted, demo::DemoActions::kOwnerLogPerMinute - 1);
    auto [status, text] = post(head + "&description=Home");
    EXPECT_EQ(status, 429);
    EXPECT_NE(text.find("\"code\":\"A01\""), std::string::npos);

    // Older rows beyond the kept number are dropped.
    db.run("DELETE FROM owner_log");
    db.transaction([&] {
        for (int64_t i = 0; i < demo::DemoActions::kOwnerLogKept + 20; ++i)
            db.run(
                "INSERT INTO owner_log(ownername, description, playerid, at) VALUES('Ostrander FCU', 'Old', "
                "'', "
                "'2000-01-01 00:00:00')");
    });
    ASSERT_TRUE(visit.save());
    EXPECT_EQ(db.one("SELECT COUNT(*) AS n FROM owner_log", {}, "").integer("n"),
              demo::DemoActions::kOwnerLogKept);
    EXPECT_TRUE(db.any("SELECT 1 FROM owner_log WHERE description = 'Parent Home'"));
}

// A database seeded by an older service is seeded afresh at start; one of this version is kept.
TEST_F(DemoFamily, AnOlderSeedIsReplacedAndACurrentOneKept) {
    demo->database().run("INSERT INTO tips(note) VALUES('kept')");
    restartDemo();
    EXPECT_TRUE(demo->database().any("SELECT 1 FROM tips WHERE note = 'kept'"));
    demo->database().run("UPDATE meta SET value = '0' WHERE key = 'seed_version'");
    restartDemo();
    EXPECT_FALSE(demo->database().any("SELECT 1 FROM tips WHERE note = 'kept'"));
    EXPECT_TRUE(
        demo->database().any("SELECT 1 FROM gamedata WHERE name = ?", {std::string(K::kDigUnlocked)}));
}
