// The data manager's money actions (transactions, transfers, the bank link of a player, recurring
// payments and their catch-up, account updates) and the profile, password and goal saves.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "api/ALAccountData.h"
#include "api/AccountData.h"
#include "api/AddNotificationData.h"
#include "api/AddRecurringData.h"
#include "api/AddTransactionData.h"
#include "api/GetRecurringData.h"
#include "api/GetTransactionsData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/RecurringData.h"
#include "api/RemoveRecurringData.h"
#include "api/RemoveTransactionData.h"
#include "api/ResetGoalData.h"
#include "api/ResetUserPasswordData.h"
#include "api/TransactionData.h"
#include "api/UpdateAccountData.h"
#include "api/UpdatePlayerData.h"
#include "api/UpdateRecurringData.h"
#include "api/UpdateTransactionData.h"
#include "api/UpdateUserData.h"
#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "data/DataManager.h"
#include "data/PlayerEdits.h"
#include "engine/base/Log.h"

namespace {

using AccountSlot = std::shared_ptr<AccountData> PlayerData::*;

// Money text for a request or a kept balance: an amount that is no finite number is sent as 0.
std::string finiteDollars(double value) {
    return MoneyText::dollars(std::isfinite(value) ? value : 0.0);
}

// A balance of an answer written with two decimals; a text that is no number reads 0.
std::string twoDecimals(const std::string& text) {
    return finiteDollars(std::strtod(text.c_str(), nullptr));
}

std::shared_ptr<PlayerData> playerNamed(const DataModel& m, const std::string& name) {
    for (const auto& player : m.players) {
        if (player && player->playername == name)
            return player;
    }
    return nullptr;
}

// Replaces the player's account record by an edited copy, inside an edited copy of the player, so a
// screen that holds the old player or account never sees it change; nothing happens when the player
// lacks that account.
template <class Edit>
void editAccount(DataModel& m, const std::shared_ptr<PlayerData>& player, AccountSlot slot, Edit edit) {
    if (!player || !((*player).*slot))
        return;
    editPlayer(m, player, [&](PlayerData& copy) {
        auto changed = std::make_shared<AccountData>(*(copy.*slot));
        edit(*changed);
        copy.*slot = changed;
    });
}

// Edits that account of every player of that name (two children may share one).
template <class Edit>
void editAccountOfEveryPlayerNamed(DataModel& m, const std::string& name, AccountSlot slot, Edit edit) {
    const RecordList<PlayerData> players = m.players;  // editAccount swaps entries of the live list
    for (const auto& player : players) {
        if (player && player->playername == name)
            editAccount(m, player, slot, edit);
    }
}

// The transaction list and account an exact canonical word names; every other word means giving.
struct Register {
    RecordList<TransactionData>* list;
    AccountSlot account;
    bool savings;
};

Register registerFor(DataModel& m, const std::string& accountType) {
    if (accountType == "Spending")
        return {&m.spendingTransactions, &PlayerData::spendingAccount, false};
    if (accountType == "Savings")
        return {&m.savingsTransactions, &PlayerData::savingsAccount, true};
    return {&m.givingTransactions, &PlayerData::givingAccount, false};
}

// Two amounts that read as the same number of cents ("3", "3.00").
bool sameCents(const std::string& a, const std::string& b) {
    return std::llround(std::strtod(a.c_str(), nullptr) * 100) ==
           std::llround(std::strtod(b.c_str(), nullptr) * 100);
}

// Files a saved addition in its list and takes the account's balances from the answer.
void fileAddition(DataModel& m, const std::string& playerName, const AddTransactionData& saved,
                  bool savingsAtFront) {
    auto transaction = std::make_shared<TransactionData>();
    transaction->id = saved.id;
    transaction->amount = saved.amount;
    transaction->note = saved.note;
    transaction->date = saved.date;
    transaction->accounttype = saved.accounttype;
    Register reg = registerFor(m, saved.accounttype);
    if (auto player = playerNamed(m, playerName)) {
        editAccount(m, player, reg.account, [&](AccountData& a) {
            a.balance = twoDecimals(saved.balance);
            a.ytdbalance = twoDecimals(saved.ytdbalance);
        });
    }
    // A payment the service already held (a repeat it answered with the booked one) is filed once.
    if (std::any_of(reg.list->begin(), reg.list->end(),
                    [&](const auto& held) { return held && !saved.id.empty() && held->id == saved.id; }))
        return;
    if (reg.savings && savingsAtFront)
        reg.list->insert(reg.list->begin(), transaction);
    else
        reg.list->push_back(transaction);
}

// The first transaction of that id in the spending, savings, giving and linked lists, in that order.
std::shared_ptr<TransactionData>* findTransaction(DataModel& m, const std::string& id) {
    for (auto* list :
         {&m.spendingTransactions, &m.savingsTransactions, &m.givingTransactions, &m.syncTransactions}) {
        for (auto& transaction : *list) {
            if (transaction && transaction->id == id)
                return &transaction;
        }
    }
    return nullptr;
}

template <class Edit>
void editTransaction(DataModel& m, const std::string& id, Edit edit) {
    auto* slot = findTransaction(m, id);
    if (!slot)
        return;
    auto changed = std::make_shared<TransactionData>(**slot);
    edit(*changed);
    *slot = changed;
}

// The account a name chooses: the first of the spending, savings, giving and linked name lists that
// holds it exactly; none (a null slot) when no list does.
AccountSlot accountNamed(const DataManager& dm, const std::string& name) {
    if (DataManager::isStrInVec(name, dm.getWalletNameVec()))
        return &PlayerData::spendingAccount;
    if (DataManager::isStrInVec(name, dm.getSaveNameVec()))
        return &PlayerData::savingsAccount;
    if (DataManager::isStrInVec(name, dm.getGiveNameVec()))
        return &PlayerData::givingAccount;
    if (DataManager::isStrInVec(name, dm.getSyncNameVec()))
        return &PlayerData::syncAccount;
    return nullptr;
}

// ---- Recurring catch-up arithmetic ----

// The date part of a last date ("2017-03-01 00:00:00" -> "2017-03-01") when it is a real calendar date.
bool readLastDate(const std::string& lastdate, std::string& date) {
    date = lastdate.substr(0, lastdate.find(' '));
    int year = 0, month = 0, day = 0, used = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d%n", &year, &month, &day, &used) != 3 ||
        used != static_cast<int>(date.size()))
        return false;
    return DateManager::isRealDate(month, day, year);
}

// Days between payments: leading blanks, then digits up to the first other character; 0 for none.
int readFrequency(const std::string& text) {
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    return value < 0 ? 0 : static_cast<int>(value);
}

// An amount in dollars as whole cents, rounded to the nearest cent (0.29 is 29 cents, although the
// double product 0.29 * 100 lies just below 29); false when it is no finite amount of a sane size.
bool readCents(const std::string& text, int64_t& cents) {
    const double value = std::strtod(text.c_str(), nullptr);
    const double scaled = value * 100.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15)
        return false;
    cents = std::llround(scaled);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Transactions

void DataManager::addTransactionFP(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 5))
        return;
    AddTransactionData request(params[0], params[1], params[2], params[3], params[4]);
    if (params.size() > 5)
        request.choretransactionid = params[5];
    if (isResend() && request.choretransactionid.empty()) {
        // Its answer was lost: the account may hold it already (the service pays a chore's occurrence
        // once by itself).
        GetTransactionsData booked(params[0], params[4]);
        if (!booked.load())
            return failWith(booked);
        const std::string note = params[2].empty() ? AddTransactionData::defaultNote(params[1]) : params[2];
        const std::string date = params[3].empty() ? DateManager::getTodaysDateDB() : params[3];
        for (const auto& t : booked.transactions) {
            if (t && t->note == note && t->date == date && sameCents(t->amount, params[1])) {
                engine::log("DM: a payment sent again was booked already");
                setLastResponse(t->id);
                return succeedWith(booked);
            }
        }
    }
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) { fileAddition(m, params[0], request, true); });
    setLastResponse(request.id);
    succeedWith(request);
}

void DataManager::addTransferFP(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 6))
        return;
    AddTransactionData first(params[0], params[1], params[2], params[3], params[4]);
    if (!first.save())
        return failWith(first);
    apply([&](DataModel& m) { fileAddition(m, params[0], first, false); });

    const std::string secondAmount = finiteDollars(std::fabs(std::strtod(first.amount.c_str(), nullptr)));
    AddTransactionData second(params[0], secondAmount, params[2], params[3], params[5]);
    if (!second.save()) {
        // The first side stands on the service and in the model: "<first id>," names the side that was
        // saved, so the screen can tell the user the transfer is only half done.
        engine::log("DM: transfer half done: the first side %s was saved, the second failed",
                    first.id.c_str());
        setLastResponse(first.id + ",");
        return failWith(second);
    }
    apply([&](DataModel& m) { fileAddition(m, params[0], second, false); });
    setLastResponse(first.id + "," + second.id);
    succeedWith(first);
}

void DataManager::addTransWithSyncFP(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 7))
        return;
    AddTransactionData request(params[0], params[1], params[2], params[3], params[4]);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) { fileAddition(m, params[0], request, false); });
    setLastResponse(request.id);
    // The match with the linked transaction is written by its own action, after what already waits.
    queueDataAction(DM_ACTION(updateTransaction), {params[0], request.id, "", "", params[5], params[6], ""},
                    1);
    succeedWith(request);
}

void DataManager::addAccountSyncFP(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 3))
        return;
    UpdatePlayerData request(params[0], params[1], params[2]);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        std::string balance = "0.00";
        for (const auto& account : m.alAccounts) {
            if (account && account->id == request.newSyncId) {
                balance = account->balance;
                break;
            }
        }
        // A child whose service answer held no linked account gets its record now: without it the
        // child's card would read a balance and goal of $0 until the next load. The goal is read from
        // the linked account from now on, so the new record carries the savings goal, as the service's does.
        auto player = editPlayer(m, playerNamed(m, params[0]), [&](PlayerData& p) {
            p.syncname = request.newSyncName;
            if (!p.syncAccount) {
                p.syncAccount = std::make_shared<AccountData>();
                p.syncAccount->type = "Sync";
                p.syncAccount->ytdbalance = "0.00";
                if (p.savingsAccount) {
                    p.syncAccount->goal = p.savingsAccount->goal;
                    p.syncAccount->note = p.savingsAccount->note;
                    p.syncAccount->start = p.savingsAccount->start;
                    p.syncAccount->end = p.savingsAccount->end;
                }
            }
        });
        editAccount(m, player, &PlayerData::syncAccount, [&](AccountData& a) { a.balance = balance; });
    });
    succeedWith(request, kExecutionTime | kCode);
}

void DataManager::removeTransaction(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 2))
        return;
    RemoveTransactionData request(params[0], params[1]);
    if (!request.save())
        return failWith(request);
    const std::string& type = request.accounttype;
    if (type == "Spending" || type == "Savings" || type == "Giving") {
        apply([&](DataModel& m) {
            Register reg = registerFor(m, type);
            auto& list = *reg.list;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it && (*it)->id == params[1]) {
                    list.erase(it);
                    break;
                }
            }
            auto player = playerNamed(m, request.playername);
            if (!player)
                return;
            // A balance the answer left out keeps the one shown, rather than blanking it.
            editAccount(m, player, reg.account, [&](AccountData& a) {
                if (!request.balance.empty())
                    a.balance = request.balance;
                if (!request.ytdbalance.empty())
                    a.ytdbalance = request.ytdbalance;
            });
        });
    }
    succeedWith(request);
}

void DataManager::updateTransaction(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 7))
        return;
    UpdateTransactionData request(params[0], params[1], params[2], params[3], params[4], params[5],
                                  params[6]);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        editTransaction(m, params[1], [&](TransactionData& t) {
            t.amount = request.amount;
            t.date = request.date;
            t.syncdate = request.syncdate;
            t.syncid = request.syncid;
            t.accounttype = request.type;
        });
    });
    if (getCurrentPlayer())
        updateAchievements(request.lastAchievement());
    succeedWith(request);
}

void DataManager::updateTransactionNote(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 3))
        return;
    UpdateTransactionData request(params[0], params[1], params[2]);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        editTransaction(m, params[1], [&](TransactionData& t) { t.note = request.note; });
    });
    if (getCurrentPlayer())
        updateAchievements(request.lastAchievement());
    succeedWith(request);
}

// ---------------------------------------------------------------------------------------------
// Recurring payments

void DataManager::addRecurring(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 7))
        return;
    AddRecurringData request(params[0], params[1], params[2], params[3], params[4], params[5], params[6]);
    if (isResend()) {
        // Its answer was lost: the service may have set it up already.
        GetRecurringData held(params[0]);
        if (!held.load())
            return failWith(held);
        for (const auto& r : held.recurrings) {
            if (r && sameCents(r->amount, params[1]) && r->note == params[2] && r->startdate == params[3] &&
                r->frequency == params[5] && r->account == params[6]) {
                engine::log("DM: a recurring payment sent again was set up already");
                setLastResponse(r->id);
                return succeedWith(held);
            }
        }
    }
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        // The list holds the managed child's payments only.
        if (!m.managedPlayer || m.managedPlayer->playername != params[0])
            return;
        auto payment = std::make_shared<RecurringData>();
        payment->id = request.id;
        payment->amount = request.amount;
        payment->note = request.note;
        payment->startdate = request.startdate;
        payment->lastdate = request.lastdate;
        payment->frequency = request.frequency;
        payment->account = request.account;
        m.recurringPayments.push_back(payment);
    });
    setLastResponse(request.id);
    succeedWith(request);
}

void DataManager::updateRecurringPmt(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 8))
        return;
    UpdateRecurringData request(params[0], params[1], params[2], params[3], params[4], params[5], params[6],
                                params[7]);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        for (auto& payment : m.recurringPayments) {
            if (!payment || payment->id != params[1])
                continue;
            auto changed = std::make_shared<RecurringData>(*payment);
            changed->amount = request.amount;
            changed->note = request.note;
            changed->startdate = request.startdate;
            changed->lastdate = request.lastdate;
            changed->frequency = request.frequency;
            changed->account = request.account;
            payment = changed;
            break;
        }
    });
    succeedWith(request);
}

void DataManager::removeRecur(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 2))
        return;
    RemoveRecurringData request(params[0], params[1]);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        auto& list = m.recurringPayments;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it && (*it)->id == params[1]) {
                list.erase(it);
                break;
            }
        }
    });
    succeedWith(request);
}

void DataManager::updateRecurringPmtsFP(std::vector<std::string>) {
    const RecordList<RecurringData> payments = read([](const DataModel& m) { return m.recurringPayments; });
    if (payments.empty())
        return succeed();
    if (!requirePlayer())
        return;
    const std::string playerName = getCurrentPlayer()->playername;
    for (const auto& payment : payments) {
        // A run whose queue was cleared sends nothing more; the next run pays what is left.
        if (!isCurrentRun())
            return;
        if (!payment)
            continue;
        std::string lastDate;
        if (!readLastDate(payment->lastdate, lastDate)) {
            // Counting from no date would pay every period since the calendar began.
            engine::log("DM: recurring payment %s skipped: its last date is not a date", payment->id.c_str());
            continue;
        }
        const int days = DateManager::getNumDaysFromToToday(lastDate);
        const int frequency = readFrequency(payment->frequency);
        if (frequency <= 0 || days < frequency)
            continue;
        const int periods = days / frequency;
        int64_t cents = 0;
        int64_t total = 0;
        if (!readCents(payment->amount, cents) || __builtin_mul_overflow(cents, int64_t{periods}, &total)) {
            engine::log("DM: recurring payment %s skipped: its amount is out of range", payment->id.c_str());
            continue;
        }
        AddNotificationData income(playerName, "Player", MoneyText::cents(total), payment->note, "Income",
                                   "");
        if (!income.save())
            return failWith(income);
        // Only whole periods are paid; the days of the unfinished one count towards the next run.
        const std::string newLastDate = DateManager::getDBDateFromPlus(lastDate, periods * frequency);
        UpdateRecurringData dated(playerName, payment->id, "", "", "", newLastDate, "", "");
        if (!dated.save()) {
            // Recorded, but the run goes on; the next run finds this payment due again.
            copyFrom(dated, kErrorText | kCode);
        }
    }
    succeed();
}

// ---------------------------------------------------------------------------------------------
// Account update

void DataManager::updateAccount(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 7))
        return;
    UpdateAccountData request(params[0], params[1], params[2], params[3], params[4], params[5], params[6]);
    if (!request.save())
        return failWith(request);
    const AccountSlot slot = accountNamed(*this, params[1]);
    if (slot) {
        apply([&](DataModel& m) {
            editAccountOfEveryPlayerNamed(m, params[0], slot, [&](AccountData& a) {
                a.balance = request.newBalance;
                a.ytdbalance = request.ytdBalance;
                a.goal = request.newGoal;
                a.note = request.newNote;
                a.start = request.newStart;
                a.end = request.newEnd;
            });
        });
    }
    succeedWith(request);
}

// ---------------------------------------------------------------------------------------------
// Profile, password and goal saves

void DataManager::resetPassword(std::vector<std::string> params) {
    if (!requireParams(params, 1))
        return;
    // The address is personal: the log says only that a reset began.
    engine::log("Reset password begun with param: {%s}", params[0].empty() ? "" : "***");
    ResetUserPasswordData request(params[0]);
    if (!request.save()) {
        engine::log("Rest failed with error: %s code: %s", request.lastErrorMessage().c_str(),
                    request.lastResponseCode().c_str());
        return failWith(request);
    }
    engine::log("Reset successful!");
    // The parent signs in again with the new password.
    queueDeleteAll();
    succeedWith(request);
}

void DataManager::updateUser(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 4))
        return;
    UpdateUserData request(params[0], params[1], params[2], params[3]);
    auto before = getCurrentLogin();
    const bool signInEdited = before && (!params[0].empty() || !params[1].empty());
    // Kept before it is sent: if its answer is lost, the next sign-in may need the edited one.
    if (signInEdited &&
        !LoginData::keepPendingEdit({before->email, params[0].empty() ? before->email : params[0],
                                     params[1].empty() ? before->md5Password : params[1], before->userid}))
        engine::log("DM: the sign-in edit could not be kept");
    if (!request.save()) {
        // Refused by the service, the edit never took; a lost answer leaves it for the next sign-in.
        if (signInEdited && LoginData::refusedBy(request))
            LoginData::forgetPendingEdit();
        return failWith(request);
    }
    const bool anyGiven =
        !params[0].empty() || !params[1].empty() || !params[2].empty() || !params[3].empty();
    auto current = getCurrentLogin();
    if (anyGiven && current) {
        // The published login is never changed in place: an edited copy replaces it.
        auto edited = std::make_shared<LoginData>(*current);
        if (!params[0].empty())
            edited->email = params[0];
        if (!params[1].empty())
            edited->md5Password = params[1];
        if (!params[2].empty())
            edited->nickname = params[2];
        if (!params[3].empty())
            edited->subscription = params[3];
        if (publishLogin(edited) && !edited->save())
            engine::log("DM: the changed login could not be saved");
    }
    if (signInEdited)
        LoginData::forgetPendingEdit();
    succeedWith(request);
}

void DataManager::updatePlayer(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 6))
        return;
    UpdatePlayerData request(params[0], params[1], params[2], params[3], params[4], params[5]);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        auto player = m.currentPlayer && m.currentPlayer->playername == params[0] ? m.currentPlayer
                                                                                  : playerNamed(m, params[0]);
        editPlayer(m, player, [&](PlayerData& p) {
            auto setIfGiven = [](std::string& field, const std::string& value) {
                if (!value.empty())
                    field = value;
            };
            setIfGiven(p.playername, params[1]);
            setIfGiven(p.birthday, params[2]);
            setIfGiven(p.hidden, params[3]);
            setIfGiven(p.avatarid, params[4]);
            setIfGiven(p.agerange, params[5]);
        });
    });
    updateAchievements(request.lastAchievement());
    succeedWith(request);
}

void DataManager::resetGoal(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 2))
        return;
    ResetGoalData request(params[0], params[1]);
    if (!request.save())
        return failWith(request);
    const AccountSlot slot = accountNamed(*this, params[1]);
    if (slot) {
        apply([&](DataModel& m) {
            editAccountOfEveryPlayerNamed(m, params[0], slot, [&](AccountData& a) {
                a.goal = request.goal;
                a.note = request.note;
                a.start = request.start;
                a.end = request.end;
            });
        });
    }
    succeedWith(request);
}
