#include "engine/platform/SqliteSettings.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool exec(sqlite3* db, const char* sql, int* error = nullptr) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (error)
        *error = rc;
    return rc == SQLITE_OK;
}

bool isDamaged(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

}  // namespace

SqliteSettings::SqliteSettings(std::string path) : path_(std::move(path)) {
    std::lock_guard<std::mutex> dbLock(dbMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    if (openLocked() && loadLocked())
        return;
    log("Settings: the store %s cannot be read (%s); starting a fresh one", path_.c_str(),
        db_ ? sqlite3_errmsg(db_) : "cannot open");
    values_.clear();
    recreateLocked();
}

SqliteSettings::~SqliteSettings() {
    flush();
    std::lock_guard<std::mutex> dbLock(dbMutex_);
    closeLocked();
}

bool SqliteSettings::isOpen() const {
    std::lock_guard<std::mutex> dbLock(dbMutex_);
    return db_ != nullptr;
}

bool SqliteSettings::openLocked() {
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        closeLocked();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return exec(db_, "PRAGMA journal_mode=WAL") && exec(db_, "PRAGMA synchronous=FULL") &&
           exec(db_,
                "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                "WITHOUT ROWID");
}

bool SqliteSettings::loadLocked() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return false;
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy)
        return false;

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [stmt](int col) {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return std::string(p ? p : "", size_t(sqlite3_column_bytes(stmt, col)));
        };
        values_[text(0)] = text(1);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

void SqliteSettings::closeLocked() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Moves the unreadable database aside (kept for diagnosis) and opens a fresh one.
bool SqliteSettings::recreateLocked() {
    closeLocked();
    std::rename(path_.c_str(), (path_ + ".corrupt").c_str());
    ::unlink((path_ + "-wal").c_str());
    ::unlink((path_ + "-shm").c_str());
    if (openLocked())
        return true;
    log("Settings: cannot create %s; settings are kept in memory only", path_.c_str());
    closeLocked();
    return false;
}

void SqliteSettings::changed(const std::string& key, const std::optional<std::string>& value) {
    dirty_[key] = value;
}

bool SqliteSettings::writeLocked(const std::map<std::string, std::optional<std::string>>& rows, int& error) {
    error = SQLITE_OK;
    if (!exec(db_, "BEGIN IMMEDIATE", &error))
        return false;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    bool ok = (error = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)", -1,
                                          &put, nullptr)) == SQLITE_OK &&
              (error = sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?", -1, &del, nullptr)) ==
                  SQLITE_OK;
    for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
        sqlite3_stmt* stmt = it->second ? put : del;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
        if (it->second)
            sqlite3_bind_text(stmt, 2, it->second->data(), int(it->second->size()), SQLITE_STATIC);
        error = sqlite3_step(stmt);
        ok = error == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && exec(db_, "COMMIT", &error))
        return true;
    exec(db_, "ROLLBACK");
    return false;
}

void SqliteSettings::discardUnflushed() {
    std::lock_guard<std::mutex> lock(mutex_);
    dirty_.clear();
}

bool SqliteSettings::flush() {
    // Readers and writers only wait for mutex_, never for the disk: the rows are taken out under it and
    // written under dbMutex_ alone.
    std::lock_guard<std::mutex> dbLock(dbMutex_);
    std::map<std::string, std::optional<std::string>> rows;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        rows.swap(dirty_);
    }
    if (rows.empty())
        return db_ != nullptr;
    // On failure the rows stay due, except where a newer write replaced them meanwhile.
    auto keepDue = [this](std::map<std::string, std::optional<std::string>>& due) {
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_.merge(due);
        return false;
    };
    if (!db_ && !recreateLocked())
        return keepDue(rows);
    int error = SQLITE_OK;
    if (writeLocked(rows, error))
        return true;
    if (!isDamaged(error)) {
        log("Settings: flush failed: %s", sqlite3_errstr(error));
        return keepDue(rows);
    }
    // The file went bad under us: start a fresh database holding everything we know.
    log("Settings: the store %s is damaged (%s); rewriting it", path_.c_str(), sqlite3_errstr(error));
    if (!recreateLocked())
        return keepDue(rows);
    std::map<std::string, std::optional<std::string>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.insert(values_.begin(), values_.end());
        dirty_.clear();
    }
    if (!writeLocked(all, error)) {
        log("Settings: flush failed: %s", sqlite3_errstr(error));
        return keepDue(all);
    }
    return true;
}

}  // namespace engine
