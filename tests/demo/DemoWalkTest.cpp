// Every screen of the app, opened by its title against the demo family service and signed in as the demo
// parent: each answer the screens' requests get carries every member the app reads, and each screen
// shows the family's own values.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "DemoScreenFixture.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"

namespace {

// The members the app's records read, by the answer member that holds a list of them.
const std::map<std::string, std::vector<std::string>> kMembersRead = {
    {"players",
     {"id", "playername", "birthday", "hidden", "avatarid", "agerange", "accounts", "ytdbalances"}},
    {"accounts", {"balance", "ytdbalance", "goal", "note", "start", "end", "type"}},
    {"ytdbalances", {"accounttype", "balance"}},
    {"chores",
     {"id", "playerid", "playername", "days", "timeofday", "recurring", "startdate", "lastdate",
      "description", "amount", "reward", "status", "note", "assigned", "approved", "submitted",
      "activechores"}},
    {"choredata",
     {"id", "playerid", "playername", "days", "timeofday", "recurring", "startdate", "lastdate",
      "description", "amount", "reward", "status", "note", "assigned", "approved", "submitted",
      "activechores"}},
    {"activechores",
     {"id", "playerid", "playername", "choreid", "day", "timeofday", "date", "description", "amount",
      "reward", "status", "note"}},
    {"chorestransactions",
     {"id", "playerid", "playername", "choreid", "day", "timeofday", "date", "description", "amount",
      "reward", "status", "note"}},
    {"notifications",
     {"id", "amount", "status", "type", "note", "date", "target", "userid", "playerid", "transactionid"}},
    {"achievements", {"id", "player_id", "name", "description", "image", "achieved", "reward", "type"}},
    {"resources", {"id", "title", "description", "url1", "email", "image"}},
    {"resource", {"id", "title", "description", "url1", "email", "image"}},
    {"questions", {"id", "question", "answer1", "answer2", "answer3", "answer4", "correct"}},
    {"closetitems",
     {"id", "item_name", "item_type", "cost", "z_order", "display_asset_id", "active_asset_id"}},
    {"lessons",
     {"id", "video_id", "achievement_id", "name", "category", "difficulty", "quiz_prompt", "lesson_color",
      "quiz"}},
    {"videos", {"id", "URL", "duration"}},
    {"player_lessons",
     {"id", "playerid", "lesson_id", "questions_right", "total_questions", "first_attempt", "last_attempt"}},
    {"games", {"gameid", "playerid", "name", "value"}},
    {"gamedata", {"gameid", "playerid", "name", "value"}},
    {"transactions", {"id", "amount", "note", "date", "accounttype"}},
    {"recurrings", {"id", "amount", "note", "startdate", "lastdate", "frequency", "account"}},
};
// Members the app reads at the top of an answer (or of a home bundle's row).
const std::map<std::string, std::vector<std::string>> kTopMembers = {
    {"login",
     {"email", "token", "ownername", "nickname", "userid", "subscription", "hashkey", "ebanking_name",
      "ysa_name", "primary_color", "sky_color", "ownertype", "displayname", "appname", "assets"}},
    {"gethome",
     {"players", "chores", "notifications", "tip", "zovozidove", "questions", "resources", "achievements",
      "closetitems"}},
    {"getplayerhome", {"games", "notifications", "videos", "lessons", "player_lessons", "achievements"}},
};

// Every problem with an answer: a missing member, by where it was found.
void checkMembers(const nlohmann::json& value, const std::string& where, std::vector<std::string>& problems) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            auto listed = kMembersRead.find(key);
            // The sign-in's picture tables share some of these names but hold pictures only.
            const bool pictures = where.find("/assets") != std::string::npos;
            if (listed != kMembersRead.end() && member.is_array() && !pictures) {
                for (const auto& element : member) {
                    if (!element.is_object())
                        continue;
                    for (const auto& needed : listed->second) {
                        if (!element.contains(needed))
                            problems.push_back(where + "/" + key + " lacks \"" + needed + "\"");
                    }
                }
            }
            checkMembers(member, where + "/" + key, problems);
        }
    } else if (value.is_array()) {
        for (const auto& element : value) checkMembers(element, where, problems);
    }
}

struct Stop {
    const char* title;
    std::vector<std::string> texts;  // each shown by some visible label (as a part of its text)
};

// Maya is the first child, so the child's screens are hers. Long names are cut short in the chore
// lists ("Make you...").
const std::vector<Stop> kParentStops = {
    {"Home", {"Jordan", "Maya", "Leo"}},
    {"Parent Home", {"Hi, Jordan!", "Ostrander Federal Credit Union"}},
    {"Parent Bank", {"Maya", "Leo", "$12", "$50"}},
    {"Parent Chores", {"Make you", "Take out"}},
    {"Parent Chores Management", {"YTD Earnings][$1.00", "Make you", "Feed the", "# Approved:][1"}},
    {"Parent Edit", {"Jordan", "demo.parent@example.com"}},
    {"Resources",
     {"Young Savers Account", "Open an Account", "Family Budget Worksheet", "Get the Worksheet"}},
    {"Parent Recurring", {"Recurring Payments: Maya", "Weekly", "$5.00"}},
    {"Reconcile", {"Young Savers"}},
    {"New Player", {"Fox", "Panda"}},
};
const std::vector<Stop> kChildStops = {
    {"Player Home",
     {"Hi, Maya!", "Savings: $12.00", "Points: 250", "Completed: 1/9",
      "Jordan sent me $5.00 for Weekly allowance"}},
    {"Bank", {}},
    {"Edit Player", {"Maya", "Middle School", "April, 12"}},
    {"Chores", {"Maya's Chores", "MAKE YOUR BED", "# Approved:][1"}},
    {"Chores Minigame", {}},
    {"Goals", {"$50.00"}},
    {"PFM", {"Maya", "Toys][$8.99", "Food][$7.50", "Savings][$12.00", "Giving][$3.00"}},
    {"Lessons",
     {"Need vs. Want][1/2 Completed", "Saving][2 Lessons", "Currency][1 Lesson", "Need Money][1 Lesson"}},
    {"Achievements", {"Trophies", "Lessons", "Other"}},
    {"Games", {"250", "Maya"}},
    {"Closet", {"Maya"}},
    {"Closet Store", {"Maya", "Crown"}},
    {"Candy Factory", {"250"}},
    {"CF Jelly", {"250"}},
    {"CF Grab", {}},
    {"Dig Intro", {}},
    {"Dig Select", {}},
    {"Dig", {"250"}},
    {"Memory Setup", {}},
    {"Memory Multiplayer", {}},
    {"Memory Singleplayer", {}},
    {"Dash Intro", {"1. Maya][1820", "3. Grandpa Joe][905"}},
    {"Dash", {}},
    {"Dash Toll", {}},
    {"Dash Deposit", {}},
    {"Dash Gameover", {}},
    {"Village Selector", {}},
    {"Village", {"250"}},
};

class DemoWalk : public demotest::DemoScreenFixture {
  protected:
    void visit(const Stop& stop) {
        SCOPED_TRACE(stop.title);
        const std::string title = stop.title;
        if (title == "Parent Recurring")
            dm->setManagedPlayer(dm->getPlayerDataByName("Maya"));  // the parent's bank page picks the child
        if (title == "Bank" || title == "PFM") {
            // The child's hub loads the accounts' transactions on the way there.
            for (const char* account : {"Spending", "Savings", "Giving"})
                dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {"Maya", account}, 1);
            ASSERT_TRUE(settle(20.0));
        }
        showTitle(stop.title, 10.0);
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), stop.title);
        EXPECT_FALSE(SceneManager::isConnectionLost());
        std::string shown;
        for (const auto& label : visibleLabels()) shown += "[" + label.text + "]";
        if (std::getenv("COINWICK_WALK_DUMP"))
            std::printf("%s: %s\n", stop.title, shown.c_str());
        for (const auto& text : stop.texts)
            EXPECT_NE(shown.find(text), std::string::npos) << text << " in " << shown;
    }
};

}  // namespace

TEST_F(DemoWalk, EveryScreenShowsTheFamilyAndEveryAnswerCarriesWhatTheAppReads) {
    signInAsParent();
    // Into the parent's section as the home screen goes there: the parent's own (hidden) player is
    // registered on the first visit, then it is the current player of the section.
    const std::string user = DataManager::getCurrentLogin()->userid;
    if (!dm->getPlayerDataByName(user)) {
        dm->queueDataAction(DM_ACTION(regPlayer), {user, "0000-01-01", "Parent", "Parent"}, 1);
        dm->queueDataAction(DM_ACTION(updatePlayer), {user, "", "", "True", "", ""}, 1);
        ASSERT_TRUE(settle(20.0));
    }
    ASSERT_TRUE(dm->getPlayerDataByName(user));
    dm->setCurrentPlayer(dm->getPlayerDataByName(user));
    std::set<std::string> walked;
    for (const auto& stop : kParentStops) {
        visit(stop);
        walked.insert(stop.title);
    }
    becomeChild("Maya");
    for (const auto& stop : kChildStops) {
        visit(stop);
        walked.insert(stop.title);
    }
    // Every screen of the table is on the walk (the sign-in screens need no family).
    for (const auto& title : ScreenTableHost::runTitles()) {
        if (title != "Account Sync" && title != "Parent Management" && title != "Unlock" &&
            title != "Register") {
            EXPECT_TRUE(walked.count(title)) << title << " is not walked";
        }
    }

    std::lock_guard<std::mutex> lock(mutex);
    std::set<std::string> actions;
    std::vector<std::string> problems;
    for (const auto& [action, text] : answers) {
        actions.insert(action);
        auto answer = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << action << ": " << text.substr(0, 200);
        EXPECT_EQ(answer.value("status", ""), "success") << action << ": " << text.substr(0, 300);
        auto top = kTopMembers.find(action);
        if (top != kTopMembers.end()) {
            // The home bundles hold their sections in the first row of "data".
            const nlohmann::json& row =
                answer.contains("data") && answer["data"].is_array() && !answer["data"].empty()
                    ? answer["data"][0]
                    : answer;
            for (const auto& needed : top->second) {
                if (!row.contains(needed))
                    problems.push_back(action + " lacks \"" + needed + "\"");
            }
        }
        checkMembers(answer, action, problems);
    }
    for (const auto& p : problems) ADD_FAILURE() << p;
    for (const char* expected : {"login", "gethome", "getplayerhome"})
        EXPECT_TRUE(actions.count(expected)) << expected;
}
