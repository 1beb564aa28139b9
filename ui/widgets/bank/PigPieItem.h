#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"

// One spending category of the pie chart, copied whole wherever it goes: its name, the transaction
// notes counted under it (a transaction's note must equal one of them exactly), its total and its
// colour. On the bank and history screens the total is the category's share in percent (0 to 100)
// of the money that went out, not an amount; the bubbles show amounts as texts of their own.
struct PigPieItem {
    std::string name;
    std::vector<std::string> notes;
    float total = 0.f;
    engine::Color3B color;
};
