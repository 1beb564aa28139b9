// Chores, their occurrences and the notifications between a family's parent and children.
#include <algorithm>

#include "tools/demo-service/DemoActions.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoError.h"
#include "tools/demo-service/DemoRequest.h"
#include "tools/demo-service/DemoSeed.h"

namespace demo {
namespace {

// Every status except 'Inactive', the one that drops a ticket out of the lists. The text names the
// alias "o", so a query that uses it has to call the occurrences table o, even when it joins
// nothing.
const char* kCountingStatuses = "o.status IN ('Assigned', 'Submitted', 'Rejected', 'Approved')";

// This is the column list together with the FROM and JOIN: a caller puts "SELECT " in front and
// starts its own text with " WHERE". The join supplies the playername that occurrenceJson reads,
// which the occurrences table is not asked for itself.
const char* kOccurrenceColumns =
    "o.*, p.playername AS playername FROM occurrences o JOIN players p ON p.id = o.player_id";

// Day numbers 0 (Sunday) to 6 joined by commas; a trailing comma is allowed, as the app sends one.
std::string daysOf(const DemoRequest& r, const std::string& field) {
    // The flag says whether a digit or a comma must come next. "1,3," passes and so does an empty
    // text, while ",1", "13" and "1,7" are refused. The text is returned as sent, so a trailing
    // comma or a repeated day is stored too.
    const std::string& days = r.text(field);
    bool expectDigit = true;
    for (char c : days) {
        if (expectDigit && c >= '0' && c <= '6') {
            expectDigit = false;
        } else if (!expectDigit && c == ',') {
            expectDigit = true;
        } else {
            throw DemoError(Refusal::BadValue, "Invalid " + field + ".");
        }
    }
    return days;
}

// The match is exact, including upper and lower case, and an empty value is refused unless the
// list holds "". Callers with a default therefore test for an empty field first.
std::string oneOf(const DemoRequest& r, const std::string& field, std::initializer_list<const char*> words) {
    const std::string& value = r.text(field);
    for (const char* w : words) {
        if (value == w)
            return value;
    }
    throw DemoError(Refusal::BadValue, "Invalid " + field + ".");
}

// Takes exactly one character from '0' to '6'. The size test comes first, so day[0] is not
// compared for an empty or longer text.
std::string dayNumber(const DemoRequest& r, const std::string& field) {
    const std::string& day = r.text(field);
    if (day.size() != 1 || day[0] < '0' || day[0] > '6')
        throw DemoError(Refusal::BadValue, "Invalid " + field + ".");
    return day;
}

// A chore's reward: from nothing to a thousand dollars.
int64_t rewardCents(const DemoRequest& r, const std::string& field) {
    const int64_t cents = r.cents(field);
    // Both ends are allowed: 0 is a chore without money and 100000 cents is the full thousand
    // dollars.
    if (cents < 0 || cents > 100000)
        throw DemoError(Refusal::BadAmount, "Invalid amount in " + field + ".");
    return cents;
}

// Changes the fields a chore and its occurrences share, each only when its "new_" key is given.
void updateTaskFields(DemoDatabase& db, const std::string& table, int64_t id, const DemoRequest& r) {
    // A table or column name cannot be bound to a "?", so both are joined into the text. They must
    // stay literals from the code, never words from the request; the value itself is bound.
    auto set = [&](const char* column, const SqlValue& value) {
        db.run("UPDATE " + table + " SET " + column + " = ? WHERE id = ?", {value, id});
    };
    // An empty value counts as not given, so a text that is already stored cannot be blanked this
    // way. Each given field is its own UPDATE, and a later field that is refused relies on the
    // action's transaction to undo the earlier ones.
    if (!r.optional("new_description").empty())
        set("description", r.text("new_description"));
    // The test is on the text, not the number, so a new amount of zero is still written.
    if (!r.optional("new_amount").empty())
        set("amount", rewardCents(r, "new_amount"));
    if (!r.optional("new_reward").empty())
        set("reward", r.text("new_reward"));
    if (!r.optional("new_note").empty())
        set("note", r.text("new_note"));
    if (!r.optional("new_timeofday").empty())
        set("timeofday", oneOf(r, "new_timeofday", {"AM", "PM", "ANY"}));
}

}  // namespace

// The row has to come from a query built on kOccurrenceColumns, because "playername" is a column
// of the join. The amount is held in whole cents and turned into the answer's form by money().
Json DemoActions::occurrenceJson(const SqlRow& o) {
    return {{"id", o["id"]},
            {"playerid", o["player_id"]},
            {"playername", o["playername"]},
            {"choreid", o["chore_id"]},
            {"day", o["day"]},
            {"timeofday", o["timeofday"]},
            {"date", o["date"]},
            {"description", o["description"]},
            {"amount", money(o.integer("amount"))},
            {"reward", o["reward"]},
            {"status", o["status"]},
            {"note", o["note"]}};
}

// The row needs user_id and playername beside the chore's own columns, which the join in choresOf
// adds; a plain "SELECT * FROM chores" row is not enough. Each chore converted runs one more query
// for its tickets.
Json DemoActions::choreJson(const SqlRow& c) {
    Json active = Json::array();
    // A chore's occurrences that still count: the ones waiting for the child or the parent, and the
    // approved ones, whose rewards the chore management screen adds up for the year. Cancelled ones drop out.
    for (const SqlRow& o :
         db_.query(std::string("SELECT ") + kOccurrenceColumns + " WHERE o.chore_id = ? AND " +
                       kCountingStatuses + " ORDER BY o.date, o.id",
                   {c.integer("id")}))
        active.push_back(occurrenceJson(o));
    return {{"id", c["id"]},
            {"userid", c["user_id"]},
            {"playerid", c["player_id"]},
            {"playername", c["playername"]},
            {"activechores", active},
            {"timeofday", c["timeofday"]},
            {"days", c["days"]},
            {"recurring", c["recurring"]},
            {"startdate", c["startdate"]},
            {"lastdate", c["lastdate"]},
            {"note", c["note"]},
            {"description", c["description"]},
            {"amount", money(c.integer("amount"))},
            {"reward", c["reward"]},
            {"status", c["status"]},
            {"assigned", c["assigned"]},
            {"approved", c["approved"]},
            {"submitted", c["submitted"]}};
}

// Lists the family's chores, narrowed by a player, by a chore or by both; an empty argument means
// no filter. getHome passes two empty ones to get them all.
Json DemoActions::choresOf(const Session& s, const std::string& playerName, const std::string& choreId) {
    // A chore row holds the player and not the family, so the family is reached through the join.
    // This condition is always present, and a chore id of another family gives an empty list
    // instead of an error.
    std::string sql =
        "SELECT c.*, p.playername AS playername, p.user_id AS user_id FROM chores c JOIN players p ON p.id = "
        "c.player_id WHERE p.user_id = ?";
    std::vector<SqlValue> args{s.userId};
    if (!playerName.empty()) {
        // Every added "?" is matched by position, so a condition and its argument must be appended
        // together and in the same order.
        sql += " AND p.id = ?";
        const int64_t chosen = player(s, playerName).integer("id");
        args.emplace_back(chosen);
    }
    if (!choreId.empty()) {
        // The id arrives here as plain text and not as a request field, so it is parsed by hand;
        // isWhole writes the number into id when the text is a whole number.
        int64_t id = 0;
        if (!DemoRequest::isWhole(choreId, id))
            throw DemoError(Refusal::BadValue, "Invalid choreid.");
        sql += " AND c.id = ?";
        args.push_back(id);
    }
    Json list = Json::array();
    for (const SqlRow& c : db_.query(sql + " ORDER BY c.id", args)) list.push_back(choreJson(c));
    return list;
}

Json DemoActions::getChores(const DemoRequest& r, const Session& s) {
    return {{"choredata", choresOf(s, r.optional("playername"), r.optional("choreid"))}};
}

Json DemoActions::addChore(const DemoRequest& r, const Session& s) {
    // The player and all the checked fields are read before the INSERT, so a bad value is refused
    // before anything is written.
    SqlRow p = player(s, r.text("playername"));
    const std::string days = daysOf(r, "days");
    const std::string recurring = oneOf(r, "recurring", {"0", "1"});
    const int64_t cents = rewardCents(r, "amount");
    const std::string tod = oneOf(r, "timeofday", {"AM", "PM", "ANY"});
    // The one date sent becomes both the first and the last date; rollRecurringChores later moves
    // the last one on.
    const std::string date = r.date("date");
    const std::string status =
        r.text("status").empty() ? "Active" : oneOf(r, "status", {"Active", "Inactive", "Rejected"});
    // The assigned, approved and submitted counters are not listed, so a new chore starts with the
    // table's defaults for them. No ticket is made here either; addOccurrence does that.
    db_.run(
        "INSERT INTO chores(player_id, days, timeofday, recurring, startdate, lastdate, note, description, "
        "amount, "
        "reward, status) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {p.integer("id"), days, tod, recurring, date, date, r.text("note"), r.optional("description"), cents,
         r.optional("reward"), status});
    // The id belongs to the latest insert, so no other INSERT may come between the one above and
    // this line.
    return {{"chorestatus", status}, {"choreid", std::to_string(db_.lastInsertId())}};
}

// Changes the given fields one by one, then answers with the chore as it is stored afterwards, so
// fields that were not sent come back with their present values.
Json DemoActions::updateChore(const DemoRequest& r, const Session& s) {
    player(s, r.text("playername"));
    // The chore is found through its player's family, so an id from another family ends in the
    // same "Chore not found." as an id that does not exist.
    SqlRow c = db_.one(
        "SELECT c.* FROM chores c JOIN players p ON p.id = c.player_id WHERE c.id = ? AND p.user_id = ?",
        {r.id("choreid"), s.userId}, "Chore not found.");
    const int64_t id = c.integer("id");
    auto set = [&](const char* column, const SqlValue& value) {
        db_.run(std::string("UPDATE chores SET ") + column + " = ? WHERE id = ?", {value, id});
    };
    if (!r.optional("new_days").empty())
        set("days", daysOf(r, "new_days"));
    if (!r.optional("new_recurring").empty())
        set("recurring", oneOf(r, "new_recurring", {"0", "1"}));
    if (!r.optional("new_lastdate").empty())
        set("lastdate", r.date("new_lastdate"));
    if (!r.optional("new_status").empty())
        set("status", oneOf(r, "new_status", {"Active", "Inactive", "Rejected"}));
    updateTaskFields(db_, "chores", id, r);
    // The counters are set to the number sent, not increased by it: "new_approved" of 3 stores 3
    // whatever was there. rollRecurringChores, by contrast, adds to "assigned".
    for (const char* counter : {"assigned", "approved", "submitted"}) {
        const std::string key = std::string("new_") + counter;
        if (!r.optional(key).empty())
            set(counter, r.count(key));
    }
    // Read again after the updates, since c still holds the values from before them.
    SqlRow u = db_.one("SELECT * FROM chores WHERE id = ?", {id}, "Chore not found.");
    std::string active;
    // Here the tickets are given as ids in one text, such as "4,7,9", where choreJson gives whole
    // objects. The table is called o although nothing is joined, because kCountingStatuses says
    // "o.status".
    for (const SqlRow& o : db_.query(std::string("SELECT id FROM occurrences o WHERE chore_id = ? AND ") +
                                         kCountingStatuses + " ORDER BY date, id",
                                     {id}))
        active += (active.empty() ? "" : ",") + o["id"];
    return {{"activechores", active},
            {"days", u["days"]},
            {"recurring", u["recurring"]},
            {"date", u["lastdate"]},
            {"description", u["description"]},
            {"amount", money(u.integer("amount"))},
            {"reward", u["reward"]},
            {"chorestatus", u["status"]},
            {"note", u["note"]},
            {"timeofday", u["timeofday"]},
            {"assigned", u["assigned"]},
            {"approved", u["approved"]},
            {"submitted", u["submitted"]}};
}

// A weekly chore's roll-over: for each weekday the chore has tickets on, its newest ticket a week old or
// older gets one successor per week passed since, on the same weekday, "Assigned"; the newest ticket is
// closed ("Inactive") when it was never handed in, and the tickets in between stay "Assigned", missed, for
// the parent to see. The chore counts the new tickets and moves its last date on. The newest ticket of each
// weekday is then under a week old, so asking again adds nothing.
void DemoActions::rollRecurringChores(int64_t userId) {
    // Taken once, so all chores and tickets in this run are measured against the same day.
    const std::string now = today();
    for (const SqlRow& c :
         db_.query("SELECT c.* FROM chores c JOIN players p ON p.id = c.player_id WHERE p.user_id = ? AND "
                   "c.recurring = '1' AND c.status = 'Active' ORDER BY c.id",
                   {userId})) {
        const int64_t choreId = c.integer("id");
        int64_t added = 0;
        // Starts from the stored last date and can only grow, so the roll-over never moves a
        // chore's last date back.
        std::string latest = c["lastdate"];
        // The inner query picks one ticket per weekday value: the one with the latest date and, on
        // the same date, the highest id. Its status is not looked at, so a weekday whose newest
        // ticket is already approved or closed still gets its next weeks. A chore without tickets
        // yields no rows and stays as it is.
        for (const SqlRow& t :
             db_.query("SELECT o.* FROM occurrences o WHERE o.chore_id = ? AND o.id = (SELECT "
                       "n.id FROM occurrences n WHERE n.chore_id = o.chore_id AND n.day = o.day "
                       "ORDER BY n.date DESC, n.id DESC LIMIT 1) ORDER BY o.date, o.id",
                       {choreId})) {
            // Age in days from the ticket to today. A ticket dated ahead gives a negative age and
            // is skipped below like any other under seven; one with no date has nothing to count
            // from and is skipped as well.
            const long age = daysBetween(t["date"], now);
            if (t["date"].empty() || age < 7)
                continue;
            // A ticket that was handed in, approved or rejected keeps its status, so the parent's
            // part of it is not lost.
            if (t["status"] == "Assigned")
                db_.run("UPDATE occurrences SET status = 'Inactive' WHERE id = ?", {t.integer("id")});
            // The division drops the remainder. A newest ticket 17 days old gives 17 / 7 = 2 new
            // ones, dated 7 and 14 days after it; the last is then 3 days old, and the next run
            // finds nothing to add for that weekday.
            for (long week = 1; week <= age / 7; ++week) {
                const std::string date = addDays(t["date"], int(7 * week));
                // The player, texts, time of day and reward are copied from the old ticket and not
                // from the chore, so a change made to the chore alone does not reach the new
                // tickets. A change made to the newest ticket does carry on.
                db_.run(
                    "INSERT INTO occurrences(player_id, chore_id, day, date, timeofday, note, description, "
                    "amount, reward, status) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, 'Assigned')",
                    {t.integer("player_id"), choreId, t["day"], date, t["timeofday"], t["note"],
                     t["description"], t.integer("amount"), t["reward"]});
                ++added;
                // Dates are compared as text, which works only while their text order is also
                // their day order; the ORDER BY on dates above leans on the same rule. With
                // several weekdays, the latest of all the new dates wins.
                latest = std::max(latest, date);
            }
        }
        // Written once per chore after its weekdays are done. A chore that gained nothing is not
        // touched.
        if (added > 0)
            db_.run("UPDATE chores SET assigned = assigned + ?, lastdate = ? WHERE id = ?",
                    {added, latest, choreId});
    }
}

// Lists the family's tickets with the same optional filters as choresOf. No status is filtered
// out, so closed ('Inactive') tickets appear here though choreJson leaves them out, and tickets
// that belong to no chore appear too.
Json DemoActions::getOccurrences(const DemoRequest& r, const Session& s) {
    std::string sql = std::string("SELECT ") + kOccurrenceColumns + " WHERE p.user_id = ?";
    std::vector<SqlValue> args{s.userId};
    if (!r.optional("playername").empty()) {
        sql += " AND p.id = ?";
        const int64_t chosen = player(s, r.text("playername")).integer("id");
        args.emplace_back(chosen);
    }
    if (!r.optional("choreid").empty()) {
        sql += " AND o.chore_id = ?";
        args.push_back(r.id("choreid"));
    }
    Json list = Json::array();
    for (const SqlRow& o : db_.query(sql + " ORDER BY o.date, o.id", args)) list.push_back(occurrenceJson(o));
    return {{"chorestransactions", list}};
}

Json DemoActions::addOccurrence(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    // Stays NULL when "choreid" is sent empty: the ticket is then a single task outside any chore,
    // and neither choreJson nor the roll-over picks it up.
    SqlValue chore = nullptr;
    if (!r.text("choreid").empty()) {
        // The chore must belong to this very player, not just to the family, so a ticket cannot
        // join one child to another child's chore.
        SqlRow c = db_.one("SELECT id FROM chores WHERE id = ? AND player_id = ?",
                           {r.id("choreid"), p.integer("id")}, "Chore not found.");
        chore = c.integer("id");
    }
    const int64_t cents = rewardCents(r, "amount");
    const std::string status =
        r.text("status").empty()
            ? "Assigned"
            : oneOf(r, "status", {"Assigned", "Submitted", "Approved", "Rejected", "Inactive"});
    // The remaining fields are checked while the arguments are built, so a bad one throws before
    // the insert runs. The chore's own counters and last date are not moved here; updateChore sets
    // them.
    db_.run(
        "INSERT INTO occurrences(player_id, chore_id, day, date, timeofday, note, description, amount, "
        "reward, "
        "status) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {p.integer("id"), chore, dayNumber(r, "day"), r.date("date"),
         oneOf(r, "timeofday", {"AM", "PM", "ANY"}), r.text("note"), r.optional("description"), cents,
         r.optional("reward"), status});
    return {{"choretransactionid", std::to_string(db_.lastInsertId())}};
}

Json DemoActions::updateOccurrence(const DemoRequest& r, const Session& s) {
    // One query both finds the ticket and proves it belongs to the family, through the joined
    // player.
    SqlRow o = db_.one(std::string("SELECT ") + kOccurrenceColumns + " WHERE o.id = ? AND p.user_id = ?",
                       {r.id("choretransactionid"), s.userId}, "Chore not found.");
    const int64_t id = o.integer("id");
    auto set = [&](const char* column, const SqlValue& value) {
        db_.run(std::string("UPDATE occurrences SET ") + column + " = ? WHERE id = ?", {value, id});
    };
    // Despite the plural key this takes a single day number, as a ticket has one day; "1,3" is
    // refused here while updateChore accepts it for a chore. The date is set separately, and
    // neither field is worked out from the other.
    if (!r.optional("new_days").empty())
        set("day", dayNumber(r, "new_days"));
    if (!r.optional("new_date").empty())
        set("date", r.date("new_date"));
    if (!r.optional("new_status").empty())
        set("status", oneOf(r, "new_status", {"Assigned", "Submitted", "Approved", "Rejected", "Inactive"}));
    updateTaskFields(db_, "occurrences", id, r);
    // The family was checked above, so the id alone is enough to read the stored result back.
    SqlRow u =
        db_.one(std::string("SELECT ") + kOccurrenceColumns + " WHERE o.id = ?", {id}, "Chore not found.");
    return {{"choreid", u["chore_id"]},
            {"day", u["day"]},
            {"date", u["date"]},
            {"description", u["description"]},
            {"amount", money(u.integer("amount"))},
            {"reward", u["reward"]},
            {"transactionstatus", u["status"]},
            {"note", u["note"]},
            {"timeofday", u["timeofday"]}};
}

// --- Notifications ----------------------------------------------------------------------------------

Json DemoActions::notificationJson(const SqlRow& n) {
    return {{"id", n["id"]},
            {"amount", money(n.integer("amount"))},
            {"status", n["status"]},
            {"type", n["type"]},
            {"note", n["note"]},
            {"date", n["date"]},
            {"target", n["target"]},
            {"userid", n["user_id"]},
            {"playerid", n["player_id"]},
            {"transactionid", n["transactionid"]}};
}

// Lists the family's notifications, newest first, with the id deciding between those of the same
// date. An empty target, status or player name leaves that filter out.
Json DemoActions::notificationsOf(const Session& s, const std::string& target, const std::string& status,
                                  const std::string& playerName) {
    std::string sql = "SELECT * FROM notifications WHERE user_id = ?";
    std::vector<SqlValue> args{s.userId};
    if (!target.empty()) {
        sql += " AND target = ?";
        args.push_back(target);
    }
    if (!status.empty()) {
        sql += " AND status = ?";
        args.push_back(status);
    }
    if (!playerName.empty()) {
        sql += " AND player_id = ?";
        const int64_t chosen = player(s, playerName).integer("id");
        args.emplace_back(chosen);
    }
    Json list = Json::array();
    for (const SqlRow& n : db_.query(sql + " ORDER BY date DESC, id DESC", args))
        list.push_back(notificationJson(n));
    return list;
}

Json DemoActions::getNotifications(const DemoRequest& r, const Session& s) {
    return {
        {"notifications", notificationsOf(s, r.text("target"), r.text("status"), r.optional("playername"))}};
}

// The notification is tied to both the family and the player, whichever of the two it is aimed at.
// Its status is not in the INSERT, so the table's default applies.
Json DemoActions::addNotification(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    // An empty amount is stored as 0. Negative amounts are allowed, down to the same distance as
    // positive ones: 100000000 cents, a million dollars either way.
    const int64_t cents = r.text("amount").empty() ? 0 : r.cents("amount");
    if (cents < -100000000 || cents > 100000000)
        throw DemoError(Refusal::BadAmount, "That amount is too large.");
    const std::string type = oneOf(r, "type", {"Request", "Income", "Approval", "Decline"});
    const std::string target = oneOf(r, "target", {"Player", "User"});
    // The date is the service's own day and not one from the request.
    db_.run(
        "INSERT INTO notifications(user_id, player_id, amount, type, note, date, target, transactionid) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
        {s.userId, p.integer("id"), cents, type, r.optional("note"), today(), target,
         r.optional("transactionid")});
    return {{"notificationid", std::to_string(db_.lastInsertId())}};
}

Json DemoActions::updateNotification(const DemoRequest& r, const Session& s) {
    SqlRow n = db_.one("SELECT * FROM notifications WHERE id = ? AND user_id = ?",
                       {r.id("notificationid"), s.userId}, "Notification not found.");
    const int64_t id = n.integer("id");
    auto set = [&](const char* column, const SqlValue& value) {
        db_.run(std::string("UPDATE notifications SET ") + column + " = ? WHERE id = ?", {value, id});
    };
    if (!r.optional("new_status").empty())
        set("status", oneOf(r, "new_status", {"New", "Approved", "Declined"}));
    // This asks whether an amount was given, not whether it is nonzero, so an amount of 0 is
    // written as well.
    if (auto cents = r.optionalCents("new_amount"))
        set("amount", *cents);
    if (!r.optional("new_type").empty())
        set("type", oneOf(r, "new_type", {"Request", "Income", "Approval", "Decline"}));
    if (!r.optional("new_note").empty())
        set("note", r.text("new_note"));
    SqlRow u = db_.one("SELECT * FROM notifications WHERE id = ?", {id}, "Notification not found.");
    return {{"notificationstatus", u["status"]},
            {"amount", money(u.integer("amount"))},
            {"type", u["type"]},
            {"note", u["note"]},
            {"transactionid", u["transactionid"]},
            {"playerid", u["player_id"]}};
}

// Nothing is deleted: the player's new notifications become 'Approved'. Those aimed at the parent
// ('User') and those already answered keep their status, and a second call finds nothing left to
// change.
Json DemoActions::clearNotifications(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    db_.run(
        "UPDATE notifications SET status = 'Approved' WHERE player_id = ? AND target = 'Player' AND status = "
        "'New'",
        {p.integer("id")});
    return {{"message", "Notifications cleared."}};
}

}  // namespace demo
