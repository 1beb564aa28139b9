#pragma once
#include <vector>

#include "shell/ScreenRow.h"

// The app's screen table, every row with its builder and pictures: the hosts hand it to the start-up
// (shell/frame/AppDelegate), which installs it once into the shell (ScreenTableHost).
std::vector<ScreenRow> appScreenRows();
