#pragma once
#include <string>
#include <vector>

// One case of the date self-test: its inputs and the results expected of them.
struct DateTestObject {
    std::vector<std::string> inputs;
    std::vector<std::string> expected;
};
