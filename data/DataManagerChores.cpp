// Data actions of chores and their occurrences, notifications, lesson progress, points, game data and
// the navigation log. Every one follows the action contract of DataManager.h: preconditions, request
// records sent off the lock, one locked model step per change, the final state last.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "api/AddChoreData.h"
#include "api/AddChoreTransactionData.h"
#include "api/AddNotificationData.h"
#include "api/AddOwnerLogData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/GameData.h"
#include "api/GetChoreData.h"
#include "api/GetChoreTransactionData.h"
#include "api/GetGameData.h"
#include "api/GetGenericData.h"
#include "api/GetNotificationData.h"
#include "api/LessonData.h"
#include "api/LoginData.h"
#include "api/NotificationData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/PlayerLessonData.h"
#include "api/UpdateChoreData.h"
#include "api/UpdateChoreTransactionData.h"
#include "api/UpdateGameData.h"
#include "api/UpdateGenericData.h"
#include "api/UpdateNotificationData.h"
#include "core/DateManager.h"
#include "core/GameDataKeys.h"
#include "core/GlobalConfigs.h"
#include "core/json/Reader.h"
#include "core/json/Writer.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"

namespace {

// For addChore the nine slots are player, days, recurring, start date, description, amount,
// reward, note and time of day. For addChoreTrans slots 1 to 3 are chore id, day and date instead.
// A tenth slot may give the status, otherwise "Assigned".
constexpr int kAddChoreParams = 9;
// In a chore update slot 1 is the chore id, 2 the active occurrence ids, 3 the days, 5 the last
// date and 12 to 14 the assigned, approved and submitted counts. The callers in this file put an
// empty string in a slot they have no new value for.
constexpr int kChoreUpdateParams = 15;
constexpr int kOccurrenceUpdateParams = 10;

int toInt(const std::string& text) {
    return GenericData::leadingInt(text);
}

// Each id gets a comma after it, the last one too: 4 and 7 give "4,7,". An empty list gives an
// empty string, which updateChore takes as "leave the active list or the days alone".
std::string joinWithCommas(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += id + ",";
    return text;
}

// The weekday (0 Sunday .. 6 Saturday) of a DB date.
int weekdayOf(const std::string& date) {
    // The parts are indexed without a check, so the date must parse into three of them. The second
    // goes first into getDayOfWeek, because the parsed order is month, day, year.
    const std::vector<int> mdy = DateManager::parseDateIntoAmJulianFormat(date);
    return DateManager::getDayOfWeek(mdy[1], mdy[0], mdy[2]);
}

// Today, and the dates of the next occurrence of a weekday counted from it (today itself for today's).
struct Week {
    // Must stay declared above weekday: members are initialised in order of declaration, and
    // weekday is worked out from today.
    std::string today = DateManager::getTodaysDateDB();
    int weekday = weekdayOf(today);

    std::string next(const std::string& day) const {
        // The remainder of a negative number is negative in C++, hence the added 7. From a Friday
        // (5) to a Tuesday (2): -3 % 7 is -3, plus 7 is 4, so four days ahead. The same weekday
        // gives 0.
        int ahead = ((toInt(day) - weekday) % 7 + 7) % 7;
        return DateManager::getDBDateFromPlus(today, ahead);
    }
};

// The later of two DB dates; an empty latest takes the date.
void keepLatest(std::string& latest, const std::string& date) {
    if (latest.empty() || DateManager::isDateLessThan(latest, date))
        latest = date;
}

// The first player of that name wins. An unknown name gives an empty id, and the records filed
// with it then carry an empty playerid.
std::string playerIdNamed(const DataModel& m, const std::string& name) {
    for (const auto& p : m.players) {
        if (p && p->playername == name)
            return p->id;
    }
    return {};
}

// Records are matched by pointer, not by content, and a list without the old one stays as it is.
// The old pointer must not refer to an element of the list itself, since std::replace would
// overwrite it half-way through.
template <class T>
void replaceIn(RecordList<T>& list, const std::shared_ptr<T>& old, const std::shared_ptr<T>& fresh) {
    std::replace(list.begin(), list.end(), old, fresh);
}

// Screens may hold the records: a change puts a changed copy in the old one's place in every list.
void replaceChore(DataModel& m, const std::shared_ptr<ChoreData>& old,
                  const std::shared_ptr<ChoreData>& fresh) {
    // One chore record can stand in both lists. Replacing it in both keeps them pointing to the
    // same copy.
    replaceIn(m.userChores, old, fresh);
    replaceIn(m.playerChores, old, fresh);
}

// The occurrence is also one of its chore's active ones: that chore is copied with the new reference.
void replaceOccurrence(DataModel& m, const std::shared_ptr<ChoreTransactionData>& old,
                       const std::shared_ptr<ChoreTransactionData>& fresh) {
    // The main list comes first, then each chore that links the old occurrence. Without the
    // relinking a chore would go on showing the occurrence as it was before the change.
    replaceIn(m.choreTransactions, old, fresh);
    auto relink = [&](RecordList<ChoreData>& chores) {
        for (auto& chore : chores) {
            if (!chore || std::find(chore->activechores.begin(), chore->activechores.end(), old) ==
                              chore->activechores.end()) {
                continue;
            }
            // By value: `chore` is an element of a list that replaceChore rewrites.
            const std::shared_ptr<ChoreData> held = chore;
            auto copy = std::make_shared<ChoreData>(*held);
            replaceIn(copy->activechores, old, fresh);
            replaceChore(m, held, copy);
        }
    };
    // A chore in both lists is already replaced in both by the first pass and no longer holds the
    // old occurrence, so the second pass copies only chores found in playerChores alone.
    relink(m.userChores);
    relink(m.playerChores);
}

// Null records are skipped, and no match gives null. The pointer is returned by value, so it can
// be handed to the replace functions as the old record while they rewrite the list.
template <class T, class Pred>
std::shared_ptr<T> findFirst(const RecordList<T>& list, Pred pred) {
    for (const auto& record : list) {
        if (record && pred(*record))
            return record;
    }
    return nullptr;
}

std::shared_ptr<ChoreTransactionData> occurrenceById(const DataModel& m, const std::string& id) {
    return findFirst(m.choreTransactions, [&](const ChoreTransactionData& t) { return t.id == id; });
}

// The model's copy of an occurrence that was just saved.
std::shared_ptr<ChoreTransactionData> fileOccurrence(const AddChoreTransactionData& saved,
                                                     const std::string& playerId) {
    auto occurrence = std::make_shared<ChoreTransactionData>();
    // The id comes from the service's answer, so the request must have been saved before it is
    // filed here.
    occurrence->id = saved.newOccurrenceId;
    occurrence->choreid = saved.choreId;
    occurrence->playername = saved.playerName;
    occurrence->playerid = playerId;
    occurrence->day = saved.day;
    occurrence->date = saved.date;
    occurrence->description = saved.description;
    occurrence->amount = saved.amount;
    occurrence->reward = saved.reward;
    occurrence->note = saved.note;
    occurrence->timeofday = saved.timeOfDay;
    occurrence->status = saved.status;
    return occurrence;
}

// The same amount in cents ("1" and "1.00").
bool sameCents(const std::string& a, const std::string& b) {
    // Rounding matters because decimal amounts are not exact in binary: 0.29 * 100 comes out just
    // below 29 and would be cut to 28. Text that is no number counts as 0.
    return std::llround(std::strtod(a.c_str(), nullptr) * 100) ==
           std::llround(std::strtod(b.c_str(), nullptr) * 100);
}

// The service's answer when an account has no chores: an empty list, not a failed load.
constexpr const char* kNoChoresFound = "No chores found";

// The same days, however the service wrote the list ("1,3," and "1,3").
bool sameDays(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Days are compared place by place, so the order counts: 1,3 and 3,1 are different lists.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (toInt(a[i]) != toInt(b[i]))
            return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Chore creation and schedule

void DataManager::keepRunningParams(std::vector<std::string> params) {
    // One lock covers the check and the write, so no other holder of it can change the front of
    // the queue in between. Without a current run the new values are dropped rather than written
    // into somebody else's item.
    std::lock_guard<std::mutex> lock(mutex_);
    // In a current run the front item is the running one.
    if (!currentRun_ || staleLocked() || actionQueue_.empty())
        return;
    actionQueue_.front().params = std::move(params);
}

// Makes a chore and one occurrence for each of its days, and can take up again where an earlier
// try stopped. It first gathers what exists already, from the item or, on a resend, from the
// service, then saves only the rest. The link between chore and occurrences is made by the
// updateChore queued near the end.
void DataManager::addChore(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, kAddChoreParams))
        return;
    const std::vector<std::string> days = parseIntoVecOnCommas(params[1]);
    if (days.empty())  // no day, no occurrence and no last date: nothing worth making
        return fail("Not enough parameters");
    const std::string& player = params[0];
    const std::string status = params.size() > 9 ? params[9] : "Assigned";

    // A repeat of an item that stopped part-way: the chore exists, so are the occurrences saved then.
    std::string choreId = params.size() > kChoreIdSlot ? params[kChoreIdSlot] : "";
    std::vector<std::string> savedIds;
    if (!choreId.empty() && params.size() > kSavedOccurrencesSlot)
        savedIds = parseIntoVecOnCommas(params[kSavedOccurrencesSlot]);
    // From here savedIds runs parallel to days: place i holds the id of the occurrence for
    // days[i], or is empty while that one is still to be made.
    savedIds.resize(days.size());

    // Starts as the value held now, so a repeat that has no chore to make puts the same time back
    // at the end, whatever the occurrence requests did to it.
    std::string executionTime = getLastExecutionTime();
    // Taken once for the whole action, so all the dates are counted from the same day even if
    // midnight passes between two requests.
    const Week week;
    if (isResend()) {
        // Sent before, its answer lost (or an ended app's step): the service may hold the chore and some
        // of its occurrences already. A chore whose step never finished has no assigned count yet.
        if (choreId.empty()) {
            // The chore id is unknown, so all chores of the player are loaded and searched for one
            // with the same content. Only the "no chores" answer may count as an empty list; after
            // another failure a new chore could be a second one.
            GetChoreData held(player, "");
            if (!held.load() && held.lastErrorMessage() != kNoChoresFound)
                return failWith(held);
            for (const auto& c : held.results) {
                if (c && toInt(c->assigned) == 0 && sameDays(parseIntoVecOnCommas(c->days), days) &&
                    c->recurring == params[2] && c->startdate == params[3] && c->description == params[4] &&
                    sameCents(c->amount, params[5]) && c->note == params[7] && c->timeofday == params[8])
                    choreId = c->id;  // the newest such chore
            }
            if (!choreId.empty())
                engine::log("DM: a chore sent again was made already");
        }
        if (!choreId.empty()) {
            GetChoreTransactionData made(player, choreId);
            if (!made.load())
                return failWith(made);
            // Only empty places are filled, by day and date together. The saving loop further down
            // then skips those days, so the occurrences found are not made twice.
            for (size_t i = 0; i < days.size(); ++i) {
                if (!savedIds[i].empty())
                    continue;
                for (const auto& o : made.results)
                    if (o && toInt(o->day) == toInt(days[i]) && o->date == week.next(days[i]))
                        savedIds[i] = o->id;
            }
        }
    }
    // Reached with an empty id on a first send, or on a resend for which the service holds no such
    // chore.
    if (choreId.empty()) {
        AddChoreData request(player, params[1], params[2], params[3], params[4], params[5], params[6],
                             params[7], params[8], "Active");
        if (!request.save())
            return failWith(request);
        choreId = request.newChoreId;
        executionTime = request.lastExecutionTime();
        auto chore = std::make_shared<ChoreData>();
        chore->id = choreId;
        chore->days = params[1];
        chore->daylist = days;
        chore->recurring = params[2];
        chore->startdate = params[3];
        // Provisional: the queued updateChore brings the real last date, that of the last day in
        // the list.
        chore->lastdate = params[3];
        chore->description = params[4];
        chore->amount = params[5];
        chore->reward = params[6];
        chore->note = params[7];
        chore->timeofday = params[8];
        chore->status = request.status;
        chore->playername = player;
        apply([&](DataModel& m) {
            // The player's id is looked up inside the model step, where the list of players can be
            // read under the lock.
            chore->playerid = playerIdNamed(m, player);
            m.userChores.push_back(chore);
            // The first record tells whose chores the playerChores list holds. The new chore joins
            // it only if that is the same player; an empty list says nothing about its owner and
            // is left empty.
            if (!m.playerChores.empty() && m.playerChores.front() &&
                m.playerChores.front()->playerid == chore->playerid) {
                m.playerChores.push_back(chore);
            }
        });
    }
    // Set before the occurrences are tried, so the chore's id is the response even when some of
    // them fail.
    setLastResponse(choreId);

    // One failed day does not stop the others. Only the last failure is kept, and it decides at
    // the end how the action finishes.
    std::optional<AddChoreTransactionData> lastFailure;
    for (size_t i = 0; i < days.size(); ++i) {
        if (!savedIds[i].empty())
            continue;
        AddChoreTransactionData request(player, choreId, days[i], week.next(days[i]), params[4], params[5],
                                        params[6], params[7], params[8], status);
        if (!request.save()) {
            copyFrom(request, kErrorText | kCode);
            lastFailure = request;
            continue;
        }
        savedIds[i] = request.newOccurrenceId;
        // Filed at once, because the queued updateChore looks up the active ids among
        // choreTransactions and links only those it finds.
        apply([&](DataModel& m) {
            m.choreTransactions.push_back(fileOccurrence(request, playerIdNamed(m, player)));
        });
    }

    // Days without an occurrence are left out here, unlike in the progress text further down,
    // where the places have to be kept.
    std::vector<std::string> activeIds;
    for (const auto& id : savedIds) {
        if (!id.empty())
            activeIds.push_back(id);
    }
    // Values set outright: safe to send again, and it marks the chore's step as finished.
    queueDataAction(DataQueueItem(DM_ACTION(updateChore),
                                  {player, choreId, joinWithCommas(activeIds), "", "", week.next(days.back()),
                                   "", "", "", "", "", "", std::to_string(days.size()), "", ""},
                                  1)
                        .resendSafely());
    setLastExecutionTime(executionTime);
    // The link of chore and occurrences is queued by now in both cases, so after a failure the
    // occurrences that were saved are still attached to the chore.
    if (!lastFailure)
        return succeed();

    // Keep what was done in the item itself: repeating it makes only the missing occurrences.
    std::vector<std::string> progress(params.begin(), params.begin() + kAddChoreParams);
    progress.push_back(status);
    progress.push_back(choreId);
    std::string perDay;
    // Empty places are written too, so each id keeps its position. With the second of three days
    // failed, ids 81 and 83 give "81,,83,".
    for (const auto& id : savedIds) perDay += id + ",";
    progress.push_back(perDay);
    // Must come before failWith: keepRunningParams writes to the front of the queue, which is this
    // item only while the action is running.
    keepRunningParams(std::move(progress));
    failWith(*lastFailure);
}

void DataManager::addChoreTrans(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, kAddChoreParams))
        return;
    const std::string status = params.size() > 9 ? params[9] : "Assigned";
    AddChoreTransactionData request(params[0], params[1], params[2], params[3], params[4], params[5],
                                    params[6], params[7], params[8], status);
    if (!request.save())
        return failWith(request);
    // Only the list of occurrences grows here. The chore's own active list is not touched; that
    // takes an updateChore with the new id among the active ones.
    apply([&](DataModel& m) {
        m.choreTransactions.push_back(fileOccurrence(request, playerIdNamed(m, params[0])));
    });
    setLastResponse(request.newOccurrenceId);
    succeedWith(request);
}

// Rolls weekly chores forward. Active occurrences younger than a week stay; older ones leave the
// active list, are closed if still "Assigned", and get a successor for each week gone by.
// Afterwards the chore's active ids, last date and assigned count are sent, and the lists are
// loaded anew.
void DataManager::updateRecurringChores(std::vector<std::string>) {
    // Works on its own copy of the list, so requests can go out without the lock. The records in
    // it stay readable because changes put new copies into the model instead of writing to the old
    // ones.
    const RecordList<ChoreData> chores = read([](const DataModel& m) { return m.userChores; });
    bool rolledOver = false;
    for (const auto& chore : chores) {
        if (!chore || chore->status == "Inactive")
            continue;
        auto player = getPlayerDataByID(chore->playerid);
        // Only chores with recurring "1" whose player is loaded go on: the requests below need the
        // player's name.
        if (!player || chore->recurring != "1")
            continue;
        const std::string& name = player->playername;
        std::string activeIds;
        std::string latest;
        int added = 0;
        const auto occurrences = chore->activechores;
        for (const auto& t : occurrences) {
            if (!t)
                continue;
            // The age is counted in days up to today. Anything under 7 is still current, which
            // takes in today's occurrence.
            const int age = DateManager::getNumDaysFromToToday(t->date);
            if (age < 7) {
                activeIds += t->id + ",";
                keepLatest(latest, t->date);
                continue;
            }
            rolledOver = true;
            // Other states, such as "Submitted" or "Approved", keep their status. They too drop
            // out of the active ids and get successors.
            if (t->status == "Assigned") {
                // Missed for a week: closed. A failed close is left for the next roll-over.
                UpdateChoreTransactionData close(name, t->id, "Inactive", "", "", "", "", "", "", "");
                if (close.save()) {
                    apply([&](DataModel& m) {
                        auto held = occurrenceById(m, t->id);
                        if (!held)
                            return;
                        auto closed = std::make_shared<ChoreTransactionData>(*held);
                        closed->status = close.status;
                        replaceOccurrence(m, held, closed);
                    });
                }
            }
            // One successor per whole week since; only the newest joins the active ones.
            const int weeks = age / 7;
            for (int j = 1; j <= weeks; ++j) {
                const std::string date = DateManager::getDBDateFromPlus(t->date, 7 * j);
                AddChoreTransactionData next(name, t->choreid, t->day, date, t->description, t->amount,
                                             t->reward, t->note, t->timeofday, "Assigned");
                if (!next.save())
                    continue;
                // Counts the successors that do not join the active ids as well, since the sum
                // goes onto the chore's assigned count.
                ++added;
                if (j == weeks) {
                    activeIds += next.newOccurrenceId + ",";
                    keepLatest(latest, date);
                }
            }
        }
        if (added > 0) {
            // The reload below brings the service's answer in; this result changes nothing here.
            UpdateChoreData update(name, chore->id, activeIds, "", "", latest, "", "", "", "", "", "",
                                   std::to_string(toInt(chore->assigned) + added), "", "");
            update.save();
        }
    }
    // Set by any occurrence a week old or more, even if no request for it went through, so the
    // model is brought back in line with what the service really holds.
    if (rolledOver)
        queueDataAction(DM_ACTION(loadChoresForUser), {}, 1);
    succeed();
}

// ---------------------------------------------------------------------------------------------
// Chore state updates

void DataManager::updateChore(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, kChoreUpdateParams))
        return;
    UpdateChoreData request(params[0], params[1], params[2], params[3], params[4], params[5], params[6],
                            params[7], params[8], params[9], params[10], params[11], params[12], params[13],
                            params[14]);
    if (!request.save())
        return failWith(request);
    // Split before the model step, to keep the time under the lock short. The values are read from
    // the request after save(), not from params.
    const std::vector<std::string> activeIds = parseIntoVecOnCommas(request.activeChores);
    const std::vector<std::string> dayList = parseIntoVecOnCommas(request.days);
    apply([&](DataModel& m) {
        auto held = findFirst(m.userChores, [&](const ChoreData& c) { return c.id == params[1]; });
        // A chore that is not in userChores leaves the model unchanged, but the action still
        // succeeds because the service has taken the update.
        if (!held)
            return;
        auto chore = std::make_shared<ChoreData>(*held);
        chore->lastdate = request.lastDate;
        chore->description = request.description;
        chore->amount = request.amount;
        chore->reward = request.reward;
        chore->recurring = request.recurring;
        chore->status = request.status;
        chore->note = request.note;
        chore->timeofday = request.timeOfDay;
        chore->assigned = request.assigned;
        chore->approved = request.approved;
        chore->submitted = request.submitted;
        // An empty slot means the active list was not part of this update. Otherwise it is rebuilt
        // in the order of the ids, and an id without an occurrence in the model is passed over:
        // "4,9," with only 4 held leaves one entry.
        if (!params[2].empty()) {
            chore->activechores.clear();
            for (const auto& id : activeIds) {
                if (auto occurrence = occurrenceById(m, id))
                    chore->activechores.push_back(occurrence);
            }
        }
        // The text and the split list change together, because updateChoreAndActives compares
        // against daylist while other code matches on days.
        if (!params[3].empty()) {
            chore->days = request.days;
            chore->daylist = dayList;
        }
        replaceChore(m, held, chore);
    });
    setLastResponse(params[1]);
    // Achievements are passed on only while a child is chosen.
    if (getCurrentPlayer())
        updateAchievements(request.lastAchievement());
    succeedWith(request);
}

// Slot 1 is the occurrence's id and slot 2 its new status. The model is changed only after the
// service has accepted the update.
void DataManager::updateChoreTransaction(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, kOccurrenceUpdateParams))
        return;
    UpdateChoreTransactionData request(params[0], params[1], params[2], params[3], params[4], params[5],
                                       params[6], params[7], params[8], params[9]);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        auto held = occurrenceById(m, params[1]);
        if (!held)
            return;
        auto occurrence = std::make_shared<ChoreTransactionData>(*held);
        occurrence->choreid = request.choreId;
        occurrence->status = request.status;
        occurrence->timeofday = request.timeOfDay;
        occurrence->day = request.day;
        occurrence->date = request.date;
        occurrence->amount = request.amount;
        occurrence->reward = request.reward;
        occurrence->note = request.note;
        occurrence->description = request.description;
        // This also renews the link in each chore that has the occurrence among its active ones,
        // so no separate chore update is needed for the screens to see it.
        replaceOccurrence(m, held, occurrence);
    });
    setLastResponse(params[1]);
    if (getCurrentPlayer())
        updateAchievements(request.lastAchievement());
    succeedWith(request);
}

// Takes the same slots as updateChore but works out the active ids, the last date and the counters
// itself from the change of days. New occurrences are saved right here, since their ids are
// needed; the updates of existing ones and of the chore are queued.
void DataManager::updateChoreAndActives(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, kChoreUpdateParams))
        return;
    const std::string& player = params[0];
    auto chore = getChoreByID(params[1]);
    if (!chore)
        return fail("The chore is no longer there");
    const Week week;

    const std::vector<std::string> newDays = parseIntoVecOnCommas(params[3]);
    std::vector<std::string> addedDays;
    for (const auto& day : newDays) {
        if (!isStrInVec(day, chore->daylist))
            addedDays.push_back(day);
    }
    // Each added day brings one assigned occurrence. Changing days 1,3 to 3,5 starts at +1 for day
    // 5; if the occurrence of day 1 is "Assigned", it takes 1 off again, and the count stays the
    // same.
    int assignedChange = static_cast<int>(addedDays.size());
    int approvedChange = 0;
    int submittedChange = 0;
    std::string activeIds;
    std::string latest;

    for (const auto& t : chore->activechores) {
        if (!t)
            continue;
        if (!isStrInVec(t->day, newDays)) {
            // The day was taken off: its occurrence closes and leaves the counter it stood in.
            queueDataAction(DM_ACTION(updateChoreTransaction),
                            {player, t->id, "Inactive", "", "", "", "", "", "", ""}, 1);
            // "Rejected" is counted with "Assigned": a rejected occurrence stands in the assigned
            // counter. A status not named here changes no counter.
            if (t->status == "Assigned" || t->status == "Rejected")
                --assignedChange;
            else if (t->status == "Submitted")
                --submittedChange;
            else if (t->status == "Approved")
                --approvedChange;
            continue;
        }
        // The day stays, so its occurrence remains active and only takes over the new description,
        // amount, note and time of day. The empty status slot means no new status is sent.
        keepLatest(latest, t->date);
        activeIds += t->id + ",";
        queueDataAction(DM_ACTION(updateChoreTransaction),
                        {player, t->id, "", "", "", params[6], params[7], "", params[10], params[11]}, 1);
    }

    for (const auto& day : addedDays) {
        const std::string date = week.next(day);
        AddChoreTransactionData request(player, chore->id, day, date, params[6], params[7], "", params[10],
                                        params[11], "Assigned");
        if (!request.save()) {
            copyFrom(request, kErrorText | kCode);
            break;
        }
        keepLatest(latest, date);
        activeIds += request.newOccurrenceId + ",";
        // Has to be in the model before the queued updateChore runs, which finds its active
        // occurrences there by id.
        apply([&](DataModel& m) {
            m.choreTransactions.push_back(fileOccurrence(request, playerIdNamed(m, player)));
        });
        if (getCurrentPlayer())
            updateAchievements(request.lastAchievement());
    }

    // Queued last, after the occurrence updates and with the new ids at hand. The counters are
    // sent as new totals, not as differences: an assigned count of 2 with a change of -1 goes out
    // as "1".
    queueDataAction(
        DM_ACTION(updateChore),
        {player, chore->id, activeIds, joinWithCommas(newDays), params[4], latest, params[6], params[7], "",
         "", params[10], params[11], std::to_string(toInt(chore->assigned) + assignedChange),
         std::to_string(toInt(chore->approved) + approvedChange),
         std::to_string(toInt(chore->submitted) + submittedChange)},
        1);
    succeed();
}

// ---------------------------------------------------------------------------------------------
// Notifications

void DataManager::addNotification(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 6))
        return;
    const std::string id = params.size() > kNoticeRequestSlot ? params[kNoticeRequestSlot] : std::string();
    if (params.size() > kNoticeCountSlot) {
        // A notice that may be sent again: a service that keeps request ids says whether this one
        // arrived; for one that does not, the like notices it held before the first send tell. The
        // count is kept in the item before anything is sent.
        const std::string& before = params[kNoticeCountSlot];
        // An empty count or the "not counted" mark means that this notice has not been sent yet.
        const bool counted = !before.empty() && before != kNoticeNotCounted;
        GetNotificationData held(params[1], "", params[0]);
        if (counted)
            held.requestId = id;
        // If the held notices cannot be loaded, nothing is sent, because it could not be told
        // whether the notice had arrived.
        if (!held.load())
            return failWith(held);
        const auto alike = std::count_if(held.results.begin(), held.results.end(), [&](const auto& n) {
            return n && n->type == params[4] && n->note == params[3] &&
                   sameCents(n->amount.empty() ? "0" : n->amount, params[2].empty() ? "0" : params[2]);
        });
        // A plain "1" from the service settles it. Without any word from it the count decides:
        // with 2 alike before the first send, 3 now mean it arrived, while 2 mean it has to be
        // sent again.
        if (counted) {
            if (held.requestDone == "1" || (held.requestDone.empty() && alike > toInt(before))) {
                engine::log("DM: a notice sent again had arrived already");
                return succeedWith(held);
            }
        } else {
            params[kNoticeCountSlot] = std::to_string(alike);
            keepRunningParams(params);
            keepUnsentRecord(true);
        }
    }
    AddNotificationData request(params[0], params[1], params[2], params[3], params[4], params[5]);
    // The same id goes out with each try, so a service that keeps request ids can recognise a
    // repeat.
    request.requestId = id;
    if (!request.save())
        return failWith(request);
    // The local record is built from what was sent plus the new id, so the notice shows without
    // loading the list again.
    auto notification = std::make_shared<NotificationData>();
    notification->id = request.newNotificationId;
    notification->target = params[1];
    notification->amount = params[2];
    notification->note = params[3];
    notification->type = params[4];
    notification->transactionid = params[5];
    notification->status = "New";
    if (auto login = getCurrentLogin())
        notification->userid = login->userid;
    notification->date = DateManager::getTodaysDateDB();
    apply([&](DataModel& m) {
        // The player's id is resolved under the lock. Target "Player" files the notice with the
        // child's, any other target with the user's.
        notification->playerid = playerIdNamed(m, params[0]);
        (params[1] == "Player" ? m.playerNotifications : m.userNotifications).push_back(notification);
    });
    setLastResponse(request.newNotificationId);
    succeedWith(request);
}

void DataManager::updateNotification(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 5))
        return;
    UpdateNotificationData request(params[0], params[1], params[2], params[3], params[4]);
    if (!request.save())
        return failWith(request);
    auto child = getPlayerDataByID(request.playerId);

    // Carried out of the model step for the decisions below. If neither list holds the
    // notification, the target stays empty and no money is moved.
    std::string target;
    std::string transactionIds;
    apply([&](DataModel& m) {
        for (auto* list : {&m.userNotifications, &m.playerNotifications}) {
            auto held = findFirst(*list, [&](const NotificationData& n) { return n.id == params[0]; });
            if (!held)
                continue;
            auto changed = std::make_shared<NotificationData>(*held);
            changed->status = request.status;
            changed->amount = request.amount;
            changed->type = request.type;
            changed->note = request.note;
            // An answer without transaction ids keeps those already held. They decide below
            // whether there is money to undo or still to move.
            if (!request.transactionId.empty())
                changed->transactionid = request.transactionId;
            replaceIn(*list, held, changed);
            target = changed->target;
            transactionIds = changed->transactionid;
        }
    });

    // A child's request to the parent: the money move it asked for, or its undoing, and word back.
    // Only a caller answering the request says so with the new type "Request"; a dismissal (the
    // notification box sends no type) must never move money, whatever type the service reports.
    // Without a loaded child there is no name to send them under.
    if (target == "User" && params[3] == "Request" && request.type == "Request" && child) {
        const std::string& name = child->playername;
        if (request.status == "Approved") {
            // With transaction ids the money has moved already, and an approval only sends word
            // back. Without them the transaction is queued now.
            if (transactionIds.empty()) {
                std::string account = request.note;
                // The note may name the account by any word of one of the three lists; entry 2 of
                // the matching list is the name sent on. If none matches, the note itself serves
                // as the account.
                for (const auto& words : {getGiveNameVec(), getSaveNameVec(), getWalletNameVec()}) {
                    if (isStrInVec(request.note, words)) {
                        account = words[2];
                        break;
                    }
                }
                queueDataAction(DM_ACTION(addTransactionFP),
                                {name, request.amount, request.note, "", account}, 1);
            }
            queueDataAction(DM_ACTION(addNotification),
                            {name, "Player", request.amount, request.note, "Approval", transactionIds}, 1);
        } else if (request.status == "Declined") {
            // A declined request without transactions puts its amount into the wallet account as
            // income. One with transactions has each of them removed instead.
            if (transactionIds.empty()) {
                queueDataAction(DM_ACTION(addTransactionFP),
                                {name, request.amount, "Income", "", getWalletNameVec()[2]}, 1);
            }
            for (const auto& id : parseIntoVecOnCommas(transactionIds)) {
                if (!id.empty())
                    queueDataAction(DM_ACTION(removeTransaction), {name, id}, 1);
            }
            queueDataAction(DM_ACTION(addNotification),
                            {name, "Player", request.amount, request.note, "Decline", transactionIds}, 1);
        }
    }
    if (getCurrentPlayer())
        updateAchievements(request.lastAchievement());
    succeedWith(request);
}

// One request clears the child's notices at the service. The model then follows by marking the
// same ones "Approved"; they stay in the list.
void DataManager::clearNotifications(std::vector<std::string>) {
    if (!requireLogin() || !requirePlayer())
        return;
    auto player = getCurrentPlayer();
    setThinkerText("Taking Down Notifications");
    UpdateGenericData request("clearnotifications", {{"playername", player->playername}}, "message");
    if (!request.save())
        return failWith(request, kResponse | kErrorText | kCode);
    apply([&](DataModel& m) {
        for (auto& notification : m.playerNotifications) {
            // The list may also hold notices of another child or for another target. Those are
            // left as they are.
            if (!notification || notification->playerid != player->id || notification->target != "Player")
                continue;
            auto dealtWith = std::make_shared<NotificationData>(*notification);
            dealtWith->status = "Approved";
            // The loop variable is a reference into the list, so this assignment puts the copy in
            // the old record's place.
            notification = dealtWith;
        }
    });
    // The error text is not among the fields copied by the next line, so an earlier one is cleared
    // by hand.
    setLastError("");
    succeedWith(request, kResponse | kCode);
}

// ---------------------------------------------------------------------------------------------
// Lesson progress, points, game data and the navigation log

namespace {

// The achievements of id `badge` in the service's answer to "getplayerachievements" (none when the child
// does not hold it).
json::Array heldBadges(const GetGenericData& held, const std::string& badge) {
    // Only the first row is read. Text that cannot be parsed is logged and not treated as a
    // failure of the caller's action.
    json::Array reached, found;
    if (held.getRows().empty())
        return found;
    const auto& row = held.getRows().front();
    auto text = row.find("achievements");
    try {
        if (text != row.end())
            json::Reader::Read_i(reached, text->second);
    } catch (const json::Exception& e) {
        engine::log("DM: the achievements held could not be read: %s", e.what());
    }
    for (const json::UnknownElement& element : reached)
        if (GenericData::textOf(GenericData::objectOf(element), "id") == badge)
            found.Insert(element);
    return found;
}

}  // namespace

// Saves a lesson result, updates the progress in the model and passes on any achievement earned.
// The badge slot goes through three states: not looked up yet, the id of a badge this result may
// earn, and empty once there is nothing to look for. It lets a repeat find an award whose answer
// was lost.
void DataManager::updatePlayerLesson(std::vector<std::string> params) {
    if (!requireLogin())
        return;
    // A result that names its child: its badge can be credited only to that child, chosen, with their
    // own data (the points) loaded. Sent again (its answer lost, or the app ended), it waits for that.
    const std::string child = params.size() > kLessonBadgeSlot ? params[kLessonPlayerSlot] : std::string();
    if (!child.empty()) {
        auto current = getCurrentPlayer();
        if (!current || current->id != child || (isResend() && !playerDataHeldFor(child))) {
            waitForPlayerData();
            return succeed();
        }
    }
    if (!requirePlayer() || !requireParams(params, 3))
        return;
    auto player = getCurrentPlayer();
    if (!child.empty() && params[kLessonBadgeSlot] == kLessonBadgeNotLooked) {
        // Before the first send: the lesson's badge, unless the child holds it already. Kept in the item
        // before anything is sent, so a repeat knows what this result may have awarded.
        params[kLessonBadgeSlot] = read([&](const DataModel& m) {
            std::string badge;
            for (const auto& l : m.lessons)
                if (l && l->id == params[0])
                    badge = l->achievement_id;
            // A badge this child has already earned gives an empty text, so a repeat does not take
            // it for the fruit of this result.
            for (const auto& a : m.achievements)
                if (a && a->id == badge && !a->achieved.empty() && a->player_id == player->id)
                    return std::string();
            return badge;
        });
        keepRunningParams(params);
        keepUnsentRecord(true);
    }
    UpdateGenericData request("updateplayerlesson",
                              {{"lesson_id", params[0]},
                               {"questions_right", params[1]},
                               {"total_questions", params[2]},
                               {"player_id", player->id}},
                              "player_lesson");
    if (!request.save())
        return failWith(request);
    const std::string today = DateManager::getTodaysDateDB();
    apply([&](DataModel& m) {
        auto held =
            findFirst(m.playerLessons, [&](const PlayerLessonData& p) { return p.lesson_id == params[0]; });
        // An existing record is copied, which keeps its first attempt. Only a new one gets today
        // as both first and last attempt.
        auto progress =
            held ? std::make_shared<PlayerLessonData>(*held) : std::make_shared<PlayerLessonData>();
        progress->questions_right = params[1];
        progress->total_questions = params[2];
        progress->last_attempt = today;
        if (held) {
            replaceIn(m.playerLessons, held, progress);
            return;
        }
        progress->lesson_id = params[0];
        progress->first_attempt = today;
        m.playerLessons.push_back(progress);
    });
    std::string earned = request.lastAchievement();
    if (!child.empty()) {
        const std::string badge = params[kLessonBadgeSlot];
        // The service is asked only if this answer names no achievement, the result was sent
        // before and a badge was noted then. Otherwise the answer just received is enough.
        if (earned.empty() && isResend() && !badge.empty()) {
            // The first answer was lost: the service awards a badge once, so one the child holds now and
            // did not hold before this result was first sent is this result's, and was never credited.
            GetGenericData held("getplayerachievements", {{"player_id", player->id}}, "data");
            if (!held.load())
                return failWith(held);  // sent again later: the result is set outright
            const json::Array found = heldBadges(held, badge);
            if (!found.Empty()) {
                engine::log("DM: an achievement awarded to a lost answer is announced");
                earned = json::Writer::ToString(found);
            }
        }
        if (!badge.empty()) {
            // Nothing more to look for: held again after this (a lost connection before the item leaves
            // the queue), the item credits nothing twice.
            params[kLessonBadgeSlot].clear();
            keepRunningParams(params);
            keepUnsentRecord(true);
        }
    } else if (earned.empty() && isResend()) {
        // The first answer was lost: the service may have awarded the lesson's achievement then, and it
        // awards it only once. The lesson's achievement, awarded today and not known here as earned, is
        // announced and credited now, once.
        const std::string badge = read([&](const DataModel& m) {
            for (const auto& l : m.lessons)
                if (l && l->id == params[0])
                    return l->achievement_id;
            return std::string();
        });
        GetGenericData held("getplayerachievements", {{"player_id", player->id}}, "data");
        if (!badge.empty() && !held.load())
            return failWith(held);  // sent again later: the result is set outright
        // A lesson without an achievement needs no question to the service and ends here with
        // nothing earned.
        if (!badge.empty()) {
            json::Array unknown;
            const auto known = read([&](const DataModel& m) {
                std::vector<std::string> ids;
                for (const auto& a : m.achievements)
                    if (a && !a->achieved.empty() && a->player_id == player->id)
                        ids.push_back(a->id);
                return ids;
            });
            // The date must be today's as well: a badge from an earlier day cannot come from this
            // result, and one known as earned has been announced.
            for (const json::UnknownElement& element : heldBadges(held, badge)) {
                if (GenericData::textOf(GenericData::objectOf(element), "achieved") == today &&
                    std::find(known.begin(), known.end(), badge) == known.end())
                    unknown.Insert(element);
            }
            if (!unknown.Empty()) {
                engine::log("DM: an achievement awarded to a lost answer is announced");
                earned = json::Writer::ToString(unknown);
            }
        }
    }
    updateAchievements(earned);
    succeedWith(request, kExecutionTime | kResponse | kCode);
}

void DataManager::updatePlayerLessonVideo(std::vector<std::string> params) {
    if (!requireLogin() || !requirePlayer() || !requireParams(params, 2))
        return;
    // The same map is sent to the service and, for a video without an entry yet, stored in the
    // model, so both use the same keys.
    std::map<std::string, std::string> values = {
        {"video_id", params[0]}, {"time_stamp", params[1]}, {"playerid", getCurrentPlayer()->id}};
    UpdateGenericData request("updateplayervideodata", values, "data");
    if (!request.save())
        return failWith(request);
    // A known video only gets its new time stamp. The return leaves the model step, not the
    // action, which still reports its success below.
    apply([&](DataModel& m) {
        for (auto& video : m.playerVideos) {
            auto it = video.find("video_id");
            if (it != video.end() && it->second == params[0]) {
                video["time_stamp"] = params[1];
                return;
            }
        }
        m.playerVideos.push_back(values);
    });
    succeedWith(request, kExecutionTime | kResponse | kCode);
}

// Adds to the points the service holds rather than to the local ones: load, add, keep within
// limits, save the new total. If loading fails, nothing is saved, or the old points would be
// overwritten from zero.
void DataManager::addSnoutlyPointsFP(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 2))
        return;
    const std::string& player = params[0];
    GetGameData stored(player, GameDataKeys::kPointsGame);
    if (!stored.load())
        return failWith(stored);
    // Stays 0 when the service holds no points entry yet, so the first change starts from nothing.
    long long points = 0;
    for (const auto& datum : stored.results) {
        if (datum && datum->name == GameDataKeys::kPointsKey) {
            points = toInt(datum->value);
            break;
        }
    }
    updateAchievements(stored.lastAchievement());

    // Added as long long, so two large int values cannot overflow before the limits apply. With 30
    // points, a change of -50 gives -20, which is stored as 0; a sum above MAX_POINTS is stored as
    // MAX_POINTS.
    const long long total = std::clamp<long long>(points + toInt(params[1]), 0, GlobalConfigs::MAX_POINTS);
    const std::string value = std::to_string(total);
    UpdateGameData request(player, GameDataKeys::kPointsGame, GameDataKeys::kPointsKey, value);
    if (!request.save())
        return failWith(request);
    apply([&](DataModel& m) {
        // The game data in the model is changed only if this player is the current one. For
        // another child the new total stands at the service alone.
        if (!m.currentPlayer || m.currentPlayer->playername != player)
            return;
        for (auto& datum : m.gameData) {
            if (datum && datum->name == GameDataKeys::kPointsKey) {
                auto changed = std::make_shared<GameData>(*datum);
                changed->value = value;
                datum = changed;
                return;
            }
        }
    });
    updateAchievements(request.lastAchievement());
    succeedWith(request);
}

// The entry is only sent. The model keeps no copy of it, so there is no model step here.
void DataManager::addOwnerLog(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 1))
        return;
    AddOwnerLogData request(params[0]);
    if (!request.save())
        return failWith(request);
    if (getCurrentPlayer())
        updateAchievements(request.lastAchievement());
    succeedWith(request);
}
