#pragma once
#include <string>

// What the result panel shows of a finished quiz: the right answers, the questions asked, the title
// (the lesson's category), and the lesson achievement's name and local picture file (both empty when
// the achievement is not in the model).
struct LessonResult {
    int score = 0;
    int questionCount = 0;
    std::string titleText;
    std::string achievementName;
    std::string achievementFile;
};
