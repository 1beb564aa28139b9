/*
 * Keeps the process's one screen table behind one mutex. Each public function takes the lock
 * itself and then reads or changes the rows, and lookups by title go through one shared helper
 * that relies on that lock. Results leave as copies, so nothing handed out points into the table.
 */
#include "shell/ScreenTableHost.h"

#include <mutex>

#include "engine/base/Log.h"

namespace {

// The flag is separate from the rows, so installing an empty list also counts and a second install
// is still refused.
struct Table {
    std::mutex mutex;
    bool installed = false;
    std::vector<ScreenRow> rows;
};

// Built on first use, which the language makes thread-safe, so it works whatever the order of
// static initialisation.
Table& held() {
    static Table t;
    return t;
}

// Under the table's lock.
ScreenRow* rowOf(const std::string& title) {
    // The first match wins, so a later row with the same title can't be reached by title. The
    // pointer holds only while the caller keeps the lock.
    for (auto& row : held().rows)
        if (row.title == title)
            return &row;
    return nullptr;
}

}  // namespace

bool ScreenTableHost::install(std::vector<ScreenRow> rows) {
    std::lock_guard<std::mutex> lock(held().mutex);
    if (held().installed) {
        engine::log("ScreenTableHost: the screen table is installed already; another install is refused");
        return false;
    }
    held().rows = std::move(rows);
    held().installed = true;
    return true;
}

bool ScreenTableHost::isInstalled() {
    std::lock_guard<std::mutex> lock(held().mutex);
    return held().installed;
}

std::vector<ScreenRow> ScreenTableHost::rows() {
    std::lock_guard<std::mutex> lock(held().mutex);
    return held().rows;
}

std::optional<ScreenRow> ScreenTableHost::find(const std::string& title) {
    std::lock_guard<std::mutex> lock(held().mutex);
    const ScreenRow* row = rowOf(title);
    return row ? std::optional<ScreenRow>(*row) : std::nullopt;
}

std::vector<std::string> ScreenTableHost::runTitles() {
    std::lock_guard<std::mutex> lock(held().mutex);
    std::vector<std::string> titles;
    // Rows marked with runApart are left out.
    for (const auto& row : held().rows)
        if (row.runByTitle)
            titles.push_back(row.title);
    return titles;
}

// The builder is handed back, not run, under the lock. The mutex is not recursive, so a builder
// that reads the table would deadlock if it were called in here.
ScreenRow::Builder ScreenTableHost::builderOf(const std::string& title) {
    std::lock_guard<std::mutex> lock(held().mutex);
    const ScreenRow* row = rowOf(title);
    return row ? row->builder : ScreenRow::Builder{};
}

ScreenRow::Pictures ScreenTableHost::picturesOf(const std::string& title) {
    std::lock_guard<std::mutex> lock(held().mutex);
    const ScreenRow* row = rowOf(title);
    return row ? row->pictures : ScreenRow::Pictures{};
}

bool ScreenTableHost::setBuilder(const std::string& title, ScreenRow::Builder builder) {
    std::lock_guard<std::mutex> lock(held().mutex);
    ScreenRow* row = rowOf(title);
    if (!row) {
        engine::log("ScreenTableHost: no row for %s; its builder is refused", title.c_str());
        return false;
    }
    // Copies handed out earlier keep the builder they had.
    row->builder = std::move(builder);
    return true;
}

bool ScreenTableHost::setPictures(const std::string& title, ScreenRow::Pictures pictures) {
    std::lock_guard<std::mutex> lock(held().mutex);
    ScreenRow* row = rowOf(title);
    if (!row) {
        engine::log("ScreenTableHost: no row for %s; its pictures are refused", title.c_str());
        return false;
    }
    row->pictures = std::move(pictures);
    return true;
}

void ScreenTableHost::clearBuildersForTests() {
    std::lock_guard<std::mutex> lock(held().mutex);
    // The rows stay and the table still counts as installed, so setBuilder can fill them again.
    for (auto& row : held().rows) {
        row.builder = nullptr;
        row.pictures = nullptr;
    }
}

void ScreenTableHost::uninstallForTests() {
    std::lock_guard<std::mutex> lock(held().mutex);
    held().rows.clear();
    held().installed = false;
}
