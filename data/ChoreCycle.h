#pragma once
#include <set>
#include <string>

#include "data/DataModel.h"

class ChoreData;
class ChoreTransactionData;
class DataManager;

// The steps of a chore's life as the chore screens take them: each queues, in order and at its own
// priority, the data actions that carry the step to the service, with the chore's counters computed
// from its current values. Money moves only on approval, and only for an amount above 0.
class ChoreCycle {
  public:
    ChoreCycle() = delete;

    // The child hands a ticket in: "Submitted", and the chore's "submitted" up by one.
    static void handIn(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence);
    // The parent approves: the reward deposit (foreground, first), "Approved", "approved" up by one
    // and word to the child (background). Without `deposit` no money moves: the reward of this
    // occurrence was paid by an earlier approval whose later steps failed.
    static void approve(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence,
                        bool deposit = true);
    // The steps of one approval or rejection without its counter update, as a batch takes them per
    // occurrence after its one counter update.
    static void approveUncounted(DataManager& dm, const ChoreData& chore,
                                 const ChoreTransactionData& occurrence, bool deposit = true);
    static void rejectUncounted(DataManager& dm, const ChoreData& chore,
                                const ChoreTransactionData& occurrence);
    // One counter update for the chore first, then each occurrence's steps; the occurrences whose
    // ids are in `alreadyPaid` get no second deposit.
    static void approveAll(DataManager& dm, const ChoreData& chore,
                           const RecordList<ChoreTransactionData>& occurrences,
                           const std::set<std::string>& alreadyPaid = {});
    // The parent rejects: "Rejected", "assigned" up by one (the child owes it again), word to the child.
    static void reject(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence);
    static void rejectAll(DataManager& dm, const ChoreData& chore,
                          const RecordList<ChoreTransactionData>& occurrences);
    // A missed occurrence is given again as a one-off chore dated today, starting "Rejected"; the old
    // one closes and the child is asked to do it.
    static void reassign(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence);
    // A missed occurrence is closed.
    static void cancel(DataManager& dm, const ChoreData& chore, const ChoreTransactionData& occurrence);
    // The chore ends; its open occurrences from today on no longer count as assigned.
    static void endChore(DataManager& dm, const ChoreData& chore);
};
