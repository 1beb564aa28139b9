// The headless host types as a person does: one key a character, so a field that reacts to each change
// sees the same steps as under a keyboard. The sign-up form's birth-date box puts in its slashes as the
// digits come; typed all at once it would keep "5151985".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/CheckoutDirs.h"
#include "support/TempFolder.h"

namespace {

TEST(HeadlessTyping, EachCharacterArrivesAsItsOwnKey) {
    const std::string host = testkit::binaryDir() + "/coinwick_headless";
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "the headless host is not built";
    testkit::TempFolder home("coinwick-typing");
    // Signed out, the form needs no service; it is shorter without the service's credit unions, and its
    // birth-date box takes typing once the form is dragged up.
    const std::string script = home.write("typing.txt",
                                          "until-screen Register 30\n"
                                          "drag 270 800 270 300 1\n"
                                          "wait 1\n"
                                          "tap-text Birth Date MM/DD/YYYY\n"
                                          "type 5151985\n"
                                          "expect-text 05/15/1985\n");
    const std::string log = home.path() + "host.log";
    const std::string command =
        "env -u COINWICK_API_URL -u COINWICK_SERVER_URL -u COINWICK_DEMO_LOGIN -u COINWICK_ASSETS "
        "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" +
        home.path() + " " + host + " --screen Register --script " + script + " --out " +
        home.sub("out", true) + " > " + log + " 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string output = text.str();
    const size_t at = output.rfind("coinwick_headless: ");
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0)
        << (at == std::string::npos ? output.substr(output.size() > 2000 ? output.size() - 2000 : 0)
                                    : output.substr(at, output.find('\n', at) - at));
}

}  // namespace
