// The headless host opening one screen by its title.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/MD5.h"
#include "engine/platform/Image.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "support/TestService.h"

namespace {

// Runs the built host binary through the shell, one process per run, and judges it from outside by
// exit code, standard error, the pictures it writes and the requests it makes. Each test first
// skips if the binary is absent, then builds a command line that keeps the host's data in a
// temporary folder. The last test also answers the host's requests from a loopback service, whose
// replies have to be set before the host starts.
std::string host() {
    return testkit::binaryDir() + "/coinwick_headless";
}

// Unpacks the wait status that std::system returns, so exit code 2 reads as 2. A shell that did
// not exit normally gives -1, which matches no code expected here.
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
    // `env -u` drops the variable for the host alone. Callers append their options with a leading
    // space, and `home` must outlive the run.
    return "env -u COINWICK_DEMO_LOGIN ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + home.path() + " " +
           host();
}

TEST(HeadlessScreen, OpensATitleAndWritesItsPicture) {
    if (!std::filesystem::exists(host()))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder home, out;
    // The title holds a space, so it is quoted for the shell to pass it as one argument.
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
    // Kept beside "shots", not in it, so that folder's absence still shows that the host wrote
    // nothing.
    const std::string err = out.path() + "err.txt";
    EXPECT_EQ(run(prefix(home) + " --screen \"Nowhere\" --out " + out.path() + "shots > /dev/null 2> " + err),
              2);
    const std::string text = readAll(err);
    EXPECT_NE(text.find("unknown screen title \"Nowhere\""), std::string::npos);
    EXPECT_NE(text.find("Parent Bank"), std::string::npos) << "the known titles are listed";
    EXPECT_NE(text.find("Connection Lost"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out.path() + "shots")) << "nothing written";

    // The `2>` truncates the file, so the next read sees this run's message alone.
    EXPECT_EQ(
        run(prefix(home) + " --screen \"Account Sync\" --out " + out.path() + "shots > /dev/null 2> " + err),
        2);
    EXPECT_NE(readAll(err).find("opens no screen"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out.path() + "shots"));
}

TEST(HeadlessScreen, SignsInFirstAndMakesTheFirstChildCurrentForAChildScreen) {
    if (!std::filesystem::exists(host()))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TestEnvironment env;  // its assets hold the loopback service's CA as "cacert.der"
    testkit::TestService service;
    env.writeAsset("cacert.der", testkit::TestService::caDer());
    service.on("login", R"({"status":"success","email":"pat@example.com","userid":"42","token":"t1"})");
    // Two children, so the playerid "7" expected below shows that the first was chosen, not the
    // second.
    service.on("gethome",
               R"({"status":"success","data":[{"players":[{"id":"7","playername":"Ada","hidden":"False"},)"
               R"({"id":"9","playername":"Ben","hidden":"False"}]}]})");
    // What the child's hub and the bank load on the way in: an empty home and an empty register.
    service.on("getplayerhome", R"({"status":"success","data":[{}]})");
    service.on("gettransactions", R"({"status":"success","data":[]})");
    testkit::TempFolder out;
    const std::string command =
        "env -u COINWICK_DEMO_LOGIN ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + env.writable() +
        " COINWICK_ASSETS=" + env.assets() + " COINWICK_API_URL=" + service.url() + " " + host() +
        " --screen Bank --sign-in pat@example.com:Secret123 --seconds 2 --out " + out.path() +
        " > /dev/null 2>&1";
    ASSERT_EQ(run(command), 0);
    // Stops here if no login came, as the lines below read the last one.
    ASSERT_EQ(service.count("login"), 1u);
    EXPECT_EQ(service.last("login").field("email"), "pat@example.com");
    EXPECT_EQ(service.last("login").field("password"), md5("Secret123")) << "only the digest leaves";
    EXPECT_EQ(service.count("gethome"), 1u);
    // The switch to the child's bank page logs the navigation with the current child.
    ASSERT_GE(service.count("addownerlog"), 1u);
    EXPECT_EQ(service.last("addownerlog").field("description"), "Bank");
    EXPECT_EQ(service.last("addownerlog").field("playerid"), "7");
    // Two seconds end at frame 120, which is 60 frames a second.
    EXPECT_TRUE(std::filesystem::exists(out.path() + "frame_000120.png"));
}

}  // namespace
