// Players, their accounts, transactions and recurring payments.
#include "tools/demo-service/DemoActions.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoError.h"
#include "tools/demo-service/DemoRequest.h"
#include "tools/demo-service/DemoSeed.h"

namespace demo {
namespace {

constexpr int64_t kMaxBalance = 100000000;  // one million dollars, in cents

// Refused with the message of what the amount was for: a transaction, a recurring payment, a balance.
void checkBalance(int64_t cents, Refusal refusal = Refusal::TransactionTooLarge) {
    // The cap is inclusive on both sides: 100000000 and -100000000 pass, 100000001 is refused. The
    // default refusal suits a transaction, and callers that check a balance or a recurring payment
    // pass their own.
    if (cents > kMaxBalance || cents < -kMaxBalance)
        throw DemoError(refusal, "That amount is too large.");
}

int64_t transactionId(const DemoRequest& r, const char* field) {
    return r.id(field);
}

}  // namespace

// Amounts are stored in cents and pass through money() on the way out, while the other columns are
// handed over as stored. Both ways of listing in getTransactions build their entries here, so they
// keep one shape.
Json DemoActions::transactionJson(const SqlRow& t) {
    return {{"id", t["id"]},        {"amount", money(t.integer("amount"))}, {"note", t["note"]},
            {"date", t["date"]},    {"accounttype", t["accounttype"]},      {"syncdate", t["syncdate"]},
            {"syncid", t["syncid"]}};
}

// --- Players and accounts ---------------------------------------------------------------------------

Json DemoActions::getPlayers(const DemoRequest&, const Session& s) {
    return {{"players", playersOf(s)}};
}

// All checks run before the insert, so a refused name leaves no player behind. The name must be
// unique within the family, not across the service: two families can each have a child of the same
// name. The limit of 40 counts bytes, so a letter that takes two bytes in UTF-8 counts twice.
Json DemoActions::registerPlayer(const DemoRequest& r, const Session& s) {
    const std::string& name = r.nonEmpty("playername");
    if (name.size() > 40)
        throw DemoError(Refusal::NameTooLong, "That name is too long.");
    if (db_.any("SELECT 1 FROM players WHERE user_id = ? AND playername = ?", {s.userId, name}))
        throw DemoError(Refusal::NameInUse, "A player with that name already exists.");
    // A missing or empty birthday is stored as an empty string. The stricter r.birthday() is
    // reached just when there is some text to check.
    const std::string birthday = r.optional("birthday").empty() ? "" : r.birthday("birthday");
    db_.run(
        "INSERT INTO players(user_id, playername, birthday, avatarid, agerange, protected) VALUES(?, ?, ?, "
        "?, ?, ?)",
        {s.userId, name, birthday, r.optional("avatarid"), r.optional("agerange"),
         r.optional("protected", "False")});
    // Read right after the insert and before addPlayerRows gets the database: another insert would
    // change what the last insert id refers to, and both the child's rows and the answer depend on
    // this one.
    const int64_t id = db_.lastInsertId();
    DemoSeed::addPlayerRows(db_, id);
    return {{"playername", name}, {"playerid", std::to_string(id)}};
}

// A partial update: a field that is absent or empty keeps its stored value, so no column can be
// blanked through this action.
Json DemoActions::updatePlayer(const DemoRequest& r, const Session& s) {
    // This row is a snapshot from before the changes. The rename below relies on its id, since the
    // old name stops matching, and the test before importBankHistory relies on its old syncid,
    // which the table no longer holds by then.
    SqlRow p = player(s, r.text("playername"));
    const int64_t id = p.integer("id");
    const std::string newName = r.optional("new_playername");
    // A request that repeats the current name skips the checks. Otherwise the duplicate query
    // would find the child's own row and refuse the update.
    if (!newName.empty() && newName != p["playername"]) {
        if (newName.size() > 40)
            throw DemoError(Refusal::NameTooLong, "That name is too long.");
        if (db_.any("SELECT 1 FROM players WHERE user_id = ? AND playername = ?", {s.userId, newName}))
            throw DemoError(Refusal::NameInUse, "A player with that name already exists.");
        db_.run("UPDATE players SET playername = ? WHERE id = ?", {newName, id});
    }
    if (!r.optional("new_birthday").empty()) {
        const std::string birthday = r.birthday("new_birthday");
        db_.run("UPDATE players SET birthday = ? WHERE id = ?", {birthday, id});
    }
    // The column name is joined into the SQL text, which works because it comes from this fixed
    // list, while the value is bound. A name added here must be a column of players and arrives in
    // the request as "new_" plus that name.
    for (const char* field : {"hidden", "avatarid", "agerange"}) {
        const std::string value = r.optional(std::string("new_") + field);
        if (!value.empty())
            db_.run(std::string("UPDATE players SET ") + field + " = ? WHERE id = ?", {value, id});
    }
    const std::string syncId = r.optional("new_syncid");
    const std::string syncName = r.optional("new_syncname");
    if (!syncId.empty()) {
        // The lookup asks for the family's id as well as the account's, so an account that belongs
        // to another family is refused as unknown.
        auto bank = db_.query("SELECT * FROM bank_accounts WHERE id = ? AND user_id = ?", {syncId, s.userId});
        if (bank.empty())
            throw DemoError(Refusal::UnknownBankAccount, "Unknown bank account.");
        // Without a name in the request the link takes the bank's name for the account, for
        // example "Young Savers".
        db_.run("UPDATE players SET syncid = ?, syncname = ?, syncstate = 'linked' WHERE id = ?",
                {syncId, syncName.empty() ? bank.front()["name"] : syncName, id});
        // The first link creates the child's Sync account and a later one updates its balance and
        // date in place. The row has to exist before shareGoal runs, because that copies the goal
        // with an UPDATE, which would match nothing otherwise.
        db_.run(
            "INSERT INTO accounts(player_id, type, balance, last_update) VALUES(?, 'Sync', ?, ?) "
            "ON CONFLICT(player_id, type) DO UPDATE SET balance = excluded.balance, last_update = "
            "excluded.last_update",
            {id, bank.front().integer("balance"), today()});
        // A linked child's goal is read from the linked account: it carries the savings goal along.
        shareGoal(id, "Savings");
        // Linking again to the same account keeps what is there, matches included.
        if (p["syncid"] != syncId)
            importBankHistory(id, bank.front());
    } else if (!syncName.empty()) {
        // A name without an account id changes just the label: the link, the Sync balance and the
        // imported entries stay as they are.
        db_.run("UPDATE players SET syncname = ? WHERE id = ?", {syncName, id});
    }
    // Read again so that the answer shows what is stored after all the updates, including a new
    // name and link, and not the earlier snapshot.
    SqlRow q = db_.one("SELECT * FROM players WHERE id = ?", {id}, "Player not found.");
    return {{"playername", q["playername"]}, {"birthday", q["birthday"]}, {"hidden", q["hidden"]},
            {"avatarid", q["avatarid"]},     {"agerange", q["agerange"]}, {"syncid", q["syncid"]},
            {"syncname", q["syncname"]}};
}

// The savings goal is one goal, whether the child's savings are linked or not: the app reads it from the
// linked account once there is one, and the goal screen saves it to either, so a change to the one reaches
// the other.
void DemoActions::shareGoal(int64_t playerId, const std::string& fromType) {
    // Other account types have no counterpart to share a goal with, so for them the call does
    // nothing.
    if (fromType != "Savings" && fromType != "Sync")
        return;
    // The four goal columns are copied in one statement and the balance is left alone. From
    // "Savings" the target is "Sync", and the other way round. Without the EXISTS test a missing
    // source row would make the subquery yield NULLs and wipe the target's goal; a missing target
    // row simply matches nothing.
    db_.run(
        "UPDATE accounts SET (goal, note, start, end) = (SELECT goal, note, start, end FROM accounts WHERE "
        "player_id = ? AND type = ?) WHERE player_id = ? AND type = ? AND EXISTS (SELECT 1 FROM accounts "
        "WHERE "
        "player_id = ? AND type = ?)",
        {playerId, fromType, playerId, std::string(fromType == "Savings" ? "Sync" : "Savings"), playerId,
         fromType});
}

Json DemoActions::updateAccount(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    const int64_t id = p.integer("id");
    // The normalised type is used for the table lookups, while ytdBalances at the end is given the
    // word as the request spelled it.
    const std::string type = accountType(r.text("accounttype"));
    balance(id, type);
    // The condition tests whether a value was sent, not how large it is, so a new balance of 0 is
    // still written. This sets the balance directly and books no transaction for the difference.
    if (auto cents = r.optionalCents("new_balance")) {
        checkBalance(*cents, Refusal::BalanceTooLarge);
        db_.run("UPDATE accounts SET balance = ? WHERE player_id = ? AND type = ?", {*cents, id, type});
    }
    if (auto goal = r.optionalCents("new_goal")) {
        checkBalance(*goal, Refusal::BalanceTooLarge);
        // Unlike the balance, which is stored in cents, the goal is stored already formatted by
        // money(). That is why the answer below returns it as it is, and why an empty string can
        // stand for no goal.
        db_.run("UPDATE accounts SET goal = ? WHERE player_id = ? AND type = ?", {money(*goal), id, type});
    }
    // Presence is tested here, not content, so an empty new_note clears the note.
    if (r.has("new_note"))
        db_.run("UPDATE accounts SET note = ? WHERE player_id = ? AND type = ?",
                {r.text("new_note"), id, type});
    // An empty date is skipped, in contrast to the note, so a start or end date is not cleared
    // here; resetAccount does that.
    for (const char* field : {"start", "end"}) {
        const std::string key = std::string("new_") + field;
        if (!r.optional(key).empty())
            db_.run(std::string("UPDATE accounts SET ") + field + " = ? WHERE player_id = ? AND type = ?",
                    {r.date(key), id, type});
    }
    // This must follow the updates above, since it copies the stored values to the other account.
    // A request that changes just the balance has no goal to pass on.
    if (r.has("new_goal") || r.has("new_note") || r.has("new_start") || r.has("new_end"))
        shareGoal(id, type);
    SqlRow a =
        db_.one("SELECT * FROM accounts WHERE player_id = ? AND type = ?", {id, type}, "No such account.");
    return {{"balance", money(a.integer("balance"))},
            {"goal", a["goal"]},
            {"note", a["note"]},
            {"start", a["start"]},
            {"end", a["end"]},
            {"ytdbalances", ytdBalances(id, r.text("accounttype"))}};
}

// Clears the goal, its note and its dates. The balance and the transactions are untouched.
Json DemoActions::resetAccount(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    const std::string type = accountType(r.text("accounttype"));
    balance(p.integer("id"), type);
    db_.run("UPDATE accounts SET goal = '', note = '', start = '', end = '' WHERE player_id = ? AND type = ?",
            {p.integer("id"), type});
    // Passes the blanks on as well. Otherwise a linked child's other account would still carry the
    // old goal.
    shareGoal(p.integer("id"), type);
    return {{"goal", ""}, {"note", ""}, {"start", ""}, {"end", ""}};
}

// --- Transactions -----------------------------------------------------------------------------------

Json DemoActions::getTransactions(const DemoRequest& r, const Session& s) {
    // A player name selects by child and account, newest first, and takes precedence over a list
    // of ids. With neither, the answer is an empty list and not an error.
    Json list = Json::array();
    const std::string name = r.optional("playername");
    const std::string ids = r.optional("transactionids");
    if (!name.empty()) {
        SqlRow p = player(s, name);
        const std::string type = accountType(r.text("accounttype"));
        for (const SqlRow& t : db_.query("SELECT * FROM transactions WHERE player_id = ? AND accounttype = ? "
                                         "ORDER BY date DESC, id DESC",
                                         {p.integer("id"), type}))
            list.push_back(transactionJson(t));
    } else if (!ids.empty()) {
        size_t start = 0;
        // The end is marked by moving start past the length. With "12,,15" (length 6) the pieces
        // are "12", "" and "15", and start goes 0, 3, 4, 7, which ends the loop. With a trailing
        // comma start equals the length once, which substr allows and which yields an empty piece.
        while (start <= ids.size()) {
            size_t comma = ids.find(',', start);
            const std::string piece =
                ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            start = comma == std::string::npos ? ids.size() + 1 : comma + 1;
            if (piece.empty())
                continue;
            int64_t id = 0;
            // One malformed id refuses the whole request, even if earlier pieces were already
            // found. Entries come back in the order asked for, and an id listed twice is returned
            // twice.
            if (!DemoRequest::isWhole(piece, id))
                throw DemoError(Refusal::BadValue, "Invalid transactionids.");
            // Another family's ids give nothing: they are not this family's to read.
            for (const SqlRow& t :
                 db_.query("SELECT t.* FROM transactions t JOIN players p ON p.id = t.player_id "
                           "WHERE t.id = ? AND p.user_id = ?",
                           {id, s.userId}))
                list.push_back(transactionJson(t));
        }
    }
    return {{"transactions", list}};
}

Json DemoActions::addTransaction(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    const int64_t id = p.integer("id");
    const std::string& word = r.text("accounttype");
    const std::string type = accountType(word);
    const int64_t cents = r.cents("amount");
    // The amount is bounded on its own before it is added to the balance, which also keeps that
    // sum far from overflowing.
    checkBalance(cents);
    const std::string date = r.optional("date").empty() ? today() : r.date("date");
    std::string note = r.optional("note");
    // An amount of zero counts as a deposit.
    if (note.empty())
        note = cents < 0 ? "Withdrawal" : "Deposit";
    // A chore's reward names its occurrence: one occurrence is paid once, however often the payment
    // reaches the service (an answer lost on the way back, then the parent approving again). A repeat
    // is answered with the payment already booked.
    int64_t occurrence = 0;
    if (!r.optional("choretransactionid").empty()) {
        occurrence = r.id("choretransactionid");
        // The occurrence must belong to this child, so a payment cannot be booked against a
        // sibling's chore.
        SqlRow o = db_.one("SELECT paid_transaction FROM occurrences WHERE id = ? AND player_id = ?",
                           {occurrence, id}, "Chore not found.");
        auto paid = db_.query("SELECT id FROM transactions WHERE id = ? AND player_id = ?",
                              {o.integer("paid_transaction"), id});
        // Both conditions matter: the occurrence names a payment and that entry still exists. If
        // occurrence 5 was paid by transaction 42, a repeat returns id 42 with the current balance
        // and books nothing. Once 42 has been removed, the reward can be paid again.
        if (!o["paid_transaction"].empty() && !paid.empty())
            return {{"balance", money(balance(id, type))},
                    {"id", paid.front()["id"]},
                    {"ytdbalances", ytdBalances(id, word)}};
    }
    const int64_t now = balance(id, type);
    // The resulting balance is checked before anything is written. With 99999000 cents in the
    // account, a deposit of 2000 passes the first check but would make 100001000, so it is refused
    // here.
    checkBalance(now + cents);
    db_.run("INSERT INTO transactions(player_id, accounttype, amount, note, date) VALUES(?, ?, ?, ?, ?)",
            {id, type, cents, note, date});
    // Kept now because both the occurrence and the answer need the id of this entry, whatever is
    // written next.
    const int64_t newId = db_.lastInsertId();
    // The balance is stored apart from the entries, so each booked entry has to be matched by the
    // same change to its account.
    addToBalance(id, type, cents);
    if (occurrence != 0)
        db_.run("UPDATE occurrences SET paid_transaction = ? WHERE id = ?", {newId, occurrence});
    return {{"balance", money(balance(id, type))},
            {"id", std::to_string(newId)},
            {"ytdbalances", ytdBalances(id, word)}};
}

Json DemoActions::removeTransaction(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    const int64_t id = p.integer("id");
    SqlRow t = db_.one("SELECT * FROM transactions WHERE id = ? AND player_id = ?",
                       {transactionId(r, "transactionid"), id}, "Transaction not found.");
    db_.run("DELETE FROM transactions WHERE id = ?", {t.integer("id")});
    // Adds the opposite of the entry: removing a withdrawal of -500 puts 500 back. The row was
    // read before the delete, so its type and amount are still at hand.
    addToBalance(id, t["accounttype"], -t.integer("amount"));
    // Taking back a withdrawal raises the balance: it stays under the cap (the transaction rolls back).
    checkBalance(balance(id, t["accounttype"]));
    const int64_t cents = balance(id, t["accounttype"]);
    // This answer carries plain numbers, 1250 cents becoming 12.5, where updateTransaction formats
    // its amounts with money().
    return {{"balance", double(cents) / 100.0},
            {"ytdbalance", double(ytd(id, t["accounttype"])) / 100.0},
            {"accounttype", t["accounttype"]}};
}

Json DemoActions::updateTransaction(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    const int64_t id = p.integer("id");
    SqlRow t = db_.one("SELECT * FROM transactions WHERE id = ? AND player_id = ?",
                       {transactionId(r, "transactionid"), id}, "Transaction not found.");
    const int64_t tid = t.integer("id");
    const int64_t oldAmount = t.integer("amount");
    const std::string oldType = t["accounttype"];
    // Without a new amount the old one stands, so the same two balance changes below also serve a
    // change of type alone.
    const int64_t newAmount = r.optionalCents("new_amount").value_or(oldAmount);
    checkBalance(newAmount);
    const std::string newType = r.optional("new_type").empty() ? oldType : accountType(r.text("new_type"));
    balance(id, newType);
    // The money moves with the entry: out of the old account, into the new one.
    addToBalance(id, oldType, -oldAmount);
    // Moving a 500 entry from Savings to Spending as 700 takes 500 from the one and adds 700 to
    // the other. With the type unchanged the two steps net to 200 on one account. The cap is
    // checked after both, so a balance in between is not judged.
    addToBalance(id, newType, newAmount);
    // Both accounts the entry touched stay under the cap; a refusal rolls the whole action back.
    checkBalance(balance(id, oldType));
    checkBalance(balance(id, newType));
    db_.run("UPDATE transactions SET amount = ?, accounttype = ? WHERE id = ?", {newAmount, newType, tid});
    if (!r.optional("new_date").empty())
        db_.run("UPDATE transactions SET date = ? WHERE id = ?", {r.date("new_date"), tid});
    // As with the date and note, an empty value means no change, so a match with a bank entry can
    // be set or replaced here but not cleared.
    if (!r.optional("new_syncdate").empty())
        db_.run("UPDATE transactions SET syncdate = ? WHERE id = ?", {r.date("new_syncdate"), tid});
    if (!r.optional("new_syncid").empty())
        db_.run("UPDATE transactions SET syncid = ? WHERE id = ?", {r.text("new_syncid"), tid});
    if (!r.optional("new_note").empty())
        db_.run("UPDATE transactions SET note = ? WHERE id = ?", {r.text("new_note"), tid});
    // The entry is read again after the separate updates. The balance and year-to-date figure in
    // the answer belong to the account the entry is in now; the account it left is not reported.
    SqlRow u = db_.one("SELECT * FROM transactions WHERE id = ?", {tid}, "Transaction not found.");
    return {{"amount", money(u.integer("amount"))},
            {"date", u["date"]},
            {"syncdate", u["syncdate"]},
            {"syncid", u["syncid"]},
            {"type", u["accounttype"]},
            {"balance", money(balance(id, newType))},
            {"ytdbalance", money(ytd(id, newType))},
            {"note", u["note"]}};
}

// --- Recurring payments -----------------------------------------------------------------------------

namespace {

Json recurringJson(const SqlRow& row) {
    return {{"id", row["id"]},
            {"amount", money(row.integer("amount"))},
            {"note", row["note"]},
            {"startdate", row["startdate"]},
            {"lastdate", row["lastdate"]},
            {"frequency", row["frequency"]},
            {"account", row["account"]}};
}

// A frequency is a whole number of days from 1 to 366. It is stored as the text of the parsed
// number, and payDueRecurrings parses it again.
std::string frequencyOf(const DemoRequest& r, const std::string& field) {
    int64_t days = 0;
    if (!DemoRequest::isWhole(r.text(field), days) || days < 1 || days > 366)
        throw DemoError(Refusal::BadValue, "Invalid " + field + ".");
    return std::to_string(days);
}

}  // namespace

// Every payment that fell due since its last date, once per period: the money into its account on the
// day it fell due, with the income notice the child's hub shows (the payment's note, as the app's own
// first payment carries), and the last date moved on by the periods paid, so asking again pays nothing
// more and the days of an unfinished period still count towards the next.
void DemoActions::payDueRecurrings(int64_t userId) {
    // Taken once, so every payment in this run is measured against the same day.
    const std::string now = today();
    for (const SqlRow& row :
         db_.query("SELECT r.* FROM recurrings r JOIN players p ON p.id = r.player_id WHERE p.user_id = ? "
                   "ORDER BY r.id",
                   {userId})) {
        int64_t frequency = 0;
        const std::string last = DemoRequest::normalDate(row["lastdate"]);
        // A row with an unusable frequency or last date is passed over so the others still get
        // paid. The lower bound also keeps the division by frequency below from dividing by zero.
        if (!DemoRequest::isWhole(row["frequency"], frequency) || frequency < 1 || last.empty())
            continue;
        const long days = daysBetween(last, now);
        if (days < frequency)
            continue;
        const int64_t playerId = row.integer("player_id");
        const std::string& account = row["account"];
        // A payment into an account the child does not have is skipped before its balance is asked
        // for, and its last date stays put.
        if (!db_.any("SELECT 1 FROM accounts WHERE player_id = ? AND type = ?", {playerId, account}))
            continue;
        const int64_t cents = row.integer("amount");
        // The fallback wording goes into the transaction; the notice below gets the payment's own
        // note, even when that is empty.
        const std::string note = row["note"].empty() ? (cents < 0 ? "Withdrawal" : "Deposit") : row["note"];
        std::string paidTo = last;
        // With a last date of 1 March, a frequency of 7 and today 20 March, 19 days have passed
        // and 19 / 7 gives two periods. They are booked on 8 and 15 March, the last date becomes
        // 15 March, and the remaining 5 days count towards 22 March.
        for (long period = 1; period <= days / frequency; ++period) {
            // A balance the cap refuses waits: the payment stays due and nothing else is held up.
            const int64_t after = balance(playerId, account) + cents;
            // This breaks where checkBalance would throw and end the run for the whole family.
            // Periods already booked keep their place in paidTo, so the next call starts with the
            // refused one. The balance is read anew for each period because the previous one
            // changed it.
            if (after > kMaxBalance || after < -kMaxBalance)
                break;
            // Counted from the original last date, not from paidTo, since period already holds the
            // number of periods passed.
            const std::string date = addDays(last, int(period * frequency));
            db_.run(
                "INSERT INTO transactions(player_id, accounttype, amount, note, date) VALUES(?, ?, ?, ?, ?)",
                {playerId, account, cents, note, date});
            addToBalance(playerId, account, cents);
            db_.run(
                "INSERT INTO notifications(user_id, player_id, amount, status, type, note, date, target, "
                "transactionid) VALUES(?, ?, ?, 'New', 'Income', ?, ?, 'Player', '')",
                {userId, playerId, cents, row["note"], date});
            paidTo = date;
        }
        // Written once after the loop. Without this step the same periods would be booked again on
        // the next call.
        if (paidTo != last)
            db_.run("UPDATE recurrings SET lastdate = ? WHERE id = ?", {paidTo, row.integer("id")});
    }
}

Json DemoActions::getRecurrings(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    Json list = Json::array();
    for (const SqlRow& row :
         db_.query("SELECT * FROM recurrings WHERE player_id = ? ORDER BY id", {p.integer("id")}))
        list.push_back(recurringJson(row));
    return {{"recurrings", list}};
}

Json DemoActions::addRecurring(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    const int64_t cents = r.cents("amount");
    // Just the single payment is checked here; whether the balance can take it is decided when it
    // falls due.
    checkBalance(cents, Refusal::RecurringTooLarge);
    const std::string frequency = frequencyOf(r, "frequency");
    const std::string start = r.optional("startdate").empty() ? today() : r.date("startdate");
    // The last date defaults to the start, so the first payment booked by payDueRecurrings comes
    // one period later: a start of 1 March with a frequency of 7 pays first on 8 March.
    const std::string last = r.optional("lastdate").empty() ? start : r.date("lastdate");
    const std::string account = r.optional("account").empty() ? "Spending" : accountType(r.text("account"));
    db_.run(
        "INSERT INTO recurrings(player_id, amount, note, startdate, lastdate, frequency, account) "
        "VALUES(?, ?, ?, ?, ?, ?, ?)",
        {p.integer("id"), cents, r.optional("note"), start, last, frequency, account});
    return {{"id", std::to_string(db_.lastInsertId())}};
}

Json DemoActions::removeRecurring(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    // The count of deleted rows tells whether the payment existed for this child, so an id that
    // belongs to another child is answered as not found.
    if (db_.run("DELETE FROM recurrings WHERE id = ? AND player_id = ?",
                {r.id("recurringid"), p.integer("id")}) == 0)
        throw DemoError(Refusal::RecordNotFound, "Recurring payment not found.");
    return Json::object();
}

Json DemoActions::updateRecurring(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    SqlRow row = db_.one("SELECT * FROM recurrings WHERE id = ? AND player_id = ?",
                         {r.id("recurringid"), p.integer("id")}, "Recurring payment not found.");
    const int64_t id = row.integer("id");
    if (auto cents = r.optionalCents("new_amount")) {
        checkBalance(*cents, Refusal::RecurringTooLarge);
        db_.run("UPDATE recurrings SET amount = ? WHERE id = ?", {*cents, id});
    }
    if (!r.optional("new_note").empty())
        db_.run("UPDATE recurrings SET note = ? WHERE id = ?", {r.text("new_note"), id});
    // Moving the last date changes what is due: setting it back by 14 days on a weekly payment
    // makes two more periods due at the next payDueRecurrings. Entries already booked are not
    // touched.
    for (const char* field : {"startdate", "lastdate"}) {
        const std::string key = std::string("new_") + field;
        if (!r.optional(key).empty())
            db_.run(std::string("UPDATE recurrings SET ") + field + " = ? WHERE id = ?", {r.date(key), id});
    }
    if (!r.optional("new_frequency").empty())
        db_.run("UPDATE recurrings SET frequency = ? WHERE id = ?", {frequencyOf(r, "new_frequency"), id});
    if (!r.optional("new_account").empty())
        db_.run("UPDATE recurrings SET account = ? WHERE id = ?", {accountType(r.text("new_account")), id});
    Json out =
        recurringJson(db_.one("SELECT * FROM recurrings WHERE id = ?", {id}, "Recurring payment not found."));
    // The shape is shared with getRecurrings, which needs the id; the answer to an update leaves
    // it out.
    out.erase("id");
    return out;
}

}  // namespace demo
