/*
 * Supplies the entry constructor and the switch captions; GameMenu's findPiece looks for these
 * exact wordings.
 */
#include "games/kit/GameMenuPiece.h"

#include <utility>

GameMenuPiece::GameMenuPiece(std::string t, Callback c) : text(std::move(t)), callback(std::move(c)) {}

std::string GameMenuPiece::soundText(bool on) {
    return on ? "Sound: On" : "Sound: Off";
}

std::string GameMenuPiece::musicText(bool on) {
    return on ? "Music: On" : "Music: Off";
}
