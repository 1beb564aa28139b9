/*
 * Changes one transaction, either its amounts, dates and types or just its note, and reads the
 * stored values back with the balances. Its policy keeps the exchange quiet: neither hook runs,
 * and the connection-lost flag is left as it was.
 */
#include "api/UpdateTransactionData.h"

#include <utility>

// Leaves every text empty, so playername and transactionid must be set before toSaveString can
// name a transaction.
UpdateTransactionData::UpdateTransactionData() = default;

UpdateTransactionData::UpdateTransactionData(std::string playername, std::string transactionid,
                                             std::string amount, std::string date, std::string syncdate,
                                             std::string syncid, std::string type)
    : playername(std::move(playername)),
      transactionid(std::move(transactionid)),
      amount(std::move(amount)),
      date(std::move(date)),
      syncdate(std::move(syncdate)),
      syncid(std::move(syncid)),
      type(std::move(type)) {}

// With the other fields left empty, "new_note" is the one change in the body; an empty note would
// leave no change at all.
UpdateTransactionData::UpdateTransactionData(std::string playername, std::string transactionid,
                                             std::string note)
    : playername(std::move(playername)), transactionid(std::move(transactionid)), note(std::move(note)) {}

RequestPolicy UpdateTransactionData::policy() const {
    // Passes nothing on and never touches the connection-lost flag.
    RequestPolicy p = RequestPolicy::standard().noBodyHook().noAnswerHook().keepsConnectionFlagOnSuccess();
    // Success is covered by keepsConnectionFlagOnSuccess; an unreadable answer needs this separate
    // switch, without which it could still set the flag.
    p.badJsonSetsConnectionLost = false;
    return p;
}

std::string UpdateTransactionData::toSaveString() {
    // A save whose head has the load form: the user id comes before the token.
    std::string body = loadHead("updatetransaction");
    addKey(body, "playername", playername);
    addKey(body, "transactionid", transactionid);
    addOptionalKey(body, "new_amount", amount);
    addOptionalKey(body, "new_date", date);
    addOptionalKey(body, "new_syncdate", syncdate);
    addOptionalKey(body, "new_syncid", syncid);
    addOptionalKey(body, "new_type", type);
    addOptionalKey(body, "new_note", note);
    return body;
}

bool UpdateTransactionData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // balance and ytdbalance are results alone: the answer fills them and toSaveString never
        // sends them.
        walkKeysEmptyingAbsent(root, {{"amount", amount},
                                      {"date", date},
                                      {"syncdate", syncdate},
                                      {"syncid", syncid},
                                      {"type", type},
                                      {"balance", balance},
                                      {"ytdbalance", ytdbalance},
                                      {"note", note}});
    });
}
