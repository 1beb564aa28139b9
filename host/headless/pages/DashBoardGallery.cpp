/*
 * Builds the title page with its score toggle already called, and the game-over page with a preset
 * score; both set the director's window size before the game scene is created.
 */
#include "host/headless/pages/DashBoardGallery.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/IntroScene.h"
#include "games/dash/LoseScene.h"
#include "shell/SceneManager.h"

std::shared_ptr<engine::Scene> DashBoardGallery::createIntroWithBoard(const engine::Size& window) {
    engine::Director::getInstance()->setWinSize(window);
    SceneManager::setCurrentSceneTitle("Dash Intro");
    auto scene = IntroScene::createScene();
    if (!scene->getChildren().empty())
        if (auto* intro = dynamic_cast<IntroScene*>(scene->getChildren().front().get()))
            intro->highScoreToggle(nullptr);
    return scene;
}

std::shared_ptr<engine::Scene> DashBoardGallery::createGameover(const engine::Size& window) {
    engine::Director::getInstance()->setWinSize(window);
    SceneManager::setCurrentSceneTitle("Dash Gameover");
    // The score is stored before the scene is created, so anything that reads it during the build
    // finds 1450.
    DataStorage::setScore(kGameoverScore);
    return LoseScene::createScene();
}
