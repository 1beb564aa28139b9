#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace journeys {

// The demo service's database as text, and what a walk changed in it. Every row of every table is one
// line ("col=value|..."); a change is "table - row" (a row that went) or "table + row" (a row that came).
class DatabaseDiff {
  public:
    using Dump = std::map<std::string, std::multiset<std::string>>;

    // Every table of the SQLite file at `path`, read-only; empty with `error` set when it cannot be read.
    static Dump dump(const std::string& path, std::string* error = nullptr);

    // The changes from `before` to `after`, tables named in `bookkeeping` left out.
    static std::vector<std::string> changes(const Dump& before, const Dump& after,
                                            const std::set<std::string>& bookkeeping);

    // Whether `line` matches `pattern`, where each '*' stands for any run of characters (ids the seed
    // decides, a seeded row's fields the walk does not touch).
    static bool matches(const std::string& pattern, const std::string& line);

    // Pairs every expected pattern with one change and every change with one pattern; what is left on
    // either side is reported, one line each. Empty when the walk made exactly the expected changes.
    static std::string compare(const std::vector<std::string>& expected,
                               const std::vector<std::string>& changes);
};

}  // namespace journeys
