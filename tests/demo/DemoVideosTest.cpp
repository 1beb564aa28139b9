// The demo service's lesson videos: the records name the files on the running service with their real
// lengths, the files come over its https, and nothing outside the video folder is served from it.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "api/GetLessonsData.h"
#include "api/GetLessonsVideoData.h"
#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "demo/DemoFixture.h"

namespace {

class DemoVideos : public demotest::DemoFixture {};

TEST_F(DemoVideos, RecordsNameTheServedFilesWithTheirRealLengths) {
    // The folder has to be set before the restart, as the service the fixture first started runs
    // without one; the last test here relies on that.
    videoDir = testkit::binaryDir() + "/lesson-videos";
    restartDemo();
    ASSERT_TRUE(signIn());
    GetLessonsVideoData request;
    ASSERT_TRUE(request.load());
    ASSERT_EQ(request.results.size(), 9u);
    std::ifstream index(videoDir + "/videos.json");
    // The extra parentheses keep this from being read as a function declaration.
    const std::string lengths((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
    // The loop also fixes the order of the records: result 0 must be lesson-1.webm, result 8
    // lesson-9.webm.
    for (size_t i = 0; i < 9; ++i) {
        const auto& v = *request.results[i];
        const std::string name = "lesson-" + std::to_string(i + 1) + ".webm";
        SCOPED_TRACE(name);
        EXPECT_EQ(v.URL, demo->baseUrl() + "videos/" + name);
        // videos.json holds "name": seconds; the record gives the same length.
        const size_t at = lengths.find("\"" + name + "\"");
        ASSERT_NE(at, std::string::npos);
        // Reads the number after the first colon behind the name. atof skips the space and stops
        // at the first character that is no part of a number, so "lesson-1.webm": 42.5, would give
        // 42.5.
        const double seconds = std::atof(lengths.c_str() + lengths.find(':', at) + 1);
        EXPECT_NEAR(std::atof(v.duration.c_str()), seconds, 0.01);
        EXPECT_GE(seconds, 30);
        EXPECT_LE(seconds, 60);
        auto [status, body] = get(v.URL);
        EXPECT_EQ(status, 200);
        std::ifstream file(videoDir + "/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(body.size(), bytes.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print the whole video; the size
        // check above gives the readable hint.
        EXPECT_TRUE(body == bytes);
        EXPECT_GT(bytes.size(), 100u * 1024) << "a real video";
        EXPECT_LT(bytes.size(), 2u * 1024 * 1024);
    }
    // Steps out of the folder, plain and with %2e for the dot, then the folder's own index, a
    // stamp name, the bare folder, a number past the last lesson and a subfolder. All must look
    // alike from outside: not found.
    for (const char* path :
         {"videos/../demo.db", "videos/%2e%2e/demo.db", "videos/videos.json", "videos/.videos.stamp",
          "videos/", "videos/lesson-10.webm", "videos/a/lesson-1.webm"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(get(demo->baseUrl() + path).first, 404);
    }
}

std::string lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

TEST_F(DemoVideos, EveryLessonPlaysItsOwnVideoWhoseSlidesAnswerItsQuiz) {
    ASSERT_TRUE(signIn());
    GetLessonsData lessons;
    ASSERT_TRUE(lessons.load());
    ASSERT_EQ(lessons.results.size(), 9u);
    GetLessonsVideoData videos;
    ASSERT_TRUE(videos.load());
    std::ifstream in(testkit::sourceDir() + "/tools/lesson-video/lessons.json");
    const nlohmann::json made = nlohmann::json::parse(in);
    std::set<std::string> seen;
    for (const auto& lesson : lessons.results) {
        SCOPED_TRACE(lesson->name);
        // insert() reports false for an id already in the set, so no two lessons may share a
        // video.
        EXPECT_TRUE(seen.insert(lesson->video_id).second)
            << "another lesson shows video " << lesson->video_id;
        const auto video = std::find_if(videos.results.begin(), videos.results.end(),
                                        [&](const auto& v) { return v->id == lesson->video_id; });
        ASSERT_NE(video, videos.results.end());
        // The video's id doubles as the number in the file name: id 3 means lesson-3.webm.
        const std::string file = "lesson-" + lesson->video_id + ".webm";
        EXPECT_EQ((*video)->URL, demo->baseUrl() + "videos/" + file);
        // The video the tool made from this lesson's slides, under the lesson's own title.
        const auto slides = std::find_if(made.at("lessons").begin(), made.at("lessons").end(),
                                         [&](const auto& l) { return l.at("file") == file; });
        ASSERT_NE(slides, made.at("lessons").end());
        EXPECT_EQ(slides->at("title"), lesson->name);
        // Headings and lines are joined with line breaks, so an answer has to stand within a
        // single line to be found; one split over two lines does not count.
        std::string shown;
        for (const auto& slide : slides->at("slides")) {
            shown += slide.at("heading").template get<std::string>() + "\n";
            for (const auto& line : slide.at("lines")) shown += line.template get<std::string>() + "\n";
        }
        ASSERT_EQ(lesson->quiz.size(), 5u);
        // Both sides are lowered first, so an answer may start a slide line with a capital and
        // still match.
        for (const Question& q : lesson->quiz)
            EXPECT_NE(lower(shown).find(lower(q.correct)), std::string::npos)
                << "\"" << q.question << "\" is not answered on a slide (" << q.correct << ")";
    }
}

TEST_F(DemoVideos, WithoutAVideoFolderTheAddressesAnswerNotFound) {
    ASSERT_TRUE(signIn());
    GetLessonsVideoData request;
    ASSERT_TRUE(request.load());
    ASSERT_FALSE(request.results.empty());
    // The record names the address even though there is no file behind it; only fetching it
    // answers 404.
    EXPECT_EQ(request.results[0]->URL, demo->baseUrl() + "videos/lesson-1.webm");
    EXPECT_EQ(get(request.results[0]->URL).first, 404);
}

}  // namespace
