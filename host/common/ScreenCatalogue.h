#pragma once

// The screens both hosts link: installs the app's screen table (games/AppScreens) and registers every
// row's builder with the scene manager, so shell/ never includes a screen.
void registerScreens();
