/*
 * Stores a lap's points and a banked amount, builds the stop scene after that and calls its bank
 * handler.
 */
#include "host/headless/pages/DashStopGallery.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/WinScene.h"

std::shared_ptr<engine::Scene> DashStopGallery::createBankScene(const engine::Size& window) {
    engine::Director::getInstance()->setWinSize(window);
    DataStorage::setScore(kBanked);
    DataStorage::setLevelScore(kLapPoints);
    auto scene = WinScene::createScene();
    if (auto* bank = bankOf(*scene))
        bank->bankItTapped(nullptr);
    return scene;
}

// Looks only at the first child; null when the page is empty or that child has another type.
WinScene* DashStopGallery::bankOf(const engine::Scene& scene) {
    return scene.getChildren().empty() ? nullptr : dynamic_cast<WinScene*>(scene.getChildren().front().get());
}
