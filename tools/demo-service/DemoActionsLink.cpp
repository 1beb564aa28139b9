// Account linking against a simulated bank: sign-in fields, credentials that succeed after a few
// "still working" polls, one challenge question, then two bank accounts. The typed credentials and the
// answer are compared and dropped: never stored, never logged.
#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>

#include "tools/demo-service/DemoActions.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoError.h"
#include "tools/demo-service/DemoRequest.h"
#include "tools/demo-service/DemoSeed.h"

namespace demo {
namespace {

constexpr int kPolls = 2;  // "still working" answers before the challenge
constexpr int kTries = 3;  // wrong challenge answers before the bank denies the link
constexpr const char* kQuestion = "What was the name of your first pet?";

bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string folded(std::string s) {
    s.erase(0, s.find_first_not_of(" \t"));
    s.erase(s.find_last_not_of(" \t") + 1);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The guid=value pairs of a credentials or answers text; refuses text that is not such an array.
std::map<std::string, std::string> pairsOf(const std::string& text, const char* field) {
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        throw DemoError(Refusal::BadValue, std::string("Invalid ") + field + ".");
    std::map<std::string, std::string> values;
    for (const Json& item : parsed) {
        if (!item.is_object() || !item.contains("guid") || !item["guid"].is_string() ||
            !item.contains("value") || !item["value"].is_string())
            throw DemoError(Refusal::BadValue, std::string("Invalid ") + field + ".");
        values[item["guid"].get<std::string>()] = item["value"].get<std::string>();
    }
    return values;
}

}  // namespace

Json DemoActions::linkAnswer(const std::string& detail, Json data) {
    return {{"code", 200}, {"detail", detail}, {"data", std::move(data)}};
}

Json DemoActions::challenges(const std::string& label) {
    return Json::array(
        {{{"type", "TEXT"}, {"field_name", "security_question"}, {"guid", "MFA-1"}, {"label", label}}});
}

Json DemoActions::bankAccounts(int64_t userId) {
    Json list = Json::array();
    for (const SqlRow& a : db_.query("SELECT * FROM bank_accounts WHERE user_id = ? ORDER BY id", {userId})) {
        list.push_back({{"id", a["id"]},
                        {"name", a["name"]},
                        {"number", a["number"]},
                        {"type", a["type"]},
                        {"balance", {{"current", double(a.integer("balance")) / 100.0}}}});
    }
    return list;
}

// What the bank shows of an account once a child's savings are linked to it, as the linked account's
// transactions: the child's savings entries of the last 90 days as the bank booked them (the family
// moved that money into the account), and this month's dividend, which the register cannot know of.
// So the parent has entries to pair and one to add. A link to another account replaces the old one's, and
// the register forgets its matches with the old account's rows: those rows are gone, and a match must
// never point at a row of an account the child is no longer linked to.
void DemoActions::importBankHistory(int64_t playerId, const SqlRow& bankAccount) {
    const std::string today = this->today();
    db_.run("DELETE FROM transactions WHERE player_id = ? AND accounttype = 'Sync'", {playerId});
    for (const SqlRow& t : db_.query("SELECT amount, date FROM transactions WHERE player_id = ? AND "
                                     "accounttype = 'Savings' AND syncid = '' AND date >= date(?, '-90 "
                                     "days') AND date <= ? ORDER BY date, id",
                                     {playerId, today, today}))
        db_.run(
            "INSERT INTO transactions(player_id, accounttype, amount, note, date) VALUES(?, 'Sync', ?, "
            "'Transfer', ?)",
            {playerId, t.integer("amount"), t["date"]});
    // A tenth of a percent of the balance, booked on the first of the month.
    const int64_t dividend = bankAccount.integer("balance") / 1000;
    if (dividend > 0)
        db_.run(
            "INSERT INTO transactions(player_id, accounttype, amount, note, date) VALUES(?, 'Sync', ?, "
            "'Dividend', ?)",
            {playerId, dividend, today.substr(0, 8) + "01"});
    db_.run(
        "UPDATE transactions SET syncid = '', syncdate = '' WHERE player_id = ? AND accounttype <> 'Sync' "
        "AND "
        "(syncid <> '' OR syncdate <> '')",
        {playerId});
}

Json DemoActions::getCredentials(const DemoRequest&, const Session&) {
    return {{"code", 200},
            {"data", Json::array({{{"field_name", "username"},
                                   {"label", "Online banking user name"},
                                   {"guid", "CRED-USER"},
                                   {"type", "TEXT"}},
                                  {{"field_name", "password"},
                                   {"label", "Password"},
                                   {"guid", "CRED-PASS"},
                                   {"type", "PASSWORD"}}})}};
}

Json DemoActions::loginAccountSync(const DemoRequest& r, const Session& s) {
    auto values = pairsOf(r.text("credentials"), "credentials");
    const bool ok = sameText(values["CRED-USER"], DemoSeed::bankUser()) &
                    sameText(values["CRED-PASS"], DemoSeed::bankPassword());
    db_.run("DELETE FROM link_jobs WHERE user_id = ?", {s.userId});
    // A denial is an answer the link reads ("denied"), not a failed exchange, so the app learns of it.
    if (!ok) {
        Json answer = linkAnswer("denied", Json::array());
        answer["message"] = "The bank did not accept that user name and password.";
        return answer;
    }
    db_.run("INSERT INTO link_jobs(user_id, stage, polls_left, tries_left) VALUES(?, 'working', ?, ?)",
            {s.userId, int64_t(kPolls), int64_t(kTries)});
    return linkAnswer("poll", Json::array());
}

Json DemoActions::poll(const DemoRequest&, const Session& s) {
    auto jobs = db_.query("SELECT * FROM link_jobs WHERE user_id = ?", {s.userId});
    if (jobs.empty()) {
        // No link under way: a family linked before sees its accounts, any other nothing.
        Json accounts = bankAccounts(s.userId);
        return accounts.empty() ? linkAnswer("none", Json::array()) : linkAnswer("accounts", accounts);
    }
    const SqlRow& job = jobs.front();
    if (job["stage"] == "working") {
        if (job.integer("polls_left") > 0) {
            db_.run("UPDATE link_jobs SET polls_left = polls_left - 1 WHERE user_id = ?", {s.userId});
            return linkAnswer("poll", Json::array());
        }
        db_.run("UPDATE link_jobs SET stage = 'mfa' WHERE user_id = ?", {s.userId});
        return linkAnswer("mfa", challenges(kQuestion));
    }
    if (job["stage"] == "mfa")
        return linkAnswer("mfa", challenges(kQuestion));
    return linkAnswer("accounts", bankAccounts(s.userId));
}

Json DemoActions::getMfa(const DemoRequest& r, const Session& s) {
    return poll(r, s);
}

Json DemoActions::submitMfa(const DemoRequest& r, const Session& s) {
    auto values = pairsOf(r.text("mfa"), "mfa");
    auto jobs = db_.query("SELECT * FROM link_jobs WHERE user_id = ? AND stage = 'mfa'", {s.userId});
    if (jobs.empty())
        return linkAnswer("failed", Json::array());
    const std::string given = folded(values["MFA-1"]);
    const std::string expected = folded(DemoSeed::bankAnswer());
    if (!sameText(given, expected)) {
        if (jobs.front().integer("tries_left") <= 1) {
            db_.run("DELETE FROM link_jobs WHERE user_id = ?", {s.userId});
            return linkAnswer("denied", Json::array());
        }
        db_.run("UPDATE link_jobs SET tries_left = tries_left - 1 WHERE user_id = ?", {s.userId});
        return linkAnswer("mfa", challenges(std::string("That answer did not match. ") + kQuestion));
    }
    db_.run("UPDATE link_jobs SET stage = 'accounts' WHERE user_id = ?", {s.userId});
    db_.run("DELETE FROM bank_accounts WHERE user_id = ?", {s.userId});
    const std::string prefix = "ACC-" + std::to_string(s.userId) + "-";
    db_.run(
        "INSERT INTO bank_accounts(id, user_id, name, number, type, balance) VALUES(?, ?, 'Young Savers', "
        "'****4821', 'SAVINGS', 15237), (?, ?, 'Everyday Checking', '****1290', 'CHECKING', 4810)",
        {prefix + "1", s.userId, prefix + "2", s.userId});
    db_.run("UPDATE users SET mx_userid = ? WHERE id = ?", {"MX-" + std::to_string(s.userId), s.userId});
    return linkAnswer("accounts", bankAccounts(s.userId));
}

Json DemoActions::getSyncAccounts(const DemoRequest& r, const Session& s) {
    return poll(r, s);
}

Json DemoActions::getSyncBalance(const DemoRequest& r, const Session& s) {
    SqlRow p = playerById(s, r.text("playerid"));
    auto bank =
        db_.query("SELECT balance FROM bank_accounts WHERE id = ? AND user_id = ?", {p["syncid"], s.userId});
    if (p["syncid"].empty() || bank.empty())
        return {{"code", 200}, {"syncbalance", "nosync"}, {"last_updated", ""}};
    const std::string now = today();
    db_.run("UPDATE accounts SET balance = ?, last_update = ? WHERE player_id = ? AND type = 'Sync'",
            {bank.front().integer("balance"), now, p.integer("id")});
    return {{"code", 200}, {"syncbalance", money(bank.front().integer("balance"))}, {"last_updated", now}};
}

Json DemoActions::getSyncState(const DemoRequest& r, const Session& s) {
    SqlRow p = playerById(s, r.text("playerid"));
    return {{"code", 200}, {"syncstate", p["syncstate"]}};
}

}  // namespace demo
