// The guided first purchase of a new village.
#include "games/village/SVMain.h"

void SVMain::setUpTutorial() {}

void SVMain::moveHand1(float) {}
