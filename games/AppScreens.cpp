// The screen table: every screen of the app, one row each, with all it takes to run it.
// It sits above every screen and game so that it can name their builders; the shell holds it
// through ScreenTableHost.
#include "games/AppScreens.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api/PlayerData.h"
#include "api/ShellState.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"

#include "games/arcade/CFCoinGrab.h"
#include "games/arcade/CFGelly.h"
#include "games/arcade/CandyFactory.h"
#include "games/arcade/GameScene.h"
#include "games/closet/ClosetScene.h"
#include "games/closet/ClosetStoreScene.h"
#include "games/dash/DashScene.h"
#include "games/dash/ForkScene.h"
#include "games/dash/IntroScene.h"
#include "games/dash/LoseScene.h"
#include "games/dash/WinScene.h"
#include "games/dig/SDIntro.h"
#include "games/dig/SDWorldSelect.h"
#include "games/dig/SnoutlyDig.h"
#include "games/memory/SMGame.h"
#include "games/memory/SMHomeScene.h"
#include "games/memory/SMOnePlayer.h"
#include "games/village/SVMain.h"
#include "games/village/SVSaveData.h"
#include "games/village/SVSelector.h"
#include "screens/bank/BankScene.h"
#include "screens/bank/HistoryScene.h"
#include "screens/chores/ChoresScene.h"
#include "screens/chores/ParentChoresManagementScene.h"
#include "screens/chores/ParentChoresScene.h"
#include "screens/chores/TrashShootOutScene.h"
#include "screens/goals/AchievementManager.h"
#include "screens/goals/AchievementScene.h"
#include "screens/goals/GoalScene.h"
#include "screens/goals/LessonsScene.h"
#include "screens/home/EditParentScene.h"
#include "screens/home/EditPlayerScene.h"
#include "screens/home/HomeScene.h"
#include "screens/home/NewPlayerScene.h"
#include "screens/home/NewUserScene.h"
#include "screens/home/ParentLandingScene.h"
#include "screens/home/PlayerLandingScene.h"
#include "screens/home/ResourcesScene.h"
#include "screens/parent/ParentBankScene.h"
#include "screens/parent/ParentRecurringScene.h"
#include "screens/parent/ReconcileScene.h"
#include "shell/SMGameSettings.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/SoundManager.h"
#include "shell/frame/LostConnectionScene.h"
#include "shell/frame/SplashScene.h"
#include "shell/frame/UnlockScene.h"
#include "ui/widgets/bank/PigPieChart.h"
#include "ui/widgets/host/DroidRateReminder.h"

namespace {

using Section = ScreenRow::Section;
using SectionChange = ScreenRow::SectionChange;
using Switch = ScreenRow::Switch;

// --- What each screen's way in hands over ------------------------------------------------------------

std::string currentPlayerName() {
    // An empty string stands for no current player, so callers need no null test of their own;
    // enterVillage checks for it before making a village name out of it.
    auto player = DataManager::getInstance()->getCurrentPlayer();
    return player ? player->playername : "";
}

// Queues one load per account, in the order given: the history's three accounts make three
// separate actions for the same player.
void queueTransactions(const std::string& player, const std::vector<std::string>& accounts) {
    auto dm = DataManager::getInstance();
    for (const auto& account : accounts)
        dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {player, account}, 1);
}

// The child's hub loads the register the bank screen shows before it opens it: the linked account's
// when there is one, else the savings.
void enterBank() {
    auto dm = DataManager::getInstance();
    auto player = dm->getCurrentPlayer();
    // With no child chosen there is no name or id to load for, and the lines below would read
    // through a null player.
    if (!player)
        return;
    // Both tests must pass: a child with a linked account still gets the savings register while
    // SYNC_ENABLED is off.
    if (!player->syncname.empty() && GlobalConfigs::SYNC_ENABLED) {
        // The balance is asked for by the child's id and the register by the child's name, so both
        // have to come from the same player object.
        dm->queueDataAction(DM_ACTION(loadSyncBalance), {player->id}, 1);
        queueTransactions(player->playername, {"Sync"});
    } else {
        queueTransactions(player->playername, {"Savings"});
    }
}

// The history reads the three accounts' lists as the data manager holds them.
void enterHistory() {
    // The account names are plain strings that pick what is loaded; "Savings" has to be spelled as
    // it is for the bank and the match.
    queueTransactions(currentPlayerName(), {"Spending", "Savings", "Giving"});
}

// The match works on a child of the parent's: its savings register against its linked account.
void enterReconcile() {
    auto dm = DataManager::getInstance();
    // The parent's section may have no current child, so one is picked from the user's shown
    // players: the first in the list.
    auto children = dm->getAllShownPlayersForUser();
    // Calling front() on an empty list is undefined. A parent with no shown children leaves the
    // current player as it was and queues nothing.
    if (children.empty())
        return;
    // The child is made current before anything is queued, so the loads do not start out under
    // another player.
    dm->setCurrentPlayer(children.front());
    queueTransactions(children.front()->playername, {"Savings", "Sync"});
    // A match pays the child points on top of the child's own, saved under the child's name: the
    // child's game data comes in as the child's hub has it. The parent's section otherwise holds the
    // parent's, and the first match would write the parent's points and the reward over the child's.
    dm->queueDataAction(DM_ACTION(loadPlayerHome), {children.front()->id}, 1);
}

// The memory setup hands its games the players' names; the child plays under its own.
void enterMemory(int players) {
    // The list ends up with one name per player: enterMemory(2) gives the child's name and "Player
    // 2", while for 1 the loop below does not run. Numbering starts at 2 because the child is the
    // first player.
    std::vector<std::string> names{currentPlayerName()};
    for (int k = 2; k <= players; ++k) names.push_back("Player " + std::to_string(k));
    SceneManager::setSMSettings(SMGameSettings(players, 18, names));
}

// The village chooser hands over the name of the slot chosen: the child's first founded village, else
// a new one under the child's name in the first slot (nothing is written until the child builds).
void enterVillage() {
    // Slots with an empty name or kFreeName are passed over and the first real name ends the
    // search: kFreeName, "Oak", "Elm" gives "Oak".
    for (const auto& name : SVSaveData::getVillageNames()) {
        if (!name.empty() && name != SVSaveData::kFreeName) {
            SceneManager::setVillage(name);
            return;
        }
    }
    // Reached only when no slot holds a founded village. A child called Sam gets "Sam's Village";
    // with no current child the village setting is left alone, since the name would be just "'s
    // Village".
    const std::string child = currentPlayerName();
    if (!child.empty())
        SceneManager::setVillage(child + "'s Village");
}

// The parent's bank page chooses the child the recurring payments are set for.
void enterRecurring() {
    auto dm = DataManager::getInstance();
    // The first shown child is only a default. A child already being managed is kept, so coming
    // back to the page does not undo a choice, and with no children nothing is set.
    auto children = dm->getAllShownPlayersForUser();
    if (!dm->getManagedPlayer() && !children.empty())
        dm->setManagedPlayer(children.front());
}

// The rows whose way in hands over more than their section's entry.
const std::map<std::string, std::function<void()>>& entries() {
    // A local static is built at the first call and not at program start, so it does not depend on
    // the order in which other files' globals are set up. The keys are row titles and must match
    // those in appScreenRows letter for letter: a key that matches no row is passed over silently.
    // The memory entries are lambdas because enterMemory needs the player count, which an entry
    // without arguments cannot carry.
    static const std::map<std::string, std::function<void()>> table = {
        {"Bank", &enterBank},
        {"PFM", &enterHistory},
        {"Reconcile", &enterReconcile},
        {"Parent Recurring", &enterRecurring},
        {"Memory Singleplayer", [] { enterMemory(1); }},
        {"Memory Multiplayer", [] { enterMemory(2); }},
        {"Village", &enterVillage},
    };
    // Returned by reference without a copy; the static lives until the program ends, so the
    // reference stays valid.
    return table;
}

// The games' arcade starts quiet: every sound and the music stop on the way in.
void quietForGames() {
    SoundManager::stopAllSounds();
    SoundManager::stopMusic();
}

// Coming from the child's home the page turns forward; back from a game or the closet, backward.
Switch gamesEffect(const std::string& leaving) {
    // The comparison is with a row title, so it has to follow if that row is renamed. Leaving
    // "Closet" gives Backward, and so does every title other than this one.
    return leaving == "Player Home" ? Switch::Forward : Switch::Backward;
}

// The bank register and the history both show the spending pie.
ScreenPictures bankPictures() {
    // The first list holds sprite sheets, the second loose picture files. The pie's two pictures
    // are named through PigPieChart's constants, so a new file name there reaches both rows that
    // use this list.
    return ScreenPictures{{"BankSpriteSheet.plist", "PieBubbleSS.plist"},
                          {PigPieChart::kPig, PigPieChart::kFilling}};
}

// The logo the frame of a screen outside the sections shows at its foot.
std::string depositLogo() {
    // Read on each call and not kept, so the logo follows the credit union flag as it stands at
    // that moment.
    return SceneManager::getIsCreditUnion() ? "NCUALogo.png" : "FDIClogo.png";
}

// The tip pop-up and its close mark, shown when a screen's data brings a tip.
ScreenPictures tipPictures() {
    // The braces fill the fields in order, so the empty first list has to stay: without it these
    // names would land among the sprite sheets.
    return ScreenPictures{{}, {"TipPopUpBoxBG.png", "TipPopUpBoxPointer.png", "WhiteXMark.png"}};
}

// The coloured caption boxes of the lists' headings.
ScreenPictures colorLabelPictures() {
    // Added by rows of both the child's and the parent's sections, so a change to these names
    // shows in both.
    return ScreenPictures{{}, {"CW_ColorLabelBG.png", "CW_ColorLabelFG.png"}};
}

// The meters and sliders of the amount pickers.
ScreenPictures meterPictures() {
    // Shared by the goals, the recurring payments and, through parentChoresPictures, both of the
    // parent's chore pages.
    return ScreenPictures{{},
                          {"MeterTopBG.png", "TopMeterContainer.png", "SliderBG.png",
                           "SliderButtonSelected.png", "SliderButtonUnselected.png"}};
}

// The white back button in its two states, for the pages that add it: the parent's chore pages,
// the parent's edit page and the registration.
ScreenPictures backButtonPictures() {
    return ScreenPictures{{}, {"WhiteBackButtonSelected.png", "WhiteBackButtonUnselected.png"}};
}

// The parent's chore pages: the chore sheet, the score card, the day bubbles and the assigning panel.
ScreenPictures parentChoresPictures() {
    ScreenPictures list{{"ChoresUISpriteSheet.plist"},
                        {"AssignBG.png", "ChoresPDFButtonUnselected.png", "ChoresXBoxActive.png",
                         "ChoresXBoxInactive.png", "EditBoxBG.png", "SelectorBubbleActive.png",
                         "SelectorBubbleInactive.png", "SmallSelectorBar.png", "XButtonUnselected.png"}};
    // The meters and the back button join here, so a row that adds this list need not name them
    // again. The result is returned by value, as the local list ends with the function.
    return list.add(meterPictures()).add(backButtonPictures());
}

// The parent's bank page and the screen it stands for.
ScreenPictures parentBankPictures() {
    // One function serves two rows: "Parent Management" has no builder of its own and shows
    // "Parent Bank", so both have to load the same pictures.
    return ScreenPictures{{"BankSpriteSheet.plist", "CW_ComponentsSS.plist", "CW_StepByStepIcons.plist",
                           "SDLevelSelSpriteSheet.plist"},
                          {"ParentBankPanel.png"}};
}

// The runner's own screens over the track they keep.
ScreenPictures dashPictures(const ScreenPictures& more) {
    // Used by the toll, deposit and game over rows. All three are marked keeping(), so the
    // runner's pictures are needed for as long as these screens are up, besides their own.
    return DashScene::pictures().add(more);
}

}  // namespace

// Builds the whole table anew on each call. A row is a title, a builder and a section, followed by
// chained calls for what is particular to that screen. Titles act as keys: showing(), gamesEffect
// and entries() refer to rows by them, so a renamed title has to change there too. A row with a
// null builder says what happens instead, through showing() or openingNothing(). The braces copy
// the rows into the vector, so ScreenRow must stay copyable.
std::vector<ScreenRow> appScreenRows() {
    using SC = SectionChange;
    // The runner's own screens keep what the run left behind.
    std::vector<ScreenRow> rows{
        ScreenRow(
            "Unlock", [] { return UnlockScene::scene(); }, Section::None)
            .keeping()
            .switching(Switch::Direct)
            .loading([] {
                // loading() is given a function and not a finished list, so depositLogo() runs
                // when the pictures are asked for and not when the table is built. The other rows
                // that name the logo rely on the same; a list made up front would freeze the
                // flag's value at that time.
                return ScreenPictures{{}, {"ContactUsUnselected.png", "EditBoxBG.png", depositLogo()}};
            }),
        ScreenRow(
            "Home", [] { return HomeScene::scene(); }, Section::None)
            .setting(SC::BothOff)
            .switching(Switch::Plain)
            .loading([] {
                // The home bundle's answer brings the daily fact's slide-out and the service's message.
                return ScreenPictures{
                    {"Avatar.plist", "ZovozIdoveSS.plist"},
                    {"EditBoxBG.png", depositLogo(), "AlertIcon.png", "AvatarBorderRing.png",
                     "ContactUsUnselected.png", "MissedChoresAlert.png", "SelectorBar.png",
                     "TrashCanButton.png", "WhiteArrowRight.png", "AlertBackground.png",
                     "DailyTipButtonUnselected.png", "LearnMoreButtonSelected.png",
                     "LearnMoreButtonUnselected.png", "ZovozIdoveBG.png", "ZovozIdoveGlowSprite.png"}}
                    .add(ScreenPictures{{},
                                        DroidRateReminder::isDueOnNextHome() ? DroidRateReminder::pictures()
                                                                             : std::vector<std::string>{}});
            }),
        ScreenRow(
            "Player Home", [] { return PlayerLandingScene::scene(); }, Section::Child)
            .setting(SC::Child)
            .loading([] {
                return ScreenPictures{{},
                                      {"AlertBackground.png", "SlideOutMenuDivider.png",
                                       "TrashCanUnselected.png", "helicopter.png"}};
            }),
        ScreenRow(
            "Bank", [] { return BankScene::scene(); }, Section::Child)
            .loading(&bankPictures),
        ScreenRow(
            "New Player", [] { return NewPlayerScene::scene(); }, Section::None)
            .loading([] {
                // This row is outside the sections, so its list brings the frame's logo itself;
                // the rows of the child's and the parent's sections leave the logo out.
                return ScreenPictures{
                    {"Avatar.plist"},
                    {"AlertIcon.png", "AvatarBorderRing.png", "AvatarChoiceRing.png", "EditBoxBG.png",
                     "MissedChoresAlert.png", depositLogo(), "SelectorBar.png"}};
            }),
        ScreenRow(
            "Edit Player", [] { return EditPlayerScene::scene(); }, Section::Child)
            .loading([] {
                return ScreenPictures{{}, {"AvatarChoiceRing.png", "EditBoxBG.png", "SelectorBar.png"}};
            }),
        ScreenRow(
            "Parent Home", [] { return ParentLandingScene::scene(); }, Section::Parent)
            .setting(SC::Parent)
            .loading([] {
                ScreenPictures list{
                    {"CW_DescriptiveQuickButtonSS.plist", "ZovozIdoveSS.plist"},
                    {"LearnMoreButtonSelected.png", "LearnMoreButtonUnselected.png", "PlusIconUnselected.png",
                     "ZovozIdoveBG.png", "ZovozIdoveGlowSprite.png"}};
                // The tip's pictures are listed whether or not a tip comes, because that is known
                // only once the screen's data is in.
                return list.add(colorLabelPictures()).add(tipPictures());
            }),
        ScreenRow(
            "Parent Bank", [] { return ParentBankScene::scene(); }, Section::Parent)
            .setting(SC::Parent)
            .loading(&parentBankPictures),
        ScreenRow("Parent Management", nullptr, Section::Parent)
            .showing("Parent Bank")
            .loading(&parentBankPictures),
        ScreenRow(
            "Parent Chores", [] { return ParentChoresScene::scene(); }, Section::Parent)
            .setting(SC::Parent)
            .loading([] {
                // SelectorBar.png is added here while SmallSelectorBar.png comes with the shared
                // list; the names are close but they are two files, and this row loads both.
                return parentChoresPictures().add(ScreenPictures{
                    {}, {"AvatarChoiceRing.png", "CheckButtonUnselected.png", "SelectorBar.png"}});
            }),
        ScreenRow(
            "Parent Chores Management", [] { return ParentChoresManagementScene::scene(); }, Section::Parent)
            .setting(SC::Parent)
            .loading([] {
                ScreenPictures list{
                    {},
                    {"MeterStand.png", "MeterTopBGTALL.png", "SaveBG.png", "ScoreCardBG.png",
                     "ScoreCardBotFoldSec.png", "ScoreCardPaperClip.png", "ScoreCardTopFoldSec.png"}};
                // The ordinary meters and the back button arrive through parentChoresPictures, so
                // the meter names in the list above are only the extra ones for this page.
                return list.add(parentChoresPictures()).add(tipPictures());
            }),
        ScreenRow(
            "Parent Edit", [] { return EditParentScene::scene(); }, Section::Parent)
            .setting(SC::Parent)
            .loading([] {
                return ScreenPictures{{}, {"EditBoxBG.png"}}.add(backButtonPictures());
            }),
        ScreenRow(
            "Resources", [] { return ResourcesScene::scene(); }, Section::Parent)
            .setting(SC::Parent)
            .loading([] {
                // The third list holds texts, which the match row fills as well. Cards and texts
                // both come from ResourcesScene, so a new card there needs no change in this row.
                ScreenPictures list{{}, ResourcesScene::cardPictures(), ResourcesScene::texts()};
                return list.add(tipPictures());
            }),
        ScreenRow("Account Sync", nullptr, Section::None).openingNothing(),
        ScreenRow(
            "Chores", [] { return ChoresScene::scene(); }, Section::Child)
            .loading([] {
                // The four score card pieces are also listed under "Parent Chores Management", so
                // replacing one of those files changes both pages.
                ScreenPictures list{{"ChoreIcons.plist", "ChoresUISpriteSheet.plist"},
                                    {"ScoreCardBG.png", "ScoreCardBotFoldSec.png", "ScoreCardPaperClip.png",
                                     "ScoreCardTopFoldSec.png", "SelectorBar.png", "SmallSelectorBar.png"}};
                return list.add(tipPictures());
            }),
        ScreenRow(
            "Chores Minigame", [] { return TrashShootOutScene::scene(); }, Section::Child)
            .switching(Switch::Plain)
            .loading([] {
                // Lists the same two sheets as the "Chores" row, so a chore icon moved to another
                // sheet means changing both rows.
                return ScreenPictures{
                    {"ChoreIcons.plist", "ChoresUISpriteSheet.plist"},
                    {"ChoresMiniGamePrompt.png", "KidChoresTrashCanGlow.png", "YouDidItBanner.png"}};
            }),
        ScreenRow(
            "Goals", [] { return GoalScene::scene(); }, Section::Child)
            .loading([] {
                ScreenPictures list{{"GoalSnoutly.plist", "GoalsSpriteSheet.plist"},
                                    {"EditBox_White.png", "Goal_MoneyBoxBG.png"}};
                // Two shared lists are joined to the row's own: the heading boxes and the amount
                // picker's meters. Neither is written out above, so look in the helpers before
                // adding a name that seems to be absent.
                return list.add(colorLabelPictures()).add(meterPictures());
            }),
        ScreenRow(
            "PFM", [] { return HistoryScene::scene(); }, Section::Child)
            .loading(&bankPictures),
        ScreenRow(
            "Reconcile", [] { return ReconcileScene::scene(); }, Section::Parent)
            .loading([] {
                // The match's own texts come from ReconcileScene and fill the third field, which
                // keeps them next to the scene that shows them.
                ScreenPictures list{{"BankSpriteSheet.plist", "CW_StepByStepIcons.plist"},
                                    {"CW_SyncIcon.png"},
                                    ReconcileScene::texts()};
                return list.add(colorLabelPictures()).add(tipPictures());
            }),
        ScreenRow(
            "Lessons", [] { return LessonsScene::createScene(); }, Section::Child)
            .loading([] {
                ScreenPictures list{{"CW_StepByStepIcons.plist", "LessonsSpriteSheet.plist"},
                                    {"GreenCheckMark.png"}};
                return list.add(colorLabelPictures());
            }),
        ScreenRow(
            "Achievements", [] { return AchievementScene::scene(); }, Section::Child)
            .loading([] {
                // Reuses the sheets of the "Goals" and "Lessons" rows and adds a single coin
                // picture, so renaming either sheet means changing this row too.
                return ScreenPictures{{"GoalsSpriteSheet.plist", "LessonsSpriteSheet.plist"},
                                      {"snoutlycoin.png"}};
            }),
        ScreenRow(
            "Parent Recurring", [] { return ParentRecurringScene::scene(); }, Section::Parent)
            .loading([] {
                ScreenPictures list{
                    {"BankSpriteSheet.plist", "CW_ParentSpendChoiceSS.plist", "CW_SpendChoiceSS.plist",
                     "CW_StepByStepIcons.plist"},
                    {"EditBoxBG.png", "GreenCheckMark.png", "SendBG.png", "WhiteArrowRight.png"}};
                // The picker's meters and the heading boxes are added to the row's own names, as
                // in the "Goals" row.
                return list.add(colorLabelPictures()).add(meterPictures());
            }),
        ScreenRow(
            "Register", [] { return NewUserScene::scene(); }, Section::None)
            .switching(Switch::Direct)
            .loading([] {
                // These are the Full and Empty bubbles; the parent's chore pages use the Active
                // and Inactive pair instead, so the two sets are not interchangeable.
                ScreenPictures list{
                    {},
                    {"EditBoxBG.png", depositLogo(), "SelectorBubbleEmpty.png", "SelectorBubbleFull.png"}};
                return list.add(backButtonPictures());
            }),
        ScreenRow(
            "Games", [] { return GameScene::scene(); }, Section::Child)
            .leaving(&quietForGames)
            .switchingFrom(&gamesEffect)
            .loading([] { return GameScene::pictures(); }),
        ScreenRow(
            "Closet", [] { return ClosetScene::scene(); }, Section::Child)
            .switching(Switch::Plain)
            .loading([] {
                // The scene supplies its own list and these extras go on top, so the row loads
                // more than ClosetScene::pictures() alone tells.
                return ClosetScene::pictures().add(ScreenPictures{
                    {"snoutlyblinks.plist"},
                    {"ClosetDecorationDoodad.png", "ClosetLighting.png", "GreenCheckMark.png"}});
            }),
        ScreenRow(
            "Closet Store", [] { return ClosetStoreScene::scene(); }, Section::Child)
            .loading([] { return ClosetStoreScene::pictures(); }),
        // The candy factory starts its music anew.
        ScreenRow(
            "Candy Factory", [] { return CandyFactory::scene(); }, Section::Child)
            .leaving([] { SceneManager::setMusicLoaded(false); })
            .neverQueued()
            .loading([] { return CandyFactory::pictures(); }),
        ScreenRow(
            "CF Jelly", [] { return CFGelly::scene(); }, Section::Child)
            .neverQueued()
            .loading([] { return CFGelly::pictures(); }),
        ScreenRow(
            "CF Grab", [] { return CFCoinGrab::scene(); }, Section::Child)
            .neverQueued()
            .loading([] { return CFCoinGrab::pictures(); }),
        ScreenRow(
            "Dig Intro", [] { return SDIntro::scene(); }, Section::Child)
            .neverQueued()
            .loading([] { return SDIntro::pictures(); }),
        ScreenRow(
            "Dig Select", [] { return SDWorldSelect::scene(); }, Section::Child)
            .loading([] { return SDWorldSelect::pictures(); }),
        ScreenRow(
            "Dig", [] { return SnoutlyDig::scene(); }, Section::Child)
            .neverQueued()
            .withoutFrame()
            .loading([] { return SnoutlyDig::pictures(); }),
        ScreenRow(
            "Memory Setup", [] { return SMHomeScene::scene(); }, Section::Child)
            .loading([] { return SMHomeScene::pictures(); }),
        ScreenRow(
            "Memory Multiplayer", [] { return SMGame::scene(); }, Section::Child)
            .neverQueued()
            .loading([] {
                // The builder is SMGame, but the base list is SMOnePlayer's: this game loads the
                // single player's pictures plus four more, so a name dropped from
                // SMOnePlayer::pictures() is lost here as well.
                return SMOnePlayer::pictures().add(ScreenPictures{
                    {}, {"SMoneplayerBG.png", "SMrefueled.png", "SMtapfornext.png", "resetArrow.png"}});
            }),
        ScreenRow(
            "Memory Singleplayer", [] { return SMOnePlayer::scene(); }, Section::Child)
            .neverQueued()
            .loading([] { return SMOnePlayer::pictures(); }),
        ScreenRow(
            "Dash Intro", [] { return IntroScene::createScene(); }, Section::Child)
            .loading([] { return IntroScene::pictures(); }),
        ScreenRow(
            "Dash", [] { return DashScene::createScene(); }, Section::Child)
            .keeping()
            .switching(Switch::Plain)
            .neverQueued()
            .loading([] { return DashScene::pictures(); }),
        ScreenRow(
            "Dash Toll", [] { return ForkScene::createScene(); }, Section::Child)
            .keeping()
            .switching(Switch::Down)
            .neverQueued()
            .loading([] {
                // Only the toll's additions are written here; the runner's own pictures come in
                // through dashPictures.
                return dashPictures(ScreenPictures{{"DDTrackSnoutly.plist"},
                                                   {"DDDashBG.png", "DDInfoBG.png", "DDLeftSideStrip2.png",
                                                    "DDRightSideStrip1.png", "DDSnoutlyCoin.png"}});
            }),
        ScreenRow(
            "Dash Deposit", [] { return WinScene::createScene(); }, Section::Child)
            .keeping()
            .switching(Switch::Down)
            .neverQueued()
            .loading([] {
                // Shares the track sheet, DDInfoBG.png, DDLeftSideStrip2.png and DDSnoutlyCoin.png
                // with the "Dash Toll" row; each row still lists them, because a run may reach
                // either screen without the other.
                return dashPictures(ScreenPictures{{"DDTrackSnoutly.plist", "SVPenSS.plist"},
                                                   {"DDBankBG.png", "DDInfoBG.png", "DDLeftSideStrip2.png",
                                                    "DDSliderBG.png", "DDSnoutlyCoin.png"}});
            }),
        ScreenRow(
            "Dash Gameover", [] { return LoseScene::createScene(); }, Section::Child)
            .keeping()
            .switching(Switch::Plain)
            .neverQueued()
            .loading([] {
                // Unlike the toll and the deposit this row adds no sprite sheet, so the first list
                // is empty and the three coins are loose picture files.
                return dashPictures(
                    ScreenPictures{{},
                                   {"DDDashBG.png", "DDHighScoreBG.png", "DDInfoBG.png", "snoutlycoin.png",
                                    "snoutlycoinbronze.png", "snoutlycoinsilver.png"}});
            }),
        ScreenRow(
            "Village Selector", [] { return SVSelector::scene(); }, Section::Child)
            .withoutFrame()
            .loading([] { return SVSelector::pictures(); }),
        ScreenRow(
            "Village", [] { return SVMain::scene(); }, Section::Child)
            .withoutFrame()
            .loading([] { return SVMain::pictures(); }),
        // The splash and the lost-connection screen are run their own ways; the back key never
        // returns to them.
        ScreenRow(
            "Welcome!", [] { return SplashScene::scene(); }, Section::None)
            .runApart()
            .neverQueued(),
        ScreenRow(
            "Connection Lost", [] { return LostConnectionScene::scene(); }, Section::None)
            .runApart()
            .neverQueued()
            .loading([] {
                // The splash row has no loading() call, while this one does: it needs the edit box
                // and the logo, and the logo is again chosen at the time of the call.
                return ScreenPictures{{}, {"EditBoxBG.png", depositLogo()}};
            }),
    };
    // Taken by reference, so the assignment below reaches the table and not a copy of the row.
    for (auto& row : rows) {
        // "Bank" finds enterBank here, while "Goals" finds nothing and keeps the enter it was
        // built with. An entry replaces whatever the row's enter held before, so a way in belongs
        // in entries() or in the row, not in both.
        if (auto it = entries().find(row.title); it != entries().end())
            row.enter = it->second;
    }
    return rows;
}
