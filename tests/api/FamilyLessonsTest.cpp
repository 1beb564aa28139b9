// Lesson, video, progress and question requests against the loopback service.
#include <gtest/gtest.h>

#include "FamilyServiceFixture.h"
#include "api/GetLessonsData.h"
#include "api/GetLessonsVideoData.h"
#include "api/GetPlayerLessonData.h"
#include "api/GetQuestionData.h"

namespace {

using family_test::FamilyServiceTest;

// Collects every text sent to the debug hook from the start of a test, so that a test can also
// show that nothing was sent.
class FamilyLessons : public FamilyServiceTest {
  protected:
    std::vector<std::string> hooked;
    void SetUp() override {
        // The base step selects the parent section and signs in; without this call the override
        // would drop both.
        FamilyServiceTest::SetUp();
        ShellState::setDebugTextObserver([this](const std::string& text) { hooked.push_back(text); });
    }
    // Looks for the needle inside each text separately, so a match cannot span two texts; with
    // nothing collected the result is false.
    bool hookedContains(const std::string& needle) const {
        for (const std::string& text : hooked) {
            if (text.find(needle) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Lessons are stored one at a time while the list is read. Lesson 1 is already in when the missing
// quiz of lesson 2 stops the reading, and lesson 3 is not reached, so a failed load can still
// leave results behind. The quiz is itself JSON, packed into a text member.
TEST_F(FamilyLessons, ALessonWithoutQuizFailsTheLoadButKeepsTheLessonsBefore) {
    GetLessonsData lessons;
    EXPECT_FALSE(exchange(lessons, true, R"({"status": "success", "lessons": [
        {"id": "1", "quiz": "[{\"question\": \"Q\", \"correct\": \"A\"}]"}, {"id": "2"}, {"id": "3", "quiz": "[]"}]})")
                     .ok);
    EXPECT_TRUE(ShellState::isConnectionLost());
    ASSERT_EQ(lessons.results.size(), 1u);
    EXPECT_EQ(lessons.results[0]->id, "1");
    EXPECT_EQ(lessons.results[0]->quiz.size(), 1u);
    EXPECT_TRUE(hookedContains("Caught json::Exception: Object member not found: quiz"));
    // The needle would match the action name in the body as well as the key in the answer, so one
    // check covers both.
    EXPECT_FALSE(hookedContains("lessons"));  // neither body nor answer goes to the hook
}

TEST_F(FamilyLessons, LessonsAndVideosInAnswerOrder) {
    GetLessonsData lessons;
    ASSERT_TRUE(exchange(lessons, true, R"({"status": "success", "lessons": [
        {"id": "1", "quiz": "[]"}, {"id": "2", "lesson_color": "1,2,3", "quiz": "[{}, {}]"}]})")
                    .ok);
    ASSERT_EQ(lessons.results.size(), 2u);
    EXPECT_EQ(lessons.results[1]->lessonColor, engine::Color3B(1, 2, 3));
    // The answer gives the questions no number; the second one gets its zero-based place, 1, as
    // text.
    EXPECT_EQ(lessons.results[1]->quiz[1].number, "1");

    GetLessonsVideoData videos;
    ASSERT_TRUE(exchange(videos, true, R"({"status": "success", "videos": [{"id": "9", "URL": "u"}]})").ok);
    ASSERT_EQ(videos.results.size(), 1u);
    EXPECT_EQ(videos.results[0]->URL, "u");
    // An entry that is no object fails the whole load here, unlike in the question list, where it
    // becomes an empty record.
    GetLessonsVideoData bad;
    EXPECT_FALSE(exchange(bad, true, R"({"status": "success", "videos": [1]})").ok);
}

// The id given to the constructor decides which part of the answer counts: with "2" only the
// question member is read, with an empty id only the data list, even when the answer carries both.
TEST_F(FamilyLessons, QuestionOneOrAll) {
    GetQuestionData one("2");
    ASSERT_TRUE(exchange(one, true, R"({"status": "success", "question": {"id": "2", "question": "Q",
        "correct": "1", "answer1": "a"}, "data": [{"id": "7"}]})")
                    .ok);
    ASSERT_TRUE(one.question);
    EXPECT_EQ(one.question->answer1, "a");
    EXPECT_EQ(one.question->answer4, "");
    EXPECT_TRUE(one.results.empty());

    GetQuestionData missing("2");
    // A question of the wrong kind still counts as success and gives a record with empty fields,
    // so a non-null question does not prove that one was found.
    ASSERT_TRUE(exchange(missing, true, R"({"status": "success", "question": [1]})").ok);
    ASSERT_TRUE(missing.question);
    EXPECT_EQ(missing.question->id, "");

    GetQuestionData all("");
    ASSERT_TRUE(exchange(all, true, R"({"status": "success", "question": {"id": "2"},
        "data": [{"id": "7"}, 3, {"id": "8"}]})")
                    .ok);
    EXPECT_FALSE(all.question);
    // The stray 3 keeps its place as an empty record, which is why id 8 sits at index 2 and not 1.
    ASSERT_EQ(all.results.size(), 3u);
    EXPECT_EQ(all.results[1]->id, "");
    EXPECT_EQ(all.results[2]->id, "8");
}

// This request neither keeps the error message nor signs in again. The login answer is prepared so
// that a renewal could succeed; the count of 0 shows that none was tried.
TEST_F(FamilyLessons, PlayerLessonsFailQuietly) {
    service.on("login", R"({"status": "success", "userid": "5", "token": "tok-2"})");
    GetPlayerLessonData progress("8");
    service.on("getplayerlessons", R"({"status": "error", "message": "Unauthorized access attempt."})");
    EXPECT_FALSE(run(progress, true).ok);
    EXPECT_EQ(progress.lastErrorMessage(), "");
    EXPECT_EQ(service.count("login"), 0u);
    EXPECT_EQ(service.count("getplayerlessons"), 1u);

    GetPlayerLessonData notJson("8");
    EXPECT_FALSE(exchange(notJson, true, "oops").ok);
    EXPECT_FALSE(ShellState::isConnectionLost());
    // The list is not emptied between the two exchanges, so this covers the refused answer and the
    // unreadable one.
    EXPECT_TRUE(hooked.empty());
}

// The same refusal that getplayerlessons gives up on leads to a login and a second send here. The
// second body carries tok-2, so it has to be built again after the sign-in.
TEST_F(FamilyLessons, LessonsSignInAgainOnUnauthorized) {
    service.on("login", R"({"status": "success", "userid": "5", "token": "tok-2"})");
    service.onSequence("getlessons", {R"({"status": "error", "message": "Unauthorized access attempt."})",
                                      R"({"status": "success", "lessons": []})"});
    GetLessonsData lessons;
    EXPECT_TRUE(run(lessons, true).ok);
    EXPECT_EQ(service.count("getlessons"), 2u);
    EXPECT_EQ(service.last("getlessons").field("token"), "tok-2");
}

}  // namespace
