#pragma once
#include <string>

class TransactionData;

// One entry of the history: a transaction's amount (signed dollars as the service sent them), note
// and date, copied so the history can change notes without touching the data manager's records.
struct HistoryTrans {
    std::string amount;
    std::string note;
    std::string date;

    HistoryTrans() = default;
    HistoryTrans(std::string amount, std::string note, std::string date)
        : amount(std::move(amount)), note(std::move(note)), date(std::move(date)) {}
    explicit HistoryTrans(const TransactionData& t);
};
