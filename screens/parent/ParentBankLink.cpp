// The account-link wizard of the parent's bank page: its steps, their panels and the answers sent.
#include <algorithm>

#include "api/ALAccountData.h"
#include "api/ALMFAData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "screens/parent/ParentBankScene.h"
#include "shell/SceneManager.h"
#include "ui/dialogs/ConfirmationData.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/widgets/bank/PBPlayerSummary.h"
#include "ui/widgets/bank/PanelDisplay.h"
#include "ui/widgets/bank/PipCounter.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/link/ALAccountListScroller.h"
#include "ui/widgets/link/ALAccountsContinue.h"
#include "ui/widgets/link/ALLoginNode.h"
#include "ui/widgets/link/ALMFAChoice.h"
#include "ui/widgets/link/ALMFAImageChoice.h"
#include "ui/widgets/link/ALMFAImageData.h"
#include "ui/widgets/link/ALMFAQuestion.h"

using namespace engine;

namespace {
const Color4B kDialogColor(10, 130, 138, 255);

void addGuidValue(std::vector<std::string>& out, const std::string& guid, const std::string& value) {
    out.insert(out.end(), {"guid", guid, "value", value});
}
}  // namespace

void ParentBankScene::linkPopUp(Node*) {
    if (DataManager::getInstance()->getDetailStatus() != AL_DETAIL_NONE) {
        startLinkPlayer(this);
        return;
    }
    if (linkDialog_)
        linkDialog_->removeFromParent();
    const auto login = DataManager::getInstance()->getCurrentLogin();
    ConfirmationData data;
    data.title = "What is it?";
    data.message = "Syncing your child's " + (login ? login->ysa_name : std::string()) + " at " +
                   SceneManager::getBankBrandDisplay() +
                   " provides balance and transaction data.\n\nIt does NOT allow transfer of funds.\n";
    data.confirmText = "Continue";
    data.confirmCallback = [this](Node* sender) { startLinkPlayer(sender); };
    data.rejectText = "Cancel";
    data.rejectCallback = [this](Node* sender) { backToList(sender); };
    data.color = kDialogColor;
    linkDialog_ = ConfirmationDialog::create(data);
    if (!linkDialog_)
        return;
    linkDialog_->setPosition(0, 0);
    getOverlayLayer()->addChild(linkDialog_, 10000);
    linkDialog_->popIn(this);
}

void ParentBankScene::startLinkPlayer(Node* sender) {
    auto dm = DataManager::getInstance();
    refetches_ = 0;
    if (!(summary_ && summary_->isVisible())) {
        const std::string name = sender ? sender->getName() : std::string();
        auto found =
            std::find_if(cards_.begin(), cards_.end(), [&](const auto& c) { return c->getName() == name; });
        if (found != cards_.end()) {
            selectedCard_ = found->get();
            if (auto player = dm->getPlayerDataByName(name))
                showSummaryFor(player);
        }
    }
    setContextBarStr("Sync " + childName());
    setContextBarIcon("SDpadlock.png", ICON_SPRITE_FRAME, ICON_PLAIN);
    hideAllActiveViews();
    wizardBar_->setVisible(true);
    if (pips_) {
        pips_->setVisible(true);
        pips_->setActivePip(0);
    }
    if (stepButtons_) {
        // Started again from the account list, the step button still carries that step's "Sync".
        restoreNextButton();
        stepButtons_->disableButton("Next");
        stepButtons_->setVisible(true);
    }
    switch (dm->getDetailStatus()) {
        case AL_DETAIL_ACCOUNTS:
            if (dm->getALAccounts().empty())
                getAccountList();
            else if (hasLinkAccounts_)
                goRightToAccountList();
            else
                showAccountList();
            break;
        case AL_DETAIL_MFA:
            if (dm->getMFAChallenges().empty())
                getMFA();
            else
                routeALChallenged();
            break;
        default:
            if (loginPanel_) {
                loginPanel_->updateView();
                setCurrentView(loginPanel_);
            }
            requestKind_ = kSignIn;
            break;
    }
}

void ParentBankScene::submitCredentials() {
    if (loginPanel_)
        queue(DM_ACTION(loginAccountLink), loginPanel_->getParamsAsVec());
}

void ParentBankScene::getMFA() {
    requestKind_ = kChallenges;
    queue(DM_ACTION(requestALMFA), {});
}

void ParentBankScene::alPoll() {
    requestKind_ = kPoll;
    queue(DM_ACTION(pollAL), {});
}

bool ParentBankScene::countRefetch() {
    if (++refetches_ <= kMaxRefetches)
        return true;
    refetches_ = 0;
    showBanner("Issue communicating with " + SceneManager::getBankBrandDisplay());
    backToList(this);
    return false;
}

void ParentBankScene::routeALChallenged() {
    auto dm = DataManager::getInstance();
    const auto challenges = dm->getMFAChallenges();
    if (challenges.empty() && dm->getDetailStatus() == AL_DETAIL_MFA) {
        if (countRefetch())
            getMFA();
        return;
    }
    if (dm->getDetailStatus() == AL_DETAIL_ACCOUNTS) {
        getAccountList();
        return;
    }
    if (stepButtons_)
        stepButtons_->disableButton("Next");
    if (pips_)
        pips_->setActivePip(1);
    currentMFAType_ = challenges.empty() || !challenges.front() ? AL_MFA_NONE : challenges.front()->getType();
    requestKind_ = kChallenges;
    switch (currentMFAType_) {
        case AL_MFA_TEXT:
            refetches_ = 0;
            showALQuestion();
            break;
        case AL_MFA_IMAGE_DATA:
            refetches_ = 0;
            showALImageData();
            break;
        case AL_MFA_IMAGE_OPTIONS:
            refetches_ = 0;
            showALImageChoice();
            break;
        case AL_MFA_OPTIONS:
            refetches_ = 0;
            showALChoice();
            break;
        case AL_MFA_TOKEN:
            refetches_ = 0;
            showALCodeInput();
            break;
        default:
            // A kind no panel answers: ask again, a bounded number of times.
            if (countRefetch())
                getMFA();
            break;
    }
}

void ParentBankScene::placePanel(const std::shared_ptr<Node>& panel) {
    if (!panel)
        return;
    panel->setPosition(panelOrigin_);
    getFrameLayer()->addChild(panel, loginPanel_ ? loginPanel_->getLocalZOrder() : 6);
    setCurrentView(panel);
}

void ParentBankScene::showALQuestion() {
    std::vector<ALMFAQuestionInfo> entries;
    for (const auto& c : DataManager::getInstance()->getMFAChallenges())
        if (c)
            entries.push_back({c->guid, c->label, ""});
    placePanel(ALMFAQuestion::create(panelSize_, entries, [this](Node* s) { updateStepCheck(s); }));
}

void ParentBankScene::showALImageData() {
    std::vector<ALMFAImageDataInfo> entries;
    for (const auto& c : DataManager::getInstance()->getMFAChallenges())
        if (c)
            entries.push_back({c->guid, c->label, c->getImage(), ""});
    placePanel(ALMFAImageData::create(panelSize_, entries, [this](Node* s) { updateStepCheck(s); }));
}

void ParentBankScene::showALImageChoice() {
    const auto challenges = DataManager::getInstance()->getMFAChallenges();
    if (challenges.empty())
        return;
    placePanel(
        ALMFAImageChoice::create(panelSize_, challenges.front(), [this](Node* s) { updateStepCheck(s); }));
}

void ParentBankScene::showALChoice() {
    const auto challenges = DataManager::getInstance()->getMFAChallenges();
    if (challenges.empty() || !challenges.front())
        return;
    placePanel(ALMFAChoice::create(panelSize_, challenges.front()->label, challenges.front()->getOptions(),
                                   [this](Node* s) { updateStepCheck(s); }));
}

void ParentBankScene::showALCodeInput() {
    const auto challenges = DataManager::getInstance()->getMFAChallenges();
    if (challenges.empty() || !challenges.front())
        return;
    std::vector<ALMFAQuestionInfo> entry = {{challenges.front()->guid, challenges.front()->label, ""}};
    placePanel(ALMFAQuestion::create(panelSize_, entry, [this](Node* s) { updateStepCheck(s); }));
}

void ParentBankScene::submitMFA() {
    requestKind_ = kAnswers;
    std::vector<std::string> answers;
    switch (currentMFAType_) {
        case AL_MFA_TEXT:
            answers = getQuestionAnswer();
            break;
        case AL_MFA_IMAGE_DATA:
            answers = getImageAnswer();
            break;
        case AL_MFA_IMAGE_OPTIONS:
            answers = getImageSelected();
            break;
        case AL_MFA_OPTIONS:
            answers = getChoiceSelected();
            break;
        case AL_MFA_TOKEN:
            answers = getCodeInput();
            break;
        default:
            break;
    }
    queue(DM_ACTION(submitALMFA), std::move(answers));
}

std::string ParentBankScene::getChallengeSelected() {
    auto* choice = dynamic_cast<ALMFAChoice*>(currentPanel_.get());
    return choice ? choice->getResponse() : std::string();
}

std::vector<std::string> ParentBankScene::getQuestionAnswer() {
    std::vector<std::string> out;
    if (auto* panel = dynamic_cast<ALMFAQuestion*>(currentPanel_.get()))
        for (const auto& r : panel->getResponses()) addGuidValue(out, r.guid, r.answer);
    return out;
}

std::vector<std::string> ParentBankScene::getImageAnswer() {
    std::vector<std::string> out;
    if (auto* panel = dynamic_cast<ALMFAImageData*>(currentPanel_.get()))
        for (const auto& r : panel->getResponses()) addGuidValue(out, r.guid, r.answer);
    return out;
}

std::vector<std::string> ParentBankScene::getImageSelected() {
    std::vector<std::string> out;
    const auto challenge = DataManager::getInstance()->getMFADataFor(AL_MFA_IMAGE_OPTIONS);
    auto* panel = dynamic_cast<ALMFAImageChoice*>(currentPanel_.get());
    if (challenge && panel)
        addGuidValue(out, challenge->guid, panel->getResponse());
    return out;
}

std::vector<std::string> ParentBankScene::getChoiceSelected() {
    std::vector<std::string> out;
    const auto challenge = DataManager::getInstance()->getMFADataFor(currentMFAType_);
    auto* panel = dynamic_cast<ALMFAChoice*>(currentPanel_.get());
    if (challenge && panel)
        addGuidValue(out, challenge->guid, panel->getResponse());
    return out;
}

std::vector<std::string> ParentBankScene::getCodeInput() {
    // The code goes back under the first challenge's guid, as a typed answer does.
    std::vector<std::string> out;
    if (auto* panel = dynamic_cast<ALMFAQuestion*>(currentPanel_.get())) {
        const auto responses = panel->getResponses();
        if (!responses.empty())
            addGuidValue(out, responses.front().guid, responses.front().answer);
    }
    return out;
}

void ParentBankScene::getAccountList() {
    auto dm = DataManager::getInstance();
    if (!dm->getALAccounts().empty()) {
        refetches_ = 0;
        if (hasLinkAccounts_)
            goRightToAccountList();
        else
            showAccountList();
        return;
    }
    switch (dm->getDetailStatus()) {
        case AL_DETAIL_ACCOUNTS:
            // The service says accounts, yet sent none: ask again, a bounded number of times.
            if (!countRefetch())
                return;
            dm->queueDataAction(DM_ACTION(loadALAccounts), {}, 1);
            break;
        case AL_DETAIL_POLL:
            dm->queueDataAction(DM_ACTION(pollAL), {}, 1);
            break;
        case AL_DETAIL_MFA:
            dm->queueDataAction(DM_ACTION(requestALMFA), {}, 1);
            if (requestKind_ != kLinkAccount)
                prevStepCallback(this);
            requestKind_ = kChallenges;
            break;
        default:
            return;
    }
    scheduleCheck();
}

void ParentBankScene::goRightToAccountList() {
    requestKind_ = kAccountsContinue;
    if (pips_)
        pips_->setActivePip(2);
    placePanel(ALAccountsContinue::create(panelSize_, [this](Node* s) { updateStepCheck(s); }));
}

void ParentBankScene::showAccountList() {
    requestKind_ = kLinkAccount;
    if (pips_)
        pips_->setActivePip(2);
    if (stepButtons_)
        if (auto* next = stepButtons_->getButtonByLabel("Next")) {
            next->setNormalImage(kLinkImage);
            next->setSelectedImage(kLinkImageSelected);
            next->setLabelText("Sync");
            // The new picture is fitted to the button as the first one was.
            next->setButtonSize(next->getContentSize());
        }
    std::vector<std::shared_ptr<ALAccountData>> accounts;
    for (const auto& a : DataManager::getInstance()->getALAccounts()) accounts.push_back(a);
    placePanel(ALAccountListScroller::create(
        panelSize_, accounts, [this](Node* s) { updateStepCheck(s); },
        [this](Node* s) { dontSeeAccount(s); }));
}

void ParentBankScene::confirmFinalLink() {
    if (confirmDialog_)
        confirmDialog_->removeFromParent();
    auto* list = dynamic_cast<ALAccountListScroller*>(currentPanel_.get());
    const auto account = list ? list->getSelectedData() : nullptr;
    const auto child = DataManager::getInstance()->getManagedPlayer();
    const std::string name = child ? child->playername : childName();
    ConfirmationData data;
    data.title = "Link " + name + "'s account";
    data.message =
        "Are you sure you want to link " + (account ? account->name : std::string()) + " to " + name + "?";
    data.confirmText = "Yes";
    data.confirmCallback = [this](Node* sender) { finishLinkPlayer(sender); };
    data.rejectText = "No";
    data.rejectCallback = [this](Node* sender) { dismissConfirm(sender); };
    data.color = kDialogColor;
    confirmDialog_ = ConfirmationDialog::create(data);
    if (!confirmDialog_)
        return;
    confirmDialog_->setPosition(0, 0);
    getOverlayLayer()->addChild(confirmDialog_, 8);
    confirmDialog_->popIn(this);
}

void ParentBankScene::dismissConfirm(Node*) {
    if (confirmDialog_) {
        confirmDialog_->removeFromParent();
        confirmDialog_.reset();
    }
}

void ParentBankScene::finishLinkPlayer(Node*) {
    auto* list = dynamic_cast<ALAccountListScroller*>(currentPanel_.get());
    const auto account = list ? list->getSelectedData() : nullptr;
    if (!account)
        return;
    queue(DM_ACTION(addAccountSyncFP), {childName(), account->id, account->name});
}

void ParentBankScene::restoreNextButton() {
    if (!stepButtons_)
        return;
    if (auto* sync = stepButtons_->getButtonByLabel("Sync")) {
        sync->setNormalImage(kNextImage);
        sync->setSelectedImage(kNextImageSelected);
        sync->setLabelText("Next");
        sync->setButtonSize(sync->getContentSize());
    }
}

void ParentBankScene::updateStepCheck(Node*) {
    if (!stepButtons_)
        return;
    if (stepButtons_->getButtonByLabel("Next"))
        stepButtons_->enableButton("Next");
    else
        stepButtons_->enableButton("Sync");
}

void ParentBankScene::nextStepCallback(Node*) {
    if (pips_)
        pips_->setActivePip(pips_->getActivePip() + 1);
    if (stepButtons_) {
        if (stepButtons_->getButtonByLabel("Next"))
            stepButtons_->disableButton("Next");
        restoreNextButton();
    }
    switch (requestKind_) {
        case kSignIn:
            submitCredentials();
            break;
        case kChallenges:
            submitMFA();
            break;
        case kAccountsContinue:
            showAccountList();
            break;
        case kLinkAccount:
            confirmFinalLink();
            break;
        default:
            break;
    }
}

void ParentBankScene::prevStepCallback(Node*) {
    restoreNextButton();
    hideAllActiveViews();
    setCurrentView(nullptr);
    if (childArea_)
        childArea_->setVisible(true);
    backToList(this);
    requestKind_ = kLoadAccounts;
}
