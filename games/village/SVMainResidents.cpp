// The village's residents: made at set-up, walking every 30 s, tapped for points.
#include "games/village/SVMain.h"

using namespace engine;

void SVMain::createCharacters() {}

void SVMain::updateCharacters(float) {}

bool SVMain::touchCharacters(const Vec2&) {
    return false;
}
