/*
 * Turns each step in the life of a chore, from handing in to ending it, into a series of writes
 * queued on the DataManager. The public methods combine a few helpers: an optional deposit, a new
 * status for the occurrence, a raised counter on the chore and a notice to the child. Writes of
 * one step share a group name, built from the occurrence's id or, for writes about the chore as a
 * whole, from the chore's id. Nothing here waits for an answer or changes the records passed in,
 * so new counter values are worked out from the chore as the caller holds it.
 */
#include "data/ChoreCycle.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/GenericData.h"
#include "core/DateManager.h"
#include "data/DataManager.h"

namespace {

constexpr int kForeground = 1;
constexpr int kBackground = 2;
// Indexes into the 15 parameters of updateChore. They are used with unchecked indexing, so a new
// one must stay below 15 or the vectors in queueChoreUpdate and endChore must grow with it.
enum ChorePosition : size_t { kStatus = 9, kAssigned = 12, kApproved = 13, kSubmitted = 14 };

// The chore's own name wins; the occurrence's name is used only when the chore has none. Without
// an occurrence the result may be empty.
std::string childOf(const ChoreData& chore, const ChoreTransactionData* occurrence = nullptr) {
    if (!chore.playername.empty() || !occurrence)
        return chore.playername;
    return occurrence->playername;
}

// The prefixes keep the two kinds of group apart even when ids coincide: occurrence 7 gives
// "occ:7" and chore 7 gives "chore:7".
std::string occurrenceGroup(const ChoreTransactionData& occurrence) {
    return "occ:" + occurrence.id;
}

std::string choreGroup(const ChoreData& chore) {
    return "chore:" + chore.id;
}

// Gives the counter's new total, not the step: "3" raised by 1 is "4". Two calls with the same
// unchanged chore therefore give the same total, so several raises at once must be made as one.
std::string raised(const std::string& counter, int by) {
    return std::to_string(GenericData::leadingInt(counter) + by);
}

// An update of the chore that sends only the given position.
void queueChoreUpdate(DataManager& dm, const ChoreData& chore, const std::string& child, size_t position,
                      const std::string& value, const std::string& group) {
    std::vector<std::string> params(15);
    params[0] = child;
    params[1] = chore.id;
    params[position] = value;
    // The counter is sent as its new value, so sending it again changes nothing.
    dm.queueDataAction(
        DataQueueItem(DM_ACTION(updateChore), std::move(params), kForeground, group).resendSafely());
}

void queueOccurrenceStatus(DataManager& dm, const std::string& child, const ChoreTransactionData& occurrence,
                           const std::string& status) {
    // The status is sent as a final value, so a repeated write leaves the occurrence in the same
    // state.
    dm.queueDataAction(DataQueueItem(DM_ACTION(updateChoreTransaction),
                                     {child, occurrence.id, status, "", "", "", "", "", "", ""}, kForeground,
                                     occurrenceGroup(occurrence))
                           .resendSafely());
}

void queueWord(DataManager& dm, const std::string& child, const std::string& amount, const std::string& note,
               const std::string& type, const std::string& group) {
    // Counted, so it may be sent again and kept past the app's end: the step's last write finishes too.
    dm.queueDataAction(
        DataQueueItem(DM_ACTION(addNotification),
                      {child, "Player", amount, note, type, "", DataManager::kNoticeNotCounted}, kBackground,
                      group)
            .resendSafely());
}

// The deposit runs in the foreground, first of its occurrence's steps: when the service refuses it,
// the screen sees the failure and drops the rest, so the occurrence is not approved unpaid. It names
// the occurrence, which the service pays once: sent again after a lost answer, or approved again after
// a reload, it books nothing more.
void approveWithoutCounter(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence,
                           bool deposit) {
    const std::string child = childOf(chore, &occurrence);
    // An amount that is blank, zero or doesn't start with a number reads as 0 and queues no
    // deposit; the occurrence is still approved.
    if (deposit && std::strtod(chore.amount.c_str(), nullptr) > 0) {
        dm.queueDataAction(DataQueueItem(DM_ACTION(addTransactionFP),
                                         {child, chore.amount, chore.note, DateManager::getTodaysDateDB(),
                                          "Spending", occurrence.id},
                                         kForeground, occurrenceGroup(occurrence))
                               .resendSafely());
    }
    queueOccurrenceStatus(dm, child, occurrence, "Approved");
}

void rejectWithoutCounter(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence) {
    queueOccurrenceStatus(dm, childOf(chore, &occurrence), occurrence, "Rejected");
}

}  // namespace

void ChoreCycle::handIn(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence) {
    const std::string child = childOf(chore, &occurrence);
    queueOccurrenceStatus(dm, child, occurrence, "Submitted");
    queueChoreUpdate(dm, chore, child, kSubmitted, raised(chore.submitted, 1), occurrenceGroup(occurrence));
}

// Queues up to four writes in one group, in this order: deposit, status, counter, notice. The
// deposit has to stay ahead of the status.
void ChoreCycle::approve(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence,
                         bool deposit) {
    const std::string child = childOf(chore, &occurrence);
    approveWithoutCounter(dm, chore, occurrence, deposit);
    queueChoreUpdate(dm, chore, child, kApproved, raised(chore.approved, 1), occurrenceGroup(occurrence));
    queueWord(dm, child, chore.amount, chore.note, "Approval", occurrenceGroup(occurrence));
}

// For a caller that raises the approved counter itself, as approveAll does for its whole list.
void ChoreCycle::approveUncounted(DataManager& dm, const ChoreData& chore,
                                  const ChoreTransactionData& occurrence, bool deposit) {
    approveWithoutCounter(dm, chore, occurrence, deposit);
    queueWord(dm, childOf(chore, &occurrence), chore.amount, chore.note, "Approval",
              occurrenceGroup(occurrence));
}

void ChoreCycle::rejectUncounted(DataManager& dm, const ChoreData& chore,
                                 const ChoreTransactionData& occurrence) {
    rejectWithoutCounter(dm, chore, occurrence);
    queueWord(dm, childOf(chore, &occurrence), "", chore.note, "Decline", occurrenceGroup(occurrence));
}

void ChoreCycle::approveAll(DataManager& dm, const ChoreData& chore,
                            const RecordList<ChoreTransactionData>& occurrences,
                            const std::set<std::string>& alreadyPaid) {
    const std::string child = childOf(chore);
    // Raised once for the whole list, because the chore is not updated between calls: with
    // approved at "2" and three occurrences, single raises would send "3" three times, while this
    // sends "5". It goes in the chore's group, as it belongs to no single occurrence.
    queueChoreUpdate(dm, chore, child, kApproved,
                     raised(chore.approved, static_cast<int>(occurrences.size())), choreGroup(chore));
    for (const auto& occurrence : occurrences) {
        if (!occurrence)
            continue;
        // An occurrence whose id is in alreadyPaid still gets its status and notice, but no
        // deposit.
        approveUncounted(dm, chore, *occurrence, alreadyPaid.count(occurrence->id) == 0);
    }
}

// A rejection raises the assigned counter and leaves submitted and approved alone. Its notice
// carries no amount.
void ChoreCycle::reject(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence) {
    const std::string child = childOf(chore, &occurrence);
    rejectWithoutCounter(dm, chore, occurrence);
    queueChoreUpdate(dm, chore, child, kAssigned, raised(chore.assigned, 1), occurrenceGroup(occurrence));
    queueWord(dm, child, "", chore.note, "Decline", occurrenceGroup(occurrence));
}

void ChoreCycle::rejectAll(DataManager& dm, const ChoreData& chore,
                           const RecordList<ChoreTransactionData>& occurrences) {
    const std::string child = childOf(chore);
    // One raise for the whole list, for the same reason as in approveAll.
    queueChoreUpdate(dm, chore, child, kAssigned,
                     raised(chore.assigned, static_cast<int>(occurrences.size())), choreGroup(chore));
    for (const auto& occurrence : occurrences) {
        if (!occurrence)
            continue;
        rejectUncounted(dm, chore, *occurrence);
    }
}

// Queues a new chore for today's weekday with the old one's text, amount and reward, then sets the
// missed occurrence to "Inactive" and sends a request notice. The new chore comes first in the
// group, ahead of the write that retires the old occurrence.
void ChoreCycle::reassign(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence) {
    const std::string child = childOf(chore, &occurrence);
    const std::string today = DateManager::getTodaysDateDB();
    const std::vector<int> mdy = DateManager::parseDateIntoAmJulianFormat(today);
    // The day-of-week call takes the second part of the parsed date before the first, so the
    // indexes are swapped on purpose. The trailing comma is part of the value: day 3 is sent as
    // "3,".
    const std::string weekday = std::to_string(DateManager::getDayOfWeek(mdy[1], mdy[0], mdy[2])) + ",";
    dm.queueDataAction(DataQueueItem(DM_ACTION(addChore),
                                     {child, weekday, "0", today, chore.description, chore.amount,
                                      chore.reward, chore.note, chore.timeofday, "Rejected"},
                                     kForeground, occurrenceGroup(occurrence))
                           .resendSafely());
    queueOccurrenceStatus(dm, child, occurrence, "Inactive");
    queueWord(dm, child, "", "do my missed " + chore.note, "Request", occurrenceGroup(occurrence));
}

// Only the status changes: unlike reject, this raises no counter and sends no notice.
void ChoreCycle::cancel(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence) {
    queueOccurrenceStatus(dm, childOf(chore, &occurrence), occurrence, "Inactive");
}

void ChoreCycle::endChore(DataManager& dm, const ChoreData& chore) {
    std::vector<std::string> params(15);
    params[0] = childOf(chore);
    params[1] = chore.id;
    params[kStatus] = "Inactive";
    const int assigned = GenericData::leadingInt(chore.assigned);
    // The assigned count is corrected only while both submitted and approved are below it;
    // otherwise its position stays blank.
    if (GenericData::leadingInt(chore.submitted) < assigned &&
        GenericData::leadingInt(chore.approved) < assigned) {
        const std::string today = DateManager::getTodaysDateDB();
        // Counts the occurrences dated today or later, skipping null entries. These are taken off
        // the assigned count: 5 assigned with 2 still open sends "3".
        const auto open =
            std::count_if(chore.activechores.begin(), chore.activechores.end(),
                          [&](const auto& t) { return t && !DateManager::isDateLessThan(t->date, today); });
        // Held at zero, so more open occurrences than assigned ones can't send a negative count.
        params[kAssigned] = std::to_string(std::max<long>(0, assigned - static_cast<long>(open)));
    }
    dm.queueDataAction(
        DataQueueItem(DM_ACTION(updateChore), std::move(params), kForeground, choreGroup(chore)));
}
