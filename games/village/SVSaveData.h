#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/DataQueueItem.h"

// The "Village" game data rows of a player's three village slots, and the older copies kept in the
// device's settings store (read only, never written). A slot holds a name row "V<n>Name", ten plot
// rows "V<n>Plot<p>" with a building kind name each, and a date row "V<n>Date".
//
// Village names are the child's own text: keys are built by concatenation, never through a format.
class SVSaveData {
  public:
    static constexpr int kSlotCount = 3;
    static constexpr int kPlotCount = 10;
    static constexpr int kMayorPlot = 4;
    static constexpr const char* kGame = "Village";
    static constexpr const char* kFreeName = "New Village";
    static constexpr const char* kNoBuilding = "No";
    // The older device copies.
    static constexpr const char* kNamesKey = "SVVillageNames";
    static constexpr const char* kBuiltSuffix = "SVBuilt";

    using Names = std::array<std::string, kSlotCount>;
    using Plots = std::array<std::string, kPlotCount>;

    // --- Keys ------------------------------------------------------------------------------------------
    static std::string slotPrefix(int slot);  // "V1" .. "V3"
    static std::string nameKey(int slot);
    static std::string plotKey(int slot, int plot);
    static std::string dateKey(int slot);
    // The play scene's forms: its slot prefix followed by "Plot" and the plot number, or by "Date".
    static std::string plotKey(const std::string& prefix, int plot);
    static std::string dateKey(const std::string& prefix);
    // The older device copy of a village's buildings: the village name followed by "SVBuilt".
    static std::string builtKey(const std::string& villageName);

    // --- Older device copies ---------------------------------------------------------------------------
    // The names list: the parts before the first, second and third '*' (an empty part stays empty,
    // text after a third '*' is dropped). Empty text: three free slots.
    static Names parseVillageNames(const std::string& text);
    // A buildings copy: each '*' closes one entry; ten entries, plot 0 first, missing ones "No".
    // Empty text: ten "No".
    static Plots parseBuilt(const std::string& text);
    // Both read through the settings store with an empty default.
    static Names readDeviceNames();
    static Plots readDeviceBuilt(const std::string& villageName);

    // --- Reading the rows ------------------------------------------------------------------------------
    // The names the chooser shows: the older list, each replaced by a non-empty name row.
    static Names getVillageNames();
    // The play scene's slot of the village: the first of slots 2 and 3 whose shown name (the name row,
    // or the older list's part where there is no row) equals it exactly, else "V1".
    static std::string getSlotPrefix(const std::string& villageName);
    static std::string getSlotPrefix(const std::string& villageName, const Names& shownNames);

    // The device copy merged with the service's plot rows: a non-empty row wins over the copy's entry.
    struct Merged {
        Plots buildings;
        bool stored = false;  // some plot row had a value, so nothing is moved
    };
    static Merged mergePlots(const Plots& deviceCopy, const Plots& rows);
    // A new village starts the tutorial: plot row 4 holds neither of the mayor's houses.
    static bool startsTutorial(const std::string& mayorPlotRow);

    // Loading the buildings at scene start: the device copy merged with the rows of the village's
    // slot; when no plot row had a value the list is moved to the service once, at priority 2.
    struct Loaded {
        std::string prefix;
        Plots buildings;
        bool tutorial = false;
        bool moved = false;
    };
    static Loaded loadVillage(const std::string& villageName);

    // --- Writing the rows ------------------------------------------------------------------------------
    // The player whose rows are written: the current player, or the parent's own in the parent
    // section; empty when there is none.
    static std::string playerName();
    static DataQueueItem row(const std::string& player, const std::string& key, const std::string& value,
                             int priority);
    // A fresh slot: the name row, ten "No" plots and an empty date, at priority 1 (12 items).
    static std::vector<DataQueueItem> resetItems(const std::string& player, int slot,
                                                 const std::string& nameKey, const std::string& name);
    // Deleting a slot: the reset with its old name, then the name row = "New Village" (13 items).
    static std::vector<DataQueueItem> deleteItems(const std::string& player, int slot,
                                                  const std::string& oldName);
    // The ten plot rows of the slot prefix at priority 2.
    static std::vector<DataQueueItem> saveItems(const std::string& player, const std::string& prefix,
                                                const Plots& buildings);

    // Queue those items for the player of playerName(); false (nothing queued, logged) without a
    // player or a data manager. The reset and the delete also set and show the load bar (12 tasks);
    // their items carry `group`, so a caller can drop the rest of them when one fails.
    static bool queueReset(int slot, const std::string& nameKey, const std::string& name,
                           const std::string& group = {});
    static bool queueDelete(int slot, const std::string& oldName, const std::string& group = {});
    static bool queueSave(const std::string& prefix, const Plots& buildings);
    // The date row = today's date, at priority 2.
    static bool queueDate(const std::string& prefix, const std::string& date);
    static std::string readRow(const std::string& key);

  private:
    static bool queueAll(std::vector<DataQueueItem> items, bool withLoadBar, const std::string& group = {});
};
