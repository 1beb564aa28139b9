/*
 * Feeds fixed dates to DateManager and compares the answers with known ones. init fills the named
 * sets, so it must run before the tests, and a test returns false at its first mismatch. Callers
 * can change the sets through testSets.
 */
#include "core/DateManagerTest.h"

#include "core/DateManager.h"
#include "core/StringTools.h"

std::shared_ptr<DateManagerTest> DateManagerTest::create() {
    return engine::createNode<DateManagerTest>();
}

bool DateManagerTest::init() {
    if (!Node::init())
        return false;
    tests_.clear();
    tests_["conversion"] = {{{"2017-01-01", "2015-04-23", "2016-11-14"},
                             {"January 01, 2017", "April 23, 2015", "November 14, 2016"}}};
    // 2016 is a leap year, so February 28 to March 1 is two days, by way of the 29th.
    tests_["forward"] = {{{"2016-12-30", "2017-01-01"}, {"2"}}, {{"2016-02-28", "2016-03-01"}, {"2"}}};
    // Kept with the others although nothing reads it yet.
    tests_["backward"] = {{{"2017-01-02", "2016-12-30"}, {"3"}}, {{"2016-03-01", "2016-02-28"}, {"2"}}};
    return true;
}

bool DateManagerTest::runAllTests() {
    if (!runDateConversionTests())
        return false;
    return runForwardDateCountTests();
}

bool DateManagerTest::runDateConversionTests() {
    // Looking up a set that is not there adds an empty one, and the test then passes without
    // checking anything.
    std::vector<DateTestObject> set = tests_["conversion"];
    for (const DateTestObject& t : set) {
        for (size_t i = 0; i < t.inputs.size(); ++i) {
            // A missing answer counts as empty text, which the display form never equals, so the
            // case fails.
            std::string expected = i < t.expected.size() ? t.expected[i] : std::string();
            if (DateManager::formatDateForDisplay(t.inputs[i]) != expected)
                return false;
        }
    }
    return true;
}

bool DateManagerTest::runForwardDateCountTests() {
    std::vector<DateTestObject> set = tests_["forward"];
    for (const DateTestObject& t : set) {
        // A malformed case fails rather than reading past its lists.
        if (t.inputs.size() < 2 || t.expected.empty())
            return false;
        if (DateManager::getNumDaysBetween(t.inputs[0], t.inputs[1]) != StringTools::toInt(t.expected[0]))
            return false;
    }
    return true;
}
