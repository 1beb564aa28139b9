// The current child's profile: the birthday's display form and its reverse, which changes a save
// sends, and the screen without a current player or avatar.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "screens/home/EditPlayerScene.h"
#include "shell/SceneManager.h"
#include "support/TestScreens.h"
#include "tests/screens/home/FormTestKit.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

using namespace engine;

namespace {

// Drives EditPlayerScene with injected taps and keys and checks what it shows and what its
// updateplayer request carries. The helper here builds a stored profile, and showFor puts it into
// the model and the SceneManager before the screen is built. save then taps the button and lets
// the request finish, after which the tests read the recorded request. An expected field list is
// compared whole, so an extra, missing or reordered field fails as surely as a wrong value.
// Leaving the form is seen by the title of the screen that follows.
std::shared_ptr<PlayerData> child(const std::string& avatar, const std::string& ageRange,
                                  const std::string& birthday = "0000-03-05") {
    auto p = std::make_shared<PlayerData>();
    p->id = "12";
    p->playername = "Ada";
    p->hidden = "False";
    p->avatarid = avatar;
    p->agerange = ageRange;
    p->birthday = birthday;
    return p;
}

class EditPlayerSceneTest : public formkit::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        // Among the screens reached here, "Edit Player" alone gets a builder from this fixture.
        // waitForTitle("Player Home") relies on that destination being a PlaceholderScreen,
        // because shownTitle gives "" for other screen types.
        testkit::setScreenBuilder("Edit Player", [] { return EditPlayerScene::scene(); });
        signIn("Pat");
        service.on("updateplayer", R"({"status":"success"})");
    }
    // The model and the SceneManager each hold the current player, so both get the same object,
    // and they get it before the screen is built. With null the list is left empty and both are
    // told there is no player.
    EditPlayerScene* showFor(std::shared_ptr<PlayerData> player) {
        dm->apply([&](DataModel& m) {
            m.players.clear();
            if (player)
                m.players.push_back(player);
            m.currentPlayer = player;
        });
        SceneManager::setCurrentPlayer(player);
        return show<EditPlayerScene>("Edit Player");
    }
    // The tap's result is not checked here, so callers assert on the number of requests. That lets
    // the same helper serve saves that must send nothing.
    void save(EditPlayerScene& screen) {
        tapButton(*screen.getSaveButton());
        driver.frames(1);
        settle();
    }
    // Drops the fields that identify the action and the account and keeps the rest in the order
    // they were sent. Comparing the result with a vector therefore checks order as well as
    // presence.
    static std::vector<std::string> fieldsBesidesHead(const testkit::RecordedRequest& request) {
        std::vector<std::string> out;
        for (const auto& name : request.fieldNames())
            if (name != "action" && name != "userid" && name != "token" && name != "is_child" &&
                name != "is_parent")
                out.push_back(name);
        return out;
    }
};

TEST_F(EditPlayerSceneTest, TheBirthdayIsShownAsMonthAndDay) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // A month outside 1 to 12 or a day of 0 gives "Not Given", as does an empty string. The year
    // is ignored, "05" loses its leading zero, and a fourth part does no harm: "0000-02-29-1"
    // reads as month 2, day 29.
    const Case cases[] = {
        {"0000-00-00", "Not Given"},     {"0000-03-05", "March, 5"},  {"0000-12-31", "December, 31"},
        {"2009-01-07", "January, 7"},    {"0000-13-01", "Not Given"}, {"0000-00-05", "Not Given"},
        {"0000-04-00", "Not Given"},     {"0000-99-99", "Not Given"}, {"", "Not Given"},
        {"0000-02-29-1", "February, 29"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(EditPlayerScene::convertBirthdayToDisplay(c.stored), c.shown);
    }
    // The button shows it until a new date is picked.
    auto* screen = showFor(child("3", "", "0000-13-01"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBirthdayButton()->getMainButton()->getText(), "Not Given");
    screen = showFor(child("3", "", "0000-10-09"));
    EXPECT_EQ(screen->getBirthdayButton()->getMainButton()->getText(), "October, 9");
    // The child was built with an empty age range, and the button shows the same fallback words as
    // a missing birthday.
    EXPECT_EQ(screen->getAgeButton()->getMainButton()->getText(), "Not Given");
}

TEST_F(EditPlayerSceneTest, TheDisplayFormTurnsBackIntoTheStoredForm) {
    for (int month = 1; month <= 12; ++month) {
        // Days 1 and 9 prove that the zero dropped for display is put back, while 10 and 31 have
        // none to restore. The conversion knows no month lengths: "0000-02-31" must come back
        // unchanged too.
        for (int day : {1, 9, 10, 31}) {
            char stored[32];
            std::snprintf(stored, sizeof stored, "0000-%02d-%02d", month, day);
            SCOPED_TRACE(stored);
            EXPECT_EQ(
                EditPlayerScene::convertBirthdayToNum(EditPlayerScene::convertBirthdayToDisplay(stored)),
                stored);
        }
    }
    // The month's full name must match exactly, including its capital; 0 is the answer for an
    // unknown name.
    EXPECT_EQ(EditPlayerScene::getNumForMonth("March"), 3);
    EXPECT_EQ(EditPlayerScene::getNumForMonth("march"), 0);
    EXPECT_EQ(EditPlayerScene::getNumForMonth("Mar"), 0);
    // Stray commas and spaces in the day part are skipped and the digits around them join: "1,4"
    // becomes 14, and June gives 06.
    EXPECT_EQ(EditPlayerScene::convertBirthdayToNum("June,, 1,4"), "0000-06-14");
}

TEST_F(EditPlayerSceneTest, ASaveSendsOnlyWhatChanged) {
    // Two kinds of "nothing" are used: an empty string means no pick was made on that button, and
    // a null typedName means the nickname box is not opened at all. The pairs in sent are in the
    // order the request must have them.
    struct Case {
        const char* what;
        std::string storedAge;
        const char* pickedAge;  // "" : none picked
        const char* pickedBirthday;
        const char* typedName;  // nullptr: untouched
        std::vector<std::pair<std::string, std::string>> sent;
    };
    // The stored name goes out with each save, and a changed value travels beside it under a
    // "new_" key. With no stored age range the button's "Not Given" differs from the empty string,
    // so it is sent although nobody touched it. Picking the stored value again counts as no
    // change.
    const Case cases[] = {
        {"untouched, no age range stored",
         "",
         "",
         "",
         nullptr,
         {{"playername", "Ada"}, {"new_agerange", "Not Given"}}},
        {"untouched, an age range stored", "Pre-K", "", "", nullptr, {{"playername", "Ada"}}},
        {"the stored age range picked again", "Pre-K", "Pre-K", "", nullptr, {{"playername", "Ada"}}},
        {"the stored birthday picked again", "Pre-K", "", "0000-03-05", nullptr, {{"playername", "Ada"}}},
        {"everything new",
         "Pre-K",
         "Middle School",
         "0000-11-02",
         "Adaline",
         {{"playername", "Ada"},
          {"new_playername", "Adaline"},
          {"new_birthday", "0000-11-02"},
          {"new_agerange", "Middle School"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests of the previous case would otherwise add to the count of one expected below.
        service.clearRequests();
        auto* screen = showFor(child("3", c.storedAge));
        ASSERT_NE(screen, nullptr);
        // The first character of an empty string is the terminating zero, so this skips the pick
        // for "".
        if (*c.pickedAge)
            screen->getAgeButton()->setSelectedOption(c.pickedAge);
        if (*c.pickedBirthday)
            screen->getBirthdayButton()->setSelectedOption(c.pickedBirthday);
        if (c.typedName) {
            EditBox* box = screen->getNicknameBox();
            ASSERT_TRUE(open(box));
            // The box opens holding the stored name, so it is emptied first: three backspaces for
            // "Ada", then "Adaline" is typed.
            keyboard.backspace(int(box->getText().size()));
            typeEach(c.typedName);
            keyboard.pressReturn();
        }
        save(*screen);
        ASSERT_EQ(service.count("updateplayer"), 1u);
        const auto request = service.last("updateplayer");
        std::vector<std::string> names;
        for (const auto& [key, value] : c.sent) {
            names.push_back(key);
            EXPECT_EQ(request.field(key), value) << key;
        }
        // The loop above checks the values; this catches a field that should not have been sent.
        EXPECT_EQ(fieldsBesidesHead(request), names);
        EXPECT_TRUE(waitForTitle("Player Home"));
    }
}

TEST_F(EditPlayerSceneTest, PickersOpenOnTheStoredValuesSoDoneChangesNothing) {
    auto* screen = showFor(child("3", "Middle School", "0000-04-12"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getAgeButton()->getMainButton()->getText(), "Middle School");
    EXPECT_EQ(screen->getBirthdayButton()->getMainButton()->getText(), "April, 12");
    // Each picker is opened and closed without turning it, with time run after both calls so that
    // the outcome has settled before the texts are read again. A picker that opened on its first
    // entry instead of the stored one would change the text here.
    for (GenericPickerButton* field : {screen->getAgeButton(), screen->getBirthdayButton()}) {
        field->openPicker(nullptr);
        driver.seconds(0.6);
        field->closePicker(nullptr);
        driver.seconds(0.3);
    }
    EXPECT_EQ(screen->getAgeButton()->getMainButton()->getText(), "Middle School");
    EXPECT_EQ(screen->getBirthdayButton()->getMainButton()->getText(), "April, 12");
    save(*screen);
    ASSERT_EQ(service.count("updateplayer"), 1u);
    // The name by itself proves that closing the pickers did not mark the age range or the
    // birthday as changed.
    EXPECT_EQ(fieldsBesidesHead(service.last("updateplayer")), std::vector<std::string>{"playername"});
}

TEST_F(EditPlayerSceneTest, ATurnedAvatarIsSentAsItsNumber) {
    auto* screen = showFor(child("3", "Pre-K"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getAvatarRow()->getSelected(), nullptr);
    EXPECT_EQ(screen->getAvatarRow()->getSelected()->getCaption(), "3");
    // Paging left moves to the next higher number, from avatar 3 to avatar 4; the half second lets
    // the row come to rest before the id is read.
    screen->getAvatarRow()->pageLeft();
    driver.seconds(0.5);
    EXPECT_EQ(screen->getAvatarId(), "4");
    tapButton(*screen->getSaveButton());
    // No frame is run between the two taps, so the second arrives while the first save is still
    // under way and must not send another request.
    tapButton(*screen->getSaveButton());  // a double tap
    settle();
    ASSERT_EQ(service.count("updateplayer"), 1u);
    EXPECT_EQ(service.last("updateplayer").field("new_avatarid"), "4");
    EXPECT_TRUE(waitForTitle("Player Home"));
    // The stored child is updated as well as the service, so a later screen shows the new avatar.
    EXPECT_EQ(DataManager::getInstance()->getPlayerDataByName("Ada")->avatarid, "4");
}

TEST_F(EditPlayerSceneTest, AnEmptyAvatarOnlyClicksAndAnEmptyNicknameTurnsTheBoxRed) {
    auto* screen = showFor(child("", "Pre-K"));
    ASSERT_NE(screen, nullptr);
    // The sound is counted before the tap because earlier actions may have played it already; the
    // check is for one more.
    const size_t clicks = effectsPlayed("menuclickv3.mp3");
    save(*screen);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 1);
    EXPECT_EQ(service.count("updateplayer"), 0u);
    // A save refused before sending must not leave the submitting flag up.
    EXPECT_FALSE(screen->getIsSubmitting());

    screen = showFor(child("3", "Pre-K"));
    EditBox* box = screen->getNicknameBox();
    ASSERT_TRUE(open(box));
    // Three backspaces remove "Ada" and leave the box empty, which the save answers with the red
    // colour instead of a request.
    keyboard.backspace(3);
    keyboard.pressReturn();
    save(*screen);
    EXPECT_EQ(box->getColor(), Color3B(224, 32, 39));
    EXPECT_EQ(service.count("updateplayer"), 0u);
}

TEST_F(EditPlayerSceneTest, AFailedSaveKeepsTheFormForAnotherTry) {
    // Answers are handed out in turn: the first save is refused, the second accepted.
    service.onSequence("updateplayer", {R"({"status":"error","message":"Name already in use","code":"D01"})",
                                        R"({"status":"success"})"});
    auto* screen = showFor(child("3", "Pre-K"));
    screen->getAgeButton()->setSelectedOption("Middle School");
    save(*screen);
    EXPECT_FALSE(screen->getIsSubmitting());
    EXPECT_EQ(shownScreen(), screen);
    // The banner shows the app's own wording, not the message in the service's answer.
    EXPECT_EQ(bannerText(screen), "Already in use! Must be unique");
    save(*screen);
    EXPECT_EQ(service.count("updateplayer"), 2u);
    // The range was picked once, before the first save, so the second request proves that the form
    // kept it.
    EXPECT_EQ(service.last("updateplayer").field("new_agerange"), "Middle School");
    EXPECT_TRUE(waitForTitle("Player Home"));
}

TEST_F(EditPlayerSceneTest, WithoutACurrentPlayerOnlyTheFrameIsShown) {
    // With no player the fields are not created, so their getters return null and code using them
    // has to check; the frame's top and bottom still exist.
    auto* screen = showFor(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getAvatarRow(), nullptr);
    EXPECT_EQ(screen->getNicknameBox(), nullptr);
    EXPECT_EQ(screen->getSaveButton(), nullptr);
    EXPECT_NE(screen->getTopAndBot(), nullptr);
}

}  // namespace
