/*
 * Gives each account a report key and renders the week's chores as one HTML page. keyFor joins the
 * account id to an HMAC of that id, and userOf recomputes the HMAC to turn a key back into an
 * account, so no key is stored. Both depend on the one secret kept in the meta table; replacing it
 * voids the keys already given. page takes an account id and checks no key itself, so a caller
 * holding a key must go through userOf first.
 */
#include "tools/demo-service/DemoChoreReport.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <vector>

#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoPasswords.h"
#include "tools/demo-service/DemoRequest.h"
#include "tools/demo-service/DemoSeed.h"

namespace demo {
namespace {

// With make set, a secret is created if none is stored, then read back, so callers use the stored
// value and not the one they just generated. Without make nothing is written, which lets a key be
// checked on a read-only database.
std::string secret(DemoDatabase& db, bool make) {
    if (make)
        db.run("INSERT OR IGNORE INTO meta(key, value) VALUES('report_secret', ?)",
               {DemoPasswords::randomHex(32)});
    auto rows = db.query("SELECT value FROM meta WHERE key = 'report_secret'");
    return rows.empty() ? std::string() : rows.front()["value"];
}

std::string digest(const std::string& key, int64_t userId) {
    const std::string text = std::to_string(userId);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The secret's hex text is used as the HMAC key as it stands, not decoded to bytes. SHA-256
    // yields 32 bytes, so the result is 64 lower-case digits.
    HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), out, &length);
    static const char* hex = "0123456789abcdef";
    std::string result;
    for (unsigned int i = 0; i < length; ++i) {
        result += hex[out[i] >> 4];
        result += hex[out[i] & 15];
    }
    return result;
}

// Works in one pass over the input, so the ampersands it writes are not escaped again. Both quote
// characters are covered, which makes the result usable inside attribute values too.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Indexed by weekdayOf, so Sunday must stay at 0.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// The state a parent reads: handed in and waiting, approved, missed (still assigned on a past day), to do.
std::string stateOf(const SqlRow& o, const std::string& today) {
    const std::string& status = o["status"];
    if (status == "Submitted")
        return "Done, waiting for approval";
    if (status == "Approved")
        return "Approved";
    if (status == "Rejected")
        return "Not accepted";
    if (status == "Inactive")
        return "Cancelled";
    // Any other status is judged by date. Text comparison orders YYYY-MM-DD dates correctly, and a
    // chore dated today is still to do.
    return o["date"] < today ? "Missed" : "To do";
}

}  // namespace

// Account 42 gets "42-" followed by 64 hex digits, the same key on each call while the secret
// stays.
std::string DemoChoreReport::keyFor(DemoDatabase& db, int64_t userId) {
    return std::to_string(userId) + "-" + digest(secret(db, true), userId);
}

int64_t DemoChoreReport::userOf(DemoDatabase& db, const std::string& key) {
    const size_t dash = key.find('-');
    int64_t userId = 0;
    if (dash == std::string::npos || !DemoRequest::isWhole(key.substr(0, dash), userId) || userId <= 0)
        return 0;
    const std::string serviceSecret = secret(db, false);
    // With no secret stored there is nothing to check a key against, so it is refused.
    if (serviceSecret.empty())
        return 0;
    const std::string expected = digest(serviceSecret, userId);
    const std::string given = key.substr(dash + 1);
    // The lengths must match first, because CRYPTO_memcmp reads the same number of bytes from
    // both. Its time does not depend on where the first difference lies.
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0)
        return 0;
    // A genuine key stops working once its account is gone.
    return db.any("SELECT 1 FROM users WHERE id = ?", {userId}) ? userId : 0;
}

std::string DemoChoreReport::page(DemoDatabase& db, int64_t userId, const std::string& today) {
    // On a Wednesday weekdayOf is 3, so the week starts three days earlier and ends three days
    // later.
    const std::string first = addDays(today, -weekdayOf(today));
    const std::string last = addDays(first, 6);
    SqlRow user = db.one("SELECT nickname FROM users WHERE id = ?", {userId}, "Unknown account.");
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Weekly Chore Report</title>"
        "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;margin-bottom:1em}"
        "td,th{border:1px solid #999;padding:4px 10px;text-align:left}</style></head><body>"
        "<h1>Weekly Chore Report</h1><p>" +
        escape(user["nickname"]) + "'s family, " + first + " to " + last + "</p>";
    for (const SqlRow& p :
         db.query("SELECT id, playername FROM players WHERE user_id = ? AND hidden <> 'True' "
                  "ORDER BY id",
                  {userId})) {
        const auto rows = db.query(
            "SELECT date, note, description, amount, status FROM occurrences WHERE player_id = ? AND date >= "
            "? "
            "AND date <= ? ORDER BY date, id",
            {p.integer("id"), first, last});
        int done = 0, approved = 0, missed = 0;
        int64_t earned = 0;
        std::string table;
        for (const SqlRow& o : rows) {
            const std::string state = stateOf(o, today);
            // The comparisons add 0 or 1. Approved chores count as done too: one submitted and two
            // approved chores worth 5 each give done 3, approved 2, earned 10.
            done += o["status"] == "Submitted" || o["status"] == "Approved";
            approved += o["status"] == "Approved";
            missed += state == "Missed";
            if (o["status"] == "Approved")
                earned += o.integer("amount");
            // The note takes precedence; a NULL note arrives as empty text and gives way to the
            // description.
            const std::string name = o["note"].empty() ? o["description"] : o["note"];
            table += "<tr><td>" + std::string(kDayNames[weekdayOf(o["date"])]) + " " + o["date"] +
                     "</td><td>" + escape(name) + "</td><td>$" + money(o.integer("amount")) + "</td><td>" +
                     state + "</td></tr>";
        }
        html += "<h2>" + escape(p["playername"]) + "</h2>";
        // The heading is already written, so a child without chores still appears, but without
        // table or totals.
        if (rows.empty()) {
            html += "<p>No chores this week.</p>";
            continue;
        }
        html +=
            "<table><tr><th>Day</th><th>Chore</th><th>Reward</th><th>State</th></tr>" + table + "</table>";
        html += "<p>Done: " + std::to_string(done) + " &middot; Approved: " + std::to_string(approved) +
                " &middot; Missed: " + std::to_string(missed) + " &middot; Earned: $" + money(earned) +
                "</p>";
    }
    return html + "</body></html>";
}

}  // namespace demo
