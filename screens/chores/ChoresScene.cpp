/*
 * Builds the chore screen and carries a ticket from flick to hand-in. init loads the chores, lays
 * out the widgets and filters the row to today; the day and time selectors then narrow the row
 * through callbacks. A throw locks the other controls and slides out the confirm panel, whose
 * answer either brings the ticket back or starts a hand-in that ends in successResponse or
 * errorResponse. Two flags tie the steps together: otherUIEnabled_ blocks taps on the can while a
 * ticket is out, and submitting_ keeps one answer from being handled twice. The thrown ticket
 * stays the row's selection throughout, and the later steps find it that way.
 */
#include "screens/chores/ChoresScene.h"

#include <algorithm>
#include <cctype>

#include "api/ChoreTransactionData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/ErrorManager.h"
#include "core/MoneyText.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "data/ChoreCycle.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/overlays/sheets/ChoreScoreFOO.h"
#include "ui/widgets/buttons/SingleTouchButton.h"
#include "ui/widgets/chores/ChoreButton.h"
#include "ui/widgets/chores/ChorePagingSelector.h"
#include "ui/widgets/chores/TimeOfDaySelector.h"
#include "ui/widgets/selectors/PageSelector.h"
#include "ui/widgets/text/MarqueeTextBox.h"

using namespace engine;

namespace {

const Color3B kAccent(127, 80, 151);
constexpr const char* kSwipe = "menuswipe.mp3";
// Share of the scaled screen width given to the backboard. The marquee, can and shadow take their
// widths from the board, so changing this resizes them too.
constexpr float kBackboardShare = 0.55f;

// Passes the second parsed part first and the first part second, as getDayOfWeek takes them in
// another order than the parser returns them. A date that yields fewer than three parts counts as
// weekday 0.
int weekdayOf(const std::string& date) {
    const std::vector<int> mdy = DateManager::parseDateIntoAmJulianFormat(date);
    return mdy.size() >= 3 ? DateManager::getDayOfWeek(mdy[1], mdy[0], mdy[2]) : 0;
}

// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative char values, which bytes above 127 can be.
std::string upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::shared_ptr<Scene> ChoresScene::scene() {
    return engine::sceneHolding<ChoresScene>();
}

std::shared_ptr<ChoresScene> ChoresScene::create() {
    return createNode<ChoresScene>();
}

bool ChoresScene::init() {
    const auto player = DataManager::getInstance()->getCurrentPlayer();
    const std::string name = player ? player->playername : "";
    // The base frame comes first: the steps below use its layers, bars and background. With no
    // current player the name is empty and the title is just "'s Chores".
    if (!StyleNode::init(Color4B(127, 80, 151, 255), kAccent, name, name + "'s Chores",
                         "ShadowForeground.png", LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    auto& frames = SpriteFrameCache::getInstance();
    // Both sheets are registered before layOut creates the ticket row and the time selector.
    frames.addSpriteFramesWithFile(ChoreButton::kSheet);
    frames.addSpriteFramesWithFile(TimeOfDaySelector::kSheet);
    const Size win = Director::getInstance()->getWinSize();
    if (getScapeBG())
        getScapeBG()->setSilhouettePosition(Vec2(win.width / 2, getTopAndBot()->getTopOfScape()));

    // Must run before layOut, which reads activeChores_ for the "Rejected" option and the ticket
    // row, and allChores_ for the score sheet.
    getChoreData();
    layOut();

    const std::string today = DateManager::getTodaysDateDB();
    // layOut has preselected today in the day selector; this brings the row in line with it.
    choreSelector_->filterButtonsByDate(today);
    if (auto tips = TipManager::getInstance())
        tips->showTipWithKey(TK_PlayerChores, *choreSelector_, TPUB_ABOVE);
    updateMarqueeToChoreText();
    // The frame's own listener already calls this screen's touch handlers.
    return true;
}

// Positions form a chain: the day selector hangs from the top bound, the time selector from it,
// the can from the backboard, and the ticket row stands on the bottom bound. Z-orders in the
// content layer matter for the throw: board 4, lid and marquee 5, can 6. A ticket flies at 7 and
// drops to 5, so it falls in front of the board but behind the can.
void ChoresScene::layOut() {
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const Size S = UITools::getScaleScreen();
    const float T = getTopAndBot()->getTopBound();
    const float B = getTopAndBot()->getBotBound();
    // content takes the screen's own widgets, while the local upper takes the confirm panel and
    // score sheet above them. That local name hides the upper() helper inside this function.
    Node* content = getFrameLayer();
    Node* upper = getOverlayLayer();

    // Day options: "Rejected" first when any ticket was rejected, then the week from today.
    const int t = weekdayOf(DateManager::getTodaysDateDB());
    std::vector<std::string> days;
    if (checkForRejected())
        days.push_back("Rejected");
    // Wraps around the week: with t = 3 the options run 3, 4, 5, 6, 0, 1, 2, so today leads unless
    // "Rejected" was added before it.
    for (int i = 0; i < 7; ++i) days.push_back(DateManager::convertIntDayToString((t + i) % 7));
    selectedDay_ = DateManager::convertIntDayToString(t);
    daySelector_ = PageSelector::create(days, [this](Node* sender) { dayOfTheWeekChanged(sender); });
    daySelector_->selectOption(selectedDay_);
    const float hD = daySelector_->getContentSize().height;
    const float sliderY = T - hD / 2;
    daySelector_->setPosition(0, sliderY);
    content->addChild(daySelector_, 4);

    const float sliderW = daySelector_->getContentSize().width;
    timeOfDaySelector_ = TimeOfDaySelector::create(Size(0.95f * sliderW, 1.5f * hD));
    timeOfDaySelector_->setPosition(W / 2, sliderY - 1.5f * hD);
    timeOfDaySelector_->setCallbackFunction([this](Node* sender) { timeOfDayChanged(sender); });
    content->addChild(timeOfDaySelector_, 4);

    const float boardW = S.width * kBackboardShare;
    auto backBoard = NodeTools::frameOrEmpty("KidChoresBackboard.png");
    NodeTools::scaleToWidth(*backBoard, boardW);
    backBoard->setPosition(W / 2, 0.66f * H);
    backBoard->setName("backBoard");
    content->addChild(backBoard, 4);
    const Vec2 board = backBoard->getPosition();
    const float boardH = backBoard->getBoundingBox().size.height;

    const Size marqueeSize(boardW * 0.75f, 0.2f * boardH);
    marquee_ = MarqueeTextBox::create(marqueeSize, kThrowText);
    marquee_->setPosition(board.x, board.y + marqueeSize.height);
    content->addChild(marquee_, 5);

    auto can = NodeTools::frameOrEmpty("KidChoresTrashCan.png");
    NodeTools::scaleToWidth(*can, boardW * 0.8f);
    // Anchored at its top middle, so the position set next is the can's upper edge and canBottom
    // is that y minus the shown height.
    can->setAnchorPoint(Vec2(0.5f, 1.f));
    can->setPosition(board.x, board.y - 0.4f * boardH);
    can->setName("trashCan");
    content->addChild(can, 6);
    const Size canShown = can->getBoundingBox().size;
    const float canBottom = can->getPositionY() - canShown.height;

    auto lid = NodeTools::frameOrEmpty("KidChoresTrashCanLid.png");
    // Takes the can's scale to keep the two pictures in proportion. The lid lies to the right of
    // the can, level with its bottom.
    lid->setScale(can->getScaleX());
    const Size lidShown = lid->getBoundingBox().size;
    lid->setPosition(can->getPositionX() + canShown.width / 2 + lidShown.width / 2,
                     canBottom + lidShown.height / 2);
    content->addChild(lid, 5);

    // The can's own picture again, tinted black, about half opaque and flattened to a twentieth of
    // the can's height.
    auto shadow = NodeTools::frameOrEmpty("KidChoresTrashCan.png");
    shadow->setColor(Color3B(0, 0, 0));
    shadow->setOpacity(125);
    NodeTools::stretchTo(*shadow, boardW, 0.05f * canShown.height);
    shadow->setPosition(board.x + boardW * 0.25f, canBottom);
    content->addChild(shadow, 4);

    const float ticket = S.width * 0.2f;
    choreSelector_ = ChorePagingSelector::create(Size(ticket, ticket), activeChores_,
                                                 [this](ChoreButton* ticket) { throwCrumpledPaper(ticket); });
    choreSelector_->setPagingCallback([this](Node* sender) { choreSelChanged(sender); });
    const float rowH = choreSelector_->getContentSize().height;
    choreSelector_->setPosition(0, B + rowH / 2);
    content->addChild(choreSelector_, 10);

    // The height is measured from the bottom bound, so the floor ends at 40% of the screen: with H
    // = 1000 and B = 100 it is 300 high and reaches 400.
    auto floor = ColorLayer::create(Color4B(88, 89, 91, 255), W, 0.4f * H - B);
    floor->setPosition(0, B);
    content->addChild(floor, 3);

    const auto login = DataManager::getCurrentLogin();
    // "none" and the "Empty" lines are placeholders; throwCrumpledPaper sets the id and the task
    // lines before each slide out. The panel's height fills the space from the bottom bound up to
    // the underside of the day selector.
    confirmPanel_ = FmtConfOB::create(
        Size(S.width, sliderY - hD / 2 - B), "none", "Chore Ticket", {"Empty", "Empty", "Empty"},
        "Are you sure this chore is completed and is ready for " + (login ? login->nickname : std::string()) +
            "'s review?",
        {"Yes!", "Not yet!"}, kAccent, [this](Node* panel) { submitChoreCallback(panel); });
    confirmPanel_->setPosition(W / 2, B);
    upper->addChild(confirmPanel_, 10);
    confirmPanel_->addEvents();

    auto directions = NodeTools::frameOrEmpty("KidChoresDirections.png");
    NodeTools::scaleToHeight(*directions, S.height * 0.035f);
    directions->setPosition(W / 2, canBottom - 0.65f * S.height * 0.035f);
    content->addChild(directions, 4);

    scoreSheet_ = ChoreScoreFOO::create(Size(S.width * 0.95f, S.height * 0.75f), allChores_);
    if (scoreSheet_) {
        // Parked below the bottom edge until openScoreCallback flies it to the middle. A sheet
        // that could not be created stays null, which is why its other uses test for it.
        scoreSheet_->setPosition(W / 2, -S.height * 0.75f);
        upper->addChild(scoreSheet_, 10);
    }

    auto scoreButton = SingleTouchButton::createWithSpriteFrame(
        "ChoreScoreButtonUnselected.png", "ChoreScoreButtonSelected.png",
        [this](Node* sender) { openScoreCallback(sender); });
    if (scoreButton) {
        const Size tod = timeOfDaySelector_->getContentSize();
        const float hT = tod.height;
        scoreButton->setButtonSize(Size(hT, hT));
        scoreButton->setPosition(W / 2 - tod.width / 2 + hT / 2,
                                 choreSelector_->getPositionY() + rowH / 2 + 0.75f * hT);
        scoreButton->setName("scoreButton");
        scoreButton_ = scoreButton;
        content->addChild(scoreButton, 4);
    }
}

// ---- Data ----

bool ChoresScene::getChoreData() {
    // Runs at start and again after a hand-in, so the active list is cleared before it is
    // refilled. Null records are dropped here; checkForRejected and getChoreByID rely on that when
    // they dereference entries unchecked.
    allChores_ = DataManager::getInstance()->getAllChoresForPlayer();
    activeChores_.clear();
    for (const auto& chore : allChores_)
        if (chore && chore->status == "Active")
            activeChores_.push_back(chore);
    return true;
}

// One rejected occurrence in an active chore is enough; chores of another status are not searched.
bool ChoresScene::checkForRejected() const {
    for (const auto& chore : activeChores_)
        for (const auto& occurrence : chore->activechores)
            if (occurrence && occurrence->status == "Rejected")
                return true;
    return false;
}

std::shared_ptr<ChoreData> ChoresScene::getChoreByID(const std::string& id) const {
    for (const auto& chore : activeChores_)
        if (chore->id == id)
            return chore;
    return nullptr;
}

// ---- Ticker and filters ----

void ChoresScene::setTicker(const std::string& text) {
    if (marquee_)
        marquee_->setMarqueeText(text);
}

// Without a selected ticket the ticker keeps its text. The filter callbacks therefore set their
// own line first and call this last: that line stays visible only when the filter leaves nothing
// selected.
void ChoresScene::updateMarqueeToChoreText(float) {
    ChoreButton* selected = choreSelector_ ? choreSelector_->getSelected() : nullptr;
    if (!selected)
        return;
    const std::string& description = selected->getChoreData()->description;
    setTicker(description.empty() ? std::string(kThrowText) : upper(description));
}

void ChoresScene::dayOfTheWeekChanged(Node*) {
    const std::string option = daySelector_->getSelected();
    if (SceneManager::getOverlayOpen()) {
        // Under an open overlay the change is refused, and the selector is put back to the day the
        // row still shows.
        if (option != selectedDay_)
            daySelector_->selectOption(selectedDay_);
        return;
    }
    SoundManager::playSound(kSwipe);
    selectedDay_ = option;
    if (option == "Rejected") {
        setTicker("TAKE ANOTHER SHOT!");
        choreSelector_->filterButtonsByRejected();
    } else {
        setTicker(kThrowText);
        const std::string today = DateManager::getTodaysDateDB();
        // Days ahead of today, from 0 to 6. If today is weekday 5 and the option is weekday 2, the
        // difference of -3 becomes 4, so a day name means its next occurrence and never a past
        // date.
        int offset = DateManager::convertStringDayToInt(option) - weekdayOf(today);
        if (offset < 0)
            offset += 7;
        choreSelector_->filterButtonsByDate(DateManager::getDBDateFromPlus(today, offset));
    }
    updateMarqueeToChoreText();
}

void ChoresScene::timeOfDayChanged(Node*) {
    const std::string option = timeOfDaySelector_->getOptionSelected();
    if (option == "AM")
        setTicker("GET IT DONE BEFORE LUNCH!");
    else if (option == "PM")
        setTicker("GET IT DONE BEFORE BED!");
    else
        setTicker("CALLING ALL CHORES!");
    // The option goes to the row unchanged, including whatever stands for neither "AM" nor "PM".
    choreSelector_->filterButtonsByTimeOfDay(option);
    updateMarqueeToChoreText();
}

void ChoresScene::choreSelChanged(Node*) {
    SoundManager::playSound(kSwipe);
    updateMarqueeToChoreText();
}

// ---- Throwing and returning ----

float ChoresScene::flightTime(float velocity) {
    // A harder flick gives a shorter flight: velocity 0.5 takes 0.25 s, while 0.9 would give -0.15
    // and is replaced by 0.02 s.
    const float d = 0.75f - velocity;
    return d < 0 ? 0.02f : d;
}

float ChoresScene::secondHop(float m, float tw) const {
    float dx = m / 2;
    Node* board = getFrameLayer()->getChildByName("backBoard");
    if (!board)
        return dx;
    const Rect box = board->getBoundingBox();
    // Where the ticket would land if it drifted on by half its first movement. With the board at x
    // 400 spanning 300 to 500, m = 80 and tw = 40, that is 520; the limit is 460, so dx goes from
    // 40 to -20 and the ticket ends at 400 + 80 - 20 = 460. The left side mirrors this.
    const float landing = board->getPositionX() + m + m / 2;
    if (landing > box.getMaxX() - tw)
        dx -= landing - (box.getMaxX() - tw);
    else if (landing < box.getMinX() + tw)
        dx += box.getMinX() + tw - landing;
    return dx;
}

bool ChoresScene::throwsAllowed() const {
    return !SceneManager::getOverlayOpen() && (!scoreSheet_ || scoreSheet_->getState() == Away);
}

void ChoresScene::throwCrumpledPaper(ChoreButton* ticket) {
    if (!ticket || !throwsAllowed())
        return;
    disableOtherUI();
    SoundManager::playSound(kSwipe);
    setTicker("HOO! NICE SHOT!");

    // The row keeps the ticket in its lists and as its selection while it is out of the row.
    auto hold = std::static_pointer_cast<ChoreButton>(ticket->self());
    Node* content = getFrameLayer();
    // Taken while the ticket still has its parent, whose coordinates are needed for the
    // conversion. Expressing the same point in the content layer afterwards keeps the ticket from
    // jumping on screen.
    const Vec2 world = ticket->getParent() ? ticket->getParent()->convertToWorldSpace(ticket->getPosition())
                                           : ticket->getPosition();
    // hold keeps the ticket alive between leaving the row and joining the content layer.
    ticket->removeFromParentAndCleanup(false);
    ticket->setPosition(content->convertToNodeSpace(world));
    content->addChild(hold, 7);

    Node* board = content->getChildByName("backBoard");
    const Vec2 b = board ? board->getPosition() : Vec2(0, 0);
    const float m = ticket->getHorizontalMovement();
    const float d = flightTime(ticket->getVelocity());
    const float dx = secondHop(m, ticket->getContentSize().width);
    const float th = ticket->getContentSize().height;
    // Three legs: up to the board while shrinking to 75%, then the z-order drop from 7 to 5, then
    // a fall of two ticket heights behind the can. The easing bends the timing of the whole
    // sequence, not of each leg.
    ticket->runAction(EaseOut::create(
        Sequence::create(
            Spawn::create(MoveTo::create(d, Vec2(b.x + m, b.y)), ScaleBy::create(d, 0.75f)),
            CallFuncN::create([this](Node* n) { lowerZOrderByTwo(n); }),
            Spawn::create(MoveBy::create(0.25f, Vec2(dx, -2 * th)), ScaleBy::create(0.25f, 1.15f))),
        2.f));

    const std::string reward =
        "Reward: " + MoneyText::withDollarSign(static_cast<double>(ticket->getReward()));
    // Despite its name, this id is looked up in submitChoreCallback as a chore occurrence; the
    // chore itself is then found through the occurrence's choreid.
    confirmPanel_->setConfID(ticket->getChoreID());
    confirmPanel_->setInfoStrs(
        {"Task: " + ticket->getChoreName(), "Time of day: " + ticket->getTimeOfDay(), reward});
    // The delay equals the first leg's duration, so the panel does not start before that time has
    // passed.
    confirmPanel_->slideOutWithDelay(d);
}

void ChoresScene::returnCrumpledPaper(ChoreButton* ticket) {
    SoundManager::playSound(kSwipe);
    if (!ticket)
        return;
    timeOfDaySelector_->setEnabled(true);
    auto hold = std::static_pointer_cast<ChoreButton>(ticket->self());
    const Vec2 world = ticket->getParent() ? ticket->getParent()->convertToWorldSpace(ticket->getPosition())
                                           : ticket->getPosition();
    ticket->removeFromParentAndCleanup(false);
    // The same conversion as in the throw, this time into the row's coordinates, as the row
    // becomes the parent again.
    ticket->setPosition(choreSelector_->convertToNodeSpace(world));
    choreSelector_->addChild(hold, 1);

    const Size win = Director::getInstance()->getWinSize();
    Node* board = getFrameLayer()->getChildByName("backBoard");
    const Vec2 boardAt = board ? board->getPosition() : Vec2(win.width / 2, win.height / 2);
    const float d = flightTime(ticket->getVelocity());
    const float w = ticket->getContentSize().width;
    // The scale that makes the ticket as wide as the row's buttons: a 200 wide ticket and 100 wide
    // buttons give 0.5. ScaleTo below sets it outright, which cancels the relative scalings of the
    // throw. A zero width falls back to 1.
    const float scale = w > 0 ? choreSelector_->getButtonWidth() / w : 1.f;
    // Ends what is left of the throw, which would otherwise move and scale the ticket against the
    // return.
    ticket->stopAllActions();
    ticket->runAction(
        Sequence::create(Spawn::create(MoveTo::create(0.25f, boardAt - choreSelector_->getPosition()),
                                       ScaleBy::create(0.25f, 1.05f)),
                         // The ticket runs these steps itself: it is there when they come.
                         CallFunc::create([this, ticket] { raiseZOrderByTwo(ticket); }),
                         Spawn::create(MoveTo::create(d, Vec2(win.width / 2, 0)), ScaleTo::create(d, scale)),
                         CallFunc::create([this, ticket] { reorderChoreSelector(ticket); })));
    // The return takes d + 0.25 s, so the controls come back a quarter second after the ticket has
    // been put in its place and selected again.
    scheduleOnce([this](float dt) { enableOtherUI(dt); }, d + 0.5f, kEnableKey);
}

void ChoresScene::lowerZOrderByTwo(Node* node) {
    if (node)
        node->setLocalZOrder(node->getLocalZOrder() - 2);
}

void ChoresScene::raiseZOrderByTwo(ChoreButton* ticket) {
    // Only smooths the ticket out: the row draws its tickets at one z-order.
    if (ticket)
        ticket->setCrumpled(false);
}

void ChoresScene::reorderChoreSelector(ChoreButton* ticket) {
    // Lays out the row first, then selects the returned ticket by its id, so it is the current one
    // again.
    choreSelector_->repositionButtons();
    if (ticket)
        choreSelector_->selectOption(ticket->getChoreID());
}

void ChoresScene::clearSubmitting(float) {
    submitting_ = false;
}

void ChoresScene::enableOtherUI(float) {
    otherUIEnabled_ = true;
    timeOfDaySelector_->setEnabled(true);
    choreSelector_->setEnabled(true);
    daySelector_->setEnabled(true);
    if (scoreButton_)
        scoreButton_->setButtonEnabled(true);
}

// Besides the widgets, the flag blocks taps on the trash can, which has no button of its own and
// is tested in canTapAllowed.
void ChoresScene::disableOtherUI(float) {
    otherUIEnabled_ = false;
    timeOfDaySelector_->setEnabled(false);
    choreSelector_->setEnabled(false);
    daySelector_->setEnabled(false);
    if (scoreButton_)
        scoreButton_->setButtonEnabled(false);
}

// ---- Handing in ----

float ChoresScene::panelDelay() const {
    // Slightly longer than the panel's slide, so submitting_ still blocks a second answer while
    // the panel moves away.
    return confirmPanel_->getSlideSpeed() + 0.1f;
}

void ChoresScene::submitChoreCallback(Node*) {
    if (submitting_)
        return;
    submitting_ = true;
    // Anything but the first option, "Yes!", counts as not done: nothing is sent and the ticket
    // goes back to the row.
    if (confirmPanel_->getSelectedOption() != FirstOption) {
        setTicker("WHOOPS! LET'S PUT THAT BACK!");
        returnCrumpledPaper(choreSelector_->getSelected());
        scheduleOnce([this](float dt) { clearSubmitting(dt); }, panelDelay(), kClearSubmittingKey);
        return;
    }
    auto dm = DataManager::getInstance();
    const auto occurrence = dm->getChoreTransactionByID(confirmPanel_->getConfID());
    if (!occurrence || occurrence->choreid.empty()) {
        engine::log("Error! ChoreTransaction not found!");
        return handInFailed();
    }
    const auto chore = dm->getChoreByID(occurrence->choreid);
    if (!chore) {
        engine::log("Error! Chore not found!");
        return handInFailed();
    }
    // The model changes only when the service has taken each step.
    handInOccurrence_ = occurrence->id;
    // The outcome arrives later through successResponse or errorResponse. Until then submitting_
    // stays set and the controls stay locked. The occurrence id is stored beforehand because
    // errorResponse needs it to tell how far the hand-in got.
    ChoreCycle::handIn(*dm, *chore, *occurrence);
    scheduleCheck();
}

// For hand-ins that fail on a local lookup, before any request: there is no queued step to drop,
// only the message, the ticket's return and the delayed release of submitting_.
void ChoresScene::handInFailed() {
    if (getErrorMgr())
        getErrorMgr()->showUserMsgFor("", MSG_ERROR);
    setTicker(kErrorText);
    returnCrumpledPaper(choreSelector_->getSelected());
    scheduleOnce([this](float dt) { clearSubmitting(dt); }, panelDelay(), kClearSubmittingKey);
}

void ChoresScene::handedIn() {
    SoundManager::playSound("magic-wand-1.wav");
    scheduleOnce([this](float dt) { enableOtherUI(dt); }, panelDelay(), kEnableKey);
    const auto player = SceneManager::getCurrentPlayer();
    setTicker("GREAT JOB, " + (player ? player->playername : std::string()) + "!!");
    // Acts on the selection, which is still the thrown ticket because the row was disabled
    // meanwhile. The gap is closed next, then both chore lists are reloaded so the score sheet
    // gets current records.
    choreSelector_->removeSelectedOption();
    choreSelector_->repositionButtons();
    getChoreData();
    if (scoreSheet_)
        scoreSheet_->setChoreData(allChores_);
    scheduleOnce([this](float dt) { clearSubmitting(dt); }, panelDelay(), kClearSubmittingKey);
}

void ChoresScene::successResponse() {
    handInOccurrence_.clear();
    handedIn();
}

void ChoresScene::errorResponse() {
    auto dm = DataManager::getInstance();
    // Only this hand-in's remaining step goes; whatever else is queued still runs.
    dm->dropQueuedGroup(dm->getLastErrorGroup());
    // Looked up before the id is cleared on the next line. The occurrence's own status decides the
    // outcome: "Submitted" means the main step succeeded despite the error, while any other
    // status, or no record, sends the ticket back.
    const auto occurrence = dm->getChoreTransactionByID(handInOccurrence_);
    handInOccurrence_.clear();
    if (occurrence && occurrence->status == "Submitted") {
        // The occurrence went in and only its count failed: the chore is handed in.
        handedIn();
        return;
    }
    setTicker(kErrorText);
    returnCrumpledPaper(choreSelector_->getSelected());
    scheduleOnce([this](float dt) { clearSubmitting(dt); }, panelDelay(), kClearSubmittingKey);
}

// ---- Touches ----

bool ChoresScene::canTapAllowed(const Touch& touch) const {
    if (SceneManager::getOverlayOpen() || !otherUIEnabled_ ||
        (scoreSheet_ && scoreSheet_->getState() != Away))
        return false;
    Node* can = getFrameLayer()->getChildByName("trashCan");
    // The can's box is in the frame layer's coordinates, so the touch point is converted into them
    // first.
    return can &&
           can->getBoundingBox().containsPoint(getFrameLayer()->convertToNodeSpace(touch.getLocation()));
}

bool ChoresScene::onTouchBegan(Touch* touch, Event* event) {
    // The frame gets the first claim; beyond that, only touches on the can are taken.
    if (StyleNode::onTouchBegan(touch, event))
        return true;
    return canTapAllowed(*touch);
}

void ChoresScene::onTouchEnded(Touch* touch, Event* event) {
    StyleNode::onTouchEnded(touch, event);
    // Checked again because the finger may have slid off the can or an overlay may have opened
    // since the touch began, and because touches claimed by the frame end here too.
    if (!canTapAllowed(*touch))
        return;
    // Makes canTapAllowed refuse further taps, so a quick second one does not start the game
    // again.
    otherUIEnabled_ = false;
    SceneManager::runChoresMiniGame();
}

void ChoresScene::openScoreCallback(Node*) {
    if (SceneManager::getOverlayOpen())
        return;
    SoundManager::playSound(kClickSound);
    if (scoreSheet_) {
        const Size win = Director::getInstance()->getWinSize();
        // While the sheet is out, throwsAllowed and canTapAllowed both refuse, so neither a throw
        // nor the game can start behind it.
        scoreSheet_->flyToPoint(Vec2(win.width / 2, win.height / 2));
    }
}
