#pragma once
// The demo service's storage: one SQLite database in WAL mode. Every request runs its work inside one
// transaction (transaction()), so an answer that says "saved" is only sent after the commit, and a
// killed service loses nothing it answered as saved. Values are always bound, never spliced into SQL.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace demo {

// Bytes bound as a BLOB.
struct SqlBlob {
    std::string bytes;
};

// One bound value: a whole number, a real, a text, bytes or NULL.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string, SqlBlob>;

// One result row: column name to its text ("" for NULL).
class SqlRow {
  public:
    std::map<std::string, std::string> columns;
    const std::string& operator[](const std::string& name) const;
    int64_t integer(const std::string& name) const;
};

class DemoDatabase {
  public:
    // Opens (creating) the file; throws DemoError when it cannot. A sound file that cannot be written
    // (its disk is full) is opened read-only instead: readOnly() tells, and every write then fails.
    explicit DemoDatabase(const std::string& path);
    ~DemoDatabase();
    DemoDatabase(const DemoDatabase&) = delete;
    DemoDatabase& operator=(const DemoDatabase&) = delete;

    void exec(const std::string& sql);
    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& args = {});
    // The first row; throws DemoError(notFound) when there is none.
    SqlRow one(const std::string& sql, const std::vector<SqlValue>& args, const std::string& notFound);
    bool any(const std::string& sql, const std::vector<SqlValue>& args = {});
    // Runs a statement that changes rows; returns the rows changed.
    int run(const std::string& sql, const std::vector<SqlValue>& args = {});
    int64_t lastInsertId();
    // Runs the work in one immediate transaction under the database lock: committed when it returns,
    // rolled back when it throws (the exception goes on).
    void transaction(const std::function<void()>& work);
    bool readOnly() const { return readOnly_; }

  private:
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<SqlValue>& args);
    void openReadOnly(const std::string& path, const std::string& why);
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::recursive_mutex mutex_;
};

}  // namespace demo
