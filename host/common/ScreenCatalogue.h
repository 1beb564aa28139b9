#pragma once
#include <vector>

#include "shell/ScreenRow.h"

// What both hosts link above the shell and hand the start-up (shell/frame/AppDelegate includes no
// screen): the app's screen table (games/AppScreens), every row with its builder and pictures ...
std::vector<ScreenRow> screenCatalogue();
// ... and the achievement pop-up queue, registered with the shell once the data manager stands.
void linkAchievements();
