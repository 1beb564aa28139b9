#pragma once
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

// What a person sees of the running scene: the screen's title, the texts of its visible labels and
// the captions of its visible pictures that carry words (from the art's list), each with the window
// point a finger would press to use it.
class ScreenTexts {
  public:
    struct Text {
        std::string text;
        engine::Rect box;     // the label's window box (y up)
        engine::Vec2 target;  // the centre of the control the label names, else the label's centre
    };

    // Reads the running scene now.
    static ScreenTexts read();

    const std::string& title() const { return title_; }
    const std::vector<Text>& texts() const { return texts_; }
    // The front-most visible text that reads exactly `text`, or null.
    const Text* find(const std::string& text) const;
    // One line for a report: the title and every distinct visible text, in quotes.
    std::string describe() const;

  private:
    std::string title_;
    std::vector<Text> texts_;  // in drawing order, the front-most last
};
