#pragma once

// Installs the app's screen table into the shell (ScreenTableHost); start-up and the test kit, before
// the engine runs.
void installAppScreens();
// Installs the table anew, every row with its own builder and pictures, over the start-up's
// placeholders.
void registerAppScreens();
