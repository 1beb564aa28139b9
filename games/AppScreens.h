#pragma once

// Installs the app's screen table into the shell (ScreenTableHost); start-up and the test kit, before
// the engine runs.
void installAppScreens();
// Installs the table and registers every row's builder with the scene manager, replacing the
// start-up's placeholders.
void registerAppScreens();
