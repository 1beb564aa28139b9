#pragma once
// Every refusal the demo service can answer with, and the code it carries. Each code is one of the app's
// own message tables, whose sentence says what happened, so the app never falls back on its generic
// "Something went wrong" for an answer of this service.
#include <string>
#include <vector>

namespace demo {

enum class Refusal {
    None,  // a failure to start the service, never an answer
    // What no app sends: broken bodies, unknown actions and paths.
    MalformedRequest,
    NoAction,
    UnknownAction,
    RequestTooLarge,
    WrongMethod,
    NotFound,
    // A field the action cannot take.
    MissingField,
    BadValue,
    BadAmount,
    BadDate,
    UnknownAccountType,
    NameTooLong,
    BadEmail,
    BadPassword,
    // Sign-in and the session.
    NotSignedIn,
    SignInExpired,
    WrongPassword,
    SignInsSlowed,
    // What the family's records do not allow.
    EmailInUse,
    UnknownRegistrationCode,
    UnknownInstitution,
    PlayerNotFound,
    NameInUse,
    NoSuchAccount,
    RecordNotFound,
    UnknownBankAccount,
    TransactionTooLarge,
    RecurringTooLarge,
    BalanceTooLarge,
    VisitsTooFrequent,
    ServiceFault,
};

struct RefusalRow {
    Refusal refusal;
    const char* code;  // empty only where the app knows the refusal by its message
    const char* when;
};

class DemoRefusals {
  public:
    // One row per refusal, in the order of the enumeration.
    static const std::vector<RefusalRow>& table();
    static std::string code(Refusal refusal);
};

}  // namespace demo
