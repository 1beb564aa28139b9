/*
 * Checks engine::Files against a real file system: joining names, finding assets, reading and
 * writing, and taking default folders from the environment. Several tests build a temporary folder
 * and hand it over either through the constructor or through an environment variable set before
 * the object is built. Variables and the shared instance belong to the whole process, so a test
 * that changes one puts the old value back at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/platform/Files.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

namespace {

TEST(Files, SafeJoinRefusesNamesThatLeaveTheFolder) {
    testkit::LogCapture capture;
    struct Case {
        std::string name;
        bool accepted;
    };
    // A single bare name passes, even with a leading dot or a '?'. Empty names, "." and "..",
    // either kind of slash and an embedded NUL are refused. The NUL case gives its length, 3,
    // because a plain literal would end after the "a".
    const Case cases[] = {
        {"badge.jpg", true},
        {"avatar.png?v=2", true},
        {".png", true},
        {"..png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"..\\x", false},
        {"x/", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        std::string joined = engine::Files::safeJoin("/data/app", c.name);
        if (c.accepted) {
            EXPECT_EQ(joined, "/data/app/" + c.name) << c.name;
        } else {
            EXPECT_EQ(joined, "") << c.name;
        }
    }
    EXPECT_TRUE(capture.contains("refused the file name"));
}

TEST(Files, ResolvesAssetsThroughSearchPathsInOrder) {
    testkit::TempFolder tmp;
    tmp.write("first/only-first.json", "1");
    tmp.write("first/both.json", "first");
    tmp.write("second/both.json", "second");
    tmp.write("second/only-second.json", "2");
    // The second path is given without a trailing slash, yet lookups in it must work. Order
    // matters too: both.json exists in both folders and the first one wins.
    engine::Files files({tmp.sub("first"), tmp.path() + "second"}, tmp.sub("w"));

    EXPECT_EQ(files.fullPathFor("both.json"), tmp.path() + "first/both.json");
    EXPECT_EQ(files.readText("both.json"), "first");
    EXPECT_EQ(files.readText("only-second.json"), "2");
    EXPECT_EQ(files.fullPathFor("missing.json"), "");
    // A missing file reads as empty text, just as an empty file does, so exists() is what tells
    // them apart.
    EXPECT_EQ(files.readText("missing.json"), "");
    // A folder is not a file.
    tmp.sub("first/dir.json", true);
    EXPECT_FALSE(files.exists("dir.json"));
    // Absolute paths are taken as they are.
    EXPECT_EQ(files.readText(tmp.path() + "second/both.json"), "second");
}

TEST(Files, ReadsBytesWholeAndWritesAtomically) {
    testkit::TempFolder tmp;
    engine::Files files({}, tmp.path() + "w");
    std::string writable = files.writablePath();
    ASSERT_EQ(writable, tmp.path() + "w/");
    struct stat st {};
    ASSERT_EQ(::stat(writable.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::string bytes("a\0b\xff\0", 5);
    std::string path = writable + "blob.bin";
    ASSERT_TRUE(files.writeText(path, bytes));
    auto read = files.readBytes(path);
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    EXPECT_TRUE(files.existsNotEmpty(path));

    // Writing empty text leaves a file of zero length; it does not remove the old one.
    ASSERT_TRUE(files.writeText(path, ""));
    EXPECT_TRUE(files.exists(path));
    EXPECT_FALSE(files.existsNotEmpty(path));

    EXPECT_TRUE(files.remove(path));
    EXPECT_FALSE(files.exists(path));
    EXPECT_TRUE(files.remove(path));  // already gone
    EXPECT_FALSE(files.writeText(writable + "no/such/folder/x", "x"));
}

TEST(Files, DefaultWritableFolderFollowsXdgDataHome) {
    testkit::TempFolder tmp;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards "old" serves only
    // to tell set from unset.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (tmp.path() + "xdg").c_str(), 1);
    engine::Files files;
    EXPECT_EQ(files.writablePath(), tmp.path() + "xdg/coinwick/");
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST(Files, TestEnvironmentInstallsAndRestoresTheSharedInstance) {
    auto before = engine::Files::shared();
    {
        testkit::TestEnvironment env;
        EXPECT_NE(engine::Files::shared(), before);
        env.writeAsset("cacert.der", "x");
        EXPECT_EQ(engine::Files::shared()->fullPathFor("cacert.der"), env.assets() + "cacert.der");
        EXPECT_EQ(engine::Files::shared()->writablePath(), env.writable());
    }
    EXPECT_EQ(engine::Files::shared(), before);
}

}  // namespace

namespace {

TEST(Files, DefaultSearchPathsComeFromCoinwickAssetsInOrder) {
    testkit::TempFolder tmp;
    const char* old = std::getenv("COINWICK_ASSETS");
    std::string saved = old ? old : "";
    ::setenv("COINWICK_ASSETS", (tmp.path() + "generated::" + tmp.path() + "source/").c_str(), 1);
    engine::Files files;
    auto paths = files.searchPaths();
    // The empty entry between the two colons gives no path, and "generated" gains its slash while
    // "source/" keeps just one. Further default paths may follow, hence "at least".
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], tmp.path() + "generated/");
    EXPECT_EQ(paths[1], tmp.path() + "source/");
    if (old) {
        ::setenv("COINWICK_ASSETS", saved.c_str(), 1);
    } else {
        ::unsetenv("COINWICK_ASSETS");
    }
}

}  // namespace
