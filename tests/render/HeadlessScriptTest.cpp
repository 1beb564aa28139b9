// The headless host playing a script: a good one runs from standard input and writes its pictures; an
// unmet check stops it with 1 and one line naming the script's line and what was shown; a bad script
// or a missing file stops it with 2 before anything runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Image.h"
#include "host/common/WindowFit.h"
#include "support/TempFolder.h"

namespace {

class HeadlessScript : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(host()))
            GTEST_SKIP() << "coinwick_headless is not built";
    }
    static std::string host() { return testkit::binaryDir() + "/coinwick_headless"; }

    // Runs the host on `screen` (the sign-in screen unless told), signed out, with `args`; the exit
    // status, with standard error kept in `err`.
    int run(const std::string& args, const std::string& screen = "Unlock") {
        const std::string errPath = home.path() + "stderr.txt";
        const std::string command =
            "env -u COINWICK_DEMO_LOGIN ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + home.path() + " " +
            host() + " --screen " + screen + " --out " + out + " " + args + " > /dev/null 2> " + errPath;
        const int rc = std::system(command.c_str());
        std::ifstream in(errPath);
        std::stringstream text;
        text << in.rdbuf();
        err = text.str();
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    // The host's own lines of standard error.
    std::string hostLines() const {
        std::string lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("coinwick_headless: ", 0) == 0)
                lines += line + "\n";
        return lines;
    }

    testkit::TempFolder home;
    const std::string out = home.path() + "shots/";
    std::string err;
};

TEST_F(HeadlessScript, PlaysAScriptFromStandardInputAndWritesItsPictures) {
    const std::string script = home.write("ok.txt",
                                          "# the sign-in screen\nuntil-screen Unlock 10\n"
                                          "tap-text Email\ntype someone@example.com\n"
                                          "expect-text someone@example.com\nshot signin\n");
    EXPECT_EQ(run("--script - < " + script), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(out + "signin.png"));
}

TEST_F(HeadlessScript, AnUnmetCheckStopsWithOneLineNamingTheLineAndTheScreen) {
    const std::string script =
        home.write("unmet.txt", "until-screen Unlock 10\nexpect-text Nowhere\nshot late\n");
    EXPECT_EQ(run("--script " + script), 1);
    const std::string lines = hostLines();
    EXPECT_EQ(lines.rfind("coinwick_headless: script line 2: expect-text \"Nowhere\": not on screen; screen "
                          "\"Unlock\" shows \"Unlock\", ",
                          0),
              0u)
        << lines;
    EXPECT_NE(lines.find("\"Log In\""), std::string::npos) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_FALSE(std::filesystem::exists(out + "late.png"));
}

TEST_F(HeadlessScript, ABadScriptOrAMissingFileRunsNothing) {
    const struct {
        const char* script;  // null: no such file
        const char* error;
    } cases[] = {
        {"shot first\nswipe 1 2\n", "coinwick_headless: script line 2: unknown command \"swipe\"\n"},
        {"shot first\nwait 1s\n", "coinwick_headless: script line 2: malformed number \"1s\"\n"},
        {nullptr, "coinwick_headless: cannot read the script \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string path = c.script ? home.write("bad.txt", c.script) : home.path() + "none.txt";
        EXPECT_EQ(run("--script " + path), 2);
        EXPECT_EQ(hostLines().rfind(c.error, 0), 0u) << err;
        EXPECT_FALSE(std::filesystem::exists(out + "first.png"));
    }
}

// The sign-up form is taller than the window: its last button shows only once a finger scrolls the
// form, and a drag that lands on a field scrolls it rather than opening the keyboard.
TEST_F(HeadlessScript, ADragScrollsTheRegisterFormUntilItsLastButtonCanBeTapped) {
    const std::string start = "until-screen Register 10\nwait 1\n";
    const std::string unscrolled = home.write("unscrolled.txt", start + "expect-text Create my account\n");
    EXPECT_EQ(run("--script " + unscrolled, "Register"), 1) << err;

    const std::string scrolled =
        home.write("scrolled.txt", start +
                                       "drag 270 790 270 190 0.5\nwait 1\n"
                                       "tap-text Create my account\nshot scrolled\n");
    EXPECT_EQ(run("--script " + scrolled, "Register"), 0) << hostLines();
    EXPECT_TRUE(std::filesystem::exists(out + "scrolled.png"));

    const std::string typed = home.write("typed.txt", start + "drag 270 790 270 190 0.5\ntype x\n");
    EXPECT_EQ(run("--script " + typed, "Register"), 1);
    EXPECT_NE(hostLines().find("type \"x\": no field is being edited"), std::string::npos) << hostLines();
}

// The back key through the headless host's own input (the window host's key events): with a field
// being edited it hides the keyboard and nothing else, the half-filled form kept; then it goes back.
TEST_F(HeadlessScript, TheBackKeyWhileTypingOnlyHidesTheKeyboard) {
    const std::string script =
        home.write("back.txt",
                   "until-screen Unlock 10\ntap-text Sign up\nuntil-screen Register 10\n"
                   "wait 1\ntap-text First name\ntype Maya\nkey back\nwait 1\n"
                   "expect-screen Register\nexpect-text Maya\n"
                   "key back\nuntil-screen Unlock 10\n");
    EXPECT_EQ(run("--script " + script), 0) << hostLines();
    const std::string typing = home.write("typing.txt",
                                          "until-screen Unlock 10\ntap-text Email\ntype a@b.c\nkey back\n"
                                          "type more\n");
    EXPECT_EQ(run("--script " + typing), 1);
    EXPECT_NE(hostLines().find("type \"more\": no field is being edited"), std::string::npos) << hostLines();
}

// A landscape window shows the portrait layout whole and centred between black bars, at the window's
// height, and a script's taps land where that layout shows.
TEST_F(HeadlessScript, ALandscapeWindowShowsThePortraitLayoutCentred) {
    const std::string script = home.write("wide.txt",
                                          "until-screen Unlock 10\nwait 1\nshot wide\ntap-text Sign up\n"
                                          "until-screen Register 10\n");
    ASSERT_EQ(run("--size 1280x720 --script " + script), 0) << hostLines();
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(out + "wide.png"));
    ASSERT_EQ(picture.getWidth(), 1280);
    ASSERT_EQ(picture.getHeight(), 720);
    const engine::Size design = WindowFit::designFor(1280, 720);
    EXPECT_EQ(design, engine::Size(405, 720));
    const auto at = WindowFit::place(design, 1280, 720);
    EXPECT_FLOAT_EQ(at.scale, 1.f);
    const auto black = [&](int x, int y) {
        const auto c = picture.getPixel(x, y);
        return c.r == 0 && c.g == 0 && c.b == 0;
    };
    for (int y : {10, 360, 710}) {
        EXPECT_TRUE(black(int(at.x) - 5, y)) << y;
        EXPECT_TRUE(black(int(at.x + design.width) + 5, y)) << y;
        EXPECT_FALSE(black(640, y)) << y;
    }
    // A window of the phone's own shape, or a taller one, is the layout's box itself.
    for (const engine::Size window :
         {engine::Size(540, 960), engine::Size(1080, 1920), engine::Size(500, 1100)})
        EXPECT_EQ(WindowFit::designFor(int(window.width), int(window.height)), window);
}

}  // namespace
