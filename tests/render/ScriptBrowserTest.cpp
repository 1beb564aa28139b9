// A scripted walk's browser: the address the app opens becomes one line for the script's driver, and no
// browser starts on the machine running the walk; the address check still refuses what it always did.
#include <gtest/gtest.h>

#include "host/headless/ScriptBrowser.h"

namespace {

TEST(ScriptBrowser, WritesTheOpenedAddressAndStartsNothing) {
    ScriptBrowser browser;
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c :
         {Case{"https://127.0.0.1:4443/pdf/?k=1-abc", true}, Case{"http://example.com/", true},
          Case{"file:///etc/passwd", false}, Case{"https://exa mple.com/", false}}) {
        testing::internal::CaptureStdout();
        const bool opened = browser.openUrl(c.url);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(opened, c.opened) << c.url;
        EXPECT_EQ(out, c.opened ? "Browser: " + std::string(c.url) + "\n" : "") << c.url;
    }
}

}  // namespace
