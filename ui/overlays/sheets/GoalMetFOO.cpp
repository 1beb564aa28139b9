/*
 * Builds a certificate on the folded paper, animates its coins, saves its picture and books the
 * reward when it folds shut. Setup runs create, init and addEvents; addCoins comes later, once a
 * parent exists. The base's fold steps drive the rest: finishOpening shows the coins and starts
 * update, and foldClose starts the reward flow through menuPromptCallback. Queued items report
 * into a shared, mutex-guarded tracker, which checkMgrState polls until the flow is over.
 */
#include "ui/overlays/sheets/GoalMetFOO.h"

#include <cstdio>

#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/GameDataKeys.h"
#include "core/LabelTools.h"
#include "core/NodeTools.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/host/DroidEmail.h"

using namespace engine;

namespace {

const Color3B kPlainText{88, 89, 91};
// Same values as the giving accent, so on a giving goal the account word and the points phrase
// share one colour.
const Color3B kGold{250, 175, 64};

bool isOneOf(const std::string& word, std::initializer_list<const char*> list) {
    for (const char* w : list)
        if (word == w)
            return true;
    return false;
}

// May return null, which init treats as a failed setup. Only the two longer texts pass a width;
// the title keeps 0.
std::shared_ptr<Label> makeText(const std::string& text, float size, const Color3B& colour, float width = 0) {
    auto label = Label::createWithTTF(text, GoalMetFOO::kFont, size, Size(width, 0), TextHAlignment::CENTER);
    if (label) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setTextColor(Color4B(colour.r, colour.g, colour.b, 255));
    }
    return label;
}

// Measures first, then prints. The format must take exactly one string. The measured length
// excludes the terminator, so the second call is given one byte more and puts it in the string's
// own terminator slot.
std::string formatted(const char* format, const std::string& value) {
    std::string out(std::snprintf(nullptr, 0, format, value.c_str()), '\0');
    std::snprintf(out.data(), out.size() + 1, format, value.c_str());
    return out;
}

}  // namespace

// The default bundle. A replacement has to be set before the sheet folds shut, because
// menuPromptCallback and checkMgrState read the actions from then on.
GoalMetFOO::RewardActions GoalMetFOO::RewardActions::standard() {
    return {DM_ACTION(addSnoutlyPointsFP), DM_ACTION(updateGame), DM_ACTION(resetGoal),
            DM_ACTION(addTransactionFP), DM_ACTION(addNotification)};
}

// The match is case-sensitive and on the whole word: "Savings" gives Savings, while "savings" or
// "My Savings" gives Other, which earns the points but touches no goal.
GoalMetFOO::GoalKind GoalMetFOO::kindOf(const std::string& type) {
    if (isOneOf(type, {"Save", "Savings", "Saving"}))
        return GoalKind::Savings;
    if (isOneOf(type, {"Give", "Giving", "Charity"}))
        return GoalKind::Giving;
    if (isOneOf(type, {"Spend", "Spending", "Wallet"}))
        return GoalKind::Spending;
    return GoalKind::Other;
}

Color3B GoalMetFOO::accentFor(GoalKind kind) {
    switch (kind) {
        case GoalKind::Savings:
            return {139, 197, 65};
        case GoalKind::Giving:
            return {250, 175, 64};
        // Spending and Other share this colour.
        default:
            return {255, 58, 78};
    }
}

// The phrase lands in the middle of the encouragement text, as in "Don't stop Donating now!".
// Every kind but Giving reads as saving up.
std::string GoalMetFOO::verbPhraseFor(GoalKind kind) {
    return kind == GoalKind::Giving ? "Donating" : "Saving up";
}

// Replaces one character by one, so the length never changes. For example "..a/b" first becomes
// "..a_b" and then "__a_b"; a dot after the first other character stays.
std::string GoalMetFOO::safeFileNamePart(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    for (char& c : out) {
        if (c != '.')
            break;
        c = '_';
    }
    return out;
}

// The sheet must already be owned by a shared pointer when init runs, since init calls
// shared_from_this.
std::shared_ptr<GoalMetFOO> GoalMetFOO::create(const Size& size, std::shared_ptr<AccountData> account) {
    auto sheet = std::make_shared<GoalMetFOO>();
    if (!sheet->init(size, std::move(account)))
        return nullptr;
    sheet->addEvents();
    return sheet;
}

// Lays the certificate out from top to bottom in the background picture's own coordinates. The
// account is checked before the base is set up, and the kind and accent are fixed here for the
// sheet's whole life.
bool GoalMetFOO::init(const Size& size, std::shared_ptr<AccountData> account) {
    if (!account || !FoldOutOverlay::init(size, "ScoreCard", "ScoreCardPaperClip.png"))
        return false;
    account_ = std::move(account);
    kind_ = kindOf(account_->type);
    accent_ = accentFor(kind_);

    Sprite* bg = getMainBG();
    const Size B = bg->getContentSize();
    // The layout unit, 4% of the paper's height. On a paper 1000 high it is 40, giving a title
    // size of 60, a rule 5 thick and a button 80 high.
    const float f = 0.04f * B.height;
    const float textWidth = 0.76f * B.width;

    // The border and the ribbon are decoration: without their pictures the certificate is still
    // built, whereas a missing label or button fails init.
    if (auto border = Sprite::create("Certificate_Border.png")) {
        const Size s = border->getContentSize();
        if (s.width > 0 && s.height > 0)
            border->setScale(B.width / s.width, B.height / s.height);
        border->setPosition(B.width / 2, B.height / 2);
        bg->addChild(border, 0);
    }

    titleLabel_ = makeText("Congratulations!", 1.5f * f, accent_);
    messageLabel_ = makeText(formatted("To celebrate you reaching your %s goal, have ", account_->type) +
                                 kPoints + " on the house!",
                             f, kPlainText, textWidth);
    encouragementLabel_ = makeText(
        formatted("Don't stop %s now! Set your sights higher in the Goals section!", verbPhraseFor(kind_)), f,
        kPlainText, textWidth);
    if (!titleLabel_ || !messageLabel_ || !encouragementLabel_)
        return false;

    const float titleH = titleLabel_->getContentSize().height;
    titleLabel_->setPosition(B.width / 2, B.height - 2.25f * titleH);
    bg->addChild(titleLabel_, 1);

    const Size rule{0.8f * B.width, 0.125f * f};
    // Worked from the title's centre: with a paper 1000 high and a title 60 high, the title sits
    // at 865 and the rule's lower edge at 865 - 30 - 5 = 830.
    const float ruleBottom = titleLabel_->getPositionY() - titleH / 2 - rule.height;
    auto ruleLayer = ColorLayer::create(Color4B(kGold.r, kGold.g, kGold.b, 255), rule.width, rule.height);
    ruleLayer->setPosition(B.width / 2 - rule.width / 2, ruleBottom);
    bg->addChild(ruleLayer, 1);

    const float msgH = messageLabel_->getContentSize().height;
    messageLabel_->setPosition(B.width / 2, ruleBottom - msgH);
    bg->addChild(messageLabel_, 1);
    const std::string& message = messageLabel_->getString();
    std::vector<int> starts, counts;
    std::vector<Color3B> colours;
    // An empty type has to be left out, because searching for an empty string reports a match at
    // position 0.
    const size_t typeAt = account_->type.empty() ? std::string::npos : message.find(account_->type);
    if (typeAt != std::string::npos) {
        starts.push_back(static_cast<int>(typeAt));
        counts.push_back(static_cast<int>(account_->type.size()));
        colours.push_back(accent_);
    }
    starts.push_back(static_cast<int>(message.find(kPoints)));
    // The length of kPoints: 3 + 1 + 7 + 1 + 6 characters. It must change together with that text.
    counts.push_back(18);
    colours.push_back(kGold);
    LabelTools::labelColorMulti(messageLabel_.get(), starts, counts, colours);

    const float encH = encouragementLabel_->getContentSize().height;
    // Half of each label's height plus one unit leaves a gap of exactly one unit between the two
    // texts, however many lines they wrap to.
    encouragementLabel_->setPosition(messageLabel_->getPositionX(),
                                     messageLabel_->getPositionY() - (f + msgH / 2 + encH / 2));
    bg->addChild(encouragementLabel_, 1);

    // The sheet owns the button and the button keeps this callback, so a strong pointer here would
    // form a cycle and the sheet would never be freed.
    std::weak_ptr<GoalMetFOO> weak = std::static_pointer_cast<GoalMetFOO>(shared_from_this());
    saveButton_ = GenericButton::create("Save to Photos!", accent_, [weak](Node* sender) {
        if (auto sheet = weak.lock())
            sheet->menuSaveCallback(sender);
    });
    if (!saveButton_)
        return false;
    saveButton_->setButtonSize({B.width / 2, 2 * f});
    saveButton_->setPosition(B.width / 2, 2.25f * 2 * f);
    bg->addChild(saveButton_, 1);

    if (auto ribbon = Sprite::create("Certificate_Ribbon.png")) {
        const float rh = ribbon->getContentSize().height;
        if (rh > 0)
            ribbon->setScale(1.45f * 2 * f / rh);
        // Read after scaling, so this is the ribbon's width as drawn.
        const float rw = ribbon->getContentSize().width * ribbon->getScaleX();
        // The button is half the paper wide, so a quarter of the paper reaches its right edge;
        // 0.57 of the ribbon's width then leaves a gap of 0.07 of it.
        ribbon->setPosition(saveButton_->getPositionX() + B.width / 4 + 0.57f * rw,
                            saveButton_->getPositionY());
        bg->addChild(ribbon, 2);
    }
    return true;
}

// Does nothing without a parent. Each call adds up to 100 more coins, hidden until finishOpening
// shows them.
void GoalMetFOO::addCoins() {
    Node* parent = getParent();
    if (!parent)
        return;
    const Size win = Director::getInstance()->getWinSize();
    for (int i = 0; i < 100; ++i) {
        auto coin = Sprite::create("snoutlycoin.png");
        if (!coin)
            return;  // logged by the loader; a certificate without coins still works
        const int x = SceneManager::getRandomIntInRange(0, static_cast<int>(win.width));
        // Reaches 10% above the window, so some coins start out of sight and drop in.
        const int y = SceneManager::getRandomIntInRange(0, static_cast<int>(1.1f * win.height));
        if (coin->getContentSize().height > 0)
            NodeTools::scaleToHeight(*coin, 0.1f * win.height);
        coin->setPosition(static_cast<float>(x), static_cast<float>(y));
        coin->setVisible(false);
        parent->addChild(coin, getLocalZOrder() - 1);
        coin->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
        coins_.push_back(coin);
    }
}

// Each coin falls by its own box height per second: a box 100 high moves 2 down at a dt of 0.02. A
// coin whose position drops below 0 starts again at the window's top.
void GoalMetFOO::update(float dt) {
    const float top = Director::getInstance()->getWinSize().height;
    for (const auto& coin : coins_) {
        float y = coin->getPositionY() - coin->getBoundingBox().size.height * dt;
        if (y < 0)
            y = top;
        coin->setPositionY(y);
    }
}

void GoalMetFOO::foldOpen(float dt) {
    FoldOutOverlay::foldOpen(dt);
    SoundManager::playSound("PaperFold.mp3");
}

void GoalMetFOO::finishOpening(float dt) {
    FoldOutOverlay::finishOpening(dt);
    SoundManager::playSound("PaperFold.mp3");
    SoundManager::playSound("trumpets.wav");
    for (const auto& coin : coins_) coin->setVisible(true);
    // Only now does update begin to run, so the coins stay where addCoins put them until the sheet
    // is open.
    scheduleUpdate();
}

// Folding shut is what books the reward, whether or not the picture was saved. The coins leave the
// parent here, before the sheet flies away.
void GoalMetFOO::foldClose(float dt) {
    FoldOutOverlay::foldClose(dt);
    SoundManager::playSound("PaperFold.mp3");
    menuPromptCallback(this);
    for (const auto& coin : coins_) coin->removeFromParentAndCleanup(true);
}

void GoalMetFOO::finishClosing(float dt) {
    FoldOutOverlay::finishClosing(dt);
    SoundManager::playSound("PaperFold.mp3");
}

void GoalMetFOO::menuSaveCallback(Node*) {
    // The capture takes the next frame, so the button has to be hidden first to stay out of the
    // picture. It returns only if the capture fails.
    saveButton_->setVisible(false);
    auto player = DataManager::getInstance()->getCurrentPlayer();
    // Kept apart from the file name because screenCaptured needs its length to cut the name out of
    // the log line.
    safePlayer_ = safeFileNamePart(player ? player->playername : "");
    // The service's texts must not lead the file out of the writable folder.
    fileName_ =
        safePlayer_ + safeFileNamePart(account_->type) + "GoalMet" + DateManager::getTodaysDateDB() + ".png";
    // The capture finishes later, when the sheet may already be gone; the result is then dropped.
    std::weak_ptr<GoalMetFOO> weak = std::static_pointer_cast<GoalMetFOO>(shared_from_this());
    ScreenCapture::captureNextFrame(fileName_, [weak](bool ok, const std::string& path) {
        if (auto sheet = weak.lock())
            sheet->screenCaptured(ok, path);
    });
}

void GoalMetFOO::screenCaptured(bool succeeded, const std::string& path) {
    if (!succeeded) {
        saveButton_->setVisible(true);
        return;
    }
    // The child's name stays out of the log.
    std::string shown = path;
    // The length check keeps the subtraction from wrapping below zero. With player "Ann" and type
    // "Savings", a path ending in "AnnSavingsGoalMet..." is shown as ending in
    // "*SavingsGoalMet...".
    if (shown.size() >= fileName_.size() &&
        shown.compare(shown.size() - fileName_.size(), fileName_.size(), fileName_) == 0)
        shown = shown.substr(0, shown.size() - fileName_.size()) + "*" + fileName_.substr(safePlayer_.size());
    engine::log("Saving file named %s", shown.c_str());
    DroidEmail::saveImageNamed(path.c_str(), fileName_.c_str());
}

std::string GoalMetFOO::playerName() {
    auto player = DataManager::getInstance()->getCurrentPlayer();
    return player ? player->playername : std::string();
}

// Wraps an action so that its outcome lands in the tracker. The slot is added before the item is
// queued, so the worker always finds it.
void GoalMetFOO::queueTracked(const DataAction& action, std::vector<std::string> params, bool withdrawal) {
    size_t index;
    {
        std::lock_guard<std::mutex> lock(tracker_->mutex);
        index = tracker_->items.size();
        tracker_->items.emplace_back();
    }
    // The wrapper holds the tracker and not the sheet, so an item that runs after the sheet is
    // gone still has somewhere to write. It keeps an index because the vector may move its items
    // as it grows.
    std::shared_ptr<Tracker> tracker = tracker_;
    DataAction tracked(action.name(),
                       [action, tracker, index, withdrawal](DataManager& dm, std::vector<std::string> p) {
                           action(dm, std::move(p));
                           const bool ok = dm.getRunningResult() == DataManager::kSuccess;
                           // Read at once: a later item of any screen replaces the last response.
                           std::string response = ok && withdrawal ? dm.getLastResponse() : std::string();
                           std::lock_guard<std::mutex> lock(tracker->mutex);
                           tracker->items[index].ran = true;
                           tracker->items[index].ok = ok;
                           if (withdrawal) {
                               tracker->withdrawalOk = ok;
                               tracker->withdrawalId = response;
                           }
                       });
    DataManager::getInstance()->queueDataAction(DataQueueItem(std::move(tracked), std::move(params), 1));
}

// Queues the first stage and starts the polling. It runs once per sheet: a second call returns at
// the flag, so the points are not booked twice.
void GoalMetFOO::menuPromptCallback(Node*) {
    if (prompted_)
        return;
    prompted_ = true;
    // Copied because the second stage is queued later and must carry the same note and amount as
    // the withdrawal, even if the account object changes meanwhile.
    goalNote_ = account_->note;
    goalAmount_ = account_->goal;
    const std::string today = DateManager::getTodaysDateDB();

    queueTracked(actions_.addPoints, {playerName(), "100"});
    switch (kind_) {
        case GoalKind::Savings:
            queueTracked(actions_.updateGame, {playerName(), GameDataKeys::kGoalsGame,
                                               GameDataKeys::goalAmountKey("Savings"), goalAmount_});
            queueTracked(actions_.updateGame, {playerName(), GameDataKeys::kGoalsGame,
                                               GameDataKeys::goalDateKey("Savings"), today});
            break;
        case GoalKind::Giving:
            queueTracked(actions_.updateGame, {playerName(), GameDataKeys::kGoalsGame,
                                               GameDataKeys::goalAmountKey("Giving"), goalAmount_});
            queueTracked(actions_.updateGame, {playerName(), GameDataKeys::kGoalsGame,
                                               GameDataKeys::goalDateKey("Giving"), today});
            queueTracked(actions_.resetGoal, {playerName(), DataManager::getInstance()->getGiveNameVec()[2]});
            break;
        case GoalKind::Spending:
            // The reset and the request wait for the withdrawal: a goal whose money never moved stays.
            queueTracked(actions_.addTransaction,
                         {playerName(), "-" + goalAmount_, goalNote_, today,
                          DataManager::getInstance()->getWalletNameVec()[2]},
                         true);
            break;
        case GoalKind::Other:
            break;
    }
    // Started after queueing, so the tracker holds at least the points item at the first poll and
    // cannot look finished while empty.
    schedule([this](float dt) { checkMgrState(dt); }, 0.2f, "checkMgrState");
}

// One poll of the flow: clear an own failure, wait for the items to settle, queue the second stage
// if it is due, or finish.
void GoalMetFOO::checkMgrState(float) {
    auto dm = DataManager::getInstance();
    const int state = dm->getManagerState();
    bool allDone = true;
    bool withdrawalOk = false;
    std::string withdrawalId;
    {
        std::lock_guard<std::mutex> lock(tracker_->mutex);
        for (auto& item : tracker_->items) {
            if (item.ran && !item.ok && !item.cleared && state == DataManager::kError) {
                // The manager stops at a failed foreground item until its owner clears it.
                item.cleared = true;
                dm->clearError();
                // The state was read before the clearing and is now out of date, so the remaining
                // items wait for the next poll.
                return;
            }
            // An item is settled when it ran and either succeeded, had its failure cleared here,
            // or failed while the manager no longer reports trouble. One that has not run is never
            // settled.
            const bool settled =
                item.ran &&
                (item.ok || item.cleared || (state != DataManager::kError && state != DataManager::kProblem));
            allDone = allDone && settled;
        }
        withdrawalOk = tracker_->withdrawalOk;
        withdrawalId = tracker_->withdrawalId;
    }
    // A queue emptied under the flow (a lost connection) leaves nothing more to wait for.
    if (!allDone && !(dm->getActionQueueEmpty() && state == DataManager::kReady && !dm->isWorkerBusy()))
        return;

    // For a goal of "25" the withdrawal is "-25"; once it succeeds, two more items join the first
    // two and polling goes on until all four settle. After a failed withdrawal this is skipped and
    // the goal is not reset.
    if (kind_ == GoalKind::Spending && !secondStage_ && withdrawalOk) {
        secondStage_ = true;
        queueTracked(actions_.resetGoal, {playerName(), dm->getWalletNameVec()[2]});
        queueTracked(actions_.addNotification,
                     {playerName(), "User", "-" + goalAmount_, goalNote_, "Request", withdrawalId});
        return;
    }
    unschedule("checkMgrState");
    // Means that the flow is over, not that each item succeeded.
    completed_ = true;
}
