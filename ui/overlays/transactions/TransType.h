#pragma once
#include <cstdint>

// The kind of money movement a step-by-step transaction panel records. The type and register buttons
// carry these values as their node tags.
enum class TransType : int32_t {
    Withdraw = 0,  // money leaves the account: a withdrawal or a purchase
    Deposit = 1,   // money enters the account: a deposit, income or a gift received
    Savings = 2,   // the savings account
    Spending = 3,  // the spending account (the wallet)
    Giving = 4,    // the giving account
    Other = 5,     // a source outside the child's accounts
    None = 6,      // nothing chosen yet
};
