/*
 * Queues the data actions that opening a screen by hand would need and waits for them through the
 * caller's settle callback, first for the login and family, then for one title. Both calls work on
 * the shared data manager, so signIn has to come before enter.
 */
#include "host/common/ScreenEntry.h"

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "screens/home/HomeScene.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"

std::string ScreenEntry::signIn(const std::string& email, const std::string& password, const Settle& settle) {
    auto dm = DataManager::getInstance();
    dm->queueDataAction(DM_ACTION(login), {email, md5(password), "Droid"}, 0);
    dm->queueDataAction(DM_ACTION(loadHome), {}, 0);
    const bool settled = settle();
    if (settled && DataManager::getCurrentLogin())
        return "";
    // A timeout outranks a lost connection, which outranks the manager's last error; the fallback
    // below keeps a failure from returning the empty text that means success.
    const std::string why = !settled                           ? "no answer in time"
                            : SceneManager::isConnectionLost() ? "the service could not be reached"
                                                               : dm->getLastError();
    return why.empty() ? "no login" : why;
}

bool ScreenEntry::enter(const std::string& title, const Settle& settle) {
    const auto row = ScreenTableHost::find(title);
    if (!row)
        return true;
    auto dm = DataManager::getInstance();
    bool settled = true;
    if (row->section == ScreenRow::Section::Child) {
        // As the home row's child button, then the child's hub: the child, its lessons, game data,
        // notifications and chores.
        auto players = dm->getAllShownPlayersForUser();
        // Without a shown child the current player stays as it was, and the row's own entry still
        // runs.
        if (!players.empty()) {
            dm->setCurrentPlayer(players.front());
            SceneManager::setIsChildSection(true);
            dm->queueDataAction(DM_ACTION(loadPlayerHome), {players.front()->id}, 0);
            dm->queueDataAction(DM_ACTION(parseChoresForPlayer), {}, 0);
            settled = settle();
        }
    } else if (row->section == ScreenRow::Section::Parent) {
        // As the home row's parent button.
        const auto login = DataManager::getCurrentLogin();
        if (!dm->getPlayerDataByName(login ? login->userid : "")) {
            HomeScene::queueParentRegistration();
            settled = settle();
        }
        HomeScene::makeParentCurrent();
    }
    if (row->enter) {
        row->enter();
        // settle() stands first so that it runs even after the section's load timed out; the other
        // order would skip it.
        settled = settle() && settled;
    }
    return settled;
}
