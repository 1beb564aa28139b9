/*
 * Wraps one SQLite connection so that callers work with bound values and rows of text, and SQLite
 * errors surface as DemoError. query and run share prepare, then step and finalize the statement
 * themselves. The connection is guarded by a recursive mutex, which transaction holds for its
 * whole duration while the work inside it calls query and run on the same thread. If the file
 * cannot be switched to WAL mode, the constructor may reopen it read-only, and transaction then
 * begins without asking for the write lock.
 */
#include "tools/demo-service/DemoDatabase.h"

#include "tools/demo-service/DemoError.h"

#include <cstdio>

namespace demo {
namespace {

// operator[] returns a reference, so a missing column needs a string that outlives the call.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// A column the query did not select reads as empty, just like NULL, so a misspelled name raises no
// error.
const std::string& SqlRow::operator[](const std::string& name) const {
    auto it = columns.find(name);
    return it == columns.end() ? emptyText() : it->second;
}

// Parses leading digits only: "12.50" gives 12, and NULL, empty or non-numeric text gives 0.
int64_t SqlRow::integer(const std::string& name) const {
    return std::strtoll((*this)[name].c_str(), nullptr, 10);
}

DemoDatabase::DemoDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message must be copied
        // before the close, and the close must happen here because the destructor does not run
        // when a constructor throws.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DemoError("cannot open the database " + path + ": " + why);
    }
    // Waits up to 5000 ms for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(db_, 5000);
    try {
        exec("PRAGMA journal_mode=WAL");
    } catch (const DemoError& e) {
        // A sound file on a disk that takes no more bytes (full, or mounted read-only): its rows are still
        // served, and every write is refused until the service starts again with room.
        const int rc = sqlite3_extended_errcode(db_) & 0xff;
        // The mask reduces an extended code to its primary one. A damaged file, a file that is no
        // database, or one locked by another connection must not be served as immutable, so these
        // errors go on to the caller.
        if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            throw;
        sqlite3_close(db_);
        db_ = nullptr;
        openReadOnly(path, e.what());
        return;
    }
    // FULL syncs the WAL at every commit: a commit that returned survives a power cut, not only a kill.
    exec("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection, so it has to be set on each open.
    exec("PRAGMA foreign_keys=ON");
}

void DemoDatabase::openReadOnly(const std::string& path, const std::string& why) {
    // As an immutable file: SQLite then needs no shared-memory file beside it, which could not be made.
    std::string uri = "file:";
    for (char c : path) {
        // In a URI these characters start an escape, the query or the fragment. A file named "a?b"
        // is written "a%3Fb", otherwise SQLite would cut the name at the question mark.
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    uri += "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        // Reports why the writable open failed, not why this second attempt did.
        throw DemoError("cannot open the database " + path + ": " + why);
    }
    readOnly_ = true;
    std::fprintf(stderr, "demo service: %s cannot be written (%s); serving reads only\n", path.c_str(),
                 why.c_str());
}

DemoDatabase::~DemoDatabase() {
    sqlite3_close(db_);
}

void DemoDatabase::exec(const std::string& sql) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec allocates the message, so it is copied and freed before the throw.
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw DemoError(Refusal::ServiceFault, "database: " + why, 500);
    }
}

// The caller must hold mutex_ and finalize the returned statement; an unfinalized one would keep
// sqlite3_close from closing the connection.
sqlite3_stmt* DemoDatabase::prepare(const std::string& sql, const std::vector<SqlValue>& args) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw DemoError(Refusal::ServiceFault, std::string("database: ") + sqlite3_errmsg(db_), 500);
    for (size_t i = 0; i < args.size(); ++i) {
        // SQLite numbers parameters from 1.
        const int at = int(i + 1);
        const SqlValue& v = args[i];
        if (std::holds_alternative<int64_t>(v)) {
            sqlite3_bind_int64(stmt, at, std::get<int64_t>(v));
        } else if (std::holds_alternative<double>(v)) {
            sqlite3_bind_double(stmt, at, std::get<double>(v));
        } else if (std::holds_alternative<std::string>(v)) {
            const std::string& s = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement does not depend on
            // args staying alive.
            sqlite3_bind_text(stmt, at, s.data(), int(s.size()), SQLITE_TRANSIENT);
        } else if (std::holds_alternative<SqlBlob>(v)) {
            const std::string& b = std::get<SqlBlob>(v).bytes;
            sqlite3_bind_blob(stmt, at, b.data(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(stmt, at);
        }
    }
    return stmt;
}

std::vector<SqlRow> DemoDatabase::query(const std::string& sql, const std::vector<SqlValue>& args) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    sqlite3_stmt* stmt = prepare(sql, args);
    std::vector<SqlRow> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        SqlRow row;
        const int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            const void* data = sqlite3_column_type(stmt, c) == SQLITE_BLOB ? sqlite3_column_blob(stmt, c)
                                                                           : sqlite3_column_text(stmt, c);
            // Asked after the text or blob call, since converting a number to text determines the
            // length: the integer 150 becomes 3 bytes.
            const int bytes = sqlite3_column_bytes(stmt, c);
            row.columns[sqlite3_column_name(stmt, c)] =
                data ? std::string(static_cast<const char*>(data), size_t(bytes)) : std::string();
        }
        rows.push_back(std::move(row));
    }
    // An error midway discards the rows already read instead of returning a partial result.
    if (rc != SQLITE_DONE) {
        std::string why = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        throw DemoError(Refusal::ServiceFault, "database: " + why, 500);
    }
    sqlite3_finalize(stmt);
    return rows;
}

SqlRow DemoDatabase::one(const std::string& sql, const std::vector<SqlValue>& args,
                         const std::string& notFound) {
    auto rows = query(sql, args);
    if (rows.empty())
        throw DemoError(Refusal::RecordNotFound, notFound);
    return rows.front();
}

bool DemoDatabase::any(const std::string& sql, const std::vector<SqlValue>& args) {
    return !query(sql, args).empty();
}

int DemoDatabase::run(const std::string& sql, const std::vector<SqlValue>& args) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    sqlite3_stmt* stmt = prepare(sql, args);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DemoError(Refusal::ServiceFault, std::string("database: ") + sqlite3_errmsg(db_), 500);
    // Read while the lock is still held, so another thread's statement cannot replace the count.
    // An INSERT OR IGNORE that was ignored gives 0.
    return sqlite3_changes(db_);
}

// The value belongs to the shared connection, so the insert and this call need to sit in one
// transaction() to keep other threads' inserts out.
int64_t DemoDatabase::lastInsertId() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return sqlite3_last_insert_rowid(db_);
}

// Must not be nested: SQLite refuses a BEGIN inside a transaction, so the inner call throws.
void DemoDatabase::transaction(const std::function<void()>& work) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Read-only, no write lock can be had: the work reads in one snapshot and any write it tries fails.
    exec(readOnly_ ? "BEGIN" : "BEGIN IMMEDIATE");
    try {
        work();
    } catch (...) {
        // Bypasses exec so that a failed rollback cannot replace the exception being passed on.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    exec("COMMIT");
}

}  // namespace demo
