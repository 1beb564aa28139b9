#include "host/common/ScreenCatalogue.h"

#include <algorithm>
#include <vector>

#include "shell/SceneManager.h"

void registerScreens() {
    // Each screen registers its builder here when it lands, for example:
    //   SceneManager::setScreenBuilder("Home", [] { return HomeScene::scene(); });
    // Until then the start-up's placeholders stand in.
}

bool isChildSectionTitle(const std::string& title) {
    static const std::vector<std::string> outside = {"Unlock",
                                                     "Home",
                                                     "Register",
                                                     "New Player",
                                                     "Parent Home",
                                                     "Parent Bank",
                                                     "Parent Management",
                                                     "Parent Chores",
                                                     "Parent Chores Management",
                                                     "Parent Edit",
                                                     "Resources",
                                                     "Account Sync",
                                                     "Parent Recurring",
                                                     "Reconcile",
                                                     "Welcome!",
                                                     "Connection Lost"};
    return std::find(outside.begin(), outside.end(), title) == outside.end();
}
