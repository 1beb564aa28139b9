// Every row of the app's screen table, opened through the scene manager's title map as the headless
// host opens it: signed in to the demo family, each screen is built by its real builder, shows under
// its title, takes its frame from its own style entry and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/base/Random.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "games/dash/DataStorage.h"
#include "host/common/ScreenEntry.h"
#include "host/headless/ScreenTexts.h"
#include "screens/home/EditPlayerScene.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/frame/NavigationSideMenu.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/SettingsMenu.h"
#include "shell/frame/StyleConfig.h"
#include "shell/frame/StyleNode.h"
#include "shell/frame/TopAndBotBars.h"
#include "support/CheckoutDirs.h"
#include "support/LayoutAudit.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"
#include "ui/overlays/TipManager.h"
#include "ui/widgets/bank/TransLineItem.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

namespace {

// What a screen draws on purpose that the layout checks would take for a fault, each with its reason.
struct AllowedLayout {
    const char* title;  // empty for every screen
    testkit::LayoutAudit::Kind kind;
    const char* text;  // a part of the fault's description
    const char* why;
};
// "intended" is drawn so on purpose; "known" is a fault not mended yet, kept narrow so that no other
// screen or control can hide behind it.
const AllowedLayout kAllowedLayout[] = {
    {"Games", testkit::LayoutAudit::Kind::PastCard, "\"Closet\" / on",
     "intended: the closet button's caption stands on the clear corner of the wheel's picture"},
    {"Games", testkit::LayoutAudit::Kind::PastCard, "\"Play\" / on",
     "intended: the play button's caption stands on the clear corner of the wheel's picture"},
    {"Games", testkit::LayoutAudit::Kind::ControlOffWindow, "wheelSelector",
     "intended: the game wheel turns past the window's sides"},
    {"Games", testkit::LayoutAudit::Kind::PictureOverPart, "of wheelSelector",
     "intended: the wheel's pointer stands over the game it points at"},
    {"Register", testkit::LayoutAudit::Kind::CutWithRoom, "\"My kids call me...\"",
     "intended: the prompt trails off for the parent to finish it"},
    {"Connection Lost", testkit::LayoutAudit::Kind::CutWithRoom, "\"No connection found...\"",
     "intended: the message trails off while the app keeps trying"},
    {"", testkit::LayoutAudit::Kind::CutWithRoom, "\"Let's start by selecting a register...\"",
     "intended: the match's first hint trails off into the next"},
    {"Dash Toll", testkit::LayoutAudit::Kind::CutWithRoom, "\"A receipt shows...\"",
     "intended: the toll's question trails off into its answers"},
};

const char* allowedLayout(const std::string& title, const testkit::LayoutAudit::Fault& fault) {
    for (const auto& a : kAllowedLayout)
        if ((!*a.title || title == a.title) && a.kind == fault.kind &&
            fault.describe().find(a.text) != std::string::npos)
            return a.why;
    return nullptr;
}

// Text drawn faint on purpose, each with its reason ("intended: ..."), or a contrast fault not mended yet.
struct AllowedContrast {
    const char* title;
    const char* text;  // a part of the fault's description
    const char* why;
};
// Empty: every text on every screen reads. A row goes here only for a text drawn faint on purpose.
const std::vector<AllowedContrast> kAllowedContrast = {};

const char* allowedContrast(const std::string& title, const testkit::LayoutAudit::Fault& fault) {
    for (const auto& a : kAllowedContrast)
        if ((!*a.title || title == a.title) && fault.describe().find(a.text) != std::string::npos)
            return a.why;
    return nullptr;
}

class DemoScreenTable : public testkit::ScreenTest, public testing::WithParamInterface<size_t> {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The runner's run state lives for the process: each test starts a first run.
        DataStorage::restoreStartValuesForTests();
        demo::DemoOptions options;
        options.dataDir = folder.path();
        options.passwordIterations = 1000;                           // quick sign-ins under the sanitizers
        options.videoDir = testkit::binaryDir() + "/lesson-videos";  // the lessons' quizzes wait for them
        options.observer = [this](const std::string& action, const std::string&) {
            std::lock_guard<std::mutex> lock(actionsMutex);
            actions.push_back(action);
        };
        demo = std::make_unique<demo::DemoService>(options);
        env.writeAsset("cacert.der", demo->caDer());
        GlobalConfigs::API_URL = demo->apiUrl();
        // The real builders of every row, over the placeholders.
        testkit::useAppScreens();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        demo.reset();
    }

    // As the headless host signs in for a screen: the family, then what the screen's way in loads.
    void signInFor(const ScreenRow& row) {
        const auto& parent = demo::DemoSeed::parentLogin();
        auto settled = [this] { return settle(30.0); };
        ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, settled), "");
        ASSERT_TRUE(ScreenEntry::enter(row.title, settled));
    }

    // Opens the row's screen as the headless host does; the screen shown.
    engine::Node* open(const ScreenRow& row) {
        if (row.runByTitle) {
            EXPECT_EQ(SceneManager::getAllScenes().count(row.title), 1u) << "the title map holds every run";
            return showTitle(row.title, 10.0);
        }
        if (row.title == "Connection Lost")
            SceneManager::runConnectionLost();
        else
            SceneManager::runWelcome();
        driver.frames(2);
        return shownScreen();
    }

    // The actions the service has answered so far.
    std::vector<std::string> answered() {
        std::lock_guard<std::mutex> lock(actionsMutex);
        return actions;
    }

    testkit::TempFolder folder{"coinwick-demo-screens"};
    std::unique_ptr<demo::DemoService> demo;
    std::mutex actionsMutex;
    std::vector<std::string> actions;
};

TEST_P(DemoScreenTable, TheRowsScreenIsBuiltShownUnderItsTitleAndDraws) {
    const ScreenRow row = ScreenTableHost::rows().at(GetParam());
    SCOPED_TRACE(row.title);
    signInFor(row);
    if (HasFatalFailure())
        return;

    // The row the screen shows: "Parent Management" is the parent's bank page under that title.
    const std::string shown = row.title == "Parent Management" ? "Parent Bank" : row.title;
    ASSERT_TRUE(ScreenTableHost::builderOf(shown));
    engine::Node* screen = open(row);
    ASSERT_TRUE(screen);
    // The splash runs first, before any title is set.
    if (row.title != "Welcome!") {
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), shown);
    }
    EXPECT_EQ(dynamic_cast<PlaceholderScreen*>(screen), nullptr) << "the real screen, not a placeholder";

    // A framed screen is named after its title, the key its frame reads its style entry under, and
    // that entry resolves in full (the file's values over the defaults).
    if (auto* framed = dynamic_cast<StyleNode*>(screen)) {
        EXPECT_EQ(framed->getName(), shown);
        ASSERT_TRUE(framed->getTopAndBot() && framed->getTopAndBot()->getTopBar());
        StyleConfig config;
        auto style = config.getStyleForScene(shown);
        EXPECT_EQ(style.size(), 8u);
        for (const auto& [attribute, value] : style)
            EXPECT_FALSE(value.empty()) << "style attribute " << attribute;
        // Where the file has an entry of the title's own, the top bar wears its colour.
        if (config.getStyles().Find(shown) != config.getStyles().end()) {
            const engine::Color3B bar = framed->getTopAndBot()->getTopBar()->getColor();
            EXPECT_TRUE(bar == StringTools::getColor3BForString(style[TopBarColor])) << style[TopBarColor];
        }
    }

    // It draws: the frame is not one colour.
    testkit::RenderProbe probe(540, 960, engine::Color4B(0, 0, 0, 0));
    probe.render(*running());
    const engine::Color4B corner = probe.at(270, 480);
    EXPECT_LT(probe.count(corner, 0), 540 * 960) << "the screen draws nothing but one colour";
}

// What a person meets on each screen at 540 by 960: every glyph whole inside its label, no two labels
// over each other, every control inside the window and a finger wide, no text past its card or the
// window.
TEST_P(DemoScreenTable, TheRowsScreenIsLaidOutForAPerson) {
    const ScreenRow row = ScreenTableHost::rows().at(GetParam());
    SCOPED_TRACE(row.title);
    signInFor(row);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(open(row));
    driver.frames(2);

    testkit::LayoutAudit audit(*running(), driver.director().getWinSize());
    for (const auto& fault : audit.faults()) {
        if (allowedLayout(row.title, fault))
            continue;
        ADD_FAILURE() << fault.describe();
    }
}

// Every text on each screen reads on what is drawn around it, in the app's own colours, as the
// screen stands once its way in has settled: 4.5:1 for body text, 3:1 for large text.
TEST_P(DemoScreenTable, TheRowsScreensTextIsReadable) {
    const ScreenRow row = ScreenTableHost::rows().at(GetParam());
    SCOPED_TRACE(row.title);
    std::ifstream styles(testkit::sourceDir() + "/assets/SceneStyles.json");
    writeStyles(std::string(std::istreambuf_iterator<char>(styles), {}));
    signInFor(row);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(open(row));
    // As the pictures show it: a run screen once its lists have slid in; the splash as it opens.
    driver.frames(row.runByTitle ? 90 : 2);

    testkit::RenderProbe probe(540, 960, engine::Color4B(0, 0, 0, 255));
    std::set<std::string> faint;
    auto judge = [&] {
        testkit::LayoutAudit audit(*running(), driver.director().getWinSize());
        audit.checkContrast(probe);
        for (const auto& fault : audit.faults())
            if (fault.kind == testkit::LayoutAudit::Kind::Contrast && !allowedContrast(row.title, fault))
                faint.insert(fault.describe());
    };
    judge();
    if (const char* dir = std::getenv("COINWICK_CONTRAST_SHOTS")) {
        probe.render(*running());
        std::string name;
        for (char c : row.title)
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        probe.save(std::string(dir) + "/" + name + ".png");
    }
    // Once its first-visit tips are closed, what they covered is read too.
    if (!TipManager::getInstance()->getShownTips().empty()) {
        TipManager::getInstance()->clearAllShownTips();
        driver.frames(2);
        judge();
    }
    // What a person opens from the frame's corners: the side menu, then the options menu, each read once
    // it has slid in and closed again before the next.
    if (auto* framed = dynamic_cast<StyleNode*>(shownScreen())) {
        // A screen that moves on by itself (the splash) is kept alive and its menus are left unread.
        const auto keep = framed->self();
        const struct {
            const char* what;
            std::function<void()> toggle;
            std::function<bool()> shown;
        } menus[] = {
            {"side menu", [framed] { framed->openSideMenu(nullptr); },
             [framed] { return framed->getSideMenu() && framed->getSideMenu()->isVisible(); }},
            {"options menu", [framed] { framed->openSettings(nullptr); },
             [framed] { return framed->getSettingsMenu() && framed->getSettingsMenu()->isVisible(); }},
        };
        for (const auto& menu : menus) {
            if (shownScreen() != framed)
                break;
            if (!framed->getSideMenuEnabled() && std::string(menu.what) == "side menu")
                continue;
            menu.toggle();
            driver.frames(60);
            if (!menu.shown())
                continue;  // a screen that keeps this menu shut
            std::set<std::string> seen;
            std::swap(seen, faint);
            judge();
            if (const char* dir = std::getenv("COINWICK_CONTRAST_SHOTS")) {
                probe.render(*running());
                std::string name;
                for (char c : row.title + " " + menu.what)
                    if (std::isalnum(static_cast<unsigned char>(c)))
                        name += c;
                probe.save(std::string(dir) + "/" + name + ".png");
            }
            for (const auto& f : faint) seen.insert(std::string(menu.what) + ": " + f);
            std::swap(seen, faint);
            menu.toggle();
            driver.frames(60);
        }
    }
    for (const auto& fault : faint) ADD_FAILURE() << fault;
}

// What a person opens on a screen by its own controls, each step as a person takes it: "tap:TEXT" taps
// the visible control that reads TEXT (or the first shown of "A|B|..."), "at:X,Y" taps the window point
// X, Y as the pictures show it (from the top left), "hold:X,Y,SECONDS" presses there that long,
// "type:TEXT" types into the field being edited,
// "return" ends the edit, "wait:SECONDS" lets engine time pass, "side menu" and "options menu" open the
// frame's corner menus. Once the last step has settled, every text shown is read and what the steps
// brought up is laid out for a person.
struct Opening {
    const char* title;
    const char* what;
    std::vector<std::string> steps;
    // A window of its own (a tall phone; or 540 by 960 for a text the screen shows from its first
    // frame): what the first frame shows is audited too, not left to the screen table's own audit.
    engine::Size window{};
    // A seed for the draws (0: the system's): a game's track and its picks are the same each run.
    unsigned seed = 0;
};
// The lesson "Setting a Goal" (the only lesson of "Goal Setting"): its video plays to the end before
// the quiz can be taken, and its answers, right and wrong.
const std::vector<std::string> kToTheQuiz = {"tap:Goal Setting", "wait:62", "tap:Take the Quiz!",
                                             "tap:I'm ready!"};
const std::string kRightAnswer =
    "tap:Something you can reach|Remember it|Short-term goal|Many months|Save more each week";
const std::string kWrongAnswer = "tap:Impossible|Lose it|Long-term goal|One day|Save less";
std::vector<std::string> steps(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}
// Maya's savings linked at the demo bank, as far as the bank's list of accounts: its sign-in, its polls
// and its question.
const std::vector<std::string> kToTheBankAccounts = {
    "tap:Maya",       "tap:Link Account", "tap:Continue", "tap:Online banking user name",
    "type:demo.bank", "return",           "tap:Password", "type:Bank1234",
    "return",         "tap:Next",         "wait:1",       "tap:Answer",
    "type:Biscuit",   "return",           "tap:Next",     "wait:1"};
const Opening kOpenings[] = {
    {"Home", "the password gate", {"tap:Jordan"}},
    {"Home",
     "the password gate after a wrong password",
     {"tap:Jordan", "tap:Password", "type:wrong", "return"}},
    {"Bank", "the deposit panel", {"tap:Deposit"}},
    {"Bank", "the withdrawal panel", {"tap:Withdraw"}},
    {"Bank", "the deposit's second step", {"tap:Deposit", "tap:+$5", "tap:Next"}},
    {"Bank", "the withdrawal's second step", {"tap:Withdraw", "tap:+$1", "tap:Next"}},
    {"Bank",
     "the deposit's last step",
     {"tap:Deposit", "tap:+$5", "tap:Next", "tap:Allowance", "tap:Next|Finish"}},
    {"Bank",
     "the withdrawal's last step",
     {"tap:Withdraw", "tap:+$1", "tap:Next", "tap:Toys|Food|Other", "tap:Next|Finish"}},
    {"Dash Deposit", "the bank stop's question", {"wait:3"}},
    {"Dash Deposit", "the bank stop's deposit", {"wait:3", "tap:Yes, save it!", "wait:2"}},
    {"Dash Toll", "the toll question", {"wait:4"}},
    {"Dash Toll", "the toll's answer", {"wait:4", "tap:A"}},
    {"Dash Toll", "the toll's next prompt", {"wait:4", "tap:A", "wait:4"}},
    {"Dash Toll", "the game menu", {"at:24,24"}},
    {"Dash", "the first lap", {"tap:OK", "wait:3"}, {540, 960}, 7},
    {"Dash", "the first lap on a tall phone", {"tap:OK", "wait:3"}, {1080, 2340}, 7},
    {"Dash Toll", "the toll question on a tall phone", {"wait:4"}, {1080, 2340}, 7},
    {"Dash Intro", "the title screen on a tall phone", {}, {1080, 2340}},
    {"Dash Gameover", "the game-over screen on a tall phone", {}, {1080, 2340}},
    {"Closet Store", "the store on a tall phone", {}, {1080, 2340}},
    {"Dig", "the level panel under the help", {"at:508,30", "tap:Help me out!"}},
    {"Dig",
     "the level panel under the help on a tall phone",
     {"at:1014,149", "tap:Help me out!"},
     {1080, 2340}},
    {"Lessons", "the lesson's video", {"tap:Goal Setting", "wait:5"}},
    {"Lessons", "the quiz's way in", {"tap:Goal Setting", "wait:62", "tap:Take the Quiz!"}},
    {"Lessons", "the quiz", kToTheQuiz},
    {"Lessons", "the quiz's right answer", steps(kToTheQuiz, {kRightAnswer})},
    {"Lessons", "the quiz's wrong answer", steps(kToTheQuiz, {kWrongAnswer})},
    {"Lessons", "the quiz's result",
     steps(kToTheQuiz, {kRightAnswer, "at:270,100", kRightAnswer, "at:270,100", kRightAnswer, "at:270,100",
                        kWrongAnswer, "at:270,100", kRightAnswer, "at:270,100"})},
    {"Parent Chores", "the chore assignment panel", {"tap:Assign"}},
    {"Parent Chores", "a submitted chore chosen", {"at:34,509"}},
    {"Parent Chores", "the missed chores", {"tap:Missed"}},
    {"Parent Chores", "the approval question", {"at:34,509", "tap:Approve"}},
    {"Parent Chores", "the denial question", {"at:34,509", "tap:Deny"}},
    {"Parent Chores Management", "the chore assignment panel", {"tap:Assign"}},
    {"Parent Chores Management", "the delete confirmation", {"at:50,260", "tap:Delete"}},
    {"Parent Chores Management", "the chore editor", {"at:50,260", "tap:Edit"}},
    {"Parent Recurring", "the new recurring payment panel", {"tap:New Recurring"}},
    {"Parent Recurring", "the delete confirmation", {"at:499,314"}},
    {"Parent Recurring", "the recurring payment editor", {"at:446,314"}},
    {"Edit Player", "the age picker", {"tap:Middle School"}},
    {"Edit Player", "the birthday picker", {"tap:April, 12"}},
    {"New Player", "the birthday question", {"tap:Nickname*", "type:Zoe", "return", "tap:Get Started!"}},
    {"New Player", "the age picker", {"tap:Age Range?"}},
    {"New Player", "the birthday picker", {"tap:Birthday?"}},
    {"Bank", "the deposit's date picker", {"tap:Deposit", "tap:June 15, 2017"}},
    {"Goals", "the goal editor", {"tap:Edit"}},
    {"Closet Store", "the purchase panel", {"tap:Football Helmet", "tap:Buy it!"}},
    {"Dig", "the game menu", {"at:508,30"}},
    {"Dig", "the game's help", {"at:508,30", "tap:Help me out!"}},
    {"Dig", "the quit question", {"at:508,30", "tap:Quit Level"}},
    {"Candy Factory", "the game menu", {"at:38,740"}},
    {"CF Grab", "the grab's result", {"at:270,720", "wait:2", "at:270,720", "wait:25"}},
    {"Memory Singleplayer", "the game menu", {"at:27,932"}},
    {"Dig Intro", "the story", {"tap:Snoutly, good you're here! We need to discuss your next project. >"}},
    {"Parent Home", "the log-out confirmation", {"options menu", "tap:Log Out"}},
    {"Parent Home", "the credits", {"options menu", "tap:Credits"}},
    {"Parent Home", "the agreements", {"options menu", "tap:Agreements"}},
    {"Home", "the tips", {"at:75,515"}},
    {"Home", "the settings", {"at:33,925"}},
    {"Home", "the help", {"at:495,40"}},
    {"Player Home", "the notifications", {"at:463,308"}},
    {"Player Home", "the help", {"at:33,925"}},
    {"Parent Bank", "a child's accounts", {"tap:Maya"}},
    {"Parent Bank", "the account link", {"tap:Maya", "tap:Link Account"}},
    {"Parent Bank", "the account link's sign-in form", {"tap:Maya", "tap:Link Account", "tap:Continue"}},
    {"Parent Recurring",
     "the new recurring payment's second step",
     {"tap:New Recurring", "tap:Savings", "tap:Next"}},
    {"Village", "the site menu", {"at:270,430"}},
    {"Village", "the building index", {"at:270,430", "wait:1", "tap:Index|index"}},
    {"Village", "the game menu", {"at:508,918"}},
    {"Village", "the build prompt", {}, {540, 960}},
    {"Village", "the build prompt on a tall phone", {}, {1080, 2340}},
    {"Village", "the purchase cheque", {"at:270,430", "wait:1", "at:270,626", "wait:1", "at:423,725"}},
    {"Parent Home", "the news", {"at:495,40"}},
    {"Parent Home", "the news, then the help", {"at:495,40", "at:33,925"}},
    {"Parent Home", "the help, then the news", {"at:33,925", "at:495,40"}},
    {"Home", "the player row turned by its end", {"hold:515,210,0.5", "hold:515,210,0.5"}},
    {"Parent Bank", "the bank's accounts", kToTheBankAccounts},
    {"Parent Bank", "a child's linked account",
     steps(kToTheBankAccounts, {"tap:Young Savers", "tap:Sync", "tap:Yes", "wait:2"})},
};

class DemoScreenOpenings : public DemoScreenTable {
  protected:
    // Signs in as the row's screen needs, opens it and lets it settle for 90 frames; false (with a
    // failure) when the row or its screen is not there.
    bool openRow(const std::string& title) {
        const auto row = ScreenTableHost::find(title);
        if (!row) {
            ADD_FAILURE() << "no row " << title;
            return false;
        }
        signInFor(*row);
        if (HasFatalFailure())
            return false;
        if (!open(*row)) {
            ADD_FAILURE() << title << " did not open";
            return false;
        }
        driver.frames(90);
        return true;
    }
    // Takes one step; false (with a failure) when it cannot be taken.
    void take(const std::string& step) {
        const auto colon = step.find(':');
        const std::string verb = step.substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
        if (verb == "tap") {
            const ScreenTexts screen = ScreenTexts::read();
            const ScreenTexts::Text* text = nullptr;
            for (size_t from = 0; !text && from <= arg.size();) {
                const size_t bar = std::min(arg.find('|', from), arg.size());
                text = screen.find(arg.substr(from, bar - from));
                from = bar + 1;
            }
            ASSERT_TRUE(text) << "\"" << arg << "\" is not shown: " << screen.describe();
            touch.tap(text->target);
        } else if (verb == "at") {
            const float x = std::stof(arg), y = std::stof(arg.substr(arg.find(',') + 1));
            touch.tap({x, driver.director().getWinSize().height - y});
        } else if (verb == "hold") {
            const size_t comma = arg.find(','), second = arg.find(',', comma + 1);
            const float x = std::stof(arg), y = std::stof(arg.substr(comma + 1));
            touch.hold({x, driver.director().getWinSize().height - y}, driver,
                       std::stod(arg.substr(second + 1)));
        } else if (verb == "type") {
            keyboard.type(arg);
        } else if (verb == "return") {
            keyboard.pressReturn();
        } else if (verb == "side menu" || verb == "options menu") {
            auto* framed = dynamic_cast<StyleNode*>(shownScreen());
            ASSERT_TRUE(framed) << "no frame to open a menu on";
            if (verb == "side menu")
                framed->openSideMenu(nullptr);
            else
                framed->openSettings(nullptr);
        } else {
            ASSERT_EQ(verb, "wait");
            driver.seconds(std::stod(arg));
        }
        settle(10.0);
        driver.frames(60);
    }
};

TEST_P(DemoScreenOpenings, WhatAPersonOpensOnTheScreenIsReadable) {
    const Opening& opening = kOpenings[GetParam()];
    SCOPED_TRACE(std::string(opening.title) + ": " + opening.what);
    std::ifstream styles(testkit::sourceDir() + "/assets/SceneStyles.json");
    writeStyles(std::string(std::istreambuf_iterator<char>(styles), {}));
    const bool ownWindow = opening.window.width > 0;
    if (ownWindow)
        driver.director().setWinSize(opening.window);
    struct Seeded {
        explicit Seeded(unsigned seed) {
            if (seed)
                engine::Random::setProcessSeed(seed);
        }
        ~Seeded() { engine::Random::clearProcessSeed(); }
    } seeded(opening.seed);
    if (!openRow(opening.title))
        return;
    TipManager::getInstance()->clearAllShownTips();
    driver.frames(2);
    // What the screen's first frame already shows is the screen table's own audit.
    std::set<std::string> before;
    const testkit::LayoutAudit first(*running(), driver.director().getWinSize());
    for (const auto& fault : first.faults())
        if (!ownWindow)
            before.insert(fault.describe());
    const std::string shownFirst = ScreenTexts::read().describe();
    for (const std::string& step : opening.steps) {
        take(step);
        if (HasFatalFailure())
            return;
    }
    if (!opening.steps.empty())
        EXPECT_NE(ScreenTexts::read().describe(), shownFirst) << "the steps opened nothing";
    const engine::Size win = driver.director().getWinSize();
    testkit::RenderProbe probe(int(win.width), int(win.height), engine::Color4B(0, 0, 0, 255));
    testkit::LayoutAudit audit(*running(), driver.director().getWinSize());
    audit.checkContrast(probe);
    if (const char* dir = std::getenv("COINWICK_CONTRAST_SHOTS")) {
        probe.render(*running());
        std::string name;
        for (char c : std::string(opening.title) + opening.what)
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        probe.save(std::string(dir) + "/" + name + ".png");
    }
    for (const auto& fault : audit.faults())
        if (fault.kind == testkit::LayoutAudit::Kind::Contrast && !allowedContrast(opening.title, fault))
            ADD_FAILURE() << fault.describe();
    // The layout of what the steps brought up, as far as it shows: the texts of the screen that a panel
    // covers are not read.
    for (const auto& fault : audit.shownFaults())
        if (!before.count(fault.describe()) && !allowedLayout(opening.title, fault))
            ADD_FAILURE() << fault.describe();
}

// What a person opens over a screen and leaves with the back key, by the steps of the openings above.
struct LeftByBack {
    const char* title;
    const char* what;
    std::vector<std::string> steps;
    bool withTips = false;  // the screen's first-visit tips stay up: they are what is left
};
const LeftByBack kLeftByBack[] = {
    {"Parent Chores", "a handed-in chore's ticket", {"at:200,509"}},
    {"Parent Chores", "the chore assignment panel", {"tap:Assign"}},
    {"Parent Chores", "the weekly report panel", {"tap:PDF"}},
    {"Parent Chores Management", "the chore assignment panel", {"tap:Assign"}},
    {"Home", "the daily fact", {"at:75,515"}},
    {"Home", "the password gate", {"tap:Jordan"}},
    {"Home", "the help", {"at:495,40"}},
    {"Parent Home", "the news", {"at:495,40"}},
    {"Parent Home", "the first-visit tip", {}, true},
    {"Player Home", "the notifications", {"at:463,308"}},
    {"Edit Player", "the age picker", {"tap:Middle School"}},
    {"New Player", "the birthday picker", {"tap:Birthday?"}},
};

class DemoBackKey : public DemoScreenOpenings {};

// The back key closes the front-most thing a person opened, and only that: the screen stays, what the
// steps brought up is gone, and nothing is sent to the service.
TEST_P(DemoBackKey, ClosesWhatWasOpenedAndTheScreenStays) {
    const LeftByBack& c = kLeftByBack[GetParam()];
    SCOPED_TRACE(std::string(c.title) + ": " + c.what);
    if (!openRow(c.title))
        return;
    if (!c.withTips)
        TipManager::getInstance()->clearAllShownTips();
    driver.frames(2);
    engine::Node* screen = shownScreen();
    std::set<std::string> before;
    const ScreenTexts first = ScreenTexts::read();
    if (!c.withTips)
        for (const auto& t : first.texts()) before.insert(t.text);
    for (const std::string& step : c.steps) {
        take(step);
        if (HasFatalFailure())
            return;
    }
    // A panel's own first-visit tips stand in front of it and would take the key first.
    if (!c.withTips)
        TipManager::getInstance()->clearAllShownTips();
    driver.frames(2);
    std::set<std::string> brought;
    if (c.withTips) {
        const auto& tips = TipManager::getInstance()->getShownTips();
        ASSERT_FALSE(tips.empty()) << "no tip on the screen";
        before.clear();
        const ScreenTexts withTip = ScreenTexts::read();
        for (const auto& t : withTip.texts()) before.insert(t.text);
        for (const auto& tip : tips) before.erase(tip->getText());
    }
    const ScreenTexts opened = ScreenTexts::read();
    for (const auto& t : opened.texts())
        if (!before.count(t.text))
            brought.insert(t.text);
    ASSERT_FALSE(brought.empty()) << "the steps opened nothing";
    const size_t sent = answered().size();

    touch.backKey();
    settle(10.0);
    driver.seconds(1.5);
    EXPECT_EQ(shownScreen(), screen) << "the screen stays";
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), c.title);
    EXPECT_FALSE(SceneManager::getOverlayOpen());
    EXPECT_FALSE(SceneManager::getPickerOpen());
    const ScreenTexts after = ScreenTexts::read();
    for (const std::string& text : brought)
        EXPECT_FALSE(after.find(text)) << "\"" << text << "\" still shown";
    const auto actionsNow = answered();
    EXPECT_EQ(actionsNow.size(), sent)
        << "the back key sent " << (actionsNow.empty() ? "" : actionsNow.back());
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, DemoBackKey, testing::Range(size_t(0), std::size(kLeftByBack)),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char c :
                                  std::string(kLeftByBack[info.param].title) + kLeftByBack[info.param].what)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// Edit Player opens on the child's own avatar (the row is keyed by the avatars' names, the child by
// the avatar's id), and "Save Changes!" without a turn of the row sends no avatar.
TEST_F(DemoScreenOpenings, EditPlayerShowsEachChildsOwnAvatarAndAnUntouchedSaveKeepsIt) {
    const struct {
        const char* child;
        const char* avatar;  // the seed's
    } children[] = {{"Maya", "Fox"}, {"Leo", "Panda"}};
    const auto row = ScreenTableHost::find("Edit Player");
    ASSERT_TRUE(row);
    signInFor(*row);
    if (HasFatalFailure())
        return;
    for (const auto& c : children) {
        SCOPED_TRACE(c.child);
        auto player = DataManager::getInstance()->getPlayerDataByName(c.child);
        ASSERT_TRUE(player);
        SceneManager::setCurrentPlayer(player);
        ASSERT_TRUE(open(*row));
        driver.frames(30);
        auto* screen = dynamic_cast<EditPlayerScene*>(shownScreen());
        ASSERT_TRUE(screen && screen->getAvatarRow() && screen->getAvatarRow()->getSelected());
        EXPECT_EQ(screen->getAvatarRow()->getSelected()->getCaption(), c.avatar);
        // What stands in the choice ring is that avatar.
        GenericPagingSelector& avatars = *screen->getAvatarRow();
        const engine::Node* picture = avatars.getSelected()->getChildByName("image");
        ASSERT_TRUE(picture && avatars.getChoiceRing());
        const engine::Rect box = picture->getBoundingBox();
        const engine::Vec2 pictureCentre =
            avatars.getSelected()->convertToWorldSpace({box.getMidX(), box.getMidY()});
        const engine::Vec2 ringCentre = avatars.convertToWorldSpace(avatars.getChoiceRing()->getPosition());
        EXPECT_NEAR(pictureCentre.x, ringCentre.x, 2.f);
        EXPECT_NEAR(pictureCentre.y, ringCentre.y, 2.f);
        const size_t sent = answered().size();
        take("tap:Save Changes!");
        for (int i = 0; i < 100 && SceneManager::getCurrentSceneTitle() != "Player Home"; ++i) {
            driver.seconds(0.1);
            settle(5.0);
        }
        ASSERT_EQ(SceneManager::getCurrentSceneTitle(), "Player Home");
        const auto now = answered();
        ASSERT_GT(now.size(), sent);
        EXPECT_EQ(std::count(now.begin() + long(sent), now.end(), "updateplayer"), 1);
        EXPECT_EQ(DataManager::getInstance()->getPlayerDataByName(c.child)->avatarid, player->avatarid);
    }
}

// The child's register grows by a tap on the word "More" itself, not only on the arrow under it.
TEST_F(DemoScreenOpenings, ATapOnTheWordMoreShowsMoreRows) {
    if (!openRow("Bank"))
        return;
    TipManager::getInstance()->clearAllShownTips();
    driver.frames(2);
    auto rows = [this] {
        int n = 0;
        auto visit = [&](const auto& self, const engine::Node& node) -> void {
            n += dynamic_cast<const TransLineItem*>(&node) != nullptr;
            for (const auto& child : node.getChildren()) self(self, *child);
        };
        visit(visit, *running());
        return n;
    };
    const int first = rows();
    const ScreenTexts shown = ScreenTexts::read();
    const ScreenTexts::Text* more = shown.find("More");
    ASSERT_TRUE(more) << shown.describe();
    touch.tap({more->box.getMidX(), more->box.getMidY()});
    settle(10.0);
    driver.frames(30);
    EXPECT_GT(rows(), first);
}

INSTANTIATE_TEST_SUITE_P(EveryOpening, DemoScreenOpenings, testing::Range(size_t(0), std::size(kOpenings)),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char c :
                                  std::string(kOpenings[info.param].title) + kOpenings[info.param].what)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// Texts that once showed a slip, each as its screen shows it now to the demo family: the words
// shown, and the slip they had gone.
struct MendedText {
    const char* title;
    std::vector<std::string> steps;
    const char* shown;
    const char* slip;
};

const MendedText kMendedTexts[] = {
    {"Parent Home",
     {"options menu", "tap:Agreements"},
     "Below are links to the agreements currently in effect for users of Marlow.",
     "Marlow.."},
    {"Edit Player",
     {},
     "Note: Nickname must be at least 1 character and may not contain any non-alphanumeric characters",
     "1 characters"},
    {"Parent Home", {"options menu", "tap:Help"}, "without the hassle of cash", "hassel"},
    {"Parent Home", {"options menu", "tap:Help"}, "You can manage your family", "manager your"},
    {"Parent Home", {"options menu", "tap:Help"}, "have access to Snoutly's closet and store.", "Snoutly' "},
};

class DemoMendedTexts : public DemoScreenOpenings {};

TEST_P(DemoMendedTexts, TheScreenShowsTheMendedWords) {
    const MendedText& c = kMendedTexts[GetParam()];
    SCOPED_TRACE(std::string(c.title) + ": " + c.shown);
    if (!openRow(c.title))
        return;
    TipManager::getInstance()->clearAllShownTips();
    for (const std::string& step : c.steps) {
        take(step);
        if (HasFatalFailure())
            return;
    }
    const std::string shown = ScreenTexts::read().describe();
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.slip), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(EveryMendedText, DemoMendedTexts,
                         testing::Range(size_t(0), std::size(kMendedTexts)));

std::vector<size_t> everyRowButTheEmptyOne() {
    testkit::installScreenTable();
    std::vector<size_t> indices;
    const auto& rows = ScreenTableHost::rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].opensNothing)
            indices.push_back(i);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(EveryTitle, DemoScreenTable, testing::ValuesIn(everyRowButTheEmptyOne()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             const std::string title = ScreenTableHost::rows().at(info.param).title;
                             for (char c : title)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace
