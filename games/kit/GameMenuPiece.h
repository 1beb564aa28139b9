#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

// One entry of the in-game menu: its label and what a tap on it does. "Keep Playing!" is drawn
// green; "Sound: On", "Sound: Off", "Music: On" and "Music: Off" mark the entries the menu's
// toggles relabel.
struct GameMenuPiece {
    using Callback = std::function<void(engine::Node*)>;

    GameMenuPiece() = default;
    GameMenuPiece(std::string text, Callback callback);

    std::string text;
    Callback callback;

    static constexpr const char* kKeepPlaying = "Keep Playing!";
    // "Sound: On"/"Sound: Off" (or the music pair) for a switch state.
    static std::string soundText(bool on);
    static std::string musicText(bool on);
};
