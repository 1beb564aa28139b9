#pragma once
#include <memory>

#include "api/PlayerData.h"
#include "api/ShellState.h"
#include "data/DataModel.h"

// Changes a player by putting an edited copy in its place wherever the model and the shell hold it.
// Screens read player records on the engine thread without the model lock, so a record that has been
// handed out is never written again. Call it inside DataManager::apply. `player` is taken by value:
// a reference into the player list would follow the swap.
template <class Edit>
std::shared_ptr<PlayerData> editPlayer(DataModel& m, std::shared_ptr<PlayerData> player, Edit edit) {
    if (!player)
        return nullptr;
    auto changed = std::make_shared<PlayerData>(*player);
    edit(*changed);
    for (auto& held : m.players) {
        if (held == player)
            held = changed;
    }
    if (m.currentPlayer == player)
        m.currentPlayer = changed;
    if (m.managedPlayer == player)
        m.managedPlayer = changed;
    if (ShellState::getCurrentPlayer() == player)
        ShellState::setCurrentPlayer(changed);
    if (ShellState::getParentPlayer() == player)
        ShellState::setParentPlayer(changed);
    return changed;
}
