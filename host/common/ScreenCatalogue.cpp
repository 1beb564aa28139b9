#include "host/common/ScreenCatalogue.h"

#include "games/AppScreens.h"
#include "screens/goals/AchievementManager.h"

std::vector<ScreenRow> screenCatalogue() {
    return appScreenRows();
}

void linkAchievements() {
    // The pop-up queue of earned achievements, which the scene switch and the frames reach through
    // the shell's registration.
    AchievementManager::install();
}
