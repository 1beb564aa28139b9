#pragma once
#include <string>

// One field of an edit-box form: the box's node name (texts are matched back by it), the caption
// above the box, the hint in the empty box, and the entered text once read back.
struct EBInfo {
    std::string name;
    std::string prompt;
    std::string placeHolder;
    std::string text;
};
