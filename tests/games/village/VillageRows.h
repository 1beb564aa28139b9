#pragma once
// The "Village" rows as the loopback service received them, and the twelve rows of a fresh slot.
#include <string>
#include <vector>

#include "games/village/SVSaveData.h"
#include "support/TestService.h"

namespace villagetest {

using Rows = std::vector<std::vector<std::string>>;

// [player, game, key, value] of every "updategamedata" request, in order.
inline Rows savedRows(const testkit::TestService& service) {
    Rows out;
    for (const auto& r : service.requestsFor("updategamedata"))
        out.push_back({r.field("playername"), r.field("gameid"), r.field("name"), r.field("value")});
    return out;
}

// A fresh slot: its name row, ten "No" plots and an empty date.
inline Rows slotRows(const std::string& player, int slot, const std::string& name) {
    Rows out = {{player, "Village", SVSaveData::nameKey(slot), name}};
    for (int p = 0; p < 10; ++p) out.push_back({player, "Village", SVSaveData::plotKey(slot, p), "No"});
    out.push_back({player, "Village", SVSaveData::dateKey(slot), ""});
    return out;
}

}  // namespace villagetest
