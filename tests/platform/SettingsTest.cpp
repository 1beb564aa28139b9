#include <gtest/gtest.h>

#include <sqlite3.h>

#include <thread>
#include <vector>

#include "engine/platform/RecordingSettings.h"
#include "engine/platform/SqliteSettings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

namespace {

TEST(Settings, DefaultsWhenAbsentAndKindsReadAcross) {
    engine::MemorySettings s;
    EXPECT_TRUE(s.getBool("missing", true));
    EXPECT_EQ(s.getInt("missing", 7), 7);
    EXPECT_EQ(s.getString("missing", "dflt"), "dflt");

    s.setBool("b", true);
    s.setInt("i", -42);
    s.setString("s", "text");
    EXPECT_TRUE(s.getBool("b"));
    EXPECT_EQ(s.getInt("b"), 1);
    EXPECT_EQ(s.getInt("i"), -42);
    EXPECT_EQ(s.getString("i"), "-42");
    EXPECT_EQ(s.getInt("s", 5), 5);  // not a number: the default
    EXPECT_TRUE(s.getBool("s", true));
    s.remove("b");
    EXPECT_FALSE(s.contains("b"));
}

TEST(Settings, FlushedValuesSurviveAReopenAndUnflushedOnesDoNot) {
    testkit::TestEnvironment env;
    auto s = engine::Settings::shared();
    s->setString("_cw_login_", std::string("{\n\t\"email\": \"a@b\"\n}\0tail", 25));
    s->setInt("SMHighScore", 1200);
    s->setBool("Ostrander-FCUCWCK_Sound", false);
    ASSERT_TRUE(s->flush());
    s->setString("unflushed", "lost");
    s->remove("SMHighScore");  // not flushed either

    env.reopenStores();
    auto r = engine::Settings::shared();
    ASSERT_NE(r, s);
    EXPECT_EQ(r->getString("_cw_login_"), std::string("{\n\t\"email\": \"a@b\"\n}\0tail", 25));
    EXPECT_EQ(r->getInt("SMHighScore"), 1200);
    EXPECT_FALSE(r->getBool("Ostrander-FCUCWCK_Sound", true));
    EXPECT_FALSE(r->contains("unflushed"));

    r->remove("SMHighScore");
    ASSERT_TRUE(r->flush());
    env.reopenStores(false);
    EXPECT_FALSE(engine::Settings::shared()->contains("SMHighScore"));
}

TEST(Settings, ConcurrentWritersLoseNothing) {
    testkit::TestEnvironment env;
    auto s = engine::Settings::shared();
    constexpr int kPerThread = 300;
    auto writer = [&](const std::string& prefix) {
        for (int i = 0; i < kPerThread; ++i) {
            s->setInt(prefix + std::to_string(i), i);
            if (i % 50 == 0)
                s->flush();
            (void)s->getInt(prefix + "0");
        }
        s->flush();
    };
    std::thread a(writer, "engine"), b(writer, "worker");
    a.join();
    b.join();
    env.reopenStores();
    auto r = engine::Settings::shared();
    for (int i = 0; i < kPerThread; ++i) {
        ASSERT_EQ(r->getInt("engine" + std::to_string(i), -1), i);
        ASSERT_EQ(r->getInt("worker" + std::to_string(i), -1), i);
    }
}

TEST(Settings, CorruptDatabaseIsReplacedByAFreshOne) {
    testkit::TempFolder tmp;
    testkit::LogCapture capture;
    std::string path = tmp.write("settings.db", std::string(4096, '\x5a'));
    {
        engine::SqliteSettings s(path);
        EXPECT_TRUE(s.isOpen());
        EXPECT_EQ(s.getString("anything", "d"), "d");
        s.setString("k", "v");
        EXPECT_TRUE(s.flush());
    }
    EXPECT_TRUE(capture.contains("cannot be read"));
    engine::SqliteSettings again(path);
    EXPECT_EQ(again.getString("k"), "v");
}

TEST(Settings, UnopenableDatabaseKeepsWorkingInMemory) {
    testkit::TempFolder tmp;
    testkit::LogCapture capture;
    engine::SqliteSettings s(tmp.path() + "no/such/folder/settings.db");
    EXPECT_FALSE(s.isOpen());
    s.setInt("n", 3);
    EXPECT_EQ(s.getInt("n"), 3);
    EXPECT_FALSE(s.flush());
}

TEST(Settings, RecordingFakeRecordsWritesAndFlushesInOrder) {
    engine::RecordingSettings s;
    s.setBool("TipShown12", true);
    s.setInt("n", 2);
    s.remove("n");
    s.flush();
    EXPECT_EQ(s.events(), (std::vector<std::string>{"set TipShown12=true", "set n=2", "remove n", "flush"}));
    EXPECT_EQ(s.flushCount(), 1);
    EXPECT_TRUE(s.getBool("TipShown12"));
}

}  // namespace
