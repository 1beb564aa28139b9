// Which screens are leaving: the one rule that makes every way off a screen switch once.
#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"
#include "shell/SceneManager.h"

namespace {

struct LeavingScreen {
    const engine::Node* screen = nullptr;
    // Empty for a screen not held by a shared pointer; otherwise it tells a gone screen from a new one
    // built at the same address.
    std::weak_ptr<const engine::Node> alive;
    bool owned = false;
};

std::vector<LeavingScreen>& leavingScreens() {
    static std::vector<LeavingScreen> screens;
    return screens;
}

void forgetGoneScreens() {
    auto& screens = leavingScreens();
    screens.erase(std::remove_if(screens.begin(), screens.end(),
                                 [](const LeavingScreen& s) { return s.owned && s.alive.expired(); }),
                  screens.end());
}

// Null when the screen is not leaving. Gone screens are forgotten first.
LeavingScreen* findLeaving(const engine::Node* screen) {
    forgetGoneScreens();
    for (auto& entry : leavingScreens())
        if (entry.screen == screen)
            return &entry;
    return nullptr;
}

}  // namespace

bool SceneManager::beginLeaving(const engine::Node* screen) {
    if (!screen || findLeaving(screen))
        return false;
    LeavingScreen entry;
    entry.screen = screen;
    entry.alive = screen->weak_from_this();
    entry.owned = !entry.alive.expired();
    leavingScreens().push_back(std::move(entry));
    return true;
}

bool SceneManager::isLeaving(const engine::Node* screen) {
    return screen && findLeaving(screen);
}

void SceneManager::stayOnScreen(const engine::Node* screen) {
    forgetGoneScreens();
    auto& screens = leavingScreens();
    screens.erase(std::remove_if(screens.begin(), screens.end(),
                                 [screen](const LeavingScreen& s) { return s.screen == screen; }),
                  screens.end());
}

void SceneManager::resetLeavingForTests() {
    leavingScreens().clear();
}
