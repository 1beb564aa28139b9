#pragma once
#include <string>

#include "core/json/Json.h"

// The runner's asset tables ("Hazards.json", "HazardSets.json", "LevelDefinitions.json"), each read
// and parsed once and then answered from memory: a level builds up to fifteen hazards per set and
// each would otherwise parse the table again. Engine thread only.
class DashTables {
  public:
    static constexpr const char* kHazards = "Hazards.json";
    static constexpr const char* kHazardSets = "HazardSets.json";
    static constexpr const char* kLevels = "LevelDefinitions.json";

    // A copy of the entry of `file` whose "Item Name" is `name`; an empty object when the file or
    // the entry is missing (each missing name logged once per file).
    static json::Object entry(const std::string& file, const std::string& name);
    // Forgets every parsed table, so the next read parses the files again (tests, asset changes).
    static void clear();
};
