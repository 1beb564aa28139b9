/*
 * Builds the parent's chore screen and answers its taps. When it starts it turns the user's
 * players into a paging selector and the occurrences of their chores into two check lists, one for
 * submitted and one for missed. The taps then work on shared state: the list mode picks the
 * visible list, the checked rows pick the set of bottom buttons, and those buttons fill a sliding
 * panel and bring it out to ask for confirmation. The selector must exist before the lists are
 * built, because list building marks alerts on it. Handlers check the panels, the selector and the
 * lists for null, since a family without players or chores leaves some of them unbuilt.
 */
#include "screens/chores/ParentChoresScene.h"

#include "api/GenericData.h"
#include "api/LoginData.h"
#include "core/CircleMaths.h"
#include "core/DateManager.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/chores/ChoresSubscriptionOB.h"
#include "screens/chores/ParentChoresKit.h"
#include "screens/chores/ParentChoresOverlayBox.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/lists/CheckListData.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"
#include "ui/widgets/selectors/GenericPageSelectorData.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"
#include "ui/widgets/selectors/GenericSelectorData.h"

using namespace engine;

namespace {

const Color3B kAccent(127, 80, 151);
const Color4B kShadow(88, 89, 91, 225);
constexpr const char* kClick = "menuclickv3.mp3";

std::shared_ptr<Label> whiteLabel(const std::string& text, const std::string& font, float size) {
    auto label = Label::createWithTTF(text, font, size);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->enableShadow(kShadow, Size(1, -1), 1);
    return label;
}

// Being overdue is not stored as a status of its own: it is worked out from an occurrence that is
// still "Assigned" although its date has passed. A "Submitted" occurrence with a past date is
// therefore not missed; it waits for approval instead.
bool missed(const ChoreTransactionData& occurrence) {
    return occurrence.status == "Assigned" && DateManager::isDateInPast(occurrence.date);
}

// The frame's measures the layout is made of.
struct Measures : ParentChoresKit::FrameMeasures {
    // Sizes derived from the frame: f is the base text size and also a spacing step, M is the size
    // of the larger bottom buttons, and P is the square the player selector is laid out with.
    float f = 0;
    Size M, P;
};

// Fills the base part from the kit first, because the three derived values are computed from it.
// With bh = 1000, bw = 600 and S = 100 this gives f = 26.5, M = 70 x 65 and P = 120 x 120.
Measures measuresOf(TopAndBotBars& bars) {
    Measures m;
    static_cast<ParentChoresKit::FrameMeasures&>(m) = ParentChoresKit::measure(bars);
    m.f = 0.0265f * m.bh;
    m.M = Size(0.7f * m.S, 0.65f * m.S);
    m.P = Size(0.2f * m.bw, 0.2f * m.bw);
    return m;
}

}  // namespace

std::shared_ptr<Scene> ParentChoresScene::scene() {
    return engine::sceneHolding<ParentChoresScene>();
}

std::shared_ptr<ParentChoresScene> ParentChoresScene::create() {
    return createNode<ParentChoresScene>();
}

std::vector<std::string> ParentChoresScene::iconsFor(const std::string& timeOfDay) {
    return ParentChoresKit::iconsFor(timeOfDay);
}

// Turns one occurrence into a list row. The field keys must match the list headers and the keys
// read back later through getValueForKey, and keys and values must stay in the same order. The
// "Chore" column shows the occurrence's note, while the id travels with the row so that a tapped
// row can be traced back to its occurrence.
CheckListData ParentChoresScene::rowFor(const ChoreTransactionData& occurrence, const std::string& kid) {
    CheckListData row;
    row.id = occurrence.id;
    row.fieldKeys = {"Kid", "Chore", "Day"};
    row.fieldValues = {kid, occurrence.note,
                       DateManager::convertIntDayToString(GenericData::leadingInt(occurrence.day))};
    row.iconFrames = iconsFor(occurrence.timeofday);
    return row;
}

// The order matters here: frames are loaded before widgets name them, players and selector come
// before the lists, and the captions are gathered before the assign panel receives them. Returning
// false means the base set-up or the selector could not be made.
bool ParentChoresScene::init() {
    const auto login = DataManager::getCurrentLogin();
    // Without a login the nickname is empty, and the screen is still built with it.
    const std::string nickname = login ? login->nickname : "";
    if (!StyleNode::init(Color4B(127, 80, 151, 255), kAccent, nickname, "Office of " + nickname,
                         "ShadowForeground.png", LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    auto& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("ChoresUISpriteSheet.plist");
    frames.addSpriteFramesWithFile("Avatar.plist");
    setHideSVCallback([this](Node* sender) { hideScrollViews(sender); });
    const Measures m = measuresOf(*getTopAndBot());
    if (getScapeBG())
        getScapeBG()->setSilhouettePosition(Vec2(0.5f * m.W, m.scape));

    auto dm = DataManager::getInstance();
    const RecordList<PlayerData> shown = dm->getAllShownPlayersForUser();
    // Without players only the prompt to create one is built. The selector, the lists and the
    // panels stay null on this path, which is a reason the handlers test them before use.
    if (shown.empty()) {
        buildEmptyFamily();
        return true;
    }

    std::vector<GenericPageSelectorData> entries;
    GenericPageSelectorData all;
    all.imageName = "AvatarAllKids.png";
    all.imageKind = GenericSelectorData::kSpriteFrame;
    all.caption = kAllKids;
    all.callback = [this](GenericSelectorButton* button) { pageSelectorCallback(button); };
    entries.push_back(all);
    // The captions are collected in step with the selector entries, "All Kids" first. The assign
    // panel gets the same list, so both selectors can be matched by caption.
    playerCaptions_ = {kAllKids};
    for (const auto& player : shown) {
        if (!player)
            continue;
        // The player is stored before the checks below, so players_ can hold more players than the
        // selector shows. Chores are matched to their players through players_, not through the
        // selector.
        players_.push_back(player);
        if (player->hidden != "False")
            continue;
        GenericPageSelectorData entry;
        entry.caption = player->playername;
        entry.callback = [this](GenericSelectorButton* button) { pageSelectorCallback(button); };
        // A whole number as avatar id names a frame of the avatar sheet, so "7" becomes
        // "Avatar7.png". Any other id is looked up as a picture texture, and without a texture the
        // player gets no selector entry.
        if (CircleMaths::isInteger(player->avatarid)) {
            entry.imageName = "Avatar" + player->avatarid + ".png";
            entry.imageKind = GenericSelectorData::kSpriteFrame;
        } else {
            auto texture = dm->getAvatarTextureByIDID(player->avatarid);
            if (!texture)
                continue;
            entry.imageName = texture->getFileName();
            entry.textureNode = texture;
            entry.imageKind = GenericSelectorData::kPictureFile;
        }
        entries.push_back(entry);
        playerCaptions_.push_back(entry.caption);
    }

    playerSelector_ = GenericPagingSelector::create(m.P, entries);
    if (!playerSelector_)
        return false;
    playerSelector_->setPosition(0, m.top - 0.5f * playerSelector_->getContentSize().height);
    getFrameLayer()->addChild(playerSelector_, 3);

    // Must follow the creation of the selector, which the call marks with alerts without a null
    // check, and the filling of players_, without which no chore would find its player.
    updateActionListView(0);

    auto title = whiteLabel("Submitted Chores", "Archer-Bold-Pro.otf", m.f);
    title->setName("actionsLabel");
    actionsTitle_ = title;
    title->setPosition(0.5f * m.W, m.top - 1.95f * m.P.height - m.f);
    getFrameLayer()->addChild(title, 3);

    buildBottomButtons();
    buildPanels();
    scheduleUpdate();
    return true;
}

// Adds just the message and a button that leads to making a new player.
void ParentChoresScene::buildEmptyFamily() {
    const Measures m = measuresOf(*getTopAndBot());
    ParentChoresKit::addEmptyFamily(*getFrameLayer(),
                                    "No players to manage!\n\nTry making one by pushing below", m.f,
                                    0.85f * m.bw, m.M, [this](Node* sender) { runNewPlayer(sender); });
    scheduleUpdate();
}

// Lays out all three button sets at once on the same row. Only the Main set starts out visible;
// switchBotButtonsTo later swaps them by tag. With W = 600 the four Main buttons sit at x = 120,
// 240, 360 and 480, and each pair of action buttons at 200 and 400.
void ParentChoresScene::buildBottomButtons() {
    const Measures m = measuresOf(*getTopAndBot());
    struct ButtonLayout {
        const char* label;
        const char* normal;
        const char* selected;
        bool frames;
        Size size;
        float x;
        int set;
        // A pointer to a member function lets the table name its handlers. Two handlers serve two
        // buttons each, approve also for "Re-Assign" and deny also for "Cancel", and they tell the
        // buttons apart by tag.
        void (ParentChoresScene::*callback)(LabeledButton*);
    };
    const Size small(0.8f * m.M.width, 0.8f * m.M.height);
    const ButtonLayout layouts[] = {
        {"Manage", "ChoreMgmtButtonUnselected.png", "ChoreMgmtButtonSelected.png", true, small, 0.2f * m.W,
         Main, &ParentChoresScene::manageCallback},
        {"Missed", "MissedChoresButtonUnselected.png", "MissedChoresButtonSelected.png", true, m.P,
         0.4f * m.W, Main, &ParentChoresScene::missedCallback},
        {"Assign", "AssignChoreButtonUnselected.png", "AssignChoreButtonSelected.png", true, m.M, 0.6f * m.W,
         Main, &ParentChoresScene::depositCallback},
        {"PDF", "ChoresPDFButtonUnselected.png", "ChoresPDFButtonSelected.png", false, small, 0.8f * m.W,
         Main, &ParentChoresScene::subscriptionCallback},
        {"Approve", "CheckButtonUnselected.png", "CheckButtonSelected.png", false, m.M, m.W / 3,
         SubmittedActions, &ParentChoresScene::approveActionItemCallback},
        {"Deny", "XButtonUnselected.png", "XButtonSelected.png", false, m.M, 2 * m.W / 3, SubmittedActions,
         &ParentChoresScene::denyActionItemCallback},
        {"Re-Assign", "ResendChoreButtonUnselected.png", "ResendChoreButtonSelected.png", true, m.M, m.W / 3,
         MissedActions, &ParentChoresScene::approveActionItemCallback},
        {"Cancel", "XButtonUnselected.png", "XButtonSelected.png", false, m.M, 2 * m.W / 3, MissedActions,
         &ParentChoresScene::denyActionItemCallback},
    };
    botButtons_.clear();
    for (const ButtonLayout& layout : layouts) {
        // The handler pointer is copied into the lambda, because the table is local to this method
        // and is gone when a button is tapped.
        auto button = ParentChoresKit::addBottomButton(
            *getFrameLayer(),
            {layout.label, layout.normal, layout.selected, layout.frames, layout.size,
             Vec2(layout.x, m.bot + 0.5f * m.S), layout.set, layout.set == Main},
            [this, action = layout.callback](LabeledButton* button) { (this->*action)(button); });
        // A button that could not be made is left out, so botButtons_ holds no null and
        // switchBotButtonsTo can use its entries unchecked.
        if (!button)
            continue;
        botButtons_.push_back(button);
    }
}

// Creates the panels once and keeps them for reuse, so the handlers refill their texts or options
// before sliding them out. A panel that fails to build stays null, and the handlers that need it
// return early.
void ParentChoresScene::buildPanels() {
    const Measures m = measuresOf(*getTopAndBot());
    Node* overlay = getOverlayLayer();
    assignPanel_ = ParentChoresOverlayBox::create(m.Q, kAllKids, playerCaptions_, this);
    if (assignPanel_) {
        assignPanel_->setPosition(0.5f * m.W, m.bot);
        assignPanel_->setPageSelectorCB(
            [this](ParentChoresOverlayBox* panel) { quickChorePageSelCallback(panel); });
        overlay->addChild(assignPanel_, 10);
    }
    // Builds a question panel with placeholder texts. It is used twice: detailsPanel_ asks about
    // all checked rows and singleChorePanel_ about one tapped row, each with its own callback.
    auto question = [&](FmtConfOB::Callback callback) {
        auto panel = FmtConfOB::create(m.Q, "none", "Chore Ticket", {"Empty", "Empty", "Empty"},
                                       "Are you sure this chore is completed?", {"Yes!", "Not yet!"}, kAccent,
                                       std::move(callback));
        if (panel) {
            panel->setPosition(0.5f * m.W, m.bot);
            panel->addEvents();
            overlay->addChild(panel, 10);
        }
        return panel;
    };
    detailsPanel_ = question([this](FmtConfOB* panel) { detailsSubmitCallback(panel); });
    singleChorePanel_ = question([this](FmtConfOB* panel) { confirmSingleChore(panel); });
    const auto login = DataManager::getCurrentLogin();
    // A missing login counts as not subscribed; the check for null also keeps the field from being
    // read through a null pointer.
    subscriptionPanel_ = ChoresSubscriptionOB::create(m.Q, login && login->subscription == "T");
    if (subscriptionPanel_) {
        subscriptionPanel_->setPosition(0.5f * m.W, m.bot);
        overlay->addChild(subscriptionPanel_, 10);
    }
}

// Sorts the occurrences into submitted and missed rows, marks the kids concerned on the selector
// and builds both lists. It adds new nodes on each call and does not remove earlier ones. The
// unused float gives it the signature of a scheduled callback.
void ParentChoresScene::updateActionListView(float) {
    const Measures m = measuresOf(*getTopAndBot());
    const Size L(0.98f * m.bw, 0.25f * m.bh);
    const Size R(0.98f * m.bw, 0.06f * m.bh);
    chores_ = DataManager::getInstance()->getAllChoresForUser();
    // With no chores at all a note takes the place of the lists and both list pointers are left as
    // they were. After a first build that means null, so missedCallback and checkBubCallback
    // return early.
    if (chores_.empty()) {
        auto note = whiteLabel("No chores to show!", "Archer-Semibold.otf", 0.5f * R.height);
        note->setPosition(0.5f * m.W, m.scape + 0.5f * L.height);
        getFrameLayer()->addChild(note, 3);
        return;
    }
    std::vector<CheckListData> submittedRows, missedRows;
    for (const auto& chore : chores_) {
        // Skipping an inactive chore drops all its occurrences, even those already submitted.
        if (!chore || chore->status == "Inactive")
            continue;
        std::shared_ptr<PlayerData> player;
        for (const auto& p : players_) {
            if (p && p->id == chore->playerid) {
                player = p;
                break;
            }
        }
        // A chore whose player is not in players_, or is hidden, gives neither a row nor an alert.
        if (!player || player->hidden == "True")
            continue;
        const std::string& kid = player->playername;
        for (const auto& occurrence : chore->activechores) {
            if (!occurrence)
                continue;
            // Submitted is tested first, and the two cases exclude each other because a missed
            // occurrence must still be "Assigned". An occurrence assigned for a day that has not
            // passed gets no row in either list.
            if (occurrence->status == "Submitted") {
                playerSelector_->setAlertByPlayerName(kid, true);
                submittedRows.push_back(rowFor(*occurrence, kid));
            } else if (missed(*occurrence)) {
                playerSelector_->setMissedByPlayerName(kid, true);
                missedRows.push_back(rowFor(*occurrence, kid));
            }
        }
    }
    const std::vector<std::string> headers = {"Kid", "Chore", "Day"};
    // The two lists differ only in their rows and their note for the empty case. They share size,
    // position and callbacks, so they lie on top of each other and just one may be shown at a
    // time.
    auto makeList = [&](const std::vector<CheckListData>& rows, const char* note) {
        auto list = CheckListScrollView::create(
            rows, L, R, headers, [this](CheckListItem* row) { viewActionItemCallback(row); },
            [this](CheckListScrollView* list) { checkBubCallback(list); });
        if (list) {
            list->setPosition(0.5f * m.W - 0.5f * L.width, m.scape + 0.5f * R.height);
            list->setNoNotifyNote(note);
            getFrameLayer()->addChild(list, 3);
        }
        return list;
    };
    submittedList_ = makeList(submittedRows, "Submitted chores will appear here!");
    missedList_ = makeList(missedRows, "Missed chores will appear here!");
    // The submitted list is the one shown first. The missed list is disabled as well as hidden,
    // and missedCallback later changes both flags together.
    if (missedList_) {
        missedList_->setVisible(false);
        missedList_->setEnabled(false);
    }
}

CheckListScrollView* ParentChoresScene::visibleList() const {
    return visibleListShared().get();
}

// Maps the list mode to its list: 0 is submitted, 1 is missed, and other values give null. The
// result can also be null for 0 or 1 when that list was not built, so callers test it. The shared
// pointer is needed because slideOutWithDisabledScroll takes one.
std::shared_ptr<CheckListScrollView> ParentChoresScene::visibleListShared() const {
    if (listMode_ == 0)
        return submittedList_;
    if (listMode_ == 1)
        return missedList_;
    return nullptr;
}

// Falls back to "All Kids" when there is no selector or nothing is selected, so callers always get
// a usable caption.
std::string ParentChoresScene::selectedCaption() const {
    auto* selected = playerSelector_ ? playerSelector_->getSelected() : nullptr;
    return selected ? selected->getCaption() : std::string(kAllKids);
}

// Hides both lists whatever the mode. The mode and the enabled flags are left alone.
void ParentChoresScene::hideScrollViews(Node*) {
    if (submittedList_)
        submittedList_->setVisible(false);
    if (missedList_)
        missedList_->setVisible(false);
}

// Filters the hidden list too, so switching between submitted and missed needs no new filtering.
// The "Kid" column is turned on only for "All Kids"; with one kid selected it would repeat the
// same name in each row.
void ParentChoresScene::filterLists(const std::string& caption) {
    for (const auto& list : {submittedList_, missedList_}) {
        if (!list)
            continue;
        list->filterItemsByFieldKeyAndValue("Kid", caption);
        list->toggleFieldByKey("Kid", caption == kAllKids);
    }
}

// The screen's selector and the assign panel keep the same player. This is the direction from
// screen to panel; quickChorePageSelCallback is the way back.
void ParentChoresScene::pageSelectorCallback(GenericSelectorButton* button) {
    const std::string caption = button ? button->getCaption() : kAllKids;
    if (assignPanel_)
        assignPanel_->setPlayerSelected(caption);
    filterLists(caption);
}

// Carries a choice made in the panel to the screen's selector and then filters the lists by it, so
// the rows behind the panel match the kid chosen there.
void ParentChoresScene::quickChorePageSelCallback(ParentChoresOverlayBox* panel) {
    if (!panel)
        return;
    const std::string caption = panel->getPlayerSelected();
    if (playerSelector_)
        playerSelector_->selectOption(caption);
    log("Parent Chores Scene: PlayerSelected changed to: %s", caption.c_str());
    filterLists(caption);
}

void ParentChoresScene::manageCallback(LabeledButton*) {
    if (!assignPanel_ || assignPanel_->getIsOut() || !playerSelector_ || SceneManager::isLeaving(this) ||
        (detailsPanel_ && detailsPanel_->getIsOut()) || SceneManager::getOverlayOpen())
        return;
    SoundManager::playSound(kClick);
    hideScrollViews(this);
    // Marks the scene as leaving before the delayed change. The other button handlers that test
    // isLeaving then ignore taps during the 0.2 seconds, and a second tap here cannot schedule
    // another change.
    SceneManager::beginLeaving(this);
    const std::string caption = selectedCaption();
    // Players are matched by name against the selector's caption. If no name matches, as with "All
    // Kids" when no player is called that, the managed player is not set here.
    for (const auto& player : players_) {
        if (player && player->playername == caption)
            DataManager::getInstance()->setManagedPlayer(player);
    }
    scheduleOnce([this](float dt) { runManageDelayed(dt); }, 0.2f, kManageKey);
}

void ParentChoresScene::runManageDelayed(float) {
    SceneManager::runParentChoresManagement();
}

// Toggles between the two lists. The button's label and images name the list a tap would lead to,
// not the one on show: while missed chores are visible it reads "Submitted". The title names the
// visible list.
void ParentChoresScene::missedCallback(LabeledButton* button) {
    if (SceneManager::getOverlayOpen() || !playerSelector_ || SceneManager::isLeaving(this) || !missedList_)
        return;
    SoundManager::playSound(kClick);
    Label* title = actionsTitle_.get();
    const bool toMissed = listMode_ == 0;
    listMode_ = toMissed ? 1 : 0;
    missedList_->setVisible(toMissed);
    missedList_->setEnabled(toMissed);
    if (submittedList_) {
        submittedList_->setVisible(!toMissed);
        submittedList_->setEnabled(!toMissed);
    }
    if (title)
        title->setString(toMissed ? "Missed Chores" : "Submitted Chores");
    if (button) {
        button->setLabelText(toMissed ? "Submitted" : "Missed");
        button->setNormalImage(toMissed ? "SubmittedChoresButtonUnselected.png"
                                        : "MissedChoresButtonUnselected.png");
        button->setSelectedImage(toMissed ? "SubmittedChoresButtonSelected.png"
                                          : "MissedChoresButtonSelected.png");
    }
}

void ParentChoresScene::depositCallback(LabeledButton*) {
    if (!assignPanel_ || assignPanel_->getIsOut() || !playerSelector_ ||
        (detailsPanel_ && detailsPanel_->getIsOut()) || SceneManager::getOverlayOpen() ||
        SceneManager::isLeaving(this))
        return;
    SoundManager::playSound(kClick);
    const std::string caption = selectedCaption();
    if (caption != kAllKids)
        assignPanel_->setPlayerSelected(caption);
    // A fresh assignment: the inputs reset and a finished submission may be followed by the next.
    assignPanel_->setPCOBType(PCOB_ASSIGN, nullptr, {});
    assignPanel_->resetAllOptions();
    // The visible list is handed over so that its scrolling is disabled while the panel is out.
    // Without a list, as when there are no chores, the panel slides out plainly.
    if (auto list = visibleListShared())
        assignPanel_->slideOutWithDisabledScroll(list);
    else
        assignPanel_->slideOut();
}

void ParentChoresScene::subscriptionCallback(LabeledButton*) {
    if (!subscriptionPanel_ || !assignPanel_ || assignPanel_->getIsOut() ||
        (detailsPanel_ && detailsPanel_->getIsOut()) || SceneManager::getOverlayOpen() ||
        SceneManager::isLeaving(this))
        return;
    SoundManager::playSound(kClick);
    if (auto list = visibleListShared())
        subscriptionPanel_->slideOutWithDisabledScroll(list);
    else
        subscriptionPanel_->slideOut();
}

// Called by a list with itself; it matches the bottom buttons to the number of checked rows.
void ParentChoresScene::checkBubCallback(CheckListScrollView* list) {
    if (!assignPanel_ || assignPanel_->getIsOut() || !playerSelector_ || SceneManager::isLeaving(this) ||
        !missedList_)
        return;
    if (!list)
        return;
    // Zero checked rows bring back the Main set and one brings the action pair for the current
    // list. Two or more change nothing, because the pair was already brought in at one. Going 0,
    // 1, 2, 1, 0 switches to the actions at the first 1, sets the same pair again at the second
    // and returns to Main at the end.
    const size_t checked = list->getCheckedItems().size();
    if (checked == 0) {
        if (botButtonSet_ == SubmittedActions || botButtonSet_ == MissedActions)
            switchBotButtonsTo(Main);
    } else if (checked == 1) {
        switchBotButtonsTo(listMode_ == 1 ? MissedActions : SubmittedActions);
    }
}

// Closes an open tip before the buttons change. The cast gives null when there is no child named
// "tip" or it is of another type, and nothing is closed then.
void ParentChoresScene::switchBotButtonsTo(int set) {
    if (auto* tip = dynamic_cast<TipPopUpBox*>(getFrameLayer()->getChildByName("tip")))
        tip->handleTouchClose();
    botButtonSet_ = set;
    // Relies on each button's tag being the set it was laid out for; buttons of the other sets are
    // hidden.
    for (const auto& button : botButtons_) button->setVisible(button->getTag() == set);
}

// Writes the checked rows and the fitting question into the details panel. The callers must have
// checked that detailsPanel_ exists. Tag 1 stands for submitted chores and tag 2 for missed ones;
// with another tag the panel keeps its former texts.
void ParentChoresScene::fillDetailsPanel(int tag, bool approve) {
    CheckListScrollView* list = visibleList();
    const auto rows = list ? list->getCheckedItems() : std::vector<std::shared_ptr<CheckListItem>>{};
    std::string choresText = "Chores: ", whoText = "Who: ";
    // Joins the values with commas and puts "and" before the last. Three rows give "Chores:
    // Dishes, Trash, and Laundry", two give "Chores: Dishes, and Trash", and a single row gives
    // just its value. Chores and kids are listed in the same order, so the first name belongs to
    // the first chore, and a kid with two checked chores is named twice.
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool last = i + 1 == rows.size();
        const std::string lead = rows.size() > 1 && last ? "and " : "";
        const std::string tail = last ? "" : ", ";
        choresText += lead + rows[i]->getValueForKey("Chore") + tail;
        whoText += lead + rows[i]->getValueForKey("Kid") + tail;
    }
    struct Texts {
        const char *action, *prompt, *yes, *no;
    };
    const Texts* texts = nullptr;
    static const Texts approveTexts = {"Action: Approve Selected", "Are you sure you want to approve these?",
                                       "Yes, approved!", "Not yet!"};
    static const Texts reassignTexts = {"Action: Re-Assign Selected",
                                        "Are you sure you want to reassign these?", "Yes, send 'em back!",
                                        "Not yet!"};
    static const Texts rejectTexts = {"Action: Reject Selected", "Are you sure you want to reject these?",
                                      "Yes, reject!", "No, not yet!"};
    static const Texts cancelTexts = {"Action: Cancel Selected", "Are you sure you want to cancel these?",
                                      "Yes, cancel!", "No, not yet!"};
    if (tag == 1)
        texts = approve ? &approveTexts : &rejectTexts;
    else if (tag == 2)
        texts = approve ? &reassignTexts : &cancelTexts;
    if (texts) {
        detailsPanel_->setInfoStrs({texts->action, choresText, whoText});
        detailsPanel_->setPromptStr(texts->prompt);
        detailsPanel_->setButtonStrs({texts->yes, texts->no});
    }
}

// Serves both "Approve" and "Re-Assign". The confirm mode records the kind of answer and the tag
// decides the wording and the list. A null button gives tag -1, for which there is no list, so the
// panel does not slide out.
void ParentChoresScene::approveActionItemCallback(LabeledButton* button) {
    if (!detailsPanel_ || !assignPanel_ || assignPanel_->getIsOut() || detailsPanel_->getIsOut() ||
        (singleChorePanel_ && singleChorePanel_->getIsOut()))
        return;
    SoundManager::playSound(kClick);
    detailsPanel_->setConfMode(ApproveMode);
    const int tag = button ? button->getTag() : -1;
    fillDetailsPanel(tag, true);
    std::shared_ptr<CheckListScrollView> list = tag == 1 ? submittedList_ : tag == 2 ? missedList_ : nullptr;
    if (list)
        detailsPanel_->slideOutWithDisabledScroll(list);
}

// Serves both "Deny" and "Cancel". Unlike the approving side it takes the list from the list mode
// rather than from the tag; the tag only chooses the wording.
void ParentChoresScene::denyActionItemCallback(LabeledButton* button) {
    if (!detailsPanel_ || detailsPanel_->getIsOut() || (assignPanel_ && assignPanel_->getIsOut()) ||
        (singleChorePanel_ && singleChorePanel_->getIsOut()))
        return;
    SoundManager::playSound(kClick);
    detailsPanel_->setConfMode(DenyMode);
    fillDetailsPanel(button ? button->getTag() : -1, false);
    if (auto list = visibleListShared())
        detailsPanel_->slideOutWithDisabledScroll(list);
}

// Asks about a single tapped row. It stops while any of the three question or assignment panels is
// out, so two questions are not open at once.
void ParentChoresScene::viewActionItemCallback(CheckListItem* row) {
    if (!singleChorePanel_ || (assignPanel_ && assignPanel_->getIsOut()) ||
        (detailsPanel_ && detailsPanel_->getIsOut()) || singleChorePanel_->getIsOut())
        return;
    if (!row)
        return;
    SoundManager::playSound(kClick);
    singleChorePanel_->setConfMode(0);
    singleChorePanel_->setInfoStrs({"Task: " + row->getValueForKey("Chore"),
                                    "Day: " + row->getValueForKey("Day"),
                                    "Who: " + row->getValueForKey("Kid")});
    // The occurrence id is kept as the panel's node name, which ties the question to its
    // occurrence after the row itself is no longer at hand.
    singleChorePanel_->setName(row->getListData().id);
    // The same panel serves both lists, so prompt and button texts are set on each opening;
    // otherwise those of the previous question would remain.
    if (listMode_ == 1) {
        singleChorePanel_->setPromptStr("How should we handle this missed chore?");
        singleChorePanel_->setButtonStrs({"Reassign!", "Cancel it!"});
        if (missedList_)
            singleChorePanel_->slideOutWithDisabledScroll(missedList_);
    } else {
        singleChorePanel_->setPromptStr("Are you sure this chore is completed?");
        singleChorePanel_->setButtonStrs({"Approve it!", "Deny it!"});
        if (submittedList_)
            singleChorePanel_->slideOutWithDisabledScroll(submittedList_);
    }
}

// Works the marks out again from the rows the lists hold now, so a kid whose last row is gone
// loses the mark. List building, in contrast, only turns marks on.
void ParentChoresScene::updatePlayerSelectorAlerts(float) {
    if (!playerSelector_)
        return;
    // The setter is passed as a member pointer so that one loop serves both kinds of mark. A
    // missing list leaves its marks untouched instead of clearing them.
    auto mark = [&](CheckListScrollView* list, void (GenericSelectorButton::*set)(bool)) {
        if (!list)
            return;
        for (const auto& button : playerSelector_->getAllButtons()) {
            ((*button).*set)(false);
            // Each button is switched off first and on again at the first row with its caption;
            // one row is enough, so the search ends there. With rows for Ann, Ann and Ben, Ann's
            // button is set after one row and Ben's after three.
            for (const auto& row : list->getAllItems()) {
                if (row->getValueForKey("Kid") == button->getCaption()) {
                    ((*button).*set)(true);
                    break;
                }
            }
        }
    };
    mark(submittedList_.get(), &GenericSelectorButton::setAlertState);
    mark(missedList_.get(), &GenericSelectorButton::setMissedState);
}
