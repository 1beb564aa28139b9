/*
 * Exercises the settings stores, mainly the SQLite one, through ordinary use and through files
 * that are locked, damaged, unwritable or out of space. Most cases write through one store, flush
 * and close it, then open another on the same path to see what reached the disk. Changes live in
 * memory until a flush succeeds, and the tests tell apart files that must be left in place
 * (locked, read-only, on a full disk) from those moved to a ".corrupt" name. A log capture is made
 * before the store it watches, so that messages from opening are counted too.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/RecordingSettings.h"
#include "engine/platform/SqliteSettings.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"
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
    // A stored true reads as the number 1, and below the number -42 reads as its decimal text.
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
    // The length 25 takes in the 24 characters and the literal's own closing zero, so the value
    // holds one zero byte in the middle and one at its end.
    s->setString("_cw_login_", std::string("{\n\t\"email\": \"a@b\"\n}\0tail", 25));
    s->setInt("SMHighScore", 1200);
    s->setBool("Ostrander-FCUCWCK_Sound", false);
    ASSERT_TRUE(s->flush());
    s->setString("unflushed", "lost");
    s->remove("SMHighScore");  // not flushed either

    env.reopenStores();
    auto r = engine::Settings::shared();
    // A different object shows that the values below do not come from the first store's memory.
    ASSERT_NE(r, s);
    EXPECT_EQ(r->getString("_cw_login_"), std::string("{\n\t\"email\": \"a@b\"\n}\0tail", 25));
    // The removal was not flushed, so the value of the last successful flush is back.
    EXPECT_EQ(r->getInt("SMHighScore"), 1200);
    // The default is the opposite of the stored value, so false can only come from the database.
    EXPECT_FALSE(r->getBool("Ostrander-FCUCWCK_Sound", true));
    EXPECT_FALSE(r->contains("unflushed"));

    r->remove("SMHighScore");
    ASSERT_TRUE(r->flush());
    env.reopenStores(false);
    EXPECT_FALSE(engine::Settings::shared()->contains("SMHighScore"));
}

// Two threads write 300 keys each under their own prefixes and flush in between, at 0, 50 and so
// on up to 250. One thread's flush therefore overlaps the other's writes, and a change that
// arrives during a flush must still be written by a later one.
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
        // A last flush after the loop covers the keys written since i = 250.
        s->flush();
    };
    std::thread a(writer, "engine"), b(writer, "worker");
    a.join();
    b.join();
    env.reopenStores();
    auto r = engine::Settings::shared();
    for (int i = 0; i < kPerThread; ++i) {
        // -1 is not among the written values, so a lost key fails even for i = 0, which a default
        // of 0 would hide.
        ASSERT_EQ(r->getInt("engine" + std::to_string(i), -1), i);
        ASSERT_EQ(r->getInt("worker" + std::to_string(i), -1), i);
    }
}

TEST(Settings, CorruptDatabaseIsReplacedByAFreshOne) {
    testkit::TempFolder tmp;
    testkit::LogCapture capture;
    // A block of one repeated byte lacks the header that a SQLite file starts with.
    std::string path = tmp.write("settings.db", std::string(4096, '\x5a'));
    {
        engine::SqliteSettings s(path);
        EXPECT_TRUE(s.isOpen());
        EXPECT_EQ(s.getString("anything", "d"), "d");
        s.setString("k", "v");
        EXPECT_TRUE(s.flush());
    }
    EXPECT_TRUE(capture.contains("cannot be read"));
    // A second store proves that the replacement is a real file on disk and not just a fallback in
    // memory.
    engine::SqliteSettings again(path);
    EXPECT_EQ(again.getString("k"), "v");
}

TEST(Settings, UnopenableDatabaseKeepsWorkingInMemoryAndSaysSoOnce) {
    testkit::TempFolder tmp;
    testkit::LogCapture capture;
    // SQLite creates a missing file but not the folders above it, so opening fails here.
    engine::SqliteSettings s(tmp.path() + "no/such/folder/settings.db");
    EXPECT_FALSE(s.isOpen());
    s.setInt("n", 3);
    EXPECT_EQ(s.getInt("n"), 3);
    for (int i = 0; i < 5; ++i) {
        s.setInt("n", 3 + i);
        EXPECT_FALSE(s.flush());
    }
    // The last round set 3 + 4.
    EXPECT_EQ(s.getInt("n"), 7);
    // One line covers the failed opening and all five failed flushes.
    EXPECT_EQ(capture.lines().size(), 1u) << capture.joined();
}

// A store this process may read but not write: its values are read, its changes live in memory, and the
// problem is logged once however often the app flushes. The checks run in a child without the right to
// write (as nobody when the tests run as root, whom no permission stops).
TEST(Settings, AStoreThatCanBeReadButNotWrittenIsReadAndSaysSoOnce) {
    // The two modes close different ways of writing: without write access to the folder no file
    // can be created beside the database, and without write access to the file its own pages
    // cannot change.
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
    };
    const std::vector<Case> cases = {
        {"a read-only folder owned by another user", 0555, 0444},
        {"a read-only file in a writable folder", 0777, 0444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TempFolder tmp;
        // A folder of its own, because its mode is changed while the one around it must stay open
        // to the user the child becomes.
        const std::string folder = tmp.path() + "store";
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        ::chmod(tmp.path().c_str(), 0755);
        const std::string path = folder + "/settings.db";
        {
            engine::SqliteSettings s(path);
            s.setString("login", "ann");
            ASSERT_TRUE(s.flush());
        }
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: once the user is no longer root, the process may not change
            // its group. 9 marks a child that could not give up its rights, apart from the results
            // 1 to 4.
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(9);
            testkit::LogCapture capture;
            engine::SqliteSettings s(path);
            if (s.getString("login") != "ann")
                ::_exit(1);
            s.setString("login", "bob");
            for (int i = 0; i < 5; ++i) {
                if (s.flush())
                    ::_exit(2);
            }
            if (s.getString("login") != "bob")
                ::_exit(3);
            ::_exit(capture.lines().size() == 1 ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::chmod(folder.c_str(), 0755);
        ::chmod(path.c_str(), 0644);
        // The modes are put back before this check can leave the test, so the folder can be
        // emptied even after a failure.
        ASSERT_TRUE(WIFEXITED(status));
        // 1: not read; 2: a flush said it wrote; 3: the change was lost in memory; 4: not logged just once.
        EXPECT_EQ(WEXITSTATUS(status), 0);
        engine::SqliteSettings after(path);
        EXPECT_EQ(after.getString("login"), "ann") << "nothing was written";
    }
}

// Something that is not a database file where the store belongs (a folder, a pipe) is moved aside once,
// and a fresh database keeps what is saved across a restart.
TEST(Settings, SomethingNotADatabaseFileInItsPlaceIsMovedAsideOnce) {
    struct Case {
        const char* what;
        // Puts the wrong kind of thing at the path before the store opens it.
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }},
        {"a folder with a file in it",
         [](const std::string& p) {
             ::mkdir(p.c_str(), 0700);
             // A folder with contents cannot be removed by a plain rmdir, so this case needs it to
             // be moved as a whole.
             std::ofstream(p + "/inside") << "x";
         }},
        {"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TempFolder tmp;
        const std::string path = tmp.path() + "settings.db";
        c.make(path);
        testkit::LogCapture capture;
        {
            engine::SqliteSettings s(path);
            EXPECT_TRUE(s.isOpen());
            s.setString("signin", "ann");
            EXPECT_TRUE(s.flush());
            // A second change and flush show that the fresh database goes on working and that
            // nothing is moved again.
            s.setInt("tips", 2);
            EXPECT_TRUE(s.flush());
        }
        int reports = 0;
        for (const std::string& line : capture.lines())
            reports += line.find("moved aside") != std::string::npos;
        EXPECT_EQ(reports, 1) << capture.joined();
        struct stat st {};
        ASSERT_EQ(::stat((path + ".corrupt").c_str(), &st), 0);
        // Still not a regular file, so what lies under the new name is the thing that was in the
        // way and not a copy of a database.
        EXPECT_FALSE(S_ISREG(st.st_mode));
        engine::SqliteSettings again(path);
        EXPECT_EQ(again.getString("signin"), "ann");
        EXPECT_EQ(again.getInt("tips"), 2);
    }
}

TEST(Settings, RecordingFakeRecordsWritesAndFlushesInOrder) {
    engine::RecordingSettings s;
    s.setBool("TipShown12", true);
    s.setInt("n", 2);
    s.remove("n");
    s.flush();
    EXPECT_EQ(s.events(), (std::vector<std::string>{"set TipShown12=true", "set n=2", "remove n", "flush"}));
    EXPECT_EQ(s.flushCount(), 1);
    // The fake also stores what it records, so code under test can read its own writes back.
    EXPECT_TRUE(s.getBool("TipShown12"));
}

// Any failure of stat counts as absent.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A failed stat gives 0xffff, which no masked mode can equal.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xffff;
}

// Another connection holding the database's lock: a second program, or a process still closing.
struct LockHolder {
    // Null once released, which lets the destructor run after an explicit release without closing
    // twice.
    sqlite3* db = nullptr;
    explicit LockHolder(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // In write-ahead logging BEGIN EXCLUSIVE alone still lets others read; the exclusive
        // locking mode is what shuts readers out as well.
        EXPECT_EQ(
            sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    // The commit alone is not enough, since the exclusive locking mode keeps the lock until the
    // connection closes.
    void release() {
        if (db) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        db = nullptr;
    }
    ~LockHolder() { release(); }
};

TEST(Settings, ALockedDatabaseIsNeverMovedAsideAndLoadsOnceTheLockEnds) {
    testkit::TempFolder tmp;
    const std::string path = tmp.path() + "settings.db";
    {
        engine::SqliteSettings s(path);
        s.setString("_cw_login_", "{\"email\": \"ann@example.com\"}");
        s.setInt("SMHighScore", 1200);
        s.setBool("sound", false);
        ASSERT_TRUE(s.flush());
    }
    testkit::LogCapture capture;
    // The first store has closed by now, which matters because the lock cannot be had while
    // another connection is using the file.
    LockHolder holder(path);
    engine::SqliteSettings s(path, 20);
    EXPECT_FALSE(s.isLoaded());
    EXPECT_FALSE(exists(path + ".corrupt"));
    EXPECT_TRUE(capture.contains("cannot be read now"));
    // Work goes on from memory; nothing is written over rows not yet read.
    s.setInt("SMHighScore", 1300);
    s.setString("fresh", "new");
    // This key exists only in the rows not yet read, so the store has to remember the removal
    // itself, or the later load would bring the key back.
    s.remove("sound");
    EXPECT_FALSE(s.flush());
    // The default comes back because the stored row has not been loaded, though it is still on
    // disk.
    EXPECT_EQ(s.getString("_cw_login_", "absent"), "absent");

    holder.release();
    // The next read loads the rows; the keys changed meanwhile keep their newer values.
    EXPECT_EQ(s.getString("_cw_login_"), "{\"email\": \"ann@example.com\"}");
    EXPECT_TRUE(s.isLoaded());
    // The disk still says 1200 here; the newer 1300 from memory wins over it.
    EXPECT_EQ(s.getInt("SMHighScore"), 1300);
    EXPECT_FALSE(s.contains("sound"));
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(exists(path + ".corrupt"));

    engine::SqliteSettings again(path);
    EXPECT_EQ(again.getString("_cw_login_"), "{\"email\": \"ann@example.com\"}");
    EXPECT_EQ(again.getInt("SMHighScore"), 1300);
    EXPECT_EQ(again.getString("fresh"), "new");
    EXPECT_FALSE(again.contains("sound"));
}

TEST(Settings, ALockedDatabaseIsLoadedAtTheNextFlush) {
    testkit::TempFolder tmp;
    const std::string path = tmp.path() + "settings.db";
    {
        engine::SqliteSettings s(path);
        s.setString("kept", "yes");
        ASSERT_TRUE(s.flush());
    }
    // Held by pointer so that the lock can be ended in the middle of the test.
    auto holder = std::make_unique<LockHolder>(path);
    engine::SqliteSettings s(path, 20);
    s.setString("written", "later");
    holder.reset();
    // No read comes between the end of the lock and this call, so the flush itself has to load the
    // old rows before it writes.
    EXPECT_TRUE(s.flush());
    // Comparing the whole map shows that the unread row was neither lost nor overwritten, and that
    // nothing else was added.
    EXPECT_EQ(engine::SqliteSettings(path).values(),
              (std::map<std::string, std::string>{{"kept", "yes"}, {"written", "later"}}));
}

TEST(Settings, ADamagedPageLosesOnlyItsOwnRows) {
    testkit::TempFolder tmp;
    const std::string path = tmp.path() + "settings.db";
    constexpr int kRows = 600;
    // Zero padding makes text order equal to number order, so keyOf(0) and keyOf(599) are the
    // first and last keys.
    auto keyOf = [](int i) {
        char key[16];
        std::snprintf(key, sizeof key, "key%04d", i);
        return std::string(key);
    };
    {
        engine::SqliteSettings s(path);
        // The letter follows from the index, so a surviving row can be checked without a list: 27
        // gives 'b'.
        for (int i = 0; i < kRows; ++i) s.setString(keyOf(i), std::string(120, char('a' + i % 26)));
        ASSERT_TRUE(s.flush());
    }
    // Were the log still there, its copy of a page could be read in place of the one garbled
    // below.
    ASSERT_FALSE(exists(path + "-wal"));  // checkpointed when the store closed
    // Garble one page in the middle of the table's leaves.
    {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        const long pages = long(st.st_size / 4096);
        // 600 rows of at least 127 bytes fill more than 18 pages of 4096 bytes, so the middle one
        // lies well away from the first page, which holds the header and the schema.
        ASSERT_GT(pages, 10);
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Seeking to a multiple of the page size garbles one whole page and leaves its neighbours
        // intact: with 24 pages, the write starts at 49152.
        f.seekp((pages / 2) * 4096);
        const std::string junk(4096, '\x7f');
        f.write(junk.data(), std::streamsize(junk.size()));
    }
    testkit::LogCapture capture;
    engine::SqliteSettings s(path);
    EXPECT_TRUE(exists(path + ".corrupt"));
    const auto kept = s.values();
    // More than 480 of the 600 rows must survive, yet fewer than 600, or the damage would have hit
    // no row at all.
    EXPECT_GT(kept.size(), size_t(kRows * 8 / 10));
    EXPECT_LT(kept.size(), size_t(kRows));
    EXPECT_EQ(s.getString(keyOf(0)), std::string(120, 'a'));
    // 599 % 26 is 1, so the last row is made of 'b'.
    EXPECT_EQ(s.getString(keyOf(kRows - 1)), std::string(120, char('a' + (kRows - 1) % 26)));
    // The log says what failed and how many rows were kept.
    EXPECT_TRUE(capture.contains("integrity check:")) << capture.joined();
    // This is SQLite's text for a success code; finding it would mean that the error was read
    // after another call had replaced it.
    EXPECT_FALSE(capture.contains("not an error")) << capture.joined();
    // The two counts must add up to 600: with 570 rows kept, the line has to say 30 lost.
    EXPECT_TRUE(capture.contains("kept " + std::to_string(kept.size()) + " rows, lost " +
                                 std::to_string(kRows - kept.size())))
        << capture.joined();
    // The kept rows are in the fresh database already.
    EXPECT_EQ(engine::SqliteSettings(path).values(), kept);
}

TEST(Settings, TheDatabaseIsPrivateToItsUser) {
    testkit::TempFolder tmp;
    const std::string folder = tmp.sub("writable", true);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    {
        engine::SqliteSettings s(folder + "/settings.db");
        s.setString("k", "v");
        ASSERT_TRUE(s.flush());
        // Checked while the store is open, since the log goes away when the last connection
        // closes.
        EXPECT_EQ(modeOf(folder + "/settings.db-wal"), 0600u);
    }
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/settings.db"), 0600u);
    // A file left looser by an older version is tightened too.
    ASSERT_EQ(::chmod((folder + "/settings.db").c_str(), 0644), 0);
    engine::SqliteSettings again(folder + "/settings.db");
    EXPECT_EQ(modeOf(folder + "/settings.db"), 0600u);
    EXPECT_EQ(again.getString("k"), "v");
}

TEST(Settings, PurgingLeavesNoOldCopyOfAnOverwrittenValue) {
    testkit::TempFolder tmp;
    const std::string path = tmp.path() + "settings.db";
    // Searches the raw bytes of the database and of the two files SQLite keeps beside it. One that
    // does not exist reads as empty and so counts as holding nothing.
    auto onDisk = [&](const std::string& needle) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::ifstream in(path + suffix, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.find(needle) != std::string::npos)
                return true;
        }
        return false;
    };
    engine::SqliteSettings s(path);
    s.setString("_cw_login_", "{\"md5Password\": \"0123456789abcdef0123456789abcdef\"}");
    ASSERT_TRUE(s.flush());
    s.setString("_cw_login_", "{\"email\": \"ann@example.com\"}");
    ASSERT_TRUE(s.flush());
    // Without this the check after the purge could pass for a value that had not been on disk in
    // the first place.
    EXPECT_TRUE(onDisk("0123456789abcdef0123456789abcdef"));  // the old page image is still in the log
    ASSERT_TRUE(s.purgeOldCopies());
    // The store is still open, so the purge removed the old bytes and not the tidying done at
    // closing.
    EXPECT_FALSE(onDisk("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(s.getString("_cw_login_"), "{\"email\": \"ann@example.com\"}");
}

}  // namespace

// A store on a disk with no byte left: its values are read (the saved sign-in survives), changes live in
// memory and the problem is said once however often the app flushes; once there is room, the next flush
// writes them.
TEST(Settings, AStoreOnAFullDiskIsReadKeepsChangesInMemoryAndWritesThemWhenThereIsRoom) {
    // The disk has 256 KiB, small enough to fill quickly; where one cannot be set up, the test is
    // skipped with the reason.
    testkit::SmallDisk disk(256 * 1024);
    if (!disk.available())
        GTEST_SKIP() << disk.why();
    const std::string path = disk.path() + "settings.db";
    {
        engine::SqliteSettings s(path);
        s.setString("_cw_login_", "{\"email\": \"ann@example.com\"}");
        s.setInt("SMHighScore", 1200);
        ASSERT_TRUE(s.flush());
    }
    // Filled only after the first store has closed, so its values are complete on disk.
    ASSERT_TRUE(disk.fill());
    {
        testkit::LogCapture capture;
        engine::SqliteSettings s(path);
        EXPECT_EQ(s.getString("_cw_login_"), "{\"email\": \"ann@example.com\"}");
        EXPECT_EQ(s.getInt("SMHighScore"), 1200);
        s.setInt("SMHighScore", 1300);
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(s.flush());
        EXPECT_EQ(s.getInt("SMHighScore"), 1300);
        // The opening and the five refused flushes share this single line.
        EXPECT_EQ(capture.lines().size(), 1u) << capture.joined();
        EXPECT_FALSE(exists(path + ".corrupt")) << "a full disk is no damage";

        disk.unfill();
        // The same store writes now, without being reopened and without the change being set
        // again.
        EXPECT_TRUE(s.flush());
    }
    engine::SqliteSettings after(path);
    EXPECT_EQ(after.getString("_cw_login_"), "{\"email\": \"ann@example.com\"}");
    EXPECT_EQ(after.getInt("SMHighScore"), 1300);
}
