// The headless host opening one screen by its title.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Image.h"
#include "support/TempFolder.h"

namespace {

std::string host() {
    return std::string(COINWICK_BINARY_DIR) + "/coinwick_headless";
}

int run(const std::string& command) {
    int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Signed out, with no demo login from the environment and the data kept in the temporary folder.
std::string prefix(const testkit::TempFolder& home) {
    return "env -u COINWICK_DEMO_LOGIN ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + home.path() + " " +
           host();
}

TEST(HeadlessScreen, OpensATitleAndWritesItsPicture) {
    if (!std::filesystem::exists(host()))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder home, out;
    ASSERT_EQ(run(prefix(home) + " --screen \"Parent Bank\" --size 90x160 --out " + out.path() +
                  "shots > /dev/null 2>&1"),
              0);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(out.path() + "shots/frame_000060.png"));
    EXPECT_EQ(shot.getWidth(), 90);
}

TEST(HeadlessScreen, RefusesUnknownTitlesAndTheOneThatOpensNothing) {
    if (!std::filesystem::exists(host()))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder home, out;
    const std::string err = out.path() + "err.txt";
    EXPECT_EQ(run(prefix(home) + " --screen \"Nowhere\" --out " + out.path() + "shots > /dev/null 2> " + err),
              2);
    const std::string text = readAll(err);
    EXPECT_NE(text.find("unknown screen title \"Nowhere\""), std::string::npos);
    EXPECT_NE(text.find("Parent Bank"), std::string::npos) << "the known titles are listed";
    EXPECT_NE(text.find("Connection Lost"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out.path() + "shots")) << "nothing written";

    EXPECT_EQ(
        run(prefix(home) + " --screen \"Account Sync\" --out " + out.path() + "shots > /dev/null 2> " + err),
        2);
    EXPECT_NE(readAll(err).find("opens no screen"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out.path() + "shots"));
}

}  // namespace
