#pragma once
#include <string>
#include <vector>

#include "games/village/SVBuilding.h"

// The village's building catalogue: one process-wide list of the 26 kinds, rebuilt by the play scene
// each time it starts. An SVBuildingData holds nothing itself; every object works on that list.
class SVBuildingData {
  public:
    SVBuildingData() = default;

    // Empties the list and appends the 26 kinds in catalogue order; the bank pair follows the edition
    // (bank or credit union) at this moment.
    void createBuildingData();

    // A copy of the kind with exactly this name. A bank name of the other edition answers its pair
    // here; any other unknown name answers the empty plot "No" (logged once per name).
    SVBuilding getBuildingByName(const std::string& name) const;
    std::vector<SVBuilding> getAllBuildings() const;
    // The kinds offered for an empty ordinary plot, in catalogue order.
    std::vector<SVBuilding> getAllLev1Buildings() const;
    // The last three kinds, offered for the road plot.
    std::vector<SVBuilding> getAllTransBuildings() const;

    // The empty plot, as the catalogue's first row.
    static SVBuilding emptyPlot();

    static inline std::vector<SVBuilding> buildings;
};
