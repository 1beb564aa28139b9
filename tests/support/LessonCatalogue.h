#pragma once
// Screens and widgets of the lessons against the loopback service (ScreenTest): a signed-in parent, a
// current child ("Ada", id 7) and a lesson catalogue written straight into the data manager's model,
// as the child's home load leaves it.
//
//   class MyLessonsTest : public testkit::LessonsTest {};
//   TEST_F(MyLessonsTest, ...) {
//       setCatalogue({lesson("1", "Saving", "Beginner", 5, "v1")}, {video("v1", "150")}, {result("1", "3")});
//   }
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerLessonData.h"
#include "api/Question.h"
#include "data/DataModel.h"
#include "support/ScreenTest.h"
#include "support/TestClips.h"

namespace testkit {

// Question k of a quiz: "Question k?", correct "Right k" (or the text given), wrong "Wrong k a" and
// "Wrong k b".
inline Question makeQuestion(int k, const std::string& correct = "") {
    Question q;
    q.number = std::to_string(k);
    q.question = "Question " + std::to_string(k) + "?";
    q.correct = correct.empty() ? "Right " + std::to_string(k) : correct;
    q.wrong = {"Wrong " + std::to_string(k) + " a", "Wrong " + std::to_string(k) + " b"};
    return q;
}

inline std::vector<Question> makeQuestions(int count) {
    std::vector<Question> out;
    for (int k = 0; k < count; ++k) out.push_back(makeQuestion(k));
    return out;
}

class LessonsTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        ada = datakit::makePlayer("7", "Ada");
        dm->apply([&](DataModel& m) { m.players = {ada}; });
        dm->setCurrentPlayer(ada);
    }

    static std::shared_ptr<LessonData> lesson(const std::string& id, const std::string& category,
                                              const std::string& difficulty = "Beginner",
                                              int questionCount = 5, const std::string& videoId = "",
                                              const std::string& achievementId = "") {
        auto l = std::make_shared<LessonData>();
        l->id = id;
        l->name = "Lesson " + id;
        l->category = category;
        l->difficulty = difficulty;
        l->video_id = videoId;
        l->achievement_id = achievementId;
        l->quiz_prompt = "Ready for lesson " + id + "?";
        l->quiz = makeQuestions(questionCount);
        return l;
    }
    // Without an address: a real clip of that many seconds.
    static std::shared_ptr<LessonVideoData> video(const std::string& id, const std::string& seconds,
                                                  const std::string& url = "") {
        auto v = std::make_shared<LessonVideoData>();
        v->id = id;
        v->duration = seconds;
        v->URL = url.empty() ? sharedClip(std::atof(seconds.c_str())) : url;
        return v;
    }
    static std::shared_ptr<PlayerLessonData> result(const std::string& lessonId, const std::string& right) {
        auto r = std::make_shared<PlayerLessonData>();
        r->id = "pl" + lessonId;
        r->playerid = "7";
        r->lesson_id = lessonId;
        r->questions_right = right;
        r->total_questions = "5";
        return r;
    }
    static std::shared_ptr<PlayerAchievementData> achievement(const std::string& id,
                                                              const std::string& name) {
        auto a = datakit::makeAchievement(id, "10");
        a->name = name;
        a->type = "Lesson";
        return a;
    }
    void setCatalogue(RecordList<LessonData> lessons, RecordList<LessonVideoData> videos = {},
                      RecordList<PlayerLessonData> results = {},
                      RecordList<PlayerAchievementData> achievements = {}) {
        dm->apply([&](DataModel& m) {
            m.lessons = std::move(lessons);
            m.lessonVideos = std::move(videos);
            m.playerLessons = std::move(results);
            m.achievements = std::move(achievements);
        });
    }

    std::shared_ptr<PlayerData> ada;
};

}  // namespace testkit
