#include "tools/demo-service/DemoRefusals.h"

namespace demo {

const std::vector<RefusalRow>& DemoRefusals::table() {
    // The lock-out and the visit log's rate limit have no sentence of their own in the app. A parent
    // who is slowed after repeated wrong guesses reads that the login and password did not match (the
    // app's second, differently worded row, so it is told apart from one wrong guess); a visit refused
    // for coming too often reads the app's "that didn't work", which a later try mends.
    static const std::vector<RefusalRow> rows = {
        {Refusal::None, "", "the service could not start"},
        {Refusal::MalformedRequest, "A02",
         "the form encoding is broken, a field repeats, is too long or not text"},
        {Refusal::NoAction, "A04", "the body names no action"},
        {Refusal::UnknownAction, "A04", "the action is not one of the service's"},
        {Refusal::RequestTooLarge, "A04", "the body is over the size the service reads"},
        {Refusal::WrongMethod, "A04", "a method other than POST and GET"},
        {Refusal::NotFound, "A04", "a path or picture the service does not serve"},
        {Refusal::MissingField, "ZC2", "a field the action needs is missing or empty"},
        {Refusal::BadValue, "A09", "an id, count, word or list the action cannot take"},
        {Refusal::BadAmount, "A09", "an amount that is not money, or a reward out of range"},
        {Refusal::BadDate, "D03", "a date that is not a day of the calendar"},
        {Refusal::UnknownAccountType, "A09", "an account type other than the family's four"},
        {Refusal::NameTooLong, "A02", "a player's name over 40 bytes"},
        {Refusal::BadEmail, "A02", "an e-mail address without an @"},
        {Refusal::BadPassword, "A02", "a password that is not the app's digest"},
        {Refusal::NotSignedIn, "A08", "no token, an unknown one or another account's"},
        {Refusal::SignInExpired, "", "the token has expired (the app signs in again on its message)"},
        {Refusal::WrongPassword, "A35", "an unknown e-mail address or a wrong password"},
        {Refusal::SignInsSlowed, "M44", "the account or address must wait after repeated failed sign-ins"},
        {Refusal::EmailInUse, "G12", "another account has the e-mail address"},
        {Refusal::UnknownRegistrationCode, "G89", "a registration code of no institution"},
        {Refusal::UnknownInstitution, "G89", "an institution the service does not serve"},
        {Refusal::PlayerNotFound, "Q56", "no player of that name or id in the family"},
        {Refusal::NameInUse, "F87", "the family has a player of that name"},
        {Refusal::NoSuchAccount, "A09", "the player has no account of that type"},
        {Refusal::RecordNotFound, "F71", "no such record of the family to change"},
        {Refusal::UnknownBankAccount, "A09", "a linked bank account the family does not have"},
        {Refusal::TransactionTooLarge, "B63", "a transaction past the balance cap"},
        {Refusal::RecurringTooLarge, "B93", "a recurring payment past the balance cap"},
        {Refusal::BalanceTooLarge, "D95", "a balance or goal past the cap"},
        {Refusal::VisitsTooFrequent, "A01", "more visits logged in a minute than the rate"},
        {Refusal::ServiceFault, "A01", "the database or the service failed"},
    };
    return rows;
}

std::string DemoRefusals::code(Refusal refusal) {
    for (const RefusalRow& row : table()) {
        if (row.refusal == refusal)
            return row.code;
    }
    return {};
}

}  // namespace demo
