#pragma once

// A calendar date of a goal: month 1 to 12, day of the month, full year.
struct GoalDate {
    int month = 1;
    int day = 1;
    int year = 1970;
};
