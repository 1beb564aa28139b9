/*
 * Builds the demo service's database: it creates the tables, rebuilds older ones so that their ids
 * are not handed out again, and fills them with two families, their institution and the lessons,
 * badges and other content. seed empties and refills the tables in one transaction and works
 * through Seeder, whose helpers write related rows together, such as a transaction with its
 * balance or an approved chore with its payment. createSchema comes first, since isSeeded and seed
 * expect the tables to exist. Family dates are offsets from one given day, worked out through day
 * numbers counted from 1970-01-01.
 */
#include "tools/demo-service/DemoSeed.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "core/ContentNames.h"
#include "core/GameDataKeys.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoPasswords.h"

namespace demo {
namespace {

// Raised whenever the seed changes, so a database seeded by an older service is seeded afresh.
constexpr const char* kSeedVersion = "5";

// The included file supplies the string literal, so the schema is compiled in. keepIdsUnique also
// searches this text: each table it rebuilds must open with "CREATE TABLE IF NOT EXISTS name(" and
// close with the first ");" after that.
const char* kSchema =
#include "tools/demo-service/DemoSchema.sql.inc"
    ;

// The tables whose ids a client keeps (players, register entries, payments, chores, notifications, lesson
// results): never handed out twice.
const char* const kKeptIdTables[] = {"users",  "players",     "transactions",  "recurrings",
                                     "chores", "occurrences", "notifications", "player_lessons"};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long daysFromCivil(int y, int m, int d) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the very end of a year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. The -399 makes the
    // division round down for negative years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // The day within the March-based year, from 0. The 153 / 5 pattern gives the days before each
    // month: April is one month on, and (153 + 2) / 5 is 31, the length of March.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 1 March of year 0. That date has era 4,
    // yoe 369 and doy 306, so doe is 135080 and 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the same March-based years and eras, written out as
// "YYYY-MM-DD".
std::string civilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would reach 400, a year outside
    // the era.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March, so 10 and 11 turn into January and February, and the next line gives those
    // two their calendar year back.
    const long m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
    char text[64];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", y, m, d);
    return text;
}

// Reads the leading date and ignores what follows it. Parts that cannot be read keep their
// 1970-01-01 defaults, so empty text counts as day 0. The date is not validated: a day past the
// month's end runs on into the next month.
long toDays(const std::string& date) {
    int y = 1970, m = 1, d = 1;
    std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d);
    return daysFromCivil(y, m, d);
}

// Used only inside seed's transaction. It borrows the database by reference and holds the one day
// that its offsets count from.
struct Seeder {
    DemoDatabase& db;
    std::string today;
    // Passed to the password hash for each user; the count that the hash reports is what the row
    // stores.
    int iterations;

    std::string day(int offset) const { return addDays(today, offset); }

    int64_t insert(const std::string& sql, const std::vector<SqlValue>& args) {
        db.run(sql, args);
        // Read straight after the insert, since any later insert would replace it.
        return db.lastInsertId();
    }

    int64_t user(int64_t owner, const DemoLogin& login, const std::string& nickname, const std::string& first,
                 const std::string& last) {
        // The hash is taken over the MD5 hex text of the password, not over the password itself,
        // so a sign-in matches only when the same hex text is fed in. Salt and iteration count go
        // into the row, because the hash cannot be worked out again without them.
        PasswordHash h = DemoPasswords::hash(DemoPasswords::md5Hex(login.password), iterations);
        return insert(
            "INSERT INTO users(owner_id, email, nickname, firstname, lastname, zipcode, pw_salt, pw_hash, "
            "pw_iterations, subscription) VALUES(?, ?, ?, ?, ?, '12345', ?, ?, ?, 'T')",
            {owner, login.email, nickname, first, last, h.salt, h.hash, int64_t(h.iterations)});
    }

    int64_t player(int64_t user, const std::string& name, const std::string& birthday,
                   const std::string& avatar, const std::string& age) {
        int64_t id = insert(
            "INSERT INTO players(user_id, playername, birthday, avatarid, agerange) VALUES(?, ?, ?, ?, ?)",
            {user, name, birthday, avatar, age});
        // The accounts have to exist before money is called for this player: an UPDATE that
        // matches no row is no error in SQL, so the transaction would be written and its balance
        // change lost.
        DemoSeed::addPlayerRows(db, id);
        return id;
    }

    // A transaction and its effect on the account's balance, so the two always agree.
    int64_t money(int64_t player, const std::string& account, int64_t cents, const std::string& note,
                  const std::string& date) {
        const int64_t id = insert(
            "INSERT INTO transactions(player_id, accounttype, amount, note, date) VALUES(?, ?, ?, ?, ?)",
            {player, account, cents, note, date});
        // The amount is signed, so a purchase of -350 lowers the balance by 3.50.
        db.run("UPDATE accounts SET balance = balance + ? WHERE player_id = ? AND type = ?",
               {cents, player, account});
        return id;
    }
    // Same as above, with the date as an offset: 0 is today and -9 is nine days ago.
    int64_t money(int64_t player, const std::string& account, int64_t cents, const std::string& note,
                  int offset) {
        return money(player, account, cents, note, day(offset));
    }

    // About three months: a weekly allowance, savings and giving shares, and a few purchases.
    void history(int64_t player, int64_t allowance,
                 const std::vector<std::pair<std::string, int64_t>>& buys) {
        // Goes from the oldest week to the newest, so ids rise with the dates. The allowances fall
        // on days -87 (-7 * 13 + 4) to -3 (-7 * 1 + 4), the same two days that seed gives the
        // recurring allowances as start and last date.
        for (int week = 13; week >= 1; --week) {
            money(player, "Spending", allowance, "Weekly allowance", -7 * week + 4);
            // Six deposits of 2.00, in weeks 12, 10, 8, 6, 4 and 2, and three of 1.00 in weeks 12,
            // 8 and 4, each a day after that week's allowance.
            if (week % 2 == 0)
                money(player, "Savings", 200, "Deposit", -7 * week + 5);
            if (week % 4 == 0)
                money(player, "Giving", 100, "Deposit", -7 * week + 5);
        }
        // Spread over the months, the last one today, so this month's summary has something to show.
        int offset = -27 * int(buys.size() - 1);
        // Costs are listed as positive cents and turned negative here. Four purchases land on days
        // -81, -54, -27 and 0.
        for (const auto& [note, cents] : buys) {
            money(player, "Spending", -cents, note, offset);
            offset += 27;
        }
    }

    // days is a list of weekday numbers, each followed by a comma, in the numbering of weekdayOf
    // where 0 is Sunday: "0,6," is the weekend. startOffset moves only the start date; lastdate is
    // today for each seeded chore.
    int64_t chore(int64_t player, const std::string& description, const std::string& days,
                  const std::string& tod, const std::string& recurring, int64_t cents,
                  const std::string& note, int startOffset) {
        // The argument order follows the column list, where note and description stand the other
        // way round from this function's parameters.
        return insert(
            "INSERT INTO chores(player_id, days, timeofday, recurring, startdate, lastdate, note, "
            "description, amount) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {player, days, tod, recurring, day(startOffset), today, note, description, cents});
    }

    void occurrence(int64_t chore, const std::string& status, int offset) {
        // The occurrence carries its own copy of the chore's time, note, description and amount,
        // so the chore is read back here rather than passed in again.
        SqlRow c = db.one("SELECT * FROM chores WHERE id = ?", {chore}, "no chore");
        // Seeded on 2026-01-05, an approved occurrence at -14 would be dated 2025-12-22, so it
        // moves to 2026-01-01, and its payment takes the same date. The other states keep their
        // own date.
        std::string date = day(offset);
        // An approved chore counts towards this year's chore earnings, also early in January.
        if (status == "Approved" && date.substr(0, 4) != today.substr(0, 4))
            date = today.substr(0, 4) + "-01-01";
        // The weekday is worked out from the final date, after any move to January, so day and
        // date agree.
        db.run(
            "INSERT INTO occurrences(player_id, chore_id, day, date, timeofday, note, description, amount, "
            "status) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.integer("player_id"), chore, std::to_string(weekdayOf(date)), date, c["timeofday"], c["note"],
             c["description"], c.integer("amount"), status});
        if (status == "Approved") {
            // Approving pays the reward into the spending account, as the parent's approval does.
            const int64_t occurrenceId = db.lastInsertId();
            // Paid only once the occurrence's own id is in hand: money inserts a transaction, and
            // lastInsertId would name that row from then on.
            const int64_t paid =
                money(c.integer("player_id"), "Spending", c.integer("amount"), c["note"], date);
            // Ties the occurrence to its payment. keepIdsUnique also reads this column when it
            // looks for the highest transaction id in use.
            db.run("UPDATE occurrences SET paid_transaction = ? WHERE id = ?", {paid, occurrenceId});
        }
        // Only these two states have a counter of their own; Assigned, Rejected and Inactive raise
        // nothing but the assigned count below. An SQL parameter cannot stand for a column name,
        // so the name is joined into the statement, and it comes only from these two literals.
        const char* counter = status == "Approved"    ? "approved"
                              : status == "Submitted" ? "submitted"
                                                      : nullptr;
        db.run("UPDATE chores SET assigned = assigned + 1 WHERE id = ?", {chore});
        if (counter)
            db.run(std::string("UPDATE chores SET ") + counter + " = " + counter + " + 1 WHERE id = ?",
                   {chore});
    }

    // cents is the plain size of the amount, positive even for a request paid out of an account.
    // transaction is an id written as text, and empty when no transaction belongs to the notice.
    void notification(int64_t user, int64_t player, int64_t cents, const std::string& status,
                      const std::string& type, const std::string& note, int offset, const std::string& target,
                      const std::string& transaction = "") {
        db.run(
            "INSERT INTO notifications(user_id, player_id, amount, status, type, note, date, target, "
            "transactionid) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {user, player, cents, status, type, note, day(offset), target, transaction});
    }

    // Sets a game datum (the new-player defaults are already there).
    void game(int64_t player, const std::string& game, const std::string& key, const std::string& value) {
        // A plain INSERT would clash with the rows that addPlayerRows has already written for the
        // same player, game and name, so a clash overwrites the value instead.
        db.run(
            "INSERT INTO gamedata(player_id, gameid, name, value) VALUES(?, ?, ?, ?) ON CONFLICT(player_id, "
            "gameid, name) DO UPDATE SET value = excluded.value",
            {player, game, key, value});
    }
};

}  // namespace

// A static local gives one object for the life of the program, so the returned reference stays
// valid. seed hashes the password from this same object, so the login handed out and the seeded
// user agree.
const DemoLogin& DemoSeed::parentLogin() {
    static const DemoLogin login{"demo.parent@example.com", "Coinwick123"};
    return login;
}

const DemoLogin& DemoSeed::secondFamilyLogin() {
    static const DemoLogin login{"second.family@example.com", "Family2pass"};
    return login;
}

// The three bank sign-in values are handed out by these functions alone; seed writes no row from
// them and leaves bank_accounts empty.
const char* DemoSeed::bankUser() {
    return "demo.bank";
}
const char* DemoSeed::bankPassword() {
    return "Bank1234";
}
const char* DemoSeed::bankAnswer() {
    return "Biscuit";
}

// The schema text runs first and leaves a table that already exists as it is, so tables in an
// older form are still there for keepIdsUnique to find and rebuild.
void DemoSeed::createSchema(DemoDatabase& db) {
    db.exec(kSchema);
    keepIdsUnique(db);
}

// A folder made before these tables' ids were AUTOINCREMENT hands a freed id out again, so an id a client
// kept (a register entry's match, a notification's transaction) could name a new row. Each such table is
// copied into its present form, whose counter then starts past every id in use or referred to.
void DemoSeed::keepIdsUnique(DemoDatabase& db) {
    const std::string schema = kSchema;
    std::vector<std::string> tables;
    // SQLite keeps the text each table was created with in sqlite_master, so a text without the
    // keyword marks a table in the older form. A table that does not exist is skipped.
    for (const char* table : kKeptIdTables) {
        const auto rows =
            db.query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)});
        if (!rows.empty() && rows.front()["sql"].find("AUTOINCREMENT") == std::string::npos)
            tables.push_back(table);
    }
    // The usual case once the tables have their present form, which makes the call cheap to repeat
    // at each start.
    if (tables.empty())
        return;
    // Dropping a table with its children's foreign keys on would delete the children too.
    db.exec("PRAGMA foreign_keys=OFF");
    try {
        db.transaction([&] {
            for (const std::string& table : tables) {
                const std::string head = "CREATE TABLE IF NOT EXISTS " + table + "(";
                // The head ends in the opening bracket, so a table cannot be mistaken for one
                // whose name only begins the same way.
                const size_t from = schema.find(head);
                // The first ");" after the head is taken as the end of the table, so no column
                // definition may contain that pair of characters.
                const size_t to = schema.find(");", from);
                if (from == std::string::npos || to == std::string::npos)
                    throw std::runtime_error("no schema for " + table);
                std::string columns;
                // The columns are read from the old table, so the copy names exactly what it
                // holds, and columns found only in the new form take their defaults. A column
                // missing from the new form makes the INSERT fail.
                for (const SqlRow& c : db.query("SELECT name FROM pragma_table_info(?)", {table}))
                    columns += (columns.empty() ? "\"" : ", \"") + c["name"] + "\"";
                // Takes the column definitions and the closing bracket but not the semicolon. With
                // the head at 100, 35 characters long, and ");" at 400, the piece starts at 135
                // and is 400 + 1 - 100 - 35 = 266 long, so it ends on the bracket.
                db.exec("CREATE TABLE " + table + "_ids(" +
                        schema.substr(from + head.size(), to + 1 - from - head.size()) + ";");
                // The id column is copied like any other, so references from other tables still
                // fit, and AUTOINCREMENT moves the new table's counter up to the highest id
                // copied.
                db.exec("INSERT INTO " + table + "_ids(" + columns + ") SELECT " + columns + " FROM " +
                        table);
                // The old table goes before the new one takes its name. Renaming the old one out
                // of the way instead could make SQLite rewrite the references in other tables to
                // follow it.
                db.exec("DROP TABLE " + table);
                db.exec("ALTER TABLE " + table + "_ids RENAME TO " + table);
            }
            // A transaction id may live on in a match, a notification or a paid chore after its row went.
            if (std::find(tables.begin(), tables.end(), "transactions") != tables.end()) {
                // With several arguments MAX compares values within one row and gives NULL if any
                // of them is NULL, hence a COALESCE around each. If the highest row is 40 but a
                // notification still names 57, the result is 57 and the next transaction gets 58.
                // Empty text casts to 0.
                const int64_t highest =
                    db.one(
                          "SELECT MAX(COALESCE((SELECT MAX(id) FROM transactions), 0), "
                          "COALESCE((SELECT MAX(CAST(syncid AS INTEGER)) FROM transactions), 0), "
                          "COALESCE((SELECT MAX(CAST(transactionid AS INTEGER)) FROM notifications), 0), "
                          "COALESCE((SELECT MAX(paid_transaction) FROM occurrences), 0)) AS n",
                          {}, "")
                        .integer("n");
                // sqlite_sequence has no unique key, and no row for a table that has not had an
                // insert yet, so deleting and inserting works in both cases and leaves a single
                // row.
                db.run("DELETE FROM sqlite_sequence WHERE name = 'transactions'");
                db.run("INSERT INTO sqlite_sequence(name, seq) VALUES('transactions', ?)", {highest});
            }
            // With enforcement off, nothing has checked the copied rows, so they are checked here,
            // while the transaction is still open.
            if (!db.query("PRAGMA foreign_key_check").empty())
                throw std::runtime_error("the copied tables break their foreign keys");
        });
    } catch (...) {
        // Enforcement is a setting of the connection, so without this a failed copy would leave it
        // off for whatever uses the database next.
        db.exec("PRAGMA foreign_keys=ON");
        throw;
    }
    db.exec("PRAGMA foreign_keys=ON");
}

// Both rows are needed. A database with another seed version counts as not seeded, which tells the
// caller to seed it again.
bool DemoSeed::isSeeded(DemoDatabase& db) {
    return db.any("SELECT 1 FROM meta WHERE key = 'seeded'") &&
           db.any("SELECT 1 FROM meta WHERE key = 'seed_version' AND value = ?", {std::string(kSeedVersion)});
}

void DemoSeed::addPlayerRows(DemoDatabase& db, int64_t playerId) {
    // These three names are the account types that Seeder::money looks up, so a change here must
    // be made there too.
    for (const char* type : {"Spending", "Savings", "Giving"})
        db.run("INSERT INTO accounts(player_id, type) VALUES(?, ?)", {playerId, std::string(type)});
    // What the child's screens and games read from the first tap: points to earn into, an outfit, empty
    // closet lists and the first dig level.
    using K = GameDataKeys;
    const struct {
        const char* game;
        const char* key;
        const char* value;
    } defaults[] = {
        {K::kPointsGame, K::kPointsKey, "0"},           {K::kOutfitGame, K::kHatKey, K::kNothingWorn},
        {K::kOutfitGame, K::kCoatKey, K::kNothingWorn}, {K::kOutfitGame, K::kAccessoryKey, K::kNothingWorn},
        {K::kClosetGame, K::kClosetHats, ""},           {K::kClosetGame, K::kClosetCoats, ""},
        {K::kClosetGame, K::kClosetAccessories, ""},    {K::kDigGame, K::kDigUnlocked, "1"}};
    // OR IGNORE keeps a game value that is already stored. The accounts above are plain inserts,
    // so this is meant to run once for each new player.
    for (const auto& d : defaults)
        db.run("INSERT OR IGNORE INTO gamedata(player_id, gameid, name, value) VALUES(?, ?, ?, ?)",
               {playerId, std::string(d.game), std::string(d.key), std::string(d.value)});
}

void DemoSeed::seed(DemoDatabase& db, const std::string& today, int passwordIterations) {
    // Emptying and refilling share one transaction, so the two meta rows at the end cannot be
    // committed beside half a family.
    db.transaction([&] {
        // Children before parents, so the foreign keys never stand in the way.
        for (const char* table : {"bank_accounts",  "link_jobs",    "owner_log",
                                  "tips",           "resources",    "login_assets",
                                  "closet_items",   "gamedata",     "player_achievements",
                                  "achievements",   "questions",    "player_videos",
                                  "player_lessons", "lessons",      "videos",
                                  "notifications",  "occurrences",  "chores",
                                  "recurrings",     "transactions", "accounts",
                                  "players",        "tokens",       "users",
                                  "owners",         "meta"})
            db.run(std::string("DELETE FROM ") + table);
        // A seed afresh is a new family: its ids start again, as the journeys' fixed ids expect.
        if (db.any("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"))
            db.run("DELETE FROM sqlite_sequence");

        // Family dates below come from this one value of today, so a seed that runs across
        // midnight does not mix two days.
        Seeder s{db, today, passwordIterations};
        const std::string owner = "Ostrander FCU";
        // parent is an SqlValue, not an integer, so that the top institution can pass null.
        auto addOwner = [&](int64_t id, SqlValue parent, const std::string& name, const std::string& display,
                            const std::string& code) {
            // The INSERT names no columns, so the values must follow the table's column order and
            // count, and a column added to the schema has to be added here as well.
            db.run(
                "INSERT INTO owners VALUES(?, ?, ?, ?, 'Marlow', ?, 'Credit Union', 'Ostrander Online', "
                "'Young Savers', 'youngsavers@example.com', 'https://example.com/young-savers', "
                "'34,102,170', "
                "'135,206,235', '12', ?, 'https://example.com/coinwick-demo')",
                {id, parent, name, display, code,
                 std::string("Welcome to the Coinwick demo! Everything you see is kept on this computer.")});
        };
        // The main institution comes first because the two branches name its id, 79, as their
        // parent.
        addOwner(79, nullptr, owner, "Ostrander Federal Credit Union", "6C1D-43A9-B25E-07F8");
        addOwner(80, int64_t(79), "Ostrander FCU North", "Ostrander North Branch", "A1B2-C3D4-E5F6-0718");
        addOwner(81, int64_t(79), "Ostrander FCU Lakeside", "Ostrander Lakeside Branch",
                 "9F8E-7D6C-5B4A-3928");

        // Pictures (the institution's logos and header, avatars, closet items, badges, resources) are
        // named here and drawn by the build from assets/demo-art.json.
        const char* avatars[] = {"Fox", "Panda", "Lion", "Frog", "Rabbit", "Bear"};
        // The numbers 1 to 6 are the avatar ids that players refer to as "ID1", "ID2" and so on,
        // so changing the order of the names above changes what a seeded player wears.
        for (int i = 1; i <= 6; ++i) {
            db.run(
                "INSERT INTO login_assets(owner_id, kind, asset_id, name, picture) VALUES(79, 'avatars', ?, "
                "?, ?)",
                {std::to_string(i), std::string(avatars[i - 1]), "avatar-" + std::to_string(i) + ".png"});
        }
        // These ids stay clear of the avatars (1 to 6) and of the closet pictures (102 to 113).
        db.run(
            "INSERT INTO login_assets(owner_id, kind, asset_id, picture) VALUES(79, 'qcheader', '500', "
            "'message-header.png'), (79, 'banklogo', '501', 'bank-logo.png'), (79, 'bankcolorlogo', '502', "
            "'bank-color-logo.png'), (79, 'applogo', '503', 'app-logo.png')");
        // The institution's own clothes, beside the app's built-in catalogue; the z-order is the outfit
        // layer.
        struct Item {
            const char* name;
            const char* type;
            const char* cost;
            const char* layer;
        };
        // An item's place in this list becomes its id, and its picture numbers follow from that
        // id, so new items belong at the end.
        const Item items[] = {{"Crown", "hat", "50", "6"},
                              {"Graduation Cap", "hat", "120", "6"},
                              {"Rain Coat", "coat", "80", "4"},
                              {"Lab Coat", "coat", "200", "4"},
                              {"Sunglasses", "accessory", "40", "5"},
                              {"Hair Bow", "accessory", "60", "5"}};
        int n = 0;
        for (const Item& item : items) {
            ++n;
            // Each item takes two neighbouring picture numbers: item 1 has 102 and 103, item 6 has
            // 112 and 113, and no two items share one.
            const int64_t display = 100 + 2 * n, active = 101 + 2 * n;
            for (int64_t asset : {display, active}) {
                const std::string name = "closet-" + std::to_string(asset) + ".png";
                db.run(
                    "INSERT INTO login_assets(owner_id, kind, asset_id, picture) VALUES(79, 'closetitems', "
                    "?, ?)",
                    {std::to_string(asset), name});
            }
            // The pictures are written first, and the item then stores their two numbers. There is
            // no column list here either, so the order of the values matters.
            db.run("INSERT INTO closet_items VALUES(?, ?, ?, ?, ?, ?, ?)",
                   {int64_t(n), std::string(item.name), std::string(item.type), std::string(item.cost),
                    std::string(item.layer), display, active});
        }

        // The demo family and a second family.
        const int64_t parent = s.user(79, parentLogin(), "Jordan", "Jordan", "Demo");
        // The second family belongs to a branch, 80, while the first belongs to the main
        // institution, 79, so the two differ in owner as well as in players.
        const int64_t other = s.user(80, secondFamilyLogin(), "Riley", "Riley", "Second");
        // As New Player writes them: the picker's year-less birthday, one of its age ranges and one of
        // the institution's avatars ("ID" and the avatar's id).
        const int64_t maya = s.player(parent, "Maya", "0000-04-12", "ID1", "Middle School");
        // With the id counters cleared above, Maya, Leo and Sam become players 1, 2 and 3, and the
        // two hidden players 4 and 5. A player added before them would shift these numbers.
        const int64_t leo = s.player(parent, "Leo", "0000-09-03", "ID2", "Elementary School");
        const int64_t sam = s.player(other, "Sam", "0000-01-20", "ID3", "Middle School");
        // Each parent's own hidden player, named by the account's id, with its accounts and game rows,
        // as the app registers it on the first visit to the parent section.
        for (const int64_t user : {parent, other}) {
            const int64_t own = s.player(user, std::to_string(user), "0000-01-01", "Parent", "Parent");
            // Seeder::player does not set this column, so the new row is marked hidden afterwards.
            db.run("UPDATE players SET hidden = 'True' WHERE id = ?", {own});
        }
        // Purchases under the spending choices the app writes, so the spending summary sorts them.
        s.history(maya, 500, {{"Treats", 350}, {"Toys", 899}, {"Activities", 250}, {"Treats", 400}});
        // Leo's two purchases fall on days -27 and 0, and Sam's single one on today. Leo takes in
        // 13 * 3.00 = 39.00 and spends 8.75, which leaves 30.25.
        s.history(leo, 300, {{"Toys", 600}, {"Treats", 275}});
        s.history(sam, 400, {{"Toys", 500}});
        // Maya's goal as the goal dialog saves it: "Saving", from the day it was set to the year's end.
        db.run(
            "UPDATE accounts SET goal = '50.00', note = 'Saving', start = ?, end = ? WHERE player_id = ? AND "
            "type = 'Savings'",
            {s.day(-30), s.day(-30).substr(0, 4) + "-12-31", maya});
        // The amounts and dates repeat what history wrote: 500, 300 and 400 cents, first on day
        // -87 and last on day -3. If the pattern in history changes, these rows must change with
        // it, or the allowance and its transactions no longer tell the same story.
        db.run(
            "INSERT INTO recurrings(player_id, amount, note, startdate, lastdate, frequency, account) VALUES"
            "(?, 500, 'Weekly allowance', ?, ?, '7', 'Spending'), (?, 300, 'Weekly allowance', ?, ?, '7', "
            "'Spending'),"
            "(?, 400, 'Allowance', ?, ?, '7', 'Spending')",
            {maya, s.day(-87), s.day(-3), leo, s.day(-87), s.day(-3), sam, s.day(-87), s.day(-3)});

        // Chores in every state of their life.
        const int64_t bed =
            s.chore(maya, "Make your bed", "1,2,3,4,5,", "AM", "1", 100, "Make your bed", -21);
        // The five rows add five to the chore's assigned count, one to approved and one to
        // submitted. Only this approved one moves money: 1.00 into Maya's spending account.
        s.occurrence(bed, "Approved", -14);
        s.occurrence(bed, "Rejected", -7);
        s.occurrence(bed, "Inactive", -5);
        s.occurrence(bed, "Submitted", -1);
        s.occurrence(bed, "Assigned", 0);
        const int64_t cat = s.chore(maya, "Feed the cat", "0,6,", "PM", "1", 50, "Feed the cat", -10);
        s.occurrence(cat, "Assigned", -3);  // missed: the parent re-assigns or cancels it
        // Dated tomorrow, so there is also a chore that is not due yet.
        s.occurrence(cat, "Assigned", 1);
        const int64_t trash =
            s.chore(leo, "Take out the trash", "3,", "ANY", "0", 200, "Take out the trash", -3);
        s.occurrence(trash, "Assigned", -8);  // missed
        s.occurrence(trash, "Submitted", -1);
        const int64_t dishes = s.chore(leo, "Dry the dishes", "2,4,", "PM", "1", 75, "Dry the dishes", -40);
        // Seeder::chore takes no status, so the row is changed afterwards. This chore has no
        // occurrences.
        db.run("UPDATE chores SET status = 'Inactive' WHERE id = ?", {dishes});
        const int64_t lawn = s.chore(sam, "Mow the lawn", "6,", "AM", "1", 300, "Mow the lawn", -14);
        s.occurrence(lawn, "Assigned", 0);

        // Notifications: a child's request waiting for approval, incomes, an approval.
        // Maya's request, in the form the income split sends it: $2.00 of her allowance into savings.
        s.notification(parent, maya, 200, "New", "Request", "Save", -1, "User");
        // Leo's approved request was paid out of his spending account.
        const int64_t ball = s.money(leo, "Spending", -500, "Soccer ball", -9);
        s.notification(parent, leo, 500, "Approved", "Request", "Soccer ball", -9, "User",
                       std::to_string(ball));
        // The income notices repeat the last allowance of each child, in amount and in day (-3).
        s.notification(parent, maya, 500, "New", "Income", "Weekly allowance", -3, "Player");
        // Belongs to the approved bed chore of day -14, with the same 100 cents and a day later.
        s.notification(parent, maya, 100, "New", "Approval", "Make your bed", -13, "Player");
        s.notification(parent, leo, 300, "New", "Income", "Weekly allowance", -3, "Player");
        s.notification(other, sam, 400, "New", "Income", "Allowance", -3, "Player");

        // Lessons with their videos and quizzes of five questions (a lesson counts as passed at four right),
        // under the app's category and difficulty names.
        // Two lessons (one of each difficulty) in some categories, so those open their lesson list; one in
        // others, which go straight to the video. "achievement" is the id of the badge a lesson earns. Each
        // lesson has a video of its own (tools/lesson-video/lessons.json), whose slides answer its quiz.
        struct Lesson {
            const char* name;
            const char* category;
            const char* difficulty;
            const char* color;
            // A JSON array kept as text, built from raw string literals so that the quotes need no
            // escaping. Each question has one correct answer and two wrong ones.
            const char* quiz;
            // Empty when the lesson earns no badge. "1" and "5" are places in the badge list
            // further down, First Lesson and Smart Shopper.
            const char* achievement;
            int video;  // the lesson's own video: lesson-N.webm
        };
        // A lesson's place in this list becomes its id. Maya's results and videos below name
        // lessons 1 and 2, and the loop compares the place with the video number, so inserting a
        // lesson in the middle shifts all of these.
        const Lesson lessons[] = {
            {"Needs and Wants", ContentNames::kNeedVsWant, ContentNames::kBeginner, "230,120,80",
             R"([{"question":"Which one is a need?","correct":"Food","wrong":["Toys","Candy"]},)"
             R"({"question":"Which one is a want?","correct":"A video game","wrong":["Water","A coat"]},)"
             R"({"question":"Before buying a want, you should...","correct":"Check your budget","wrong":["Buy it fast","Borrow money"]},)"
             R"({"question":"Shoes for school are a...","correct":"Need","wrong":["Want","Toy"]},)"
             R"({"question":"A second ice cream is a...","correct":"Want","wrong":["Need","Bill"]}])",
             "1", 1},
            {"Saving Up", ContentNames::kSaving, ContentNames::kBeginner, "80,160,220",
             R"([{"question":"Where does money grow safely?","correct":"A savings account","wrong":["Under the bed","In a pocket"]},)"
             R"({"question":"A savings goal is...","correct":"Something you save for","wrong":["A sport","A bill"]},)"
             R"({"question":"Saving a little every week...","correct":"Adds up over time","wrong":["Does nothing","Loses money"]},)"
             R"({"question":"Money in a savings account...","correct":"Is kept safe","wrong":["Disappears","Is spent for you"]},)"
             R"({"question":"Saving means...","correct":"Keeping money for later","wrong":["Spending it now","Giving it away"]}])",
             "", 2},
            {"Earning Money", ContentNames::kEarnMoney, ContentNames::kAdvanced, "120,190,90",
             R"([{"question":"One way kids can earn money is...","correct":"Doing chores","wrong":["Wishing","Sleeping"]},)"
             R"({"question":"Money you earn is called...","correct":"Income","wrong":["Debt","A loan"]},)"
             R"({"question":"When you get paid, first...","correct":"Save some","wrong":["Spend it all","Hide it"]},)"
             R"({"question":"Selling lemonade is a way to...","correct":"Earn money","wrong":["Borrow money","Lose money"]},)"
             R"({"question":"Working harder at a job can...","correct":"Earn you more","wrong":["Cost you money","Change nothing"]}])",
             "", 3},
            {"Smart Shopping", ContentNames::kNeedVsWant, ContentNames::kAdvanced, "200,100,70",
             R"([{"question":"Two shirts are alike. The better buy is...","correct":"The cheaper one","wrong":["The shinier box","The first one you see"]},)"
             R"({"question":"Waiting a day before buying helps you...","correct":"Tell a need from a want","wrong":["Pay more","Forget your money"]},)"
             R"({"question":"A price tag shows...","correct":"What it costs","wrong":["Your savings","The store's name"]},)"
             R"({"question":"A sale price is...","correct":"Lower than before","wrong":["Higher than before","Always a want"]},)"
             R"({"question":"A shopping list helps you...","correct":"Buy only what you planned","wrong":["Buy more","Lose money"]}])",
             "5", 4},
            {"Saving for a Goal", ContentNames::kSaving, ContentNames::kAdvanced, "60,130,200",
             R"([{"question":"A goal needs an amount and...","correct":"A date","wrong":["A color","A song"]},)"
             R"({"question":"To reach $20 in 10 weeks, save each week...","correct":"$2","wrong":["$10","$1"]},)"
             R"({"question":"When you reach your goal, you can...","correct":"Buy what you saved for","wrong":["Never spend it","Lose it"]},)"
             R"({"question":"If you save $5 a week, after 4 weeks you have...","correct":"$20","wrong":["$9","$5"]},)"
             R"({"question":"A goal you can see helps you...","correct":"Keep saving","wrong":["Stop saving","Spend more"]}])",
             "", 5},
            {"Chores and Pay", ContentNames::kEarnMoney, ContentNames::kBeginner, "100,170,80",
             R"([{"question":"A chore you are paid for is...","correct":"A job","wrong":["A gift","A game"]},)"
             R"({"question":"Doing a chore well means...","correct":"Finishing it all","wrong":["Doing half","Skipping it"]},)"
             R"({"question":"Your chore money goes first to...","correct":"Your spending account","wrong":["Your friend","The store"]},)"
             R"({"question":"Before you get paid for a chore, a parent...","correct":"Approves it","wrong":["Forgets it","Buys it"]},)"
             R"({"question":"Doing chores on time...","correct":"Earns your reward","wrong":["Loses points","Means no pay"]}])",
             "", 6},
            {"Coins and Bills", ContentNames::kCurrency, ContentNames::kBeginner, "220,180,60",
             R"([{"question":"How many cents make a dollar?","correct":"100","wrong":["10","50"]},)"
             R"({"question":"A quarter is worth...","correct":"25 cents","wrong":["5 cents","10 cents"]},)"
             R"({"question":"Four quarters make...","correct":"One dollar","wrong":["Two dollars","Fifty cents"]},)"
             R"({"question":"A dime is worth...","correct":"10 cents","wrong":["1 cent","25 cents"]},)"
             R"({"question":"Paper money is called...","correct":"Bills","wrong":["Coins","Cards"]}])",
             "", 7},
            {"Setting a Goal", ContentNames::kGoalSetting, ContentNames::kBeginner, "150,110,200",
             R"([{"question":"A good goal is...","correct":"Something you can reach","wrong":["Impossible","A secret"]},)"
             R"({"question":"Writing a goal down helps you...","correct":"Remember it","wrong":["Lose it","Spend more"]},)"
             R"({"question":"A goal for next month is a...","correct":"Short-term goal","wrong":["Long-term goal","Chore"]},)"
             R"({"question":"A long-term goal takes...","correct":"Many months","wrong":["One day","No saving"]},)"
             R"({"question":"To reach a goal faster, you can...","correct":"Save more each week","wrong":["Save less","Spend it"]}])",
             "", 8},
            {"Borrowing Money", ContentNames::kNeedMoney, ContentNames::kAdvanced, "70,150,210",
             R"([{"question":"Money you borrow must be...","correct":"Paid back","wrong":["Kept","Spent twice"]},)"
             R"({"question":"Extra money paid back on a loan is called...","correct":"Interest","wrong":["A gift","A chore"]},)"
             R"({"question":"Before you borrow, ask...","correct":"Can I pay it back?","wrong":["Is it shiny?","Who else has one?"]},)"
             R"({"question":"Saving first means you...","correct":"Borrow less","wrong":["Borrow more","Pay more interest"]},)"
             R"({"question":"A friend who lends you $5 should get back...","correct":"$5","wrong":["Nothing","$1"]}])",
             "", 9},
        };
        int lessonNo = 0;
        for (const Lesson& l : lessons) {
            // Counted up before use, so the first lesson is 1. A video row is written only when
            // the lesson names its own number; a lesson that pointed to another lesson's video
            // would add no row for itself. Here all nine match.
            ++lessonNo;
            // A path on the service itself; the answer names the service's address and the file's length.
            if (l.video == lessonNo)
                db.run("INSERT INTO videos(id, duration, url) VALUES(?, ?, ?)",
                       {int64_t(lessonNo), std::string("30"),
                        "/videos/lesson-" + std::to_string(lessonNo) + ".webm"});
            // Follows the video's insert because the row names that video. The nine values stand
            // in the table's column order.
            db.run("INSERT INTO lessons VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {int64_t(lessonNo), int64_t(l.video), std::string(l.achievement), std::string(l.name),
                    std::string(l.category), std::string(l.difficulty),
                    std::string("Let's see what you learned!"), std::string(l.color), std::string(l.quiz)});
        }
        // One lesson on each side of the pass mark: five right out of five in lesson 1, and three
        // in lesson 2, which she tried again two days after the first attempt.
        db.run(
            "INSERT INTO player_lessons(player_id, lesson_id, questions_right, total_questions, "
            "first_attempt, "
            "last_attempt) VALUES(?, 1, 5, 5, ?, ?), (?, 2, 3, 5, ?, ?)",
            {maya, s.day(-20), s.day(-20), maya, s.day(-6), s.day(-4)});
        // Each video is dated on the day of her first attempt at the quiz that goes with it.
        db.run("INSERT INTO player_videos VALUES(?, 1, ?), (?, 2, ?)", {maya, s.day(-20), maya, s.day(-6)});

        // "correct" is the number (1 to 4) of the right answer.
        const char* questions[][6] = {
            {"What is a budget?", "A plan for money", "A kind of bank", "A coin", "A shop", "1"},
            {"Which coin is worth the most?", "Penny", "Nickel", "Dime", "Quarter", "4"},
            {"Interest is money the bank...", "Pays you for saving", "Takes away", "Prints", "Loses", "1"},
            {"A receipt shows...", "What you bought", "Your allowance", "Your savings goal", "A chore", "1"},
            {"Giving money to help others is called...", "Charity", "Spending", "Borrowing", "Interest", "1"},
            {"If you save $2 a week, after 5 weeks you have...", "$5", "$7", "$10", "$12", "3"},
        };
        // The right answer is stored by its place, as text: $2 a week for 5 weeks is $10, the
        // third answer, so the last entry is "3".
        for (const auto& q : questions) {
            db.run(
                "INSERT INTO questions(question, answer1, answer2, answer3, answer4, correct) VALUES(?, ?, "
                "?, ?, ?, ?)",
                {std::string(q[0]), std::string(q[1]), std::string(q[2]), std::string(q[3]),
                 std::string(q[4]), std::string(q[5])});
        }

        // The types the trophy case sorts by: "Trophy" and "Lesson" have shelves of their own.
        const char* badges[][4] = {
            {"First Lesson", "You finished your first money lesson.", "25", ContentNames::kLesson},
            {"Super Saver", "You saved enough to reach a savings goal.", "100", ContentNames::kTrophy},
            {"Chore Champ", "You finished five chores.", "50", ContentNames::kTrophy},
            {"Big Heart", "You gave money to help others.", "50", "Giving"},
            {"Smart Shopper", "You finished the Smart Shopping lesson.", "25", ContentNames::kLesson}};
        // The bound must equal the number of badges listed above. i + 1 is the id that the
        // lessons' achievement field and the rows below refer to.
        for (int i = 0; i < 5; ++i) {
            const std::string picture = "badge-" + std::to_string(i + 1) + ".png";
            db.run("INSERT INTO achievements VALUES(?, ?, ?, ?, ?, ?)",
                   {int64_t(i + 1), std::string(badges[i][0]), std::string(badges[i][1]), picture,
                    std::string(badges[i][2]), std::string(badges[i][3])});
        }
        // The lesson badge has the date of the passed lesson 1, day -20.
        db.run("INSERT INTO player_achievements VALUES(?, 1, ?), (?, 3, ?)",
               {maya, s.day(-20), maya, s.day(-8)});

        // Game data and points, under the names the app reads and writes.
        using K = GameDataKeys;
        // Replaces the "0" that addPlayerRows stored; Seeder::game overwrites a value that is
        // already there.
        s.game(maya, K::kPointsGame, K::kPointsKey, "250");
        s.game(maya, K::kOutfitGame, K::kHatKey, K::kPartyHat);
        s.game(maya, K::kOutfitGame, K::kCoatKey, K::kParka);
        // The plain "2" at the end of this list is the number of the second closet item above, the
        // Graduation Cap, beside entries that the app defines itself.
        s.game(maya, K::kClosetGame, K::kClosetHats,
               K::ownedList({K::kPartyHat, K::kTopHat, K::kStrawHat, "2"}));
        s.game(maya, K::kClosetGame, K::kClosetCoats, K::ownedList({K::kParka}));
        s.game(maya, K::kClosetGame, K::kClosetAccessories, K::ownedList({K::kSpectacles}));
        // This goal lives in the game data and is separate from the goal of 50.00 stored on her
        // savings account.
        s.game(maya, K::kGoalsGame, K::goalAmountKey("Savings"), "25.00");
        s.game(maya, K::kGoalsGame, K::goalDateKey("Savings"), s.day(-15));
        s.game(maya, K::kDigGame, K::kDigUnlocked, "2");
        // Maya's top-5 runner board.
        const char* const board[5][2] = {
            {"Maya", "1820"}, {"Leo", "1240"}, {"Grandpa Joe", "905"}, {"Maya", "610"}, {"Leo", "150"}};
        // Places run from 1 and the array from 0. Nothing sorts the board here, so the entries
        // above have to be listed from the highest score to the lowest.
        for (int n = 1; n <= 5; ++n) {
            s.game(maya, K::kDashGame, K::dashNameKey(n), board[n - 1][0]);
            s.game(maya, K::kDashGame, K::dashScoreKey(n), board[n - 1][1]);
        }
        s.game(leo, K::kPointsGame, K::kPointsKey, "120");
        s.game(leo, K::kDigGame, K::kDigUnlocked, "3");
        s.game(sam, K::kPointsGame, K::kPointsKey, "75");

        const char* tips[] = {"Save a little from every allowance: small amounts grow into big goals.",
                              "Before you buy something, wait a day and ask: is it a need or a want?",
                              "Giving part of your money away can feel even better than spending it.",
                              "Keep track of what you spend, so you always know where your money went.",
                              "A savings goal with a date helps you save a bit each week."};
        for (const char* tip : tips) db.run("INSERT INTO tips(note) VALUES(?)", {std::string(tip)});

        // i chooses the texts as well as the picture: 1 is the savings account, 2 the worksheet. A
        // third resource would need more than a higher bound, because each choice below knows only
        // two cases.
        for (int i = 1; i <= 2; ++i) {
            const std::string picture = "resource-" + std::to_string(i) + ".png";
            // "email" is what the card's button reads, "url1" where it leads.
            db.run(
                "INSERT INTO resources(owner_id, title, description, url1, url2, email, picture) VALUES(79, "
                "?, ?, ?, "
                "?, ?, ?)",
                {std::string(i == 1 ? "Young Savers Account" : "Family Budget Worksheet"),
                 std::string(i == 1 ? "A savings account made for kids, with no fees."
                                    : "A printable worksheet to plan the family's month."),
                 std::string(i == 1 ? "https://example.com/young-savers"
                                    : "https://example.com/budget-worksheet"),
                 std::string("https://example.com/coinwick-demo/more"),
                 std::string(i == 1 ? "Open an Account" : "Get the Worksheet"), picture});
        }

        // Written last, with the day the data was built around; isSeeded looks for this row and
        // the next.
        db.run("INSERT INTO meta(key, value) VALUES('seeded', ?)", {today});
        db.run("INSERT INTO meta(key, value) VALUES('seed_version', ?)", {std::string(kSeedVersion)});
    });
}

// Goes through the day number, so month ends, year ends and leap days need no care of their own:
// "2026-03-01" with -1 gives "2026-02-28". days may be negative.
std::string addDays(const std::string& date, int days) {
    return civilFromDays(toDays(date) + days);
}

// Positive when to is the later date: from 2026-02-27 to 2026-03-02 is 3. Equal dates give 0.
long daysBetween(const std::string& from, const std::string& to) {
    return toDays(to) - toDays(from);
}

std::string todayDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Local time, not UTC, so the day changes at the computer's own midnight. localtime_r fills
    // the caller's struct instead of a shared one.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

int weekdayOf(const std::string& date) {
    const long z = toDays(date);
    // 0 is Sunday and 6 is Saturday. Day 0, 1970-01-01, was a Thursday: (0 + 4) % 7 is 4. In C++
    // the remainder of a negative number is not positive, so days before -4 take the other branch:
    // -5 gives 0 + 6, a Saturday.
    return int(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

}  // namespace demo
