#pragma once
// The screen table in the tests: the app's rows as the start-up installs them, but with no builder or
// picture list, so that each test puts in the screens it shows (setScreenBuilder), a placeholder for
// every row, or the app's own builders.
#include <string>
#include <vector>

#include "shell/ScreenRow.h"

namespace testkit {

// Installs the app's rows without their builders and pictures unless a table is installed (every test
// binary does so before its tests run).
void installScreenTable();
// Puts `builder` in the row of `title` (a test's own screen); false for a title with no row.
bool setScreenBuilder(const std::string& title, ScreenRow::Builder builder);
// Every row with a screen of its own builds its placeholder (the frame and the title); the
// lost-connection screen stays the real one, which the shell's lost-connection tests show.
void showPlaceholders();
// The app's own builders and pictures in the rows of `titles` (every row when empty), as the product's
// start-up installs them.
void useAppScreens(const std::vector<std::string>& titles = {});
// The back queue, oldest first, as the back moves would meet it: every title taken off it with the
// scene manager's own step (getPreviousScene), so the queue is empty afterwards.
std::vector<std::string> takeBackQueue();

}  // namespace testkit
