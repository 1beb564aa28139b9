#pragma once
#include <string>

// One goal line of the parent's goal summary: a first text kept and not shown, then the goal and the
// balance, shown as given.
struct GoalSummData {
    std::string first;
    std::string goal;
    std::string balance;
};
