// A family's week end to end: the headless host plays tests/journeys/family-week.txt as a person
// would, against the real demo service binary started by the run command's launch script with a data
// folder of its own. Afterwards the service's database must hold every change the family made, to the
// cent, and nothing else. The pictures of each step stay in the build tree (journeys/family-week/).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include "support/CheckoutDirs.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

// Every row of every table as one line of text ("col=value|..."), by table.
using Dump = std::map<std::string, std::multiset<std::string>>;

Dump dumpDatabase(const std::string& path) {
    Dump dump;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        sqlite3_close(db);
        return dump;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const auto& table : tables) {
        auto& rows = dump[table];
        const std::string sql = "SELECT * FROM \"" + table + "\"";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                row += c ? "|" : "";
                row += sqlite3_column_name(st, c);
                row += '=';
                if (sqlite3_column_type(st, c) == SQLITE_NULL)
                    row += "NULL";
                else if (sqlite3_column_type(st, c) == SQLITE_BLOB)
                    row += "<" + std::to_string(sqlite3_column_bytes(st, c)) + " bytes>";
                else
                    row += reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            }
            rows.insert(row);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return dump;
}

// What changed: per table, the rows that went ("- row") and the rows that came ("+ row"), in order.
std::vector<std::string> difference(const Dump& before, const Dump& after) {
    std::vector<std::string> lines;
    std::set<std::string> tables;
    for (const auto& [t, rows] : before) tables.insert(t);
    for (const auto& [t, rows] : after) tables.insert(t);
    static const std::multiset<std::string> none;
    for (const auto& table : tables) {
        const auto& b = before.count(table) ? before.at(table) : none;
        const auto& a = after.count(table) ? after.at(table) : none;
        std::multiset<std::string> gone = b, came = a;
        for (const auto& row : a)
            if (auto it = gone.find(row); it != gone.end())
                gone.erase(it);
        for (const auto& row : b)
            if (auto it = came.find(row); it != came.end())
                came.erase(it);
        for (const auto& row : gone) lines.push_back(table + " - " + row);
        for (const auto& row : came) lines.push_back(table + " + " + row);
    }
    return lines;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host's one line about a failed step, else the log's end.
std::string failureLine(const std::string& log) {
    const std::string mark = "coinwick_headless: ";
    size_t at = log.rfind(mark + "script line");
    if (at == std::string::npos)
        at = log.rfind(mark);
    if (at == std::string::npos)
        return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
    return log.substr(at, log.find('\n', at) - at);
}

// Today in the form `format` gives (strftime).
std::string today(const char* format = "%Y-%m-%d") {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

class FamilyWeek : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string host = testkit::binaryDir() + "/coinwick_headless";
        if (!std::filesystem::exists(host) ||
            !std::filesystem::exists(testkit::binaryDir() + "/coinwick_demo_service"))
            GTEST_SKIP() << "the headless host or the demo service is not built";
        std::filesystem::remove_all(shots);
        std::filesystem::create_directories(shots);
    }

    // Runs a script through the launch script, against the demo service on this test's data folder;
    // the exit status, with the output kept in `log`.
    int launch(const std::string& script, const std::string& logName) {
        const std::string logPath = shots + logName;
        const std::string command =
            "env -u COINWICK_API_URL -u COINWICK_SERVER_URL -u COINWICK_DEMO_LOGIN -u COINWICK_ASSETS "
            // Third-party libraries keep a few allocations to the end; leaks are the unit tests' business.
            "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy COINWICK_DEMO_DATA=" +
            data + " XDG_DATA_HOME=" + home.path() + " bash " + testkit::sourceDir() + "/scripts/launch.sh " +
            testkit::binaryDir() + " --headless --seed 7 --script " + script + " --out " + shots + " > " +
            logPath + " 2>&1";
        const int rc = std::system(command.c_str());
        log = readAll(logPath);
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    testkit::TempFolder home;
    const std::string data = home.path() + "demo";
    const std::string shots = testkit::binaryDir() + "/journeys/family-week/";
    std::string log;
};

TEST_F(FamilyWeek, EveryChangeReachesTheServiceAndNothingElse) {
    // The service seeds its family on first start; the app only reaches the sign-in screen.
    const std::string seedOnly = home.write("seed.txt", "until-screen Unlock 60\n");
    ASSERT_EQ(launch(seedOnly, "seed.log"), 0) << failureLine(log);
    const Dump before = dumpDatabase(data + "/demo.db");
    ASSERT_FALSE(before.empty());

    // The script names today as a person sees it: the weekday's button, the date in the confirmation.
    std::string script = readAll(testkit::sourceDir() + "/tests/journeys/family-week.txt");
    ASSERT_FALSE(script.empty());
    const std::string date = today("%B ") + std::to_string(std::stoi(today("%d"))) + today(", %Y");
    replaceAll(script, "{DAY}", today("%a"));
    replaceAll(script, "{DATE}", date);
    const int rc = launch(home.write("family-week.txt", script), "journey.log");
    ASSERT_EQ(rc, 0) << failureLine(log);
    const Dump after = dumpDatabase(data + "/demo.db");

    const std::string day = today(), year = day.substr(0, 4);
    // The chore's day as the service keeps it: 0 for Sunday.
    const std::string weekday = today("%w");
    // Session bookkeeping, not the family's data: sign-in tokens, the navigation log and the chore
    // report's signing secret (made when the parent first opens the chores).
    const std::set<std::string> bookkeeping = {"tokens", "owner_log", "meta"};
    std::multiset<std::string> changes;
    for (const auto& line : difference(before, after))
        if (!bookkeeping.count(line.substr(0, line.find(' '))))
            changes.insert(line);

    // Maya's savings and spending as seeded: $12.00 and $47.01, her goal $50.00.
    auto seeded = [&](const std::string& prefix) {
        for (const auto& row : before.at("accounts"))
            if (row.rfind(prefix, 0) == 0)
                return row;
        return std::string("(no seeded row " + prefix + ")");
    };
    const std::string savings = seeded("player_id=1|type=Savings|"),
                      spending = seeded("player_id=1|type=Spending|");
    EXPECT_NE(savings.find("|balance=1200|goal=50.00|"), std::string::npos) << savings;
    EXPECT_NE(spending.find("|balance=4701|"), std::string::npos) << spending;

    const std::multiset<std::string> expected = {
        // $5.00 in and the $1.50 reward paid to spending: 1200 + 500 and 4701 + 150 cents. The goal is
        // $80.00 for the rest of the year.
        "accounts - " + savings, "accounts - " + spending,
        "accounts + player_id=1|type=Savings|balance=1700|goal=80.00|note=Saving|start=" + day +
            "|end=" + year + "-12-31|last_update=",
        "accounts + player_id=1|type=Spending|balance=4851|goal=|note=|start=|end=|last_update=",
        "transactions + id=76|player_id=1|accounttype=Savings|amount=500|note=Gift|date=" + day +
            "|syncdate=|syncid=",
        "transactions + id=77|player_id=1|accounttype=Spending|amount=150|note=Sweep|date=" + day +
            "|syncdate=|syncid=",
        // The chore: assigned for today, handed in, approved; its one occurrence approved, and the
        // notice of the payment for Maya.
        "chores + id=6|player_id=1|days=" + weekday + ",|timeofday=ANY|recurring=0|startdate=" + day +
            "|lastdate=" + day +
            "|note=Sweep|description=|amount=150|reward=|status=Active|assigned=1|approved=1|submitted=1",
        "occurrences + id=11|player_id=1|chore_id=6|day=" + weekday + "|date=" + day +
            "|timeofday=ANY|note=Sweep|description=|amount=150|reward=|status=Approved|paid_transaction=NULL",
        "notifications + id=7|user_id=1|player_id=1|amount=150|status=New|type=Approval|note=Sweep|date=" +
            day + "|target=Player|transactionid=",
        // The lesson: all five answers right.
        "player_lessons + id=3|player_id=1|lesson_id=7|questions_right=5|total_questions=5|first_attempt=" +
            day + "|last_attempt=" + day,
        // The runner's lap: the points banked at the credit union join Maya's Snoutly Points.
        "gamedata - player_id=1|gameid=SnoutlyPoints|name=SnoutlyPoints|value=250",
        "gamedata + player_id=1|gameid=SnoutlyPoints|name=SnoutlyPoints|value=340",
        // The parent's own player is in the seed, so entering the parent's section adds nothing.
    };
    std::string unexpected, missing;
    for (const auto& line : changes)
        if (!expected.count(line))
            unexpected += "  " + line + "\n";
    for (const auto& line : expected)
        if (!changes.count(line))
            missing += "  " + line + "\n";
    EXPECT_TRUE(unexpected.empty() && missing.empty()) << "changes nobody made:\n"
                                                       << unexpected << "changes that did not arrive:\n"
                                                       << missing;
}

}  // namespace
