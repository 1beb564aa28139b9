// Every flow a family does, walked as a person does it: the headless host plays each journey of
// tests/journeys/ against the real demo service binary, started by the run command's launch script
// with a data folder of its own. Afterwards the service's database must hold exactly the changes the
// journey's header lists, to the cent, and nothing else. The pictures of each step stay in the build
// tree (journeys/NAME/). Journeys run side by side: each is its own test, service and folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DatabaseDiff.h"
#include "Journey.h"
#include "support/CheckoutDirs.h"
#include "support/TempFolder.h"

namespace {

using journeys::DatabaseDiff;
using journeys::Journey;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host's one line about a failed step (the script's line and what was on screen), else the log's end.
std::string failureLine(const std::string& log) {
    const std::string mark = "coinwick_headless: ";
    size_t at = log.rfind(mark + "script line");
    if (at == std::string::npos)
        at = log.rfind(mark);
    if (at == std::string::npos)
        return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
    return log.substr(at, log.find('\n', at) - at);
}

// Session bookkeeping, not the family's data: sign-in tokens and device keys, the navigation log, the
// chore report's signing secret (made when the parent first opens the chores), SQLite's count of the
// ids handed out and the answers kept for writes sent with a request id.
const std::set<std::string> kBookkeeping = {"tokens", "devices",         "owner_log",
                                            "meta",   "sqlite_sequence", "requests"};

// The rows the app writes the first time the parent's section opens on a family without the parent's
// own player: the player, its three accounts and its game rows.
std::vector<std::string> parentPlayerRows(const DatabaseDiff::Dump& before) {
    int last = 0;
    if (before.count("players")) {
        for (const auto& row : before.at("players")) {
            if (row.find("|user_id=1|") != std::string::npos &&
                row.find("|agerange=Parent|") != std::string::npos)
                return {};
            last = std::max(last, std::atoi(row.c_str() + 3));
        }
    }
    const std::string id = std::to_string(last + 1);
    std::vector<std::string> rows = {
        "players + id=" + id +
            "|user_id=1|playername=1|birthday=0000-01-01|hidden=True|avatarid=Parent|agerange=Parent|"
            "protected=False|syncid=|syncname=|syncstate=none",
    };
    for (const char* type : {"Giving", "Savings", "Spending"})
        rows.push_back("accounts + player_id=" + id + "|type=" + type +
                       "|balance=0|goal=|note=|start=|end=|last_update=");
    for (const char* game :
         {"Closet|name=ClosetAccs|value=", "Closet|name=ClosetCoats|value=", "Closet|name=ClosetHats|value=",
          "Dig|name=SDUnlocked|value=1", "SnoutlyPoints|name=SnoutlyPoints|value=0",
          "Snoutly|name=accessory|value=None", "Snoutly|name=coat|value=None", "Snoutly|name=hat|value=None"})
        rows.push_back("gamedata + player_id=" + id + "|gameid=" + game);
    return rows;
}

class Walk : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(host()) ||
            !std::filesystem::exists(testkit::binaryDir() + "/coinwick_demo_service"))
            GTEST_SKIP() << "the headless host or the demo service is not built";
        std::string error;
        journey = Journey::read(GetParam(), &error);
        ASSERT_TRUE(error.empty()) << error;
        shots = testkit::binaryDir() + "/journeys/" + GetParam() + "/";
        std::filesystem::remove_all(shots);
        std::filesystem::create_directories(shots);
    }

    static std::string host() { return testkit::binaryDir() + "/coinwick_headless"; }

    // Runs a script through the launch script, against the demo service on this journey's data
    // folder; the exit status, with the output kept in `log`. The service runs as `daysLater` days after
    // today.
    int launch(const std::string& script, const std::string& logName, const std::string& screen = {},
               int daysLater = 0) {
        const std::string logPath = shots + logName;
        std::string command =
            "env -u COINWICK_API_URL -u COINWICK_SERVER_URL -u COINWICK_DEMO_LOGIN -u COINWICK_ASSETS "
            "-u COINWICK_DEMO_TODAY " +
            (daysLater ? "COINWICK_DEMO_TODAY=" + Journey::dateFromToday(daysLater) + " " : std::string()) +
            // Third-party libraries keep a few allocations to the end; leaks are the unit tests' business.
            "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy COINWICK_DEMO_DATA=" +
            data + " XDG_DATA_HOME=" + home.path() + " bash " + testkit::sourceDir() + "/scripts/launch.sh " +
            testkit::binaryDir() + " --headless --seed 7 --script " + script + " --out " + shots;
        if (!screen.empty())
            command += " --screen '" + screen + "'";
        command += " > " + logPath + " 2>&1";
        const int rc = std::system(command.c_str());
        log = readAll(logPath);
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    Journey journey;
    testkit::TempFolder home{"coinwick-journey"};
    const std::string data = home.path() + "demo";
    std::string shots, log;
};

TEST_P(Walk, EveryChangeReachesTheServiceAndNothingElse) {
    // The service seeds its family on first start; the app only reaches the sign-in screen.
    ASSERT_EQ(launch(home.write("seed.txt", "until-screen Unlock 60\n"), "seed.log"), 0) << failureLine(log);
    std::string error;
    if (!journey.after().empty()) {
        // The family as the earlier journey leaves it; a restart of the app between the two.
        const Journey first = Journey::read(journey.after(), &error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_EQ(launch(home.write(first.name() + ".txt", first.script()), "after.log", first.screen()), 0)
            << GetParam() << ".txt, walking " << first.name() << ".txt first: " << failureLine(log);
    }
    const auto before = DatabaseDiff::dump(data + "/demo.db", &error);
    ASSERT_TRUE(error.empty()) << error;

    const int rc = launch(home.write(GetParam() + ".txt", journey.script()), "journey.log", journey.screen(),
                          journey.daysLater());
    ASSERT_EQ(rc, 0) << GetParam() << ".txt, " << failureLine(log) << "\n(pictures and log in " << shots
                     << ")";
    const auto after = DatabaseDiff::dump(data + "/demo.db", &error);
    ASSERT_TRUE(error.empty()) << error;

    // The addresses the app gave the browser: the host writes each as a line of its own.
    for (const auto& pattern : journey.opens()) {
        bool opened = false;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            opened =
                opened || (line.rfind("Browser: ", 0) == 0 && DatabaseDiff::matches(pattern, line.substr(9)));
        EXPECT_TRUE(opened) << GetParam() << ".txt: no address like " << pattern << " was opened";
    }

    auto expected = journey.expected();
    if (journey.wantsParentPlayer())
        for (auto& row : parentPlayerRows(before)) expected.push_back(row);
    const auto changes = DatabaseDiff::changes(before, after, kBookkeeping);
    const std::string report = DatabaseDiff::compare(expected, changes);
    EXPECT_TRUE(report.empty()) << GetParam() << ".txt:\n" << report;
}

std::vector<std::string> journeyNames(bool blocked) {
    std::vector<std::string> names;
    for (const auto& name : Journey::names()) {
        std::string error;
        const Journey j = Journey::read(name, &error);
        // A journey that cannot be read still runs, so its test names the fault.
        if (error.empty() ? j.blocked().empty() != blocked : !blocked)
            names.push_back(name);
    }
    return names;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Flow, Walk, ::testing::ValuesIn(journeyNames(false)), testName);
// Walks that expect the right behaviour where a fault another change mends still stands in the way; each
// header's "#! blocked" line names it. Run them with --gtest_also_run_disabled_tests.
INSTANTIATE_TEST_SUITE_P(DISABLED_Blocked, Walk, ::testing::ValuesIn(journeyNames(true)), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Walk);

}  // namespace
