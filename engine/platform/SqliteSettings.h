#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/platform/MemorySettings.h"

struct sqlite3;

namespace engine {

// The settings store on SQLite. Every value is read into memory when the store opens, so reads never touch
// the disk; writes are kept until flush(), which writes them in one committed transaction (WAL, full sync).
// A database that cannot be read (corrupt, not a database) is logged, moved aside as "<path>.corrupt" and
// replaced by a fresh one; when no database can be opened at all the store keeps working in memory and
// flush() reports false.
class SqliteSettings : public MemorySettings {
  public:
    explicit SqliteSettings(std::string path);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    bool flush() override;
    // Forgets the writes not flushed yet, so they never reach the file (how tests stand in for a crash).
    void discardUnflushed();

    const std::string& path() const { return path_; }
    // Whether a database is open (false: the store lives in memory only).
    bool isOpen() const;

  protected:
    void changed(const std::string& key, const std::optional<std::string>& value) override;

  private:
    // "Locked": dbMutex_ is held (loadLocked also needs mutex_).
    bool openLocked();
    bool loadLocked();
    void closeLocked();
    bool recreateLocked();
    bool writeLocked(const std::map<std::string, std::optional<std::string>>& rows, int& error);

    std::string path_;
    mutable std::mutex dbMutex_;                               // taken before mutex_ when both are needed
    sqlite3* db_ = nullptr;                                    // guarded by dbMutex_
    std::map<std::string, std::optional<std::string>> dirty_;  // guarded by mutex_
};

}  // namespace engine
