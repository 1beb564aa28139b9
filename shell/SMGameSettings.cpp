/*
 * Fills the record with its defaults or with the given values, taken as they are.
 */
#include "shell/SMGameSettings.h"

SMGameSettings::SMGameSettings() : numPlayers_(1), numCards_(18), playerNames_{"Default"} {}

SMGameSettings::SMGameSettings(int numPlayers, int numCards, std::vector<std::string> playerNames)
    : numPlayers_(numPlayers), numCards_(numCards), playerNames_(std::move(playerNames)) {}
