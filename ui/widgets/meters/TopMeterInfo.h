#pragma once
#include <string>

// One box of a meter row: the id the row finds it by, the header above the value, the value text
// ("$%.2f" for money) and the picture behind it.
struct TopMeterInfo {
    std::string boxID;
    std::string header;
    std::string value;
    std::string background;
};
