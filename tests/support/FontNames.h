#pragma once
// The font names assets/fonts.json maps, one per distinct file: the faces the app can draw.
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/CheckoutDirs.h"

namespace testkit {

inline std::vector<std::string> fontNamesOnePerFile() {
    std::ifstream in(sourceDir() + "/assets/fonts.json");
    const auto map = nlohmann::json::parse(in);
    std::set<std::string> files;
    std::vector<std::string> names;
    for (const auto& [name, file] : map.at("fonts").items())
        if (files.insert(file.get<std::string>()).second)
            names.push_back(name);
    return names;
}

}  // namespace testkit
