#pragma once
#include <string>

// The screens both hosts link: installs the app's screen table (games/AppScreens) and registers every
// row's builder with the scene manager, so shell/ never includes a screen.
void registerScreens();

// Whether a title belongs to the child's section (its screens read the current child), as its row of
// the screen table says.
bool isChildSectionTitle(const std::string& title);
