/*
 * Copies one stored game value of a player from JSON into the record; keys without text are
 * skipped.
 */
#include "api/GameData.h"

GameData::GameData(const json::Object& row) {
    GameData::handleLoadResponse(row);
}

bool GameData::handleLoadResponse(const json::Object& row) {
    walkKeysSkippingMistyped(row,
                             {{"gameid", gameid}, {"playerid", playerid}, {"name", name}, {"value", value}});
    return true;
}
