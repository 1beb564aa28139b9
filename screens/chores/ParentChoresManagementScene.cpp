/*
 * Builds the screen where a parent assigns, edits and deletes chores, and keeps its list, money
 * meter and bottom buttons in step with the chosen child. init creates the parts in order, since
 * later ones use earlier ones: selector, buttons, panels, meter, tip, list. updateActionListView
 * refreshes the list by refilling chores_ from the data manager, deriving rows and filtering them
 * by the selector. Checking rows switches the visible button set, which is matched by tag. For a
 * family with no shown children init stops early, so many members stay null and the methods that
 * use them test for it.
 */
#include "screens/chores/ParentChoresManagementScene.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "api/GenericData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/chores/ChoresSubscriptionOB.h"
#include "screens/chores/ParentChoresKit.h"
#include "screens/chores/ParentChoresOverlayBox.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/overlays/sheets/ChoreScoreFOO.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/lists/CheckListData.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"
#include "ui/widgets/lists/ListTools.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/meters/TopMeterInfo.h"
#include "ui/widgets/selectors/PageSelector.h"

using namespace engine;

namespace {

const Color3B kAccent(127, 80, 151);
constexpr const char* kClick = "menuclickv3.mp3";
constexpr const char* kWhiteBar = "whiteBar";

std::shared_ptr<Label> whiteLabel(const std::string& text, float size, const Size& box = Size(0, 0)) {
    return ListTools::shadowedLabel(text, "Archer-Semibold.otf", size, box, TextHAlignment::CENTER,
                                    TextVAlignment::CENTER);
}

// The frame's measures the layout is made of.
struct Measures : ParentChoresKit::FrameMeasures {
    // The side of a full-size bottom button, seven tenths of the scape band's height.
    Size M;
    float rowY = 0;  // the bottom row's centre line
    Size L;          // the chore list
    Size R;          // one of its rows
};

Measures measuresOf(TopAndBotBars& bars) {
    Measures m;
    // measure returns the base type, so its fields are copied into the base part of m, and the
    // members of this screen are worked out from them afterwards.
    static_cast<ParentChoresKit::FrameMeasures&>(m) = ParentChoresKit::measure(bars);
    // With S = 200, bot = 100, bw = 600 and bh = 1000, M is 140 square, rowY 200, the list 540 by
    // 250 and a row 48 high, so about five rows fit.
    m.M = Size(0.7f * m.S, 0.7f * m.S);
    m.rowY = m.bot + 0.5f * m.S;
    m.L = Size(0.9f * m.bw, 0.25f * m.bh);
    m.R = Size(0.9f * m.bw, 0.048f * m.bh);
    return m;
}

// The list's lower edge under the player selector, and the white rule's below it.
float listBottom(const Measures& m, const PageSelector* selector) {
    // Without a selector the list hangs from the top bar's bound instead.
    const float selectorY = selector ? selector->getPositionY() : m.top;
    const float selectorH = selector ? selector->getContentSize().height : 0.f;
    // A selector at 850 that is 60 high, with a list 250 high, gives 850 - 60 - 287.5 = 502.5.
    return selectorY - selectorH - 1.15f * m.L.height;
}
float ruleBottom(const Measures& m, const PageSelector* selector) {
    // With rows 48 high the rule lies 28.8 below the list's edge, at 473.7 in that case.
    // buildMeter measures from this same value, so moving the rule can move the meter too.
    return listBottom(m, selector) - 0.5f * m.R.height - 0.1f * m.R.height;
}

}  // namespace

std::shared_ptr<Scene> ParentChoresManagementScene::scene() {
    return engine::sceneHolding<ParentChoresManagementScene>();
}

std::shared_ptr<ParentChoresManagementScene> ParentChoresManagementScene::create() {
    return createNode<ParentChoresManagementScene>();
}

// ---- Building -----------------------------------------------------------------------------------

bool ParentChoresManagementScene::init() {
    const auto login = DataManager::getCurrentLogin();
    // With no login the nickname is empty, and the screen is still built.
    const std::string nickname = login ? login->nickname : "";
    if (!StyleNode::init(Color4B(127, 80, 151, 255), kAccent, nickname, "Office of " + nickname,
                         "ShadowForeground.png", LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    auto& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("ChoresUISpriteSheet.plist");
    setHideSVCallback([this](Node* sender) { hideScrollViews(sender); });
    // The measures read the frame's bars, so they are taken after StyleNode::init has succeeded.
    const Measures m = measuresOf(*getTopAndBot());
    if (getScapeBG())
        getScapeBG()->setSilhouettePosition(Vec2(0.5f * m.W, m.scape));
    frames.addSpriteFramesWithFile("Avatar.plist");

    auto dm = DataManager::getInstance();
    const RecordList<PlayerData> shown = dm->getAllShownPlayersForUser();
    // A family without shown children is a valid screen and not a failure, hence true. Nothing
    // below is built for it.
    if (shown.empty()) {
        buildEmptyFamily();
        return true;
    }

    // The entry for all children must stay first: the search for the managed child starts one past
    // it, so that entry can never be taken for a child's name.
    options_ = {kAllKids};
    for (const auto& player : shown)
        if (player && player->hidden == "False")
            options_.push_back(player->playername);
    playerSelector_ = PageSelector::create(options_, [this](Node* sender) { pageSelectorCallback(sender); });
    if (!playerSelector_)
        return false;
    playerSelector_->setPosition(0, m.top - 0.5f * playerSelector_->getContentSize().height);
    getFrameLayer()->addChild(playerSelector_, 3);

    // The child the parent came to manage, when the selector offers it (a hidden child it does not);
    // a missing record of the parent's own matches no one, so the managed child is taken.
    std::string managedName;
    const auto managed = dm->getManagedPlayer();
    const auto parent = SceneManager::getParentPlayer();
    if (managed && (!parent || managed->playername != parent->playername) &&
        std::find(options_.begin() + 1, options_.end(), managed->playername) != options_.end()) {
        managedName = managed->playername;
        playerSelector_->selectOption(managedName);
    }

    // The buttons come before the meter because buildMeter looks for "Chore Score" among them in
    // order to dim it.
    buildBottomButtons();
    buildPanels();
    // The selector was set before this panel existed, so the managed child is handed over now.
    // Otherwise the panel would not be told of the choice.
    if (assignPanel_ && !managedName.empty())
        assignPanel_->setPlayerSelected(managedName);
    buildMeter();
    // Once the meter stands: the bubble must find its place clear of it.
    showAssignTip();

    // A plain band across the window, from its bottom edge up to the top of the scape, at z 1 and
    // so beneath the list at z 3.
    auto backdrop = ColorLayer::create(Color4B(127, 80, 151, 255), m.W, m.scape);
    backdrop->setPosition(0, 0);
    getFrameLayer()->addChild(backdrop, 1);

    // No login counts as not subscribed. If the panel cannot be made the screen goes on without
    // it, and subscriptionCallback then does nothing.
    subscriptionPanel_ = ChoresSubscriptionOB::create(m.Q, login && login->subscription == "T");
    if (subscriptionPanel_) {
        subscriptionPanel_->setPosition(0.5f * m.W, m.bot);
        getOverlayLayer()->addChild(subscriptionPanel_, 10);
    }

    // Comes last because it places the list under the selector, filters by the selected child and
    // passes the chores to the score card.
    updateActionListView(0);
    return true;
}

void ParentChoresManagementScene::buildEmptyFamily() {
    const Measures m = measuresOf(*getTopAndBot());
    ParentChoresKit::addEmptyFamily(
        *getFrameLayer(), "No players to manage!\n\nTry making one from the Home Screen", 0.0265f * m.bh,
        0.85f * m.bw, m.M, [this](Node* sender) { runNewPlayer(sender); });
}

void ParentChoresManagementScene::buildBottomButtons() {
    const Measures m = measuresOf(*getTopAndBot());
    using Self = ParentChoresManagementScene;
    // Pairs a button's layout with the member function it calls, so the sets below are plain
    // tables and a new button needs just one more entry.
    struct Row {
        ParentChoresKit::ButtonLayout layout;
        void (Self::*callback)(Node*);
    };
    // 0.8 of a full-size button: with S = 200, M is 140 and small is 112.
    const Size small(0.8f * m.M.width, 0.8f * m.M.height);
    auto at = [&](float x) { return Vec2(x, m.rowY); };
    // The parent leaves through the frame: the Back button is made but never shown.
    const Row main[] = {
        {{"Back", "ChoresBackButtonUnselected.png", "ChoresBackButtonSelected.png", true, small,
          at(0.2f * m.W), NothingChecked, false},
         &Self::backCallback},
        {{"Chore Score", "ChoreScoreButtonUnselected.png", "ChoreScoreButtonSelected.png", true, small,
          at(0.25f * m.W), NothingChecked},
         &Self::choreScoreCallback},
        {{"Assign", "AssignChoreButtonUnselected.png", "AssignChoreButtonSelected.png", true, m.M,
          at(0.5f * m.W), NothingChecked},
         &Self::newCallback},
        {{"PDF", "ChoresPDFButtonUnselected.png", "ChoresPDFButtonSelected.png", false, small,
          at(0.75f * m.W), NothingChecked},
         &Self::subscriptionCallback},
    };
    // These start hidden because no row is checked yet; their tags tell switchBotStateTo when to
    // show them. Both delete buttons share one callback, which works on whatever rows are checked,
    // be it one or many.
    const Row checked[] = {
        {{"Edit", "EditChoresButtonUnselected.png", "EditChoresButtonSelected.png", true, m.M, at(m.W / 3),
          OneChecked, false},
         &Self::singleEditCallback},
        {{"Delete", "XButtonUnselected.png", "XButtonSelected.png", false, m.M, at(2 * m.W / 3), OneChecked,
          false},
         &Self::multiDeleteCallback},
        {{"Delete All Selected", "XButtonUnselected.png", "XButtonSelected.png", false, m.M, at(0.5f * m.W),
          SeveralChecked, false},
         &Self::multiDeleteCallback},
    };
    auto add = [&](const Row& row) {
        // The member pointer is copied into the callback because the tables are local and are gone
        // by the time a button is pressed.
        auto button = ParentChoresKit::addBottomButton(
            *getFrameLayer(), row.layout,
            [this, action = row.callback](Node* sender) { (this->*action)(sender); });
        if (button)
            botButtons_.push_back(button);
        return button;
    };
    botButtons_.clear();
    for (const Row& row : main) {
        auto button = add(row);
        if (button && row.callback == &Self::backCallback) {
            backButton_ = button;
            // Back carries the NothingChecked tag, so the tag alone would bring it into view
            // later. It is remembered in backButton_ so that switchBotStateTo can leave it out,
            // and it is disabled too.
            button->setButtonEnabled(false);
        }
    }
    for (const Row& row : checked) add(row);
}

void ParentChoresManagementScene::showAssignTip() {
    auto tips = TipManager::getInstance();
    if (!tips)
        return;
    // The button is found by its label, so renaming "Assign" in the table means renaming it here,
    // or the tip no longer appears. The same holds for "Chore Score" in buildMeter.
    for (const auto& button : botButtons_)
        if (button->getLabelText() == "Assign")
            tips->showTipWithKey(TK_ParentChores, *button, TPUB_ABOVE);
}

void ParentChoresManagementScene::buildPanels() {
    const Measures m = measuresOf(*getTopAndBot());
    Node* overlay = getOverlayLayer();
    // options_ must be filled by now: the panel is given the same choices as the selector, which
    // lets the two pass option names to each other.
    assignPanel_ = ParentChoresOverlayBox::create(m.Q, kAllKids, options_, this);
    if (assignPanel_) {
        assignPanel_->setPosition(0.5f * m.W, m.bot);
        assignPanel_->setPageSelectorCB(
            [this](ParentChoresOverlayBox* panel) { quickChorePageSelCallback(panel); });
        overlay->addChild(assignPanel_, 10);
    }
    // The two "Error" texts are fillers that multiDeleteCallback replaces before it opens the
    // panel. The order of the answers matters, since deleteConfirmation takes the first as
    // consent.
    deletePanel_ = FmtConfOB::create(m.Q, "0", "Delete Confirm", {"Error", "Error"},
                                     "Are you sure you want to proceed?", {"Yes, delete!", "No, not yet!"},
                                     kAccent, [this](Node* sender) { deleteConfirmation(sender); });
    if (deletePanel_) {
        deletePanel_->addEvents();
        deletePanel_->setPosition(0.5f * m.W, m.bot);
        overlay->addChild(deletePanel_, 10);
    }
}

void ParentChoresManagementScene::buildMeter() {
    const Measures m = measuresOf(*getTopAndBot());
    // With bw = 600 the meter is 300 by 111.3, and the frame behind it, 36 larger each way, 336 by
    // 147.3.
    const Size box(0.5f * m.bw, 0.5f * 0.371f * m.bw);
    const Size frame(box.width + 0.06f * m.bw, box.height + 0.06f * m.bw);
    // On its stand just under the list's rule, no lower than over the skyline: the gap above Assign
    // then holds its first-visit tip.
    const float underList = ruleBottom(m, playerSelector_.get()) - 0.01f * m.bh - 0.5f * frame.height;
    // The higher of two places wins. With the rule at 473.7, bh = 1000 and the frame 147.3 high,
    // the place under the list is 390.05; with the scape at 300 the lower limit is 388.38, so
    // 390.05 is used.
    const Vec2 place(0.5f * m.W, std::max(m.scape + 0.6f * frame.height, underList));

    // Has to be loaded before the meter is made, because calcTotalAmtByPlayer sums this member.
    choreTransactions_ = DataManager::getInstance()->getAllChoreTsForUser();
    // Without any transactions there is nothing to score: the button is dimmed and disabled, and
    // the meter and the score card stay null. Code that uses either must allow for that.
    if (choreTransactions_.empty()) {
        for (const auto& button : botButtons_) {
            if (button->getLabelText() != "Chore Score")
                continue;
            button->setButtonEnabled(false);
            button->setIconOpacity(155);
        }
        return;
    }
    ytdMeter_ = TopMeterContainer::create(
        {{kMeterID, kMeterID, MoneyText::withDollarSign(calcTotalAmtByPlayer(kAllKids)), "SaveBG.png"}}, box);
    if (ytdMeter_) {
        ytdMeter_->setPosition(place);
        getFrameLayer()->addChild(ytdMeter_, 4);
    }
    if (auto back = Sprite::create("MeterTopBGTALL.png")) {
        const Size raw = back->getContentSize();
        // Width and height are scaled separately, so the picture fills the frame exactly and may
        // be stretched. A picture with a zero side keeps its scale, which avoids dividing by zero.
        if (raw.width > 0 && raw.height > 0)
            back->setScale(frame.width / raw.width, frame.height / raw.height);
        back->setPosition(place);
        getFrameLayer()->addChild(back, 1);
    }
    if (auto stand = Sprite::create("MeterStand.png")) {
        const float top = place.y - 0.5f * frame.height;
        const Size raw = stand->getContentSize();
        // The stand spans from the frame's lower edge down to 0.07 of the window's height. With H
        // = 1000 and an edge at 316.4 it is 246.4 high. Its anchor is at the top centre, so it
        // hangs from that edge.
        const float height = top - 0.07f * m.H;
        if (raw.width > 0 && raw.height > 0 && height > 0)
            stand->setScale(box.width / raw.width, height / raw.height);
        stand->setAnchorPoint(Vec2(0.5f, 1.f));
        stand->setPosition(0.5f * m.W, top);
        getFrameLayer()->addChild(stand, 1);
    }
    choreScoreCard_ = ChoreScoreFOO::create(Size(0.95f * m.bw, 0.75f * m.bh), {});
    if (choreScoreCard_) {
        // The card waits its own full height below the window's lower edge, out of sight until
        // choreScoreCallback flies it to the middle.
        choreScoreCard_->setPosition(0.5f * m.W, -choreScoreCard_->getContentSize().height);
        getOverlayLayer()->addChild(choreScoreCard_, 10);
    }
}

// ---- The list -----------------------------------------------------------------------------------

CheckListData ParentChoresManagementScene::rowFor(const ChoreData& chore) {
    std::vector<std::string> names;
    // The days are stored as number texts. They are turned into names here because formatChoreDays
    // sorts and shortens names.
    for (const auto& day : chore.daylist)
        names.push_back(DateManager::convertIntDayToString(GenericData::leadingInt(day)));
    CheckListData row;
    row.id = chore.id;
    // Keys and values are paired by position, so both lists must keep the same order. filterList
    // depends on the key "Kid", and multiDeleteCallback reads both "Kid" and "Chore".
    row.fieldKeys = {"Kid", "Chore", "Days"};
    row.fieldValues = {chore.playername, chore.note, formatChoreDays(names)};
    row.iconFrames = ParentChoresKit::iconsFor(chore.timeofday);
    return row;
}

// Rebuilds the data behind the list and creates, refills or removes the list widget as needed. The
// model having no chores at all is handled apart from having chores with no row to show: the first
// replaces the list with a note, the second keeps an empty list. The time argument is not used.
void ParentChoresManagementScene::updateActionListView(float) {
    const Measures m = measuresOf(*getTopAndBot());
    const Size& L = m.L;
    const Size& R = m.R;
    auto dm = DataManager::getInstance();
    // Emptied before either branch, so with no chores in the model the score card at the end
    // receives an empty set and not the former one.
    chores_.clear();
    const RecordList<ChoreData> all = dm->getAllChoresForUser();
    Node* layer = getFrameLayer();
    if (all.empty()) {
        // The white rule belongs to the list and goes with it. Resetting the pointer makes a later
        // refresh build both again.
        if (actionList_) {
            actionList_->removeFromParent();
            actionList_.reset();
            if (auto* bar = layer->getChildByName(kWhiteBar))
                bar->removeFromParent();
        }
        // The note is looked up by name, so repeated refreshes without chores do not stack up
        // copies of it.
        if (!layer->getChildByName(kNoChoresName)) {
            auto note = whiteLabel("No upcoming chores!", R.height);
            note->setName(kNoChoresName);
            note->setPosition(0.5f * m.W, 0.7f * m.H);
            layer->addChild(note, 3);
        }
    } else {
        const RecordList<PlayerData> players = dm->getAllPlayersForUser();
        for (const auto& chore : all) {
            if (!chore)
                continue;
            // A chore is kept only if its child is found and not hidden, so one whose child is no
            // longer among the players drops out as well.
            const bool shownChild = std::any_of(players.begin(), players.end(), [&](const auto& p) {
                return p && p->id == chore->playerid && p->hidden == "False";
            });
            if (shownChild)
                chores_.push_back(chore);
        }
        std::vector<CheckListData> rows;
        // The rows are a narrower choice than chores_. Chores left out here, such as inactive
        // ones, remain in chores_ and still reach the score card.
        for (const auto& chore : chores_) {
            if (chore->status == "Inactive" || !hasAssignedChores(*chore))
                continue;
            // A chore stays until its latest occurrence has passed: with occurrences two days ago
            // and in five days, the later one decides and the row is shown. The check above has
            // already made sure that there is an occurrence to date it by.
            if (DateManager::isDateInPast(getLatestDatedTransForChore(*chore)))
                continue;
            rows.push_back(rowFor(*chore));
        }
        if (actionList_) {
            // An existing list keeps its place and callbacks and just gets new rows.
            actionList_->setItemListData(rows);
        } else {
            // The note is put up only after the list has been dropped, so looking for it where a
            // list is first created is enough.
            if (auto* note = layer->getChildByName(kNoChoresName))
                note->removeFromParent();
            actionList_ = CheckListScrollView::create(
                rows, L, R, {"Kid", "Chore", "Days & Time"},
                [this](CheckListItem* row) { viewActionItemCallback(row); },
                [this](Node* list) { checkBubActionCallback(list); });
            if (actionList_) {
                actionList_->setPosition(0.5f * m.W - 0.5f * L.width, listBottom(m, playerSelector_.get()));
                actionList_->setNoNotifyNote("Upcoming chores will appear here!");
                layer->addChild(actionList_, 3);
                const Size barSize(0.9f * m.bw, 0.1f * R.height);
                auto bar = ColorLayer::create(Color4B(255, 255, 255, 255), barSize.width, barSize.height);
                bar->setPosition(0.5f * m.W - 0.45f * m.bw, ruleBottom(m, playerSelector_.get()));
                bar->setName(kWhiteBar);
                layer->addChild(bar, 3);
            }
        }
        // Applied after every change of rows, so that a refresh keeps to the child chosen in the
        // selector.
        filterList(selectedOption());
    }
    if (choreScoreCard_)
        choreScoreCard_->setChoreData(chores_);
}

void ParentChoresManagementScene::updateActionListCallback(Node*) {
    updateActionListView(0);
}

std::string ParentChoresManagementScene::selectedOption() const {
    // Without a selector the choice is all children.
    return playerSelector_ ? playerSelector_->getSelected() : std::string(kAllKids);
}

void ParentChoresManagementScene::filterList(const std::string& option) {
    if (!actionList_)
        return;
    actionList_->filterItemsByFieldKeyAndValue("Kid", option);
    // The Kid column is shown only for all children; for a single child it would repeat one name
    // in each row.
    actionList_->toggleFieldByKey("Kid", option == kAllKids);
}

bool ParentChoresManagementScene::hasAssignedChores(const ChoreData& chore) {
    // One open occurrence is enough, and a rejected one counts as open. A chore whose occurrences
    // are all approved is not listed.
    return std::any_of(chore.activechores.begin(), chore.activechores.end(), [](const auto& t) {
        return t && (t->status == "Assigned" || t->status == "Rejected");
    });
}

// Returns the greatest date among the occurrences, in whatever order they come, or an empty text
// when there are none. Null entries are skipped.
std::string ParentChoresManagementScene::getLatestDatedTransForChore(const ChoreData& chore) {
    std::string latest;
    for (const auto& occurrence : chore.activechores) {
        if (!occurrence)
            continue;
        if (latest.empty() || DateManager::isDateLessThan(latest, occurrence->date))
            latest = occurrence->date;
    }
    return latest;
}

bool ParentChoresManagementScene::compareDays(const std::string& a, const std::string& b) {
    // Strictly less, as std::stable_sort requires: two equal days must compare false both ways.
    return DateManager::convertStringDayToInt(a) < DateManager::convertStringDayToInt(b);
}

// A single day is written in full and seven become "All Days"; only the count is tested, so the
// names are expected to differ. Otherwise Wednesday, Monday and Tuesday become "M.Tu.W". An empty
// list gives an empty text.
std::string ParentChoresManagementScene::formatChoreDays(const std::vector<std::string>& dayNames) {
    if (dayNames.size() == 1)
        return dayNames.front();
    if (dayNames.size() == 7)
        return "All Days";
    std::vector<std::string> sorted = dayNames;
    std::stable_sort(sorted.begin(), sorted.end(), compareDays);
    std::string text;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const std::string& name = sorted[i];
        // These four share their first letter with another day, so one letter would not tell them
        // apart.
        const bool twoLetters =
            name == "Tuesday" || name == "Thursday" || name == "Sunday" || name == "Saturday";
        text += (i > 0 ? "." : "") + name.substr(0, twoLetters ? 2 : 1);
    }
    return text;
}

// ---- The year-to-date total ---------------------------------------------------------------------

int ParentChoresManagementScene::yearOf(const std::string& date) {
    // Three numbers joined by "-", the day ending at a space.
    const std::string dated = date.substr(0, date.find(' '));
    // The shape is tested before the text is parsed, and a wrong one gives year 0. "5-7" has too
    // few pieces, and "5--7" fails at its empty piece.
    size_t pieces = 0, start = 0;
    for (;;) {
        const size_t dash = dated.find('-', start);
        const std::string piece = dated.substr(start, dash == std::string::npos ? dash : dash - start);
        // Only the first character of a piece is tested. The cast is needed because std::isdigit
        // is undefined for negative char values.
        if (piece.empty() || !std::isdigit(static_cast<unsigned char>(piece.front())))
            return 0;
        ++pieces;
        if (dash == std::string::npos)
            break;
        start = dash + 1;
    }
    if (pieces != 3)
        return 0;
    const std::vector<int> mdy = DateManager::parseDateIntoAmJulianFormat(date);
    // The year is the third number of the parsed date; any other count of numbers gives 0 as well.
    return mdy.size() == 3 ? mdy[2] : 0;
}

// Sums this year's approved occurrences for one child, or for all with kAllKids. Approved amounts
// of 2.50 and 1.25 from this year and 4.00 from last year give 3.75.
double ParentChoresManagementScene::calcTotalAmtByPlayer(const std::string& name) const {
    const int thisYear = yearOf(DateManager::getTodaysDateDB());
    double total = 0;
    for (const auto& occurrence : choreTransactions_) {
        if (!occurrence || (name != kAllKids && occurrence->playername != name))
            continue;
        // Year 0 means unreadable. Without the last test, an unreadable date for today would match
        // every occurrence whose date is unreadable too.
        if (occurrence->status != "Approved" || yearOf(occurrence->date) != thisYear || thisYear == 0)
            continue;
        // strtod gives 0 for text that does not start with a number, so such an amount adds
        // nothing and throws no exception.
        total += std::strtod(occurrence->amount.c_str(), nullptr);
    }
    return total;
}

bool ParentChoresManagementScene::getAllChTransData() {
    // Reloads the transactions that the totals are summed from. The meter keeps its old figure
    // until followSelection next sets it.
    choreTransactions_ = DataManager::getInstance()->getAllChoreTsForUser();
    return !choreTransactions_.empty();
}

int ParentChoresManagementScene::getNumApprovedInFuture(const ChoreData& chore) const {
    const std::string today = DateManager::getTodaysDateDB();
    return static_cast<int>(
        std::count_if(chore.activechores.begin(), chore.activechores.end(), [&](const auto& t) {
            // Today is the lower bound and is passed first, so the count takes approved
            // occurrences dated after it.
            return t && t->status == "Approved" && DateManager::isDateLessThan(today, t->date);
        }));
}

void ParentChoresManagementScene::unloadChoresData(Node*) {}

// ---- Following the chosen child -----------------------------------------------------------------

void ParentChoresManagementScene::followSelection(const std::string& option) {
    // Brings the list and the meter to the given child. The selector and the panel are left to the
    // callers, which differ in the side the choice came from.
    filterList(option);
    if (ytdMeter_)
        ytdMeter_->setValueByBoxID(kMeterID, MoneyText::withDollarSign(calcTotalAmtByPlayer(option)));
}

void ParentChoresManagementScene::pageSelectorCallback(Node*) {
    if (SceneManager::getOverlayOpen() || !playerSelector_)
        return;
    SoundManager::playSound("menuswipe.mp3");
    const std::string option = playerSelector_->getSelected();
    // The choice goes from the selector to the panel here, and from the panel to the selector in
    // quickChorePageSelCallback, so both show the same child whichever was changed.
    if (assignPanel_)
        assignPanel_->setPlayerSelected(option);
    followSelection(option);
}

void ParentChoresManagementScene::quickChorePageSelCallback(ParentChoresOverlayBox* panel) {
    // No test for an open overlay here, unlike in pageSelectorCallback: the choice comes from the
    // assign panel itself, which is an overlay.
    if (!panel || !playerSelector_)
        return;
    const std::string option = panel->getPlayerSelected();
    playerSelector_->selectOption(option);
    followSelection(option);
}

// ---- The bottom row -----------------------------------------------------------------------------

void ParentChoresManagementScene::checkBubActionCallback(Node*) {
    if (!actionList_)
        return;
    // The number of checked rows picks the button set: 0 for the main row, 1 for Edit and Delete,
    // 2 or more for Delete All Selected.
    const size_t checked = actionList_->getCheckedItems().size();
    switchBotStateTo(checked == 0 ? NothingChecked : checked == 1 ? OneChecked : SeveralChecked);
}

void ParentChoresManagementScene::switchBotStateTo(BotButtonState state) {
    botButtonState_ = state;
    // Each button is set anew, so exactly one set remains visible whatever was shown before. Back
    // stays hidden in every state.
    for (const auto& button : botButtons_)
        button->setVisible(button->getTag() == state && button != backButton_);
}

void ParentChoresManagementScene::openPanelOverList(OverlayBox& panel) {
    // The panels stand over the meter: it is hidden with the list until they close.
    panel.slideOutOver(ytdMeter_.get(), actionList_);
}

void ParentChoresManagementScene::choreScoreCallback(Node*) {
    if (SceneManager::getOverlayOpen() || !playerSelector_ || !choreScoreCard_)
        return;
    SoundManager::playSound(kClick);
    const Size win = Director::getInstance()->getWinSize();
    // The child is set before the card flies in, so it arrives with the right one. The card's
    // chores were already handed over by updateActionListView.
    choreScoreCard_->setActivePlayer(selectedOption());
    choreScoreCard_->flyToPoint(Vec2(0.5f * win.width, 0.5f * win.height));
}

void ParentChoresManagementScene::newCallback(Node*) {
    if (SceneManager::getOverlayOpen() || !assignPanel_)
        return;
    // The card must be fully away first, so the assign panel does not open while it is showing or
    // still moving.
    if (choreScoreCard_ && choreScoreCard_->getState() != Away)
        return;
    SoundManager::playSound(kClick);
    // The same panel also serves editing, so its mode, chore and callback are set on each opening.
    // A null chore goes with assigning, where no existing record is edited.
    assignPanel_->setPCOBType(PCOB_ASSIGN, nullptr,
                              [this](Node* sender) { updateActionListCallback(sender); });
    openPanelOverList(*assignPanel_);
}

void ParentChoresManagementScene::subscriptionCallback(Node*) {
    // Opens only while no other overlay is out; the assign panel is asked separately whether it
    // is.
    if (!assignPanel_ || assignPanel_->getIsOut() || SceneManager::getOverlayOpen() || !subscriptionPanel_)
        return;
    SoundManager::playSound(kClick);
    openPanelOverList(*subscriptionPanel_);
}

void ParentChoresManagementScene::backCallback(Node* sender) {
    if (SceneManager::getOverlayOpen())
        return;
    SoundManager::playSound(kClick);
    // The scrolling parts are hidden before the next screen is started. Which screen follows
    // depends on whether the user has tasks: the chores screen if so, the parent's home if not.
    hideScrollViews(sender);
    if (DataManager::getInstance()->getUserHasTasks() != 0)
        SceneManager::runParentChores();
    else
        SceneManager::runParentHome();
}

void ParentChoresManagementScene::hideScrollViews(Node*) {
    // Reached both from the frame's hook set in init and from backCallback. Either part may be
    // missing, so each is tested.
    if (actionList_)
        actionList_->setVisible(false);
    if (choreScoreCard_)
        choreScoreCard_->setVisible(false);
}
