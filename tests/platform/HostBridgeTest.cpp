// The desktop's host services: pictures copied into the pictures folder under a checked name, the
// store page through the browser, e-mail through the desktop's mail opener.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Browser.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/platform/Files.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingBrowser.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

namespace {

TEST(HostBridge, NoneUntilInstalled) {
    // install() hands back the bridge that was there before, and null takes it away. The old one
    // goes back in at the end because the slot is shared by the whole process.
    auto previous = engine::HostBridge::install(nullptr);
    EXPECT_EQ(engine::HostBridge::shared(), nullptr);
    auto bridge = std::make_shared<engine::DesktopHostBridge>();
    engine::HostBridge::install(bridge);
    EXPECT_EQ(engine::HostBridge::shared(), bridge);
    engine::HostBridge::install(previous);
}

TEST(HostBridge, DesktopCopiesAPictureUnderAPlainName) {
    testkit::TestEnvironment env;
    testkit::TempFolder pictures;
    testkit::LogCapture log;
    const std::string source = env.writable() + "capture.png";
    ASSERT_TRUE(env.files()->writeText(source, "PNG bytes"));
    // The test names this folder but does not create it, so the first case passes only if the
    // bridge makes it.
    engine::DesktopHostBridge bridge(pictures.path() + "Coinwick");

    struct Case {
        std::string path, name;
        bool saved;
    };
    // The second to fourth rows fail on the name and the last two on the source. "capture.png"
    // does exist in the writable folder, but a relative path is refused rather than looked up
    // there.
    const Case cases[] = {
        {source, "AnnaSavingsGoalMet2026-12-27.png", true},
        {source, "../escape.png", false},
        {source, "a/b.png", false},
        {source, "", false},
        {env.writable() + "missing.png", "x.png", false},
        {"capture.png", "y.png", false},  // not a full path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bridge.savePictureToPhotos(c.path, c.name), c.saved);
    }
    EXPECT_EQ(env.files()->readText(pictures.path() + "Coinwick/AnnaSavingsGoalMet2026-12-27.png"),
              "PNG bytes");
    // The target folder lies one level below pictures.path(), so "../escape.png" would have landed
    // exactly here.
    EXPECT_FALSE(env.files()->exists(pictures.path() + "escape.png"));
}

TEST(HostBridge, DesktopPicturesFolderFollowsTheEnvironment) {
    const char* oldXdg = std::getenv("XDG_PICTURES_DIR");
    const std::string keep = oldXdg ? oldXdg : "";
    setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
    engine::DesktopHostBridge bridge;
    EXPECT_EQ(bridge.picturesFolder(), "/srv/pics/");
    // The same bridge must now answer differently, so the folder is worked out on each call and
    // not kept from construction. The variable's folder is used as it is; the fallback adds its
    // own subfolder under HOME.
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(bridge.picturesFolder(), std::string(std::getenv("HOME")) + "/Pictures/Coinwick/");
    if (oldXdg)
        setenv("XDG_PICTURES_DIR", keep.c_str(), 1);
}

TEST(HostBridge, DesktopStorePageOpensInTheBrowser) {
    auto browser = std::make_shared<engine::RecordingBrowser>();
    auto previous = engine::Browser::install(browser);
    testkit::LogCapture log;
    engine::DesktopHostBridge bridge;
    EXPECT_TRUE(bridge.openStorePage("https://play.example/store?id=app"));
    EXPECT_FALSE(bridge.openStorePage("market://details?id=app"));
    // The refused market: address must not reach the browser at all, so the recorder holds just
    // the https one.
    EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://play.example/store?id=app"});
    engine::Browser::install(previous);
}

// The mail program opens with the address, subject and body filled, through xdg-email or else
// xdg-open, each given one mailto: argument and no shell.
TEST(HostBridge, DesktopMailOpensTheMailProgram) {
    struct Case {
        const char* what;
        std::vector<std::string> installed;
        std::string recipient;
        bool taken;
        std::string ran;  // the opener that ran, with its arguments
    };
    // Space becomes %20, the line break %0A, '&' %26 and '?' %3F. Left bare, the '&' in the body
    // would start a new mailto field.
    const std::string uri = "mailto:s@example.org?subject=Help%20me&body=Line%201%0ALine%202%20%26%20more%3F";
    // With both openers present xdg-email wins, and only the address inside the angle brackets is
    // passed on. The last two rows have an opener installed, so their refusal comes from the
    // address: a leading '-' could be read as an option, and '?' would add fields.
    const Case cases[] = {
        {"xdg-email", {"xdg-email", "xdg-open"}, "Marlow. Support <s@example.org>", true, "xdg-email " + uri},
        {"xdg-open", {"xdg-open"}, "s@example.org", true, "xdg-open " + uri},
        {"neither", {}, "s@example.org", false, ""},
        {"an option for an address", {"xdg-email"}, "-x@example.org", false, ""},
        {"more URI fields", {"xdg-email"}, "s@example.org?cc=all@example.org", false, ""},
    };
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so neither a program nor a record is left over from the case
        // before.
        testkit::TempFolder bin;
        const std::string record = bin.path() + "ran.txt";
        for (const auto& program : c.installed) {
            const std::string path = bin.path() + program;
            std::FILE* f = std::fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fprintf(f, "#!/bin/sh\nprintf '%%s' \"%s $*\" > '%s'\n", program.c_str(), record.c_str());
            std::fclose(f);
            ::chmod(path.c_str(), 0755);
        }
        // PATH holds nothing but this folder, so the real openers of the machine cannot be found.
        setenv("PATH", bin.path().c_str(), 1);
        testkit::LogCapture log;
        engine::DesktopHostBridge bridge;
        // Without the wait the record could be read before the opener has written it.
        bridge.setWaitForMailer(true);
        const bool taken = bridge.postEmail(c.recipient, "Help me", "Line 1\nLine 2 & more?");
        setenv("PATH", oldPath.c_str(), 1);
        EXPECT_EQ(taken, c.taken);
        // Stays empty when no opener ran, since then there is no record file; that matches the ""
        // of the refused cases.
        std::string ran;
        if (std::FILE* f = std::fopen(record.c_str(), "r")) {
            char buffer[512] = {};
            ran.assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, f));
            std::fclose(f);
        }
        EXPECT_EQ(ran, c.ran);
        if (c.installed.empty())
            EXPECT_TRUE(log.contains("HostBridge: e-mail is not available on this host")) << log.joined();
        EXPECT_FALSE(log.contains("s@example.org"));
    }
}

}  // namespace
