/*
 * Turns a journey's text file into a Journey whose script and header rows carry real dates. read()
 * loads the file and passes the whole text through expand() before it looks at any line, so the
 * expected rows and the host's script name the same days. expand() in turn leans on
 * dateFromToday() for shifted days and on today() for the plain words. No state is shared between
 * calls: the clock and the folder are read afresh each time.
 */
#include "Journey.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/CheckoutDirs.h"

namespace journeys {

namespace {

std::string folder() {
    return testkit::sourceDir() + "/tests/journeys/";
}

std::string today(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::string Journey::dateFromToday(int days, const char* format) {
    // Counted from today's noon, so a change of summer time never moves the day.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 12;
    local.tm_min = local.tm_sec = 0;
    // The day may run past the month's end, as mktime() below carries it over: December 28 plus 8
    // is day 36, which becomes January 5. It also sets the weekday anew, which "%w" and "%A" rely
    // on.
    local.tm_mday += days;
    local.tm_isdst = -1;
    std::mktime(&local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string Journey::expand(std::string text) {
    static const std::regex shifted(R"(\{(TODAY|WEEKDAYNAME|WEEKDAY)([+-])([0-9]{1,4})\})");
    std::smatch m;
    // Ends because no replacement holds a brace, so each pass leaves one placeholder fewer.
    while (std::regex_search(text, m, shifted)) {
        // At most four digits get past the pattern, so stoi() cannot overflow.
        const int days = std::stoi(m[3].str());
        const char* format = m[1].str() == "TODAY" ? "%Y-%m-%d" : m[1].str() == "WEEKDAY" ? "%w" : "%A";
        text.replace(size_t(m.position(0)), size_t(m.length(0)),
                     dateFromToday(m[2].str() == "+" ? days : -days, format));
    }
    replaceAll(text, "{DAY}", today("%a"));
    // Going through stoi() drops the day's leading zero: "05" becomes "5".
    replaceAll(text, "{DATE}", today("%B ") + std::to_string(std::stoi(today("%d"))) + today(", %Y"));
    replaceAll(text, "{TODAY}", today("%Y-%m-%d"));
    replaceAll(text, "{YEAR}", today("%Y"));
    replaceAll(text, "{WEEKDAY}", today("%w"));
    return text;
}

std::vector<std::string> Journey::names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    // A directory is listed in no particular order; sorting keeps the list the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

// `error` must not be null, and it is written only on failure, so the caller passes it in empty.
Journey Journey::read(const std::string& name, std::string* error) {
    std::ifstream in(folder() + name + ".txt");
    if (!in) {
        *error = "no journey " + folder() + name + ".txt";
        return {};
    }
    Journey j;
    j.name_ = name;
    std::stringstream all;
    all << in.rdbuf();
    j.script_ = expand(all.str());
    std::istringstream lines(j.script_);
    bool who = false, what = false, rows = false;
    // Rows and "opens" lines add up, while for the other settings that carry a value the last line
    // wins. The parent-player mark is tested before the general "#> ", which would otherwise take
    // it as a row.
    for (std::string line; std::getline(lines, line);) {
        if (startsWith(line, "#> {PARENT-PLAYER}"))
            j.parentPlayer_ = true;
        else if (startsWith(line, "#> "))
            j.expected_.push_back(line.substr(3));
        else if (startsWith(line, "#! screen "))
            j.screen_ = line.substr(10);
        else if (startsWith(line, "#! opens "))
            j.opens_.push_back(line.substr(9));
        else if (startsWith(line, "#! blocked "))
            j.blocked_ = line.substr(11);
        else if (startsWith(line, "#! after "))
            j.after_ = line.substr(9);
        else if (startsWith(line, "#! days-later "))
            j.daysLater_ = std::atoi(line.c_str() + 14);
        who = who || startsWith(line, "# Who:");
        what = what || startsWith(line, "# What:");
        rows = rows || startsWith(line, "# Rows:");
    }
    // The header is the person's expectation: a walk without one checks nothing a reader can follow.
    if (!who || !what || !rows) {
        *error = name + ".txt: its header lacks a \"# Who:\", \"# What:\" or \"# Rows:\" line";
        return {};
    }
    return j;
}

}  // namespace journeys
