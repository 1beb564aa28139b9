#pragma once
// The runner's toll and bank stops on a driven 540 x 960 director: the generated art, recorded
// audio, the run state at its start values, a signed-in family with "Amy" current, and saves through
// the real data manager against the loopback service. The screens the stops lead to ("Dash",
// "Dash Intro") are counted stand-ins that only take the title.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "api/GameData.h"
#include "api/PlayerData.h"
#include "api/QuestionData.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/dash/DataStorage.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestScreens.h"
#include "support/TouchInjector.h"

namespace dashtest {

class DashStopFixture : public datakit::SaveActionsFixture {
  protected:
    void SetUp() override {
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        DataStorage::restoreStartValuesForTests();
        SaveActionsFixture::SetUp();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/");
        env.files()->addSearchPath(testkit::sourceDir() + "/assets/");
        audio = std::make_shared<engine::RecordingAudio>();
        oldAudio = engine::Audio::install(audio);
        driver.director().setWinSize({540, 960});
        driver.runEmptyScene();
        // Branding is read from the login only while a screen shows.
        SceneManager::noteSceneRunning(true);
        service.on("updategamedata", R"({"status":"success"})");
        setCurrent(amy);
        SceneManager::setCurrentPlayer(amy);
        for (const char* title : {"Dash", "Dash Intro"})
            testkit::setScreenBuilder(title, [this, title] {
                ++opened[title];
                return std::shared_ptr<engine::Scene>();
            });
    }
    void TearDown() override {
        engine::Audio::install(oldAudio);
        DataStorage::restoreStartValuesForTests();
        SoundManager::resetForTests();
        SaveActionsFixture::TearDown();
        SceneManagerTestPeer::reset();
    }

    void putPoints(int points) {
        dm->apply([&](DataModel& m) {
            auto datum = std::make_shared<GameData>();
            datum->gameid = "SnoutlyPoints";
            datum->name = "SnoutlyPoints";
            datum->value = std::to_string(points);
            m.gameData.push_back(datum);
        });
    }
    static std::shared_ptr<QuestionData> question(const std::string& text, const std::string& a1,
                                                  const std::string& a2, const std::string& a3,
                                                  const std::string& a4, const std::string& correct,
                                                  const std::string& id = "1") {
        auto q = std::make_shared<QuestionData>();
        q->id = id;
        q->question = text;
        q->answer1 = a1;
        q->answer2 = a2;
        q->answer3 = a3;
        q->answer4 = a4;
        q->correct = correct;
        return q;
    }
    void loadQuestions(RecordList<QuestionData> questions) {
        dm->apply([&](DataModel& m) {
            m.questions = std::move(questions);
            m.questionDeck.clear();
        });
    }
    // Shows a screen made under its title and returns its root node.
    template <class T>
    T* show(const std::string& title, std::shared_ptr<engine::Scene> (*make)()) {
        SceneManager::setCurrentSceneTitle(title);
        auto scene = make();
        driver.director().replaceScene(scene);
        driver.frame();
        return scene->getChildren().empty() ? nullptr : dynamic_cast<T*>(scene->getChildren().front().get());
    }
    size_t played(const std::string& file) const {
        const auto files = audio->effectFiles();
        return size_t(std::count(files.begin(), files.end(), file));
    }

    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::Audio> oldAudio;
    std::map<std::string, int> opened;
};

}  // namespace dashtest
