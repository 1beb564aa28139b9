#include "shell/ScreenTableHost.h"

#include <mutex>
#include <set>

namespace {

struct Table {
    std::vector<ScreenRow> rows;
    std::vector<std::string> runTitles;
    std::map<std::string, std::function<void()>> runs;
    std::set<std::string> ownScreens;
};

Table& held() {
    static Table t;
    return t;
}

// Guards the builders and pictures, which may be set from any thread.
std::mutex& rowsMutex() {
    static std::mutex m;
    return m;
}

ScreenRow* rowOf(const std::string& title) {
    for (auto& row : held().rows)
        if (row.title == title)
            return &row;
    return nullptr;
}

}  // namespace

void ScreenTableHost::install(std::vector<ScreenRow> rows) {
    Table t;
    t.rows = std::move(rows);
    for (const auto& row : t.rows) {
        if (row.builder)
            t.ownScreens.insert(row.title);
        if (!row.run)
            continue;
        t.runTitles.push_back(row.title);
        t.runs.emplace(row.title, row.run);
    }
    std::lock_guard<std::mutex> lock(rowsMutex());
    held() = std::move(t);
}

const std::vector<std::string>& ScreenTableHost::runTitles() {
    return held().runTitles;
}

const std::map<std::string, std::function<void()>>& ScreenTableHost::runs() {
    return held().runs;
}

const std::vector<ScreenRow>& ScreenTableHost::rows() {
    return held().rows;
}

const ScreenRow* ScreenTableHost::find(const std::string& title) {
    return rowOf(title);
}

ScreenRow::Builder ScreenTableHost::builderOf(const std::string& title) {
    std::lock_guard<std::mutex> lock(rowsMutex());
    const ScreenRow* row = rowOf(title);
    return row ? row->builder : ScreenRow::Builder{};
}

ScreenRow::Pictures ScreenTableHost::picturesOf(const std::string& title) {
    std::lock_guard<std::mutex> lock(rowsMutex());
    const ScreenRow* row = rowOf(title);
    return row ? row->pictures : ScreenRow::Pictures{};
}

bool ScreenTableHost::hasOwnScreen(const std::string& title) {
    return held().ownScreens.count(title) != 0;
}

void ScreenTableHost::setBuilder(const std::string& title, ScreenRow::Builder builder) {
    std::lock_guard<std::mutex> lock(rowsMutex());
    if (ScreenRow* row = rowOf(title)) {
        row->builder = std::move(builder);
        return;
    }
    ScreenRow row;
    row.title = title;
    row.builder = std::move(builder);
    held().rows.push_back(std::move(row));
}

void ScreenTableHost::setPictures(const std::string& title, ScreenRow::Pictures pictures) {
    std::lock_guard<std::mutex> lock(rowsMutex());
    if (ScreenRow* row = rowOf(title)) {
        row->pictures = std::move(pictures);
        return;
    }
    ScreenRow row;
    row.title = title;
    row.pictures = std::move(pictures);
    held().rows.push_back(std::move(row));
}

void ScreenTableHost::clearBuildersForTests() {
    std::lock_guard<std::mutex> lock(rowsMutex());
    for (auto& row : held().rows) {
        row.builder = nullptr;
        row.pictures = nullptr;
    }
}
