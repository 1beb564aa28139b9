// The journeys' one checker: a walk's changes must pair one to one with its header's rows, a star
// standing for the fields the seed decides, and anything left on either side is named.
#include <gtest/gtest.h>

#include "DatabaseDiff.h"

namespace {

using journeys::DatabaseDiff;

TEST(DatabaseDiff, StarsStandForAnyRunAndNothingElse) {
    struct Case {
        const char* pattern;
        const char* line;
        bool match;
    };
    for (const Case& c : {
             Case{"t + id=*|amount=150|x", "t + id=76|amount=150|x", true},
             Case{"t + id=*|amount=150|x", "t + id=76|amount=1500|x", false},
             Case{"t - a=1|*", "t - a=1|b=2|c=3", true},
             Case{"t - a=1|*", "t - a=12|b=2", false},
             Case{"*|b=*|*", "a|b=|c", true},
             Case{"exact", "exact!", false},
         })
        EXPECT_EQ(DatabaseDiff::matches(c.pattern, c.line), c.match) << c.pattern << " / " << c.line;
}

TEST(DatabaseDiff, ChangesLeaveBookkeepingOutAndPairOneToOne) {
    const DatabaseDiff::Dump before = {{"accounts", {"id=1|balance=100"}}, {"tokens", {"a"}}};
    const DatabaseDiff::Dump after = {{"accounts", {"id=1|balance=150", "id=2|balance=0"}},
                                      {"tokens", {"b"}}};
    const auto changes = DatabaseDiff::changes(before, after, {"tokens"});
    EXPECT_EQ(changes, (std::vector<std::string>{"accounts - id=1|balance=100", "accounts + id=1|balance=150",
                                                 "accounts + id=2|balance=0"}));
    // A broad pattern first must not take the row only the narrow one fits.
    EXPECT_EQ(
        DatabaseDiff::compare({"accounts + id=*", "accounts + id=1|balance=150", "accounts - *"}, changes),
        "");
    // The wrong amount: the row that came is unexpected, the expected one never arrived.
    EXPECT_EQ(
        DatabaseDiff::compare({"accounts - *", "accounts + id=1|balance=155", "accounts + id=2|*"}, changes),
        "changes nobody made:\n  accounts + id=1|balance=150\n"
        "changes that did not arrive:\n  accounts + id=1|balance=155\n");
}

}  // namespace
