#pragma once
#include <string>

// One lesson category as its tile shows it: the name, the number of its lessons the current player
// has passed ("%d", empty while none is passed) and the number of its lessons ("%lu").
struct CategoryData {
    std::string name;
    std::string completed;
    std::string lessonCount;
};
