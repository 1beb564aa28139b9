#include "engine/platform/SqliteSettings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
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

// Another connection holds the database: the same step works once it lets go.
bool isContention(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder holding the settings is ours alone: tightened to 0700 when it is our own folder and looser.
// The database file is made 0600 before SQLite creates it; its journal files take the same mode.
void protectFiles(const std::string& path) {
    const std::string folder = folderOf(path);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 077) != 0) {
        ::chmod(folder.c_str(), 0700);
    }
    // Non-blocking: a pipe in its place must not hang the open.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    ::close(fd);
}

// What stands at the path when it is there but cannot be a database file (a folder, a pipe, ...), else
// nullptr. Such a thing never becomes usable by waiting, so it is treated as damage.
const char* notADatabaseFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return nullptr;
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a pipe";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "a device";
}

// Moves the damaged store out of the way as "<path>.corrupt" (or ".corrupt-N" when that name is taken by
// something a rename cannot replace, such as a folder); the name used, "" when nothing could be moved.
std::string moveAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    for (int n = 1; std::rename(path.c_str(), aside.c_str()) != 0; ++n) {
        if (errno == ENOENT || n > 20)
            return "";
        aside = path + ".corrupt-" + std::to_string(n);
    }
    return aside;
}

std::string formatted(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Whether the file is there to read but this process may not write it or its folder (where SQLite keeps
// its journal files): then it is read as it stands and nothing is ever written to it.
bool readableNotWritable(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0 &&
           (::access(path.c_str(), W_OK) != 0 || ::access(folderOf(path).c_str(), W_OK | X_OK) != 0);
}

// An SQLite file name in URI form, for the query parameters.
std::string uriOf(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri;
}

std::string columnText(sqlite3_stmt* stmt, int col) {
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return std::string(p ? p : "", size_t(sqlite3_column_bytes(stmt, col)));
}

// Reads rows in one key order until the end or the first error; true when it reached the end.
bool scanRows(sqlite3* db, const char* sql, std::map<std::string, std::string>& rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) rows[columnText(stmt, 0)] = columnText(stmt, 1);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

}  // namespace

SqliteSettings::SqliteSettings(std::string path, int busyTimeoutMs)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {
    std::lock_guard<std::mutex> dbLock(dbMutex_);
    loadLocked(true);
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
    protectFiles(path_);
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        closeLocked();
        return false;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    exec(db_, "PRAGMA secure_delete=ON");
    return true;
}

SqliteSettings::Load SqliteSettings::readAllLocked(std::map<std::string, std::string>& rows,
                                                   std::string& what) {
    // "what" names the step that failed and SQLite's own words for it.
    const char* step = "opening";
    auto outcome = [&](int rc) {
        what = std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        if (isDamaged(rc))
            return Load::Damaged;
        return isContention(rc) ? Load::Retry : Load::Unwritable;
    };
    int rc = SQLITE_OK;
    if (!exec(db_, "PRAGMA journal_mode=WAL", &rc) || !exec(db_, "PRAGMA synchronous=FULL", &rc))
        return outcome(rc);

    step = "integrity check";
    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK)
        return outcome(rc);
    std::string problems;
    int lines = 0;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        std::string line = columnText(check, 0);
        if (line == "ok")
            continue;
        if (lines++ < 3)
            problems += (problems.empty() ? "" : "; ") + line;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE)
        return outcome(rc);
    if (!problems.empty()) {
        what = "integrity check: " + problems;
        return Load::Damaged;
    }

    step = "reading";
    if (!exec(db_,
              "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
              "WITHOUT ROWID",
              &rc)) {
        return outcome(rc);
    }
    sqlite3_stmt* stmt = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &stmt, nullptr)) != SQLITE_OK)
        return outcome(rc);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) rows[columnText(stmt, 0)] = columnText(stmt, 1);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return outcome(rc);
    return Load::Done;
}

SqliteSettings::Load SqliteSettings::loadLocked(bool waitForLocks) {
    if (const char* kind = db_ ? nullptr : notADatabaseFile(path_)) {
        log("Settings: the store %s is %s, not a database file; moved aside and started a fresh one",
            path_.c_str(), kind);
        replaceDamagedLocked(kind, false);
        return Load::Damaged;
    }
    if (!db_ && readableNotWritable(path_))
        return readWithoutWritingLocked() ? Load::Done : Load::Retry;
    if (!db_ && !openLocked()) {
        if (waitForLocks)
            reportLocked(
                formatted("Settings: cannot open %s; settings are kept in memory only", path_.c_str()));
        return Load::Retry;
    }
    // A read on the engine thread never waits for another connection; only opening and flushing do.
    sqlite3_busy_timeout(db_, waitForLocks ? busyTimeoutMs_ : 0);
    std::map<std::string, std::string> rows;
    std::string what;
    Load result = readAllLocked(rows, what);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    if (result == Load::Done) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Keys changed while the database could not be read are newer than its rows.
        for (auto& [key, value] : rows) {
            if (!dirty_.count(key))
                values_[key] = std::move(value);
        }
        loaded_ = true;
        reported_.clear();
        return result;
    }
    if (result == Load::Unwritable) {
        closeLocked();
        if (readableNotWritable(path_))
            return readWithoutWritingLocked() ? Load::Done : Load::Retry;
        // A sound file that cannot be written now (a full disk): its values still count, so a saved
        // sign-in survives; writes wait in memory until a flush gets through.
        if (readWithoutWritingLocked(true))
            return Load::Done;
        result = Load::Retry;
    }
    if (result == Load::Retry) {
        if (waitForLocks)
            reportLocked(formatted(
                "Settings: the store %s cannot be read now (%s); working from memory and trying again later",
                path_.c_str(), what.c_str()));
        closeLocked();
        if (readableNotWritable(path_))
            return readWithoutWritingLocked() ? Load::Done : Load::Retry;
        return result;
    }
    replaceDamagedLocked(what, true);
    return result;
}

void SqliteSettings::reportLocked(const std::string& text) {
    if (text == reported_)
        return;
    reported_ = text;
    log("%s", text.c_str());
}

std::string SqliteSettings::unwritableNowText() const {
    return formatted("Settings: %s cannot be written now; its values are read and changes are kept in memory",
                     path_.c_str());
}

bool SqliteSettings::readWithoutWritingLocked(bool forNow) {
    closeLocked();
    std::map<std::string, std::string> rows;
    bool read = false;
    // As it stands; failing that (its journal files cannot be made beside it) as an immutable file.
    for (const std::string& name : {path_, uriOf(path_) + "?immutable=1"}) {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI;
        rows.clear();
        read = sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK &&
               scanRows(db, "SELECT key, value FROM settings", rows);
        sqlite3_close_v2(db);
        if (read)
            break;
    }
    if (!read) {
        if (!forNow)
            reportLocked(
                formatted("Settings: cannot read %s; settings are kept in memory only", path_.c_str()));
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [key, value] : rows) {
            if (!dirty_.count(key))
                values_[key] = std::move(value);
        }
    }
    loaded_ = true;
    readOnly_ = !forNow;
    reportLocked(forNow
                     ? unwritableNowText()
                     : formatted("Settings: %s can be read but not written; changes are kept in memory only",
                                 path_.c_str()));
    return true;
}

void SqliteSettings::beforeRead() {
    if (loaded_)
        return;
    std::unique_lock<std::mutex> dbLock(dbMutex_, std::try_to_lock);
    if (dbLock.owns_lock() && !loaded_)
        loadLocked(false);
}

void SqliteSettings::closeLocked() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Copies every row still readable (reading from both ends gets around one damaged page), moves the
// damaged database aside for diagnosis and starts a fresh one holding those rows.
bool SqliteSettings::replaceDamagedLocked(const std::string& what, bool salvage) {
    std::map<std::string, std::string> kept;
    bool whole = false;
    long long stored = -1;  // the row count the last flush wrote into the header, when it can be read
    if (salvage && db_) {
        whole = scanRows(db_, "SELECT key, value FROM settings ORDER BY key", kept) ||
                scanRows(db_, "SELECT key, value FROM settings ORDER BY key DESC", kept);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            stored = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    closeLocked();
    const std::string aside = moveAside(path_);
    ::unlink((path_ + "-wal").c_str());
    ::unlink((path_ + "-shm").c_str());
    if (salvage) {
        std::string lost = "none";
        if (!whole) {
            lost = stored > static_cast<long long>(kept.size())
                       ? std::to_string(stored - static_cast<long long>(kept.size()))
                       : "those of its damaged part (how many cannot be read)";
        }
        log("Settings: the store %s cannot be read (%s); moved aside as %s and started a fresh one: kept %zu "
            "rows, lost %s",
            path_.c_str(), what.c_str(), aside.c_str(), kept.size(), lost.c_str());
    }
    std::map<std::string, std::optional<std::string>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [key, value] : kept) {
            if (!dirty_.count(key))
                values_[key] = std::move(value);
        }
        all.insert(values_.begin(), values_.end());
        loaded_ = true;
    }
    int error = SQLITE_OK;
    if (!openFreshLocked()) {
        log("Settings: cannot create %s; settings are kept in memory only", path_.c_str());
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [key, value] : all) dirty_.try_emplace(key, value);
        return false;
    }
    if (!writeLocked(all, error, all.size())) {
        log("Settings: flush failed: %s", sqlite3_errstr(error));
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [key, value] : all) dirty_.try_emplace(key, value);
        return false;
    }
    return true;
}

bool SqliteSettings::openFreshLocked() {
    std::map<std::string, std::string> rows;
    std::string what;
    if (openLocked() && readAllLocked(rows, what) == Load::Done)
        return true;
    closeLocked();
    return false;
}

void SqliteSettings::changed(const std::string& key, const std::optional<std::string>& value) {
    dirty_[key] = value;
}

bool SqliteSettings::writeLocked(const std::map<std::string, std::optional<std::string>>& rows, int& error,
                                 size_t rowCount) {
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
    // The header keeps how many rows there are, so a later salvage can tell how many it lost.
    const std::string count = "PRAGMA user_version=" + std::to_string(std::min<size_t>(rowCount, INT32_MAX));
    ok = ok && exec(db_, count.c_str(), &error);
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
    // Nothing is written over a database whose rows were never read: they would look lost. The writes
    // stay due until the load succeeds.
    if (!loaded_ && loadLocked(true) == Load::Retry)
        return false;
    std::map<std::string, std::optional<std::string>> rows;
    size_t rowCount = 0;  // what the database holds once these rows are written
    {
        std::lock_guard<std::mutex> lock(mutex_);
        rows.swap(dirty_);
        rowCount = values_.size();
    }
    if (rows.empty())
        return db_ != nullptr;
    if (readOnly_) {
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_.merge(rows);
        return false;
    }
    // On failure the rows stay due, except where a newer write replaced them meanwhile.
    auto keepDue = [this](std::map<std::string, std::optional<std::string>>& due) {
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_.merge(due);
        return false;
    };
    if (!db_ && !openFreshLocked()) {
        reportLocked(unwritableNowText());
        return keepDue(rows);
    }
    int error = SQLITE_OK;
    if (writeLocked(rows, error, rowCount)) {
        reported_.clear();
        return true;
    }
    if (!isDamaged(error)) {
        reportLocked(formatted("Settings: flush failed: %s", sqlite3_errstr(error)));
        return keepDue(rows);
    }
    // The file went bad under us: start a fresh database holding everything we know (the memory holds
    // every row, so nothing is read from the damaged file).
    log("Settings: the store %s is damaged (%s); rewriting it", path_.c_str(), sqlite3_errstr(error));
    closeLocked();
    return replaceDamagedLocked(sqlite3_errstr(error), false);
}

bool SqliteSettings::purgeOldCopies() {
    if (!flush())
        return false;
    std::lock_guard<std::mutex> dbLock(dbMutex_);
    if (!db_)
        return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    // One row: busy (1 when the checkpoint could not finish), log frames, checkpointed frames.
    const bool done = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    if (!done)
        log("Settings: the old copies in %s could not be removed yet", path_.c_str());
    return done;
}

}  // namespace engine
