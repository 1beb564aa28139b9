#pragma once
#include <atomic>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/MemorySettings.h"

struct sqlite3;

namespace engine {

// The settings store on SQLite. Every value is read into memory when the store opens, so reads never touch
// the disk; writes are kept until flush(), which writes them in one committed transaction (WAL, full sync).
//
// Only a database that SQLite itself calls corrupt or not a database is moved aside as "<path>.corrupt";
// every row that can still be read is copied into the fresh one first. A database that is busy or locked
// by another connection (or cannot be read for another passing reason) is never thrown away: the store
// works from memory, keeps its flush due, and retries the load at the next read or flush; once loaded, the
// keys changed meanwhile win and a flush writes only them. When no database can be opened at all the store
// keeps working in memory and flush() reports false. A store this process may read but not write (a
// read-only file, or a folder where it cannot keep its journal files) is read as it stands, and its
// changes are kept in memory (flush() reports false). Each such problem is logged once, not at every retry.
//
// The file is created 0600 (its journal files follow it), and the folder holding it is tightened to 0700
// when it is ours and looser. Deleted content is overwritten on disk (secure_delete).
class SqliteSettings : public MemorySettings {
  public:
    // busyTimeoutMs: how long an open or a flush waits for another connection's lock.
    explicit SqliteSettings(std::string path, int busyTimeoutMs = 2000);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    bool flush() override;
    // Flushes, then truncates the write-ahead log, so no page image of an old value stays in it.
    bool purgeOldCopies() override;
    // Forgets the writes not flushed yet, so they never reach the file (how tests stand in for a crash).
    void discardUnflushed();

    const std::string& path() const { return path_; }
    // Whether a database is open (false: the store lives in memory only).
    bool isOpen() const;
    // Whether the stored values have been read (false while the database was busy or unreadable).
    bool isLoaded() const { return loaded_.load(); }

  protected:
    void beforeRead() override;
    void changed(const std::string& key, const std::optional<std::string>& value) override;

  private:
    // Retry: another connection holds a lock, so waiting helps. Unwritable: the file is sound but cannot be
    // prepared for writing now (a full disk, a read-only mount, an I/O error), so it is read without
    // writing and writes wait in memory.
    enum class Load { Done, Retry, Damaged, Unwritable };

    // "Locked": dbMutex_ is held; mutex_ is taken inside where values are touched.
    Load loadLocked(bool waitForLocks);
    bool openLocked();
    Load readAllLocked(std::map<std::string, std::string>& rows, std::string& what);
    void closeLocked();
    // A database opened with its table in place, or false (closed).
    bool openFreshLocked();
    bool replaceDamagedLocked(const std::string& what, bool salvage);
    // Reads a store that cannot be written without opening it for writing; false when it cannot be read.
    // forNow: the cause may pass (a full disk), so later flushes try to write again.
    bool readWithoutWritingLocked(bool forNow = false);
    // The one line said while the store cannot be written now.
    std::string unwritableNowText() const;
    // Logs the text unless it was the last problem logged (cleared by a load or a write that worked).
    void reportLocked(const std::string& text);
    // Writes the rows in one transaction and records rowCount (the rows the database then holds).
    bool writeLocked(const std::map<std::string, std::optional<std::string>>& rows, int& error,
                     size_t rowCount);

    std::string path_;
    int busyTimeoutMs_;
    mutable std::mutex dbMutex_;                               // taken before mutex_ when both are needed
    sqlite3* db_ = nullptr;                                    // guarded by dbMutex_
    std::atomic<bool> loaded_{false};                          // written under dbMutex_
    bool readOnly_ = false;                                    // guarded by dbMutex_
    std::string reported_;                                     // guarded by dbMutex_
    std::map<std::string, std::optional<std::string>> dirty_;  // guarded by mutex_
};

}  // namespace engine
