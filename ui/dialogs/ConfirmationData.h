#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class Node;
}

// What a confirmation dialog shows and does: a heading, a message with phrases drawn in the accent
// colour, and two buttons whose callbacks get the dialog.
struct ConfirmationData {
    std::string title;
    std::string message;
    std::vector<std::string> highlights;
    std::string confirmText;
    std::function<void(engine::Node*)> confirmCallback;
    std::string rejectText;
    std::function<void(engine::Node*)> rejectCallback;
    // The underline takes all four channels; the highlighted letters red, green and blue.
    engine::Color4B color{0, 0, 0, 0};
};
