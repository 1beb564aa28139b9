/*
 * Builds the body that changes a recurring payment and reads the answer back into the same fields.
 * The player name and recurring id address the payment and are left untouched by the answer, while
 * the other six fields hold the wanted change first and the service's values afterwards.
 */
#include "api/UpdateRecurringData.h"

#include <utility>

// The eight parameters share one type, so swapped arguments, such as startdate and lastdate,
// compile without complaint.
UpdateRecurringData::UpdateRecurringData(std::string playername, std::string recurringid, std::string amount,
                                         std::string note, std::string startdate, std::string lastdate,
                                         std::string frequency, std::string account)
    : playername(std::move(playername)),
      recurringid(std::move(recurringid)),
      amount(std::move(amount)),
      note(std::move(note)),
      startdate(std::move(startdate)),
      lastdate(std::move(lastdate)),
      frequency(std::move(frequency)),
      account(std::move(account)) {}

std::string UpdateRecurringData::toSaveString() {
    std::string body = saveHead("updaterecurring");
    addKey(body, "playername", playername);
    addKey(body, "recurringid", recurringid);
    // To change the amount alone, pass "" for the other five; their keys are then left out.
    addOptionalKey(body, "new_amount", amount);
    addOptionalKey(body, "new_note", note);
    addOptionalKey(body, "new_startdate", startdate);
    addOptionalKey(body, "new_lastdate", lastdate);
    addOptionalKey(body, "new_frequency", frequency);
    addOptionalKey(body, "new_account", account);
    return body;
}

bool UpdateRecurringData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        walkKeysEmptyingAbsent(root, {{"amount", amount},
                                      {"note", note},
                                      {"startdate", startdate},
                                      {"lastdate", lastdate},
                                      {"frequency", frequency},
                                      {"account", account}});
    });
}
