/*
 * Builds chore records in memory and holds the date still while a test runs. occurrence() makes
 * one dated ticket record, chore() wraps a list of them as an active chore, and tests derived from
 * ChoreRowTest pass these to the widgets. The defaults describe an assigned ticket for the pinned
 * day at any time of day, so a test names just the fields it is about.
 */
#pragma once
// Shared by the ticket and ticket-row tests: occurrences and chores built in memory, today pinned
// to Wednesday 2026-12-23.
#include <memory>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "support/FixedToday.h"
#include "support/WidgetTest.h"

namespace chorekit {

inline std::shared_ptr<ChoreTransactionData> occurrence(const std::string& id, const std::string& note,
                                                        const std::string& date = "2026-12-23",
                                                        const std::string& timeOfDay = "ANY",
                                                        const std::string& status = "Assigned") {
    auto t = std::make_shared<ChoreTransactionData>();
    t->id = id;
    // Derived from the occurrence's own id ("1" gives "c1"), not from the chore() that later holds
    // it.
    t->choreid = "c" + id;
    t->note = note;
    t->date = date;
    t->timeofday = timeOfDay;
    t->status = status;
    t->amount = "1.50";
    return t;
}

inline std::shared_ptr<ChoreData> chore(const std::string& id,
                                        std::vector<std::shared_ptr<ChoreTransactionData>> occurrences) {
    auto c = std::make_shared<ChoreData>();
    c->id = id;
    c->status = "Active";
    c->activechores = std::move(occurrences);
    return c;
}

class ChoreRowTest : public testkit::WidgetTest {
  protected:
    // Must stay equal to the default date of occurrence(), or default tickets stop being today's.
    testkit::FixedToday today{2026, 12, 23};
};

}  // namespace chorekit
