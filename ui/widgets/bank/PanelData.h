#pragma once
#include <string>

#include "engine/base/Color.h"

// One panel of a parent-bank card: a caption such as "Balance", its value text and the value's colour.
struct PanelData {
    std::string header;
    std::string value;
    engine::Color3B color = engine::Color3B::white();

    PanelData() = default;
    PanelData(std::string header, std::string value, const engine::Color3B& color)
        : header(std::move(header)), value(std::move(value)), color(color) {}
    PanelData(const PanelData&) = default;
    PanelData& operator=(const PanelData&) = default;
};
