#pragma once
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class Label;
}

// Colours and sizes single letters of a text label, by index in the label's letter sequence. Letters
// the label does not draw (spaces, line breaks) are skipped. Engine thread only.
class LabelTools {
  public:
    // Letters start .. start + count - 1, stopping at the label's last letter.
    static void labelColorCharacters(engine::Label* label, int start, int count,
                                     const engine::Color3B& colour);
    // Each run (starts[i], counts[i], colours[i]) in turn; stops at the first run that starts at or past
    // the end of the label, and where one of the lists ends.
    static void labelColorMulti(engine::Label* label, const std::vector<int>& starts,
                                const std::vector<int>& counts, const std::vector<engine::Color3B>& colours);
    // Scales the run's letters to the given height, then lays the letters after the first out again
    // side by side (blank letters count as 0.65 of the first letter's width).
    static void labelResizeCharacters(engine::Label* label, int start, int count, float height);
};
