#include "shell/ScreenTableHost.h"

namespace {

struct Table {
    std::vector<ScreenRow> rows;
    std::vector<std::string> runTitles;
    std::map<std::string, std::function<void()>> runs;
};

Table& held() {
    static Table t;
    return t;
}

std::vector<ScreenRow>& table() {
    return held().rows;
}

}  // namespace

void ScreenTableHost::install(std::vector<ScreenRow> rows) {
    Table t;
    t.rows = std::move(rows);
    for (const auto& row : t.rows) {
        if (!row.run)
            continue;
        t.runTitles.push_back(row.title);
        t.runs.emplace(row.title, row.run);
    }
    held() = std::move(t);
}

const std::vector<std::string>& ScreenTableHost::runTitles() {
    return held().runTitles;
}

const std::map<std::string, std::function<void()>>& ScreenTableHost::runs() {
    return held().runs;
}

const std::vector<ScreenRow>& ScreenTableHost::rows() {
    return table();
}

const ScreenRow* ScreenTableHost::find(const std::string& title) {
    for (const auto& row : table())
        if (row.title == title)
            return &row;
    return nullptr;
}
