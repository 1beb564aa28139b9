#pragma once
#include <cstdint>
#include <string>

// One building kind of the village catalogue, held by value wherever a building is shown. Prices,
// upkeep and income are whole Snoutly Points (income and upkeep per day).
struct SVBuilding {
    int32_t cost = 0;
    int32_t upkeep = 0;
    int32_t income = 0;
    int32_t stars = 0;
    // "No", or aura names joined by commas without spaces ("Education,Posh").
    std::string aura = "No";
    // Unique in the catalogue; "No" is the empty plot.
    std::string name = "No";
    std::string desc;
    std::string upgrade = "No";
    std::string charName = "No";
    std::string fileName;
    std::string nightFileName;
    bool treat = false;
    std::string treatName = "No";
    bool isLev1 = false;
    std::string costInWords;

    bool operator==(const SVBuilding&) const = default;
};
