#pragma once
#include <string>
#include <vector>

namespace journeys {

// One scripted walk of tests/journeys/NAME.txt: a person's taps, keys and checks for the headless host,
// whose header says who walks, what they expect and which rows of the service's database must change.
// Header lines the runner reads (the host takes them as comments):
//   #> ROW          one change the walk must make ("table + row" or "table - row"; '*' for any run)
//   #> {PARENT-PLAYER}  the parent's own player and its rows, when the seed does not hold them yet
//   #! screen TITLE start at the screen table's row TITLE, signed in (a way in no button gives)
//   #! opens URL    the app hands the browser an address matching URL ('*' for any run)
//   #! blocked WHY  kept out of the default run until the fault named is mended
//   #! after NAME   begins where the journey NAME ends: NAME is walked first on the same data folder, and
//                   only this walk's own changes are checked (NAME's are its own test's)
//   #! days-later N the walk's service is started again as N days after today (COINWICK_DEMO_TODAY): the
//                   family as it is found after that many days
// {DAY}, {DATE}, {TODAY}, {YEAR} and {WEEKDAY} stand for today, {TODAY+N} and {TODAY-N} for the date N
// days later or earlier, {WEEKDAY-N} and {WEEKDAYNAME-N} for its weekday's number and name (see expand()).
class Journey {
  public:
    // Reads the journey; `error` tells what was wrong with it when the returned journey is empty.
    static Journey read(const std::string& name, std::string* error);
    // Every journey in the source folder, blocked or not, by name.
    static std::vector<std::string> names();

    const std::string& name() const { return name_; }
    const std::string& script() const { return script_; }
    const std::vector<std::string>& expected() const { return expected_; }
    const std::string& screen() const { return screen_; }
    const std::string& blocked() const { return blocked_; }
    const std::string& after() const { return after_; }
    const std::vector<std::string>& opens() const { return opens_; }
    bool wantsParentPlayer() const { return parentPlayer_; }
    int daysLater() const { return daysLater_; }

    // Today's words in a script or row: {DAY} "Mon", {DATE} "December 28, 2026", {TODAY} "2026-12-28",
    // {YEAR} "2026", {WEEKDAY} 0 for Sunday; {TODAY+8} "2027-01-05", {TODAY-3} "2026-12-25",
    // {WEEKDAY-1} "0" and {WEEKDAYNAME-1} "Sunday" on a Monday.
    static std::string expand(std::string text);
    // Today's date moved by `days`, in the strftime format ("YYYY-MM-DD" by default).
    static std::string dateFromToday(int days, const char* format = "%Y-%m-%d");

  private:
    std::string name_, script_, screen_, blocked_, after_;
    std::vector<std::string> expected_, opens_;
    bool parentPlayer_ = false;
    int daysLater_ = 0;
};

}  // namespace journeys
