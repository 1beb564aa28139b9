/*
 * Checks which addresses may be opened and how they reach the program that opens them.
 * RecordingBrowser notes accepted addresses without starting anything, while XdgBrowser runs an
 * opener program, here a small script that writes down its arguments.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/platform/Browser.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/platform/XdgBrowser.h"
#include "support/TempFolder.h"

TEST(BrowserTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://coinwick.example/docs/Terms/?cu=true&owid=79", true},
        {"http://coinwick.example", true},
        {"HTTPS://Coinwick.Example/a", true},
        {"market://details?id=com.coinwick", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://host/a b", false},
        {"https://host/\nsecond", false},
        {"", false},
        {"--help", false},
    };
    engine::RecordingBrowser browser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(browser.openUrl(c.url), c.opens);
        EXPECT_EQ(engine::Browser::isOpenableUrl(c.url), c.opens);
    }
    // Only the first three cases are accepted, and a refused address leaves no entry.
    EXPECT_EQ(browser.opened().size(), 3u);
}

TEST(BrowserTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    testkit::TempFolder folder;
    std::string out = folder.path() + "args.txt";
    std::string marker = folder.path() + "pwned";
    std::string script =
        folder.write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + "'\n");
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);

    // Waiting for the script to exit means its output file is complete before it is read.
    engine::XdgBrowser browser(script, /*waitForExit=*/true);
    // Holds characters that a shell would expand or split at; the script must report one argument,
    // unchanged.
    std::string url = "https://example.com/?a=1&b=$(touch%20" + marker + ");touch${IFS}" + marker + "`id`";
    ASSERT_TRUE(browser.openUrl(url));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    struct stat st;
    // The marker file would exist if a command inside the address had run.
    EXPECT_NE(stat(marker.c_str(), &st), 0);
}

TEST(BrowserTest, MissingOpenerFailsCleanly) {
    engine::XdgBrowser browser("/nonexistent/xdg-open-nowhere", true);
    EXPECT_FALSE(browser.openUrl("https://example.com"));
}
