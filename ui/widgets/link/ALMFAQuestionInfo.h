#pragma once
#include <string>

// One typed answer of a challenge panel: the challenge's guid and wording, and what the parent typed.
struct ALMFAQuestionInfo {
    std::string guid;
    std::string label;
    std::string answer;
};
