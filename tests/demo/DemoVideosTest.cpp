// The demo service's lesson videos: the records name the files on the running service with their real
// lengths, the files come over its https, and nothing outside the video folder is served from it.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <fstream>
#include <string>

#include "api/GetLessonsVideoData.h"
#include "api/LessonVideoData.h"
#include "demo/DemoFixture.h"

namespace {

class DemoVideos : public demotest::DemoFixture {};

TEST_F(DemoVideos, RecordsNameTheServedFilesWithTheirRealLengths) {
    videoDir = testkit::binaryDir() + "/lesson-videos";
    restartDemo();
    ASSERT_TRUE(signIn());
    GetLessonsVideoData request;
    ASSERT_TRUE(request.load());
    ASSERT_EQ(request.results.size(), 3u);
    std::ifstream index(videoDir + "/videos.json");
    const std::string lengths((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i < 3; ++i) {
        const auto& v = *request.results[i];
        const std::string name = "lesson-" + std::to_string(i + 1) + ".webm";
        SCOPED_TRACE(name);
        EXPECT_EQ(v.URL, demo->baseUrl() + "videos/" + name);
        // videos.json holds "name": seconds; the record gives the same length.
        const size_t at = lengths.find("\"" + name + "\"");
        ASSERT_NE(at, std::string::npos);
        const double seconds = std::atof(lengths.c_str() + lengths.find(':', at) + 1);
        EXPECT_NEAR(std::atof(v.duration.c_str()), seconds, 0.01);
        EXPECT_GE(seconds, 30);
        EXPECT_LE(seconds, 60);
        auto [status, body] = get(v.URL);
        EXPECT_EQ(status, 200);
        std::ifstream file(videoDir + "/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(body.size(), bytes.size());
        EXPECT_TRUE(body == bytes);
        EXPECT_GT(bytes.size(), 100u * 1024) << "a real video";
        EXPECT_LT(bytes.size(), 2u * 1024 * 1024);
    }
    for (const char* path :
         {"videos/../demo.db", "videos/%2e%2e/demo.db", "videos/videos.json", "videos/.videos.stamp",
          "videos/", "videos/lesson-9.webm", "videos/a/lesson-1.webm"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(get(demo->baseUrl() + path).first, 404);
    }
}

TEST_F(DemoVideos, WithoutAVideoFolderTheAddressesAnswerNotFound) {
    ASSERT_TRUE(signIn());
    GetLessonsVideoData request;
    ASSERT_TRUE(request.load());
    ASSERT_FALSE(request.results.empty());
    EXPECT_EQ(request.results[0]->URL, demo->baseUrl() + "videos/lesson-1.webm");
    EXPECT_EQ(get(request.results[0]->URL).first, 404);
}

}  // namespace
