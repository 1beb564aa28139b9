#pragma once
// The demo service's tables and its first-start content: the owner and its institutions, the demo
// family (one parent, two children with three accounts each, about three months of transactions, a
// weekly allowance, chores in every state, notifications with a request waiting for approval, game data
// and points), a second family that proves no family sees another's data, lessons with videos and
// quizzes, questions, achievements, the closet catalogue, the owner message, daily tips, resources and
// the generated pictures.
#include <cstdint>
#include <string>

namespace demo {

class DemoDatabase;

struct DemoLogin {
    std::string email;
    std::string password;
};

class DemoSeed {
  public:
    static const DemoLogin& parentLogin();        // the demo family's parent
    static const DemoLogin& secondFamilyLogin();  // the other family
    // The bank sign-in and challenge answer the simulated bank accepts.
    static const char* bankUser();
    static const char* bankPassword();
    static const char* bankAnswer();

    // Makes the tables (an older folder's tables are brought to their present form).
    static void createSchema(DemoDatabase& db);
    // True when the database holds a seed of this service's version.
    static bool isSeeded(DemoDatabase& db);
    // A new player's three accounts and the game data its screens and games expect from the first tap.
    static void addPlayerRows(DemoDatabase& db, int64_t playerId);
    // Empties every table and seeds afresh, dates counted back from today ("YYYY-MM-DD").
    static void seed(DemoDatabase& db, const std::string& today, int passwordIterations);

  private:
    static void keepIdsUnique(DemoDatabase& db);
};

// Day arithmetic on "YYYY-MM-DD" dates.
std::string addDays(const std::string& date, int days);
std::string todayDate();
long daysBetween(const std::string& from, const std::string& to);  // whole days from `from` to `to`
int weekdayOf(const std::string& date);                            // 0 Sunday .. 6 Saturday

}  // namespace demo
