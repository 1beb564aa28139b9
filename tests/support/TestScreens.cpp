/*
 * Prepares the shell's screen table for tests and changes which builders its rows hold. The table
 * goes in once with empty rows; the other functions then fill rows by title, with a test's own
 * builder, placeholders or the app's screens. The table is shared by the whole process, so what
 * one test puts in stays until it is replaced.
 */
#include "support/TestScreens.h"

#include <algorithm>
#include <utility>

#include "games/AppScreens.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/frame/LostConnectionScene.h"
#include "shell/frame/PlaceholderScreen.h"

namespace testkit {

void installScreenTable() {
    // A second call keeps the installed table, along with the builders already put into it.
    if (ScreenTableHost::isInstalled())
        return;
    auto rows = appScreenRows();
    for (auto& row : rows) {
        row.builder = nullptr;
        row.pictures = nullptr;
    }
    ScreenTableHost::install(std::move(rows));
}

bool setScreenBuilder(const std::string& title, ScreenRow::Builder builder) {
    return ScreenTableHost::setBuilder(title, std::move(builder));
}

void showPlaceholders() {
    for (const auto& row : ScreenTableHost::rows()) {
        if (row.hasOwnScreen())
            ScreenTableHost::setBuilder(row.title,
                                        [title = row.title] { return PlaceholderScreen::scene(title); });
    }
    // Comes after the loop, so it replaces a placeholder the loop may have put in this row.
    ScreenTableHost::setBuilder("Connection Lost", [] { return LostConnectionScene::scene(); });
}

void useAppScreens(const std::vector<std::string>& titles) {
    for (auto& row : appScreenRows()) {
        // Rows not asked for are skipped and keep the builder and pictures they have now.
        if (!titles.empty() && std::find(titles.begin(), titles.end(), row.title) == titles.end())
            continue;
        ScreenTableHost::setBuilder(row.title, std::move(row.builder));
        ScreenTableHost::setPictures(row.title, std::move(row.pictures));
    }
}

std::vector<std::string> takeBackQueue() {
    std::vector<std::string> queue;
    // An empty title marks the end of the queue. The newest title comes off first, so inserting at
    // the front restores the order: C, B, A taken off become A, B, C.
    for (std::string title = SceneManager::getPreviousScene(); !title.empty();
         title = SceneManager::getPreviousScene())
        queue.insert(queue.begin(), title);
    return queue;
}

}  // namespace testkit
