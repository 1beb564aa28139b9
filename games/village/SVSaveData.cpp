/*
 * Builds the row keys of a village slot, reads a village from its service rows and its older
 * device copy, and queues the writes that reset, delete, save or date it. Reads go through readRow
 * and the device parsers, and loadVillage combines them: it finds the slot by name, lets the rows
 * win over the copy and queues the list if the rows held nothing. Writes take one path: a queue
 * method asks playerName, an item builder makes the rows and queueAll hands them to the data
 * manager. The class keeps no state of its own, so each call reads the stores again.
 */
#include "games/village/SVSaveData.h"

#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "shell/SceneManager.h"

namespace {

// Returns false so that the queue methods can log and report the failure in one conditional
// expression.
bool noPlayer() {
    engine::log("SVSaveData: no player to write the village for; nothing queued");
    return false;
}

// Plots start as "No" and not as empty strings, because mergePlots takes an empty string to mean
// that a row has no value.
SVSaveData::Plots emptyPlots() {
    SVSaveData::Plots plots;
    plots.fill(SVSaveData::kNoBuilding);
    return plots;
}

}  // namespace

// --- Keys -------------------------------------------------------------------------------------------

std::string SVSaveData::slotPrefix(int slot) {
    // Slots count from 1 in keys and from 0 in the arrays: slot 2 gives "V2" and sits at index 1.
    // The number is not range checked.
    return "V" + std::to_string(slot);
}
std::string SVSaveData::nameKey(int slot) {
    return slotPrefix(slot) + "Name";
}
std::string SVSaveData::plotKey(int slot, int plot) {
    // Slot 2 and plot 4 give "V2Plot4"; both overloads end in the same concatenation, so the
    // chooser and the play scene write the same keys.
    return plotKey(slotPrefix(slot), plot);
}
std::string SVSaveData::dateKey(int slot) {
    return dateKey(slotPrefix(slot));
}
std::string SVSaveData::plotKey(const std::string& prefix, int plot) {
    return prefix + "Plot" + std::to_string(plot);
}
std::string SVSaveData::dateKey(const std::string& prefix) {
    return prefix + "Date";
}
std::string SVSaveData::builtKey(const std::string& villageName) {
    return villageName + kBuiltSuffix;
}

// --- Older device copies ----------------------------------------------------------------------------

SVSaveData::Names SVSaveData::parseVillageNames(const std::string& text) {
    Names names;
    if (text.empty()) {
        // Only a wholly empty text gives free slots. A short list such as "Oak" leaves the other
        // two names empty, which is not the same as "New Village".
        names.fill(kFreeName);
        return names;
    }
    size_t start = 0;
    for (int slot = 0; slot < kSlotCount && start <= text.size(); ++slot) {
        // "Oak**Elm" splits into "Oak", an empty name and "Elm". The last part needs no closing
        // star, unlike the entries in parseBuilt.
        const size_t star = text.find('*', start);
        names[size_t(slot)] =
            text.substr(start, star == std::string::npos ? std::string::npos : star - start);
        if (star == std::string::npos)
            break;
        start = star + 1;
    }
    return names;
}

SVSaveData::Plots SVSaveData::parseBuilt(const std::string& text) {
    Plots plots = emptyPlots();
    size_t start = 0;
    for (int plot = 0; plot < kPlotCount; ++plot) {
        const size_t star = text.find('*', start);
        if (star == std::string::npos)
            break;  // what follows the last '*' is no entry
        // "House*Barn" sets plot 0 to "House" and drops "Barn", so plots 1 to 9 stay "No". An
        // empty part between two stars replaces the "No" with an empty string.
        plots[size_t(plot)] = text.substr(start, star - start);
        start = star + 1;
    }
    return plots;
}

SVSaveData::Names SVSaveData::readDeviceNames() {
    auto settings = engine::Settings::shared();
    return parseVillageNames(settings ? settings->getString(kNamesKey, "") : std::string());
}

SVSaveData::Plots SVSaveData::readDeviceBuilt(const std::string& villageName) {
    auto settings = engine::Settings::shared();
    return parseBuilt(settings ? settings->getString(builtKey(villageName), "") : std::string());
}

// --- Reading the rows -------------------------------------------------------------------------------

std::string SVSaveData::readRow(const std::string& key) {
    auto dm = DataManager::getInstance();
    // Without a data manager the result is empty, which callers treat like a row that has no
    // value.
    return dm ? dm->getGameDataByGameAndKey(kGame, key) : std::string();
}

SVSaveData::Names SVSaveData::getVillageNames() {
    Names names = readDeviceNames();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string row = readRow(nameKey(slot));
        if (!row.empty())
            names[size_t(slot - 1)] = row;
    }
    return names;
}

std::string SVSaveData::getSlotPrefix(const std::string& villageName) {
    return getSlotPrefix(villageName, getVillageNames());
}

// Matching only the name rows would send a village named by the older list alone in slot 2 or 3 to
// slot 1's plots; the names the chooser showed are the ones it was picked by.
std::string SVSaveData::getSlotPrefix(const std::string& villageName, const Names& shownNames) {
    // Slot 1 is not compared, since it is the answer for an unknown name too. If slots 2 and 3
    // both show "Elm", the result is "V2".
    for (int slot = 2; slot <= kSlotCount; ++slot)
        if (shownNames[size_t(slot - 1)] == villageName)
            return slotPrefix(slot);
    return slotPrefix(1);
}

SVSaveData::Merged SVSaveData::mergePlots(const Plots& deviceCopy, const Plots& rows) {
    // Starts from the device copy and overlays the rows. With "Barn" in the copy's plot 0 and only
    // row 4 filled, plot 0 stays "Barn", plot 4 takes the row, and stored becomes true. A row of
    // "No" counts as a value as well, so it clears the copy's building.
    Merged merged{deviceCopy, false};
    for (size_t p = 0; p < rows.size(); ++p) {
        if (rows[p].empty())
            continue;
        merged.buildings[p] = rows[p];
        merged.stored = true;
    }
    return merged;
}

bool SVSaveData::startsTutorial(const std::string& mayorPlotRow) {
    // An empty row also starts the tutorial, and the comparison is exact, so both names must match
    // what the plot row stores.
    return mayorPlotRow != "Mayor's House" && mayorPlotRow != "Mayor's Mansion";
}

SVSaveData::Loaded SVSaveData::loadVillage(const std::string& villageName) {
    Loaded loaded;
    const Plots deviceCopy = readDeviceBuilt(villageName);
    loaded.prefix = getSlotPrefix(villageName);
    // Decided on the service's row alone, before anything is moved.
    loaded.tutorial = startsTutorial(readRow(plotKey(loaded.prefix, kMayorPlot)));
    Plots rows;
    for (int p = 0; p < kPlotCount; ++p) rows[size_t(p)] = readRow(plotKey(loaded.prefix, p));
    const Merged merged = mergePlots(deviceCopy, rows);
    loaded.buildings = merged.buildings;
    // One filled row is enough to prevent the move. Once the rows are stored, their "No" entries
    // count as values too, so later loads do not queue the list again. The moved flag stays false
    // if queueSave finds no player.
    if (!merged.stored)
        loaded.moved = queueSave(loaded.prefix, loaded.buildings);
    return loaded;
}

// --- Writing the rows -------------------------------------------------------------------------------

std::string SVSaveData::playerName() {
    auto dm = DataManager::getInstance();
    if (!dm)
        return {};
    // An empty name stands for both a missing manager and a missing player, so callers have a
    // single case to test.
    auto player = SceneManager::getIsParentSection() ? dm->getParentPlayer() : dm->getCurrentPlayer();
    return player ? player->playername : std::string();
}

DataQueueItem SVSaveData::row(const std::string& player, const std::string& key, const std::string& value,
                              int priority) {
    return DataQueueItem(DM_ACTION(updateGame), {player, kGame, key, value}, priority);
}

std::vector<DataQueueItem> SVSaveData::resetItems(const std::string& player, int slot,
                                                  const std::string& nameKey, const std::string& name) {
    std::vector<DataQueueItem> items;
    // The parameter nameKey hides the method of that name here, so the caller's key is used for
    // the name row while the plots and the date use the slot number.
    items.push_back(row(player, nameKey, name, 1));
    for (int p = 0; p < kPlotCount; ++p) items.push_back(row(player, plotKey(slot, p), kNoBuilding, 1));
    items.push_back(row(player, dateKey(slot), "", 1));
    return items;
}

std::vector<DataQueueItem> SVSaveData::deleteItems(const std::string& player, int slot,
                                                   const std::string& oldName) {
    auto items = resetItems(player, slot, nameKey(slot), oldName);
    // This is a second write to the name row that the reset already holds, at the same priority.
    // It has to come after the reset's items, or the slot would end up with its old name.
    items.push_back(row(player, nameKey(slot), kFreeName, 1));
    return items;
}

std::vector<DataQueueItem> SVSaveData::saveItems(const std::string& player, const std::string& prefix,
                                                 const Plots& buildings) {
    std::vector<DataQueueItem> items;
    // Writes all ten plots, unchanged and empty ones included, so a "No" replaces a building that
    // was removed.
    for (int p = 0; p < kPlotCount; ++p)
        items.push_back(row(player, plotKey(prefix, p), buildings[size_t(p)], 2));
    return items;
}

// Takes the items by value because each is stamped with the group and then moved into the queue.
// The manager is checked first, so without one neither the load bar nor a part of the list
// appears.
bool SVSaveData::queueAll(std::vector<DataQueueItem> items, bool withLoadBar, const std::string& group) {
    auto dm = DataManager::getInstance();
    if (!dm)
        return false;
    if (withLoadBar) {
        dm->setLoadBarTasks(12);
        dm->showLoadBar();
    }
    for (auto& item : items) {
        item.group = group;
        dm->queueDataAction(std::move(item));
    }
    return true;
}

bool SVSaveData::queueReset(int slot, const std::string& nameKey, const std::string& name,
                            const std::string& group) {
    const std::string player = playerName();
    // The player is checked before any item is built, so no rows are made under an empty player
    // name.
    return !player.empty() ? queueAll(resetItems(player, slot, nameKey, name), true, group) : noPlayer();
}

bool SVSaveData::queueDelete(int slot, const std::string& oldName, const std::string& group) {
    const std::string player = playerName();
    return !player.empty() ? queueAll(deleteItems(player, slot, oldName), true, group) : noPlayer();
}

bool SVSaveData::queueSave(const std::string& prefix, const Plots& buildings) {
    const std::string player = playerName();
    // A save during play shows no load bar and carries the default empty group.
    return !player.empty() ? queueAll(saveItems(player, prefix, buildings), false) : noPlayer();
}

bool SVSaveData::queueDate(const std::string& prefix, const std::string& date) {
    const std::string player = playerName();
    return !player.empty() ? queueAll({row(player, dateKey(prefix), date, 2)}, false) : noPlayer();
}
