// The village chooser: its names, founding and deleting through the real data manager against the
// loopback service, the naming checks typed on the keyboard, the time of day, leaving and the back key.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <map>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "api/LoginData.h"
#include "core/LoadingBar.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameDraws.h"
#include "games/kit/GameMenu.h"
#include "games/kit/MagicHand.h"
#include "games/village/SVGull.h"
#include "games/village/SVMain.h"
#include "games/village/SVSelector.h"
#include "games/village/SVSite.h"
#include "games/village/SVSiteMenu.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/KeyboardInjector.h"
#include "support/LayoutAudit.h"
#include "support/LogCapture.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/SceneTree.h"
#include "support/TestScreens.h"
#include "support/TouchInjector.h"
#include "tests/games/village/VillageParts.h"
#include "tests/games/village/VillageRows.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"

using namespace engine;
using datakit::describe;
using datakit::Queued;

namespace {

// Blue marks a free slot, which reads "New Village", and brown a slot with a village of its own.
const Color4B kBlue(0, 95, 140, 255);
const Color4B kBrown(104, 52, 23, 255);

// Drives the real chooser with taps and typing. Two things move separately: settle() sends the
// queued rows, and the driver runs frames and so the chooser's timers. Tests advance one without
// the other to see what the chooser waits for.
class VillageSelector : public datakit::SaveActionsFixture {
  protected:
    void SetUp() override {
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        SaveActionsFixture::SetUp();
        // The real pictures are needed, since the tests measure planks, the background's width and
        // the drawn text.
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        audio = std::make_shared<RecordingAudio>();
        // The audio installed before is kept so TearDown can put it back; the recorder only notes
        // file names, which played() and the music checks read.
        oldAudio = Audio::install(audio);
        driver.director().setWinSize({540, 960});
        driver.runEmptyScene();
        edition(false);
        service.on("updategamedata", R"({"status":"success"})");
        for (const char* title : {"Village", "Games"})
            testkit::setScreenBuilder(title, [this, title] {
                ++built[title];
                return Scene::create(std::string("built:") + title);
            });
        choose(amy);
    }
    void TearDown() override {
        Audio::install(oldAudio);
        SoundManager::resetForTests();
        SaveActionsFixture::TearDown();
        SceneManagerTestPeer::reset();
    }
    // The owner type decides which background the chooser takes, so this has to be called before
    // open().
    void edition(bool creditUnion) {
        auto login = std::make_shared<LoginData>();
        login->ownertype = creditUnion ? "Credit Union" : "Bank";
        SceneManager::setCurrentLogin(login);
        SceneManager::noteSceneRunning(true);
    }
    void putPoints() {
        dm->apply([&](DataModel& m) {
            auto datum = std::make_shared<GameData>();
            datum->gameid = "SnoutlyPoints";
            datum->name = "SnoutlyPoints";
            datum->value = "0";
            m.gameData.push_back(datum);
        });
    }
    // The data manager and the scene manager each hold a current player. Both are set together,
    // also to null, so that they cannot disagree in a test.
    void choose(const std::shared_ptr<PlayerData>& player) {
        setCurrent(player);
        SceneManager::setCurrentPlayer(player);
    }
    // Adds to the loaded data, unlike the function of the same name in the save data tests, which
    // replaces it. A test that needs a clean start clears gameData first.
    void rows(const std::vector<std::pair<std::string, std::string>>& pairs) {
        dm->apply([&](DataModel& m) {
            for (const auto& [key, value] : pairs) {
                auto datum = std::make_shared<GameData>();
                datum->gameid = "Village";
                datum->name = key;
                datum->value = value;
                m.gameData.push_back(datum);
            }
        });
    }
    // The chooser reads its names while it is built, so a test that changes rows or settings opens
    // it again. `selector` then points to the new one, or is null if the scene has no chooser as
    // its first child.
    SVSelector* open() {
        auto scene = SVSelector::scene();
        driver.director().replaceScene(scene);
        driver.frame();
        selector = scene->getChildren().empty()
                       ? nullptr
                       : dynamic_cast<SVSelector*>(scene->getChildren().front().get());
        return selector;
    }
    // A real touch at the node's centre instead of a call to its callback, so the tap passes
    // through the same handling as a finger's.
    void press(Node* node) { touch.tap(testkit::TouchInjector::centreOf(*node)); }
    void pressSlot(int slot) { press(selector->getSlotButton(slot)); }
    // Opens the naming step of a free slot and types the name, ending with the return key.
    void name(int slot, const std::string& text) {
        // A failed ASSERT in this helper ends the helper only, and the calling test goes on. The
        // return key itself submits the name; the yes button is not needed.
        pressSlot(slot);
        ASSERT_TRUE(selector->getEditBox()->isVisible());
        press(selector->getEditBox());
        ASSERT_TRUE(keyboard.isOpen());
        keyboard.type(text);
        keyboard.pressReturn();
    }
    villagetest::Rows saved() const { return villagetest::savedRows(service); }
    static villagetest::Rows slotRows(const std::string& player, int slot, const std::string& name) {
        return villagetest::slotRows(player, slot, name);
    }
    // Counts since SetUp, not since the last step: each equal file name adds 1, and the list is
    // not emptied in between.
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& file : audio->effectFiles()) n += file == sound;
        return n;
    }
    std::vector<std::string> shownNames() const {
        return {selector->getNameLabel(1)->getString(), selector->getNameLabel(2)->getString(),
                selector->getNameLabel(3)->getString()};
    }

    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    testkit::KeyboardInjector keyboard;
    std::shared_ptr<RecordingAudio> audio;
    std::shared_ptr<Audio> oldAudio;
    std::map<std::string, int> built;
    SVSelector* selector = nullptr;
};

// First with nothing stored, then with the older list and one row over it. Delta replaces Beta in
// slot 2, and as no slot is left free all three labels turn brown.
TEST_F(VillageSelector, NamesFromTheOlderListAndTheRowsInTheirColours) {
    ASSERT_TRUE(open());
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"New Village", "New Village", "New Village"}));
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(selector->getNameLabel(slot)->getTextColor(), kBlue);

    Settings::shared()->setString("SVVillageNames", "Alpha*Beta*Gamma*");
    rows({{"V2Name", "Delta"}});
    ASSERT_TRUE(open());
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Alpha", "Delta", "Gamma"}));
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(selector->getNameLabel(slot)->getTextColor(), kBrown);
}

// Each name stands on its plank's face, clear of its edges: "New Village" and short names at their
// size, and a name as long as the naming allows (sixteen wide letters) shrunk to fit.
TEST_F(VillageSelector, EachNameStandsWholeOnItsPlank) {
    // Sixteen is the edit box's limit and W is a very wide letter, so slot 2 holds about the
    // widest name a player can type.
    Settings::shared()->setString("SVVillageNames", "Alpha*WWWWWWWWWWWWWWWW*New Village*");
    ASSERT_TRUE(open());
    for (int slot = 1; slot <= 3; ++slot) {
        Label* label = selector->getNameLabel(slot);
        SCOPED_TRACE(label->getString());
        MenuItemImage* plank = selector->getSlotButton(slot);
        // The plank's corners go through its own transform, so the comparison with the text is in
        // window points whatever the scale of its parents.
        const Vec2 low = plank->convertToWorldSpace({0, 0});
        const Vec2 high =
            plank->convertToWorldSpace({plank->getContentSize().width, plank->getContentSize().height});
        const Rect ink = testkit::LayoutAudit::inkBox(*label);
        // An empty box could slip through the edge checks below, so there must be some ink first.
        ASSERT_GT(ink.size.width, 0.f);
        EXPECT_GE(ink.getMinX(), low.x + 2);
        EXPECT_LE(ink.getMaxX(), high.x - 2);
        EXPECT_GE(ink.getMinY(), low.y + 2) << "not sunk to the plank's bottom edge";
        EXPECT_LE(ink.getMaxY(), high.y - 2);
        // The middle may be off by 15% of the plank's height: 9 points on a plank 60 high.
        EXPECT_NEAR(ink.getMidY(), (low.y + high.y) / 2, 0.15f * (high.y - low.y)) << "about its middle";
    }
    // Fitting changes the drawn size and leaves the asked size alone, so equal values mean "not
    // shrunk", as in slot 3, and a smaller drawn size means the name was fitted, as in slot 2.
    EXPECT_EQ(selector->getNameLabel(3)->getDrawnFontSize(), selector->getNameLabel(3)->getFontSize());
    EXPECT_LT(selector->getNameLabel(2)->getDrawnFontSize(), selector->getNameLabel(2)->getFontSize());
}

// Typing the name queues the rows and marks the chooser as leaving at once; the scene changes only
// after the queue has been sent.
TEST_F(VillageSelector, FoundingSavesTwelveRowsThenOpensTheVillageOnce) {
    ASSERT_TRUE(open());
    name(2, "Pig Town");
    EXPECT_TRUE(selector->isLeaving());
    EXPECT_EQ(SceneManager::getVillage(), "Pig Town");
    EXPECT_EQ(barTasks(), 12);
    std::vector<Queued> expected;
    // slotRows has the same four fields in the same order as the action's parameters, so one list
    // checks both the queue before sending and the requests after it.
    for (const auto& row : slotRows("Amy", 2, "Pig Town")) expected.push_back({"updateGame", row, 1});
    EXPECT_EQ(describe(dm->getActionQueue()), expected);
    EXPECT_EQ(played("coinpickup.wav"), 1);

    // The play scene waits for the rows.
    driver.seconds(0.5);
    EXPECT_EQ(built["Village"], 0);
    // The half second before this ran frames without sending, and nothing opened. Now the queue
    // empties, and the chooser notices it within the next quarter second.
    settle();
    EXPECT_EQ(saved(), slotRows("Amy", 2, "Pig Town"));
    driver.seconds(0.25);
    EXPECT_EQ(built["Village"], 1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Village");
    // A second more of frames shows that the check for the empty queue has stopped; if it ran on,
    // the count would rise again.
    driver.seconds(1);
    EXPECT_EQ(built["Village"], 1);
}

// The chooser itself has to clear up after a refused write: it shows the service's message, drops
// the remaining rows and takes the data manager out of its error state, so that the player can try
// again.
TEST_F(VillageSelector, AFailedFoundingSaysSoFreesTheQueueAndCanBeTriedAgain) {
    service.on("updategamedata", R"({"status":"error","message":"Village not saved","code":"G9"})");
    ASSERT_TRUE(open());
    name(1, "Pig Town");
    settle();
    // Still in error here, as no frame has run since the reply. The quarter second that follows
    // lets the chooser see it.
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
    driver.seconds(0.25);
    EXPECT_EQ(built["Village"], 0);
    EXPECT_FALSE(selector->isLeaving());
    auto* message = dynamic_cast<Label*>(selector->getChildByName(SVSelector::kErrorName));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getString(), "Village not saved");
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_NE(dm->getManagerState(), DataManager::kError);
    ASSERT_TRUE(testkit::findFirst<LoadingBar>(*dm));
    EXPECT_FALSE(testkit::findFirst<LoadingBar>(*dm)->isVisible());
    EXPECT_TRUE(selector->getEditBox()->isEnabled());
    // Only the one failed request went out: the rest of the founding was dropped.
    EXPECT_EQ(saved().size(), 1u);
    // Another save queued now is not held behind the failure.
    dm->queueDataAction(DM_ACTION(updateGame), {"Amy", "SnoutlyPoints", "SnoutlyPoints", "5"}, 2);
    // The service still answers with the error, so what is shown is that the save gets its turn
    // and leaves the queue, not that it was stored.
    settle();
    EXPECT_TRUE(dm->getActionQueueEmpty());
    driver.seconds(4);
    EXPECT_FALSE(selector->getChildByName(SVSelector::kErrorName));

    service.on("updategamedata", R"({"status":"success"})");
    service.clearRequests();
    // The typed name is still in the box, so yes alone repeats the founding. All twelve rows go
    // out again, the refused one included; the requests were cleared to count from zero.
    press(selector->getNamingYes());
    EXPECT_TRUE(selector->isLeaving());
    settle();
    EXPECT_EQ(saved(), slotRows("Amy", 1, "Pig Town"));
    driver.seconds(0.25);
    EXPECT_EQ(built["Village"], 1);
}

// Delete mode changes what a tap on a slot does: a named slot asks for confirmation, a free one
// only clicks. Nothing is queued until yes is pressed.
TEST_F(VillageSelector, DeletingWritesThirteenRowsAndFreesTheSlot) {
    rows({{"V1Name", "Alpha"}});
    ASSERT_TRUE(open());
    press(selector->getDeleteToggle());
    EXPECT_TRUE(selector->isDeleteMode());
    EXPECT_EQ(played("drip.wav"), 1);
    EXPECT_EQ(selector->getDeleteToggle()->getSelectedIndex(), 1u);

    // A free slot in delete mode only clicks.
    pressSlot(2);
    EXPECT_EQ(played("menuclickv3.mp3"), 1);
    EXPECT_FALSE(selector->getConfirmText()->isVisible());

    pressSlot(1);
    EXPECT_TRUE(selector->getConfirmText()->isVisible());
    EXPECT_TRUE(selector->getConfirmBackground()->isVisible());
    EXPECT_TRUE(selector->getConfirmMenu()->isVisible());
    // No closes it again; yes deletes.
    press(selector->getConfirmNo());
    EXPECT_FALSE(selector->getConfirmText()->isVisible());
    // The no button closed the question but left delete mode on, so this tap asks again instead of
    // opening the village.
    pressSlot(1);
    press(selector->getConfirmYes());
    EXPECT_EQ(played("laser1.wav"), 1);
    EXPECT_FALSE(selector->getConfirmMenu()->isVisible());
    EXPECT_FALSE(selector->isLeaving());
    // The label changes right after yes, before a single row has been sent.
    EXPECT_EQ(selector->getNameLabel(1)->getString(), "New Village");
    EXPECT_EQ(selector->getNameLabel(1)->getTextColor(), kBlue);
    // The bar stands at 12 while 13 items are queued: the name, ten plots, the date and then the
    // name once more.
    EXPECT_EQ(barTasks(), 12);
    EXPECT_EQ(dm->getActionQueue().size(), 13u);
    settle();
    auto expected = slotRows("Amy", 1, "Alpha");
    expected.push_back({"Amy", "Village", "V1Name", "New Village"});
    EXPECT_EQ(saved(), expected);
    // The poll ends without opening anything, even with delete mode switched off meanwhile.
    press(selector->getDeleteToggle());
    driver.seconds(0.5);
    EXPECT_FALSE(selector->isScheduled(SVSelector::kPollKey));
    EXPECT_EQ(built["Village"], 0);
    EXPECT_EQ(dm->getGameDataByGameAndKey("Village", "V1Name"), "New Village");
}

// Unwanted characters are dropped before the other checks, so "%%^^" counts as no name and
// "Pig%Town<>" is stored as "PigTown". The comparison with the other slots minds case: "Delta" is
// refused beside Delta, "delta" is accepted.
TEST_F(VillageSelector, TheNamingChecks) {
    struct Case {
        const char* what;
        int slot;
        std::string typed;
        const char* refusal;  // nullptr: founded
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"nothing typed", 1, "", "Must enter a name!", ""},
        {"the free slot's text", 1, "New Village", "Must enter a name!", ""},
        {"only characters that are dropped", 1, "%%^^", "Must enter a name!", ""},
        {"another slot's name", 1, "Delta", "Name must be unique!", ""},
        {"another slot's name in other case", 1, "delta", nullptr, "delta"},
        {"dropped characters are gone", 1, "Pig%Town<>", nullptr, "PigTown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A founded case leaves its twelve items unsent, so without this the next one would count
        // 24. The data is cleared as well because rows() only adds.
        dm->clearActionQueue();
        dm->apply([](DataModel& m) { m.gameData.clear(); });
        rows({{"V2Name", "Delta"}, {"V3Name", "Gamma"}});
        ASSERT_TRUE(open());
        name(c.slot, c.typed);
        auto* box = selector->getEditBox();
        if (c.refusal) {
            // The refusal is written as the placeholder, which shows only in an empty box; that is
            // why the typed text has to go too.
            EXPECT_EQ(box->getPlaceHolder(), c.refusal);
            EXPECT_EQ(box->getText(), "");
            EXPECT_TRUE(box->isEnabled());
            EXPECT_FALSE(selector->isLeaving());
            EXPECT_TRUE(dm->getActionQueueEmpty());
        } else {
            EXPECT_TRUE(selector->isLeaving());
            auto queue = dm->getActionQueue();
            // The size is checked first because front() needs an item. The first item is the name
            // row, and its parameters are player, game, key and value, so index 3 is the stored
            // name.
            ASSERT_EQ(queue.size(), 12u);
            EXPECT_EQ(queue.front().params[3], c.stored);
            EXPECT_EQ(SceneManager::getVillage(), c.stored);
        }
    }
}

// Once slot 2 is back to "New Village" the uniqueness check no longer finds Beta there, and slot 1
// may take it.
TEST_F(VillageSelector, ADeletedNameIsFreeForAnotherSlot) {
    rows({{"V2Name", "Beta"}});
    ASSERT_TRUE(open());
    press(selector->getDeleteToggle());
    pressSlot(2);
    press(selector->getConfirmYes());
    // The thirteen rows of the delete have to be gone before the founding, or the final count
    // would be 25 instead of 12.
    settle();
    driver.seconds(0.25);
    // Delete mode must be off again: in it, a tap on the free slot would click and not open the
    // naming step.
    press(selector->getDeleteToggle());
    name(1, "Beta");
    EXPECT_TRUE(selector->isLeaving());
    EXPECT_EQ(dm->getActionQueue().size(), 12u);
}

// The naming step swaps the delete menu for the box with its yes and no, and the no button swaps
// them back without leaving.
TEST_F(VillageSelector, TheNamingStepAndTheLongNameFont) {
    ASSERT_TRUE(open());
    auto* box = selector->getEditBox();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getMaxLength(), 16);
    EXPECT_EQ(box->getInputFlag(), EditBox::InputFlag::INITIAL_CAPS_WORD);
    EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::GO);
    EXPECT_EQ(box->getPlaceHolder(), "Village Name");
    EXPECT_EQ(box->getFontSize(), 28.f);  // 1.75 u / 3, whole points
    pressSlot(3);
    EXPECT_EQ(selector->getSelectedSlot(), 3);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(selector->getNamingMenu()->isVisible());
    EXPECT_FALSE(selector->getDeleteMenu()->isVisible());
    // No goes back to the slots.
    press(selector->getNamingNo());
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(selector->getNamingMenu()->isVisible());
    EXPECT_TRUE(selector->getDeleteMenu()->isVisible());
    EXPECT_FALSE(selector->isLeaving());

    // Sixteen characters never pass 18 bytes; without the limit a longer name takes the small font.
    box->setMaxLength(0);
    // Nineteen letters, one more than 18 bytes, which the box's usual limit would not let through.
    // 0.3 of 84 is 25.2, used as 25 whole points.
    name(3, "Abcdefghijklmnopqrs");
    EXPECT_EQ(box->getFontName(), "fonts/Roboto-Regular.ttf");
    EXPECT_EQ(box->getFontSize(), 25.f);  // 0.3 of the box's 84-point height
    EXPECT_TRUE(selector->isLeaving());
}

// Opening an existing village queues no rows, so only the short delay stands between the tap and
// the play scene.
TEST_F(VillageSelector, ANamedSlotOpensItsVillageAfterAFifthOfASecond) {
    rows({{"V3Name", "Gamma"}});
    ASSERT_TRUE(open());
    pressSlot(3);
    EXPECT_TRUE(selector->isLeaving());
    EXPECT_EQ(SceneManager::getVillage(), "Gamma");
    pressSlot(1);  // ignored while leaving
    EXPECT_FALSE(selector->getEditBox()->isVisible());
    EXPECT_EQ(built["Village"], 0);
    driver.seconds(0.25);
    EXPECT_EQ(built["Village"], 1);
    EXPECT_EQ(saved().size(), 0u);
}

TEST_F(VillageSelector, BackButtonBackKeyAndNoPlayer) {
    ASSERT_TRUE(open());
    press(selector->getBackButton());
    EXPECT_EQ(built["Games"], 1);
    EXPECT_TRUE(selector->isLeaving());
    // A second press while leaving is ignored, so the games scene is not built twice.
    press(selector->getBackButton());
    EXPECT_EQ(built["Games"], 1);

    // The back key works while leaving, but not during a transition.
    ASSERT_TRUE(open());
    // The chooser just opened was built without this row, so it is opened once more to show Alpha
    // in slot 1.
    rows({{"V1Name", "Alpha"}});
    ASSERT_TRUE(open());
    pressSlot(1);
    ASSERT_TRUE(selector->isLeaving());
    // Captures from here to the end of the test, which lets the missing player's message further
    // down be checked with the same object.
    testkit::LogCapture logs;
    SceneManager::setIsTransition(true);
    touch.backKey();
    EXPECT_FALSE(logs.contains("Back key pressed"));
    SceneManager::setIsTransition(false);
    touch.backKey();
    EXPECT_TRUE(logs.contains("Back key pressed"));

    // Without a player nothing is written and the chooser goes back to the games.
    choose(nullptr);
    // The back button above already built "Games" once; from here the counts start at zero, giving
    // 1 after the refused founding and 2 after the refused deletion.
    built.clear();
    ASSERT_TRUE(open());
    name(2, "Nobody's");
    // Only updateGame items are looked for, since the queue may hold other actions.
    for (const auto& item : dm->getActionQueue()) EXPECT_NE(item.action.name(), "updateGame");
    EXPECT_EQ(built["Games"], 1);
    EXPECT_TRUE(logs.contains("no player to found the village"));
    // Nor a deletion: the slot keeps its name.
    rows({{"V1Name", "Alpha"}});
    ASSERT_TRUE(open());
    press(selector->getDeleteToggle());
    pressSlot(1);
    press(selector->getConfirmYes());
    for (const auto& item : dm->getActionQueue()) EXPECT_NE(item.action.name(), "updateGame");
    // The label is left alone when the deletion cannot be queued, so the screen still agrees with
    // the row.
    EXPECT_EQ(selector->getNameLabel(1)->getString(), "Alpha");
    EXPECT_EQ(built["Games"], 2);
}

// The four times lie on both sides of the two borders: day begins at 7:00 and night at 18:00. Two
// cases use each edition, so all four pictures are met.
TEST_F(VillageSelector, TimeOfDayMusicAndTheBackgroundByEdition) {
    struct Case {
        int hour, minute;
        bool creditUnion;
        const char* time;
        const char* music;
        const char* picture;
    };
    const Case cases[] = {
        {6, 59, false, "night", "Dirt Rhodes.mp3", "SVmovingBGNIGHT.png"},
        {7, 0, false, "day", "Ambler.mp3", "SVmovingBG.png"},
        {17, 59, true, "day", "Ambler.mp3", "SVmovingBGCU.png"},
        {18, 0, true, "night", "Dirt Rhodes.mp3", "SVmovingBGNIGHTCU.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        today.set(2026, 12, 23);
        // The offset counts from noon: for 6:59 it is -6 * 3600 + 59 * 60 = -18060 seconds, five
        // hours and one minute before twelve.
        today.advanceSeconds((c.hour - 12) * 3600 + c.minute * 60);
        edition(c.creditUnion);
        ASSERT_TRUE(open());
        EXPECT_EQ(selector->getTimeOfDay(), c.time);
        EXPECT_EQ(SceneManager::getDayorNight(), c.time);
        EXPECT_EQ(audio->musicFile(), c.music);
        auto* bg = selector->getBackground();
        // The cache hands out one texture for one file, so comparing pointers tells which picture
        // is shown.
        EXPECT_EQ(bg->getTexture(), TextureCache::getInstance().addImage(c.picture));
        EXPECT_FLOAT_EQ(bg->getContentSize().height * bg->getScaleY(), 960.f);
    }
    // The pan: out by d, back, out the other way and back in four 13 s moves, every 52 s.
    auto* bg = selector->getBackground();
    // Half of the width that doesn't fit, as a negative number. A picture drawn 1640 wide gives d
    // = -550: its centre moves from 270 to -280, where its right edge is just at 540, so the pan
    // goes as far as it can without a gap.
    const float d = (540.f - bg->getContentSize().width * bg->getScaleX()) / 2;
    ASSERT_LT(d, -500.f);
    EXPECT_NEAR(bg->getPositionX(), 270.f, 1.f);
    // The positions at the end of each 13 second move, for two whole rounds.
    const float at[] = {270.f + d, 270.f, 270.f - d, 270.f, 270.f + d, 270.f, 270.f - d, 270.f};
    for (float x : at) {
        driver.seconds(13);
        EXPECT_NEAR(bg->getPositionX(), x, 2.f);  // within two frames
    }
    // No drift after many cycles.
    driver.seconds(52 * 20);
    EXPECT_NEAR(bg->getPositionX(), 270.f, 2.f);
}

// In the chooser the birds run on the timer named kSelMoveKey and not on kMoveKey, so exactly one
// of the two may be scheduled.
TEST_F(VillageSelector, TheBirdsFlyBackAndForthAcrossTheTop) {
    ASSERT_TRUE(open());
    auto* gull = selector->getGull();
    ASSERT_TRUE(gull);
    EXPECT_EQ(gull->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(gull->getScale(), 0.25f * 540 / 219);
    EXPECT_FALSE(gull->isScheduled(SVGull::kMoveKey));
    EXPECT_TRUE(gull->isScheduled(SVGull::kSelMoveKey));
    auto* flock = gull->getFlock();
    EXPECT_NEAR(flock->getPositionY(), 0.8f * 960, 0.5f);
    driver.seconds(10);
    // 1.4 * 540 = 756 is past the right edge, and 13 seconds later -0.4 * 540 = -216 is past the
    // left one. The flock turns out of sight at both ends, at the same height of 768.
    EXPECT_NEAR(flock->getPositionX(), 1.4f * 540, 0.5f);
    driver.seconds(13);
    EXPECT_NEAR(flock->getPositionX(), -0.4f * 540, 0.5f);
    EXPECT_NEAR(flock->getPositionY(), 0.8f * 960, 0.5f);
}

// A new player's road: found a village, play its tutorial to the mayor's house, leave it, open it again
// from its slot and delete it; every step by taps, typing and a drawn signature.
TEST_F(VillageSelector, ANewPlayerFoundsPlaysLeavesAndDeletesAVillage) {
    // Each draw gives its lowest value, so the game runs the same way every time. The replacement
    // applies beyond this test's objects, so the last line takes it out again.
    GameDraws::replace([](int low, int) { return low; });
    // The real play scene takes the place of the fixture's empty one and is still counted.
    testkit::setScreenBuilder("Village", [this] {
        ++built["Village"];
        return SVMain::scene();
    });
    testkit::setScreenBuilder(SVSelector::kTitle, [] { return SVSelector::scene(); });
    putPoints();
    // The first child of the running scene, or null if there is none yet; the casts below then
    // tell which screen it is.
    auto shown = [this]() -> Node* {
        auto scene = driver.director().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    };
    auto showSelector = [&] {
        // Waits up to five seconds for the chooser. If it doesn't come, the cast leaves `selector`
        // null, which is why callers assert it before going on.
        EXPECT_TRUE(driver.until([&] { return dynamic_cast<SVSelector*>(shown()) != nullptr; }, 5));
        selector = dynamic_cast<SVSelector*>(shown());
        driver.seconds(0.3);
    };
    // Sending and frames alternate in steps of a tenth of a second, because each waits for the
    // other: the chooser's timer looks for an empty queue, and the scene it opens may queue more.
    // 1.5 seconds are 15 such rounds.
    auto wait = [&](double seconds) {
        for (int i = 0; i < int(seconds * 10); ++i) {
            settle();
            driver.seconds(0.1);
        }
    };

    // Goes through the scene manager and the registered builder, as in the app, instead of open().
    SceneManager::runVillageSelector();
    showSelector();
    ASSERT_TRUE(selector);
    name(1, "Pig Town");
    wait(1.5);
    auto* game = dynamic_cast<SVMain*>(shown());
    ASSERT_TRUE(game);
    EXPECT_EQ(villageparts::panel(*game)->getVillageName(), "Pig Town");
    ASSERT_TRUE(villageparts::tutorialHand(*game));

    // The tutorial, followed step by step.
    auto menu = [&] { return dynamic_cast<SVSiteMenu*>(game->getChildByName(SVMain::kImportantMenu)); };
    auto point = [&](size_t i) { return *menu()->getTutorialPoints()[i]; };
    // The pauses before and after give the menus and the hand time to finish moving, so a tap
    // lands on what is in place.
    auto tapAt = [&](const Vec2& at) {
        driver.seconds(0.3);
        touch.tap(at);
        driver.seconds(1.2);
    };
    // Plot 4 is where the tutorial puts the mayor's house, and its row V1Plot4 later decides
    // whether the tutorial starts again.
    tapAt(villageparts::site(*game, 4)->getPosition());
    ASSERT_TRUE(menu());
    tapAt(point(0));
    tapAt(point(1));
    ASSERT_TRUE(menu()->isCheckOpen());
    const Vec2 pad = point(2);
    // The signature is a stroke of 80 points across the pad, in eight steps with frames run
    // between them, so that it arrives as a drag and not as a tap.
    touch.begin(pad - Vec2(40, 0));
    touch.drag(pad + Vec2(40, 0), 8, &driver);
    touch.end();
    driver.seconds(1.6);
    // The hand standing at the next point shows that the signature was taken and the tutorial has
    // moved on.
    EXPECT_NEAR(villageparts::tutorialHand(*game)->getPositionX(), point(3).x, 1.f);
    tapAt(point(3));
    EXPECT_FALSE(villageparts::tutorialHand(*game));
    EXPECT_EQ(villageparts::site(*game, 4)->getName(), "Mayor's House");
    wait(0.5);
    EXPECT_EQ(dm->getGameDataByGameAndKey("Village", "V1Plot4"), "Mayor's House");

    // Leave through the pause menu.
    tapAt(testkit::TouchInjector::centreOf(*villageparts::pauseButton(*game)));
    auto& entries = villageparts::gameMenu(*game)->getButtonMenu()->getChildren();
    // The size is asserted before the last entry, the one that leads back to the chooser, is taken
    // by its index.
    ASSERT_EQ(entries.size(), 5u);
    touch.tap(testkit::TouchInjector::centreOf(*entries[4]));
    wait(1);
    showSelector();
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->getNameLabel(1)->getString(), "Pig Town");
    EXPECT_EQ(selector->getNameLabel(1)->getTextColor(), kBrown);

    // Opened again from its slot: the house stands and no hand shows.
    pressSlot(1);
    wait(1);
    // The first game has been left, so its pointer is replaced before anything is read from the
    // new one.
    game = dynamic_cast<SVMain*>(shown());
    ASSERT_TRUE(game);
    EXPECT_EQ(villageparts::site(*game, 4)->getName(), "Mayor's House");
    // The saved house in plot 4 keeps the tutorial from starting, so there is no hand.
    EXPECT_FALSE(villageparts::tutorialHand(*game));
    // One opening from the founding and one from the slot.
    EXPECT_EQ(built["Village"], 2);

    // Back to the chooser with the back key, and delete it.
    touch.backKey();
    showSelector();
    ASSERT_TRUE(selector);
    press(selector->getDeleteToggle());
    pressSlot(1);
    press(selector->getConfirmYes());
    wait(0.5);
    EXPECT_EQ(selector->getNameLabel(1)->getString(), "New Village");
    EXPECT_EQ(dm->getGameDataByGameAndKey("Village", "V1Name"), "New Village");
    // The delete empties the plots as well as the name, so a village founded here later begins
    // with its tutorial and without the old house.
    EXPECT_EQ(dm->getGameDataByGameAndKey("Village", "V1Plot4"), "No");
    GameDraws::replace(nullptr);
}

}  // namespace
