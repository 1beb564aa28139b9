/*
 * Tests the date self test itself: it passes with its own data and returns false once an expected
 * value is spoilt. How far a run got is read from the captured log, where each day count leaves
 * its arguments.
 */
#include <gtest/gtest.h>

#include "core/DateManagerTest.h"
#include "support/LogCapture.h"

TEST(DateSelfTest, PassesWithTheRealOperations) {
    auto test = DateManagerTest::create();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->testSets().size(), 3u);
    EXPECT_TRUE(test->runDateConversionTests());
    EXPECT_TRUE(test->runForwardDateCountTests());
    EXPECT_TRUE(test->runAllTests());
}

TEST(DateSelfTest, BrokenConversionStopsBeforeTheCounts) {
    auto test = DateManagerTest::create();
    // testSets gives access to the live tables, so this changes what the next run compares.
    test->testSets()["conversion"][0].expected[1] = "April 24, 2015";
    testkit::LogCapture log;
    EXPECT_FALSE(test->runAllTests());
    EXPECT_FALSE(log.contains("getNumDaysBetween"));  // the forward counts never ran
}

TEST(DateSelfTest, BrokenCountStopsAtThatCase) {
    auto test = DateManagerTest::create();
    test->testSets()["forward"][0].expected[0] = "3";
    testkit::LogCapture log;
    // Run alone first, to show that the failure below comes from the counts.
    EXPECT_TRUE(test->runDateConversionTests());
    EXPECT_FALSE(test->runAllTests());
    EXPECT_TRUE(log.contains("getNumDaysBetween(2016-12-30, 2017-01-01)"));
    EXPECT_FALSE(log.contains("getNumDaysBetween(2016-02-28"));  // the case behind it is not looked at

    auto empty = DateManagerTest::create();
    empty->testSets()["conversion"].clear();
    // This case lacks its second date and its expected value and must count as failed, whereas the
    // emptied conversion set passes.
    empty->testSets()["forward"].push_back({{"2016-01-01"}, {}});
    EXPECT_TRUE(empty->runDateConversionTests());
    EXPECT_FALSE(empty->runForwardDateCountTests());
}
