#pragma once
// The weekly chore report a subscribed parent opens from the chore screens: its key, sent with the
// sign-in, and the page the key opens.
#include <cstdint>
#include <string>

namespace demo {

class DemoDatabase;

class DemoChoreReport {
  public:
    // The account's report key: its id and a digest of it keyed with the service's own secret, so a key
    // for another account can be neither guessed nor made from one's own.
    static std::string keyFor(DemoDatabase& db, int64_t userId);
    // The account a key opens; 0 for a key this service never gave.
    static int64_t userOf(DemoDatabase& db, const std::string& key);
    // The week (Sunday to Saturday) holding `today` ("YYYY-MM-DD") as an HTML page: per child, every
    // chore of the week with its day and state, and how many were done, approved and missed and what
    // they earned.
    static std::string page(DemoDatabase& db, int64_t userId, const std::string& today);
};

}  // namespace demo
