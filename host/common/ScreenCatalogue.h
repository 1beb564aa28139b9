#pragma once
#include <string>

// The screens both hosts link: the one place above the screen and game layers that registers their
// builders with the scene manager, so shell/ never includes a screen.
void registerScreens();

// Whether a title belongs to the child's section (its screens read the current child).
bool isChildSectionTitle(const std::string& title);
