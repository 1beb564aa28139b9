// Account-link actions of the data manager: the conversation with the service that links a child's
// savings to a bank account (sign-in fields, sign-in, challenges, polls, found accounts) and the load
// of a linked balance.
//
// The bank credentials and challenge answers an action receives are wiped, from its own copy and from
// its queued item, once the request has used them; nothing here logs a parameter. Polls while the
// service is still working pause on the worker between requests and stop after kMaxLinkPolls.
#include <string.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "api/ALAccountData.h"
#include "api/ALCredentialData.h"
#include "api/ALGetAccountsData.h"
#include "api/ALGetCredentialData.h"
#include "api/ALGetMFAData.h"
#include "api/ALGetSyncBalance.h"
#include "api/ALLoginData.h"
#include "api/ALMFAData.h"
#include "api/ALPollData.h"
#include "api/ALSubmitMFAData.h"
#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "data/PlayerEdits.h"
#include "engine/base/Log.h"
#include "engine/widgets/TextEntry.h"

namespace {

void wipe(std::string& text) {
    engine::TextEntry::wipeString(text);
}

void wipe(std::vector<std::string>& texts) {
    for (auto& text : texts) wipe(text);
    texts.clear();
}

void wipe(std::map<std::string, std::string>& values) {
    for (auto& [key, value] : values) wipe(value);
    values.clear();
}

std::string bankSignInText() {
    auto login = DataManager::getCurrentLogin();
    return "Logging in to " + (login ? login->ebanking_name : std::string()) + "...";
}

}  // namespace

void DataManager::setLinkPollPause(std::function<void()> pause) {
    std::lock_guard<std::mutex> lock(mutex_);
    linkPollPause_ = std::move(pause);
}

void DataManager::pauseBeforeLinkPoll() {
    std::function<void()> pause;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pause = linkPollPause_;
    }
    if (pause)
        pause();
    else
        std::this_thread::sleep_for(kLinkPollPause);
}

void DataManager::queueLinkPoll(bool continuesChain) {
    if (!continuesChain)
        linkPolls_.store(0);
    queueDataAction(DM_ACTION(pollAL), {}, 1);
}

void DataManager::wipeUsedSecrets(std::vector<std::string>& params, bool failed) {
    wipe(params);
    std::lock_guard<std::mutex> lock(mutex_);
    // A failure that the re-login repeats needs the item's values once more.
    const bool repeats =
        failed && getCurrentLogin() &&
        (lastError_ == "Authentication failed" || lastCode_ == "A08" || refreshCount_.load() >= 1);
    if (!repeats && !staleLocked() && !actionQueue_.empty())
        wipe(actionQueue_.front().params);
}

// ---------------------------------------------------------------------------------------------

void DataManager::loadCredentials(std::vector<std::string>) {
    if (!requireLogin())
        return;
    setThinkerText(bankSignInText());
    ALGetCredentialData request;
    if (!request.load())
        return failWith(request);
    apply([&](DataModel& m) { m.credentials = std::move(request.credentials); });
    succeedWith(request, kResponse | kCode);
}

void DataManager::loginAccountLink(std::vector<std::string> params) {
    if (!requireLogin())
        return wipeUsedSecrets(params, true);
    setThinkerText(bankSignInText());
    ALLoginData request(params);
    const bool loaded = request.load();
    wipe(request.credentials);
    bool failed = false;
    if (loaded) {
        const int status = request.detailStatus;
        apply([&](DataModel& m) {
            m.detailStatus = status;
            m.mfaChallenges = std::move(request.challenges);
            m.alAccounts = std::move(request.accounts);
        });
        if (status == AL_DETAIL_POLL)
            queueLinkPoll(false);
        succeedWith(request);
    } else {
        copyFrom(request, kErrorText | kCode);
        // A failed answer leaves the stored status; one left at "poll" by an earlier step keeps polling.
        failed = getDetailStatus() != AL_DETAIL_POLL;
        if (failed) {
            finish(kProblem);
        } else {
            queueLinkPoll(false);
            succeed();
        }
    }
    wipeUsedSecrets(params, failed);
}

void DataManager::pollAL(std::vector<std::string> params) {
    if (!requireLogin())
        return;
    const std::string quiet = params.empty() ? std::string() : params[0];
    if (quiet.empty()) {
        setThinkerStyle(2);
        pauseBeforeLinkPoll();
        // A queue cleared during the pause (connection lost) wants no more polls.
        if (!isCurrentRun())
            return succeed();
    }
    ALPollData request(quiet);
    const bool loaded = request.load();
    const int status = request.detailStatus;
    apply([&](DataModel& m) {
        m.detailStatus = status;
        if (loaded && status != AL_DETAIL_FAILED) {
            m.mfaChallenges = std::move(request.challenges);
            m.alAccounts = std::move(request.accounts);
        }
    });
    copyFrom(request, kCode | kErrorText | kResponse);
    if (!loaded)
        return finish(kProblem);
    if (status != AL_DETAIL_POLL) {
        linkPolls_.store(0);
    } else if (params.empty()) {
        // The service keeps saying it is still working: ask again, a bounded number of times.
        if (linkPolls_.fetch_add(1) + 1 >= kMaxLinkPolls) {
            linkPolls_.store(0);
            engine::log("DM: the bank link is still working after %d polls", kMaxLinkPolls);
            setLastCode("");
            return fail(kLinkPollsExhausted);
        }
        queueLinkPoll(true);
    }
    succeed();
}

void DataManager::requestALMFA(std::vector<std::string>) {
    if (!requireLogin())
        return;
    setThinkerText(bankSignInText());
    ALGetMFAData request;
    if (!request.load())
        return failWith(request);
    const int status = request.detailStatus;
    apply([&](DataModel& m) {
        m.mfaChallenges = std::move(request.challenges);
        m.detailStatus = status;
    });
    if (status == AL_DETAIL_POLL)
        queueLinkPoll(false);
    succeedWith(request);
}

void DataManager::submitALMFA(std::vector<std::string> params) {
    if (!requireLogin())
        return wipeUsedSecrets(params, true);
    setThinkerText(bankSignInText());
    ALSubmitMFAData request(params);
    const bool saved = request.save();
    for (auto& answer : request.answers) wipe(answer);
    request.answers.clear();
    const int status = request.detailStatus;
    bool failed;
    if (saved) {
        apply([&](DataModel& m) {
            m.detailStatus = status;
            if (request.accounts.empty()) {
                if (!request.challenges.empty())
                    m.mfaChallenges = std::move(request.challenges);
            } else {
                m.alAccounts = std::move(request.accounts);
            }
        });
        copyFrom(request, kResponse);
        // An answer that ends the link is reported as a failure.
        failed = status == AL_DETAIL_FAILED || status == AL_DETAIL_CLOSED || status == AL_DETAIL_DENIED;
    } else {
        apply([&](DataModel& m) { m.detailStatus = status; });
        failed = status != AL_DETAIL_POLL;
    }
    if (failed) {
        failWith(request, kResponse | kErrorText | kCode);
    } else {
        if (status == AL_DETAIL_POLL)
            queueLinkPoll(false);
        if (!saved)
            copyFrom(request, kResponse | kErrorText | kCode);
        succeed();
    }
    wipeUsedSecrets(params, failed);
}

void DataManager::loadALAccounts(std::vector<std::string>) {
    if (!requireLogin())
        return;
    ALGetAccountsData request;
    if (!request.load())
        return failWith(request, kCode | kResponse | kErrorText);
    const int status = request.detailStatus;
    apply([&](DataModel& m) {
        m.detailStatus = status;
        // An answer without accounts keeps the ones found before.
        if (!request.accounts.empty())
            m.alAccounts = std::move(request.accounts);
    });
    if (status == AL_DETAIL_POLL)
        queueLinkPoll(false);
    succeedWith(request, kCode | kResponse);
}

void DataManager::loadSyncBalance(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 1))
        return;
    auto login = getCurrentLogin();
    setThinkerText("Fetching from " + (login ? login->ysa_name : std::string()));
    ALGetSyncBalance request(params[0]);
    if (!request.load())
        return failWith(request, kErrorText);
    const std::string& id = params[0];
    apply([&](DataModel& m) {
        for (auto& player : m.players) {
            if (!player || player->id != id)
                continue;
            if (!player->syncAccount)
                break;
            editPlayer(m, player, [&](PlayerData& changed) {
                auto account = std::make_shared<AccountData>(*changed.syncAccount);
                account->balance = request.balance;
                account->lastUpdate = request.lastUpdate;
                changed.syncAccount = account;
            });
            break;
        }
    });
    succeedWith(request);
}
