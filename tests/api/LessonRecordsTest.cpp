// Parsing of lessons with their quiz, videos, lesson progress and bank questions.
#include <gtest/gtest.h>

#include "FamilyTestKit.h"
#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "api/PlayerLessonData.h"
#include "api/Question.h"
#include "api/QuestionData.h"
#include "support/LogCapture.h"

namespace {

using family_test::jsonObject;

// The quiz arrives as a JSON string holding more JSON, so its inner quotes are escaped and the
// outer pair is part of this constant. The three questions are a complete one, one with no wrong
// list, and one where a number stands in for the question text and for a wrong answer.
const char* kQuiz = R"("[{\"question\":\"Q1\",\"correct\":\"A\",\"wrong\":[\"B\",\"C\"]},)"
                    R"({\"question\":\"Q2\",\"correct\":\"D\"},)"
                    R"({\"question\":7,\"correct\":\"E\",\"wrong\":[\"F\",3]}]")";

TEST(LessonRecords, QuizQuestionsAreNumberedFromZero) {
    LessonData lesson(jsonObject(std::string(R"({"id": "4", "video_id": "9", "achievement_id": "2",
        "name": "Saving", "category": "Basics", "difficulty": "1", "quiz_prompt": "Try it",
        "quiz": )") + kQuiz + "}"));
    EXPECT_EQ(lesson.id, "4");
    EXPECT_EQ(lesson.video_id, "9");
    EXPECT_EQ(lesson.achievement_id, "2");
    EXPECT_EQ(lesson.name, "Saving");
    EXPECT_EQ(lesson.category, "Basics");
    EXPECT_EQ(lesson.difficulty, "1");
    EXPECT_EQ(lesson.quiz_prompt, "Try it");
    // Incomplete entries are kept instead of dropped, so a question's number always equals its
    // place in the array.
    ASSERT_EQ(lesson.quiz.size(), 3u);
    EXPECT_EQ(lesson.quiz[0].number, "0");
    EXPECT_EQ(lesson.quiz[0].question, "Q1");
    EXPECT_EQ(lesson.quiz[0].correct, "A");
    EXPECT_EQ(lesson.quiz[0].wrong, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(lesson.quiz[1].number, "1");
    EXPECT_TRUE(lesson.quiz[1].wrong.empty());
    EXPECT_EQ(lesson.quiz[2].number, "2");
    EXPECT_EQ(lesson.quiz[2].question, "");
    // The number 3 is not text, so it reads as an empty answer but keeps its slot: the list still
    // has two entries.
    EXPECT_EQ(lesson.quiz[2].wrong, (std::vector<std::string>{"F", ""}));
    EXPECT_EQ(lesson.lessonColor, engine::Color3B::white());
}

struct ColorCase {
    const char* text;
    engine::Color3B color;
    const char* logLine;  // nullptr: no line
};

TEST(LessonRecords, ColourNeedsExactlyThreePieces) {
    // Fractions are cut and spaces tolerated: "10.9, 20.2 ,30" gives 10, 20, 30. Values are held
    // to 0..255, so 300 becomes 255 and -5 becomes 0, while "abc" reads as 0. A wrong count gives
    // white and a log line, but empty text gives white silently.
    const ColorCase cases[] = {
        {"10,200,30", {10, 200, 30}, nullptr},
        {"10.9, 20.2 ,30", {10, 20, 30}, nullptr},
        {"10,200", engine::Color3B::white(), "lessonColorVec size is wrong 2"},
        {"1,2,3,4", engine::Color3B::white(), "lessonColorVec size is wrong 4"},
        {"", engine::Color3B::white(), nullptr},
        {"300,-5,abc", {255, 0, 0}, nullptr},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps a line logged by an earlier colour from satisfying
        // this one.
        testkit::LogCapture log;
        LessonData lesson(jsonObject(std::string(R"({"lesson_color": ")") + c.text + R"(", "quiz": "[]"})"));
        EXPECT_EQ(lesson.lessonColor, c.color);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(log.contains(c.logLine));
        } else {
            EXPECT_FALSE(log.contains("lessonColorVec"));
        }
    }
}

TEST(LessonRecords, ALessonWithoutAReadableQuizIsNeverBuilt) {
    // In order: no quiz key, a quiz that is not text, text that is not JSON, and JSON that is an
    // object where an array is needed.
    const char* lessons[] = {
        R"({"id": "1"})",
        R"({"id": "1", "quiz": 5})",
        R"({"id": "1", "quiz": "not json"})",
        R"({"id": "1", "quiz": "{\"question\":\"Q\"}"})",
    };
    for (const char* text : lessons) {
        SCOPED_TRACE(text);
        std::shared_ptr<LessonData> lesson;
        EXPECT_THROW(lesson = std::make_shared<LessonData>(jsonObject(text)), json::Exception);
        EXPECT_EQ(lesson, nullptr);
    }
    // EXPECT_THROW discards the exception, so the message is checked here. That this same text
    // throws is already asserted by the first case of the loop.
    try {
        LessonData lesson(jsonObject(R"({"id": "1"})"));
    } catch (const json::Exception& e) {
        EXPECT_STREQ(e.what(), "Object member not found: quiz");
    }
}

TEST(LessonRecords, AnEmptyQuizBuildsTheLessonButReportsFalse) {
    LessonData lesson(jsonObject(R"({"id": "1", "quiz": "[]"})"));
    EXPECT_EQ(lesson.id, "1");
    EXPECT_TRUE(lesson.quiz.empty());
    // The result tells whether the quiz holds questions. The constructor has no way to return it,
    // so the lesson above is built without complaint.
    EXPECT_FALSE(lesson.handleLoadResponse(jsonObject(R"({"quiz": "[]"})")));
    // One entry without a single key still counts as a question, so the answer turns true.
    EXPECT_TRUE(lesson.handleLoadResponse(jsonObject(R"({"quiz": "[{}]"})")));
    EXPECT_EQ(lesson.quiz.size(), 1u);
}

TEST(LessonRecords, QuestionMoveLeavesTheSourceEmpty) {
    Question a;
    a.number = "3";
    a.question = "Which?";
    a.correct = "This";
    a.wrong = {"That", "Other"};
    // Taken before the move, because the source can no longer serve as the expected value
    // afterwards.
    Question copy = a;
    Question b;
    b = std::move(a);
    EXPECT_EQ(b.number, "3");
    EXPECT_EQ(b.wrong, copy.wrong);
    // The standard promises only a valid, unspecified state for a moved-from string, so Question
    // itself has to guarantee this emptiness.
    EXPECT_TRUE(a.number.empty() && a.question.empty() && a.correct.empty() && a.wrong.empty());
    copy.wrong[0] = "changed";
    EXPECT_EQ(b.wrong[0], "That");  // copies are deep
}

TEST(LessonRecords, VideoProgressAndBankQuestionKeyTables) {
    LessonVideoData video(jsonObject(R"({"id": "9", "URL": "https://v.example/9.mp4", "duration": 95})"));
    EXPECT_EQ(video.id, "9");
    EXPECT_EQ(video.URL, "https://v.example/9.mp4");
    // The duration came as the number 95; it is not converted to text, so the field stays empty.
    EXPECT_EQ(video.duration, "");

    PlayerLessonData progress(jsonObject(R"({"id": "1", "playerid": "8", "lesson_id": "4",
        "questions_right": "4", "total_questions": "5", "first_attempt": "2026-01-01",
        "last_attempt": "2026-01-02"})"));
    EXPECT_EQ(progress.lesson_id, "4");
    EXPECT_EQ(progress.questions_right, "4");
    EXPECT_EQ(progress.total_questions, "5");
    EXPECT_EQ(progress.last_attempt, "2026-01-02");

    QuestionData question(jsonObject(R"({"id": "2", "question": "Q", "correct": "2",
        "answer1": "a", "answer2": "b", "answer3": "c"})"));
    EXPECT_EQ(question.correct, "2");
    EXPECT_EQ(question.answer3, "c");
    // An answer key absent from the record reads as empty text and raises no error.
    EXPECT_EQ(question.answer4, "");
}

}  // namespace
