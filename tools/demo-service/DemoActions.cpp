// The action table, the checks every action shares (token, family, account words) and the JSON forms of
// the records; the sign-in, registration, profile and owner-content actions.
#include "tools/demo-service/DemoActions.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <set>

#include "tools/demo-service/DemoChoreReport.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoError.h"
#include "tools/demo-service/DemoPasswords.h"
#include "tools/demo-service/DemoPictures.h"
#include "tools/demo-service/DemoRequest.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"
#include "tools/tls/FormCodec.h"

namespace demo {
namespace {

// pictureUrl and proxiedPicture both put this between the cloud host and the picture's name. The
// slash at the end matters: proxiedPicture takes whatever follows it as the name.
constexpr const char* kPicturePath = "/coinwick-demo/";

// Whole seconds since the epoch. Token expiry, device use and the choice of the daily tip are
// reckoned in this unit.
int64_t now() {
    return int64_t(std::time(nullptr));
}

// A rough shape check, not a full address parser: something before the first @, something after
// it, no space, and at most 254 characters. "a@b" passes; "a@" fails because at + 1 is 2, which is
// not below the size of 2. The npos test comes first, since adding 1 to npos would wrap to 0.
bool plausibleEmail(const std::string& email) {
    const size_t at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() && email.size() <= 254 &&
           email.find(' ') == std::string::npos;
}

}  // namespace

DemoActions::DemoActions(DemoDatabase& db, const DemoOptions& options)
    : db_(db), options_(options), throttle_(options.signIn) {
    // Maps the action word of a request to its handler and to whether a session is needed. With
    // false the handler gets a Session that was never filled in, so it must not rely on the ids in
    // it. A handler that reads s.userId or s.ownerId needs true here.
    table_ = {
        {"login", {&DemoActions::login, false}},
        {"registeruser", {&DemoActions::registerUser, false}},
        {"resetuserpassword", {&DemoActions::resetUserPassword, false}},
        {"updateuser", {&DemoActions::updateUser, true}},
        {"getownersubowners", {&DemoActions::ownerSubOwners, false}},
        {"getownermessage", {&DemoActions::getOwnerMessage, false}},
        {"getdailytip", {&DemoActions::dailyTip, true}},
        {"getownerresource", {&DemoActions::ownerResources, true}},
        {"addownerlog", {&DemoActions::addOwnerLog, false}},
        {"getplayers", {&DemoActions::getPlayers, true}},
        {"registerplayer", {&DemoActions::registerPlayer, true}},
        {"updateplayer", {&DemoActions::updatePlayer, true}},
        {"updateaccount", {&DemoActions::updateAccount, true}},
        {"resetaccount", {&DemoActions::resetAccount, true}},
        {"gettransactions", {&DemoActions::getTransactions, true}},
        {"addtransaction", {&DemoActions::addTransaction, true}},
        {"removetransaction", {&DemoActions::removeTransaction, true}},
        {"updatetransaction", {&DemoActions::updateTransaction, true}},
        {"getrecurrings", {&DemoActions::getRecurrings, true}},
        {"addrecurring", {&DemoActions::addRecurring, true}},
        {"removerecurring", {&DemoActions::removeRecurring, true}},
        {"updaterecurring", {&DemoActions::updateRecurring, true}},
        {"getchoredata", {&DemoActions::getChores, true}},
        {"addchoredata", {&DemoActions::addChore, true}},
        {"updatechoredata", {&DemoActions::updateChore, true}},
        {"getchoretransactiondata", {&DemoActions::getOccurrences, true}},
        {"addchoretransactiondata", {&DemoActions::addOccurrence, true}},
        {"updatechoretransactiondata", {&DemoActions::updateOccurrence, true}},
        {"getnotifications", {&DemoActions::getNotifications, true}},
        {"addnotification", {&DemoActions::addNotification, true}},
        {"updatenotification", {&DemoActions::updateNotification, true}},
        {"clearnotifications", {&DemoActions::clearNotifications, true}},
        {"getlessons", {&DemoActions::getLessons, true}},
        {"getvideos", {&DemoActions::getVideos, true}},
        {"getplayerlessons", {&DemoActions::getPlayerLessons, true}},
        {"getquestion", {&DemoActions::getQuestion, true}},
        {"getquestions", {&DemoActions::getQuestions, true}},
        {"getplayervideos", {&DemoActions::getPlayerVideos, true}},
        {"getplayerachievements", {&DemoActions::getPlayerAchievements, true}},
        {"updateplayerlesson", {&DemoActions::updatePlayerLesson, true}},
        {"updateplayervideodata", {&DemoActions::updatePlayerVideo, true}},
        {"getgamedata", {&DemoActions::getGameData, true}},
        {"updategamedata", {&DemoActions::updateGameData, true}},
        {"gethome", {&DemoActions::getHome, true}},
        {"getplayerhome", {&DemoActions::getPlayerHome, true}},
        {"getcredentials", {&DemoActions::getCredentials, true}},
        {"loginaccountsync", {&DemoActions::loginAccountSync, true}},
        {"poll", {&DemoActions::poll, true}},
        {"getmfa", {&DemoActions::getMfa, true}},
        {"submitmfa", {&DemoActions::submitMfa, true}},
        {"getsyncaccounts", {&DemoActions::getSyncAccounts, true}},
        {"getsyncbalance", {&DemoActions::getSyncBalance, true}},
        {"getsyncstate", {&DemoActions::getSyncState, true}},
    };
}

// Finds the action, then does the session check, the overdue payments and the handler inside one
// database transaction. Login leaves before that transaction begins and opens its own later.
Json DemoActions::run(const DemoRequest& request, const std::string& address) {
    auto it = table_.find(request.action());
    if (it == table_.end())
        throw DemoError(Refusal::UnknownAction, "Unknown action.");
    const Entry entry = it->second;
    // The sign-in checks its password hash outside the database lock, so sign-ins run side by side.
    if (entry.handler == &DemoActions::login)
        return signIn(request, address);
    Json answer;
    // The session is looked up in the same transaction as the handler's work, so both see the same
    // state of the database. The answer is declared outside because the lambda can hand it over
    // only by reference.
    db_.transaction([&] {
        Session s;
        // Time is caught up before the handler runs, so that a balance or chore list it reads
        // already includes what fell due since the last request. Actions without a session have no
        // user to catch up for.
        if (entry.needsSession) {
            s = session(request);
            // A database that cannot be written (a full disk) is served as it stands: what falls due
            // meanwhile is paid once it can be saved.
            if (!db_.readOnly())
                passTime(s.userId);
        }
        answer = runRemembered(entry, request, s);
    });
    return answer;
}

// Lets a client repeat a write whose answer it never received. For the remembered actions the
// first answer is stored under the user and the request id, and a repeat gets that stored answer
// back without running the handler again.
Json DemoActions::runRemembered(const Entry& entry, const DemoRequest& request, const Session& s) {
    // The key is optional. Without one, without a signed-in user to file it under, or with request
    // keys switched off, the handler simply runs each time.
    const std::string id = request.optional("requestid");
    if (id.empty() || s.userId == 0 || !options_.requestKeys)
        return (this->*entry.handler)(request, s);
    // Letters, digits and hyphens up to the length limit, which admits the usual UUID form. The
    // parameter is unsigned char because std::isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    const bool plain =
        id.size() <= kRequestIdLength &&
        std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
    if (!plain)
        throw DemoError(Refusal::BadValue, "Invalid requestid.");
    // The writes whose repeat the service recognises: a second notice or a second save of a value
    // changed elsewhere meanwhile would otherwise be made.
    static const std::set<std::string> remembered = {"addnotification", "updategamedata"};
    // Read before the handler runs, so the result tells whether this id was known beforehand,
    // whatever the handler itself writes.
    auto rows =
        db_.query("SELECT action, answer FROM requests WHERE user_id = ? AND request_id = ?", {s.userId, id});
    // Other actions run even when the id is known. Their answer gains requestdone, "1" if the id
    // already had a row for this user and "0" if not, and the client can draw its own conclusion.
    if (!remembered.count(request.action())) {
        Json answer = (this->*entry.handler)(request, s);
        answer["requestdone"] = rows.empty() ? "0" : "1";
        return answer;
    }
    // An id belongs to the action that first used it. Reusing it for the other remembered action
    // is refused, as the stored answer would have the wrong form for that caller.
    if (!rows.empty()) {
        if (rows.front()["action"] != request.action())
            throw DemoError(Refusal::BadValue, "Invalid requestid.");
        return Json::parse(rows.front()["answer"]);
    }
    // An answer without an "applied" field counts as applied, through the default "1", and so is
    // remembered. An exception from the handler skips the insert below.
    Json answer = (this->*entry.handler)(request, s);
    // A save refused because its value changed elsewhere did nothing: the same id may try again.
    if (answer.value("applied", "1") != "0") {
        // Stored in the transaction that holds the handler's own writes, so the write and the
        // record of it belong together. If they were split, a failure between them could let a
        // repeat do the work twice.
        db_.run("INSERT INTO requests(user_id, request_id, action, answer) VALUES(?, ?, ?, ?)",
                {s.userId, id, request.action(), answer.dump()});
        // Keeps the newest kRequestsKept ids of this user. The subquery skips that many rows from
        // the newest end and yields the next one, which goes together with all older ones. If 3
        // were kept and the rows were 1 to 5, OFFSET 3 would give row 2, and rows 1 and 2 would
        // go. With too few rows the subquery is NULL, the comparison is not true and nothing is
        // deleted.
        db_.run(
            "DELETE FROM requests WHERE user_id = ? AND rowid <= (SELECT rowid FROM requests WHERE user_id = "
            "? "
            "ORDER BY rowid DESC LIMIT 1 OFFSET ?)",
            {s.userId, s.userId, kRequestsKept});
    }
    return answer;
}

// --- Shared checks --------------------------------------------------------------------------------------

DemoActions::Session DemoActions::session(const DemoRequest& request) {
    // The table holds a SHA-256 hash of the token rather than the token itself, so the presented
    // token is hashed before the lookup.
    const std::string token = request.optional("token");
    if (token.empty())
        throw DemoError(Refusal::NotSignedIn, "Authentication failed");
    auto rows = db_.query(
        "SELECT t.user_id, t.expires, u.owner_id FROM tokens t JOIN users u ON u.id = t.user_id "
        "WHERE t.token_hash = ?",
        {DemoPasswords::sha256Hex(token)});
    if (rows.empty())
        throw DemoError(Refusal::NotSignedIn, "Authentication failed");
    const SqlRow& row = rows.front();
    // A token is already expired in the second named by its expiry time. issueToken uses the same
    // <= when it sweeps old rows, and the two tests should stay alike.
    if (row.integer("expires") <= now()) {
        db_.run("DELETE FROM tokens WHERE token_hash = ?", {DemoPasswords::sha256Hex(token)});
        throw DemoError(Refusal::SignInExpired, "Unauthorized access attempt.");
    }
    // A token presented with another account's id was never issued to that account.
    const std::string userid = request.optional("userid");
    // A missing userid is accepted, since the token alone names the user. One that is sent must
    // match as text, so "07" does not match user 7.
    if (!userid.empty() && userid != row["user_id"])
        throw DemoError(Refusal::NotSignedIn, "Authentication failed");
    return Session{row.integer("user_id"), row.integer("owner_id")};
}

// A date set in the options takes the place of the real one, which lets the demo run on a fixed
// day. Code that needs the service's date should ask here and not read the clock.
std::string DemoActions::today() const {
    return options_.today.empty() ? todayDate() : options_.today;
}

// Brings one user's recurring payments and recurring chores up to date. run calls it before the
// handler of an action that needs a session, unless the database is read-only.
void DemoActions::passTime(int64_t userId) {
    payDueRecurrings(userId);
    rollRecurringChores(userId);
}

// Returns the plain token, which exists only in this return value because the table keeps its
// hash. A user may hold several tokens at once, one for each sign-in. Expired tokens of all users
// are swept out here, so the table needs no separate clean-up for them.
std::string DemoActions::issueToken(int64_t userId) {
    const std::string token = DemoPasswords::randomHex(32);
    db_.run("DELETE FROM tokens WHERE expires <= ?", {now()});
    db_.run("INSERT INTO tokens(token_hash, user_id, expires) VALUES(?, ?, ?)",
            {DemoPasswords::sha256Hex(token), userId, now() + options_.tokenSeconds});
    return token;
}

// The search is limited to the session's user, so a name that exists in another family gives the
// same "not found" as one that exists nowhere. Handlers that take a player name from a request
// depend on this limit.
SqlRow DemoActions::player(const Session& s, const std::string& name) {
    if (name.empty())
        throw DemoError(Refusal::MissingField, "Missing field: playername");
    auto rows = db_.query("SELECT * FROM players WHERE user_id = ? AND playername = ?", {s.userId, name});
    if (rows.empty())
        throw DemoError(Refusal::PlayerNotFound, "Player not found.");
    return rows.front();
}

// The same limit to the session's user as for a lookup by name. Text that is not a whole number is
// answered as an unknown player, so callers have one refusal to handle.
SqlRow DemoActions::playerById(const Session& s, const std::string& idText) {
    int64_t id = 0;
    if (!DemoRequest::isWhole(idText, id))
        throw DemoError(Refusal::PlayerNotFound, "Player not found.");
    auto rows = db_.query("SELECT * FROM players WHERE user_id = ? AND id = ?", {s.userId, id});
    if (rows.empty())
        throw DemoError(Refusal::PlayerNotFound, "Player not found.");
    return rows.front();
}

// Turns the various words clients use for an account into the type stored in the accounts table:
// "Wallet" gives "Spending" and "Charity" gives "Giving". The match is exact, including capitals.
// The result is what balance and ytd expect; passing them an unconverted "Wallet" would find
// nothing.
std::string DemoActions::accountType(const std::string& word) {
    static const std::map<std::string, std::string> words = {
        {"Spend", "Spending"},  {"Spending", "Spending"}, {"Wallet", "Spending"},  {"Save", "Savings"},
        {"Savings", "Savings"}, {"Saving", "Savings"},    {"Give", "Giving"},      {"Giving", "Giving"},
        {"Charity", "Giving"},  {"Sync", "Sync"},         {"Young Savers", "Sync"}};
    auto it = words.find(word);
    if (it == words.end())
        throw DemoError(Refusal::UnknownAccountType, "Unknown account type.");
    return it->second;
}

// Returns cents. A missing account is a refusal and not a zero balance, so callers can also use
// this as a check that the account exists.
int64_t DemoActions::balance(int64_t playerId, const std::string& type) {
    auto rows = db_.query("SELECT balance FROM accounts WHERE player_id = ? AND type = ?", {playerId, type});
    if (rows.empty())
        throw DemoError(Refusal::NoSuchAccount, "The player has no " + type + " account.");
    return rows.front().integer("balance");
}

void DemoActions::addToBalance(int64_t playerId, const std::string& type, int64_t cents) {
    // Called for its refusal, not its value: an UPDATE that matches no row succeeds silently, and
    // the money would vanish without an error.
    balance(playerId, type);
    // The database does the addition, so the new balance does not depend on a figure read earlier.
    // A negative number of cents takes money out.
    db_.run("UPDATE accounts SET balance = balance + ? WHERE player_id = ? AND type = ?",
            {cents, playerId, type});
}

// Sums the transactions dated from 1 January of the service's current year: with today() at
// "2024-05-17" the start is "2024-01-01". Dates are compared as text, which gives the right order
// only while they are stored as year-month-day with leading zeros.
int64_t DemoActions::ytd(int64_t playerId, const std::string& type) {
    const std::string yearStart = today().substr(0, 4) + "-01-01";
    // An aggregate without GROUP BY yields one row even when nothing matches, so the error text
    // for a missing row can stay empty. COALESCE turns the NULL sum of no transactions into 0.
    return db_
        .one(
            "SELECT COALESCE(SUM(amount), 0) AS total FROM transactions WHERE player_id = ? AND accounttype "
            "= ? "
            "AND date >= ?",
            {playerId, type, yearStart}, "")
        .integer("total");
}

// Lists one figure for each account, plus a second entry under the caller's own word if that is an
// alias. With "Wallet", the spending account appears as "Spending" and again as "Wallet" with the
// same figure; with "Spending" it appears once. A word accountType does not know is refused as
// soon as an account is compared with it.
Json DemoActions::ytdBalances(int64_t playerId, const std::string& extraWord) {
    Json list = Json::array();
    for (const SqlRow& a :
         db_.query("SELECT type FROM accounts WHERE player_id = ? ORDER BY rowid", {playerId})) {
        const std::string figure = money(ytd(playerId, a["type"]));
        list.push_back({{"accounttype", a["type"]}, {"balance", figure}});
        // The app matches the entry by the word it sent ("Wallet" for the spending account, say).
        if (!extraWord.empty() && extraWord != a["type"] && accountType(extraWord) == a["type"])
            list.push_back({{"accounttype", extraWord}, {"balance", figure}});
    }
    return list;
}

// Expects a complete row of the players table. The accounts come out in the order they were
// created, in the same order as the ytdbalances list, and amounts pass through money() while the
// other columns are passed on as text.
Json DemoActions::playerJson(const SqlRow& p) {
    const int64_t id = p.integer("id");
    Json accounts = Json::array();
    for (const SqlRow& a : db_.query("SELECT * FROM accounts WHERE player_id = ? ORDER BY rowid", {id})) {
        accounts.push_back({{"balance", money(a.integer("balance"))},
                            {"ytdbalance", money(ytd(id, a["type"]))},
                            {"goal", a["goal"]},
                            {"note", a["note"]},
                            {"start", a["start"]},
                            {"end", a["end"]},
                            {"type", a["type"]}});
    }
    return {{"id", p["id"]},
            {"playername", p["playername"]},
            {"birthday", p["birthday"]},
            {"hidden", p["hidden"]},
            {"avatarid", p["avatarid"]},
            {"agerange", p["agerange"]},
            {"syncname", p["syncname"]},
            {"syncstate", p["syncstate"]},
            {"accounts", accounts},
            {"ytdbalances", ytdBalances(id)}};
}

Json DemoActions::playersOf(const Session& s) {
    Json players = Json::array();
    for (const SqlRow& p : db_.query("SELECT * FROM players WHERE user_id = ? ORDER BY id", {s.userId}))
        players.push_back(playerJson(p));
    return players;
}

// Builds the public address of a picture from its name. proxiedPicture takes this form apart
// again, so a change here must be made there too or the proxy will no longer recognise the
// service's own addresses.
std::string DemoActions::pictureUrl(const std::string& name) const {
    return "https://" + options_.cloudHost + kPicturePath + name;
}

// Gives the PNG bytes of a picture, for callers that need the image itself and not its address.
std::string DemoActions::picture(const std::string& name) {
    return DemoPictures(options_.pictureDir).png(name);
}

// Returns the picture behind an address made by pictureUrl, or an empty string for an address of
// any other form. Callers must therefore treat an empty result as "no such picture".
std::string DemoActions::proxiedPicture(const std::string& url) {
    // Only the service's own pictures: the proxy never fetches an address from outside.
    const std::string prefix = "https://" + options_.cloudHost + kPicturePath;
    // A URL shorter than the prefix simply compares as different. Past this test the URL is at
    // least as long as the prefix, so the substr below cannot be out of range.
    if (url.compare(0, prefix.size(), prefix) != 0)
        return {};
    // What remains must be a single name: ".../coinwick-demo/a.png" gives "a.png", while
    // ".../coinwick-demo/x/a.png" still contains a slash and is turned away.
    const std::string name = url.substr(prefix.size());
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    return picture(name);
}

Json DemoActions::ownerMessage(int64_t ownerId) {
    SqlRow o = db_.one("SELECT * FROM owners WHERE id = ?", {ownerId}, "Unknown institution.");
    return {{"id", o["message_id"]}, {"message", o["message"]}, {"url", o["message_url"]}};
}

// --- Sign-in and the parent's account ---------------------------------------------------------------

// Refused without looking at the password while the account from that address, or the address, must
// wait, so guesses come no faster than the delays allow; a refusal while waiting does not lengthen the
// wait. The attempt counts before its password is checked, so guesses sent together get one check.
Json DemoActions::signIn(const DemoRequest& r, const std::string& address) {
    // Must choose the name exactly as login does, with email before username. Otherwise the
    // throttle would count attempts against a different account from the one whose password is
    // tested.
    const std::string name = r.has("email") ? r.text("email") : r.text("username");
    // A device that signed in to this account before is slowed by its own failures only.
    const std::string known = knownDevice(name, r.optional("devicekey"));
    // A positive wait means the attempt was not admitted, and the method leaves without calling
    // finish. An admitted attempt must be closed with finish, which the try block below takes care
    // of.
    const auto wait = throttle_.begin(name, address, known);
    if (wait.count() > 0) {
        // Rounds milliseconds up to whole seconds, so the message never promises too short a wait:
        // 1 gives 1, 1000 gives 1 and 1001 gives 2.
        const long long seconds = (wait.count() + 999) / 1000;
        throw DemoError(Refusal::SignInsSlowed,
                        "Too many failed sign-ins. Please wait " + std::to_string(seconds) +
                            (seconds == 1 ? " second" : " seconds") + " and try again.");
    }
    using Outcome = DemoSignInThrottle::Outcome;
    // However login ends, the throttle hears the outcome before the answer or the exception moves
    // on. Without the last handler, a failure that is not a DemoError would leave the attempt
    // open.
    try {
        Json answer = login(r, Session{});
        throttle_.finish(name, address, known, Outcome::Success);
        return answer;
    } catch (const DemoError& e) {
        // A refusal for some other reason than the password is reported as Other, so the throttle
        // can tell it from a wrong guess.
        throttle_.finish(name, address, known,
                         e.refusal() == Refusal::WrongPassword ? Outcome::WrongPassword : Outcome::Other);
        throw;
    } catch (...) {
        throttle_.finish(name, address, known, Outcome::Other);
        throw;
    }
}

// Returns the hash of the device key if that device has signed in to this very account, otherwise
// an empty string. A key known for another account counts as unknown here. Keys above 128
// characters are dropped before any hashing, the same limit deviceKeyFor applies.
std::string DemoActions::knownDevice(const std::string& account, const std::string& key) {
    if (key.empty() || key.size() > 128)
        return "";
    const std::string hash = DemoPasswords::sha256Hex(key);
    return db_.any(
               "SELECT 1 FROM devices d JOIN users u ON u.id = d.user_id WHERE d.key_hash = ? AND u.email = "
               "?",
               {hash, account})
               ? hash
               : "";
}

// Gives the key the client should keep. A key already tied to this user is returned unchanged with
// its time of use renewed; a missing, overlong or unfamiliar one, or one tied to another user, is
// replaced by a new random key. The table stores just the hash, so a key the client loses cannot
// be read back.
std::string DemoActions::deviceKeyFor(int64_t userId, const std::string& presented) {
    if (!presented.empty() && presented.size() <= 128) {
        const std::string hash = DemoPasswords::sha256Hex(presented);
        if (db_.any("SELECT 1 FROM devices WHERE key_hash = ? AND user_id = ?", {hash, userId})) {
            db_.run("UPDATE devices SET last_used = ? WHERE key_hash = ?", {now(), hash});
            return presented;
        }
    }
    const std::string key = DemoPasswords::randomHex(32);
    db_.run("INSERT INTO devices(key_hash, user_id, last_used) VALUES(?, ?, ?)",
            {DemoPasswords::sha256Hex(key), userId, now()});
    // An account keeps the devices it used last; older keys are forgotten.
    db_.run(
        "DELETE FROM devices WHERE user_id = ? AND key_hash NOT IN (SELECT key_hash FROM devices WHERE "
        "user_id = ? ORDER BY last_used DESC, rowid DESC LIMIT ?)",
        {userId, userId, int64_t(kDevicesKept)});
    return key;
}

Json DemoActions::login(const DemoRequest& r, const Session&) {
    // signIn makes the same choice for the throttle; the two lines have to change together.
    const std::string name = r.has("email") ? r.text("email") : r.text("username");
    const std::string& digest = r.text("password");
    auto rows = db_.query("SELECT * FROM users WHERE email = ?", {name});
    // An unknown address costs the same hash as a known one, so timing tells nothing.
    PasswordHash stored{std::string(32, '0'), std::string(64, '0'), options_.passwordIterations};
    if (!rows.empty())
        stored = {rows.front()["pw_salt"], rows.front()["pw_hash"],
                  int(rows.front().integer("pw_iterations"))};
    // Must run before the test for an empty result. Moved into that condition after rows.empty(),
    // it would be skipped for an unknown address and the equal cost would be lost.
    const bool ok = DemoPasswords::verify(digest, stored);
    // The empty result is tested as well, so the placeholder hash can never sign anyone in. Both
    // cases share one refusal and one message.
    if (rows.empty() || !ok)
        throw DemoError(Refusal::WrongPassword, "Incorrect e-mail address or password.");
    const SqlRow user = rows.front();
    Json answer;
    // run does not wrap login in a transaction, so login opens its own here, after the slow hash.
    // The new token, the device key and the data read for the answer belong to this one unit.
    db_.transaction([&] {
        const int64_t userId = user.integer("id");
        const std::string token = issueToken(userId);
        SqlRow o =
            db_.one("SELECT * FROM owners WHERE id = ?", {user.integer("owner_id")}, "Unknown institution.");
        // An institution with a parent shows the parent's pictures: owner 12 with parent_id 3
        // loads the assets of 3. An empty parent_id means the institution stands on its own.
        // ownerResources follows the same rule.
        const int64_t assetOwner = o["parent_id"].empty() ? o.integer("id") : o.integer("parent_id");
        Json assets = Json::object();
        Json avatars = Json::array(), closet = Json::array();
        for (const SqlRow& a :
             db_.query("SELECT * FROM login_assets WHERE owner_id = ? ORDER BY rowid", {assetOwner})) {
            const std::string url = pictureUrl(a["picture"]);
            // Avatars and closet items are collected into lists because there may be many of each.
            // Other kinds become one object under the kind's own name, and if a kind has several
            // rows the last one by rowid wins.
            if (a["kind"] == "avatars") {
                avatars.push_back({{"ownerid", std::to_string(assetOwner)},
                                   {"id", a["asset_id"]},
                                   {"name", a["name"]},
                                   {"asset", url}});
            } else if (a["kind"] == "closetitems") {
                closet.push_back({{"id", a["asset_id"]}, {"asset", url}});
            } else {
                assets[a["kind"]] = {{"asset", url}, {"id", a["asset_id"]}};
            }
        }
        // Set after the loop, so both lists are present in the answer, as empty arrays, even when
        // the institution has no such rows.
        assets["avatars"] = avatars;
        assets["closetitems"] = closet;
        answer = {{"email", user["email"]},
                  {"token", token},
                  {"devicekey", deviceKeyFor(userId, r.optional("devicekey"))},
                  {"ownername", o["ownername"]},
                  {"nickname", user["nickname"]},
                  {"userid", user["id"]},
                  {"version", "4.2.6"},
                  {"versionmessage", ""},
                  {"subscription", user["subscription"]},
                  // The weekly chore report's key, for an account that ordered the report.
                  {"hashkey", user["subscription"] == "T" ? DemoChoreReport::keyFor(db_, userId) : ""},
                  {"birthdaynote", "Happy birthday from everyone at " + o["display_name"] + "!"},
                  {"youtube", ""},
                  {"resources", "1"},
                  {"ebanking_name", o["ebanking_name"]},
                  {"ysa_name", o["ysa_name"]},
                  {"sync_pin", ""},
                  {"sync_enabled", "1"},
                  {"mx_userid", user["mx_userid"]},
                  {"ysa_email", o["ysa_email"]},
                  {"ysa_url", o["ysa_url"]},
                  {"primary_color", o["primary_color"]},
                  {"sky_color", o["sky_color"]},
                  {"ownertype", o["ownertype"]},
                  {"displayname", o["display_name"]},
                  {"appname", o["app_name"]},
                  {"assets", assets}};
    });
    return answer;
}

// Creates a parent's account under the institution that the registration code names and signs it
// in at once by returning a token. The client sends a digest of the password, which is hashed
// again with a salt before it is stored. The cheaper checks come first, so a refused request does
// not pay for the hash.
Json DemoActions::registerUser(const DemoRequest& r, const Session&) {
    const std::string& code = r.nonEmpty("code");
    const std::string& email = r.nonEmpty("email");
    const std::string& digest = r.text("password");
    const std::string& nickname = r.nonEmpty("nickname");
    if (!plausibleEmail(email))
        throw DemoError(Refusal::BadEmail, "Please give a valid e-mail address.");
    if (!DemoPasswords::isDigest(digest))
        throw DemoError(Refusal::BadPassword, "Invalid password.");
    auto owners = db_.query("SELECT id FROM owners WHERE code = ?", {code});
    if (owners.empty())
        throw DemoError(Refusal::UnknownRegistrationCode, "Unknown registration code.");
    // This check and the insert below run inside the transaction opened by run, so they act as one
    // step.
    if (db_.any("SELECT 1 FROM users WHERE email = ?", {email}))
        throw DemoError(Refusal::EmailInUse, "An account with that e-mail address already exists.");
    PasswordHash h = DemoPasswords::hash(digest, options_.passwordIterations);
    db_.run(
        "INSERT INTO users(owner_id, email, nickname, firstname, lastname, zipcode, pw_salt, pw_hash, "
        "pw_iterations) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {owners.front().integer("id"), email, nickname, r.optional("firstname"), r.optional("lastname"),
         r.optional("zipcode"), h.salt, h.hash, int64_t(h.iterations)});
    // lastInsertId is read before issueToken starts, as its argument. Inside issueToken it would
    // no longer be the user's id once the token row is inserted.
    return {{"token", issueToken(db_.lastInsertId())}};
}

Json DemoActions::resetUserPassword(const DemoRequest& r, const Session&) {
    r.text("email");
    // The same answer whether or not the address has an account; this demo sends no e-mail.
    return {{"message", "If that address has an account, an e-mail with a reset link is on its way."}};
}

// Changes just the fields that are sent; an empty one means "leave as it is", so a nickname cannot
// be blanked this way. The fields are checked and written one after another, so a bad e-mail
// address is found after a new password was written. The transaction in run is what holds these
// steps together.
Json DemoActions::updateUser(const DemoRequest& r, const Session& s) {
    const std::string password = r.optional("new_password");
    const std::string email = r.optional("new_email");
    const std::string nickname = r.optional("new_nickname");
    const std::string subscription = r.optional("new_subscription");
    if (!password.empty()) {
        if (!DemoPasswords::isDigest(password))
            throw DemoError(Refusal::BadPassword, "Invalid password.");
        PasswordHash h = DemoPasswords::hash(password, options_.passwordIterations);
        db_.run("UPDATE users SET pw_salt = ?, pw_hash = ?, pw_iterations = ? WHERE id = ?",
                {h.salt, h.hash, int64_t(h.iterations), s.userId});
        // Every other sign-in of this login ends: whoever knew the old password is out.
        db_.run("DELETE FROM tokens WHERE user_id = ? AND token_hash <> ?",
                {s.userId, DemoPasswords::sha256Hex(r.optional("token"))});
    }
    if (!email.empty()) {
        if (!plausibleEmail(email))
            throw DemoError(Refusal::BadEmail, "Please give a valid e-mail address.");
        // The user's own row is left out, so sending the current address again is accepted and not
        // reported as taken.
        if (db_.any("SELECT 1 FROM users WHERE email = ? AND id <> ?", {email, s.userId}))
            throw DemoError(Refusal::EmailInUse, "An account with that e-mail address already exists.");
        db_.run("UPDATE users SET email = ? WHERE id = ?", {email, s.userId});
    }
    if (!nickname.empty())
        db_.run("UPDATE users SET nickname = ? WHERE id = ?", {nickname, s.userId});
    if (!subscription.empty()) {
        if (subscription != "T" && subscription != "F")
            throw DemoError(Refusal::BadValue, "Invalid new_subscription.");
        db_.run("UPDATE users SET subscription = ? WHERE id = ?", {subscription, s.userId});
    }
    // Read again after the updates, so the answer shows what is stored now, including the fields
    // the request did not touch.
    SqlRow u = db_.one("SELECT * FROM users WHERE id = ?", {s.userId}, "Unknown account.");
    return {{"email", u["email"]}, {"nickname", u["nickname"]}, {"subscription", u["subscription"]}};
}

// --- Owner content ----------------------------------------------------------------------------------

Json DemoActions::ownerSubOwners(const DemoRequest& r, const Session&) {
    int64_t owner = 0;
    if (!DemoRequest::isWhole(r.text("ownerid"), owner))
        throw DemoError(Refusal::BadValue, "Invalid ownerid.");
    Json data = Json::array();
    for (const SqlRow& o : db_.query("SELECT * FROM owners WHERE parent_id = ? ORDER BY id", {owner})) {
        data.push_back({{"id", o["id"]},
                        {"ownername", o["ownername"]},
                        {"display_name", o["display_name"]},
                        {"app_name", o["app_name"]},
                        {"code", o["code"]}});
    }
    return {{"data", data}};
}

// The client knows the institution by name here, so the name is turned into an id before
// ownerMessage can load the text.
Json DemoActions::getOwnerMessage(const DemoRequest& r, const Session&) {
    auto rows = db_.query("SELECT id FROM owners WHERE ownername = ?", {r.text("ownername")});
    if (rows.empty())
        throw DemoError(Refusal::UnknownInstitution, "Unknown institution.");
    return {{"message", ownerMessage(rows.front().integer("id"))}};
}

Json DemoActions::dailyTip(const DemoRequest&, const Session&) {
    const SqlRow tip = tipOfTheDay();
    // A row without columns is how tipOfTheDay says that there are no tips. The client then gets
    // an empty object under the usual key.
    if (tip.columns.empty())
        return {{"dailytip", Json::object()}};
    return {{"dailytip", {{"id", tip["id"]}, {"date", today()}, {"note", tip["note"]}}}};
}

SqlRow DemoActions::tipOfTheDay() {
    // A different fact each day, the same all day long.
    auto tips = db_.query("SELECT * FROM tips ORDER BY id");
    // Dividing by 86400 counts whole days since the epoch, so the tip changes at midnight UTC.
    // With 3 tips, day 19000 gives index 1 and day 19001 gives index 2, after which it starts
    // again at 0. The empty case must be caught first, as the remainder by zero is undefined.
    return tips.empty() ? SqlRow{} : tips[size_t(now() / 86400) % tips.size()];
}

// Sends the images themselves, encoded as base64 inside the JSON, where login sends picture
// addresses. A large set of resources therefore makes a large answer.
Json DemoActions::ownerResources(const DemoRequest&, const Session& s) {
    SqlRow o = db_.one("SELECT * FROM owners WHERE id = ?", {s.ownerId}, "Unknown institution.");
    const int64_t owner = o["parent_id"].empty() ? o.integer("id") : o.integer("parent_id");
    Json list = Json::array();
    for (const SqlRow& res : db_.query("SELECT * FROM resources WHERE owner_id = ? ORDER BY id", {owner})) {
        list.push_back({{"id", res["id"]},
                        {"title", res["title"]},
                        {"description", res["description"]},
                        {"url1", res["url1"]},
                        {"url2", res["url2"]},
                        {"email", res["email"]},
                        {"image", DemoPictures::base64(picture(res["picture"]))}});
    }
    return {{"resource", list}};
}

Json DemoActions::addOwnerLog(const DemoRequest& r, const Session&) {
    // The app sends this record without a token, so what a caller can write is bounded instead: a known
    // institution, a screen title's length, a player number, a rate, and only the newest rows are kept.
    const std::string& owner = r.text("ownername");
    const std::string& description = r.text("description");
    const std::string& playerId = r.text("playerid");
    // Receives the parsed number because isWhole needs somewhere to put it. The log stores the
    // text as it was sent, and an empty player id is allowed.
    int64_t ignored = 0;
    if (!playerId.empty() &&
        (playerId.size() > kOwnerLogIdLength || !DemoRequest::isWhole(playerId, ignored)))
        throw DemoError(Refusal::BadValue, "Invalid playerid.");
    if (description.size() > kOwnerLogTextLength)
        throw DemoError(Refusal::BadValue, "Invalid description.");
    if (!db_.any("SELECT 1 FROM owners WHERE ownername = ?", {owner}))
        throw DemoError(Refusal::UnknownInstitution, "Unknown institution.");
    // Formats a time in UTC with fixed-width fields from year down to second. Text in this form
    // sorts in time order, which the comparison in the count below depends on.
    const auto stamp = [](std::time_t t) {
        char at[32];
        std::tm utc{};
        gmtime_r(&t, &utc);
        std::strftime(at, sizeof at, "%Y-%m-%d %H:%M:%S", &utc);
        return std::string(at);
    };
    // Taken once, so the window being counted and the row being written refer to the same moment.
    const std::time_t t = std::time(nullptr);
    const int64_t lastMinute =
        db_.one("SELECT COUNT(*) AS n FROM owner_log WHERE at > ?", {stamp(t - 60)}, "").integer("n");
    // The count covers all institutions and callers together, so the limit is shared. A row
    // stamped exactly 60 seconds ago no longer counts, because the comparison is a strict one.
    if (lastMinute >= kOwnerLogPerMinute)
        throw DemoError(Refusal::VisitsTooFrequent, "Too many visits logged; try again in a minute.", 429);
    db_.run("INSERT INTO owner_log(ownername, description, playerid, at) VALUES(?, ?, ?, ?)",
            {owner, description, playerId, stamp(t)});
    // Works by id, not by counting rows: if the highest id were 1500 and 1000 were kept, ids up to
    // 500 would go. While the highest id is still below the limit the bound is negative and
    // nothing is deleted.
    db_.run("DELETE FROM owner_log WHERE id <= (SELECT MAX(id) FROM owner_log) - ?", {kOwnerLogKept});
    return {{"ownername", owner}, {"description", description}};
}

}  // namespace demo
