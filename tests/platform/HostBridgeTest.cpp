// The desktop's host services: pictures copied into the pictures folder under a checked name, the
// store page through the browser, e-mail reported as not available.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
    engine::DesktopHostBridge bridge(pictures.path() + "Coinwick");

    struct Case {
        std::string path, name;
        bool saved;
    };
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
    EXPECT_FALSE(env.files()->exists(pictures.path() + "escape.png"));
}

TEST(HostBridge, DesktopPicturesFolderFollowsTheEnvironment) {
    const char* oldXdg = std::getenv("XDG_PICTURES_DIR");
    const std::string keep = oldXdg ? oldXdg : "";
    setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
    engine::DesktopHostBridge bridge;
    EXPECT_EQ(bridge.picturesFolder(), "/srv/pics/");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(bridge.picturesFolder(), std::string(std::getenv("HOME")) + "/Pictures/Coinwick/");
    if (oldXdg)
        setenv("XDG_PICTURES_DIR", keep.c_str(), 1);
}

TEST(HostBridge, DesktopStorePageOpensInTheBrowserAndMailIsNotAvailable) {
    auto browser = std::make_shared<engine::RecordingBrowser>();
    auto previous = engine::Browser::install(browser);
    testkit::LogCapture log;
    engine::DesktopHostBridge bridge;
    EXPECT_TRUE(bridge.openStorePage("https://play.example/store?id=app"));
    EXPECT_FALSE(bridge.openStorePage("market://details?id=app"));
    EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://play.example/store?id=app"});
    EXPECT_FALSE(bridge.postEmail("Marlow. Support <s@example.org>", "Help", "Body"));
    EXPECT_TRUE(log.contains("HostBridge: e-mail is not available on this host"));
    EXPECT_FALSE(log.contains("s@example.org"));
    engine::Browser::install(previous);
}

}  // namespace
