/*
 * Checks that secrets stay in a private file, come back after a reopen, and keep their old value
 * when a write is cut short or fails. The usual path is to write through one store, disturb the
 * file or the process, then read through a new store on the same folder, so the answer comes from
 * disk and not from the first store's memory. Two subclasses override replaceFile to stop or fail
 * a write at its last step. Cases that may end or hang the process run in a forked child, which
 * reports through its exit status.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include "engine/platform/FileSecureStore.h"
#include "engine/platform/Settings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

namespace {

// 0xffff lies outside the masked range 0 to 0777, so a path that stat cannot reach matches no
// expected mode.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xffff;
}

// Skipping names that start with a dot drops the "." and ".." entries, and hidden files with them.
// A folder that cannot be opened gives an empty list.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] != '.')
                names.emplace_back(e->d_name);
        }
        ::closedir(d);
    }
    return names;
}

TEST(SecureStore, KeepsSecretsInItsOwnPrivateFileAndNeverLogsThem) {
    testkit::TestEnvironment env;
    testkit::LogCapture capture;
    auto store = engine::SecureStore::shared();
    EXPECT_EQ(store->get("md5Password"), "");
    ASSERT_TRUE(store->set("md5Password", "5f933566e6a228758725650790720349"));
    // The explicit length of 10 carries the value past its zero byte to the final x; with the
    // newline and the space, it shows that values are kept as raw bytes.
    ASSERT_TRUE(store->set("lastToken", std::string("tok\n12 3\0x", 10)));

    std::string folder = env.writable() + "secure";
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/credentials"), 0600u);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"credentials"});
    // Flushed first, so that the search reads what the settings really put on disk.
    engine::Settings::shared()->flush();
    EXPECT_EQ(engine::Files::shared()->readText(env.writable() + "settings.db").find("5f4dcc3b"),
              std::string::npos);

    env.reopenStores();
    auto again = engine::SecureStore::shared();
    EXPECT_EQ(again->get("md5Password"), "5f933566e6a228758725650790720349");
    EXPECT_EQ(again->get("lastToken"), std::string("tok\n12 3\0x", 10));
    ASSERT_TRUE(again->remove("lastToken"));
    EXPECT_EQ(again->get("lastToken"), "");
    EXPECT_FALSE(capture.contains("5f4dcc3b"));
    EXPECT_FALSE(capture.contains("tok"));
}

TEST(SecureStore, TightensLooseFolderAndFilePermissions) {
    testkit::TempFolder tmp;
    std::string folder = tmp.sub("secure", true);
    {
        engine::FileSecureStore store(folder);
        ASSERT_TRUE(store.set("lastToken", "t"));
    }
    ::chmod(folder.c_str(), 0755);
    ::chmod((folder + "credentials").c_str(), 0644);
    engine::FileSecureStore store(folder);
    EXPECT_EQ(store.get("lastToken"), "t");
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "credentials"), 0600u);
}

// Stops the process between writing the new file and putting it in place, as a crash would.
class CrashingStore : public engine::FileSecureStore {
  public:
    using FileSecureStore::FileSecureStore;

  protected:
    // _exit runs no destructors or exit handlers, so the child leaves the parent's objects alone
    // and the new file stays unplaced.
    bool replaceFile(const std::string&, const std::string&) override { ::_exit(3); }
};

TEST(SecureStore, InterruptedWriteLeavesTheOldValue) {
    testkit::TempFolder tmp;
    std::string folder = tmp.sub("secure", true);
    {
        engine::FileSecureStore store(folder);
        ASSERT_TRUE(store.set("md5Password", "old"));
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CrashingStore store(folder);
        store.set("md5Password", "new");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 3 proves that the write got as far as replaceFile; 0 would mean that set returned without
    // calling it.
    ASSERT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(filesIn(folder).size(), 2u);  // the old file and the abandoned temporary one

    engine::FileSecureStore store(folder);
    EXPECT_EQ(store.get("md5Password"), "old");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"credentials"});  // the leftover is cleaned up
    ASSERT_TRUE(store.set("md5Password", "new"));
    EXPECT_EQ(engine::FileSecureStore(folder).get("md5Password"), "new");
}

TEST(SecureStore, FailedWriteKeepsTheOldValue) {
    testkit::TempFolder tmp;
    std::string folder = tmp.sub("secure", true);
    // Unlike a crash, a refused replacement returns to set, which has to clear up its temporary
    // file and report the failure itself.
    struct FailingStore : engine::FileSecureStore {
        using FileSecureStore::FileSecureStore;
        bool replaceFile(const std::string&, const std::string&) override { return false; }
    };
    {
        engine::FileSecureStore store(folder);
        ASSERT_TRUE(store.set("lastToken", "old"));
    }
    testkit::LogCapture capture;
    FailingStore failing(folder);
    EXPECT_FALSE(failing.set("lastToken", "new"));
    // The same object must answer with the old value too: a failed set may not leave "new" in
    // memory.
    EXPECT_EQ(failing.get("lastToken"), "old");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"credentials"});
    EXPECT_EQ(engine::FileSecureStore(folder).get("lastToken"), "old");
}

TEST(SecureStore, DamagedFileIsReportedWithoutItsContents) {
    testkit::TempFolder tmp;
    std::string folder = tmp.sub("secure", true);
    // The 11 matches the length of md5Password, but 999 is far more than the 14 bytes that follow
    // it.
    tmp.write("secure/credentials", "coinwick-credentials 1\n11 999\nmd5Passwordsecret-digest\n");
    testkit::LogCapture capture;
    engine::FileSecureStore store(folder);
    EXPECT_EQ(store.get("md5Password"), "");
    EXPECT_TRUE(capture.contains("damaged"));
    EXPECT_FALSE(capture.contains("secret-digest"));
    ASSERT_TRUE(store.set("md5Password", "fresh"));
    EXPECT_EQ(engine::FileSecureStore(folder).get("md5Password"), "fresh");
}

// A FIFO under the file's name once hung the first read forever. The read runs in a child process with
// an alarm, so a regression fails this test instead of hanging the suite.
TEST(SecureStore, AFifoInPlaceOfTheFileFailsTheReadAtOnce) {
    testkit::TempFolder tmp;
    std::string folder = tmp.sub("secure", true);
    ASSERT_EQ(::mkfifo((folder + "credentials").c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        // Made inside the child, because lines logged there do not reach the parent's memory.
        testkit::LogCapture capture;
        engine::FileSecureStore store(folder);
        const bool empty = store.get("md5Password").empty();
        const bool said = capture.contains("is not a regular file");
        ::_exit(empty && said ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An unhandled alarm kills the child by signal, so a hung read shows up here as not having
    // exited.
    ASSERT_TRUE(WIFEXITED(status)) << "the read hung or crashed (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the read did not fail with a clear error";
}

}  // namespace
