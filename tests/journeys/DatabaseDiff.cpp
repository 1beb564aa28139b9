/*
 * Takes text snapshots of a SQLite database, works out which rows went or came between two of
 * them, and checks those changes against expected patterns. Rows become strings in dump, changes
 * turns two dumps into lines such as "table - row" and "table + row", and compare pairs each line
 * with a pattern through matches. The functions share no state, only this text format, so a
 * pattern has to follow it exactly, column order included. An edited row appears as two lines, one
 * minus and one plus.
 */
#include "DatabaseDiff.h"

#include <sqlite3.h>

#include <functional>

namespace journeys {

DatabaseDiff::Dump DatabaseDiff::dump(const std::string& path, std::string* error) {
    Dump dump;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        if (error)
            *error = "cannot open " + path;
        // SQLite usually hands out a handle even when opening fails, and it must be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return dump;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    // The names are collected first, so `st` is finalized and free for reuse by the row queries.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const auto& table : tables) {
        // Creating the entry before reading rows makes an empty table count, so the dump is empty
        // only when no table was found.
        auto& rows = dump[table];
        const std::string sql = "SELECT * FROM \"" + table + "\"";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            // A row reads like id=3|name=NULL|data=<12 bytes>; a blob is represented by its length
            // alone.
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                row += c ? "|" : "";
                row += sqlite3_column_name(st, c);
                row += '=';
                if (sqlite3_column_type(st, c) == SQLITE_NULL)
                    row += "NULL";
                else if (sqlite3_column_type(st, c) == SQLITE_BLOB)
                    row += "<" + std::to_string(sqlite3_column_bytes(st, c)) + " bytes>";
                else
                    row += reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            }
            rows.insert(row);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (dump.empty() && error)
        *error = "no tables in " + path;
    return dump;
}

std::vector<std::string> DatabaseDiff::changes(const Dump& before, const Dump& after,
                                               const std::set<std::string>& bookkeeping) {
    std::vector<std::string> lines;
    std::set<std::string> tables;
    for (const auto& [t, rows] : before) tables.insert(t);
    for (const auto& [t, rows] : after) tables.insert(t);
    static const std::multiset<std::string> none;
    for (const auto& table : tables) {
        if (bookkeeping.count(table))
            continue;
        const auto& b = before.count(table) ? before.at(table) : none;
        const auto& a = after.count(table) ? after.at(table) : none;
        // Counts matter here: with x, x, y before and x, z after, one x and y are gone and z came.
        // Erasing by iterator removes a single copy, where erasing by value would remove every
        // equal row.
        std::multiset<std::string> gone = b, came = a;
        for (const auto& row : a)
            if (auto it = gone.find(row); it != gone.end())
                gone.erase(it);
        for (const auto& row : b)
            if (auto it = came.find(row); it != came.end())
                came.erase(it);
        for (const auto& row : gone) lines.push_back(table + " - " + row);
        for (const auto& row : came) lines.push_back(table + " + " + row);
    }
    return lines;
}

// The whole line must match. For a*c against abcc, the star first takes b, c matches too early,
// and the retry lets the star take bc so that the last c fits.
bool DatabaseDiff::matches(const std::string& pattern, const std::string& line) {
    // Iterative glob with '*' only: remember the last star and retry from one character further on.
    size_t p = 0, l = 0, star = std::string::npos, resume = 0;
    while (l < line.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = l;
        } else if (p < pattern.size() && pattern[p] == line[l]) {
            ++p;
            ++l;
        } else if (star != std::string::npos) {
            p = star + 1;
            l = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string DatabaseDiff::compare(const std::vector<std::string>& expected,
                                  const std::vector<std::string>& changes) {
    // A pattern may fit several changes (two rows differing only where it has a star): pair them by
    // augmenting paths, so an early greedy choice never leaves a later pattern without its row.
    const size_t n = expected.size(), m = changes.size();
    std::vector<std::vector<size_t>> fits(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < m; ++j)
            if (matches(expected[i], changes[j]))
                fits[i].push_back(j);
    // n is no valid pattern index, so it marks a change without an owner.
    std::vector<size_t> owner(m, n);
    for (size_t i = 0; i < n; ++i) {
        // Fresh for each pattern: a change is tried once per search, which also ends the
        // recursion.
        std::vector<bool> seen(m, false);
        std::function<bool(size_t)> place = [&](size_t e) {
            for (size_t j : fits[e]) {
                if (seen[j])
                    continue;
                seen[j] = true;
                // Takes a free change, or one whose owner can move elsewhere. With patterns "t +
                // *" and "t + a" and changes "t + a" and "t + b", the first pattern takes "t + a",
                // then moves to "t + b" when the second needs it.
                if (owner[j] == n || place(owner[j])) {
                    owner[j] = e;
                    return true;
                }
            }
            return false;
        };
        // A failed search changes no owner; the pattern is reported below as missing.
        place(i);
    }
    std::vector<bool> placed(n, false);
    std::string unexpected, missing;
    for (size_t j = 0; j < m; ++j) {
        if (owner[j] == n)
            unexpected += "  " + changes[j] + "\n";
        else
            placed[owner[j]] = true;
    }
    for (size_t i = 0; i < n; ++i)
        if (!placed[i])
            missing += "  " + expected[i] + "\n";
    // An empty result means that every change and every pattern found its partner.
    if (unexpected.empty() && missing.empty())
        return {};
    return "changes nobody made:\n" + unexpected + "changes that did not arrive:\n" + missing;
}

}  // namespace journeys
