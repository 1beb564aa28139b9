#pragma once
#include <string>
#include <vector>

// One quiz question: type 1 a written answer (its first option is the entry's placeholder), 2 a
// multiple choice over the options; the answer is filled in when the item is submitted.
struct QuizItem {
    int type = 0;
    std::string prompt;
    std::vector<std::string> options;
    std::string note;
    std::string answer;
};
