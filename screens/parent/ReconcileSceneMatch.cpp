// The matching screen's match button: which change the two cards ask for, the confirmation, the data
// actions in their two steps, and the points and coins of a finished match.
#include <cmath>
#include <cstdlib>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/TransactionData.h"
#include "core/CircleMaths.h"
#include "core/DateManager.h"
#include "core/ErrorManager.h"
#include "core/MoneyText.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "screens/parent/ReconcileScene.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/cards/SyncWindow.h"
#include "ui/widgets/lists/CheckListScrollView.h"

using namespace engine;

namespace {

bool hasRows(const CheckListScrollView& list) {
    return !list.getShownItems().empty();
}

}  // namespace

std::shared_ptr<TransactionData> ReconcileScene::accountTransaction() const {
    const std::string id = ysaWindow_->getTransID();
    return id.empty() ? nullptr : DataManager::getInstance()->getTransactionByID(id, kSyncName);
}

std::shared_ptr<TransactionData> ReconcileScene::registerTransaction() const {
    const std::string id = savingsWindow_->getTransID();
    return id.empty() ? nullptr : DataManager::getInstance()->getTransactionByID(id, kSavingsName);
}

bool ReconcileScene::isMatchedInRegister(const TransactionData& account) const {
    // The register side of a match takes the bank row's id, date and amount; an entry that names the id
    // but differs in either was matched to another row that once had that id, and is no partner of this.
    const auto sameAmount = [](const std::string& a, const std::string& b) {
        return MoneyText::dollars(std::strtod(a.c_str(), nullptr)) ==
               MoneyText::dollars(std::strtod(b.c_str(), nullptr));
    };
    const auto day = [](const std::string& date) { return date.substr(0, date.find(' ')); };
    for (const auto& entry : DataManager::getInstance()->getAllSavingsForPlayer())
        if (entry && !account.id.empty() && entry->syncid == account.id &&
            day(entry->date) == day(account.date) && sameAmount(entry->amount, account.amount))
            return true;
    return false;
}

std::string ReconcileScene::playerName() const {
    const auto player = DataManager::getInstance()->getCurrentPlayer();
    return player ? player->playername : std::string();
}

std::vector<std::string> ReconcileScene::infoRows(const TransactionData& t) {
    return {"Date: " + DateManager::formatDateForDisplay(t.date), "Note: " + t.note, "Amount: $" + t.amount};
}

void ReconcileScene::askFirst(const std::vector<std::string>& rows, const std::string& prompt) {
    confOB_->setInfoStrs(rows);
    confOB_->setPromptStr(prompt);
    confOB_->slideOut();
}

void ReconcileScene::reconcileCallback(Node*) {
    SoundManager::playSound(kClickSound);
    if (awaiting_ != Awaiting::Nothing)
        return;  // the last match is still being sent
    if (!DataManager::getInstance()->getCurrentPlayer()) {
        if (getErrorMgr())
            getErrorMgr()->showUserMsg(kNoPlayer, MSG_ERROR);
        return;
    }
    const bool accountPicked = !ysaWindow_->getTransID().empty();
    const bool registerPicked = !savingsWindow_->getTransID().empty();
    if (!accountPicked && !registerPicked)
        return;
    const auto account = accountTransaction();
    // The register side of an earlier match went through but the bank's mark did not: finish that
    // match rather than add the transaction to the register a second time.
    if (account && !registerPicked && isMatchedInRegister(*account)) {
        doReconcile();
        return;
    }
    // Each side must be picked or have nothing left to pick.
    if ((!accountPicked && hasRows(*ysaScroller_)) || (!registerPicked && hasRows(*savingsScroller_)))
        return;
    const auto entry = registerTransaction();
    if (!account && !entry)
        return;
    if (entry && !account && !hasRows(*ysaScroller_)) {
        askFirst(infoRows(*entry),
                 "This will remove this transaction from your Savings Register. Is that right?");
        return;
    }
    if (account && !entry && !hasRows(*savingsScroller_)) {
        askFirst(infoRows(*account),
                 "This will add this transaction to your Savings Register. Is that right?");
        return;
    }
    if (account && entry && account->amount != entry->amount) {
        const auto login = SceneManager::getCurrentLogin();
        askFirst({"Date: " + DateManager::formatDateForDisplay(account->date) + " vs " +
                      DateManager::formatDateForDisplay(entry->date),
                  "Note: " + account->note + " vs " + entry->note,
                  "Amount: $" + account->amount + " vs $" + entry->amount},
                 "This will update this transaction in your Savings Register to match the " +
                     (login ? login->ysa_name : std::string()) + " info. Is that right?");
        return;
    }
    // Equal amounts, or one side's id no longer in the model while its list still has rows.
    doReconcile();
}

void ReconcileScene::confirmReconcile(Node*) {
    if (confOB_->getSelectedOption() == FirstOption) {
        doReconcile();
        return;
    }
    clearSavingsWindow();
    clearYSAWindow();
    savingsScroller_->uncheckCheckedItems();
    ysaScroller_->uncheckCheckedItems();
}

void ReconcileScene::doReconcile() {
    if (awaiting_ != Awaiting::Nothing)
        return;
    const std::string player = playerName();
    if (player.empty()) {
        if (getErrorMgr())
            getErrorMgr()->showUserMsg(kNoPlayer, MSG_ERROR);
        return;
    }
    matchDay_ = DateManager::getTodaysDateDB();

    const auto account = accountTransaction();
    if (!account) {
        // An id the model no longer holds counts as not picked.
        ysaScroller_->uncheckCheckedItems();
        updateYSAScroller(0);
        clearYSAWindow();
        if (hasRows(*ysaScroller_))
            return;
    }
    if (account && savingsWindow_->getTransID().empty() && isMatchedInRegister(*account)) {
        pendingAccountId_ = account->id;
        queueAccountSide();
        return;
    }

    const auto entry = registerTransaction();
    if (account && entry) {
        queueRegisterSide(DM_ACTION(updateTransaction),
                          {player, entry->id, account->amount, account->date, matchDay_, account->id, ""},
                          account->id);
        return;
    }
    if (entry) {
        // Nothing on the bank's side: the entry goes, and no bank transaction is marked.
        queueRegisterSide(DM_ACTION(removeTransaction), {player, entry->id}, "");
        return;
    }
    savingsScroller_->uncheckCheckedItems();
    updateSavingsScroller(0);
    clearSavingsWindow();
    if (hasRows(*savingsScroller_) || !account)
        return;  // nothing found to change
    queueRegisterSide(
        DM_ACTION(addTransWithSyncFP),
        {player, account->amount, account->note, account->date, kSavingsName, account->date, account->id},
        account->id);
}

void ReconcileScene::queueRegisterSide(DataAction action, std::vector<std::string> params,
                                       const std::string& accountId) {
    pendingAccountId_ = accountId;
    awaiting_ = Awaiting::RegisterSide;
    DataManager::getInstance()->queueDataAction(std::move(action), std::move(params), 1);
    scheduleCheck();
}

void ReconcileScene::queueAccountSide() {
    awaiting_ = Awaiting::AccountSide;
    DataManager::getInstance()->queueDataAction(
        DM_ACTION(updateTransaction), {playerName(), pendingAccountId_, "", "", matchDay_, "", ""}, 1);
    scheduleCheck();
}

void ReconcileScene::successResponse() {
    switch (awaiting_) {
        case Awaiting::Nothing:
            return;
        case Awaiting::RegisterSide:
            // The register agrees now (an added entry carries its match too): mark the bank's side.
            if (!pendingAccountId_.empty()) {
                queueAccountSide();
                return;
            }
            break;
        case Awaiting::AccountSide:
            break;
    }
    finishMatch();
}

void ReconcileScene::finishMatch() {
    awaiting_ = Awaiting::Nothing;
    pendingAccountId_.clear();
    ysaScroller_->removeCheckedItems();
    savingsScroller_->removeCheckedItems();

    const int points = SceneManager::getRandomIntInRange(kMinPoints, kMaxPoints);
    SceneManager::setPigPoints(SceneManager::getPigPoints() + points);
    SceneManager::savePigPoints();
    animateCoinExplosion(points);
    fadeCard(*ysaWindow_, false);
    fadeCard(*savingsWindow_, true);
}

void ReconcileScene::fadeCard(SyncWindow& card, bool savingsSide) {
    card.runAction(Sequence::create(FadeOut::create(kCardFadeSeconds), CallFunc::create([this, savingsSide] {
                                        if (savingsSide)
                                            savingsCheckCallback(nullptr);
                                        else
                                            ysaCheckCallback(nullptr);
                                    }),
                                    FadeIn::create(kCardFadeSeconds)));
}

void ReconcileScene::errorResponse() {
    // The frame has cleared the failed action already; clearing again would drop the next one,
    // whoever queued it.
    auto dm = DataManager::getInstance();
    if (dm->getManagerState() == DataManager::kError)
        dm->clearError();
    if (awaiting_ == Awaiting::Nothing)
        return;
    awaiting_ = Awaiting::Nothing;
    pendingAccountId_.clear();
    refillAfterFailure();
}

void ReconcileScene::refillAfterFailure() {
    // What went through is in the model; the lists show it, with no pick left standing.
    updateSavingsScroller(0);
    updateYSAScroller(0);
    updateAutoMatches();
    clearSavingsWindow();
    clearYSAWindow();
}

void ReconcileScene::animateCoinExplosion(int count) {
    SoundManager::playSound(kCoinSound);
    if (count <= 0 || !reconcileButton_)
        return;
    Node* top = getOverlayLayer();
    const float h = reconcileButton_->getBoundingBox().size.height;
    const Vec2 start = top->convertToNodeSpace(
        reconcileButton_->getParent()->convertToWorldSpace(reconcileButton_->getPosition()));
    const int nearest = int(2 * h), farthest = int(4 * h);
    for (int i = 0; i < count; ++i) {
        const int angle = SceneManager::getRandomIntInRange(35, 145);
        const int radius = SceneManager::getRandomIntInRange(nearest, farthest);
        const float delay = float(SceneManager::getRandomIntInRange(0, 5)) / 10.f;
        auto coin = Sprite::create(kCoinPicture);
        if (!coin)
            continue;  // the loader has logged the missing picture
        const float w = coin->getContentSize().width;
        if (w > 0)
            coin->setScale(h / w);
        coin->setName("coin");
        coin->setVisible(false);
        coin->setRotation(float(angle));
        coin->setPosition(start);
        top->addChild(coin, 20);

        const Vec2 peak = CircleMaths::getPointWithAngleAndHypoteneuse(float(angle), start, float(radius));
        BezierConfig path{start, peak, Vec2(2 * peak.x - start.x, 0)};
        const float turn = peak.x > start.x ? -120.f : 120.f;
        const float fade = i == 0 ? kFlightSeconds : delay + kFlightSeconds;
        coin->runAction(
            Sequence::create(DelayTime::create(delay), Show::create(),
                             Spawn::create(BezierTo::create(kFlightSeconds, path),
                                           RotateBy::create(kFlightSeconds, turn), FadeOut::create(fade)),
                             RemoveSelf::create()));
    }
}
